/*
 * Exercises SaveHelper against real files in a temporary folder, using the encryption settings of
 * the content folder. The tests pin the layout on disk (cipher text followed by a 20-byte HMAC),
 * the log message that goes with each way a load fails, and how a save treats the previous file
 * and its backup. Damaged files are written directly, past SaveHelper::Save, so that Load and the
 * next Save meet them as they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "server/save/EncryptionService.h"
#include "server/save/SaveHelper.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
namespace fs = std::filesystem;

namespace {

// Google Test builds a new fixture for each test, so dir and enc are made anew and no state passes
// through these members.
class SaveHelperTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"save-helper"};
    std::shared_ptr<EncryptionService> enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    std::string Path(const char* name) const { return (dir.Path() / name).string(); }
};

} // namespace

TEST_F(SaveHelperTest, FileIsCipherTextThenHmacOfIt)
{
    const std::string json = R"({"saveVersion":"1.0.6"})";
    ASSERT_TRUE(SaveHelper::Save(json, Path("Version.json"), *enc));
    const auto bytes = SaveTest::Bytes(Path("Version.json"));
    // Must be an ASSERT: the span of 32 bytes and the comparison from offset 32 below would read
    // out of range in a shorter file.
    ASSERT_EQ(bytes.size(), 32u + 20u); // 23 bytes of text pad to two AES blocks
    const std::span<const uint8_t> body = std::span(bytes).first(32);
    EXPECT_EQ(enc->DecodeString(body), json);
    const auto tag = enc->GetHmac(body);
    EXPECT_TRUE(std::equal(tag.begin(), tag.end(), bytes.begin() + 32));
    EXPECT_EQ(SaveHelper::Load(Path("Version.json"), *enc), json);
}

TEST_F(SaveHelperTest, ShortOrMissingFileIsCorrupted)
{
    // 19 is one byte less than the tag, so none of these lengths can hold a whole HMAC.
    for (size_t length : {0u, 1u, 19u}) {
        std::ofstream(Path("Player.json"), std::ios::binary) << std::string(length, 'x');
        Engine::LogCapture log;
        EXPECT_FALSE(SaveHelper::Load(Path("Player.json"), *enc)) << length;
        EXPECT_TRUE(log.Contains("File " + Path("Player.json") + " corrupted")) << length;
    }
    // 20 bytes: an empty body with a wrong tag.
    std::ofstream(Path("Player.json"), std::ios::binary) << std::string(20, 'x');
    Engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::Load(Path("Player.json"), *enc));
    EXPECT_TRUE(log.Contains("File " + Path("Player.json") + " verification failed"));
    // Drops the lines of the load above, so the match below can come only from the missing file.
    log.Clear();
    EXPECT_FALSE(SaveHelper::Load(Path("Nothing.json"), *enc));
    EXPECT_TRUE(log.Contains("corrupted"));
}

TEST_F(SaveHelperTest, TagRightButBodyNotCipherTextIsCorrupted)
{
    // A body of 5 bytes with its correct tag: verifies, but does not decrypt.
    std::vector<uint8_t> file = {'h', 'e', 'l', 'l', 'o'};
    // The tag is taken before it is appended, so it covers just the 5 body bytes.
    const auto tag = enc->GetHmac(file);
    file.insert(file.end(), tag.begin(), tag.end());
    std::string error;
    ASSERT_TRUE(SaveHelper::WriteFileAtomic(file, Path("State.json"), &error)) << error;
    Engine::LogCapture log;
    EXPECT_FALSE(SaveHelper::Load(Path("State.json"), *enc));
    EXPECT_TRUE(log.Contains("File " + Path("State.json") + " corrupted"));
    EXPECT_FALSE(log.Contains("verification failed"));
}

TEST_F(SaveHelperTest, BackupTakesOnlyAGoodFile)
{
    const std::string main = Path("Player.json");
    const std::string backup = SaveHelper::GetBackupPath(main);
    EXPECT_EQ(backup, Path("_Player.json"));

    ASSERT_TRUE(SaveHelper::Save("{\"v\":1}", main, *enc, backup));
    EXPECT_FALSE(fs::exists(backup)); // nothing to keep yet
    ASSERT_TRUE(SaveHelper::Save("{\"v\":2}", main, *enc, backup));
    EXPECT_EQ(SaveHelper::Load(backup, *enc), "{\"v\":1}");
    EXPECT_EQ(SaveHelper::Load(main, *enc), "{\"v\":2}");

    // Damage the main file: the next write replaces it but keeps the good backup.
    auto bytes = SaveTest::Bytes(main);
    // Byte 4 lies in the cipher text, so the stored tag no longer matches it.
    bytes[4] ^= 0xFF;
    ASSERT_TRUE(SaveHelper::WriteFileAtomic(bytes, main));
    ASSERT_TRUE(SaveHelper::Save("{\"v\":3}", main, *enc, backup));
    EXPECT_EQ(SaveHelper::Load(backup, *enc), "{\"v\":1}");
    EXPECT_EQ(SaveHelper::Load(main, *enc), "{\"v\":3}");
    // Also shows that no temporary file is left; 'P' sorts before '_'.
    EXPECT_EQ(SaveTest::FileNames(dir.Path()), (std::vector<std::string>{"Player.json", "_Player.json"}));
}

TEST_F(SaveHelperTest, FailedWriteLeavesTheOldFile)
{
    const std::string main = Path("Inventory.json");
    ASSERT_TRUE(SaveHelper::Save("{\"v\":1}", main, *enc, SaveHelper::GetBackupPath(main)));
    fs::create_directory(main + SaveHelper::TempSuffix); // the temporary file can not be created
    std::string error;
    EXPECT_FALSE(SaveHelper::Save("{\"v\":2}", main, *enc, SaveHelper::GetBackupPath(main), &error));
    EXPECT_NE(error.find("Inventory.json.tmp"), std::string::npos) << error;
    EXPECT_EQ(SaveHelper::Load(main, *enc), "{\"v\":1}");
    // The first save had no file to back up, and the failed one must not have made a backup
    // either.
    EXPECT_FALSE(fs::exists(SaveHelper::GetBackupPath(main)));
}
