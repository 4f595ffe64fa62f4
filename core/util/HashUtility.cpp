/*
 * Computes MD5 digests through OpenSSL's EVP interface and compares them with hexadecimal text.
 */
#include "core/util/HashUtility.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace Corvane {

std::string HashUtility::GetMD5Hash(std::string_view text, bool isUpper)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The length check guarantees the 32 digits that the loop below produces.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("MD5 digest failed");
    const char* hex = isUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: byte 0xA7 becomes "a7", or "A7" with isUpper.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

bool HashUtility::VerifyMD5Hash(std::string_view text, std::string_view md5Hash)
{
    const std::string digest = GetMD5Hash(text, false);
    // Rejects other lengths first, which also keeps md5Hash[i] in range below.
    if (md5Hash.size() != digest.size()) return false;
    for (size_t i = 0; i < digest.size(); ++i) {
        char c = md5Hash[i];
        // Only the given hash needs folding, as the digest is made in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != digest[i]) return false;
    }
    return true;
}

} // namespace Corvane
