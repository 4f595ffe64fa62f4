// Changeable values: numbers that run from a start to a target value on tweens.
#include "BinderFixture.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/ChangeableValueBinders.h"
#include "databinding/binders/FillAmountBinder.h"
#include "databinding/binders/RichTextBinder.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Corvane::DataBinding;
using Engine::Ref;
using Engine::Value;

namespace changetest {

// Source for the ChangeableValueBinder test. The runner there is given only a path and a duration,
// so its trigger and its two end values have to come from the properties registered under these
// names.
class Counter : public BindableObject {
public:
    ZANDREL_OBJECT(Counter)
    float Gold() const { return gold; }
    void SetGold(float v)
    {
        ++goldWrites;
        // Announces Gold, which is how other binders on the same path follow a running value.
        // Writing the field directly tells nobody.
        SetProperty(gold, v, "Gold");
    }
    std::shared_ptr<AnimatorTrigger> ChangeTrigger() const { return trigger; }
    float ChangeStartValue() const { return start; }
    float ChangeEndValue() const { return end; }
    float gold = 0.0f, start = 0.0f, end = 1.0f;
    int goldWrites = 0;
    std::shared_ptr<AnimatorTrigger> trigger = std::make_shared<AnimatorTrigger>();
};

// Records the values it is given.
class Gauge : public Engine::MonoBehaviour, public ICustomChangeable {
public:
    ZANDREL_OBJECT(Gauge)
    float ChangeableValue() const override { return values.empty() ? 0.0f : values.back(); }
    void SetChangeableValue(float value) override { values.push_back(value); }
    // The full history, so a test can count the writes as well as read the latest. An empty one
    // reads back as 0.
    std::vector<float> values;
};

} // namespace changetest

ZANDREL_REFLECT(changetest::Counter, Corvane::DataBinding::BindableObject)
{
    // Gold alone has a setter, since the run writes to it; the trigger and the end values are only
    // read.
    prop("Gold", &changetest::Counter::Gold, &changetest::Counter::SetGold);
    prop("ChangeTrigger", &changetest::Counter::ChangeTrigger);
    prop("ChangeStartValue", &changetest::Counter::ChangeStartValue);
    prop("ChangeEndValue", &changetest::Counter::ChangeEndValue);
}
ZANDREL_REFLECT(changetest::Gauge, Engine::MonoBehaviour)
{
    implements<ICustomChangeable>();
}

namespace {

using changetest::Gauge;

class ChangeableValueTest : public bindertest::BinderTest {
protected:
    // An auto binder from `start` to the model's Volume, onto a Gauge, with an effect object.
    Ref<ChangeableValueAutoBinder> GaugeBinder(float start, float target)
    {
        model->volume = target;
        auto go = Child("Gauge");
        gauge = go->AddComponent<Gauge>();
        fx = Child("Fx");
        // Inactive until every field is set, so the enable at the end sees the complete setup.
        // Start follows in a later frame, which the equal-values test relies on.
        go->SetActive(false);
        auto binder = go->AddComponent<ChangeableValueAutoBinder>();
        binder->componentType = ChangeableValueAutoBinder::ComponentType::Custom;
        binder->fixedStartValue = start;
        binder->targetValuePath = "Volume";
        binder->fxObject = fx;
        go->SetActive(true);
        return binder;
    }
    Ref<Gauge> gauge;
    Ref<Engine::GameObject> fx;
};

} // namespace

TEST_F(ChangeableValueTest, TextShowsWholeNumbersTruncated)
{
    model->volume = 10.0f;
    auto binder = Make<ChangeableValueAutoBinder, Engine::Text>("Count", [](auto& b, auto&) {
        b.targetValuePath = "Volume";
        b.changeType = Engine::Ease::Linear;
    });
    // Scaled time stands still from here, so reaching 10 proves that the run uses unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    std::vector<std::string> shown;
    for (int i = 0; i < 50; ++i) {
        Frames();
        // Sampled after every frame, because a decimal point could show up in the intermediate
        // values and not in the final one.
        shown.push_back(binder->gameObject().GetComponent<Engine::Text>()->text());
    }
    EXPECT_EQ(shown.back(), "10") << "on unscaled time";
    for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    struct Case {
        ChangeableValueAutoBinder::ValueType type;
        float value;
        std::string text;
    };
    using VT = ChangeableValueAutoBinder::ValueType;
    // Int cuts towards zero: -1.5 gives -1, where rounding down would give -2. Float keeps its
    // fraction.
    for (const Case& c : {Case{VT::Int, 9.99f, "9"}, Case{VT::Int, -1.5f, "-1"}, Case{VT::Float, 2.5f, "2.5"}}) {
        binder->valueType = c.type;
        binder->SetCurrentValue(c.value);
        EXPECT_EQ(binder->gameObject().GetComponent<Engine::Text>()->text(), c.text) << c.value;
    }
}

TEST_F(ChangeableValueTest, EqualStartAndTargetSetOnceAndKeepTheEffectHidden)
{
    auto binder = GaugeBinder(10.0f, 10.0f);
    Frames(60);
    // A single write in 60 frames. The enable wrote 0, and because start and target are both 10 no
    // run followed, so the gauge first receives 10 at the next enable.
    EXPECT_EQ(gauge->values, std::vector<float>{0.0f}) << "the enable shows the start value before Start sets it";
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FLOAT_EQ(binder->StartValue(), 10.0f);
    binder->gameObject().SetActive(false);
    binder->gameObject().SetActive(true);
    Frames(60);
    EXPECT_EQ(gauge->values, (std::vector<float>{0.0f, 10.0f})) << "once per enable, no tween";
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(ChangeableValueTest, ADisableStopsTheRunAndAnEnableStartsItAgain)
{
    auto binder = GaugeBinder(2.0f, 10.0f);
    Frames(10);
    ASSERT_FALSE(gauge->values.empty());
    // Ten frames leave the run between its ends, so the disable below interrupts a tween that is
    // really in progress.
    const float midway = gauge->values.back();
    EXPECT_GT(midway, 2.0f);
    EXPECT_LT(midway, 10.0f);
    binder->gameObject().SetActive(false);
    const size_t written = gauge->values.size();
    Frames(60);
    EXPECT_EQ(gauge->values.size(), written) << "stopped where it was";
    // The effect object belongs to completion, and an interrupted run never got there.
    EXPECT_FALSE(fx->activeSelf());
    binder->gameObject().SetActive(true);
    // Checked before any frame passes, so the start value is written by the enable itself.
    EXPECT_FLOAT_EQ(gauge->values.back(), 2.0f) << "restarts from the start value";
    Frames(60);
    EXPECT_FLOAT_EQ(gauge->values.back(), 10.0f);
    EXPECT_TRUE(fx->activeSelf()) << "shown on completion";

    // Emptied so that the count below covers only the binder that lacks its component.
    log.clear();
    auto bare = Child("Bare");
    bare->SetActive(false);
    auto lonely = bare->AddComponent<ChangeableValueAutoBinder>();
    lonely->componentType = ChangeableValueAutoBinder::ComponentType::ImageFill;
    lonely->targetValuePath = "Volume";
    bare->SetActive(true);
    // Many frames, to show that the missing Image is reported once and not on every update.
    Frames(60);
    EXPECT_EQ(Count("Require Image Component"), 1) << "logged once";
}

TEST_F(ChangeableValueTest, TheSourcePropertyRunsToTheEndValueAndEveryBinderFollows)
{
    auto counter = std::make_shared<changetest::Counter>();
    context->SetSource(Value(counter));
    auto go = Child("Bar");
    auto image = go->AddComponent<Engine::Image>();
    auto fill = go->AddComponent<FillAmountBinder>();
    fill->path = "Gold";
    auto runner = Child("Runner")->AddComponent<ChangeableValueBinder>();
    runner->path = "Gold";
    runner->duration = 0.5f;
    // Written straight to the field. No notice is needed, as the fill binder reads the value when
    // it binds in the next frame.
    counter->gold = 0.25f;
    Frames();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    counter->trigger->SetTrigger();
    // No frame has run since the trigger fired, so the jump from 0.25 to the start value happens
    // inside SetTrigger.
    EXPECT_FLOAT_EQ(counter->gold, 0.0f) << "the start value at once";
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    Frames(15);
    EXPECT_GT(counter->gold, 0.0f);
    EXPECT_LT(counter->gold, 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), counter->gold) << "the other binder follows";
    // Together with the 15 frames above this exceeds the half-second duration.
    Frames(30);
    EXPECT_FLOAT_EQ(counter->gold, 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    counter->trigger->ResetTrigger();
    EXPECT_FLOAT_EQ(counter->gold, 0.0f) << "a reset puts the start value back";

    // On scaled time: nothing moves while the game is paused.
    counter->trigger->SetTrigger();
    // Unlike the auto binder in the text test, this run stands still at its start value for as
    // long as the scale is 0.
    Engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(counter->gold, 0.0f);
}
