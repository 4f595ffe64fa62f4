/*
 * Checks a store of int, float and string values that lives in memory and is written to one JSON
 * file on save. The store is shared by the whole program, so the fixture points it at a fresh
 * temporary folder before each test and detaches it afterwards. Setting the folder drops what is
 * in memory and loads that folder's file, which is how the tests imitate a restart. From there
 * they check what survives one, how unreadable files are taken, and how a failed save is reported.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStorageFolder(dir.Str()); }
    void TearDown() override { PlayerPrefs::SetStorageFolder(""); }
    fs::path File() const { return dir.Path() / "PlayerPrefs.json"; }
    // Binary mode keeps the bytes as given, including zero bytes and line breaks, and truncating
    // removes what an earlier call wrote.
    void WriteFile(const std::string& bytes)
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // As a member, the folder exists before SetUp uses it and outlives TearDown, which lets go of
    // it first.
    TestSupport::TempDir dir{"prefs"};
};
} // namespace

TEST_F(PlayerPrefsTest, TypedValuesWithDefaults)
{
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundSwitch"));
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSwitch"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSwitch", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolumeSwitch", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");

    PlayerPrefs::SetInt("SoundSwitch", 0);
    PlayerPrefs::SetFloat("MusicVolumeSwitch", 0.25f);
    PlayerPrefs::SetString("Name", "Zoë");
    EXPECT_TRUE(PlayerPrefs::HasKey("SoundSwitch"));
    // A stored 0 is not the same as a missing key: the default of 1 must not be used here.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSwitch", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolumeSwitch"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Zoë");

    // A key holds one type: reading it as another gives the default; writing another type replaces it.
    EXPECT_EQ(PlayerPrefs::GetFloat("SoundSwitch", 9.0f), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetString("SoundSwitch", "d"), "d");
    PlayerPrefs::SetString("SoundSwitch", "on");
    // The default comes back, so the int stored earlier is gone and not merely hidden behind the
    // string.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSwitch", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("SoundSwitch"), "on");

    PlayerPrefs::DeleteKey("SoundSwitch");
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundSwitch"));
    PlayerPrefs::DeleteKey("missing"); // no effect
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolumeSwitch"));
}

TEST_F(PlayerPrefsTest, SurvivesARestart)
{
    // Keys that would cause trouble if they were used as paths or format strings, or written to
    // JSON without escaping. Each gets its own number, 100 plus its index, so two keys that ran
    // together would show.
    const std::string oddKeys[] = {"", "../../etc/passwd", "a\"b\\c", "{0} %s", "line\nbreak", "语言", "\x01\x7f"};
    PlayerPrefs::SetInt("Corvane.Qyx.Language", 3);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetInt("max", INT32_MAX);
    PlayerPrefs::SetFloat("EffectVolumeSwitch", 0.1f);
    // JSON has no number for NaN or infinity, so these come back only if the file holds them in
    // some other form.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("quote", "say \"hi\"\n\t{1}");
    for (size_t i = 0; i < std::size(oddKeys); ++i) PlayerPrefs::SetInt(oddKeys[i], static_cast<int>(i) + 100);
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(dir.Path() / "PlayerPrefs.json.tmp"));
    // Keys are data inside the one file: nothing else appears in the folder or outside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    PlayerPrefs::SetInt("unsaved", 1); // lost by the restart below
    // Leaving the folder empties the memory, so the values read after returning can only have come
    // from the file.
    PlayerPrefs::SetStorageFolder("");
    EXPECT_FALSE(PlayerPrefs::HasKey("Corvane.Qyx.Language"));
    PlayerPrefs::SetStorageFolder(dir.Str());

    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Corvane.Qyx.Language"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("EffectVolumeSwitch"), 0.1f);
    // NaN is not equal to itself, so an equality check would fail even on the right value.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetString("quote"), "say \"hi\"\n\t{1}");
    for (size_t i = 0; i < std::size(oddKeys); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(oddKeys[i]), static_cast<int>(i) + 100) << oddKeys[i];

    // A later save replaces the file; deleted keys stay deleted.
    PlayerPrefs::DeleteKey("min");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetStorageFolder(dir.Str());
    EXPECT_FALSE(PlayerPrefs::HasKey("min"));
    EXPECT_TRUE(PlayerPrefs::HasKey("max"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsLoggedAndReadAsEmpty)
{
    // Each entry is a whole file. 4294967296 is 2^32, too large for a 32-bit int, and must be
    // refused, not cut down to 0. The last entry gives its length because it begins with a zero
    // byte, where a plain C string would end.
    const std::string corrupt[] = {
        "",
        "not json",
        "{\"int\": {\"a\": 1}",           // truncated
        "[1, 2, 3]",                      // not an object
        "{\"int\": 5}",                   // section not an object
        "{\"int\": {\"a\": \"x\"}}",      // wrong value type
        "{\"int\": {\"a\": 4294967296}}", // outside 32 bits
        "{\"int\": {\"a\": 1.5}}",
        "{\"float\": {\"a\": \"fast\"}}",
        "{\"string\": {\"a\": null}}",
        std::string("\x00\xff\xfe{", 4),
    };
    for (const std::string& bytes : corrupt) {
        WriteFile(bytes);
        // A new capture for each file, so the count of one error belongs to this load alone.
        LogCapture log;
        // Put in memory just before the load: a failed load must still drop the old values and not
        // leave them in place.
        PlayerPrefs::SetInt("stale", 1);
        PlayerPrefs::SetStorageFolder(dir.Str());
        EXPECT_EQ(log.CountOf(LogType::Error), 1u) << bytes;
        EXPECT_TRUE(log.Contains("is corrupt")) << bytes;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << bytes;
        EXPECT_FALSE(PlayerPrefs::HasKey("stale")) << bytes;
    }
    // The store works as usual afterwards, and the next save replaces the bad file.
    PlayerPrefs::SetInt("a", 2);
    // Loading again without an error proves that the save replaced the last corrupt file.
    ASSERT_TRUE(PlayerPrefs::Save());
    LogCapture log;
    PlayerPrefs::SetStorageFolder(dir.Str());
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, SaveFailuresAreReportedNotThrown)
{
    // One capture spans the whole test. The two failures log different texts, so each check still
    // finds its own.
    LogCapture log;
    PlayerPrefs::SetStorageFolder("");
    // Values can be set without a folder; only saving needs one.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("no storage folder"));

    // The folder path names a file: the load finds nothing, and the save fails cleanly.
    fs::path blocker = dir.Path() / "blocker";
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // store is pointed at it.
    std::ofstream(blocker) << "x";
    PlayerPrefs::SetStorageFolder(blocker.string());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    // A failed save leaves the store dirty, so the unsaved change still shows.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_TRUE(log.Contains("could not write"));

    // A missing folder is created by the first save.
    fs::path fresh = dir.Path() / "new" / "nested";
    // Neither "new" nor "nested" exists yet, so the save has to create both levels.
    PlayerPrefs::SetStorageFolder(fresh.string());
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(fresh / "PlayerPrefs.json"));
}
