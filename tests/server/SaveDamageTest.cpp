// Damaged save folders made by a run of the server: a damaged version file, a file of another
// document copied over one, a document lost in both copies and a folder that can not be written
// each keep the player's progress (or all that can be kept), and the player is told.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/ItemMessages.h"
#include "server/save/SaveNotices.h"
#include "tests/server/RuleTestSupport.h"
#include "tests/server/SaveTestSupport.h"

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// What a run changed in each document.
struct Progress {
    int64_t gold = 0;
    int32_t weaponLevel = 0;
    uint32_t flags = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p)
{
    return out << "{gold " << p.gold << ", weapon level " << p.weaponLevel << ", flags " << p.flags << "}";
}

constexpr Progress Played{4321, 7, 1u << 24};

class SaveDamageTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        SaveNotices::Reset();
    }
    void TearDown() override
    {
        SaveNotices::Reset();
        RuleTest::TearDown();
    }

    DatabaseService& Store() { return *server->Database(); }
    fs::path File(const char* name) const { return saveDir.Path() / name; }

    Progress Now()
    {
        auto weapon = InventoryDoc().GetWeaponItem("C1_Master");
        return {PlayerDoc().Gold(), weapon ? weapon->Level() : -1, StateDoc().GameStorageFlagState()};
    }

    // A fresh save, played: the progress changes each document and is saved twice (so that every
    // backup holds it too); then the server quits.
    void MakeRun()
    {
        Start();
        ASSERT_EQ(Store().LoadResult(), SaveLoadResult::Created);
        newPlayer = Now();
        PlayerDoc().SetGold(Played.gold);
        auto weapon = InventoryDoc().GetWeaponItem("C1_Master");
        ASSERT_TRUE(weapon);
        weapon->SetLevel(Played.weaponLevel);
        StateDoc().SetGameStorageFlagState(Played.flags);
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto kind : {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State})
                Store().Update(kind);
            ASSERT_TRUE(Store().WaitForSaved(5s));
        }
        server->Shutdown();
        server.reset();
        for (const char* name : {"Player.json", "Inventory.json", "State.json", "Version.json", "Metadata.json"}) {
            ASSERT_TRUE(fs::exists(File(name))) << name;
            ASSERT_TRUE(fs::exists(File((std::string("_") + name).c_str()))) << "no backup of " << name;
        }
        SaveNotices::Reset();
    }

    // The name of the document a saved file holds ("" when it does not verify or names none).
    std::string DocumentOf(const fs::path& path) const
    {
        const auto text = SaveTest::ReadRawSave(path, *encryption);
        const std::string tag = "{\"saveDocument\":\"";
        if (!text || text->compare(0, tag.size(), tag) != 0) return "";
        return text->substr(tag.size(), text->find('"', tag.size()) - tag.size());
    }

    Progress newPlayer; // the values of a new player, as MakeRun found them

    bool AnyBadFile() const
    {
        for (const auto& name : SaveTest::FileNames(saveDir.Path()))
            if (name.find(".bad-") != std::string::npos) return true;
        return false;
    }
};

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The ways a file is damaged.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    bool leavesAFolder = false; // the store can not write the file again while the folder is there
};

const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"emptied", [](const fs::path& p) { WriteBytes(p, ""); }},
        {"junk", [](const fs::path& p) { WriteBytes(p, "not a save file at all, just some junk"); }},
        {"one bit flipped",
         [](const fs::path& p) {
             std::string bytes = ReadBytes(p);
             bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x10);
             WriteBytes(p, bytes);
         }},
        {"deleted", [](const fs::path& p) { fs::remove(p); }},
        // A folder in the file's place can not be read as a file (whoever runs the test).
        {"unreadable",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         true},
    };
    return damages;
}

} // namespace

TEST_F(SaveDamageTest, EveryDamageOfTheVersionFileKeepsTheProgress)
{
    for (const Damage& damage : Damages()) {
        for (const bool backupToo : {false, true}) {
            SCOPED_TRACE(std::string(damage.name) + (backupToo ? ", backup too" : ""));
            fs::remove_all(saveDir.Path());
            fs::create_directories(saveDir.Path());
            MakeRun();
            damage.apply(File("Version.json"));
            if (backupToo) damage.apply(File("_Version.json"));

            Start();
            EXPECT_EQ(Store().LoadResult(), SaveLoadResult::Loaded);
            EXPECT_EQ(Now(), Played);
            EXPECT_FALSE(AnyBadFile());
            if (damage.leavesAFolder) {
                server->Shutdown();
                server.reset();
                continue;
            }
            EXPECT_EQ(Store().Notices().size(), backupToo ? 1u : 0u)
                << "the player is told when the version is rebuilt";
            // The version is whole again, with a backup, after the next save.
            ASSERT_TRUE(Store().WaitForSaved(5s));
            server->Shutdown();
            server.reset();
            EXPECT_EQ(DocumentOf(File("Version.json")), "Version");
            EXPECT_EQ(DocumentOf(File("_Version.json")), "Version");
        }
    }
}

TEST_F(SaveDamageTest, AFileOfAnotherDocumentFallsBackToTheBackupWhichSurvivesTheNextSave)
{
    struct Case {
        const char* copied;
        const char* over;
    };
    for (const Case c : {Case{"Player.json", "State.json"}, Case{"Metadata.json", "Inventory.json"},
                         Case{"State.json", "Player.json"}, Case{"Inventory.json", "Player.json"}}) {
        SCOPED_TRACE(std::string(c.copied) + " over " + c.over);
        fs::remove_all(saveDir.Path());
        fs::create_directories(saveDir.Path());
        MakeRun();
        fs::copy_file(File(c.copied), File(c.over), fs::copy_options::overwrite_existing);
        const std::string over = std::string(c.over).substr(0, std::string(c.over).find('.'));

        Start();
        EXPECT_EQ(Store().LoadResult(), SaveLoadResult::Loaded);
        EXPECT_EQ(Now(), Played);
        EXPECT_TRUE(log.Contains("holds the " + std::string(c.copied).substr(0, std::string(c.copied).find('.')) +
                                 " document, not the " + over + " document"));
        EXPECT_EQ(Store().Notices().size(), 1u);
        // Two saves of every document: the wrong file is replaced, never rotated into the backup.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto kind : {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State})
                Store().Update(kind);
            ASSERT_TRUE(Store().WaitForSaved(5s));
            EXPECT_EQ(DocumentOf(File(c.over)), over);
            EXPECT_EQ(DocumentOf(File(("_" + std::string(c.over)).c_str())), over);
        }
        server->Shutdown();
        server.reset();
        Start();
        EXPECT_EQ(Store().LoadResult(), SaveLoadResult::Loaded);
        EXPECT_EQ(Now(), Played);
        server->Shutdown();
        server.reset();
    }
}

TEST_F(SaveDamageTest, AFileOfAnotherDocumentFromASaveWithoutDocumentNamesIsRefusedToo)
{
    MakeRun();
    // The save as an older build wrote it: no document names.
    for (const char* name :
         {"Player.json", "_Player.json", "State.json", "_State.json", "Inventory.json", "_Inventory.json"}) {
        const auto text = SaveTest::ReadSave(File(name), *encryption);
        ASSERT_TRUE(text) << name;
        SaveTest::WriteSave(File(name), *text, *encryption);
    }
    fs::copy_file(File("Player.json"), File("State.json"), fs::copy_options::overwrite_existing);
    Start();
    EXPECT_EQ(Store().LoadResult(), SaveLoadResult::Loaded);
    EXPECT_EQ(Now(), Played);
    EXPECT_TRUE(log.Contains("holds another document than State"));
    Store().Update(SaveDocKind::State);
    ASSERT_TRUE(Store().WaitForSaved(5s));
    EXPECT_EQ(DocumentOf(File("State.json")), "State");
    const auto backup = SaveTest::ReadSave(File("_State.json"), *encryption);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->find("LastLogin"), std::string::npos) << "the player document did not become the backup";
}

TEST_F(SaveDamageTest, OneDocumentLostInBothCopiesKeepsTheOthers)
{
    // A lost Player or State starts again alone; a lost Inventory needs a new save (the other
    // documents name its cars and wingmen).
    for (const char* file : {"Player.json", "State.json", "Inventory.json"}) {
        SCOPED_TRACE(file);
        const std::string kind = std::string(file).substr(0, std::string(file).find('.'));
        fs::remove_all(saveDir.Path());
        fs::create_directories(saveDir.Path());
        MakeRun();
        WriteBytes(File(file), "junk");
        WriteBytes(File(("_" + std::string(file)).c_str()), "junk");

        Start();
        Progress expected = Played;
        if (kind == "Player") expected.gold = newPlayer.gold;
        if (kind == "State") expected.flags = newPlayer.flags;
        if (kind == "Inventory") expected = newPlayer;
        EXPECT_EQ(Now(), expected);
        EXPECT_EQ(Store().LoadResult(), kind == "Inventory" ? SaveLoadResult::Created : SaveLoadResult::Loaded);
        EXPECT_TRUE(AnyBadFile()) << "the damaged files are kept aside";
        if (kind != "Inventory") {
            ASSERT_EQ(Store().Notices().size(), 1u);
            EXPECT_NE(Store().Notices()[0].find("starts again; the rest of your progress is kept"), std::string::npos);
            ASSERT_TRUE(Store().WaitForSaved(5s));
            EXPECT_EQ(DocumentOf(File(file)), kind);
            for (const char* other : {"Player.json", "State.json", "Inventory.json"})
                if (other != std::string(file))
                    EXPECT_TRUE(fs::exists(File(other))) << "the other documents stay in place: " << other;
        }
        server->Shutdown();
        server.reset();
    }
}

TEST_F(SaveDamageTest, AFolderThatCanNotBeWrittenTellsThePlayerOnceAndLosesNothingOnceWritable)
{
    MakeRun();
    Start();
    // Every file of the folder blocked: a folder in the place of each temporary file (whoever runs
    // the test), and the folder itself read-only when the test is not run by root.
    const bool root = ::geteuid() == 0;
    std::vector<fs::path> blockers;
    for (const char* name : {"Player.json", "Inventory.json", "State.json", "Version.json", "Metadata.json"}) {
        blockers.push_back(File((std::string(name) + ".tmp").c_str()));
        fs::create_directory(blockers.back());
    }
    if (!root) ::chmod(saveDir.Str().c_str(), 0555);

    PlayerDoc().SetGold(999);
    Store().Update(SaveDocKind::Player);
    EXPECT_FALSE(Store().WaitForSaved(5s));
    PlayerDoc().SetGold(1000);
    Store().Update(SaveDocKind::Player);
    EXPECT_FALSE(Store().WaitForSaved(5s));
    ASSERT_EQ(Store().Notices().size(), 1u) << "told once, not at every pass";
    EXPECT_NE(Store().Notices()[0].find("can not be saved"), std::string::npos);
    EXPECT_EQ(SaveNotices::Take(), Store().Notices());

    if (!root) ::chmod(saveDir.Str().c_str(), 0755);
    for (const auto& b : blockers) fs::remove(b);
    server->Shutdown(); // the failed write is retried at exit
    server.reset();
    Start();
    EXPECT_EQ(Store().LoadResult(), SaveLoadResult::Loaded);
    EXPECT_EQ(Now(), (Progress{1000, Played.weaponLevel, Played.flags}));
}
