// The meta-game's autoplay: the player that presses only what a finger could press, its plan over
// simulated days with restarts, and the playthrough's guarantees (a clean log, repeatable results).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/StartupScenes.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "level/LevelScenes.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MetaScenes.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialScenes.h"
#include "server/rules/LocalServerService.h"
#include "tests/support/TestSupport.h"
#include "tools/autoplay/MetaAutoplay.h"
#include "tools/autoplay/MetaPlaythrough.h"
#include "tools/autoplay/MetaSession.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/shell/ScreenManagerEx.h"

using namespace Zandrel::Autoplay;

namespace {

class MetaAutoplayTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameAudioContent::RegisterClipForm();
        Corvane::Zandrel::RegisterMetaScenes();
        Corvane::Zandrel::RegisterStartupScenes();
        Corvane::Zandrel::RegisterLevelScenes();
        SetClock("2024-03-04T08:00:00");
        Engine::Clock::SetFollowFrames(true);
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        Engine::Clock::UseSystemTime();
        Engine::Time::SetTimeScale(1.0f);
        // The tutorial comes back for the next test.
        Corvane::Zandrel::TutorialScenes::RegisterTutorialScenes();
    }
    static void SetClock(const std::string& localTime)
    {
        Engine::DateTime at;
        ASSERT_TRUE(Engine::DateTime::TryParse(localTime, at)) << localTime;
        Engine::Clock::Set(Engine::DateTime::SpecifyKind(at, Engine::DateTimeKind::Local));
    }
    // A game without the tutorial director (its sign-in button shows from the start).
    static void WithoutTutorial() { Corvane::Zandrel::AddStartSceneBuilder("Tutorial", nullptr); }

    MetaPlaythrough::Result Play(const std::string& folder, int32_t days, std::vector<std::string>* trace = nullptr,
                                 int32_t midDayRestart = 0)
    {
        MetaPlaythrough::Options o;
        o.saveDir = folder;
        o.seed = 21;
        o.days = days;
        o.midDayRestart = midDayRestart;
        o.playStages = stages;
        o.afterFrame = afterFrame;
        o.dt = dt;
        o.trace = [trace](const std::string& line) {
            if (trace) trace->push_back(line);
        };
        return MetaPlaythrough(o).Run();
    }
    static std::string Describe(const MetaPlaythrough::Result& r)
    {
        std::string text;
        for (const auto& line : MetaPlaythrough::Summary(r)) text += line + "\n";
        for (const auto& goal : r.goals)
            if (!goal.reached)
                text += "missed day " + std::to_string(goal.day) + " " + goal.name + ": " + goal.detail + "\n";
        return text;
    }
    static int Count(const std::vector<MetaAutoplay::Goal>& goals, const std::string& name, const std::string& detail)
    {
        return static_cast<int>(std::count_if(goals.begin(), goals.end(), [&](const MetaAutoplay::Goal& g) {
            return g.reached && g.name == name && g.detail == detail;
        }));
    }

    bool stages = false;
    float dt = 1.0f / 60.0f;
    std::function<void(MetaAutoplay&)> afterFrame;
    TestSupport::TempDir saveDir{"zandrel-meta-autoplay"};
};

// ---------------------------------------------------------------- a press is a finger's press

TEST_F(MetaAutoplayTest, APressThatAFingerCouldNotMakeChangesNothingAndIsRecordedAsAMiss)
{
    MetaSession session({saveDir.Str(), 21, "Splash"});
    ASSERT_TRUE(session.Start());
    MetaAutoplay player({});
    const auto menuReady = [] {
        const auto registry = Corvane::Zandrel::InstanceManager::Instance();
        return registry && registry->TouchEnabled();
    };
    ASSERT_TRUE(Engine::UIDriver::StepUntil(menuReady, 900, kFrame));
    const auto top = [] { return ScreenManagerEx::Instance()->GetPeekStateName(); };
    ASSERT_EQ(top(), "HomeMessageBox");
    const auto tapGarage = [&player] {
        const bool pressed = player.Press("MainMenuBar/GarageCommand");
        Engine::Step(kFrame);
        player.Release();
        Engine::Step(kFrame);
        Engine::Step(kFrame);
        return pressed;
    };

    // The touch block: the menu's input is off while a reason is set.
    Corvane::Zandrel::InstanceManager::Instance()->SetInputBlockState(
        Corvane::Zandrel::InstanceManager::IgnoreTouchType::StartGameHeartFly);
    EXPECT_FALSE(tapGarage());
    EXPECT_EQ(top(), "HomeMessageBox");
    EXPECT_EQ(player.RefusedPresses(), 1);
    Corvane::Zandrel::InstanceManager::Instance()->RemoveInputBlockState(
        Corvane::Zandrel::InstanceManager::IgnoreTouchType::StartGameHeartFly);

    // The tutorial's full-screen overlay over the bar.
    const auto overlay = Engine::UIDriver::Find("TutorialOverlay");
    ASSERT_TRUE(overlay);
    const auto panel = overlay->transform().Find("ImagePanel");
    ASSERT_TRUE(panel);
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(tapGarage());
    EXPECT_NE(Engine::UIDriver::lastFailure().find("covered"), std::string::npos) << Engine::UIDriver::lastFailure();
    EXPECT_EQ(top(), "HomeMessageBox");
    EXPECT_EQ(player.RefusedPresses(), 2);

    // The same press with nothing in the way.
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(tapGarage());
    EXPECT_EQ(top(), "GarageMessageBox");
    EXPECT_EQ(player.RefusedPresses(), 2);
    session.Stop();
}

// ---------------------------------------------------------------- the sign-in over nine days

TEST_F(MetaAutoplayTest, NineDaysSignTheSevenDaysThenShowTheCycleCompleteAndSendNoEighthSign)
{
    WithoutTutorial();
    std::vector<std::string> trace;
    const auto r = Play(saveDir.Str(), 9, &trace);
    EXPECT_TRUE(r.Ok()) << Describe(r);
    EXPECT_EQ(r.starts, 9) << "a restart each morning";
    EXPECT_EQ(Count(r.goals, "sign-in", "signed"), 7) << Describe(r);
    EXPECT_EQ(Count(r.goals, "sign-in", "the cycle is complete"), 2) << Describe(r);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "request ClaimDailyReward"), 7);
    for (const auto& goal : r.goals)
        if (goal.name == "sign-in" && goal.reached)
            EXPECT_EQ(goal.detail, goal.day <= 7 ? "signed" : "the cycle is complete") << "day " << goal.day;
    EXPECT_TRUE(r.unmatched.empty()) << Describe(r);
    if (::testing::Test::HasFailure())
        for (const auto& line : trace)
            if (line.rfind("MainMenuCanvas", 0) != 0 && line.rfind("Tutorial", 0) != 0 && line.rfind("  ", 0) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
}

// ---------------------------------------------------------------- repeatability

TEST_F(MetaAutoplayTest, TheSameSeedAndClockGiveTheSameDocumentsAndTraceAndAThirdRunGoesOn)
{
    TestSupport::TempDir second{"zandrel-meta-autoplay-2"};
    std::vector<std::string> first, again;
    const auto a = Play(saveDir.Str(), 2, &first);
    SetClock("2024-03-04T08:00:00");
    const auto b = Play(second.Str(), 2, &again);
    ASSERT_TRUE(a.Ok()) << Describe(a);
    ASSERT_TRUE(b.Ok()) << Describe(b);
    EXPECT_FALSE(a.documentHash.empty());
    EXPECT_EQ(a.documentHash, b.documentHash);
    EXPECT_EQ(first, again);
    EXPECT_NE(a.currenciesBefore, a.currenciesAfter) << "the day's goals changed the purse";

    // A third run on the first folder starts from what the first left.
    std::vector<std::string> third;
    const auto c = Play(saveDir.Str(), 1, &third);
    EXPECT_TRUE(c.Ok()) << Describe(c);
    EXPECT_EQ(c.currenciesBefore, a.currenciesAfter);
    EXPECT_EQ(c.tutorialBits & a.tutorialBits, a.tutorialBits) << "no saved tutorial bit is lost";
}

// ---------------------------------------------------------------- the shop and the offline slots

// Prints the trace (without the widget dumps) when the test has failed.
struct TraceOnFailure {
    const std::vector<std::string>& trace;
    ~TraceOnFailure()
    {
        if (!::testing::Test::HasFailure()) return;
        for (const auto& line : trace)
            if (line.rfind("MainMenuCanvas", 0) != 0 && line.rfind("  ", 0) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
    }
};

// No amount the head panel shows is ever below zero.
void ExpectNoNegativeAmountShown(int& checked, bool& negative)
{
    for (const char* path : {"HeadPanel/Gold/Value", "HeadPanel/Diamond/Value", "HeadPanel/Heart/Value"}) {
        const auto go = Engine::UIDriver::Find(path);
        const auto text = go ? go->GetComponent<Engine::Text>() : Engine::Ref<Engine::Text>();
        if (!text) continue;
        ++checked;
        if (text->text().find('-') != std::string::npos) negative = true;
    }
}

// A save made by starting the game once on the folder and changing it on the server before the
// first run.
template <class Change> void PrepareSave(const std::string& folder, Change change)
{
    MetaSession session({folder, 21, "Splash"});
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(Engine::UIDriver::StepUntil(
        [&] { return session.Server()->IsInitialized() && Corvane::Zandrel::InstanceManager::Instance(); }, 900,
        1.0f / 60.0f));
    change(*session.Server());
    session.Stop();
}

// A save whose player owns a second car besides the one in use (as ten fragments unlock one).
void SaveWithASecondCar(const std::string& folder)
{
    PrepareSave(folder, [](auto& server) {
        const auto car = server.GetInventory()->GetCharacterItem("C2");
        ASSERT_TRUE(car);
        car->SetLockStatus(Corvane::Zandrel::ItemLockStatus::Unlock);
        server.SaveInventory();
    });
}

TEST_F(MetaAutoplayTest, AFreshSaveBuysAnAffordableShopEntryAndHasNoSpareCarForTheOfflineSlots)
{
    WithoutTutorial();
    int checked = 0;
    bool negative = false;
    afterFrame = [&](MetaAutoplay&) { ExpectNoNegativeAmountShown(checked, negative); };
    std::vector<std::string> trace;
    const TraceOnFailure print{trace};
    const auto r = Play(saveDir.Str(), 2, &trace);
    EXPECT_TRUE(r.Ok()) << Describe(r);
    // Once in two days the purse holds a price: by the second day the diamonds the cheapest gold
    // entry costs.
    std::vector<std::string> bought;
    for (const auto& g : r.goals)
        if (g.reached && g.name == "shop" && g.detail.rfind("bought ", 0) == 0) bought.push_back(g.detail);
    EXPECT_EQ(bought, std::vector<std::string>{"bought Shop01_Gold_A"}) << Describe(r);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "request BuyShopItem"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reply ReplyBuyShopItem result=Success"), 1);
    // A new player owns only the car in use: each day finds no car for the slots, and asks nothing.
    EXPECT_EQ(Count(r.goals, "offline-slot", "no spare car"), 2) << Describe(r);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "request ChangeLevelOffLineGridItem"), 0);
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(negative);
    EXPECT_EQ(r.currenciesAfter.find('-'), std::string::npos) << r.currenciesAfter;
}

TEST_F(MetaAutoplayTest, ASecondCarGoesOnAFreeOfflineSlotAndTheGoldShownGoesUpAsItEarns)
{
    SaveWithASecondCar(saveDir.Str());
    WithoutTutorial();
    // The slot delivers once every few minutes of game time: coarser frames get there sooner.
    dt = 0.05f;
    int checked = 0;
    bool negative = false;
    afterFrame = [&](MetaAutoplay&) { ExpectNoNegativeAmountShown(checked, negative); };
    std::vector<std::string> trace;
    const TraceOnFailure print{trace};
    const auto r = Play(saveDir.Str(), 2, &trace);
    EXPECT_TRUE(r.Ok()) << Describe(r);
    EXPECT_EQ(Count(r.goals, "offline-slot", "placed Sandviper"), 1) << Describe(r);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "request ChangeLevelOffLineGridItem"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reply ReplyChangeLevelOffLineGridItem result=Success"), 1);
    const auto earned = std::find_if(r.goals.begin(), r.goals.end(),
                                     [](const MetaAutoplay::Goal& g) { return g.name == "offline-earn"; });
    ASSERT_NE(earned, r.goals.end()) << Describe(r);
    EXPECT_TRUE(earned->reached) << Describe(r);
    EXPECT_EQ(earned->day, 1);
    long long before = -1, after = -1;
    ASSERT_EQ(std::sscanf(earned->detail.c_str(), "gold %lld -> %lld", &before, &after), 2) << earned->detail;
    EXPECT_GT(after, before);
    // The next day the car works on its slot and the car in use is not offered: nothing to place.
    for (const auto& g : r.goals)
        if (g.name == "offline-slot" && g.day == 2) EXPECT_EQ(g.detail, "no spare car");
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(negative);
}

// ---------------------------------------------------------------- the tutorial, resumed

// A save whose first stage is done (it needs a won level): the menu's stages come next.
void SaveAfterTheFirstStage(const std::string& folder)
{
    PrepareSave(folder, [](auto& server) {
        server.GetState()->SetTriggerTutorialState(static_cast<uint32_t>(::TutorialStorageFlag::FirstGame));
        server.SaveState();
    });
}

TEST_F(MetaAutoplayTest, ARestartInTheMiddleOfEachTutorialStageResumesItAndThePlayerFinishesIt)
{
    SaveAfterTheFirstStage(saveDir.Str());
    // Once in each stage, after its first step has shown: the player closes the game.
    std::set<int> restarted;
    std::map<int, int> stepsSeen;
    afterFrame = [&](MetaAutoplay& player) {
        const auto director = Corvane::Zandrel::GameTutorialManager::Instance();
        if (!director || !director->InTutorialStage() || !director->InTutorialStep()) return;
        const int stage = static_cast<int>(director->CurrentTutorialStageRecord()->guideStage);
        if (++stepsSeen[stage] == 20 && restarted.insert(stage).second) player.RequestRestart();
    };
    std::vector<std::string> trace;
    const auto r = Play(saveDir.Str(), 1, &trace);
    EXPECT_TRUE(r.Ok()) << Describe(r);
    ASSERT_GE(restarted.size(), 2u) << Describe(r);
    // The stages of the home panel ended with their bits saved.
    using F = ::TutorialStorageFlag;
    for (const F bit : {F::IntroWorkshop, F::IntroMarket, F::GarageCarGachabox})
        EXPECT_TRUE(r.tutorialBits & static_cast<uint32_t>(bit)) << Engine::EnumName(bit) << "\n" << Describe(r);
    // The car box stage was played, not given up: the player pressed the box buttons it lifted.
    for (const std::string button : {"BuyCommand", "OpenBoxCommand"})
        EXPECT_TRUE(std::find(trace.begin(), trace.end(), "press TutorialOverlay/ButtonNode/" + button) != trace.end())
            << "no press of the lifted " << button;
    // So was the next one: the player unlocked the car the box gave fragments of and put it into use.
    EXPECT_TRUE(r.tutorialBits & static_cast<uint32_t>(F::EnterGarageUnlockCarAndEquip)) << Describe(r);
    for (const std::string line : {"press TutorialOverlay/ButtonNode/UnlockCarCommand",
                                   "reply ReplyBuyItem result=Success", "reply ReplySelectedItem result=Success"})
        EXPECT_TRUE(std::find(trace.begin(), trace.end(), line) != trace.end()) << "no '" << line << "'";
    PrepareSave(saveDir.Str(), [](auto& server) {
        EXPECT_EQ(server.GetPlayer()->SelectedCharacter(), std::optional<std::string>("C2"));
    });
    EXPECT_GE(r.starts, static_cast<int32_t>(restarted.size()) + 1);
    if (::testing::Test::HasFailure())
        for (const auto& line : trace)
            if (line.rfind("MainMenuCanvas", 0) != 0 && line.rfind("  ", 0) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
}

// ---------------------------------------------------------------- the playthrough

// Four days from a fresh save, a restart each morning and one in the middle of the second day, the
// stages played by the level player at 60 frames a second (about 200,000 frames in all). It runs in
// the Release suite (make test-release); a Debug build with sanitizers is too slow for it.
TEST_F(MetaAutoplayTest, FourDaysFromAFreshSaveReachEveryGoalWithACleanLog)
{
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the four days with their runs play in the Release suite";
#endif
    stages = true;
    MetaPlaythrough::Options o;
    o.saveDir = saveDir.Str();
    o.seed = 21;
    o.days = 4;
    o.midDayRestart = 2;
    std::vector<std::string> trace;
    // While the player waits on the car it put on an offline slot, only the slot pays: the mirrored
    // gold shows the earning that the head panel rounds to hundreds.
    bool waitingOnSlot = false, slotEarned = false;
    double goldAtPlace = -1;
    o.trace = [&](const std::string& line) {
        trace.push_back(line);
        if (line.rfind("goal ", 0) == 0) waitingOnSlot = line.rfind("goal offline-slot reached: placed", 0) == 0;
    };
    // Every tutorial stage that starts, with the bits its steps save.
    std::map<int, uint32_t> stageBits;
    o.afterFrame = [&](MetaAutoplay&) {
        if (!waitingOnSlot) {
            goldAtPlace = -1;
        } else if (const double gold = static_cast<double>(Corvane::Zandrel::PlayerCharacter::Instance().Gold());
                   goldAtPlace < 0) {
            goldAtPlace = gold;
        } else if (gold > goldAtPlace) {
            slotEarned = true;
        }
        const auto director = Corvane::Zandrel::GameTutorialManager::Instance();
        const auto* stage = director && director->InTutorialStage() ? director->CurrentTutorialStageRecord() : nullptr;
        if (!stage || stageBits.count(static_cast<int>(stage->guideStage))) return;
        uint32_t bits = 0;
        for (const auto& step : stage->guideStepList)
            if (step.savaFlag) bits |= static_cast<uint32_t>(step.tutorialFlag);
        stageBits[static_cast<int>(stage->guideStage)] = bits;
    };
    const auto r = MetaPlaythrough(o).Run();

    EXPECT_TRUE(r.Ok()) << Describe(r);
    EXPECT_EQ(r.starts, 5) << "four mornings and one restart in the middle of a day";
    EXPECT_FALSE(r.levelRuns.empty());
    using F = ::TutorialStorageFlag;
    EXPECT_TRUE(r.tutorialBits & static_cast<uint32_t>(F::FirstGame)) << Describe(r);
    EXPECT_GE(stageBits.size(), 5u);
    for (const auto& [stage, bits] : stageBits)
        EXPECT_EQ(r.tutorialBits & bits, bits)
            << Engine::EnumName(static_cast<::GuideStageConfig>(stage)) << " started and did not store its bits\n"
            << Describe(r);
    const auto reached = [&r](const std::string& name, const std::string& prefix) {
        return std::any_of(r.goals.begin(), r.goals.end(), [&](const MetaAutoplay::Goal& g) {
            return g.reached && g.name == name && g.detail.rfind(prefix, 0) == 0;
        });
    };
    for (const auto& [goal, detail] : std::vector<std::pair<std::string, std::string>>{{"upgrade-car", "upgraded"},
                                                                                       {"shop", "bought"},
                                                                                       {"missions", "claimed"},
                                                                                       {"offline-slot", "placed"},
                                                                                       {"offline-earn", ""},
                                                                                       {"home-building", "raised"},
                                                                                       {"stage", "played"}})
        EXPECT_TRUE(reached(goal, detail)) << goal << " never " << detail << "\n" << Describe(r);
    EXPECT_TRUE(slotEarned) << "the server paid nothing for the car on the offline slot";
    // A daily-points dot was claimed (the bar claims its dots once the points reach them).
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "reply ReplyClaimDailyPointReward result=Success") !=
                trace.end());
    // The dispatch introduction sent a wingman on the mission its hollow showed.
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "reply ReplyClaimStartDispatchMission result=Success") !=
                trace.end());
    // From the first day it signs, it signs every day.
    int firstSign = 0;
    std::set<int> signedDays;
    for (const auto& g : r.goals)
        if (g.reached && g.name == "sign-in" && g.detail == "signed") {
            if (!firstSign) firstSign = g.day;
            signedDays.insert(g.day);
        }
    if (firstSign)
        for (int day = firstSign; day <= 4; ++day) EXPECT_TRUE(signedDays.count(day)) << "day " << day;
    EXPECT_TRUE(r.unmatched.empty()) << Describe(r);
    EXPECT_EQ(r.currenciesAfter.find('-'), std::string::npos) << r.currenciesAfter;
    if (::testing::Test::HasFailure())
        for (const auto& line : trace)
            if (line.rfind("MainMenuCanvas", 0) != 0 && line.rfind("  ", 0) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace
