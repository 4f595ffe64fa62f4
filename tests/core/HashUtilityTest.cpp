/*
 * Compares MD5 digests of known texts with their expected hex form in lower and upper case, and
 * checks that verification accepts either case.
 */
#include <gtest/gtest.h>

#include "core/util/HashUtility.h"

using Corvane::HashUtility;

namespace {

TEST(HashUtilityTest, Md5OfUtf8Text)
{
    struct Row {
        const char* text;
        const char* md5;
    };
    // RFC 1321 test suite, plus a text outside ASCII.
    for (const Row& r : {Row{"", "d41d8cd98f00b204e9800998ecf8427e"}, Row{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                         Row{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                         Row{"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(HashUtility::GetMD5Hash(r.text, false), r.md5);
        std::string upper = r.md5;
        // toupper is undefined for negative values, hence the cast to unsigned char.
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(HashUtility::GetMD5Hash(r.text, true), upper);
        EXPECT_TRUE(HashUtility::VerifyMD5Hash(r.text, upper));
        EXPECT_TRUE(HashUtility::VerifyMD5Hash(r.text, r.md5));
    }
    // The correct digest of "abc" without its last digit: 31 matching characters are not enough.
    EXPECT_FALSE(HashUtility::VerifyMD5Hash("abc", "900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(HashUtility::VerifyMD5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
}

} // namespace
