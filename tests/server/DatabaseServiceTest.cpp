// The save store against the situations a save folder can be in. Suites named Tsan* also run
// under ThreadSanitizer (make tsan).
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>

#include "core/log/ConsoleLogger.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "server/save/DatabaseService.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;
using SaveTest::StandInDoc;
namespace fs = std::filesystem;

namespace {

// The suffix of a save file that was set aside. It spells the time SetUp gives the clock,
// 2025-01-02 03:04:05 UTC, so the two must change together.
constexpr const char* Stamp = ".bad-20250102T030405Z";
// In sorted order, because it is compared with whole folder listings.
const std::vector<std::string> MainFiles = {"Inventory.json", "Metadata.json", "Player.json", "State.json",
                                            "Version.json"};

// Two snapshots are equal when the folder has the same names with the same bytes, so added,
// removed and changed files all show. A rewrite with equal bytes does not.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& name : SaveTest::FileNames(folder)) files[name] = SaveTest::Bytes(folder / name);
    return files;
}

// Lets lines down to `level` through while it lives.
class LogLevelScope {
public:
    explicit LogLevelScope(Corvane::LogLevel level) : previous_(Corvane::ConsoleLogger::GetLogLevel())
    {
        Corvane::ConsoleLogger::SetLogLevel(level);
    }
    // Runs on an early return from a failed ASSERT as well, so the level does not leak into other
    // tests.
    ~LogLevelScope() { Corvane::ConsoleLogger::SetLogLevel(previous_); }

private:
    Corvane::LogLevel previous_;
};

// The members are public because the setup functions of the situation table, which are not
// members, work on the fixture through them.
class DatabaseServiceTest : public ::testing::Test {
public:
    // A fixed time makes the names of set-aside files predictable; see Stamp.
    void SetUp() override { Engine::Clock::Set(Engine::DateTime(2025, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc)); }
    void TearDown() override { Engine::Clock::UseSystemTime(); }

    // Builds a store on the test's folder, without loading it. The hook captures the fixture, so a
    // store must not outlive the test.
    std::unique_ptr<DatabaseService> Store(std::function<void(DatabaseServiceOptions&)> change = {})
    {
        auto o = SaveTest::StandInOptions(dir.Str(), enc);
        // While the gate is closed the worker waits here, which lets a test pile up marks and
        // flushes before a pass goes on.
        o.passHook = [this] { gate.Wait(); };
        // An empty function counts as false; calling it would throw. The change comes last, so a
        // test can override any option set above.
        if (change) change(o);
        return std::make_unique<DatabaseService>(std::move(o));
    }
    fs::path P(const std::string& name) const { return dir.Path() / name; }
    // Empty when no generation can be read, so comparing it with a number then fails the check
    // instead of crashing.
    std::optional<int64_t> Gen(const std::string& name) const { return SaveTest::SavedGen(P(name), *enc); }
    // Dereferences without a check, so use it only after a load that gave documents: Find returns
    // null before that.
    StandInDoc& Doc(DatabaseService& s, SaveDocKind kind) { return *s.Find<StandInDoc>(kind); }
    // Damages one byte of a file. A negative offset counts from the end, so -1 is the last byte.
    void Flip(const std::string& name, long offset)
    {
        auto bytes = SaveTest::Bytes(P(name));
        const size_t at = offset >= 0 ? static_cast<size_t>(offset) : bytes.size() - static_cast<size_t>(-offset);
        // XOR with a value other than 0 is sure to change the byte, and at() throws when the
        // offset lies outside the file.
        bytes.at(at) ^= 0x5A;
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(SaveHelper::WriteFileAtomic(bytes, P(name).string()));
    }
    // Writes the backup copy of a document, so "Player.json" gives "_Player.json" holding the
    // document "Player". Tests pass another generation than the main file's, so the loaded number
    // tells which copy was read.
    void Backup(const std::string& name, int64_t gen)
    {
        SaveTest::WriteSave(P("_" + name), SaveTest::ToJson(StandInDoc::Make(name.substr(0, name.find('.')), gen)),
                            *enc);
    }

    // New for each test, but shared by all rows of the situation table, which has to empty it
    // itself.
    TestSupport::TempDir dir{"save-store"};
    // Shared with the stores, so the tests can read and write the same files the store does.
    std::shared_ptr<EncryptionService> enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    SaveTest::Gate gate;
};

struct Situation {
    // Shown when a check fails, and also compared in the test for the row without Metadata.json,
    // so renaming that row changes what is expected.
    const char* name;
    std::function<void(DatabaseServiceTest&)> setup;
    SaveLoadResult result;
    std::optional<std::array<int64_t, 3>> gens; // Player, Inventory, State as loaded; none: no documents
    // Files after the first save pass that the load's own marks cause (names of the folder).
    std::vector<std::string> filesAfter;
    // The load itself writes (a version read from its backup is written again, a document lost in
    // both copies starts again).
    bool writesAtLoad = false;
};

} // namespace

// The rules of the store, one situation of the save folder per row.
TEST_F(DatabaseServiceTest, FileSituations)
{
    // Lists the main files plus the set-aside copies of the given ones, sorted like a folder
    // listing: "Player.json" is followed by its stamped name.
    const auto withBad = [](std::vector<std::string> bad) {
        std::vector<std::string> files = MainFiles;
        for (auto& b : bad) files.push_back(b + Stamp);
        std::sort(files.begin(), files.end());
        return files;
    };
    // A fresh save writes each file and its backup.
    std::vector<std::string> withBackups = MainFiles;
    for (const auto& name : MainFiles) withBackups.push_back("_" + name);
    std::sort(withBackups.begin(), withBackups.end());
    // Fifteen names: the five main files of the new save, their backups, and the five old files
    // under stamped names.
    std::vector<std::string> allBad = withBad(MainFiles);
    for (const auto& name : MainFiles) allBad.push_back("_" + name);
    std::sort(allBad.begin(), allBad.end());
    const std::vector<Situation> rows = {
        {"fresh folder", [](auto&) {}, SaveLoadResult::Created, std::array<int64_t, 3>{0, 0, 0}, withBackups},
        {"all files good", [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5); },
         SaveLoadResult::Loaded, std::array<int64_t, 3>{5, 5, 5}, MainFiles},
        {"main file corrupt, good backup",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             t.Backup("Player.json", 4);
             // The damaged file stays where it is, since loading from a backup writes nothing.
             // Generation 4 shows that the backup was read.
             t.Flip("Player.json", 7);
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{4, 5, 5},
         {"Inventory.json", "Metadata.json", "Player.json", "State.json", "Version.json", "_Player.json"}},
        {"main file missing, good backup",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             t.Backup("Player.json", 4);
             // Player.json is not put back by the load; it returns with the next write of that
             // document.
             fs::remove(t.P("Player.json"));
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{4, 5, 5},
         {"Inventory.json", "Metadata.json", "State.json", "Version.json", "_Player.json"}},
        {"Version.json missing, good backup",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             // Leaves the version in its backup alone. Writing it again also updates the counters,
             // which is why a backup of Metadata.json appears.
             fs::rename(t.P("Version.json"), t.P("_Version.json"));
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{5, 5, 5},
         {"Inventory.json", "Metadata.json", "Player.json", "State.json", "Version.json", "_Metadata.json",
          "_Version.json"},
         true},
        {"Metadata.json missing",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             // The counters are not needed to load the documents; they start over, as the check
             // after the next write shows.
             fs::remove(t.P("Metadata.json"));
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{5, 5, 5},
         {"Inventory.json", "Player.json", "State.json", "Version.json"}},
        {"tail mismatch, no backup",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             // One damaged Inventory.json without a backup replaces the whole save, so the intact
             // Player and State go back to 0 too.
             t.Flip("Inventory.json", -1);
         },
         SaveLoadResult::Created, std::array<int64_t, 3>{0, 0, 0}, allBad},
        {"truncated file, no backup: that document starts again alone",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             // Cuts the file to 12 bytes. Unlike the row above, Player and Inventory keep
             // generation 5, and the cut file is kept under its stamped name.
             fs::resize_file(t.P("State.json"), 12);
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{5, 5, 0},
         {"Inventory.json", "Metadata.json", "Player.json", "State.json", std::string("State.json") + Stamp,
          "Version.json", "_Metadata.json", "_State.json", "_Version.json"},
         true},
        {"truncated file, good backup",
         [](auto& t) {
             SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5);
             t.Backup("State.json", 4);
             // The same cut as before, but now the backup's generation 4 is used and nothing is
             // set aside.
             fs::resize_file(t.P("State.json"), 12);
         },
         SaveLoadResult::Loaded,
         std::array<int64_t, 3>{5, 5, 4},
         {"Inventory.json", "Metadata.json", "Player.json", "State.json", "Version.json", "_State.json"}},
        {"version 1.0.0",
         [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5, "1.0.0"); },
         SaveLoadResult::Upgraded,
         std::array<int64_t, 3>{5, 5, 5},
         {"Inventory.json", "Metadata.json", "Player.json", "State.json", "Version.json", "_Inventory.json",
          "_Metadata.json", "_Player.json", "_State.json", "_Version.json"}},
        {"version 1.0.5 (no upgrade step)",
         [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5, "1.0.5"); }, SaveLoadResult::Created,
         std::array<int64_t, 3>{0, 0, 0}, allBad},
        {"newer version 1.0.7", [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5, "1.0.7"); },
         SaveLoadResult::NewerVersion, std::nullopt, MainFiles},
        {"newer version 1.0.10", [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5, "1.0.10"); },
         SaveLoadResult::NewerVersion, std::nullopt, MainFiles},
        {"newer version 2.0", [](auto& t) { SaveTest::WriteCompleteSave(t.dir.Path(), *t.enc, 5, "2.0"); },
         SaveLoadResult::NewerVersion, std::nullopt, MainFiles},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder is shared by the rows, and the store of the row before was destroyed at the
        // end of its iteration.
        for (const auto& name : SaveTest::FileNames(dir.Path())) fs::remove_all(P(name));
        row.setup(*this);
        // Taken after the setup and before the store exists, so any difference later is the
        // store's work.
        const auto before = Snapshot(dir.Path());

        Engine::LogCapture log;
        auto store = Store();
        const bool created = store->Load();
        // Load returns true just for a new save. False covers loaded, upgraded and refused saves
        // alike, so LoadResult has to tell them apart.
        EXPECT_EQ(created, row.result == SaveLoadResult::Created);
        EXPECT_EQ(store->LoadResult(), row.result);
        if (row.gens) {
            // An ASSERT, because Doc dereferences the result.
            ASSERT_TRUE(store->Find<StandInDoc>(SaveDocKind::Player));
            EXPECT_EQ(Doc(*store, SaveDocKind::Player).gen, (*row.gens)[0]);
            EXPECT_EQ(Doc(*store, SaveDocKind::Inventory).gen, (*row.gens)[1]);
            EXPECT_EQ(Doc(*store, SaveDocKind::State).gen, (*row.gens)[2]);
            // Holds for an upgraded save too: its version is already the current one in memory.
            EXPECT_EQ(store->SaveVersion(), "1.0.6");
        } else {
            EXPECT_FALSE(store->FindDocument(SaveDocKind::Player));
            EXPECT_FALSE(store->Writable());
        }
        // The worker writes on its own, so the folder may be read only after this.
        ASSERT_TRUE(store->WaitForSaved(5s));

        // Loading alone writes nothing unless the save was replaced or upgraded.
        const bool rewrites =
            row.result == SaveLoadResult::Created || row.result == SaveLoadResult::Upgraded || row.writesAtLoad;
        if (!rewrites) {
            EXPECT_EQ(Snapshot(dir.Path()), before);
        }
        EXPECT_EQ(SaveTest::FileNames(dir.Path()), row.filesAfter);

        if (row.result == SaveLoadResult::Created) {
            // Player, Inventory, State and Version, each written once.
            EXPECT_EQ(store->Metadata(), (SaveMetadata{1, 1, 1, 1}));
            // A fresh folder is no reason to complain; the message belongs to saves that had
            // files.
            EXPECT_EQ(log.Contains("could not be used"), !before.empty());
            // What the player had is kept byte for byte.
            for (const auto& [name, bytes] : before) EXPECT_EQ(SaveTest::Bytes(P(name + Stamp)), bytes) << name;
        }
        if (row.result == SaveLoadResult::Upgraded) {
            // A complete test save starts with counters 3, 3, 3 and 1, so the upgrade wrote each
            // file exactly once.
            EXPECT_EQ(store->Metadata(), (SaveMetadata{4, 4, 4, 2}));
            EXPECT_EQ(SaveTest::ReadSave(P("Version.json"), *enc), R"({"saveVersion":"1.0.6"})");
            // The write moved the old main file to the backup, so the version before the upgrade
            // can still be read there.
            EXPECT_EQ(SaveTest::ReadSave(P("_Version.json"), *enc), R"({"saveVersion":"1.0.0"})");
            EXPECT_EQ(Gen("Player.json"), 5);
            EXPECT_EQ(Gen("_Player.json"), 5);
        }
        // Versions are compared by number: 1.0.10 counts as newer than 1.0.6, although it sorts
        // before it as text.
        if (row.result == SaveLoadResult::NewerVersion) {
            EXPECT_TRUE(log.Contains("Invalid save version " + store->LoadedVersion() +
                                     ", path = " + P("Version.json").string()));
            // Even an explicit mark and a shutdown must leave a refused save alone.
            store->Update(SaveDocKind::Player);
            store->Shutdown();
            EXPECT_EQ(Snapshot(dir.Path()), before); // never overwritten
            EXPECT_EQ(store->PassCount(), 0);
        }
        if (row.result == SaveLoadResult::Loaded) {
            // The next write of each document: a good main file; the backup only ever takes a good one.
            const auto backupBefore = SaveTest::Bytes(P("_Player.json"));
            // Has to be found out before the update replaces the file. The backup bytes above
            // matter just for rows where this is false, and those rows have a backup.
            const bool playerMainWasGood = SaveHelper::Verify(P("Player.json").string(), *enc);
            store->Update(SaveDocKind::Player);
            ASSERT_TRUE(store->WaitForSaved(5s));
            // The main file now holds what was loaded: 4 where the backup was used, otherwise 5.
            EXPECT_EQ(Gen("Player.json"), (*row.gens)[0]);
            // A good main file of generation 5 becomes the backup. A damaged or absent one must
            // not replace the last good copy, so there the backup keeps its bytes.
            if (playerMainWasGood)
                EXPECT_EQ(Gen("_Player.json"), 5);
            else
                EXPECT_EQ(SaveTest::Bytes(P("_Player.json")), backupBefore);
            const SaveMetadata m = store->Metadata();
            // One write takes the counter from 3 to 4, or from nothing to 1 when the file was
            // lost. The std::string makes this compare the text and not two pointers.
            EXPECT_EQ(m.playerDocVersion, row.name == std::string("Metadata.json missing") ? 1 : 4);
            EXPECT_TRUE(fs::exists(P("Metadata.json")));
        }
    }
}

TEST_F(DatabaseServiceTest, FreshSaveWritesFilesWithCountersAndNoErrors)
{
    Engine::LogCapture log;
    auto store = Store();
    ASSERT_TRUE(store->Load());
    ASSERT_TRUE(store->WaitForSaved(5s));
    // The absence of every file is normal on a first start and must not be logged as an error.
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
    EXPECT_EQ(SaveTest::ReadSave(P("Version.json"), *enc), R"({"saveVersion":"1.0.6"})");
    EXPECT_EQ(SaveTest::ReadSave(P("Metadata.json"), *enc),
              R"({"playerDocVersion":1,"inventoryDocVersion":1,"stateDocVersion":1,"versionDocVersion":1})");
    EXPECT_EQ(SaveTest::ReadSave(P("Player.json"), *enc), SaveTest::ToJson(StandInDoc::Make("Player", 0)));

    // A second process start loads what the first wrote.
    store.reset();
    auto again = Store();
    EXPECT_FALSE(again->Load());
    EXPECT_EQ(again->LoadResult(), SaveLoadResult::Loaded);
    // Still 1 each: loading does not count as a write.
    EXPECT_EQ(again->Metadata(), (SaveMetadata{1, 1, 1, 1}));
}

TEST_F(DatabaseServiceTest, MarksBeforeThePassMergeIntoOneWrite)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    // Holds the worker, so all ten flushes come before its pass can go on.
    gate.Set(false);
    for (int i = 0; i < 10; ++i) { // ten frames, each with its flush, while the worker is busy
        Doc(*store, SaveDocKind::Inventory) = StandInDoc::Make("Inventory", 10 + i);
        store->Update(SaveDocKind::Inventory);
        store->Flush();
    }
    gate.Set(true);
    ASSERT_TRUE(store->WaitForSaved(5s));
    // Ten marks and ten flushes make one write, so the counter goes from 3 to 4, not to 13.
    EXPECT_EQ(store->Metadata().inventoryDocVersion, 3 + 1);
    EXPECT_EQ(store->Metadata().playerDocVersion, 3);
    // The last text wins: 10 + 9.
    EXPECT_EQ(Gen("Inventory.json"), 19);
}

TEST_F(DatabaseServiceTest, MarksWaitForTheFlushThenGiveOnePass)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    // Five marks on three documents, out of order and with repeats, to show that a document is
    // marked once.
    for (const auto kind :
         {SaveDocKind::State, SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State, SaveDocKind::Player}) {
        Doc(*store, kind) = StandInDoc::Make(Doc(*store, kind).name, 6);
        store->Update(kind);
    }
    EXPECT_EQ(store->MarkedCount(), 3u);
    EXPECT_EQ(store->PassCount(), 0); // nothing is handed to the worker before the flush

    store->Flush();
    EXPECT_EQ(store->MarkedCount(), 0u);
    ASSERT_TRUE(store->WaitForSaved(5s));
    store->Shutdown(); // a second signal would still run its pass here
    EXPECT_EQ(store->PassCount(), 1);
    // The version was not marked, so its counter stays at 1.
    EXPECT_EQ(store->Metadata(), (SaveMetadata{4, 4, 4, 1}));
    for (const char* name : {"Player.json", "Inventory.json", "State.json"}) EXPECT_EQ(Gen(name), 6) << name;
}

TEST_F(DatabaseServiceTest, TextIsTakenAtTheFlushNeverBeforeTheLastMark)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    // With the worker held, the changes below are sure to come before it writes.
    gate.Set(false);
    // Changes after the mark and before the flush (the rest of the frame's requests) are written.
    Doc(*store, SaveDocKind::State) = StandInDoc::Make("State", 6);
    store->Update(SaveDocKind::State);
    // Not marked again: the mark of generation 6 covers this change, because the text is taken at
    // the flush.
    Doc(*store, SaveDocKind::State) = StandInDoc::Make("State", 7);
    store->Flush();
    // A change after the flush that is not marked (a rule half-way through, a frame later) is not.
    Doc(*store, SaveDocKind::State) = StandInDoc::Make("State", 8);
    // Makes the document disagree with itself, as one caught in the middle of a change would.
    Doc(*store, SaveDocKind::State).sum = -1;
    gate.Set(true);
    ASSERT_TRUE(store->WaitForSaved(5s));
    // 6 would mean the text was taken at the mark, 8 or nothing readable that the worker read the
    // live document.
    EXPECT_EQ(Gen("State.json"), 7);
}

TEST_F(DatabaseServiceTest, EachEngineFrameEndsWithAFlush)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    Doc(*store, SaveDocKind::Player) = StandInDoc::Make("Player", 6);
    store->Update(SaveDocKind::Player);
    // No Flush call here: the end of the frame does it.
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(store->MarkedCount(), 0u);
    ASSERT_TRUE(store->WaitForSaved(5s));
    EXPECT_EQ(Gen("Player.json"), 6);

    // A store that has shut down takes no part in the frames.
    store->Shutdown();
    Engine::Step(1.0f / 60.0f);
    // The one pass is that of the first frame; the step after the shutdown added none.
    EXPECT_EQ(store->PassCount(), 1);
}

TEST_F(DatabaseServiceTest, FailedWriteKeepsItsMarkForTheNextPass)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    // A directory in the place of the temporary file keeps the store from writing it, on any run
    // and without changing permissions.
    fs::create_directory(P("Inventory.json.tmp")); // the write of Inventory.json fails
    Engine::LogCapture log;
    Doc(*store, SaveDocKind::Inventory) = StandInDoc::Make("Inventory", 6);
    Doc(*store, SaveDocKind::Player) = StandInDoc::Make("Player", 6);
    store->Update(SaveDocKind::Inventory);
    store->Update(SaveDocKind::Player);
    // No flush comes before this, yet Player.json is written, so waiting hands over the marks
    // itself. It returns false when a document of the pass could not be saved.
    EXPECT_FALSE(store->WaitForSaved(5s));
    EXPECT_TRUE(log.Contains("Save " + P("Inventory.json").string() + " failed"));
    EXPECT_EQ(Gen("Inventory.json"), 5);
    EXPECT_EQ(Gen("Player.json"), 6); // the other documents of the pass are written
    // The counter goes up with a successful write, not with the attempt.
    EXPECT_EQ(store->Metadata().inventoryDocVersion, 3);

    fs::remove(P("Inventory.json.tmp"));
    // Inventory is not marked again; its kept mark is enough for this pass to write generation 6.
    store->Update(SaveDocKind::State); // any later pass retries it
    EXPECT_TRUE(store->WaitForSaved(5s));
    EXPECT_EQ(Gen("Inventory.json"), 6);
    EXPECT_EQ(store->Metadata().inventoryDocVersion, 4);
}

TEST_F(DatabaseServiceTest, ShutdownRetriesAFailedWrite)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    auto store = Store();
    ASSERT_FALSE(store->Load());
    fs::create_directory(P("Player.json.tmp"));
    Doc(*store, SaveDocKind::Player) = StandInDoc::Make("Player", 8);
    store->Update(SaveDocKind::Player);
    EXPECT_FALSE(store->WaitForSaved(5s));
    fs::remove(P("Player.json.tmp"));
    // The document is not marked again after the failure, so the shutdown itself has to pick up
    // the mark that was kept.
    store->Shutdown();
    EXPECT_EQ(Gen("Player.json"), 8);
}

TEST_F(DatabaseServiceTest, ShutdownWritesEveryEarlierMarkAndThenIgnoresMarks)
{
    auto store = Store();
    ASSERT_TRUE(store->Load());
    // There is no flush in the loop, so the shutdown has to hand over what is marked and write the
    // last generation, 40.
    for (int64_t g = 1; g <= 40; ++g) {
        for (const auto kind : {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State}) {
            Doc(*store, kind) = StandInDoc::Make(Doc(*store, kind).name, g);
            store->Update(kind);
        }
    }
    store->Shutdown();
    EXPECT_EQ(Gen("Player.json"), 40);
    EXPECT_EQ(Gen("Inventory.json"), 40);
    EXPECT_EQ(Gen("State.json"), 40);
    // A finished write leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(P("Player.json.tmp")));

    // Lets the message about the ignored mark through to the capture.
    LogLevelScope level(Corvane::LogLevel::Warn);
    Engine::LogCapture log;
    const auto before = Snapshot(dir.Path());
    Doc(*store, SaveDocKind::Player) = StandInDoc::Make("Player", 41);
    store->Update(SaveDocKind::Player);
    EXPECT_TRUE(log.Contains("Update Player ignored"));
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST_F(DatabaseServiceTest, MissingNewPlayerDataTouchesNothing)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    // With no backup the store would have to make a new save, which needs the new player data.
    Flip("Player.json", 3);
    const auto before = Snapshot(dir.Path());
    Engine::LogCapture log;
    // An empty optional means there is no data at all; the next test covers data that is there but
    // of no use.
    auto store = Store([](DatabaseServiceOptions& o) { o.newUserData = [] { return std::optional<std::string>(); }; });
    EXPECT_FALSE(store->Load());
    EXPECT_EQ(store->LoadResult(), SaveLoadResult::NoNewUserData);
    EXPECT_TRUE(log.Contains("Can not make a new save"));
    EXPECT_FALSE(store->FindDocument(SaveDocKind::Player));
    store->Shutdown();
    // The damaged file is still under its own name, so the new data is asked for before anything
    // is set aside.
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST_F(DatabaseServiceTest, UnreadableNewPlayerDataIsRefused)
{
    // In turn: no text, a list instead of an object, an object without state and version, and a
    // player that is not an object.
    for (const std::string bad : {"", "[1,2]", R"({"player":{},"inventory":{}})", R"({"player":1})"}) {
        SCOPED_TRACE(bad);
        auto store = Store([bad](DatabaseServiceOptions& o) { o.newUserData = [bad] { return std::optional(bad); }; });
        EXPECT_FALSE(store->Load());
        EXPECT_EQ(store->LoadResult(), SaveLoadResult::NoNewUserData);
    }
    // Checked after all four attempts: none of them left a file.
    EXPECT_TRUE(SaveTest::FileNames(dir.Path()).empty());
}

TEST_F(DatabaseServiceTest, StaleTemporaryFilesAreIgnoredAndRemoved)
{
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 5);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // store looks.
    std::ofstream(P("Player.json.tmp")) << "half a write";
    auto store = Store();
    EXPECT_FALSE(store->Load());
    EXPECT_EQ(store->LoadResult(), SaveLoadResult::Loaded);
    // Load itself clears the leftover; no document was marked here.
    EXPECT_FALSE(fs::exists(P("Player.json.tmp")));
}

TEST_F(DatabaseServiceTest, NoEncryptionServiceLoadsNothing)
{
    Engine::LogCapture log;
    auto store = Store([](DatabaseServiceOptions& o) { o.encryption = nullptr; });
    EXPECT_FALSE(store->Load());
    EXPECT_EQ(store->LoadResult(), SaveLoadResult::NoEncryption);
    EXPECT_TRUE(log.Contains("Can not find EncryptionService instance"));
    EXPECT_FALSE(store->Writable());
}

TEST_F(DatabaseServiceTest, TypedLookupChecksTheType)
{
    auto store = Store();
    EXPECT_FALSE(store->Find<StandInDoc>(SaveDocKind::Player)); // before Load
    ASSERT_TRUE(store->Load());
    EXPECT_TRUE(store->Find<StandInDoc>(SaveDocKind::Player));
    // Another type than the stored one gives null, so a caller that asks for the wrong type does
    // not get a bad cast.
    EXPECT_FALSE(store->Find<UntypedSaveDocument>(SaveDocKind::Player));
    EXPECT_FALSE(store->Find<StandInDoc>(SaveDocKind::Version));
}

TEST_F(DatabaseServiceTest, UntypedDocumentsKeepTheirText)
{
    // These options do not come from StandInOptions, so the documents are kept as plain text
    // instead of being turned into StandInDoc.
    DatabaseServiceOptions o;
    o.folder = dir.Str();
    o.encryption = enc;
    o.newUserData = [] {
        return std::optional<std::string>(
            R"({"player":{"Gold":"1.5K","Name":"Zoë"},"inventory":{"Items":[]},"state":{},"version":{"saveVersion":"1.0.6"}})");
    };
    {
        // The block ends the first store before the second one opens the same folder.
        DatabaseService store(o);
        ASSERT_TRUE(store.Load());
        store.Shutdown();
    }
    // The text comes back unchanged, including the non-ASCII letter and the amount written as a
    // string.
    EXPECT_EQ(SaveTest::ReadSave(P("Player.json"), *enc), R"({"Gold":"1.5K","Name":"Zoë"})");
    DatabaseService again(o);
    EXPECT_FALSE(again.Load());
    EXPECT_EQ(again.Find<UntypedSaveDocument>(SaveDocKind::Inventory)->json, R"({"Items":[]})");
}

TEST_F(DatabaseServiceTest, DebugTracesWhenSwitchedOn)
{
    LogLevelScope level(Corvane::LogLevel::Debug);
    Engine::LogCapture log;
    // Set together with the log level, which has to let Debug lines through to the capture.
    auto store = Store([](DatabaseServiceOptions& o) { o.enableDebug = true; });
    ASSERT_TRUE(store->Load());
    // The line with the cost belongs to saving, so the test waits for the worker before it looks.
    ASSERT_TRUE(store->WaitForSaved(5s));
    EXPECT_TRUE(log.Contains("Create new save files."));
    EXPECT_TRUE(log.Contains("Update Player"));
    EXPECT_TRUE(log.Contains("SaveDocuments cost: "));
}

// Has no gate and no fixture, so the worker runs freely against the marking thread.
TEST(TsanDatabaseServiceTest, MarksWhileTheWorkerWrites)
{
    TestSupport::TempDir dir("save-store-tsan");
    auto enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    DatabaseService store(SaveTest::StandInOptions(dir.Str(), enc));
    ASSERT_TRUE(store.Load());
    // The live document, changed by this thread while the worker writes. That is free of a data
    // race only if the worker uses the text taken at the flush.
    auto& player = *store.Find<StandInDoc>(SaveDocKind::Player);
    for (int64_t g = 1; g <= 300; ++g) {
        player = StandInDoc::Make("Player", g);
        store.Update(SaveDocKind::Player);
        // Marks a second document now and then, so passes with one and with two documents mix.
        if (g % 7 == 0) store.Update(SaveDocKind::State);
        store.Flush(); // as at the end of a frame
    }
    store.Shutdown();
    // The worker may fold any number of marks into one write: only the last generation and
    // whole files are promised.
    EXPECT_EQ(SaveTest::SavedGen(dir.Path() / "Player.json", *enc), 300);
    // Each of the five files must decrypt as a whole, including those that were not marked in the
    // loop.
    for (const auto kind :
         {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State, SaveDocKind::Version, SaveDocKind::Metadata})
        EXPECT_TRUE(SaveTest::ReadSave(dir.Path() / SaveTest::FileOf(kind), *enc)) << SaveTest::FileOf(kind);
}
