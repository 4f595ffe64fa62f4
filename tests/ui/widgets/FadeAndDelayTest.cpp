// Fades, delayed fade-ins, shakes and timed activation on the stepped clock.
#include <memory>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/DelayActivation.h"
#include "ui/widgets/ItemFadeIn.h"
#include "ui/widgets/ItemShakeEffect.h"
#include "ui/widgets/UIItemFade.h"

namespace fadetest {
// Steps fades, timed activation and a bound shake through exact frames and checks the state after
// each. FadeTest runs each of its cases at time scale 1 and 0: what follows real time must behave
// the same in both, and what follows game time must stand still at 0. The shake test stands
// outside that scheme, sets the time scale itself and fires the model's Hit trigger. Objects are
// configured while inactive, because the components take their starting state on activation.
class ShakeModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ShakeModel)
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& Hit() const { return hit; }
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> hit =
        std::make_shared<Corvane::DataBinding::AnimatorTrigger>();
};
} // namespace fadetest

ZANDREL_REFLECT(fadetest::ShakeModel, Corvane::DataBinding::BindableObject)
{
    // The name must match the sourcePath given to the shake effect.
    prop("Hit", &fadetest::ShakeModel::Hit);
}

namespace {
class FadeTest : public WidgetFixture, public ::testing::WithParamInterface<float> {
protected:
    // A fade on its own object with a group of the given alpha; fade time 0.5 s.
    Engine::Ref<UIItemFade> MakeFade(float alpha)
    {
        auto go = Engine::GameObject::Create("Fade");
        // Inactive until the group and its alpha are in place, since the shown flag is derived
        // from the alpha on activation: 1 gives shown, 0 gives hidden.
        go->SetActive(false);
        auto group = go->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(alpha);
        auto fade = go->AddComponent<UIItemFade>();
        fade->canvasGroup = group;
        go->SetActive(true);
        return fade;
    }
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // At scale 0 the steps passed to Frames still advance real time, and the fades have to
        // finish on that alone.
        Engine::Time::SetTimeScale(GetParam());
    }
    static constexpr float dt = 0.125f; // fade time / 4, exact in binary
};
} // namespace

TEST_P(FadeTest, FadeInOnAnOpaqueGroupOnlyMarksItShownAndFadeOutWhileInactiveDoesNothing)
{
    auto fade = MakeFade(1.0f);
    EXPECT_TRUE(fade->IsShowing());
    // Flag and interactable are both put in the wrong state on purpose, so that it shows which of
    // them DoFadeIn touches.
    fade->SetIsShowing(false);
    fade->canvasGroup->SetInteractable(false);
    fade->DoFadeIn();
    EXPECT_TRUE(fade->IsShowing());
    EXPECT_FALSE(fade->fadeRoutine);
    EXPECT_FALSE(fade->canvasGroup->interactable()) << "nothing but the flag";

    fade->canvasGroup->SetInteractable(true);
    // With the object inactive, DoFadeOut must return before changing anything; the three checks
    // cover the flag, the interactable state and the alpha.
    fade->gameObject().SetActive(false);
    fade->DoFadeOut();
    EXPECT_TRUE(fade->IsShowing());
    EXPECT_TRUE(fade->canvasGroup->interactable());
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f);

    auto hidden = MakeFade(0.0f);
    EXPECT_FALSE(hidden->IsShowing());
}

TEST_P(FadeTest, AFadeOutDuringAFadeInStartsFromTheAlphaReachedAndEndsAfterFadeTime)
{
    auto fade = MakeFade(0.0f);
    fade->canvasGroup->SetInteractable(false);
    fade->DoFadeIn();
    EXPECT_TRUE(fade->IsShowing());
    // Progress is 0.25 and then 0.5 of the fade time. Lerping from the alpha reached gives 0.25,
    // then 0.25 + 0.75 × 0.5 = 0.625, where a straight ramp would stand at 0.5.
    Frames(2, dt);
    const float reached = fade->canvasGroup->alpha();
    EXPECT_GT(reached, 0.5f) << "each step lerps from the alpha reached: it eases out";
    EXPECT_LT(reached, 1.0f);

    fade->DoFadeOut();
    // The flag and the interactable state change in the call itself, before any frame has run.
    EXPECT_FALSE(fade->IsShowing());
    EXPECT_FALSE(fade->canvasGroup->interactable());
    Frames(1, dt);
    // One frame is a quarter of the fade time, which leaves three quarters of the starting alpha.
    EXPECT_NEAR(fade->canvasGroup->alpha(), reached * 0.75f, 1e-5f) << "from the alpha reached, not from 1";
    Frames(2, dt);
    EXPECT_GT(fade->canvasGroup->alpha(), 0.0f);
    Frames(1, dt);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0.0f) << "exactly fadeTime after the fade-out began";

    fade->DoFadeIn();
    // Three frames are 0.375 s of the 0.5 s; the fourth completes the fade.
    Frames(3, dt);
    EXPECT_FALSE(fade->canvasGroup->interactable()) << "interactable only at the end";
    Frames(1, dt);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(fade->canvasGroup->interactable());
}

TEST_P(FadeTest, ItemFadeInStaysHiddenForItsDelayThenFadesInLinearly)
{
    auto go = Engine::GameObject::Create("Item");
    go->SetActive(false);
    auto group = go->AddComponent<Engine::CanvasGroup>();
    auto item = go->AddComponent<ItemFadeIn>();
    item->canvasGroup = group;
    item->delayTime = 0.3f;
    item->fadeInTime = 0.2f;
    go->SetActive(true);

    item->DoFadeIn(); // at real time 0
    // Frames steps 0.1 s here, so these two end at 0.1 and 0.2 s, inside the delay of 0.3 s.
    for (int i = 1; i <= 2; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << i;
        EXPECT_FALSE(group->interactable()) << i;
    }
    Frames(1); // 0.3 s
    // Unlike UIItemFade, this one becomes interactable when the fade starts, while the alpha is
    // still 0.
    EXPECT_TRUE(group->interactable());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Frames(1);
    // 0.1 s of the 0.2 s fade.
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f) << "linear";
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    item->ActiveItem();
    EXPECT_TRUE(group->interactable());
}

TEST_P(FadeTest, DelayedActivationFollowsItsClock)
{
    auto scaled = AddRect("Scaled", {10, 10}, nullptr, false);
    // Two objects with the same 0.5 s limit, one on game time and one on real time, so that only
    // the clock tells them apart.
    auto disable = scaled->gameObject().AddComponent<DelayDisableObject>();
    disable->autoDisableTime = 0.5f;
    scaled->gameObject().SetActive(true);
    auto unscaled = AddRect("Unscaled", {10, 10}, nullptr, false);
    auto disableReal = unscaled->gameObject().AddComponent<DelayDisableObject>();
    disableReal->autoDisableTime = 0.5f;
    disableReal->unscaleTime = true;
    unscaled->gameObject().SetActive(true);

    auto shown = AddRect("Shown", {10, 10});
    auto hiddenChild = AddRect("Hidden", {10, 10});
    hiddenChild->gameObject().SetActive(false);
    // The holder carries both components, so switching it off and on later restarts the two
    // together.
    auto holder = AddRect("Holder", {10, 10}, nullptr, false);
    auto enable = holder->gameObject().AddComponent<DelayEnableObject>();
    enable->delayTime = 0.25f;
    enable->objects = {Engine::Ref<Engine::GameObject>(&shown->gameObject())};
    auto reverse = holder->gameObject().AddComponent<DelayReverseObject>();
    reverse->delayTime = 0.25f;
    reverse->reverseObjects = {Engine::Ref<Engine::GameObject>(&hiddenChild->gameObject())};
    holder->gameObject().SetActive(true);
    EXPECT_FALSE(shown->gameObject().activeSelf()) << "switched off while it waits";

    Frames(1, dt);
    EXPECT_FALSE(shown->gameObject().activeSelf());
    EXPECT_FALSE(hiddenChild->gameObject().activeSelf());
    // The second frame reaches the 0.25 s delay. This must hold at time scale 0 as well, so both
    // components wait in real time.
    Frames(1, dt);
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_TRUE(hiddenChild->gameObject().activeSelf()) << "flipped";
    // Five frames in all make 0.625 s, past the 0.5 s limit of the two disabling objects.
    Frames(3, dt);
    EXPECT_FALSE(unscaled->gameObject().activeSelf());
    EXPECT_EQ(scaled->gameObject().activeSelf(), GetParam() == 0.0f) << "game time stands still at scale 0";

    holder->gameObject().SetActive(false);
    // Switching the holder off hides its objects again at once, without waiting for the next
    // activation.
    EXPECT_FALSE(shown->gameObject().activeSelf());
    holder->gameObject().SetActive(true);
    EXPECT_FALSE(hiddenChild->gameObject().activeSelf()) << "its remembered flag again";
    // Fifty frames are 6.25 s: long enough to show that the reversal happens once per activation
    // and does not flip back, and that the scaled object still waits at scale 0.
    Frames(50, dt);
    EXPECT_TRUE(hiddenChild->gameObject().activeSelf());
    EXPECT_EQ(scaled->gameObject().activeSelf(), GetParam() == 0.0f);
}

// The parameter is exactly one of these two values, which is why the tests can compare it with
// 0.0f directly.
INSTANTIATE_TEST_SUITE_P(TimeScales, FadeTest, ::testing::Values(1.0f, 0.0f));

TEST_F(WidgetFixture, AShakeFollowsItsBoundTriggerAndRestartsFromWhereTheObjectIs)
{
    Engine::Random::InitState(7);
    auto model = std::make_shared<fadetest::ShakeModel>();
    auto root = Engine::GameObject::Create("View");
    auto dc = root->AddComponent<Corvane::DataBinding::DataContext>();
    auto go = Engine::GameObject::Create("Shaker");
    go->transform().SetParent(&root->transform(), false);
    go->SetActive(false);
    auto shake = go->AddComponent<ItemShakeEffect>();
    shake->sourcePath = "Hit";
    shake->shakeIntensity = 2.0f;
    // The frequency value acts as the length of one jolt in seconds: out during the first half and
    // at rest at the start during the second.
    shake->shakeFrequency = 0.2f;
    shake->shakeDuration = 1.0f;
    go->SetActive(true);
    // Moved after activation, so the check of startPosition proves that it is taken when the
    // trigger fires.
    go->transform().SetPosition(Engine::Vector3(1, 1, 0));
    dc->SetSource(Engine::Value(model));
    Frames(1);
    ASSERT_EQ(shake->TriggerEvent(), model->hit);

    model->hit->SetTrigger();
    EXPECT_TRUE(shake->enableShake);
    EXPECT_EQ(shake->startPosition, Engine::Vector3(1, 1, 0));
    const float jolt = (shake->targetPosition - shake->startPosition).magnitude();
    EXPECT_GT(jolt, 0.0f);
    EXPECT_LE(jolt, 2.0f + 1e-4f) << "a point of the sphere of that radius, flattened";
    EXPECT_FLOAT_EQ(shake->targetPosition.z, 0.0f);
    // 0.05 s of 0.2 s is a quarter of the jolt, which is half of its outward part.
    Frames(1, 0.05f); // a quarter of a jolt: half way out
    const Engine::Vector3 halfOut = Engine::Vector3::Lerp(shake->startPosition, shake->targetPosition, 0.5f);
    EXPECT_LT((go->transform().position() - halfOut).magnitude(), 1e-4f);

    const Engine::Vector3 offCentre = go->transform().position();
    // Fired while displaced: the current position becomes the new start and the elapsed time goes
    // back to 0.
    model->hit->SetTrigger();
    EXPECT_EQ(shake->startPosition, offCentre) << "fired again: from where it is";
    EXPECT_FLOAT_EQ(shake->duration, 0.0f);
    // 0.15 s is three quarters of the jolt, past its half-way point, so the object is back at its
    // start.
    Frames(1, 0.15f); // the second half of a jolt sits at the start
    EXPECT_EQ(go->transform().position(), offCentre);

    Engine::Time::SetTimeScale(0.0f);
    // Three seconds of real time, far more than the shake lasts, must not advance it while the
    // scale is 0.
    Frames(30);
    EXPECT_TRUE(shake->enableShake) << "game time";
    Engine::Time::SetTimeScale(1.0f);
    // One more second of game time on top of the 0.15 s passes the duration of 1 s, and the object
    // ends at its start position.
    Frames(10);
    EXPECT_FALSE(shake->enableShake);
    EXPECT_EQ(go->transform().position(), offCentre);

    model->hit->SetTrigger();
    Frames(1, 0.05f);
    // Resetting during the outward part stops the shake and puts the object back in the same call,
    // with no frame in between.
    model->hit->ResetTrigger();
    EXPECT_FALSE(shake->enableShake);
    EXPECT_EQ(go->transform().position(), offCentre);

    // Has no parent and so no DataContext above it; the lookup failure is logged.
    auto lost = Engine::GameObject::Create("Lost")->AddComponent<ItemShakeEffect>();
    lost->sourcePath = "Hit";
    Frames(1);
    EXPECT_TRUE(Logged("Failed to find DataContext"));
}
