// The mission item models on their own records and messages: the progress texts and the reward
// list's fly targets, which message changes each kind announces, the points bar's automatic claims,
// the dispatch mission's countdown and state on the settable clock, and the radar station's panel
// bits with the reward texts that follow the profit ratios.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/RewardItemModel.h"
#include "client/models/ScreenHooks.h"
#include "core/util/TimeUtility.h"
#include "databinding/ICommand.h"
#include "engine/Clock.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/MissionContainer.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;

// Starts each test with filled mirrors and an empty request list, so that an expected list of
// calls holds nothing but what the test itself caused.
class MissionItemModelsTest : public MirrorTest::MirrorTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, since PushAll needs its server. Clearing comes last, so
        // that requests recorded during the push are not counted.
        MirrorTest::MirrorTest::SetUp();
        PushAll();
        requests->calls.clear();
    }
    void TearDown() override
    {
        // The hooks are installed statically and would outlive the test, so they are removed
        // before the base is torn down.
        ScreenHooks::Install(nullptr);
        MirrorTest::MirrorTest::TearDown();
    }
    // A failed ASSERT returns from this helper only, which is enough to avoid executing a null
    // command; the calling test goes on.
    static void Run(const std::shared_ptr<Corvane::DataBinding::ICommand>& command)
    {
        ASSERT_TRUE(command);
        command->Execute();
    }
    // Uses the same mission id, 41, as Message below, so a model given both sees a matching pair.
    // The id shows up again in the recorded claim requests.
    static std::shared_ptr<MissionData> Record(int32_t target, std::vector<Reward> rewards = {})
    {
        auto record = std::make_shared<MissionData>();
        record->MissionID = 41;
        record->MissionName = "Mission_Name2";
        record->Description = "Mission_Desc2";
        record->TargetValue = target;
        record->Rewards = std::move(rewards);
        return record;
    }
    static std::shared_ptr<MissionMessage> Message(int32_t value, MissionState state = MissionState::Underway)
    {
        auto message = std::make_shared<MissionMessage>();
        message->SetMissionID(41);
        message->SetCurrentValue(value);
        message->SetState(state);
        return message;
    }
};

TEST_F(MissionItemModelsTest, ProgressTextsClampTheValueAndShowZeroInRed)
{
    struct Case {
        const char* name;
        bool record;
        std::optional<int32_t> value; // none: no message
        int32_t shown;
        std::string valueFormat;
        float ratio;
        MissionState state;
    };
    // The shown value is clamped between 0 and the target: 15 of 10 shows 10 with a ratio of 1,
    // and -3 shows 0. The colour follows the clamped value, so a negative one is red as well. With
    // no record the text falls back to a target of 999.
    const std::vector<Case> cases = {
        {"no record, no message", false, std::nullopt, 0, "<size=75><color=red>0</color></size>/999", 0.0f,
         MissionState::UnStart},
        {"no message", true, std::nullopt, 0, "<size=75><color=red>0</color></size>/10", 0.0f, MissionState::UnStart},
        {"zero", true, 0, 0, "<size=75><color=red>0</color></size>/10", 0.0f, MissionState::Underway},
        {"half way", true, 5, 5, "<size=75><color=#155CA5FF>5</color></size>/10", 0.5f, MissionState::Underway},
        {"past the target", true, 15, 10, "<size=75><color=#155CA5FF>10</color></size>/10", 1.0f,
         MissionState::Underway},
        {"negative", true, -3, 0, "<size=75><color=red>0</color></size>/10", 0.0f, MissionState::Underway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a record the model is built from the id 9999, which the tables are expected not
        // to hold.
        auto model = c.record ? std::make_shared<DailyMissionItemModel>(std::shared_ptr<const MissionData>(Record(10)))
                              : std::make_shared<DailyMissionItemModel>(9999);
        if (c.value) model->SetNestMissionMsg(Message(*c.value));
        EXPECT_EQ(model->CurrentValue(), c.shown);
        EXPECT_EQ(model->ValueFormat(), c.valueFormat);
        EXPECT_FLOAT_EQ(model->CurrentDoneRatio(), c.ratio);
        EXPECT_EQ(model->State(), c.state);
        EXPECT_EQ(model->DescriptionValueFormat(), model->Description() + c.valueFormat);
        if (!c.record) {
            // A model without a record still has a reward list, only an empty one, so callers may
            // use it without a null check. FirstReward is null in that case.
            EXPECT_EQ(model->MissionName(), "");
            EXPECT_EQ(model->Description(), "");
            EXPECT_EQ(model->GetRewardList()->Count(), 0);
            EXPECT_EQ(model->FirstReward(), nullptr);
        } else {
            EXPECT_NE(model->MissionName(), "");
        }
    }
}

TEST_F(MissionItemModelsTest, CurrencyRewardsFlyToTheirCounterAndOthersKeepTheirTarget)
{
    const std::vector<Reward> rewards = {Reward(ItemType::Currency, "Gold_One", 5),
                                         Reward(ItemType::Currency, "Diamond_One", 2),
                                         Reward(ItemType::Fragment, "C3_Fragment", 1)};
    MissionItemModel model(Record(10, rewards));
    ASSERT_EQ(model.GetRewardList()->Count(), 3);
    // The fragment's expected target is read from a reward model filled on its own, so the test
    // checks that the mission leaves it alone without fixing its value here.
    RewardItemModel fragment;
    fragment.SetRewardItemInfo(ItemType::Fragment, "C3_Fragment", 1);
    const std::vector<RewardItemModel::TargetType> expected = {
        RewardItemModel::TargetType::Gold, RewardItemModel::TargetType::Diamond, fragment.GetTargetType()};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*model.GetRewardList())[i]->GetTargetType(), expected[i]);
        EXPECT_EQ((*model.GetRewardList())[i]->ItemID(), rewards[i].ItemID);
    }
    EXPECT_EQ(model.FirstReward(), (*model.GetRewardList())[0]);
}

TEST_F(MissionItemModelsTest, EachMessageChangeAnnouncesOnlyItsOwnProperties)
{
    auto model = std::make_shared<WeeklyMissionItemModel>(std::shared_ptr<const MissionData>(Record(10)));
    const auto message = Message(1);
    model->SetNestMissionMsg(message);
    ::MirrorTest::PropertyLog log;
    // Watching starts after the message is attached, so announcements made by attaching it do not
    // enter the log.
    log.Watch(*model, "");
    message->SetState(MissionState::Completed);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"IsDone", "IsGainedReward"}));
    EXPECT_TRUE(model->IsDone());
    message->SetCurrentValue(4);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"CurrentDoneRatio", "ValueFormat", "DescriptionValueFormat"}));
    // Release cuts the link from the message to the model. The claim command further down still
    // works afterwards and still knows its mission id.
    model->Release();
    message->SetCurrentValue(5);
    EXPECT_TRUE(log.Take().empty()) << "released: the message no longer reaches the model";

    Run(model->ClaimRewardCommand());
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimWeeklyMissionReward(41)"}));
}

TEST_F(MissionItemModelsTest, APointsChangeAsksForEveryDotWhoseBitIsClear)
{
    auto record = std::make_shared<DailyPointMissionData>();
    record->MissionID = 1;
    record->TargetValue = 100;
    for (int32_t point : {20, 40, 60})
        record->DailyPointDotRewardDatas.push_back({point, {Reward(ItemType::Currency, "Gold_One", point)}});
    DailyPointMissionItemModel model(record);
    const auto& dots = *model.DailyPointDotItemModels();
    ASSERT_EQ(dots.Count(), 3);
    // A dot's position is its points divided by the target: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(dots[1]->LocalPos(), 0.4f);
    auto message = std::make_shared<DailyPointMissionMessage>();
    message->SetMissionID(1);
    // Bit i stands for the dot at index i, so 0b010 marks the middle dot alone as claimed.
    message->SetPointDotRewardsFlag(0b010);
    message->SetState(MissionState::Underway);
    model.SetNestMissionMsg(message);
    EXPECT_EQ(std::vector<bool>({dots[0]->RewardClaimed(), dots[1]->RewardClaimed(), dots[2]->RewardClaimed()}),
              std::vector<bool>({false, true, false}));

    dots[1]->SetRewardClaimed(false); // not refreshed yet: the bit still keeps it from being asked for
    message->SetCurrentValue(45);
    // The requests go by the clear bits and not by the points: 45 has not reached the third dot's
    // 60, yet index 2 is asked for too. Index 1 is left out because its bit is set, whatever the
    // dot model says.
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimDailyPointReward(0)", "ClaimDailyPointReward(2)"}));

    requests->calls.clear();
    // A change of the flag refreshes the dots at once, which also corrects the one set to false by
    // hand above. Only bit 2 is then clear, so the next change of points asks for index 2 alone.
    message->SetPointDotRewardsFlag(0b011);
    EXPECT_TRUE(dots[0]->RewardClaimed());
    EXPECT_TRUE(dots[1]->RewardClaimed());
    message->SetCurrentValue(50);
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimDailyPointReward(2)"}));
}

TEST_F(MissionItemModelsTest, ADispatchMissionCountsDownOnTheClockAndReadsDoneWhenTimeIsUp)
{
    const auto mission = GameState().GetHomeDispatchMissionItemModel(1);
    ASSERT_TRUE(mission);
    EXPECT_FALSE(mission->CurChooseDispatchItem());
    EXPECT_EQ(mission->WingmanIcon(), "");
    EXPECT_EQ(mission->GetTargetType(), RewardItemModel::TargetType::Gold);

    // The clock is fixed before the start time is taken from it, so the mission starts at exactly
    // 9:00.
    Engine::Clock::Set(Engine::DateTime(2024, 3, 4, 9, 0, 0, Engine::DateTimeKind::Local));
    auto doc = StateDoc().DispatchMissions().at(1);
    doc->SetStartTime(Corvane::TimeUtility::Now());
    // The target is a duration in minutes: 90 is shown as 01:30:00.
    doc->SetTargetValue(90);
    doc->SetState(MissionState::Underway);
    doc->SetDispatchItemID(std::string("W1"));
    server->SyncState();
    EXPECT_TRUE(mission->CurChooseDispatchItem());
    EXPECT_EQ(mission->TotalTimeString(), "01:30:00");
    struct Case {
        int minutes;
        std::string remain;
        MissionState state;
        int32_t passed;
    };
    // Five minutes before the start, 95 minutes remain while the passed time is held at 0. From 90
    // on the remaining time stays at zero but the passed minutes go on counting. The state reads
    // Completed although the document still says Underway and nothing is pushed, so it is worked
    // out from the clock when read.
    for (const auto& c : std::vector<Case>{{-5, "01:35:00", MissionState::Underway, 0},
                                           {30, "01:00:00", MissionState::Underway, 30},
                                           {89, "00:01:00", MissionState::Underway, 89},
                                           {90, "00:00:00", MissionState::Completed, 90},
                                           {200, "00:00:00", MissionState::Completed, 200}}) {
        SCOPED_TRACE(c.minutes);
        // Each time is counted from the fixed start and not from the case before, so the cases do
        // not depend on their order.
        Engine::Clock::Set(Engine::DateTime(2024, 3, 4, 9, 0, 0, Engine::DateTimeKind::Local) +
                           Engine::TimeSpan::FromMinutes(c.minutes));
        EXPECT_EQ(mission->RemainTimeString(), c.remain);
        EXPECT_EQ(mission->CurMissionState(), c.state);
        EXPECT_EQ(mission->PassMinute(), c.passed);
    }
    // The clock is shared by the whole process, so later tests would otherwise run at the time of
    // the last case.
    Engine::Clock::UseSystemTime();
}

TEST_F(MissionItemModelsTest, RadarPanelBitsRefuseRepeatsAndRewardTextsFollowTheRatios)
{
    const auto radar =
        std::dynamic_pointer_cast<HomeRadarStationItemModel>(Bag().GetHomeBuildItemModel(HomeBuildType::RadarStation));
    ASSERT_TRUE(radar);
    using F = HomeRadarStationPanelFlag;
    struct Step {
        F flag;
        bool open;
        bool accepted;
        uint32_t bits;
    };
    // The steps build on each other. Dispatch has the bit 2 and ChooseItem the bit 4, so opening
    // both gives 6 and closing Dispatch leaves 4. Opening an open panel or closing a closed one is
    // refused and leaves the bits as they were.
    for (const auto& s : std::vector<Step>{{F::Dispatch, true, true, 2},
                                           {F::Dispatch, true, false, 2},
                                           {F::ChooseItem, false, false, 2},
                                           {F::ChooseItem, true, true, 6},
                                           {F::Dispatch, false, true, 4},
                                           {F::ChooseItem, false, true, 0}}) {
        EXPECT_EQ(radar->SwitchHomeRadarStationPanelState(s.flag, s.open), s.accepted);
        EXPECT_EQ(radar->CurHomeRadarStationPanelFlag(), s.bits);
    }
    radar->SwitchHomeRadarStationPanelState(F::Dispatch, true);
    radar->OnPanelBoxClosed(F::Dispatch);
    EXPECT_EQ(radar->CurHomeRadarStationPanelFlag(), 0u) << "a box closed from outside gives its bit back";

    const auto mission = GameState().GetHomeDispatchMissionItemModel(1);
    const std::string before = mission->RewardsStringFormat();
    ::MirrorTest::PropertyLog log;
    log.Watch(*mission, "");
    for (HomeBuildType kind : {HomeBuildType::RadarStation, HomeBuildType::Headquarters}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto build = Bag().GetHomeBuildItemModel(kind);
        // Raising the level by one guarantees a change from whatever level the building starts at.
        InventoryDoc().GetHomeBuildMessage(kind, build->ItemID())->SetLevel(build->CurLevel() + 1);
        server->SyncInventory();
        const auto notified = log.Take();
        // Looks for the one name among the announcements, since others may come with it. Take has
        // emptied the log in between, so each of the two buildings must cause its own.
        EXPECT_NE(std::find(notified.begin(), notified.end(), "RewardsStringFormat"), notified.end());
    }
    // Checked after both levels have risen: the text itself must have changed, not just been
    // announced.
    EXPECT_NE(mission->RewardsStringFormat(), before);
}

} // namespace
