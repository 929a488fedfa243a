/*
 * Converts between UTF-8 bytes and code points without keeping state. decode() and length() walk
 * the text with the same sequenceAt() check and both advance one byte where it finds nothing
 * valid, which keeps their counts equal. encode() builds its result by calling append() for each
 * code point.
 */
#include "engine/utf8.h"

namespace engine::utf8 {

namespace {

// The length of the well-formed sequence at s[i] and its code point; 0 when there is none.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
    // Plain char may be signed, which would make bytes from 0x80 up negative in the comparisons
    // below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // lowest is the smallest code point that needs this length; E0 80 80 yields 0, below 0x800,
    // and is refused as overlong.
    std::size_t len;
    char32_t lowest;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, lowest = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, lowest = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, lowest = 0x10000, cp = c & 0x07;
    else
        return 0;
    // The caller keeps i below the size, so the subtraction cannot wrap.
    if (s.size() - i < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A4 starts with 3 and ends as 0xE4.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // An upper bound, as each code point uses up at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t len = sequenceAt(text, i, cp);
        if (len == 0) {
            cp = static_cast<unsigned char>(text[i]);  // its Latin-1 character
            len = 1;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so U+FFFD goes out as three bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // 0xE4 is written as C3 A4, the reverse of the decoding above.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size(); ++n) {
        std::size_t len = sequenceAt(text, i, cp);
        i += len ? len : 1;
    }
    return n;
}

}  // namespace engine::utf8
