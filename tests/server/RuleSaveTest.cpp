// When the saves of the rules reach the disk: what the requests of a frame mark is taken once per
// document after they have run and gives one save pass; a rule outside the request queue is saved
// at the end of the frame; the save at quit holds everything.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/ItemMessages.h"
#include "server/host/LocalServer.h"
#include "tests/server/RuleTestSupport.h"
#include "tests/server/SaveTestSupport.h"

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;
using RuleTest::Strings;

namespace {

class RuleSaveTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        changeStore = [this](DatabaseServiceOptions& o) { o.passHook = [this] { gate.Wait(); }; };
        Start();
        ASSERT_TRUE(Store().WaitForSaved(5s)); // the fresh save
    }
    void TearDown() override
    {
        gate.Set(true);
        ClientService::Instance().SetServerService(nullptr);
        RuleTest::TearDown();
    }
    DatabaseService& Store() { return *server->Database(); }
    std::string OnDisk(const char* file) const
    {
        return SaveTest::ReadSave(saveDir.Path() / file, *encryption).value_or("(unreadable)");
    }
    void ExpectOnDiskAsLive()
    {
        EXPECT_EQ(OnDisk(DatabaseService::PlayerFile), DocumentJson::ToJson(PlayerDoc()));
        EXPECT_EQ(OnDisk(DatabaseService::InventoryFile), DocumentJson::ToJson(InventoryDoc()));
        EXPECT_EQ(OnDisk(DatabaseService::StateFile), DocumentJson::ToJson(StateDoc()));
    }

    SaveTest::Gate gate;
};

} // namespace

TEST_F(RuleSaveTest, ARuleThatChangesThreeDocumentsGivesOneSavePass)
{
    LocalServer host(server->Session());
    host.Init();
    const int64_t passes = Store().PassCount();
    PlayerDoc().SetGold(150);
    // The worker waits at the start of each pass, so every wake-up it is sent shows as a pass.
    gate.Set(false);
    ClientService::Instance().ServerService().UpgradeItemLevel(ItemType::Weapon, "C1_Master");
    host.Update();
    EXPECT_EQ(Take(),
              (Strings{"save Player", "save Inventory", "save State", "push Player", "push Inventory", "push State"}));
    EXPECT_EQ(Store().MarkedCount(), 0u);
    gate.Set(true);
    ASSERT_TRUE(Store().WaitForSaved(5s));
    Store().Shutdown(); // a further wake-up would run its pass before the worker ends
    EXPECT_EQ(Store().PassCount(), passes + 1);

    EXPECT_EQ(InventoryDoc().GetWeaponItem("C1_Master")->Level(), 2);
    EXPECT_EQ(PlayerDoc().Gold(), 0);
    ExpectOnDiskAsLive();
}

TEST_F(RuleSaveTest, ARuleOutsideTheRequestQueueIsSavedAtTheEndOfTheFrame)
{
    server->SetGameStorageFlagState(1u << 24); // as the start of play or a timed task calls a rule
    EXPECT_EQ(Store().MarkedCount(), 1u);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(Store().MarkedCount(), 0u);
    ASSERT_TRUE(Store().WaitForSaved(5s));
    ExpectOnDiskAsLive();
}

TEST_F(RuleSaveTest, QuitRightAfterTheRequestsSavesEverythingBeforeTheWorkerEnds)
{
    LocalServer host(server->Session());
    host.Init();
    PlayerDoc().SetGold(150);
    ClientService::Instance().ServerService().UpgradeItemLevel(ItemType::Weapon, "C1_Master");
    host.Update();
    server->SetGameStorageFlagState(1u << 24); // marked, not yet taken
    host.Shutdown();                           // end of play marks the three; the last save runs now
    EXPECT_EQ(Store().MarkedCount(), 0u);
    EXPECT_NE(OnDisk(DatabaseService::PlayerFile).find(PlayerDoc().LastLogout().ToIso8601()), std::string::npos);
    ExpectOnDiskAsLive();
}
