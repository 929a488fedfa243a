/*
 * Runs OpenSSL's one-shot HMAC and spells the raw digest out as text.
 */
#include "engine/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

std::string hmacMd5Hex(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    // HMAC sets this to 16 for MD5; the rest of the buffer stays unread.
    unsigned int length = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so byte 0x0a becomes "0a", its leading zero kept.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace engine
