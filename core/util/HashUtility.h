#pragma once
// HashUtility: MD5 digests of texts as hexadecimal.
#include <string>
#include <string_view>

namespace Corvane {

class HashUtility {
public:
    // The MD5 digest of the text's bytes (UTF-8) as 32 hexadecimal digits.
    static std::string GetMD5Hash(std::string_view text, bool isUpper = false);
    // Whether the text's digest equals md5Hash, ignoring case.
    static bool VerifyMD5Hash(std::string_view text, std::string_view md5Hash);
};

} // namespace Corvane
