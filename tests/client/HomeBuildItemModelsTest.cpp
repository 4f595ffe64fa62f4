// The home buildings' item models on the server's real pushes: level-1 values before the entry
// arrives, the requirement rows and CanUpLevel, prices in other currencies, the last level's
// statistics, the level push and the commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/models/HomeBuildItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/ScreenHooks.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using MirrorTest::PropertyLog;

// Edits one level row of the shared table for a test and puts it back afterwards.
class RowEdit {
public:
    // The table hands out const rows, so the const is cast away to edit the shared row in place,
    // where the models read it. The row must exist, since it is dereferenced at once. row is
    // declared before saved, and members are initialised in that order, so the copy reads a
    // pointer that is already set.
    RowEdit(HomeBuildType type, int32_t level)
        : row(const_cast<HomeBuildLevelData*>(GameDataSet::Instance().GetHomeBuildLevelData(type, level).get())),
          saved(*row)
    {
    }
    // Puts back just these four fields. A test that edits another one must add it here, or the
    // change leaks into later tests through the shared table.
    ~RowEdit()
    {
        row->NeedReputation = saved.NeedReputation;
        row->NeedLevelUnlock = saved.NeedLevelUnlock;
        row->NeedHomeBuildLevelList = saved.NeedHomeBuildLevelList;
        row->UpLevelPayment = saved.UpLevelPayment;
    }
    HomeBuildLevelData* operator->() const { return row; }

private:
    // Points into the shared table and is not owned.
    HomeBuildLevelData* row;
    HomeBuildLevelData saved;
};

class HomeBuildItemModelsTest : public MirrorTest::MirrorTest {
protected:
    // The installed hooks outlive a test body and may hold references to its locals, so they are
    // removed before the mirrors are taken down.
    void TearDown() override
    {
        ScreenHooks::Install(nullptr);
        MirrorTest::MirrorTest::TearDown();
    }
    static std::shared_ptr<HomeBuildItemModel> Build(HomeBuildType type) { return Bag().GetHomeBuildItemModel(type); }
    // Changes the level in the server's document and pushes it, so the model learns of it the way
    // it would in play. A failed ASSERT here leaves this helper and not the calling test, which
    // goes on with the old level.
    void SetLevel(HomeBuildType type, int32_t level)
    {
        const auto build = Build(type);
        auto message = InventoryDoc().GetHomeBuildMessage(type, build->ItemID());
        ASSERT_TRUE(message);
        message->SetLevel(level);
        server->SyncInventory();
    }
    // The kinds of the requirement rows in display order, so that one comparison covers both
    // presence and order.
    static std::vector<HomeBuildLevelRequireType> RowTypes(const HomeBuildItemModel& model)
    {
        std::vector<HomeBuildLevelRequireType> types;
        for (const auto& row : *model.HomeBuildLevelRequireDatas()) types.push_back(row->RequireType());
        return types;
    }
};

TEST_F(HomeBuildItemModelsTest, BeforeItsEntryArrivesABuildingShowsLevelOne)
{
    // PushAll is left out on purpose: the model has its table data but no entry yet, and must fall
    // back to level 1.
    const auto hq = Build(HomeBuildType::Headquarters);
    ASSERT_TRUE(hq);
    EXPECT_FALSE(hq->NestMessage());
    EXPECT_EQ(hq->CurLevel(), 1);
    EXPECT_EQ(hq->LevelFormat(), "Lv:1");
    EXPECT_EQ(hq->BuildLevelNameFormat(), "Lv:1" + hq->BuildName());
    EXPECT_FALSE(hq->BuildName().empty());
    EXPECT_EQ(hq->UpLevelPaymentCount(), Data().GetHomeBuildLevelData(HomeBuildType::Headquarters, 1)
                                             ->UpLevelPayment.Price.ToInt32());
    EXPECT_FALSE(hq->UpLevelPaymentFormat().empty());
    EXPECT_EQ(hq->WorkshopRewardCountString(), "") << "statistics of other kinds stay empty";
    EXPECT_EQ(hq->MarketRefreshOrderTimeCurrent(), 0);
    EXPECT_FALSE(hq->HeadquarterRewardRatioString().empty());
    // The reverse of the check above: the garage leaves the headquarters' statistic empty.
    EXPECT_EQ(Build(HomeBuildType::Garage)->HeadquarterRewardRatioString(), "");
}

TEST_F(HomeBuildItemModelsTest, RequirementRowsFollowTheCurrentLevelsRow)
{
    PushAll();
    // Plenty of gold keeps the price from blocking, so CanUpLevel depends on the requirement rows
    // alone.
    PlayerDoc().SetGold(1000000);
    // 50 sits on the boundary: a requirement of 50 is met and one of 60 is not.
    PlayerDoc().SetReputation(50);
    server->SyncPlayer();
    // Map level 1 is opened and level 2 is left locked, which gives the table one met and one
    // unmet case.
    StateDoc().GetLevelState(1)->SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    using T = HomeBuildLevelRequireType;
    struct Case {
        const char* name;
        int32_t reputation, levelUnlock;
        std::vector<NeedHomeBuildLevelData> builds;
        std::vector<T> rows;
        bool canUpLevel;
    };
    // In the last case the market is at level 1 and passes, while the headquarters, also at 1,
    // misses its 2; one unmet row is enough to block. The unknown level id 999 adds no row and so
    // blocks nothing.
    const std::vector<Case> cases = {
        {"nothing asked", 0, 0, {}, {}, true},
        {"reputation 0 adds no row, an open map level is met", 0, 1, {}, {T::LevelUnlock}, true},
        {"a level id not on the map adds no row", 0, 999, {}, {}, true},
        {"a locked map level blocks", 0, 2, {}, {T::LevelUnlock}, false},
        {"reputation above the player's blocks", 60, 0, {}, {T::reputation}, false},
        {"reputation met", 50, 0, {}, {T::reputation}, true},
        {"another building's level in list order",
         0,
         0,
         {{HomeBuildType::Market, 1}, {HomeBuildType::Headquarters, 2}},
         {T::BuildLevel, T::BuildLevel},
         false},
    };
    const auto garage = Build(HomeBuildType::Garage);
    // The garage stands at level 1, so this is the row its requirements come from.
    RowEdit row(HomeBuildType::Garage, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row->NeedReputation = c.reputation;
        row->NeedLevelUnlock = c.levelUnlock;
        row->NeedHomeBuildLevelList = c.builds;
        // Editing the table sends no push, so the rows have to be rebuilt by hand before they are
        // read.
        garage->RefreshHomeBuildLevelRequireDatas();
        EXPECT_EQ(RowTypes(*garage), c.rows);
        EXPECT_EQ(garage->CanUpLevel(), c.canUpLevel);
        EXPECT_EQ(garage->ShowRedPoint(), c.canUpLevel);
    }
    // The rows' texts.
    row->NeedReputation = 60;
    row->NeedLevelUnlock = 1;
    row->NeedHomeBuildLevelList = {{HomeBuildType::Market, 1}, {HomeBuildType::Headquarters, 2}};
    garage->RefreshHomeBuildLevelRequireDatas();
    const auto& rows = *garage->HomeBuildLevelRequireDatas();
    // An ASSERT, because the lines below index four rows: reputation, map level, market and
    // headquarters.
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows[0]->RequireString(),
              Localization::Instance().Get(TranslationID::GarageMenu_Score).value_or("?"));
    EXPECT_EQ(rows[0]->RequireValueString(), "60");
    EXPECT_EQ(rows[1]->RequireValueString(), GameState().LevelNodeDic().at(1)->LevelName());
    EXPECT_EQ(rows[2]->RequireString(), Build(HomeBuildType::Market)->BuildName());
    // A requirement reads "Lv1" without the colon that LevelFormat puts into "Lv:1".
    EXPECT_EQ(rows[2]->RequireValueString(), "Lv1");
    EXPECT_TRUE(rows[2]->Satisfy());
    EXPECT_FALSE(rows[3]->Satisfy());
    EXPECT_EQ(rows[3]->NeedHomeBuildType(), HomeBuildType::Headquarters);
    // The rows are not rebuilt after this push; the row made earlier must change its answer by
    // itself.
    SetLevel(HomeBuildType::Headquarters, 2);
    EXPECT_TRUE(rows[3]->Satisfy()) << "a row reads the other building's live level";
}

TEST_F(HomeBuildItemModelsTest, ThePriceIsComparedInItsCurrencyAndGoldArrivingNeedsNoRebuild)
{
    PushAll();
    RowEdit row(HomeBuildType::Headquarters, 1);
    // With the other requirements gone no rows remain, and CanUpLevel comes down to the price.
    row->NeedReputation = 0;
    row->NeedLevelUnlock = 0;
    row->NeedHomeBuildLevelList.clear();
    const auto hq = Build(HomeBuildType::Headquarters);
    hq->RefreshHomeBuildLevelRequireDatas();
    struct Case {
        CurrencyType currency;
        int64_t price, gold, ticket;
        bool canUpLevel;
    };
    // The other currency is set to mislead: 1000 tickets do not help with 299 of 300 gold, and 0
    // gold does not hinder 5 of 5 tickets. An amount equal to the price is enough.
    const std::vector<Case> cases = {
        {CurrencyType::Gold, 300, 299, 1000, false}, {CurrencyType::Gold, 300, 300, 0, true},
        {CurrencyType::Ticket, 5, 100000, 4, false}, {CurrencyType::Ticket, 5, 0, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.currency) + " " + std::to_string(c.gold) + "/" + std::to_string(c.ticket));
        // The loop does not call RefreshHomeBuildLevelRequireDatas again, so currency, price and
        // balance must be read when asked for.
        row->UpLevelPayment.Currency = c.currency;
        row->UpLevelPayment.Price = Corvane::BigNumber(static_cast<double>(c.price));
        PlayerDoc().SetGold(c.gold);
        PlayerDoc().SetTicket(c.ticket);
        server->SyncPlayer();
        EXPECT_EQ(hq->CanUpLevel(), c.canUpLevel);
        EXPECT_EQ(hq->UpLevelPaymentCount(), c.price);
        EXPECT_EQ(hq->UpLevelPaymentIcon(), PlayerCharacter::ConvertCurrenyTypeToIconName(c.currency));
    }
}

TEST_F(HomeBuildItemModelsTest, TheLastLevelShowsCurrentValuesAsNext)
{
    PushAll();
    // stat returns the current value first and the next level's second.
    struct Case {
        HomeBuildType type;
        std::function<std::pair<int32_t, int32_t>(const HomeBuildItemModel&)> stat;
    };
    const std::vector<Case> cases = {
        {HomeBuildType::Workshop, [](const HomeBuildItemModel& m) {
             return std::pair(m.WorkshopRewardCountCurrent(), m.WorkshopRewardCountNext());
         }},
        {HomeBuildType::Workshop, [](const HomeBuildItemModel& m) {
             return std::pair(m.WorkshopMaterialCapacityCurrent(), m.WorkshopMaterialCapacityNext());
         }},
        {HomeBuildType::Market, [](const HomeBuildItemModel& m) {
             return std::pair(m.MarketRefreshOrderTimeCurrent(), m.MarketRefreshOrderTimeNext());
         }},
        {HomeBuildType::Market, [](const HomeBuildItemModel& m) {
             return std::pair(m.MarketValuableUnlockCurrent(), m.MarketValuableUnlockNext());
         }},
        {HomeBuildType::RadarStation, [](const HomeBuildItemModel& m) {
             return std::pair(m.RadarStationDispatchTimeCurrent(), m.RadarStationDispatchTimeNext());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.type));
        const auto model = Build(c.type);
        const int32_t last = model->NestHomeBuildData()->MaxLevel;
        // One level below the top, next is still read from a real row; the value kept here must
        // become the current one after the step to the last level.
        SetLevel(c.type, last - 1);
        const auto [before, next] = c.stat(*model);
        EXPECT_GT(before, 0);
        EXPECT_NE(before, next) << "the content raises every statistic";
        SetLevel(c.type, last);
        // No further row exists at the last level, so each next value has to repeat the current
        // one.
        EXPECT_FALSE(model->NextNestLevelData());
        const auto [current, atLast] = c.stat(*model);
        EXPECT_EQ(current, next);
        EXPECT_EQ(atLast, current);
        EXPECT_FLOAT_EQ(model->NextBaseProfitRatio(), model->BaseProfitRatio());
    }
}

TEST_F(HomeBuildItemModelsTest, StatisticTextsFormatTheirValues)
{
    PushAll();
    const auto market = Build(HomeBuildType::Market);
    // The text shows this level's value and the following one's, so the level is pinned to make
    // both times predictable.
    SetLevel(HomeBuildType::Market, 1);
    const std::string text = market->MarketRefreshOrderTimeString();
    EXPECT_NE(text.find("01:00:00"), std::string::npos) << text; // 3600 s
    EXPECT_NE(text.find("00:50:00"), std::string::npos) << text; // 3000 s at level 2
    EXPECT_NE(market->BaseProfitRatioString().find("BG_jiantou"), std::string::npos)
        << market->BaseProfitRatioString();
    const auto workshop = Build(HomeBuildType::Workshop);
    // The workshop has no stock of its own; it shows the inventory's amount of its material.
    InventoryDoc().AddFragmentItem("ScrapMetal", 37);
    server->SyncInventory();
    EXPECT_EQ(workshop->WorkshopMaterialCurrentCount(), 37);
    EXPECT_NE(workshop->WorkshopMaterialCurrentString().find("37"), std::string::npos);
}

TEST_F(HomeBuildItemModelsTest, ALevelPushRebuildsTheRowsAndFiresTheEffect)
{
    PushAll();
    const auto garage = Build(HomeBuildType::Garage);
    int fired = 0;
    auto sub = garage->LevelUpFxTrigger()->SetEvent.Subscribe([&] { ++fired; });
    PropertyLog log;
    // Watching starts before the level push, so the announcements it causes are in the log.
    log.Watch(*garage, "");
    SetLevel(HomeBuildType::Garage, 2);
    EXPECT_EQ(garage->CurLevel(), 2);
    EXPECT_EQ(fired, 1);
    const auto lines = log.Take();
    // "*" is the log's entry for an announcement that covers all properties. It is searched for
    // and not compared, since other names may stand beside it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*"), lines.end()) << "all properties";
    // These kinds come from the unedited table row of garage level 2, and no refresh is called
    // here: the push itself must rebuild the list.
    EXPECT_EQ(RowTypes(*garage), (std::vector{HomeBuildLevelRequireType::reputation,
                                              HomeBuildLevelRequireType::LevelUnlock,
                                              HomeBuildLevelRequireType::BuildLevel}));
}

TEST_F(HomeBuildItemModelsTest, CommandsReachTheScreenAndTheServer)
{
    PushAll();
    std::vector<std::string> screen;
    // The hooks write to screen by reference, so the recorded order mixes both kinds of call
    // exactly as the commands made them.
    ScreenHooks hooks;
    hooks.homeChooseBuild = [&](int32_t type) { screen.push_back("choose " + std::to_string(type)); };
    hooks.homeSwitchUpLevelPanel = [&](bool open) { screen.push_back(open ? "open" : "close"); };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    const auto market = Build(HomeBuildType::Market);
    market->OpenUpLevelPanelCommand->Execute();
    market->CloseUpLevelPanelCommand->Execute();
    // The market also marks its up-level panel open (choosing itself again) and closed.
    EXPECT_EQ(screen, (std::vector<std::string>{"choose 5", "open", "choose 5", "choose 0", "close", "choose 0"}));
    // The same command toggles: the first click shows the buttons and the second hides them.
    market->ClickCommand->Execute();
    EXPECT_TRUE(market->ShowButtons());
    market->ClickCommand->Execute();
    EXPECT_FALSE(market->ShowButtons());
    // Drops requests recorded so far, so the comparison below sees the up-level command alone.
    requests->calls.clear();
    market->UpLevelCommand->Execute();
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimHomeBuildUpLevel(Home_Market)"}));
}

TEST_F(HomeBuildItemModelsTest, TheWorkshopFollowsItsEntryAndTheClock)
{
    // Pins the clock. The progress checks below allow an error of 1e-6, which real time passing
    // between the calls would exceed.
    Engine::Clock::Set(Corvane::TimeUtility::Now());
    PushAll();
    // Build returns the base type, and the entry, material and reward getters used here belong to
    // the workshop's own model.
    const auto workshop = std::dynamic_pointer_cast<HomeWorkshopItemModel>(Build(HomeBuildType::Workshop));
    ASSERT_TRUE(workshop);
    ASSERT_TRUE(workshop->WorkshopMessage());
    EXPECT_EQ(workshop->SpendMeterialID(), "ScrapMetal");
    EXPECT_EQ(workshop->RewardMinute(), 1);
    EXPECT_FALSE(workshop->RewardIcon().empty()) << "a currency reward shows its icon";
    InventoryDoc().AddFragmentItem("ScrapMetal", 150);
    server->SyncInventory();
    EXPECT_EQ(workshop->SpendMeterialCurrent(), 150);
    EXPECT_FLOAT_EQ(workshop->SpendMeterialProgress(), 150.0f / workshop->SpendMeterialMax()) << "not clamped";

    int collected = 0;
    auto sub = workshop->CollectItemFx()->SetEvent.Subscribe([&] { ++collected; });
    PropertyLog log;
    log.Watch(*workshop, "");
    auto message = workshop->WorkshopMessage();
    // The period is one minute, as RewardMinute says, so with 30 s left half of it has passed and
    // the progress is 0.5.
    message->SetNextRewardTime(Corvane::TimeUtility::Now() + Engine::TimeSpan::FromSeconds(30));
    // Set on the mirrored entry itself without a sync. It changes the amount but must not fire the
    // collect effect again, which is why collected stays at 1.
    message->SetAccumulateRewardAmount(20);
    EXPECT_EQ(collected, 1) << "a new production period began";
    EXPECT_EQ(workshop->AccumulateRewardAmount(), 20);
    EXPECT_NEAR(workshop->NextRewardProgress(), 0.5, 1e-6);
    // The reward time is now 60 s in the past. Counted from the period's start, 30 s + 90 s = 120
    // s have gone by, and 120 / 60 gives 2.0.
    Engine::Clock::Advance(Engine::TimeSpan::FromSeconds(90));
    EXPECT_NEAR(workshop->NextRewardProgress(), 2.0, 1e-6) << "not clamped";
    const auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AccumulateRewardAmount"), lines.end());
    // Watching began after the material was pushed, so this announcement stems from the changed
    // entry or the clock and not from the stock.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SpendMeterialProgress"), lines.end());

    requests->calls.clear();
    workshop->ClaimAccumulateRewardCommand->Execute();
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimHomeBuildAccumulateReward(6)"}));
}

TEST_F(HomeBuildItemModelsTest, AFragmentRowPicksItsFormatByStock)
{
    // Stands alone without a server or a push; the setters are its whole input.
    HomeBuildFragmentItemModel row;
    PropertyLog log;
    log.Watch(row, "");
    row.SetNeedCount(5);
    row.SetAmount(3);
    EXPECT_FALSE(row.FragEnough());
    // Taken at 3 of 5, to compare with the text at 5 of 5. The numbers alone would make the two
    // differ, so FragEnough is checked separately.
    const std::string short_ = row.UpLevelConsumeFormat();
    // Equal to the need, which already counts as enough.
    row.SetAmount(5);
    EXPECT_TRUE(row.FragEnough());
    EXPECT_NE(row.UpLevelConsumeFormat(), short_);
    // Three setter calls give three pairs: the property that was set, then the text that depends
    // on it.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"NeedCount", "UpLevelConsumeFormat", "Amount",
                                                    "UpLevelConsumeFormat", "Amount", "UpLevelConsumeFormat"}));
}

} // namespace
