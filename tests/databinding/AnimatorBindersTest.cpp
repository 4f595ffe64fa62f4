// Animator binders stepped frame by frame: parameters, pending triggers, timed trigger runs,
// animation-event calls, the star reveal and the delayed flip.
#include "BinderFixture.h"

#include <algorithm>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindingUtility.h"
#include "databinding/binders/AnimationEventCodeActionBinder.h"
#include "databinding/binders/AnimatorBinder.h"
#include "databinding/binders/AnimatorTriggerSequenceBinder.h"
#include "databinding/binders/TimedRevealBinders.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;
using Engine::Ref;
using Engine::Value;

namespace animbindertest {

// A model with a trigger, a flag and a star count.
class FxModel : public BindableObject {
public:
    ZANDREL_OBJECT(FxModel)
    std::shared_ptr<AnimatorTrigger> Trigger() const { return trigger; }
    bool Open() const { return open; }
    void SetOpen(bool v) { SetProperty(open, v, "Open"); }
    int32_t Stars() const { return stars; }
    void SetStars(int32_t v) { SetProperty(stars, v, "Stars"); }
    Value Target() const { return target; }
    // The binders receive this same instance through "Trigger", so a test fires them by calling
    // SetTrigger or ResetTrigger on it.
    std::shared_ptr<AnimatorTrigger> trigger = std::make_shared<AnimatorTrigger>();
    bool open = true;
    // Public, so a test can store a count without announcing it; SetStars is the form that
    // notifies.
    int32_t stars = 0;
    Value target;
};

class Receiver : public Engine::MonoBehaviour {
public:
    ZANDREL_OBJECT(Receiver)
    void Cheer() { ++cheers; }
    int cheers = 0;
};

} // namespace animbindertest

// "Trigger" and "Target" have a getter only, so a binding can read them but not write them.
ZANDREL_REFLECT(animbindertest::FxModel, Corvane::DataBinding::BindableObject)
{
    prop("Trigger", &animbindertest::FxModel::Trigger);
    prop("Open", &animbindertest::FxModel::Open, &animbindertest::FxModel::SetOpen);
    prop("Stars", &animbindertest::FxModel::Stars, &animbindertest::FxModel::SetStars);
    prop("Target", &animbindertest::FxModel::Target);
}
ZANDREL_REFLECT(animbindertest::Receiver, Engine::MonoBehaviour)
{
    // Registered by name because the event test passes the method as the string "Cheer".
    method("Cheer", &animbindertest::Receiver::Cheer);
}

namespace {

using animbindertest::FxModel;

// One parameter of each type. The layer has no transitions, so nothing consumes "Go": once set it
// stays set and GetBool can read it. For the same reason "Down" is entered only when something
// plays it directly.
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Open", "type": "Bool"},
                 {"name": "Level", "type": "Int"}, {"name": "Speed", "type": "Float"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true},
                                                                {"name": "Down", "length": 1}]}]
})";

class AnimatorBindersTest : public bindertest::BinderTest {
protected:
    // The base SetUp has to run first, as it creates the context. The source is then swapped for
    // the FxModel before a test adds its binders, so they bind to fx and not to the screen model.
    void SetUp() override
    {
        BinderTest::SetUp();
        fx = std::make_shared<FxModel>();
        context->SetSource(Value(fx));
        controller = Engine::AnimatorController::FromJson(kController);
    }
    Ref<Engine::Animator> Animated(const std::string& name)
    {
        return Child(name)->AddComponent<Engine::Animator>(controller);
    }
    std::shared_ptr<FxModel> fx;
    std::shared_ptr<Engine::AnimatorController> controller;
};

} // namespace

// A trigger set while the object is inactive is held in pendingTriggerFlag and handed to the
// animator on enable, provided that at most one frame has passed. With 0 or 1 frames "Go" is set
// after the enable; with 2 it has expired.
TEST_F(AnimatorBindersTest, ATriggerOnAnInactiveObjectWaitsOneFrameForTheEnable)
{
    struct Case {
        int framesInactive; // frames stepped between the trigger and the enable
        bool fires;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        auto animator = Animated("Door");
        auto binder = animator->gameObject().AddComponent<AnimatorBinder>();
        binder->path = "Trigger";
        binder->parameterType = AnimatorBinder::ParameterType::Trigger;
        binder->parameterName = "Go";
        // The binder binds in this frame. It must happen while the object is still active, or the
        // trigger below would have no listener.
        Frames();
        animator->gameObject().SetActive(false);
        fx->trigger->SetTrigger();
        EXPECT_TRUE(binder->pendingTriggerFlag);
        Frames(c.framesInactive);
        animator->gameObject().SetActive(true);
        EXPECT_EQ(animator->GetBool("Go"), c.fires) << c.framesInactive;
        // The flag is cleared on enable whether the trigger fired or expired, so it can't fire
        // again on a later enable.
        EXPECT_FALSE(binder->pendingTriggerFlag);
        // A live animator takes set and reset at once.
        fx->trigger->ResetTrigger();
        EXPECT_FALSE(animator->GetBool("Go"));
        fx->trigger->SetTrigger();
        EXPECT_TRUE(animator->GetBool("Go"));
        // All cases share fx->trigger, so the old door has to go before the next case, or its
        // binder would answer the next SetTrigger too.
        Engine::Object::DestroyImmediate(&animator->gameObject());
    }
}

TEST_F(AnimatorBindersTest, ParametersComeBackOnEnableAndFollowTheSource)
{
    auto animator = Animated("Door");
    auto boolBinder = animator->gameObject().AddComponent<AnimatorBinder>();
    boolBinder->path = "Open";
    boolBinder->parameterName = "Open";
    auto intBinder = animator->gameObject().AddComponent<AnimatorBinder>();
    intBinder->path = "Stars";
    intBinder->parameterType = AnimatorBinder::ParameterType::Int;
    intBinder->parameterName = "Level";
    // Written without a notification: the binders aren't bound yet and read the current value when
    // they bind in the first frame.
    fx->stars = 4;
    auto external = Child("Remote")->AddComponent<ExternalAnimatorBinder>();
    // This binder sits on another object and drives the door's animator through the reference. The
    // int property also feeds a Float parameter here, so 4 becomes 4.0.
    external->animator = animator;
    external->path = "Stars";
    external->parameterType = ExternalAnimatorBinder::ParameterType::Float;
    external->parameterName = "Speed";
    Frames();
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Level"), 4);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.0f);
    animator->gameObject().SetActive(false);
    // The animator is inactive at this moment, so the 5 can reach "Level" only when the object is
    // enabled again. No frame is stepped before the checks: the enable itself must restore the
    // parameters.
    fx->SetStars(5);
    animator->gameObject().SetActive(true);
    EXPECT_TRUE(animator->GetBool("Open")) << "the bool comes back after the animator's reset";
    EXPECT_EQ(animator->GetInteger("Level"), 5) << "the value set while inactive";
    fx->SetOpen(false);
    EXPECT_FALSE(animator->GetBool("Open"));

    log.clear();
    auto bad = Animated("Bad")->gameObject().AddComponent<AnimatorBinder>();
    // 9 matches no handled parameter type. The binder reports it and creates no binding, just as
    // the one on "Bare" does for want of an Animator.
    bad->parameterType = static_cast<AnimatorBinder::ParameterType>(9);
    auto bare = Child("Bare")->AddComponent<AnimatorBinder>();
    Frames();
    EXPECT_EQ(Count("Unknown parameter type 9"), 1);
    EXPECT_TRUE(bad->bindingList.empty());
    EXPECT_EQ(Count("Require Animator Component"), 1);
    EXPECT_TRUE(bare->bindingList.empty());
}

TEST_F(AnimatorBindersTest, ASequenceFiresByUnscaledTimeOnceUntilReset)
{
    auto own = Animated("Board");
    std::vector<Ref<Engine::Animator>> parts = {Animated("A"), Animated("B"), Animated("C")};
    auto sequence = own->gameObject().AddComponent<AnimatorTriggerSequenceBinder>();
    sequence->path = "Trigger";
    // Listed out of order: C at 0.6 s, A at 0, B at 0.3 s.
    sequence->parameterConfig = {{0.6f, parts[2], "Go"}, {0.0f, parts[0], "Go"}, {0.3f, parts[1], "Go"}};
    Frames();
    // One digit per animator in the order A, B, C, so "110" means that A and B have fired and C
    // has not.
    auto fired = [&] {
        std::string s;
        for (auto& p : parts) s += p->GetBool("Go") ? '1' : '0';
        return s;
    };
    // Scaled time stands still from here on, so the sequence can advance only on unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    fx->trigger->SetTrigger();
    const float dt = 0.125f; // exact in binary: the steps sum to exactly 0.25, 0.375, ...
    std::vector<std::string> seen;
    // After step n the clock is at n * 0.125 s. A (0 s) fires in step 1, B (0.3 s) in step 3 at
    // 0.375 s and C (0.6 s) in step 5 at 0.625 s. The order of the list plays no part.
    for (int i = 0; i < 8; ++i) {
        Engine::Step(dt);
        seen.push_back(fired());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "100", "110", "110", "111", "111", "111", "111"}));
    EXPECT_FALSE(sequence->playTrigger) << "done once every entry fired";

    // Nothing consumes the triggers, so they are cleared by hand; a '1' seen later then comes from
    // a new run.
    for (auto& p : parts) p->ResetTrigger("Go");
    fx->trigger->SetTrigger();
    // 60 frames are about 1 s, longer than the last delay of 0.6 s, so a run that had started
    // would show.
    Frames(60);
    EXPECT_EQ(fired(), "000") << "a second start without a reset plays nothing";
    fx->trigger->ResetTrigger();
    fx->trigger->SetTrigger();
    // One step of 0.125 s is enough for A's delay of 0 but not for B's 0.3 s, hence "100".
    Engine::Step(dt);
    EXPECT_EQ(fired(), "100") << "after a reset it plays again";
}

TEST_F(AnimatorBindersTest, AnimationEventsCallTheBoundObject)
{
    auto receiver = Child("Crowd")->AddComponent<animbindertest::Receiver>();
    fx->target = Corvane::DataBinding::BindingUtility::ObjectValue(receiver->gameObject());
    auto binder = Child("Clip")->AddComponent<AnimationEventCodeActionBinder>();
    binder->path = "Target";
    Frames();
    // The message carries the name of the method to call. The bound target is a game object, and
    // the call arrives at the Receiver component on it.
    binder->gameObject().SendMessage("AnimationCodeFunction", Value("Cheer"));
    EXPECT_EQ(receiver->cheers, 1);
}

TEST_F(AnimatorBindersTest, StarDownRevealsTheStarsThatExist)
{
    std::vector<Ref<Engine::GameObject>> stars;
    std::vector<Ref<Engine::Animator>> animators;
    for (int i = 0; i < 3; ++i) {
        animators.push_back(Animated("Star" + std::to_string(i)));
        // Both lists are filled in the same order, so one index means the same star in stars and
        // in starsAnimator.
        stars.push_back(Ref<Engine::GameObject>(&animators.back()->gameObject()));
    }
    auto binder = Child("Stars")->AddComponent<StarDownBinder>();
    binder->path = "Stars";
    binder->stars = stars;
    binder->starsAnimator = animators;
    binder->delayTime = 0.25f;
    binder->timeSpan = 0.125f;
    auto shown = [&] {
        std::string s;
        for (auto& st : stars) s += st->activeSelf() ? '1' : '0';
        return s;
    };
    Engine::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(shown(), "000") << "a count of 0 only hides";
    // 7 is more than the three stars in the lists, so the reveal has to stop at the last one and
    // not index past it.
    fx->SetStars(7);
    std::vector<std::string> seen;
    // Eight steps make 1 s, which covers the 0.25 s delay and three gaps of 0.125 s (0.625 s in
    // all).
    for (int i = 0; i < 8; ++i) {
        Engine::Step(0.125f);
        seen.push_back(shown());
    }
    // Collapses runs of equal neighbours, so the check is on the order of the reveal and not on
    // the exact step. A star that vanished and came back would still show up as an extra entry.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"000", "100", "110", "111"}))
        << "one star at a time on real time, at time scale 0, and no more stars than exist";
    EXPECT_TRUE(animators[2]->GetCurrentAnimatorStateInfo(0).IsName("Down"));
}

TEST_F(AnimatorBindersTest, DelayedFlip)
{
    auto a = Child("A");
    auto b = Child("B");
    // The two objects start in opposite states, so each flip must swap them: one binder both hides
    // and shows.
    b->SetActive(false);
    auto binder = Child("Flip")->AddComponent<DelayReverseObjectEnableBinder>();
    binder->sourcePath = "Trigger";
    binder->delayTime = 0.5f;
    binder->enableObjects = {a, b};
    Frames();
    Engine::Time::SetTimeScale(0.0f);
    struct Step {
        const char* action; // "set", "reset" or ""
        float dt;
        bool aActive;
    };
    // Reset before the delay: never flips. Set twice: the delay counts from the second set.
    for (const Step& s :
         {Step{"set", 0.3f, true}, Step{"reset", 0.3f, true}, Step{"", 0.3f, true}, Step{"set", 0.3f, true},
          Step{"set", 0.3f, true}, Step{"", 0.3f, false}, Step{"", 0.6f, false}}) {
        if (std::string(s.action) == "set") fx->trigger->SetTrigger();
        if (std::string(s.action) == "reset") fx->trigger->ResetTrigger();
        Engine::Step(s.dt);
        EXPECT_EQ(a->activeSelf(), s.aActive) << s.action;
        EXPECT_EQ(b->activeSelf(), !s.aActive) << s.action;
    }
    log.clear();
    // Created without a parent, so no DataContext is above it. The binder logs that when it
    // starts, in the next frame.
    Engine::GameObject::Create("Loose")->AddComponent<DelayReverseObjectEnableBinder>();
    Frames();
    EXPECT_EQ(Count("Failed to find DataContext"), 1);
}
