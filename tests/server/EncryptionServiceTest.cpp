// Suites named Tsan* also run under ThreadSanitizer (make tsan).
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "server/save/EncryptionService.h"
#include "server/save/SaveHelper.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;

namespace {

// Checks the save encryption from the bottom up: the AES, HMAC and key derivation primitives
// against fixed vectors, then EncryptionService on whole texts, then the files SaveHelper builds
// with it. Such a file is the encoded body followed by a 20-byte tag, and Decode refuses it when
// the tag does not match. Services are built from the content folder's settings, and some tests
// change the loaded copy before the service is made from it.
std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> out;
    // Comparing i + 1 keeps empty input from underflowing and leaves out an unpaired last digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(std::span<const uint8_t> bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (const auto b : bytes) {
        // High half first, so the byte 0x0b gives "0b", the order Hex reads.
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::shared_ptr<EncryptionService> Shipped()
{
    return SaveTest::ContentEncryption(TestSupport::ContentDir());
}

} // namespace

TEST(EncryptionServiceTest, PrimitivesMatchPublishedVectors)
{
    // AES-128-CBC, NIST SP 800-38A F.2.1, first block; PKCS7 adds one whole padding block.
    const AesCbcCipher aes(Hex("2b7e151628aed2a6abf7158809cf4f3c"), Hex("000102030405060708090a0b0c0d0e0f"));
    const auto cipher = aes.Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"));
    ASSERT_EQ(cipher.size(), 32u);
    // Only the first block is in the published vector; the second holds the encrypted padding,
    // which Decrypt must strip to return the 16 input bytes.
    EXPECT_EQ(ToHex(std::span(cipher).first(16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(ToHex(aes.Decrypt(cipher)), "6bc1bee22e409f96e93d7e117393172a");

    // HMAC-SHA1, RFC 2202 test case 1.
    const HmacSha1 hmac(std::vector<uint8_t>(20, 0x0b));
    const std::string hi = "Hi There";
    EXPECT_EQ(ToHex(hmac.Compute({reinterpret_cast<const uint8_t*>(hi.data()), hi.size()})),
              "b617318655057264e28bc0b6fb378c8ef146be00");

    // PBKDF2-HMAC-SHA1 with 1000 rounds (reference value from an independent implementation).
    EXPECT_EQ(ToHex(EncryptionService::DeriveBytes("password", "salt", 20)),
              "6e88be8bad7eae9d9e10aa061224034fed48d03f");
}

TEST(EncryptionServiceTest, RoundTripsTextsOfEveryLength)
{
    const auto service = Shipped();
    ASSERT_TRUE(service->UseEncryption());
    // With encryption off the body would be the plain text, and the size checks below would not
    // hold.
    for (const std::string& text :
         {std::string(), std::string("{}"), std::string(15, 'a'), std::string(16, 'b'), std::string(17, 'c'),
          std::string("{\"name\":\"Zoë — 車\"}"), std::string(5000, 'x')}) {
        const auto body = service->EncodeString(text);
        // The lengths sit around the block size: 0 and 15 bytes give a 16-byte body, 16 and 17
        // give 32.
        EXPECT_EQ(body.size() % 16, 0u);
        EXPECT_GT(body.size(), text.size()); // padding always adds at least one byte
        EXPECT_EQ(service->DecodeString(body), text);
    }
}

TEST(EncryptionServiceTest, KeySizesFromSettings)
{
    auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
    ASSERT_TRUE(settings);
    for (const int size : {16, 24, 32}) {
        settings->keySize = size;
        const EncryptionService service(*settings);
        EXPECT_EQ(service.DecodeString(service.EncodeString("{\"a\":1}")), "{\"a\":1}") << size;
    }
    settings->keySize = 20;
    // The braces matter: with parentheses the statement would declare a pointer named settings
    // instead of building a service.
    EXPECT_THROW(EncryptionService{*settings}, std::invalid_argument);
    // The key size goes back to a valid value so that only the IV size can cause the second throw;
    // CBC needs an IV of one AES block, 16 bytes.
    settings->keySize = 32;
    settings->ivSize = 8;
    EXPECT_THROW(EncryptionService{*settings}, std::invalid_argument);
}

TEST(EncryptionServiceTest, DecodeDropsByteOrderMark)
{
    const auto service = Shipped();
    EXPECT_EQ(service->DecodeString(service->EncodeString("\xEF\xBB\xBF{\"a\":1}")), "{\"a\":1}");
}

TEST(EncryptionServiceTest, WrongKeyIsRefused)
{
    const auto good = Shipped();
    auto settings = *EncryptionSettings::Load(TestSupport::ContentDir());
    // Only the password differs, so the refusal below shows that the tag depends on it.
    settings.password += "!";
    const EncryptionService other(settings);
    const auto file = SaveHelper::Encode("{\"gold\":100}", *good);

    Engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::Decode(file, "x/Player.json", other));
    EXPECT_TRUE(log.Contains("File x/Player.json verification failed"));
    // Even past the tag check, the wrong key does not give the text back.
    const std::span<const uint8_t> body = std::span(file).first(file.size() - 20);
    std::string decoded;
    // A wrong key usually leaves invalid padding, which throws and keeps decoded empty, but
    // garbage can end in valid padding by chance. Both outcomes are accepted as long as the text
    // does not come back.
    try {
        decoded = other.DecodeString(body);
    } catch (const std::runtime_error&) {
    }
    EXPECT_NE(decoded, "{\"gold\":100}");
}

TEST(EncryptionServiceTest, EveryTamperedByteIsRefused)
{
    const auto service = Shipped();
    const auto file = SaveHelper::Encode("{\"gold\":100,\"diamond\":5}", *service);
    // The untouched file must decode first, or the loop would also pass with a Decode that refuses
    // everything.
    ASSERT_TRUE(SaveHelper::Decode(file, "p", *service));
    for (size_t i = 0; i < file.size(); ++i) {
        auto bad = file;
        // Flipping one bit changes the byte whatever its value. The 24-byte text makes a 32-byte
        // body, so i runs over 52 bytes, the tag included.
        bad[i] ^= 0x01;
        // A new capture for each byte, so a message from an earlier round cannot satisfy the
        // check.
        Engine::LogCapture log;
        EXPECT_FALSE(SaveHelper::Decode(bad, "p", *service)) << "byte " << i;
        EXPECT_TRUE(log.Contains("File p verification failed")) << "byte " << i;
    }
}

TEST(EncryptionServiceTest, PlainBodyStillCarriesTheTail)
{
    auto settings = *EncryptionSettings::Load(TestSupport::ContentDir());
    settings.useEncryption = false;
    const EncryptionService service(settings);
    const std::string json = "{\"gold\":100}";
    const auto file = SaveHelper::Encode(json, service);
    ASSERT_EQ(file.size(), json.size() + 20);
    EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<long>(json.size())), json);
    EXPECT_EQ(SaveHelper::Decode(file, "p", service), json);
    auto bad = file;
    // Turns "gold" into "g9ld" in the readable body; the tail no longer matches it.
    bad[3] = '9';
    EXPECT_FALSE(SaveHelper::Decode(bad, "p", service));
}

TEST(EncryptionServiceTest, SettingsFileProblemsNameTheFileNotTheValues)
{
    TestSupport::TempDir dir;
    Engine::LogCapture log;
    EXPECT_FALSE(EncryptionSettings::Load(dir.Path()));
    EXPECT_TRUE(log.Contains("Save settings not found"));

    std::filesystem::create_directories(dir.Path() / "settings");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. Its keySize is a string where a number is expected.
    std::ofstream(dir.Path() / "settings/save.json")
        << R"({"password":"hunter2secret","passwordSalt":"s","ivPassword":"i","ivSalt":"t","keySize":"32","ivSize":16})";
    log.Clear();
    EXPECT_FALSE(EncryptionSettings::Load(dir.Path()));
    EXPECT_TRUE(log.Contains("keySize"));
    for (const auto& m : log.Messages()) EXPECT_EQ(m.find("hunter2secret"), std::string::npos) << m;
}

TEST(EncryptionServiceTest, ShippedSettingsAreFixed)
{
    // These values make every existing save readable; a change here loses every player's save.
    const auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->keySize, 32);
    EXPECT_EQ(settings->ivSize, 16);
    EXPECT_TRUE(settings->useEncryption);
    const EncryptionService service(*settings);
    const auto file = SaveHelper::Encode("{\"saveVersion\":\"1.0.6\"}", service);
    // Checked against an independent PBKDF2 + AES + HMAC computation of the same settings.
    EXPECT_EQ(ToHex(file), "d6b3e0d4e3ff1d548e63d0de6f5d3eabe867d5c5051200802097b9a10cfc2b38"
                           "4c48a1add5729ecf6dbbc57f2c16c2b46d60d6d2");
}

TEST(TsanEncryptionServiceTest, OneServiceServesTwoThreads)
{
    const auto service = Shipped();
    auto work = [&](char c, bool& ok) {
        // Each thread writes only its own flag and the main thread asserts on it after the join,
        // so the service is the only object the two share. The lengths from 100 to 299 pass
        // through every padding size.
        ok = true;
        for (int i = 0; i < 200; ++i) {
            const std::string text(static_cast<size_t>(100 + i), c);
            const auto file = SaveHelper::Encode(text, *service);
            ok = ok && SaveHelper::Decode(file, "p", *service) == text;
        }
    };
    bool a = false, b = false;
    std::thread t1(work, 'a', std::ref(a));
    std::thread t2(work, 'b', std::ref(b));
    t1.join();
    t2.join();
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}
