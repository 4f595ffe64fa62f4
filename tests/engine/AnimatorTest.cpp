/*
 * Drives an animator through a door controller defined in JSON and checks its states, parameters,
 * transitions and clip events against exact frame times. The fixture puts the animator and an
 * EventLog on one object; a test typically plays a state or sets a parameter, steps frames, and
 * reads the state back through Current(). Clip events reach components by the method names
 * registered through reflection, so an event's function and argument have to agree with the
 * registered method. The engine loop, game time and the content folder are shared state, which is
 * why some tests reset or restore them midway.
 */
#include "engine/animation/Animator.h"
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/reflection/Reflection.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace AnimTest {

// Door: Closed <-> Opened on the bool "Open" (0.5 s fade in), a "Hit" trigger from any state
// into Flash (not from Flash itself), Flash back to Closed after one and a half of its length;
// Spin loops with events.
const char* kDoor = R"({
  "name": "Door",
  "parameters": [
    {"name": "Open", "type": "Bool"},
    {"name": "Hit", "type": "Trigger"},
    {"name": "Speed", "type": "Float", "default": 0.5},
    {"name": "Stage", "type": "Int", "default": 2}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Closed",
    "states": [
      {"name": "Closed", "tag": "Closed", "length": 1, "loop": true},
      {"name": "Opened", "tag": "Opened", "length": 1, "loop": true},
      {"name": "Flash", "length": 0.5, "events": [{"time": 0.5, "function": "OnFlashEnd", "float": 1.5}]},
      {"name": "Spin", "length": 1, "loop": true, "events": [
        {"time": 0.75, "function": "OnMark", "string": "late"},
        {"time": 0.25, "function": "OnQuarter"},
        {"time": 0.5, "function": "Missing"},
        {"time": 0.5, "function": "OnCount", "int": 7}
      ]}
    ],
    "transitions": [
      {"from": "Closed", "to": "Opened", "duration": 0.5, "conditions": [{"parameter": "Open", "mode": "If"}]},
      {"from": "Opened", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "IfNot"}]},
      {"to": "Flash", "canTransitionToSelf": false, "conditions": [{"parameter": "Hit", "mode": "If"}]},
      {"from": "Flash", "to": "Closed", "hasExitTime": true, "exitTime": 1.5}
    ]
  }, {
    "name": "Overlay", "states": [{"name": "Null"}, {"name": "Glow", "tag": "Lit"}]
  }]
})";

// Records clip events as text with their game time, so one vector comparison checks calls,
// arguments, order and timing together. It has no method for the event "Missing", which lets a
// test see an unanswered event.
class EventLog : public MonoBehaviour {
public:
    ZANDREL_OBJECT(EventLog)
    void OnQuarter() { calls.push_back("OnQuarter@" + Stamp()); }
    void OnCount(int32_t n) { calls.push_back("OnCount(" + std::to_string(n) + ")@" + Stamp()); }
    void OnMark(std::string s) { calls.push_back("OnMark(" + s + ")@" + Stamp()); }
    void OnFlashEnd(float f) { calls.push_back("OnFlashEnd(" + std::to_string(f).substr(0, 3) + ")@" + Stamp()); }
    std::vector<std::string> calls;

private:
    // Seconds of game time, to two decimals.
    static std::string Stamp()
    {
        // to_string writes six decimals, and cutting after two truncates instead of rounding:
        // 0.375 becomes "0.375000" and then "0.37".
        std::string s = std::to_string(Time::time());
        return s.substr(0, s.find('.') + 3);
    }
};

// These strings must match the "function" entries in the controller JSON, as events are delivered
// by name.
ZANDREL_REFLECT(EventLog, MonoBehaviour)
{
    method("OnQuarter", &EventLog::OnQuarter);
    method("OnCount", &EventLog::OnCount);
    method("OnMark", &EventLog::OnMark);
    method("OnFlashEnd", &EventLog::OnFlashEnd);
}

// Stops its own animator from inside an event callback, in the way mode selects, and counts which
// events still arrive.
class Stopper : public MonoBehaviour {
public:
    ZANDREL_OBJECT(Stopper)
    enum class Mode { Disable, Deactivate, DestroyNow } mode = Mode::Disable;
    // Static, so the counts can be read after DestroyNow has destroyed the component; the test has
    // to reset them itself.
    static inline int quarters = 0;
    static inline int counts = 0;
    void OnQuarter()
    {
        // Counted first, because the DestroyNow branch destroys this object.
        ++quarters;
        if (mode == Mode::Disable) GetComponent<Animator>()->SetEnabled(false);
        if (mode == Mode::Deactivate) gameObject().SetActive(false);
        // Must stay the last statement: the component is gone afterwards, so no member may be
        // touched.
        if (mode == Mode::DestroyNow) Object::DestroyImmediate(&gameObject());
    }
    void OnCount(int32_t) { ++counts; }
};

ZANDREL_REFLECT(Stopper, MonoBehaviour)
{
    method("OnQuarter", &Stopper::OnQuarter);
    method("OnCount", &Stopper::OnCount);
}

// Fires "Hit" in Update and reads the animator's state in LateUpdate.
class FrameProbe : public MonoBehaviour {
public:
    Ref<Animator> target;
    std::vector<bool> flashingInLateUpdate;

protected:
    // Set on every frame, so the trigger is waiting whenever the animator steps after Update.
    void Update() override { target->SetTrigger("Hit"); }
    void LateUpdate() override
    {
        flashingInLateUpdate.push_back(target->GetCurrentAnimatorStateInfo(0).IsName("Flash"));
    }
};

class AnimatorTest : public EngineFixture {
protected:
    // Also called by hand in the trigger test, after a loop reset, to get a fresh door for each
    // case.
    void SetUp() override
    {
        EngineFixture::SetUp();
        controller = AnimatorController::FromJson(kDoor);
        go = GameObject::Create("Door");
        animator = go->AddComponent<Animator>(controller);
        events = go->AddComponent<EventLog>();
    }
    // 0.125 is exact in binary, so sums of the default step carry no rounding error: 16 frames
    // make exactly 2 s.
    void Frames(int n, float dt = 0.125f)
    {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    std::string Current(int layer = 0) const
    {
        auto info = animator->GetCurrentAnimatorStateInfo(layer);
        for (const auto& s : controller->layers[static_cast<size_t>(layer)].states)
            if (info.IsName(s.name)) return s.name;
        return "<none>";
    }

    std::shared_ptr<AnimatorController> controller;
    Ref<GameObject> go;
    Ref<Animator> animator;
    Ref<EventLog> events;
};

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition)
{
    struct Case {
        const char* name;
        // Operations for one frame run in list order, so 'S' then 'R' before frame 0 leaves the
        // trigger cleared.
        std::vector<std::pair<int, char>> ops; // frame, 'S' set or 'R' reset (before that frame)
        int flashes;
        // The default -1 matches no frame, so the check is skipped.
        int stillSetAfter = -1; // a frame after which the trigger is still waiting
    };
    const Case cases[] = {
        {"set once", {{0, 'S'}}, 1},
        {"set twice counts once", {{0, 'S'}, {0, 'S'}}, 1},
        {"reset clears it", {{0, 'S'}, {0, 'R'}}, 0},
        {"set while flashing waits for the flash to end", {{0, 'S'}, {2, 'S'}}, 2, 3},
        {"reset while waiting", {{0, 'S'}, {2, 'S'}, {3, 'R'}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new loop, controller and animator, so no waiting trigger carries
        // over.
        EngineLoop::Reset();
        SetUp();
        int flashes = 0;
        std::string last = Current();
        // Flash is left after 1.5 x 0.5 s = 0.75 s, six frames of 0.125 s, so 16 frames leave room
        // for two flashes and the return to Closed.
        for (int frame = 0; frame < 16; ++frame) {
            for (auto [at, op] : c.ops)
                if (at == frame) op == 'S' ? animator->SetTrigger("Hit") : animator->ResetTrigger("Hit");
            Frames(1);
            std::string now = Current();
            if (now == "Flash" && last != "Flash") ++flashes;
            if (frame == c.stillSetAfter) {
                // Hit cannot restart Flash from itself, so the trigger set before frame 2 still
                // waits after frame 3.
                EXPECT_EQ(now, "Flash");
                EXPECT_TRUE(animator->GetBool("Hit"));
            }
            last = now;
        }
        EXPECT_EQ(flashes, c.flashes);
        EXPECT_FALSE(animator->GetBool("Hit"));
        EXPECT_EQ(Current(), "Closed");
    }
}

TEST_F(AnimatorTest, PlayIsAppliedAtTheNextEvaluation)
{
    LogCapture log;
    animator->Play("Spin");
    EXPECT_EQ(Current(), "Closed");
    // A step of 0 s applies the waiting Play without moving time, so the state is read at exactly
    // 0.
    animator->Update(0.0f);
    EXPECT_EQ(Current(), "Spin");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
    animator->SetBool("Open", true); // keeps Opened from going back to Closed

    // From a given time, by hash, on an explicit layer; the frame loop evaluates it.
    animator->Play(Animator::StringToHash("Opened"), 0, 0.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(Current(), "Opened");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.75f);
    // Playing the state that plays, without a time, goes on from where it is.
    animator->Play("Opened");
    Frames(1, 0.25f);
    // The time of a looping state is not wrapped: 0.75 + 0.25 reads 1.0, not 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime(), 1.0f);

    // Layer -1 finds the state on its layer; the other layer is left alone.
    animator->Play("Glow");
    animator->Update(0.0f);
    EXPECT_EQ(Current(1), "Glow");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsTag("Lit"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Overlay.Glow"));
    EXPECT_EQ(Current(0), "Opened");

    // CrossFade: a transition of 0.5 x the current state's length.
    animator->CrossFade("Spin", 0.5f, 0, 0.0f);
    // The fade lasts 0.5 x 1 s = 0.5 s, so a 0.25 s frame leaves it half done and the next one
    // completes it.
    Frames(1, 0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Spin"));
    Frames(1, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Spin");

    // Unknown names and layers: a warning, nothing changes.
    animator->Play("Nowhere");
    // The controller has layers 0 and 1, so a known state name does not save a bad layer index.
    animator->Play("Closed", 5);
    animator->Update(0.0f);
    EXPECT_EQ(Current(), "Spin");
    EXPECT_TRUE(log.Contains("State could not be found: Nowhere"));
    EXPECT_TRUE(log.Contains("Invalid Layer Index '5'"));
}

TEST_F(AnimatorTest, ParameterMistakesAreWarningsThatChangeNothing)
{
    // Each call is paired with the warning it must log: an unknown name, an unknown hash, or a
    // setter of the wrong type. A hash that matches no parameter has no name to show, so its
    // message carries the number.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { animator->SetInteger("Nope", 1); }, "Parameter 'Nope' does not exist."},
        {[&] { animator->SetTrigger(Animator::StringToHash("Zed")); },
         "Parameter 'Hash " + std::to_string(Animator::StringToHash("Zed")) + "' does not exist."},
        {[&] { animator->SetFloat("Open", 1.0f); }, "Parameter 'Open' is not a Float."},
        {[&] { animator->SetInteger("Speed", 1); }, "Parameter 'Speed' is not an Int."},
        {[&] { animator->SetBool("Stage", true); }, "Parameter 'Stage' is not a Bool or Trigger."},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(message);
        LogCapture log;
        call();
        EXPECT_EQ(log.Count(message), 1u);
        animator->SetLogWarnings(false);
        call();
        EXPECT_EQ(log.Count(message), 1u);
        animator->SetLogWarnings(true);
    }
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Stage"), 2);
}

TEST_F(AnimatorTest, TransitionDurationShowsInIsInTransition)
{
    animator->SetBool("Open", true);
    std::vector<bool> inTransition;
    // Frame 1 takes the transition with no fade time spent, frames 2 to 4 reach 0.375 s, and frame
    // 5 reaches 0.5 s and ends it.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        inTransition.push_back(animator->IsInTransition(0));
    }
    // Taken in the first frame, then 0.5 s of fade in steps of 0.125 s.
    EXPECT_EQ(inTransition, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(Current(), "Opened");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Opened"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).tagHash(), Animator::StringToHash("Opened"));
    // A transition without duration switches at once.
    animator->SetBool("Open", false);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorTest, EveryEnableStartsFromTheDefaults)
{
    struct Case {
        const char* name;
        std::function<void(bool)> setOn;
    };
    // Three ways to stop the animator and start it again; they must not differ in what they
    // forget.
    const Case cases[] = {
        {"behaviour disabled", [&](bool on) { animator->SetEnabled(on); }},
        {"object deactivated", [&](bool on) { go->SetActive(on); }},
        {"controller removed", [&](bool on) { animator->SetRuntimeAnimatorController(on ? controller : nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves state and parameters away from their defaults first, otherwise the checks after
        // the restart would prove nothing.
        animator->SetBool("Open", true);
        animator->SetFloat("Speed", 3.0f);
        animator->SetInteger("Stage", 9);
        // The fade into Opened ends in the fifth frame, so six frames leave it settled.
        Frames(6);
        ASSERT_EQ(Current(), "Opened");

        c.setOn(false);
        EXPECT_FALSE(animator->isInitialized());
        LogCapture log;
        animator->SetBool("Open", true); // does nothing meanwhile
        EXPECT_EQ(log.Count("Animator is not playing an AnimatorController"), 1u);
        animator->SetLogWarnings(false);
        // With warnings off the call is silent as well as without effect; the Hit check below
        // shows it was not stored for later.
        animator->SetTrigger("Hit");
        EXPECT_EQ(log.Count("Animator is not playing an AnimatorController"), 1u);
        animator->SetLogWarnings(true);

        c.setOn(true);
        EXPECT_TRUE(animator->isInitialized());
        // Neither the value from before the stop nor the one set while stopped comes back.
        EXPECT_FALSE(animator->GetBool("Open"));
        EXPECT_FALSE(animator->GetBool("Hit"));
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
        EXPECT_EQ(animator->GetInteger("Stage"), 2);
        EXPECT_EQ(Current(), "Closed");
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
    }

    // A template's animator waits for its copies; each copy starts from the defaults.
    auto prefab = GameObject::CreatePrefab("Template");
    auto templateAnimator = prefab->AddComponent<Animator>(controller);
    // A setting, not playing state: the copy keeps it, while its parameters start from the
    // defaults.
    templateAnimator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    EXPECT_FALSE(templateAnimator->isInitialized());
    auto copy = Object::Instantiate(*templateAnimator);
    EXPECT_TRUE(copy->isInitialized());
    EXPECT_EQ(copy->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(copy->GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesAcrossLoops)
{
    LogCapture log;
    animator->Play("Spin", 0, 0.0f);
    // Enters Spin before the first frame, so state time and game time run together from 0.
    animator->Update(0.0f);
    Frames(16); // 2 s in steps of 0.125: two cycles
    // The event at 0.25 fires in the step from 0.25 to 0.375, stamped 0.37. Firing goes by time,
    // although the controller lists OnMark first.
    EXPECT_EQ(events->calls, (std::vector<std::string>{
                                 "OnQuarter@0.37", "OnCount(7)@0.62", "OnMark(late)@0.87", // fired in the frame
                                 "OnQuarter@1.37", "OnCount(7)@1.62", "OnMark(late)@1.87", // that passes them
                             }));
    // An event nobody answers is logged each time and the others still run.
    EXPECT_EQ(log.Count("SendMessage Missing has no receiver!"), 2u);

    // A non-looping state fires its end event once, even while it sits at its end.
    events->calls.clear();
    animator->SetTrigger("Hit");
    animator->SetRuntimeAnimatorController(controller); // restart, then straight into Flash
    // The restart dropped the trigger set before it, so it has to be set again.
    animator->SetTrigger("Hit");
    // Flash is entered at 2.125 s and left 0.75 s later, at 2.875 s, so it rests at its end for
    // 0.25 s before it leaves.
    Frames(8);
    // 2.125 s + 0.5 s = 2.625 s, cut to "2.62"; a second entry would mean the end event repeated.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnFlashEnd(1.5)@2.62"}));
    EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorTest, EventReceiverMayStopOrDestroyTheAnimator)
{
    // OnQuarter stops the animator; the later events of the same update are dropped.
    const std::pair<const char*, Stopper::Mode> cases[] = {
        {"disables it", Stopper::Mode::Disable},
        {"deactivates the object", Stopper::Mode::Deactivate},
        {"destroys the object at once", Stopper::Mode::DestroyNow},
    };
    for (const auto& [name, mode] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        auto toy = GameObject::Create("Toy");
        auto a = toy->AddComponent<Animator>(controller);
        toy->AddComponent<Stopper>()->mode = mode;
        a->Play("Spin", 0, 0.0f);
        a->Update(0.0f);
        a->Update(0.6f); // passes 0.25 and 0.5 in one update
        EXPECT_EQ(Stopper::quarters, 1);
        EXPECT_EQ(Stopper::counts, 0);
        // A delivery attempt for Missing would be logged, so its absence shows that the event was
        // dropped and not just unheard.
        EXPECT_FALSE(log.Contains("Missing"));
        Frames(4);
        EXPECT_EQ(Stopper::counts, 0);
        // Only quarters needs clearing, since counts has just been checked to be 0.
        Stopper::quarters = 0;
    }
}

TEST_F(AnimatorTest, FrameStepRunsAfterUpdateAndBeforeLateUpdate)
{
    auto probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
    probe->target = animator;
    Frames(1); // Start runs; the trigger set in Update is taken in the same frame
    // If the animator stepped before Update or after LateUpdate, the first entry would be false.
    EXPECT_EQ(probe->flashingInLateUpdate, std::vector<bool>{true});
}

TEST_F(AnimatorTest, UpdateModeChoosesScaledOrUnscaledTime)
{
    // Game time stands still from here on, so progress can come only from unscaled time.
    Time::SetTimeScale(0.0f);
    auto other = GameObject::Create("Clock")->AddComponent<Animator>(controller);
    other->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->Play("Spin", 0, 0.0f);
    other->Play("Spin", 0, 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ControllersLoadFromContentAndRefuseBadData)
{
    TestSupport::TempDir dir{"zandrel-anim"};
    std::filesystem::create_directories(dir.Path() / "Resources/Animators");
    std::ofstream(dir.Path() / "Resources/Animators/Door.json") << kDoor;
    std::ofstream(dir.Path() / "Resources/Animators/Broken.json") << R"({"layers": [{"states": 3}]})";
    // The content folder is global, so the old one is kept and put back once loading is done.
    std::string previous = Resources::ContentFolder();
    Resources::SetContentFolder(dir.Str());
    LogCapture log;
    auto door = AnimatorController::Load("Animators/Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->layers.size(), 2u);
    // The third transition names no "from" in the JSON, which stands for any state.
    EXPECT_FALSE(door->layers[0].transitions[2].from.has_value());
    // Loading keeps the events in file order, where OnMark at 0.75 s comes before OnQuarter at
    // 0.25 s.
    EXPECT_EQ(door->layers[0].states[3].events[1].functionName, "OnQuarter");
    // A file that does not exist gives null with no error logged, while one that exists but cannot
    // be read gives null and a message.
    EXPECT_EQ(AnimatorController::Load("Animators/None"), nullptr);
    EXPECT_EQ(log.CountOf(LogType::Error), 0u);
    EXPECT_EQ(AnimatorController::Load("Animators/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Animator controller 'Animators/Broken' could not be read"));
    Resources::SetContentFolder(previous);

    const std::pair<const char*, const char*> bad[] = {
        {"{", "not valid JSON"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "defaultState": "B"}]})", "default state 'B'"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "state 'A' twice"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "Z"}]}]})", "no state 'Z'"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A",
            "conditions": [{"parameter": "P"}]}]}]})",
         "no parameter 'P'"},
        {R"({"parameters": [{"name": "P", "type": "Float"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]}]})",
         "condition If does not fit parameter 'P'"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}]})", "unknown type 'Colour'"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 0}]}]}]})", "needs a 'function'"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"function": "F", "int": 1,
            "string": "s"}]}]}]})",
         "more than one argument"},
    };
    for (const auto& [json, message] : bad) {
        SCOPED_TRACE(message);
        // FromJson throws where Load returns null, so the reason is read from the exception.
        std::string what = TestSupport::ThrownMessage([&] { AnimatorController::FromJson(json); });
        EXPECT_NE(what.find(message), std::string::npos) << what;
    }
}

TEST_F(AnimatorTest, SkeletonTracksHoldOneNamedAnimationEach)
{
    auto skeleton = go->AddComponent<SkeletonAnimation>();
    auto& state = skeleton->state();
    state.SetAnimation(1, "Idle", true);
    state.SetAnimation(0, "Blink", false);
    // Replaces "Idle" on track 1 and leaves track 0 alone.
    state.SetAnimation(1, "Wave", false);
    ASSERT_NE(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(1)->animationName, "Wave");
    EXPECT_FALSE(state.GetCurrent(1)->loop);
    state.ClearTrack(1);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName, "Blink");
    state.SetAnimation(-1, "Nope", true);
    EXPECT_EQ(state.GetCurrent(-1), nullptr);
}

// Records the frame of each "OnMark" event.
class FrameMarks : public MonoBehaviour {
public:
    ZANDREL_OBJECT(FrameMarks)
    void OnMark() { frames.push_back(Time::frameCount()); }
    std::vector<int32_t> frames;
};

ZANDREL_REFLECT(FrameMarks, MonoBehaviour)
{
    method("OnMark", &FrameMarks::OnMark);
}

TEST_F(AnimatorTest, AnExitTimeThatFallsOnAFrameIsTakenInThatFrame)
{
    struct Case {
        float length;
        bool loop;
        // A fraction of length, not seconds: 0.6 of a 0.5 s state is 0.3 s, nine frames of 1/30 s.
        float exitTime;
        float dt;
        int frame; // the frame whose step reaches the exit time exactly
    };
    // Frame times such as 1/60 or 0.02 s are not exact in binary: summed up they land a hair
    // before or after the exit point.
    const Case cases[] = {
        {1.0f, false, 0.5f, 0.25f, 2},  {2.0f, false, 0.5f, 1.0f / 60, 60}, {1.0f, false, 1.0f, 1.0f / 60, 60},
        {1.0f, false, 0.5f, 0.02f, 25}, {1.0f, true, 0.75f, 1.0f / 60, 45}, {0.5f, true, 0.6f, 1.0f / 30, 9},
        {1.0f, true, 0.25f, 0.02f, 13}, // 0.25 / 0.02 = 12.5: the first frame past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "length " << c.length << (c.loop ? " loop" : "") << " exit " << c.exitTime << " dt " << c.dt);
        EngineLoop::Reset();
        std::string json = R"({"layers": [{"name": "Base", "defaultState": "A", "states": [{"name": "A", "length": )" +
                           std::to_string(c.length) + R"(, "loop": )" + (c.loop ? "true" : "false") +
                           R"(}, {"name": "B", "length": 1, "loop": true}], "transitions": [{"from": "A", "to": "B",
                           "hasExitTime": true, "exitTime": )" +
                           std::to_string(c.exitTime) + "}]}]}";
        auto anim = GameObject::Create("Anim")->AddComponent<Animator>(AnimatorController::FromJson(json));
        int taken = 0;
        // Runs up to two frames past the expected one, so a slightly late transition reports its
        // real frame; 0 means it was not taken in that span.
        for (int frame = 1; frame <= c.frame + 2 && taken == 0; ++frame) {
            Engine::Step(c.dt);
            if (anim->GetCurrentAnimatorStateInfo(0).IsName("B")) taken = frame;
        }
        EXPECT_EQ(taken, c.frame);
    }

    // A looping state reaches its exit point once per cycle: back in A, the transition waits for the
    // next cycle's point, and an event on a frame's end fires in the frame after, as it does in
    // exact steps.
    EngineLoop::Reset();
    auto anim = GameObject::Create("Anim")->AddComponent<Animator>(AnimatorController::FromJson(R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "length": 1, "loop": true, "events": [{"time": 0.25, "function": "OnMark"}]},
        {"name": "B", "length": 1, "loop": true}],
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})"));
    auto marks = anim->gameObject().AddComponent<FrameMarks>();
    const int32_t start = Time::frameCount();
    // 30 frames of 1/60 s bring the state to its exit point at 0.5 with the trigger still unset.
    for (int i = 0; i < 30; ++i) Engine::Step(1.0f / 60);
    anim->SetTrigger("Go"); // set at the exit point: this cycle's is gone
    // 30 + 59 = 89 frames, about 1.483 s: one frame short of the second exit point.
    for (int i = 0; i < 59; ++i) Engine::Step(1.0f / 60);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A")) << "still waiting at 1.48";
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B")) << "taken at 1.5";
    // The mark at 0.25 s is the end of frame 15 and fires in frame 16; a cycle later, 1.25 s ends
    // frame 75 and the mark fires in frame 76.
    EXPECT_EQ(marks->frames, (std::vector<int32_t>{start + 16, start + 76}));
}

} // namespace AnimTest
