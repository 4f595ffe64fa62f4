// The home base: each request as a table of success and every failure in check order (what it
// saved, pushed, sent and answered; a refused request leaves the documents as they were), the
// market's order draws, and the market and workshop timers on the settable clock stepped in real
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Corvane::Zandrel::ItemType;
using Engine::TimeSpan;

// One step of a scenario: `setup` edits the documents, `request` makes the server call, `expected`
// lists what that call recorded and `check` looks at the result. The rows of a table run on the
// same server, so what one row leaves behind is the starting point of the next, and moving a row
// can change its answer.
struct Row {
    std::string name;
    std::function<void()> setup;
    std::function<void()> request;
    Strings expected;
    // RunRows calls `check` for each row without testing it, and calling an empty std::function
    // throws, so rows that leave it out need this default that does nothing.
    std::function<void()> check = [] {};
};

// Fills `setup` in rows that need no preparation. That member has no default, and RunRows calls it
// unconditionally.
const auto none = [] {};

// Puts a space in front of each reward so the text can be appended straight to a reply: 880 of
// Gold_One becomes " Gold_Onex880". An empty list gives an empty text, which is why a refused sale
// reads "reply InvalidInstanceID 42" with nothing after the id.
std::string Text(const RewardList& rewards)
{
    std::string text;
    for (const Reward& r : rewards) text += " " + r.ItemID + "x" + std::to_string(r.Amount);
    return text;
}

// Turns the home replies into text lines that Take() returns in sequence with the saves, pushes
// and analytics. Apart from Valuable, which goes through a server grant, the helpers that write do
// so directly in the documents, so no rule or cost applies to them.
class HomeRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        // The clock is set before Start(), so whatever the start reads from it is the same on each
        // run. Following the frames lets Engine::Step move this clock; without it the due times in
        // the timer tests would come no nearer while frames run.
        Engine::Clock::Set(Engine::DateTime(2026, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        Engine::Clock::SetFollowFrames(true);
        Start();
        auto& client = ClientService::Instance();
        OnReply(client.ReplyClaimHomeBuildUpLevelEvent,
                [](InventoryResult r, const std::string& id) { return Engine::EnumToString(r) + " " + id; });
        OnReply(client.ReplyClaimRefreshHomeMarketOrderEvent,
                [](InventoryResult r) { return Engine::EnumToString(r); });
        OnReply(client.ReplyClaimHomeMarketSellItemEvent, [](InventoryResult r, int64_t id, const RewardList& rewards) {
            return Engine::EnumToString(r) + " " + std::to_string(id) + Text(rewards);
        });
        OnReply(client.ReplyClaimHomeBuildAccumulateRewardEvent,
                [](HomeBuildType type, InventoryResult r, const RewardList& rewards) {
                    return Engine::EnumToString(type) + " " + Engine::EnumToString(r) + Text(rewards);
                });
        OnReply(client.ReplyClaimStartDispatchMissionEvent, [](InventoryResult r, MissionResult m, int32_t id,
                                                               const std::string& car) {
            return Engine::EnumToString(r) + " " + Engine::EnumToString(m) + " " + std::to_string(id) + " " + car;
        });
        OnReply(client.ReplyClaimDispatchMissionRewardEvent, [](InventoryResult r, MissionResult m, int32_t id,
                                                                const RewardList& rewards) {
            return Engine::EnumToString(r) + " " + Engine::EnumToString(m) + " " + std::to_string(id) + Text(rewards);
        });
    }
    void TearDown() override
    {
        // The clock is reached through static calls, so this setting would outlast the fixture and
        // carry over into the next test.
        Engine::Clock::SetFollowFrames(false);
        RuleTest::RuleTest::TearDown();
    }

    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            row.setup();
            // Drops what the setup recorded, so the list compared below holds the traffic of the
            // request alone.
            Take();
            // Taken after the setup, because the setup itself may edit the documents and those
            // edits must not count as the request's.
            const Documents before = Saved();
            row.request();
            EXPECT_EQ(Take(), row.expected) << row.name;
            // A list whose one entry is a reply marks a refusal. A success in these tables has its
            // saves and pushes in front of the reply, so it is not held to unchanged documents.
            if (row.expected.size() == 1 && row.expected[0].rfind("reply ", 0) == 0) {
                EXPECT_EQ(Saved(), before) << row.name << ": a refused request changed the documents";
            }
            row.check();
        }
    }

    // Takes the first entry of the map, so the inventory must hold at least one market; Workshop()
    // below has the same precondition.
    std::shared_ptr<HomeMarketMessage> Market() { return InventoryDoc().HomeMarketItems().begin()->second; }
    std::shared_ptr<HomeWorkshopMessage> Workshop() { return InventoryDoc().HomeWorkshopItems().begin()->second; }
    // An id without an entry throws from at(), so a mistyped building ends the test instead of
    // creating an empty entry.
    std::shared_ptr<IHomeBuildMessage> Build(const std::string& id) { return InventoryDoc().HomeBuildItems().at(id); }
    // Sets an absolute amount and does not grant: adding 0 yields the entry, whose amount is then
    // overwritten. Calling it twice with 1 leaves 1, not 2.
    void Frag(const std::string& id, int64_t v) { InventoryDoc().AddFragmentItem(id, 0)->SetAmount(v); }
    int64_t FragAmount(const std::string& id) { return InventoryDoc().GetFragmentItem(id)->Amount(); }
    // The id returned is the first match in the container's order, which need not be the valuable
    // just added when several share an item ID. The result is 0 when no such item is held after
    // the grant, for instance when the market had no room for it.
    int64_t Valuable(const std::string& itemID)
    {
        server->AddValuableItem(itemID, 1);
        for (const auto& [id, item] : InventoryDoc().ValuableItems())
            if (item->ItemID() == itemID) return id;
        return 0;
    }
    // Replaces the whole order record, so the market wants exactly these items and no draw is
    // involved. The flag value 15 is the same one that RefreshHomeMarketOrder leaves, as the test
    // on own items checks.
    void Orders(std::vector<std::string> ids)
    {
        auto record = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
        record->orderValidFlag = 15;
        record->orders = std::move(ids);
        Market()->SetHomeMarketOrders(record);
    }
    // Unlocks the wingman on each call and returns it, so a row can go on to set its level or
    // dispatch state in the same statement. The inventory must already have an entry for the id.
    std::shared_ptr<WingmanMessage> OwnWingman(const std::string& id)
    {
        auto w = InventoryDoc().GetWingmanItem(id);
        w->SetLockStatus(ItemLockStatus::Unlock);
        return w;
    }
    std::shared_ptr<DispatchMissionMessage> Dispatch(int32_t id) { return StateDoc().DispatchMissions().at(id); }
    // Steps real time by half seconds for `seconds`.
    void StepSeconds(double seconds)
    {
        // Half seconds are exact in binary, so the sum does not drift: 19 seconds are 38 steps. A
        // length that is no multiple of 0.5 is rounded up to the next step.
        for (double t = 0; t < seconds; t += 0.5) Engine::Step(0.5f);
    }
};

// The order of the checks shows where two failures hold at once: the reply names the one tested
// first. Each later row removes one obstacle, so the garage meets its top level, then reputation,
// then another building's level, then gold, and at last rises from 2 to 3.
TEST_F(HomeRulesTest, BuildingLevelUpChecksInOrder)
{
    LocalServerService& s = *server;
    RunRows({
        {"unknown building",
         none,
         [&] { s.ClaimHomeBuildUpLevel("Home_Nothing"); },
         {"reply InvalidItemID Home_Nothing"}},
        {"at the top level, before reputation and levels",
         [&] {
             // Level 5 is the garage's top level. The reputation of 0 would also refuse the
             // request, so ReachMaxLevel shows that the top level is tested before it. The 0 stays
             // in force for the next row.
             Build("Home_Garage")->SetLevel(5);
             PlayerDoc().SetReputation(0);
         },
         [&] { s.ClaimHomeBuildUpLevel("Home_Garage"); },
         {"reply ReachMaxLevel Home_Garage"}},
        {"too little reputation and a building too low: reputation first",
         [&] { Build("Home_Garage")->SetLevel(2); },
         [&] { s.ClaimHomeBuildUpLevel("Home_Garage"); },
         {"reply NotEnoughReputation Home_Garage"}},
        {"a building too low",
         [&] { PlayerDoc().SetReputation(100000); },
         [&] { s.ClaimHomeBuildUpLevel("Home_Garage"); },
         {"reply NotEnoughLevel Home_Garage"}},
        {"too little gold",
         [&] {
             // A headquarters at level 5 lifts the level condition that stopped the row before,
             // which leaves the empty purse as the one remaining reason to refuse.
             Build("Home_Headquarters")->SetLevel(5);
             PlayerDoc().SetGold(0);
         },
         [&] { s.ClaimHomeBuildUpLevel("Home_Garage"); },
         {"reply NotEnoughGold Home_Garage"}},
        {"success",
         [&] { PlayerDoc().SetGold(1000000); },
         [&] { s.ClaimHomeBuildUpLevel("Home_Garage"); },
         {"save Player", "save Inventory", "push Player", "push Inventory",
          "analytics UpgradeHomeBuild ItemID=Home_Garage Level=3", "reply Success Home_Garage"},
         [&] { EXPECT_EQ(Build("Home_Garage")->Level(), 3); }},
        {"the market's own set",
         none,
         [&] { s.ClaimHomeBuildUpLevel("Home_Market"); },
         {"save Player", "save Inventory", "push Player", "push Inventory",
          "analytics UpgradeHomeBuild ItemID=Home_Market Level=2", "reply Success Home_Market"},
         [&] { EXPECT_EQ(Market()->Level(), 2); }},
    });
}

// The refresh costs 10 diamonds: 9 are refused and 10 leave 0. The sale rows then go from an item
// that is not held, to one that is held but not ordered, to one that is both, which is the
// sequence in which the request tests them.
TEST_F(HomeRulesTest, PaidRefreshAndSalesCheckInOrder)
{
    LocalServerService& s = *server;
    RunRows({
        {"refresh short of diamonds",
         [&] { PlayerDoc().SetDiamond(9); },
         [&] { s.ClaimRefreshHomeMarketOrder(); },
         {"reply NotEnoughDiamond"}},
        {"refresh",
         [&] { PlayerDoc().SetDiamond(10); },
         [&] { s.ClaimRefreshHomeMarketOrder(); },
         {"save Inventory", "push Inventory", "save Player", "save Inventory", "push Player", "push Inventory",
          "reply Success"},
         [&] {
             // Zero shows that the whole price of 10 was taken, and taken once.
             EXPECT_EQ(PlayerDoc().Diamond(), 0);
             // The player owns none: level 1 offers enough kinds for every grid, each a different item.
             const auto& orders = Market()->HomeMarketOrders()->orders;
             EXPECT_EQ(orders.size(), Data().homeMarketData->RefreshGrids.size());
             // A set drops duplicates, so equal sizes mean that no item was ordered twice.
             EXPECT_EQ(std::set<std::string>(orders.begin(), orders.end()).size(), orders.size());
             // An exact comparison works here because no frame runs between the request and this
             // line, so the clock has not moved.
             EXPECT_EQ(Market()->NextRefreshOrderTime(), TimeUtility::Now() + TimeSpan::FromSeconds(3600));
             EXPECT_TRUE(s.MarketRefreshRunning());
         }},
        {"sale of an item not owned", none, [&] { s.ClaimHomeMarketSellItem(42); }, {"reply InvalidInstanceID 42"}},
    });
    // The instance id is known only after the grant, and the expected text is built from it, so
    // this row needs a table of its own, made once the watch exists.
    const int64_t watch = Valuable("Valuable_Watch");
    Orders({"Valuable_Ring"});
    RunRows({
        {"sale without an order",
         none,
         [&] { s.ClaimHomeMarketSellItem(watch); },
         {"reply NoMarketOrder " + std::to_string(watch)}},
    });
    // A sale pays the price scaled by the market and headquarters ratios and keeps the order.
    Build("Home_Headquarters")->SetLevel(2);
    Orders({"Valuable_Watch"});
    // The second pass sells against the same order, which would answer NoMarketOrder if the first
    // sale had used the order up. The price of 800 at a combined ratio of 1.1 gives the 880 in the
    // reply.
    for (int i = 0; i < 2; ++i) {
        // A watch from the table above is still held, so this may return that older one. The
        // checks below follow the returned id and work for either.
        const int64_t id = Valuable("Valuable_Watch");
        PlayerDoc().SetGold(0);
        Take();
        s.ClaimHomeMarketSellItem(id);
        EXPECT_EQ(Take(), (Strings{"save Player", "save Inventory", "push Player", "push Inventory",
                                   "analytics MarketSellItem ItemID=Valuable_Watch",
                                   "reply Success " + std::to_string(id) + " Gold_Onex880"}));
        EXPECT_EQ(InventoryDoc().ValuableItems().count(id), 0u);
        EXPECT_GT(PlayerDoc().Gold(), 0);
    }
    EXPECT_EQ(Market()->HomeMarketOrders()->orders, (std::vector<std::string>{"Valuable_Watch"}));
}

TEST_F(HomeRulesTest, ASaleGrantsTheAmountItsReplyShows)
{
    // The watch sells for 800 units of the 1-gold row; the market's ratio scales the whole price once.
    struct Case {
        float ratio;
        int64_t gold;
    };
    // Each amount is 800 times the ratio. Scaling unit by unit and cutting the fraction would turn
    // 1.1 into 1 and pay 800 in place of 880, so the second case tells the two ways apart.
    const Case cases[] = {{1.0f, 800}, {1.1f, 880}, {2.5f, 2000}};
    Orders({"Valuable_Watch"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // The row edited is that of the market's current level, since that is the row the sale
        // reads its ratio from. The object is made anew on each pass, so one ratio is in force at
        // a time.
        ScopedRow<int32_t, HomeMarketLevelData> market(Data().homeMarketLevelDataDictionary, Market()->Level(),
                                                       [&](HomeMarketLevelData& l) { l.BaseProfitRatio = c.ratio; });
        const int64_t id = Valuable("Valuable_Watch");
        PlayerDoc().SetGold(0);
        RewardList replied;
        // The handler writes to `replied` by reference, so both belong to the same pass of the
        // loop. The list is copied because the event lends it by reference for the length of the
        // call.
        auto heard = ClientService::Instance().ReplyClaimHomeMarketSellItemEvent.Subscribe(
            [&](InventoryResult, int64_t, const RewardList& rewards) { replied = rewards; });
        server->ClaimHomeMarketSellItem(id);
        // An assertion that stops the test, because the next line reads the first reward and an
        // empty list has none.
        ASSERT_EQ(replied.size(), 1u);
        EXPECT_EQ(replied[0].Amount, c.gold);
        EXPECT_EQ(PlayerDoc().Gold(), c.gold) << "the grant equals the reply";
    }
}

TEST_F(HomeRulesTest, AnUnknownValuableAndARealMoneyRefreshAreRefused)
{
    ScopedRecord<HomeMarketData> cny(Data().homeMarketData,
                                     [](HomeMarketData& d) { d.RefreshPayment.Currency = CurrencyType::CNY; });
    // The item is put into the document by hand, past the server's grant. It is therefore held
    // under id 5 and gets through the ownership check, but its item ID has no table row, which
    // gives InvalidItemID and not InvalidInstanceID. Map key and instance id must agree.
    auto item = std::make_shared<ValuableItem>();
    item->SetItemID("Valuable_Unknown");
    item->SetInstanceID(5);
    InventoryDoc().ValuableItems().emplace(5, item);
    LocalServerService& s = *server;
    RunRows({
        {"real money", none, [&] { s.ClaimRefreshHomeMarketOrder(); }, {"reply NotEnoughCurrency"}},
        {"unknown valuable", none, [&] { s.ClaimHomeMarketSellItem(5); }, {"reply InvalidItemID 5"}},
    });
}

// Two grids ask for own items while the player holds two rings and no watch. The ring fills the
// first grid, and since it may not be repeated the second falls back to the other unlocked kind,
// the watch.
TEST_F(HomeRulesTest, OrdersFromOwnItemsNeverRepeatAndAGridWithoutCandidatesAddsNone)
{
    ScopedRecord<HomeMarketData> grids(Data().homeMarketData, [](HomeMarketData& d) {
        d.RefreshGrids = {{true}, {true}};
    });
    ScopedRow<int32_t, HomeMarketLevelData> kinds(Data().homeMarketLevelDataDictionary, 1, [](HomeMarketLevelData& d) {
        d.UnlockValuableItems = {ValuableItemType::V1, ValuableItemType::V2};
    });
    Valuable("Valuable_Ring");
    Valuable("Valuable_Ring");
    // Several seeds show that the outcome follows from the rules and not from one lucky draw.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        server->Random().seed(seed);
        server->RefreshHomeMarketOrder();
        const auto& orders = Market()->HomeMarketOrders()->orders;
        EXPECT_EQ(orders, (std::vector<std::string>{"Valuable_Ring", "Valuable_Watch"})) << "seed " << seed;
        EXPECT_EQ(Market()->HomeMarketOrders()->orderValidFlag, 15u);
    }
    // Level 1 unlocks two kinds and the player owns one: the third grid finds nothing.
    ScopedRecord<HomeMarketData> three(Data().homeMarketData, [](HomeMarketData& d) {
        // Edits the record that `grids` has already changed. Locals are destroyed in reverse
        // order, so this change is undone before the earlier one.
        d.RefreshGrids = {{false}, {false}, {false}};
    });
    server->RefreshHomeMarketOrder();
    EXPECT_EQ(Market()->HomeMarketOrders()->orders.size(), 2u);
    const auto messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("RefreshHomeMarketOrder Fail") != std::string::npos;
    }));
}

// With a period of 20 seconds, the half-second step fires the overdue refresh and sets the next
// one about 20 seconds ahead. After 19 more seconds nothing may have changed; after 21 the next
// refresh must have happened.
TEST_F(HomeRulesTest, TheMarketRefreshesEveryRefreshSecondWhileTheGameRuns)
{
    ScopedRow<int32_t, HomeMarketLevelData> fast(Data().homeMarketLevelDataDictionary, 1,
                                                 [](HomeMarketLevelData& d) { d.RefreshSecond = 20; });
    Market()->SetNextRefreshOrderTime(TimeUtility::Now() - TimeSpan::FromSeconds(1));
    server->CreatMarketRefreshOrderTask();
    Engine::Step(0.5f);
    const Engine::DateTime first = Market()->NextRefreshOrderTime();
    // The tolerance of one second covers the half-second steps, because a timer can fire only when
    // a frame runs.
    EXPECT_NEAR((first - TimeUtility::Now()).TotalSeconds(), 20, 1) << "a past refresh time fires at once";
    StepSeconds(19);
    EXPECT_EQ(Market()->NextRefreshOrderTime(), first);
    StepSeconds(2);
    EXPECT_NEAR((Market()->NextRefreshOrderTime() - first).TotalSeconds(), 20, 1);
    EXPECT_TRUE(server->MarketRefreshRunning());
}

// A table period of zero would fire the timer again at every update: such a timer is refused.
TEST_F(HomeRulesTest, AMarketOrWorkshopTimerWithAPeriodOfZeroIsRefused)
{
    ScopedRow<int32_t, HomeMarketLevelData> market(Data().homeMarketLevelDataDictionary, 1,
                                                   [](HomeMarketLevelData& d) { d.RefreshSecond = 0; });
    ScopedRecord<HomeWorkshopData> workshop(Data().homeWorkshopData, [](HomeWorkshopData& d) { d.RewardMinute = 0; });
    // Scrap metal is what the workshop uses up, so with 10 in stock an unchanged amount shows that
    // no batch ran, not that there was nothing to use. The due times in the past serve the same
    // end: an accepted timer would fire in the first frame.
    Frag("ScrapMetal", 10);
    Market()->SetNextRefreshOrderTime(TimeUtility::Now() - TimeSpan::FromSeconds(1));
    Workshop()->SetNextRewardTime(TimeUtility::Now() - TimeSpan::FromSeconds(1));
    // Ends a refresh timer left from the start, so that the check for a running timer speaks of
    // the task created below.
    server->StopRefreshHomeMarketOrder();
    // The record is kept to compare it with the market's record later. A refresh installs another
    // one, so equality means that none took place.
    const auto orders = Market()->HomeMarketOrders();
    // The whole list of messages is compared at the end, so lines from the start must be gone. The
    // exact list also shows that each refusal is logged once and not at each frame.
    log.Clear();
    server->CreatMarketRefreshOrderTask();
    server->CreatHomeWorkshopRewardTask();
    StepSeconds(2);
    EXPECT_FALSE(server->MarketRefreshRunning());
    EXPECT_FALSE(server->WorkshopRewardRunning());
    EXPECT_EQ(Market()->HomeMarketOrders(), orders) << "no refresh";
    EXPECT_EQ(FragAmount("ScrapMetal"), 10) << "no batch";
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "Market order refresh: a repeating period of 0 s is refused, the task is not scheduled",
                  "Workshop reward: a repeating period of 0 s is refused, the task is not scheduled"}));
}

TEST_F(HomeRulesTest, TheWorkshopPaysOneBatchPerMinuteLatePlusOne)
{
    struct Case {
        double minutesLate;
        int64_t fragments;
        // Batches are the whole minutes late plus one, limited by the scrap metal: 10.5 minutes
        // give 10 + 1 = 11, the same delay with 4 fragments gives 4, and 0.2 minutes give 0 + 1 =
        // 1. Delays off the whole minute keep the half-second step below from changing the count.
        int32_t batches;
    } cases[] = {{10.5, 11, 11}, {10.5, 4, 4}, {0.2, 3, 1}};
    for (const Case& c : cases) {
        Frag("ScrapMetal", c.fragments);
        Workshop()->SetAccumulateRewardAmount(0);
        Workshop()->SetNextRewardTime(TimeUtility::Now() - TimeSpan::FromMinutes(c.minutesLate));
        Take();
        // A due time already past pays at once.
        server->CreatHomeWorkshopRewardTask();
        Engine::Step(0.5f);
        // Level 1 yields 10 per batch at ratio 1 for one scrap metal each.
        EXPECT_EQ(Workshop()->AccumulateRewardAmount(), 10 * c.batches) << c.minutesLate;
        EXPECT_EQ(FragAmount("ScrapMetal"), c.fragments - c.batches);
        const Strings taken = Take();
        // One push belongs to the payout and a second one to the new cycle, which starts when
        // material remains: 3 fragments less 1 batch leave 2, so two pushes are expected.
        EXPECT_EQ(std::count(taken.begin(), taken.end(), "push Inventory"), c.fragments > c.batches ? 2 : 1);
        EXPECT_EQ(server->WorkshopRewardRunning(), c.fragments > c.batches) << "a new cycle while material remains";
        if (server->WorkshopRewardRunning()) {
            EXPECT_NEAR((Workshop()->NextRewardTime() - TimeUtility::Now()).TotalSeconds(), 60, 1);
        }
    }
}

TEST_F(HomeRulesTest, AWorkshopTimerBeforeItsDueTimeReschedules)
{
    Frag("ScrapMetal", 10);
    Workshop()->SetAccumulateRewardAmount(0);
    Workshop()->SetNextRewardTime(TimeUtility::Now() + TimeSpan::FromSeconds(30));
    server->CreatHomeWorkshopRewardTask();
    // Moves the clock back after the timer was set for 30 seconds. When it fires after about that
    // many seconds of frames, the clock still reads more than nine minutes before the due time, so
    // nothing may be paid yet.
    Engine::Clock::Set(TimeUtility::Now() - TimeSpan::FromMinutes(10));
    StepSeconds(31);
    EXPECT_EQ(Workshop()->AccumulateRewardAmount(), 0);
    EXPECT_TRUE(server->WorkshopRewardRunning()) << "waits again for the due time";
    // About 599 seconds are left after the 31 stepped above, so 600 more pass the due time by
    // roughly a second. That is less than a minute late, hence one batch of 10.
    StepSeconds(600);
    EXPECT_EQ(Workshop()->AccumulateRewardAmount(), 10);
}

TEST_F(HomeRulesTest, WorkshopClaimChecksInOrder)
{
    LocalServerService& s = *server;
    RunRows({
        {"another building",
         none,
         [&] { s.ClaimHomeBuildAccumulateReward(HomeBuildType::Market); },
         {"reply Market InvalidItemType"}},
        {"nothing accumulated",
         [&] { Workshop()->SetAccumulateRewardAmount(0); },
         [&] { s.ClaimHomeBuildAccumulateReward(HomeBuildType::Workshop); },
         {"reply Workshop NotEnoughItem"}},
        {"success",
         [&] {
             Workshop()->SetAccumulateRewardAmount(25);
             PlayerDoc().SetGold(0);
             // With the flags cleared, this claim counts as the first one, which adds the tutorial
             // analytics and the saving and pushing of the state to the expected list.
             StateDoc().SetGameStorageFlagState(0);
         },
         [&] { s.ClaimHomeBuildAccumulateReward(HomeBuildType::Workshop); },
         {"save Player", "save Inventory", "push Player", "push Inventory",
          "analytics NewUserTutorialConfig Type=TFirstClaimWorkshopReward", "save State", "push State",
          "reply Workshop Success Gold_Onex25"},
         [&] {
             EXPECT_EQ(PlayerDoc().Gold(), 25);
             EXPECT_EQ(Workshop()->AccumulateRewardAmount(), 0);
             // The flags started at 0, so equality shows that this bit was set and no other.
             EXPECT_EQ(StateDoc().GameStorageFlagState(), 8u);
         }},
    });
}

TEST_F(HomeRulesTest, DispatchStartChecksInOrder)
{
    LocalServerService& s = *server;
    // Raises the demand to level 2, so that a wingman just unlocked at level 1 is too low. Without
    // the edit the NotEnoughLevel row could not be reached this way.
    ScopedRow<int32_t, HomeRadarStationLevelData> level2(Data().homeRadarStationLevelDataDictionary, 1,
                                                         [](HomeRadarStationLevelData& d) { d.NeedWingmanLevel = 2; });
    RunRows({
        {"unknown wingman",
         none,
         [&] { s.ClaimStartDispatchMission(1, "W9"); },
         {"reply InvalidItemID NeedOnline 1 W9"}},
        {"locked wingman",
         none,
         [&] { s.ClaimStartDispatchMission(1, "W1"); },
         {"reply InvalidItemID NeedOnline 1 W1"}},
        {"wingman too low",
         [&] { OwnWingman("W1"); },
         [&] { s.ClaimStartDispatchMission(1, "W1"); },
         {"reply NotEnoughLevel NeedOnline 1 W1"}},
        {"already dispatched",
         [&] {
             // Level 2 meets the demand, so the request gets past the level check and arrives at
             // the one for a wingman already on a mission.
             OwnWingman("W1")->SetLevel(2);
             OwnWingman("W1")->SetDispatch(true);
         },
         [&] { s.ClaimStartDispatchMission(1, "W1"); },
         {"reply AlreadyDispatch NeedOnline 1 W1"}},
        {"unknown mission",
         [&] { OwnWingman("W1")->SetDispatch(false); },
         [&] { s.ClaimStartDispatchMission(99, "W1"); },
         {"reply InvalidItemID NeedOnline 99 W1"}},
        {"mission under way",
         [&] { Dispatch(2)->SetState(MissionState::Underway); },
         [&] { s.ClaimStartDispatchMission(2, "W1"); },
         {"reply InvalidMissionState NotUnStart 2 W1"}},
        {"no token",
         [&] { Frag("DispatchToken_One", 0); },
         [&] { s.ClaimStartDispatchMission(1, "W1"); },
         {"reply NotEnoughFrag NotUnStart 1 W1"}},
        {"success",
         [&] { Frag("DispatchToken_One", 1); },
         [&] { s.ClaimStartDispatchMission(1, "W1"); },
         {"save Inventory", "save State", "push Inventory", "push State", "analytics DispatchMissionStart MissionID=1",
          "reply Success Success 1 W1"},
         [&] {
             EXPECT_EQ(Dispatch(1)->State(), MissionState::Underway);
             // The target counts minutes: the claim test below finds the mission incomplete after
             // 59 and complete after 60.
             EXPECT_EQ(Dispatch(1)->TargetValue(), 60);
             EXPECT_EQ(Dispatch(1)->DispatchItemID(), std::optional<std::string>("W1"));
             EXPECT_TRUE(InventoryDoc().GetWingmanItem("W1")->Dispatch());
             EXPECT_EQ(FragAmount("DispatchToken_One"), 0);
         }},
    });
}

TEST_F(HomeRulesTest, DispatchClaimsEarlyTwiceAndTwoRunsPayingTheSame)
{
    LocalServerService& s = *server;
    OwnWingman("W1");
    Build("Home_Headquarters")->SetLevel(2);
    // A workshop cycle runs, so the scrap metal of the reward starts none inside the claim.
    Frag("ScrapMetal", 1);
    s.BeginNewHomeWorkshopRewardTask();
    // Gold is scaled by the headquarters' ratio, 1000 to 1100, while the 5 scrap metal stay as
    // they are.
    const std::string paid = " Gold_Onex1100 ScrapMetalx5";
    // The second run tells a scaled copy from a scaled table: had the first claim written 1100
    // back into the row, the second would pay 1210.
    for (int run = 0; run < 2; ++run) {
        Frag("DispatchToken_One", 1);
        s.ClaimStartDispatchMission(1, "W1");
        // Setting the clock moves the time without running a frame. The claim compares the clock
        // with the mission when it is asked, so no timer has to fire for the mission to become
        // due.
        Engine::Clock::Set(TimeUtility::Now() + TimeSpan::FromMinutes(59));
        RunRows({
            {"a minute early",
             none,
             [&] { s.ClaimDispatchMissionReward(1); },
             {"reply InvalidMissionState UncompletedMission 1"}},
            {"due",
             [&] {
                 Engine::Clock::Set(TimeUtility::Now() + TimeSpan::FromMinutes(1));
                 PlayerDoc().SetGold(0);
             },
             [&] { s.ClaimDispatchMissionReward(1); },
             {"save Player", "save Inventory", "save State", "push Player", "push Inventory", "push State",
              "analytics DispatchMissionRewardGet MissionID=1", "reply Success Success 1" + paid},
             [&] {
                 // The mission back at UnStart and the wingman set free are what allow the second
                 // run to start the same mission again.
                 EXPECT_EQ(Dispatch(1)->State(), MissionState::UnStart);
                 EXPECT_FALSE(InventoryDoc().GetWingmanItem("W1")->Dispatch());
                 EXPECT_EQ(PlayerDoc().Gold(), 1100);
             }},
            {"twice", none, [&] { s.ClaimDispatchMissionReward(1); }, {"reply InvalidMissionState NotUnderway 1"}},
        });
    }
    EXPECT_EQ(Data().GetDispatchMissionData(1)->Rewards[0].Amount, 1000) << "the table is not changed";
}

// The counts start above zero, since a 0 afterwards would prove nothing otherwise. One token's
// in-game count and another's offline count are used, so both fields and more than one token are
// covered.
TEST_F(HomeRulesTest, TheDailyResetZeroesTheDispatchTokenCounts)
{
    PlayerDoc().DailyDispatchOne()->inGameTodayCount = 7;
    PlayerDoc().DailyDispatchThree()->offLineTodayCount = 2;
    server->ResetDailyDispatchCount();
    EXPECT_EQ(PlayerDoc().DailyDispatchOne()->inGameTodayCount, 0);
    EXPECT_EQ(PlayerDoc().DailyDispatchThree()->offLineTodayCount, 0);
}

} // namespace
