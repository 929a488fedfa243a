#pragma once
// Text that comes from the game server, made safe to draw: a name is cut to a byte budget without
// splitting a character, and a message shown in an alert is one short line of printable text.
// Bytes that are not UTF-8 become "?", so the text renderer never sees a broken sequence.
#include <cstddef>
#include <string>

namespace bj {

// Names from the server (boards, the lobby, the opponent) are shown with at most this many bytes.
inline constexpr std::size_t SERVER_NAME_BYTES = 30;
// Server text in an alert is cut to this many bytes.
inline constexpr std::size_t SERVER_MESSAGE_BYTES = 120;

// The longest run of whole characters from the start of text that fits in maxBytes.
std::string utf8Prefix(const std::string& text, std::size_t maxBytes);
// A name as it is shown: cut to SERVER_NAME_BYTES at a character boundary.
std::string displayName(const std::string& name);
// A server reply as an alert shows it: trimmed, every control character a blank, cut to
// SERVER_MESSAGE_BYTES at a character boundary.
std::string alertText(const std::string& serverText);

}  // namespace bj
