#include <gtest/gtest.h>

#include "engine/crypto.h"

namespace {

// The published HMAC-MD5 test vectors, so the digest matches any other implementation.
TEST(Crypto, HmacMd5MatchesPublishedVectors) {
    struct Case { std::string key, message, digest; };
    const std::vector<Case> cases = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::hmacMd5Hex(c.key, c.message), c.digest);
}

}  // namespace
