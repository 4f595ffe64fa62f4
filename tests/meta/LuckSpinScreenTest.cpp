// The luck spin: the wheel's even deceleration into the drawn slot, and spins of each kind through
// the menu test bed with the server drawing and crediting the prize.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/models/LuckSpinItemModel.h"
#include "client/startup/GlobalManager.h"
#include "databinding/RelayCommand.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/GameDataSet.h"
#include "meta/shop/LuckSpinViewModel.h"
#include "tests/meta/MenuTestBed.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;

namespace {

// ---------------------------------------------------------------- the wheel

TEST(LuckySpinTest, AStopDeceleratesEvenlyIntoTheSlotThenWaits)
{
    // The bounds follow from the index and the whole turns: rotations * 360 + 45 * index + 22.5 is
    // the slot's middle, and 0.3 of a slot is 13.5 degrees either way. Index 2 with 3 turns gives
    // 1080 + 90 + 22.5 = 1192.5, hence 1179 to 1206; index 7 with 1 turn gives 697.5, hence 684 to
    // 711.
    struct Case {
        int32_t index; // 0-based wheel position
        float rotations;
        float speed;
        float minAngle, maxAngle;
    };
    // 8 slots of 45 degrees; a stop ends within 0.3 of a slot of the position's middle.
    const std::vector<Case> cases = {
        {2, 3.0f, 720.0f, 1179.0f, 1206.0f}, // the slot with Index 3
        {0, 3.0f, 720.0f, 1089.0f, 1116.0f},
        {7, 1.0f, 360.0f, 684.0f, 711.0f},
    };
    for (const Case& c : cases) {
        Engine::EngineLoop::Reset();
        // A seed tied to the index (7, 69 and 224 for the indices 0, 2 and 7) makes the engine's
        // random draws repeat from run to run, so a failing case can be replayed.
        Engine::Random::InitState(c.index * 31 + 7);
        auto wheelGo = Engine::GameObject::Create("Wheel");
        auto pointer = Engine::GameObject::Create("Pointer");
        pointer->transform().SetParent(&wheelGo->transform(), false);
        // The fields are filled while the object is inactive, so the component first goes live
        // with its speed, turns, slot count and pointer already in place.
        wheelGo->SetActive(false);
        auto wheel = wheelGo->AddComponent<LuckySpin>();
        wheel->speed = c.speed;
        wheel->rotationCount = c.rotations;
        wheel->rewardCount = 8;
        wheel->pointer = pointer;
        wheelGo->SetActive(true);
        Engine::Step(0.02f);
        int calls = 0;
        wheel->StartSpin();
        wheel->StopSpin(c.index, [&] { ++calls; });
        EXPECT_FALSE(wheel->CanDraw());
        const float d = wheel->StopDistance();
        EXPECT_GE(d, c.minAngle) << c.index;
        EXPECT_LE(d, c.maxAngle) << c.index;
        // Slowing evenly to rest means travelling at half the starting speed on average, so the
        // time is d / (speed / 2). A stop 1192.5 degrees away at 720 degrees a second takes 3.3125
        // s.
        EXPECT_FLOAT_EQ(wheel->StopDuration(), 2.0f * d / c.speed);
        // A second stop while stopping is ignored.
        wheel->StopSpin(1, [&] { calls += 100; });

        const float dt = 0.05f;
        // The huge lastStep lets the first step pass whatever its size; from then on each step is
        // compared with the one before it, with a small margin for float rounding.
        float t = 0.0f, previous = wheel->Angle(), lastStep = 1e9f;
        // Only steps that end before the stop duration run here. The wheel is therefore still
        // moving at every comparison, and the single step after the loop is the one that crosses
        // the end.
        while (t + dt < wheel->StopDuration()) {
            Engine::Step(dt);
            t += dt;
            const float step = wheel->Angle() - previous;
            EXPECT_LE(step, lastStep + 1e-3f) << "the pointer never speeds up";
            lastStep = step;
            previous = wheel->Angle();
        }
        Engine::Step(dt);
        t += dt;
        // The step before this overshoots the stop duration by up to dt, so the angle must be held
        // at the stop distance rather than carried on along the deceleration curve.
        EXPECT_NEAR(wheel->Angle(), d, 1e-2f) << "at rest at the stop";
        EXPECT_GE(wheel->Angle(), c.minAngle);
        EXPECT_LE(wheel->Angle(), c.maxAngle);
        // Then selectedWaitTime (0.5 s) before the callback.
        while (t + dt < wheel->StopDuration() + 0.5f - 1e-4f) {
            // Checked before each step, so a callback that came early during the wait fails here
            // with the time at which it was noticed.
            EXPECT_EQ(calls, 0) << t;
            Engine::Step(dt);
            t += dt;
        }
        Engine::Step(dt);
        // Exactly 1 also covers the second StopSpin above: had its callback replaced the first or
        // run beside it, the count would be 100 or 101.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(wheel->CanDraw());
    }
    Engine::EngineLoop::Reset();
}

TEST(LuckySpinTest, TheStopTimeFollowsDistanceAndSpeed)
{
    // 1170 degrees from 720 degrees a second to rest: 3.25 s.
    const float speed = 720.0f, distance = 1170.0f;
    EXPECT_FLOAT_EQ(2.0f * distance / speed, 3.25f);
    // From v * v = 2 * |a| * d, the deceleration is 518400 / 2340, about 221.5 degrees a second
    // squared. Put back into the motion formula, 3.25 s gives 2340 - 1170 = 1170 degrees, so the
    // time and the distance agree.
    const float a = -speed * speed / (2.0f * distance);
    const float t = 3.25f;
    EXPECT_NEAR(t * speed + t * t * a / 2.0f, distance, 1e-3f);
}

// ---------------------------------------------------------------- through the menu

class LuckSpinScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        auto& client = ClientService::Instance();
        // Both subscriptions are made before the screen is opened, so no reply that the screen
        // causes can be missed by the logs.
        spinReplies = client.ReplyLuckSpinEvent.Subscribe(
            [this](GachaboxResult r, int32_t index, const std::shared_ptr<GachaboxReplyMessage>& prize) {
                spins.push_back(Engine::EnumToString(r));
                lastIndex = index;
                lastPrize = prize;
            });
        // A null prize is logged as -1 instead of being dropped, so it still counts as an answer
        // and shows up as a wrong amount.
        creditReplies = client.ReplyDelayAddGachaboxRewardEvent.Subscribe(
            [this](const std::shared_ptr<GachaboxReplyMessage>& r) { credits.push_back(r ? r->Amount : -1); });
        // The menu blocks touch during its first frames, so the button can be pressed only once
        // the registry reports touch as enabled.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        Press("HomeMessageBox/LuckSpinButton/OpenLuckSpinCommand");
        Settle();
        ASSERT_TRUE(Screens()->CurrentState());
        ASSERT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::LuckSpinMenu);
    }
    void TearDown() override
    {
        // The handlers capture this fixture and write to its members, so they are detached before
        // the base class takes the bed down.
        spinReplies.Reset();
        creditReplies.Reset();
        MenuTestBed::TearDown();
    }
    static Engine::Ref<LuckSpinViewModel> Screen() { return LuckSpinViewModel::Instance(); }
    // The prize's count where the mirrors keep it.
    static int64_t Held(const GachaboxReplyMessage& prize)
    {
        const auto& player = PlayerCharacter::Instance();
        if (prize.ItemID == "Gold_One") return player.Gold();
        if (prize.ItemID == "Diamond_One") return player.Diamond();
        return -1;
    }
    // Spins by the command and runs the wheel to its end, checking that touch stays blocked until
    // the prize has been credited.
    void RunSpin(const std::string& command)
    {
        // The log grows over the whole test, so the new credit is recognised by comparison with
        // the size before the press. This lets one test run several spins.
        const size_t before = credits.size();
        Press(command);
        EXPECT_FALSE(Registry()->TouchEnabled()) << command;
        // The wait also ends if touch comes back without a credit. A refused spin thus fails at
        // the count below instead of using up all 600 steps.
        ASSERT_TRUE(StepUntil([&] { return credits.size() > before || Registry()->TouchEnabled(); }, 600)) << command;
        EXPECT_EQ(credits.size(), before + 1) << "touch is freed by the prize's answer";
        EXPECT_TRUE(Registry()->TouchEnabled());
        Settle();
    }
    Engine::Subscription spinReplies, creditReplies;
    std::vector<std::string> spins;
    std::vector<int32_t> credits;
    // Counts slots from 1, unlike the wheel's own positions, which start at 0.
    int32_t lastIndex = 0;
    std::shared_ptr<GachaboxReplyMessage> lastPrize;
};

TEST_F(LuckSpinScreenTest, AFreeSpinStopsOnTheDrawnSlotAndTheServerCreditsItOnce)
{
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->ItemModels()->Count(), 8);
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_TRUE(Engine::UIDriver::Find("LuckSpinMenu/Wheel/Slots/Slot" + std::to_string(i))) << i;
    ASSERT_TRUE(StepUntil([] { return Screen()->FreeOpen(); }, 60)) << "a fresh save may spin for free";
    EXPECT_TRUE(Screen()->CountdownFinish());

    Press("LuckSpinMenu/Free/ClaimCommand");
    EXPECT_FALSE(Registry()->TouchEnabled());
    Settle();
    ASSERT_EQ(spins, std::vector<std::string>{"Success"});
    ASSERT_TRUE(lastPrize);
    // Read after the server has drawn the prize but before it is credited, so the later difference
    // is the prize alone.
    const int64_t held = Held(*lastPrize);
    // The wheel turns for 3.3 s or so of game time, then waits 0.5 s.
    Frames(120);
    EXPECT_FALSE(Registry()->TouchEnabled());
    EXPECT_TRUE(credits.empty());
    ASSERT_TRUE(StepUntil([this] { return !credits.empty(); }, 300));
    Settle();
    EXPECT_TRUE(Registry()->TouchEnabled());
    EXPECT_EQ(credits, std::vector<int32_t>{lastPrize->Amount});
    EXPECT_FALSE(server->GetState()->HasPendingLuckSpinPrize());
    for (int32_t i = 0; i < Screen()->ItemModels()->Count(); ++i) {
        const auto& slot = (*Screen()->ItemModels())[static_cast<size_t>(i)];
        // Comparing the two conditions with each other checks both directions: the drawn slot is
        // selected, and no other slot is.
        EXPECT_EQ(slot->SelectedItemStatus() == LuckSpinItemModel::ItemStatus::Select, slot->Index() == lastIndex);
    }
    const float angle = Screen()->Wheel()->Angle();
    // The slot number starts at 1 here, so the slot begins at 45 * (lastIndex - 1) after three
    // full turns, and 0.2 of a slot is kept free at each edge. Slot 3 gives 1179 to 1206, the same
    // range as index 2 in the wheel test.
    EXPECT_GE(angle, 45.0f * (lastIndex - 1) + 1080.0f + 0.2f * 45.0f);
    EXPECT_LE(angle, 45.0f * lastIndex + 1080.0f - 0.2f * 45.0f);
    if (held >= 0) EXPECT_EQ(Held(*lastPrize), held + lastPrize->Amount);
    Frames(120);
    EXPECT_EQ(credits.size(), 1u) << "the prize arrives once";

    // The next free spin waits FreeInterval (4 h) on the clock.
    ASSERT_TRUE(StepUntil([] { return !Screen()->FreeOpen(); }, 60));
    // A little of the four hours has already run, so the countdown's hour part reads 03.
    EXPECT_EQ(Screen()->CountDown().substr(0, 3), "03:");
    // The command is executed directly, without the button, so a request goes out although no free
    // spin is open and the server has to refuse it.
    Screen()->ClaimCommand()->Execute();
    Settle();
    EXPECT_EQ(spins.back(), "AlreadyCountdown");
    EXPECT_TRUE(Registry()->TouchEnabled()) << "a refusal frees touch";
    SetClock("2024-03-04T13:05:00Z");
    ASSERT_TRUE(StepUntil([] { return Screen()->FreeOpen(); }, 120));
    RunSpin("LuckSpinMenu/Free/ClaimCommand");
    EXPECT_EQ(spins.back(), "Success");
}

TEST_F(LuckSpinScreenTest, AnOpenFreeSpinIsAnnouncedOncePerRun)
{
    ASSERT_TRUE(StepUntil([] { return Screen()->FreeOpen(); }, 60));
    auto global = GlobalManager::Instance();
    ASSERT_TRUE(global);
    EXPECT_TRUE(global->isPopLuckSpin);
    // The flag on GlobalManager is already set by the first opening, so closing and reopening the
    // free spin must leave the queue's length as it was.
    const size_t pending = Menu()->PendingPanelCount();
    Screen()->SetFreeOpen(false);
    Screen()->SetFreeOpen(true);
    EXPECT_EQ(Menu()->PendingPanelCount(), pending) << "announced once";
}

TEST_F(LuckSpinScreenTest, VideoAndPaidSpinsAnswerTheirRules)
{
    // A skipped video: AdsFailed, toast 405, touch free, no time-out left running.
    ScriptAds({AdsResult::Skipped});
    ASSERT_TRUE(StepUntil([] { return Screen()->LuckSpinAdAvalible(); }, 60));
    Press("LuckSpinMenu/Ad/AdClaimCommand");
    Settle();
    EXPECT_EQ(spins, std::vector<std::string>{"AdsFailed"});
    EXPECT_TRUE(Registry()->TouchEnabled());
    EXPECT_FALSE(Screen()->AdTimeoutRunning());
    EXPECT_FALSE(server->GetState()->HasPendingLuckSpinPrize());
    // A finished one spins with the free weights.
    ScriptAds({AdsResult::Finished});
    RunSpin("LuckSpinMenu/Ad/AdClaimCommand");
    EXPECT_EQ(spins.back(), "Success");
    EXPECT_FALSE(Screen()->AdTimeoutRunning());

    // Paid: 30 diamonds, exactly what the player holds.
    server->GetPlayer()->SetDiamond(30);
    // The balance was changed on the server's player only; the sync brings it to the client's
    // mirror, which the screen and the last check read.
    server->SyncPlayer();
    Settle();
    RunSpin("LuckSpinMenu/PaymentCommand");
    EXPECT_EQ(spins.back(), "Success");
    // The paid spin may itself win diamonds. The 30 are spent first, so the player ends with the
    // prize's amount if it was diamonds and with 0 otherwise.
    const int64_t expected = lastPrize && lastPrize->ItemID == "Diamond_One" ? lastPrize->Amount : 0;
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), expected);
    // Short of the price: nothing is sent and touch stays free.
    server->GetPlayer()->SetDiamond(0);
    server->SyncPlayer();
    Settle();
    // Every answer to a spin adds an entry to the log, so an unchanged size after settling shows
    // that no answer came.
    const size_t sent = spins.size();
    Press("LuckSpinMenu/PaymentCommand");
    Settle();
    EXPECT_EQ(spins.size(), sent);
    EXPECT_TRUE(Registry()->TouchEnabled());
}

TEST_F(LuckSpinScreenTest, AVideoWithoutAnswerFreesTouchAfterTenRealSeconds)
{
    // The video never reports a result, so the screen's own time-out is the only thing left to
    // free touch.
    ads->silent = true;
    Press("LuckSpinMenu/Ad/AdClaimCommand");
    EXPECT_FALSE(Registry()->TouchEnabled());
    EXPECT_TRUE(Screen()->AdTimeoutRunning());
    StepRealSeconds(9.5f);
    EXPECT_FALSE(Registry()->TouchEnabled());
    // 9.5 s and 0.6 s add up to 10.1 s, so the limit of ten seconds falls between the two checks.
    StepRealSeconds(0.6f);
    EXPECT_TRUE(Registry()->TouchEnabled());
    EXPECT_FALSE(Screen()->AdTimeoutRunning());
    // The time-out is handled on the client alone: touch comes back without any spin reply being
    // raised.
    EXPECT_TRUE(spins.empty());
}

} // namespace
