/*
 * Exercises a combo counter through kills, stepped frames and injury events, and checks the
 * running count, the number shown, the queue of titles and the triggers fired. SetUp resets the
 * engine and creates the player car first, because the controller subscribes to that car's injury
 * event when MakeCombo starts it. Kills are added by direct calls and take effect at once, while a
 * queued title is put on show by Engine::Step and stays until the end-of-animation call clears it.
 * The trigger counters and the log list belong to the fixture and are filled by lambdas that
 * capture it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "engine/EngineLoop.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"
#include "level/hud/ComboController.h"
#include "level/player/PlayerController.h"

namespace {

using namespace Corvane::Zandrel;
using Corvane::DataBinding::BindingManager;
using Corvane::DataBinding::BindingUtility;

class ComboControllerTest : public ::testing::Test {
protected:
    // Seconds per step: 50 steps make 1 s and 500 steps make 10 s, well past the 3 s wait time set
    // in MakeCombo.
    static constexpr float Frame = 0.02f;

    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // The lambda captures this fixture, so the sink must be taken out again before the fixture
        // dies; the id kept here is what TearDown needs for that.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e); });
        car = Engine::GameObject::Create("PlayerCar")->AddComponent<PlayerController>();
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }

    // The HUD's combo object with its scene settings, started.
    Engine::Ref<ComboController> MakeCombo(int32_t minCombo, std::vector<ComboController::ComboTitleConfig> titles = {})
    {
        owner = Engine::GameObject::Create("ComboControllerOwner");
        // The owner is switched off while the component is added, so that the settings below are
        // in place before activation lets the controller start. Its title map is built from
        // comboTitleConfig during that start.
        owner->SetActive(false);
        auto combo = owner->AddComponent<ComboController>();
        combo->minComboNumber = minCombo;
        combo->maxWaitTime = 3.0f;
        combo->comboTitleConfig = std::move(titles);
        owner->SetActive(true);
        Engine::Step(Frame);
        // Subscribed after the first step, so both counters start from zero on a controller that
        // is already running.
        combo->DamageTrigger()->SetEvent.Subscribe([this] { ++damageTriggers; }).Detach();
        combo->ComboTitleTrigger()->SetEvent.Subscribe([this] { ++titleTriggers; }).Detach();
        return combo;
    }
    static void Kills(ComboController& combo, int count)
    {
        // No step runs between the calls, so all of these kills fall in one frame and no queued
        // title can be shown in between.
        for (int i = 0; i < count; ++i) combo.AddComboNumber();
    }
    static std::string Image(const std::string& key) { return Localization::Instance().GetLocalizedImageName(key); }

    Engine::Ref<PlayerController> car;
    Engine::Ref<Engine::GameObject> owner;
    int damageTriggers = 0;
    int titleTriggers = 0;
    std::vector<Engine::LogEntry> logs;
    int sink = 0;
};

TEST_F(ComboControllerTest, CountIsShownFromTheMinimumOn)
{
    auto combo = MakeCombo(3);
    std::vector<std::string> changes;
    combo->AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(
        [&](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
            // A notification without a property name is recorded as "*", which would make the
            // comparison with the expected list fail.
            changes.push_back(name ? std::string(*name) : "*");
        }));
    struct Case {
        int kills; // kills so far
        int shown;
        int damageTriggers;
    };
    // The rows build on each other: each adds one kill to the same combo, so their order matters.
    // With a minimum of 3, kills 1 and 2 leave the shown number at 0, and kill 3 shows 3 at once
    // and fires the first trigger.
    const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 3, 1}, {4, 4, 2}, {5, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        combo->AddComboNumber();
        EXPECT_EQ(combo->ValidComboNumber(), c.kills);
        EXPECT_EQ(combo->ComboNumber(), c.shown);
        EXPECT_EQ(damageTriggers, c.damageTriggers);
    }
    // Five kills give three notifications, since the two below the minimum change nothing that is
    // shown.
    EXPECT_EQ(changes, (std::vector<std::string>{"ComboNumber", "ComboNumber", "ComboNumber"}));
    // The wait timer is armed with the setting on scaled time; the combo itself never lapses.
    EXPECT_EQ(combo->WaitTimer().Duration(), 3.0f);
    EXPECT_FALSE(combo->WaitTimer().IgnoreTimeScale());
    for (int i = 0; i < 500; ++i) Engine::Step(Frame);
    EXPECT_EQ(combo->ComboNumber(), 5);
    EXPECT_EQ(combo->RemainFill(), 0.0f);
    EXPECT_FALSE(combo->ComboActive());
}

TEST_F(ComboControllerTest, TitlesShowOneAtATimeInOrder)
{
    auto combo = MakeCombo(3, {{5, "Combo_5"}, {10, "Combo_10"}});
    Kills(*combo, 10); // all in one frame
    // The counts 5 and 10 were both passed before any step, so both titles wait and none is on
    // show yet.
    EXPECT_EQ(combo->ComboTitleQueue(), (std::deque<std::string>{"Combo_5", "Combo_10"}));
    EXPECT_EQ(combo->ComboTitleName(), "");

    Engine::Step(Frame);
    EXPECT_EQ(combo->ComboTitleName(), Image("Combo_5"));
    EXPECT_EQ(titleTriggers, 1);
    for (int i = 0; i < 50; ++i) Engine::Step(Frame);
    EXPECT_EQ(combo->ComboTitleName(), Image("Combo_5")) << "stays until the animation ends";
    EXPECT_EQ(titleTriggers, 1);

    // The animation event, by name as the animator calls it.
    ASSERT_TRUE(Engine::Reflection::Invoke(*combo, "AnimDo_EndOfShowComboTitle"));
    // Ending the animation clears the name but does not fetch the next title; that takes the
    // following step.
    EXPECT_EQ(combo->ComboTitleName(), "");
    Engine::Step(Frame);
    EXPECT_EQ(combo->ComboTitleName(), Image("Combo_10"));
    EXPECT_EQ(titleTriggers, 2);
    EXPECT_TRUE(combo->ComboTitleQueue().empty());

    combo->AnimDo_EndOfShowComboTitle();
    Engine::Step(Frame);
    // With the queue empty, a step after the last title shows nothing and fires no further
    // trigger.
    EXPECT_EQ(combo->ComboTitleName(), "");
    EXPECT_EQ(titleTriggers, 2);
}

TEST_F(ComboControllerTest, TitleOnlyForItsExactCountAndBelowTheMinimumNone)
{
    // A title row below the minimum is never reached: such kills show nothing.
    auto combo = MakeCombo(3, {{2, "Combo_2"}, {4, "Combo_4"}});
    // Count 2 has a row but lies below the minimum, and count 3 has no row, so nothing is queued
    // until the fourth kill.
    Kills(*combo, 3);
    EXPECT_TRUE(combo->ComboTitleQueue().empty());
    combo->AddComboNumber();
    EXPECT_EQ(combo->ComboTitleQueue(), (std::deque<std::string>{"Combo_4"}));
    // These kills bring the count to 5, 6 and 7; a title is matched by equality, so passing 4 does
    // not queue it again.
    Kills(*combo, 3);
    EXPECT_EQ(combo->ComboTitleQueue().size(), 1u);
}

TEST_F(ComboControllerTest, InjuryRestartsTheCountButKeepsTheShownNumber)
{
    auto combo = MakeCombo(3, {{3, "Combo_3"}});
    // Kills 3 to 7 reach the minimum, which gives the five damage triggers expected further down.
    Kills(*combo, 7);
    EXPECT_EQ(combo->ComboTitleQueue().size(), 1u);
    car->OnPlayerBeInjured.Raise();
    EXPECT_EQ(combo->ValidComboNumber(), 0);
    EXPECT_EQ(combo->ComboNumber(), 7);

    // The count restarts at 0, so two kills are below the minimum again: the old 7 stays on show
    // and no trigger fires. The third kill replaces 7 with 3.
    Kills(*combo, 2);
    EXPECT_EQ(combo->ComboNumber(), 7);
    EXPECT_EQ(damageTriggers, 5);
    combo->AddComboNumber();
    EXPECT_EQ(combo->ComboNumber(), 3);
    EXPECT_EQ(damageTriggers, 6);
    EXPECT_EQ(combo->ComboTitleQueue().size(), 2u) << "the title of 3 is queued again";
}

TEST_F(ComboControllerTest, FeverTitleQueuesBehindWaitingTitles)
{
    auto combo = MakeCombo(1, {{1, "Combo_1"}, {2, "Combo_2"}});
    Kills(*combo, 2);
    ASSERT_TRUE(Engine::Reflection::Invoke(*combo, "ShowFeverTimeHint"));
    EXPECT_EQ(combo->ComboTitleQueue(), (std::deque<std::string>{"Combo_1", "Combo_2", "TNT_jili_7"}));
    std::vector<std::string> shown;
    // Each pass must end the animation after reading the name, or the next step would keep the
    // same title on show.
    for (int i = 0; i < 3; ++i) {
        Engine::Step(Frame);
        shown.push_back(combo->ComboTitleName());
        combo->AnimDo_EndOfShowComboTitle();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{Image("Combo_1"), Image("Combo_2"), Image("TNT_jili_7")}));
}

TEST_F(ComboControllerTest, RepeatedTitleCountIsRefusedAndTheFirstRowKept)
{
    auto combo = MakeCombo(1, {{4, "First"}, {6, "Six"}, {4, "Second"}});
    size_t errors = 0;
    // The comparison yields 0 or 1 and is summed. The error was logged while MakeCombo activated
    // the owner, whose name is the log context.
    for (const auto& e : logs) errors += e.type == Engine::LogType::Error && e.context == "ComboControllerOwner";
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(combo->ComboCountToTitleDic(), (std::map<int32_t, std::string>{{4, "First"}, {6, "Six"}}));
    // The controller still works and is reachable.
    EXPECT_EQ(BindingManager::Instance().GetSource(ComboController::BindName), BindingUtility::ObjectValue(*combo));
    Kills(*combo, 4);
    EXPECT_EQ(combo->ComboTitleQueue(), (std::deque<std::string>{"First"}));
}

TEST_F(ComboControllerTest, RegistersWhileAliveAndLeavesThePlayerCarWhenDestroyed)
{
    auto combo = MakeCombo(3);
    EXPECT_EQ(BindingManager::Instance().GetSource("ComboController"), BindingUtility::ObjectValue(*combo));
    EXPECT_EQ(car->OnPlayerBeInjured.SubscriberCount(), 1u);
    const Engine::Type& type = combo->GetType();
    for (const char* name :
         {"RemainFill", "ComboActive", "ComboNumber", "DamageTrigger", "ComboTitleName", "ComboTitleTrigger"})
        EXPECT_NE(type.FindProperty(name), nullptr) << name;

    // Destroy takes effect during the step that follows, so the registration and the subscription
    // are checked after it.
    Engine::Object::Destroy(owner);
    Engine::Step(Frame);
    EXPECT_TRUE(BindingManager::Instance().GetSource("ComboController").IsNull());
    EXPECT_EQ(car->OnPlayerBeInjured.SubscriberCount(), 0u);
}

TEST_F(ComboControllerTest, WithoutAPlayerCarTheCountNeverResets)
{
    // The car has to be gone before MakeCombo, because the controller looks for it when it starts.
    Engine::Object::DestroyImmediate(&car->gameObject());
    auto combo = MakeCombo(2);
    Kills(*combo, 3);
    EXPECT_EQ(combo->ValidComboNumber(), 3);
}

TEST_F(ComboControllerTest, CopyTakesSettingsWithItsOwnTriggers)
{
    auto combo = MakeCombo(2, {{2, "Combo_2"}});
    Kills(*combo, 2);
    // Copied after two kills and a queued title, to show that settings carry over while the count,
    // the shown number and the queue start afresh.
    auto copy = Engine::Object::Instantiate(*owner);
    Engine::Step(Frame);
    auto other = copy->GetComponent<ComboController>();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->minComboNumber, 2);
    EXPECT_EQ(other->maxWaitTime, 3.0f);
    EXPECT_EQ(other->comboTitleConfig.size(), 1u);
    EXPECT_EQ(other->ValidComboNumber(), 0);
    EXPECT_EQ(other->ComboNumber(), 0);
    EXPECT_TRUE(other->ComboTitleQueue().empty());
    EXPECT_NE(other->DamageTrigger(), combo->DamageTrigger());
    EXPECT_NE(other->ComboTitleTrigger(), combo->ComboTitleTrigger());
}

} // namespace
