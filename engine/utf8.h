#pragma once
// The app's one UTF-8 reading and writing.
//
// Decoding takes well-formed UTF-8 as it stands. A byte that does not start a well-formed
// sequence (a stray continuation byte, a lead byte without its continuation bytes, an overlong
// form, a surrogate, a code point above U+10FFFF, the bytes C0, C1 and F5 to FF) is read alone as
// its Latin-1 character and decoding goes on at the next byte: texts that carry single Latin-1
// bytes (the menu charsets' umlauts) read as meant, and nothing invalid comes out.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);
// Code points that UTF-8 cannot carry (surrogates, above U+10FFFF) are written as U+FFFD.
void append(std::string& out, char32_t codePoint);
std::string encode(std::u32string_view text);
// The number of characters decode finds.
std::size_t length(std::string_view text);

}  // namespace engine::utf8
