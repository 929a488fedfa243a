#include "online/server_text.h"

#include "common/utils.h"

namespace bj {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when none starts there
// (a stray continuation byte, a cut sequence, an overlong form or a surrogate).
std::size_t sequenceLength(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                         : lead >= 0xE0                ? 3
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                                                       : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
    return length;
}

// Walks text by characters; each character (or "?" for a broken byte) goes to add, which
// answers false to stop.
template <class Add>
void eachCharacter(const std::string& text, Add add) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = sequenceLength(text, i);
        std::string character = length ? text.substr(i, length) : std::string("?");
        if (!add(character)) return;
        i += length ? length : 1;
    }
}

}  // namespace

std::string utf8Prefix(const std::string& text, std::size_t maxBytes) {
    std::string out;
    eachCharacter(text, [&](const std::string& character) {
        if (out.size() + character.size() > maxBytes) return false;
        out += character;
        return true;
    });
    return out;
}

std::string displayName(const std::string& name) { return utf8Prefix(name, SERVER_NAME_BYTES); }

std::string alertText(const std::string& serverText) {
    std::string printable;
    eachCharacter(serverText, [&](const std::string& character) {
        auto c = static_cast<unsigned char>(character[0]);
        bool control = character.size() == 1
                           ? c < 0x20 || c == 0x7F
                           : c == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
        printable += control ? std::string(" ") : character;
        return true;
    });
    return utf8Prefix(trim(printable), SERVER_MESSAGE_BYTES);
}

}  // namespace bj
