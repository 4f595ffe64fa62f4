// Effect timelines played by a recording owner: when actions run, what leaving the state cleans
// up, and how faulty actions are reported and skipped.
#include "level/flow/EventDrivenController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/carvisual/CarVisualDynamicController.h"
#include "level/flow/TimeController.h"
#include "level/flow/TimeScaleController.h"
#include "level/render/ParticleSmoothStop.h"
#include "level/road/GameElementController.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"

#include <functional>
#include <string>
#include <vector>

namespace timelinetest {

// Calls in the order they ran, written as "owner.First@12" with the frame number last. Owner and
// helper share it, which makes their relative order visible. It outlives a single test, so the
// fixture empties it in SetUp.
std::vector<std::string> journal;

// Owns one state with a timeline: Enter and Leave stand for the state's entry and exit; each frame
// in the state adds the scaled frame time and plays the timeline to it.
class TimelineOwner : public Engine::Cloneable<TimelineOwner, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TimelineOwner)
    EventDrivenController timeline;
    // Scaled seconds since Enter. The timeline is given this total, not the length of the last
    // frame.
    float elapsed = 0.0f;
    bool inState = false;

    // Starts a new play: time returns to 0 and the actions become pending again. Nothing runs
    // here; the first actions run in the next Update.
    void Enter()
    {
        elapsed = 0.0f;
        inState = true;
        timeline.ResetAction();
    }
    // Stops the updates before the timeline cleans up, so no further action runs until the next
    // Enter.
    void Leave()
    {
        inState = false;
        timeline.ExitAction();
    }
    // The timeline finds these methods by name through the reflection entries below, so the names
    // in the tests' actions must match those registered there.
    void DrivenDo_First() { Note("owner.First"); }
    void DrivenDo_Second() { Note("owner.Second"); }
    // Registered like the others but with a parameter, which a Coded action cannot supply. It
    // serves the test of faulty actions.
    void DrivenDo_Takes(int32_t) { Note("owner.Takes"); }
    static void Note(const std::string& what)
    {
        journal.push_back(what + "@" + std::to_string(Engine::Time::frameCount()));
    }

protected:
    void Update() override
    {
        if (!inState) return;
        // The frame time is scaled, so a TimeScale action also slows the timeline that started it.
        elapsed += Engine::Time::deltaTime();
        timeline.OnUpdate(elapsed);
    }
};

// A target other than the owner, to show that a Coded action can call a method on another object.
class Helper : public Engine::Cloneable<Helper, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Helper)
    void DrivenDo_Help() { TimelineOwner::Note("helper.Help"); }
};

} // namespace timelinetest

ZANDREL_REFLECT(timelinetest::TimelineOwner, Engine::MonoBehaviour)
{
    method("DrivenDo_First", &timelinetest::TimelineOwner::DrivenDo_First);
    method("DrivenDo_Second", &timelinetest::TimelineOwner::DrivenDo_Second);
    method("DrivenDo_Takes", &timelinetest::TimelineOwner::DrivenDo_Takes);
}
ZANDREL_REFLECT(timelinetest::Helper, Engine::MonoBehaviour)
{
    method("DrivenDo_Help", &timelinetest::Helper::DrivenDo_Help);
}

namespace {

using Engine::GameObject;
using Engine::Ref;
using Function = EventDrivenController::Function;
using Action = EventDrivenController::Action;
using timelinetest::journal;
using timelinetest::TimelineOwner;

// Builds a method call. Without a target the method is looked up on the timeline's owner.
Action Coded(float time, const std::string& method, Ref<Engine::Object> target = {})
{
    Action a;
    a.function = Function::Coded;
    a.time = time;
    a.stringValue = method;
    a.objectValue = std::move(target);
    return a;
}
// Builds an action of another kind. The flag marks it for cleanup when the state is left, such as
// stopping its effect or hiding its object.
Action Do(Function function, float time, bool flag = false)
{
    Action a;
    a.function = function;
    a.time = time;
    a.boolValue = flag;
    return a;
}
// This helper and the two below take the action by value and return the changed copy, so they can
// be wrapped around Do inside a list.
Action WithObject(Action a, const Ref<GameObject>& go)
{
    a.sceneObjectValue = go;
    return a;
}
Action WithFx(Action a, const Ref<Engine::ParticleSystem>& fx)
{
    a.fxValue = fx;
    return a;
}
// The sound name goes into the same field that holds the method name of a Coded action.
Action WithSound(Action a, const std::string& name)
{
    a.stringValue = name;
    return a;
}

class EventDrivenControllerTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        journal.clear();
    }
    // An owner whose timeline holds the actions, initialised as its state is built.
    static Ref<TimelineOwner> MakeOwner(std::vector<Action> actions)
    {
        auto owner = GameObject::Create("Owner")->AddComponent<TimelineOwner>();
        owner->timeline.actionList = std::move(actions);
        // Must follow the filling of the list: Coded actions are checked here, and those that
        // cannot be called are logged at this point.
        owner->timeline.Initialize(*owner);
        return owner;
    }
    static Ref<Engine::ParticleSystem> MakeFx(const std::string& name, bool active)
    {
        auto go = GameObject::Create(name);
        auto fx = go->AddComponent<Engine::ParticleSystem>();
        // Keeps the effect from starting by itself, so emission in a test comes from an explicit
        // Play or from the timeline.
        fx->SetPlayOnAwake(false);
        go->SetActive(active);
        return fx;
    }
    // Counts warnings whose text begins with the prefix. Searching backwards from position 0 can
    // match just at the start of the message.
    size_t Warnings(const std::string& prefix) const
    {
        size_t n = 0;
        for (const auto& e : logs) n += e.type == Engine::LogType::Warning && e.message.rfind(prefix, 0) == 0;
        return n;
    }
};

// An action at time 0 runs in the first frame after entry, not at entry
TEST_F(EventDrivenControllerTest, AnActionAtTime0RunsInTheFirstFrameAfterEntryNotAtEntry)
{
    auto owner = MakeOwner({Coded(0.0f, "DrivenDo_First")});
    Frames(1);
    // Taken right before Enter, so an action run at entry would carry this number and one run in
    // the next frame carries it plus 1.
    const int entryFrame = Engine::Time::frameCount();
    owner->Enter();
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"owner.First@" + std::to_string(entryFrame + 1)});
    Frames(3); // never twice in one play
    EXPECT_EQ(journal.size(), 1u);
    owner->Leave();
    owner->Enter(); // a new play runs it again
    Frames(1);
    EXPECT_EQ(journal.size(), 2u);
}

// One long frame runs every due action in time order, on the owner and on another object
TEST_F(EventDrivenControllerTest, OneLongFrameRunsEveryDueActionInTimeOrderOnTheOwnerAndOnAnotherObject)
{
    auto helper = GameObject::Create("Helper")->AddComponent<timelinetest::Helper>();
    auto shown = GameObject::Create("Shown"); // already active: stays as it is
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Listed out of time order on purpose of the check: the calls stand as Second, Help, First and
    // must run as First, Help, Second. The hidden object is switched off at 0.2 and on at 0.5, so
    // it must end up active.
    auto owner = MakeOwner({
        Coded(0.9f, "DrivenDo_Second"),
        Coded(0.3f, "DrivenDo_Help", Ref<Engine::Object>(helper.Get())),
        WithObject(Do(Function::DisableObject, 0.2f), hidden),
        Coded(0.1f, "DrivenDo_First"),
        WithObject(Do(Function::EnableObject, 0.4f), shown),
        WithObject(Do(Function::EnableObject, 0.5f), hidden),
        Coded(2.0f, "DrivenDo_Second"),
    });
    owner->Enter();
    // A single frame of 1 s passes the six actions from 0.1 to 0.9 together and leaves the one at
    // 2.0 pending.
    Frames(1, 1.0f);
    std::string f = "@";
    f += std::to_string(Engine::Time::frameCount());
    EXPECT_EQ(journal, (std::vector<std::string>{"owner.First" + f, "helper.Help" + f, "owner.Second" + f}));
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(owner->timeline.PendingCount(), 1u);
}

// Leaving cleans up the flagged actions, run or not
TEST_F(EventDrivenControllerTest, LeavingCleansUpTheFlaggedActionsRunOrNot)
{
    // This effect starts on an inactive object, so the PlayFx action has to activate the object
    // before it can emit.
    auto early = MakeFx("Early", false);
    auto late = MakeFx("Late", true);
    // Started by the test, not by the timeline, whose action for it is due at 9 s. Leaving must
    // stop it even so.
    late->Play();
    auto lateObject = GameObject::Create("LateObject");
    auto keptObject = GameObject::Create("KeptObject");
    auto smoothFx = MakeFx("Smooth", true);
    auto smooth = smoothFx->gameObject().AddComponent<ParticleSmoothStop>();
    smooth->fx = smoothFx;
    smooth->scheduleTime = 0.5f;
    Action smoothAction = Do(Function::PlaySmoothFx, 9.0f, true);
    smoothAction.objectValue = Ref<Engine::Object>(smooth.Get());
    auto owner = MakeOwner({
        WithFx(Do(Function::PlayFx, 0.0f, true), early),
        WithFx(Do(Function::PlayFx, 9.0f, true), late),
        WithObject(Do(Function::EnableObject, 9.0f, true), lateObject),
        WithObject(Do(Function::EnableObject, 9.0f, false), keptObject),
        smoothAction,
    });
    owner->Enter();
    // Reaches the action at time 0 but none of those at 9 s, so both kinds are present when the
    // state is left.
    Frames(1);
    EXPECT_TRUE(early->isEmitting());
    owner->Leave();
    EXPECT_FALSE(early->gameObject().activeSelf());
    EXPECT_FALSE(late->gameObject().activeSelf()); // never started, stopped all the same
    EXPECT_FALSE(lateObject->activeSelf());
    EXPECT_TRUE(keptObject->activeSelf());
    // A smooth stop takes time, so after leaving it is pending rather than finished, although its
    // PlaySmoothFx was not reached.
    EXPECT_TRUE(smooth->StopPending());
}

// Sounds: empty names are consumed silently, multiple sounds name the timeline as owner
TEST_F(EventDrivenControllerTest, SoundsEmptyNamesAreConsumedSilentlyMultipleSoundsNameTheTimelineAsOwner)
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    GameAudioContent::RegisterClipForm();
    auto audio = GameAudioContent::CreateManager()->GetComponent<GameAudioManager>();
    Frames(1);
    auto owner = MakeOwner({
        WithSound(Do(Function::PlayAudio, 0.0f), ""),
        WithSound(Do(Function::PlayMultipleAudio, 0.0f), ""),
        WithSound(Do(Function::PlayMultipleAudio, 0.0f), "Impact"),
        WithSound(Do(Function::PlayAudio, 0.0f), "Explode"),
    });
    owner->Enter();
    Frames(1);
    // The two actions with empty names count as done as well; they do not stay pending.
    EXPECT_EQ(owner->timeline.PendingCount(), 0u);
    const auto* units = audio->Units("Impact");
    ASSERT_TRUE(units && !units->empty());
    // The owner is recorded as a plain address, that of the timeline and not of the component
    // holding it.
    EXPECT_EQ(units->back().owner, static_cast<const void*>(&owner->timeline));
    EXPECT_TRUE(units->back().audio->isPlaying());
    EXPECT_TRUE(audio->FirstSource("Explode")->isPlaying());
}

// Placed objects take the pivot's place and leave their parent
TEST_F(EventDrivenControllerTest, PlacedObjectsTakeThePivotsPlaceAndLeaveTheirParent)
{
    GameObject::Create("Spawner")->AddComponent<GameElementController>();
    auto prefab = GameObject::CreatePrefab("Crater");
    auto parent = GameObject::Create("Parent");
    parent->transform().SetPosition(Engine::Vector3(0, 0, 10));
    auto pivot = GameObject::Create("Pivot");
    pivot->transform().SetParent(&parent->transform(), false);
    // With the parent at z 10 and not rotated, the pivot's world position is (1, 2, 13). The copy
    // must receive that and not the local (1, 2, 3), because it ends up without a parent.
    pivot->transform().SetLocalPosition(Engine::Vector3(1, 2, 3));
    pivot->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    pivot->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
    parent->transform().SetRotation(Engine::Quaternion::Euler(0, 0, 0));
    Action place = WithObject(Do(Function::CreateStaticPositionObject, 0.0f), prefab);
    place.pivot = Ref<Engine::Transform>(&pivot->transform());
    auto owner = MakeOwner({place});
    owner->Enter();
    Frames(1);
    // The prefab is not placed itself; the copy is found by the suffix that instantiating adds to
    // its name.
    auto copy = GameObject::Find("Crater(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(copy->transform().position(), Engine::Vector3(1, 2, 13));
    EXPECT_EQ(copy->transform().localScale(), Engine::Vector3(2, 2, 2));
    // The angle goes through a quaternion and back, so it needs a tolerance, unlike the position
    // and scale.
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// Faulty actions are logged once and skipped; the timeline goes on
TEST_F(EventDrivenControllerTest, FaultyActionsAreLoggedOnceAndSkippedTheTimelineGoesOn)
{
    auto owner = MakeOwner({
        Coded(0.0f, "DrivenDo_Missing"),
        Coded(0.0f, "DrivenDo_Takes"), // has a parameter
        Do(Function::TimeScale, 0.0f),
        Do(Function::PlayFx, 0.0f),
        Do(Function::PlaySmoothFx, 0.0f),
        Coded(0.5f, "DrivenDo_First"),
    });
    // One warning for the method that does not exist and one for the method with a parameter.
    EXPECT_EQ(Warnings("Timeline action Coded"), 2u); // at initialisation
    // The other faults show up when their action is due. Two plays with unchanged counts show that
    // a fault is logged once per timeline, not once per play.
    for (int play = 0; play < 2; ++play) {
        owner->Enter();
        // Three frames of 0.25 s reach 0.75 s, past the valid action at 0.5 s, which must run in
        // spite of the faulty ones before it.
        Frames(3);
        owner->Leave();
    }
    EXPECT_EQ(Warnings("Timeline action Coded"), 2u);
    EXPECT_EQ(CountLogs("Timeline action TimeScale at 0s skipped: no TimeScaleController"), 1u);
    EXPECT_EQ(Warnings("Timeline action PlayFx"), 1u);
    EXPECT_EQ(Warnings("Timeline action PlaySmoothFx"), 1u);
    EXPECT_EQ(journal.size(), 2u); // DrivenDo_First in both plays
}

// A TimeScale action slows the engine through TimeController and ends on real time
TEST_F(EventDrivenControllerTest, ATimeScaleActionSlowsTheEngineThroughTimeControllerAndEndsOnRealTime)
{
    GameObject::Create("TimeController")->AddComponent<TimeController>();
    auto slowGo = GameObject::Create("SlowMotion");
    // Kept inactive until the duration and curve are set, so the component becomes active with its
    // final values.
    slowGo->SetActive(false);
    auto slow = slowGo->AddComponent<TimeScaleController>();
    slow->duration = 1.0f;
    // Starts and ends at 0.5, so the scale is constant and can be checked at any moment of the
    // dip.
    slow->scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f);
    slowGo->SetActive(true);
    Action dip = Do(Function::TimeScale, 0.25f);
    dip.objectValue = Ref<Engine::Object>(slowGo.Get()); // the object carrying it will do
    auto owner = MakeOwner({dip});
    Frames(1);
    owner->Enter();
    // The first frame of 0.25 s reaches the action and enables the controller; the changed time
    // scale is checked one frame later.
    Frames(1);
    EXPECT_TRUE(slow->IsEnabled());
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    Frames(2); // 0.75 s of real time since the dip: still slow
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    // Now five frames, 1.25 s of real time, have passed since the dip began. In scaled time it
    // would be well under the duration of 1 s, so an end here shows that real time is counted.
    Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(slow->IsEnabled());
}

} // namespace

namespace {

// Covers references written as text: "Slow:TimeScaleController" names a child and a component on
// it, while "Fx" names the child object alone. After instantiating they must point into the copy.
TEST_F(EventDrivenControllerTest, TimelinesReadFromPrefabTextReachTheirTargetsInEachCopy)
{
    const char* text = R"({
  "name": "Car",
  "components": [
    {
      "type": "CarVisualDynamicController",
      "props": {
        "onSlopeStateController": {
          "actionList": [
            {"function": "TimeScale", "objectValue": "Slow:TimeScaleController"},
            {"function": "PlaySmoothFx", "objectValue": "Fx", "time": 0.5, "boolValue": true},
            {"function": "EnableObject", "sceneObjectValue": "Fx", "time": 1}
          ]
        }
      }
    }
  ],
  "children": [
    {"name": "Slow", "components": [{"type": "TimeScaleController"}]},
    {"name": "Fx", "active": false, "components": [{"type": "ParticleSystem"}, {"type": "ParticleSmoothStop", "props": {"fx": "Fx:ParticleSystem"}}]}
  ]
})";
    std::string error;
    // On a failed read the prefab is null, and the assertion below prints the reader's error text.
    auto prefab = Engine::PrefabJson::Read(text, "Car.json", &error);
    ASSERT_TRUE(prefab) << error;
    auto copy = Engine::Object::Instantiate(prefab);
    // A reference into the copy's component, so it is valid as long as the copy exists.
    const auto& actions = copy->GetComponent<CarVisualDynamicController>()->onSlopeStateController.actionList;
    ASSERT_EQ(actions.size(), 3u);
    auto fx = copy->transform().Find("Fx");
    auto slow = copy->transform().Find("Slow");
    ASSERT_TRUE(fx && slow);
    // Compared by address with the copy's own child; a reference still pointing at the prefab's
    // child would differ.
    EXPECT_EQ(actions[0].objectValue.Get(), slow->gameObject().GetComponent<TimeScaleController>().Get());
    EXPECT_EQ(actions[1].objectValue.Get(), &fx->gameObject()); // the object carrying the component will do
    EXPECT_EQ(actions[2].sceneObjectValue.Get(), &fx->gameObject());
    EXPECT_TRUE(actions[1].boolValue);
}

} // namespace
