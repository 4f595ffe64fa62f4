// Save versions: their order, and the start-up check that stops a build from touching a newer save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "server/save/SaveVersionOrder.h"
#include "server/save/VerifyGameDoc.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
namespace fs = std::filesystem;

// Parts are compared as numbers: "1.0.10" is above "1.0.6", though text order would put it below.
// Missing parts count as zero, so "1.0" equals "1.0.0". Text with an empty part, a sign, a letter
// or a number too large for 64 bits has no order at all.
TEST(SaveVersionTest, ComparedNumberByNumber)
{
    struct Row {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    const Row rows[] = {
        {"1.0.6", "1.0.6", 0},  {"1.0.10", "1.0.6", 1},  {"1.0.7", "1.0.6", 1},
        {"1.0.5", "1.0.6", -1}, {"1.0.0", "1.0.6", -1},  {"2.0", "1.0.6", 1},
        {"1.0", "1.0.0", 0},    {"1.1", "1.0.99", 1},    {"01.0.6", "1.0.6", 0},
        {"", "1.0.6", {}},      {"1..6", "1.0.6", {}},   {"1.0.6a", "1.0.6", {}},
        {"-1.0", "1.0.6", {}},  {"1.0.6.", "1.0.6", {}}, {"99999999999999999999", "1", {}},
    };
    for (const auto& r : rows) EXPECT_EQ(SaveVersionOrder::Compare(r.a, r.b), r.order) << r.a << " vs " << r.b;
    EXPECT_TRUE(SaveVersionOrder::IsNewerThanCurrent("1.0.10"));
    EXPECT_FALSE(SaveVersionOrder::IsNewerThanCurrent("1.0.6"));
    EXPECT_FALSE(
        SaveVersionOrder::IsNewerThanCurrent("garbage")); // unreadable: the store replaces it, keeping the old files
}

TEST(SaveVersionTest, StartUpCheckStopsOnlyOnANewerSave)
{
    // One encryption object serves both the writer of the save and the check, so the version file
    // can be read back.
    const auto enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    struct Row {
        std::optional<std::string> version; // none: no Version.json
        bool accepted;
    };
    const Row rows[] = {{std::nullopt, true}, {"1.0.0", true}, {"1.0.6", true}, {"1.0.7", false},
                        {"1.0.10", false},    {"2.0", false},  {"x", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version.value_or("(none)"));
        TestSupport::TempDir dir("verify-doc");
        // Without a version the folder stays empty, which stands for a first start and has to be
        // accepted.
        if (row.version) SaveTest::WriteCompleteSave(dir.Path(), *enc, 3, *row.version);
        VerifyGameDoc task(dir.Str(), enc);
        int boxes = 0;
        task.showVersionBox = [&](const VerifyGameDoc& t) {
            ++boxes;
            // Reading row.version here relies on the box being shown for rejected saves only, and
            // those rows all have a version.
            EXPECT_EQ(t.Result().savedVersion, *row.version);
        };
        EXPECT_FALSE(task.IsDone());
        EXPECT_EQ(task.Progress(), 0.0f);
        Engine::LogCapture log;
        task.StartTask();
        // A rejected save leaves the task unfinished at progress 0, so a caller waiting for IsDone
        // does not go on to load it.
        EXPECT_EQ(task.IsDone(), row.accepted);
        EXPECT_EQ(task.Progress(), row.accepted ? 1.0f : 0.0f);
        EXPECT_EQ(task.VersionRejected(), !row.accepted);
        EXPECT_EQ(boxes, row.accepted ? 0 : 1);
        if (!row.accepted) {
            EXPECT_TRUE(log.Contains("Invalid save version " + *row.version +
                                     ", path = " + (dir.Path() / "Version.json").string()));
        }
    }
}

TEST(SaveVersionTest, StartUpCheckReadsTheBackupWhenTheVersionFileIsGone)
{
    const auto enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    TestSupport::TempDir dir("verify-doc");
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 3, "1.0.9");
    // After the rename only the underscore copy is left. The check has to read its version and
    // name that file in the result, not the missing one.
    fs::rename(dir.Path() / "Version.json", dir.Path() / "_Version.json");
    const auto check = VerifyGameDoc::CheckSaveVersion(dir.Str(), *enc);
    EXPECT_FALSE(check.accepted);
    EXPECT_EQ(check.path, (dir.Path() / "_Version.json").string());
}
