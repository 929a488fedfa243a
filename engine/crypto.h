#pragma once
// Keyed digests. The key is a secret: callers pass it in and nothing here keeps or logs it.

#include <string>

namespace engine {

// HMAC-MD5 of message under key, as 32 lower-case hexadecimal digits.
std::string hmacMd5Hex(const std::string& key, const std::string& message);

}  // namespace engine
