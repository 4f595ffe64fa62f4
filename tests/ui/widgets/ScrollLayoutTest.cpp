// The scroll and layout components: the news ticker, scroll bar hints, the overlay that hides while
// pages scroll, sizes taken from the layout content, and panels fitted into the safe area.
#include <algorithm>
#include <memory>

#include "engine/Input.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIDriver.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/EndScrollAnimTrigger.h"
#include "ui/widgets/LayoutHelpers.h"
#include "ui/widgets/NewsScrolling.h"
#include "ui/widgets/ScrollBarHint.h"
#include "ui/widgets/UIAutoScrollRect.h"
#include "ui/widgets/UIItemFade.h"

namespace {
using Engine::Vector2;

// Builds small UI components on bare rects, runs frames by hand and compares the resulting
// positions, alpha, anchors or widths. Components that act on being enabled are mostly put
// together on an inactive object and then switched on, so a test's frame count starts at a known
// moment. The ticker tests pass dt to keep float sums exact; the others use the fixture's default
// step, which the overlay test's timings put at 0.1 s. Expected numbers therefore depend on both
// the sizes set up here and the number of frames run.
class ScrollLayoutTest : public WidgetFixture {
protected:
    // A ticker over a 200 x 50 view whose content is 400 wide, at 100 content units a second.
    Engine::Ref<NewsScrolling> MakeTicker()
    {
        // Touches reach the ticker through the event system, so the touch test depends on this
        // object being there.
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto view = AddRect("View", {200, 50}, nullptr, false);
        // Gives the view a graphic that a touch can hit; the rect alone draws nothing.
        view->gameObject().AddComponent<Engine::Image>();
        auto scroll = view->gameObject().AddComponent<UIAutoScrollRect>();
        auto content = AddRect("Content", {400, 50}, view.Get());
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(0, 1));
        content->SetPivot(Vector2(0, 1));
        content->SetAnchoredPosition(Vector2(0, 0));
        scroll->content = content;
        scroll->vertical = false;
        // The ticker runs from -1 to 2 in normalized position, outside the usual 0 to 1, so limits
        // would hold it back. Inertia would let the content glide after a release and spoil the
        // check of the held position.
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        auto ticker = view->gameObject().AddComponent<NewsScrolling>();
        ticker->speed = 100.0f;
        view->gameObject().SetActive(true);
        return ticker;
    }
    // The group is assigned while the object is still inactive, so the fade has it from the moment
    // it is enabled.
    Engine::Ref<UIItemFade> MakeHint(const std::string& name)
    {
        auto rect = AddRect(name, {20, 20}, nullptr, false);
        auto group = rect->gameObject().AddComponent<Engine::CanvasGroup>();
        auto fade = rect->gameObject().AddComponent<UIItemFade>();
        fade->canvasGroup = group;
        rect->gameObject().SetActive(true);
        return fade;
    }
    static constexpr float dt = 0.125f; // exact in binary: eight frames make the second
};
} // namespace

TEST_F(ScrollLayoutTest, ATickerRunsItsContentFullyOutAndInAgain)
{
    auto ticker = MakeTicker();
    auto& scroll = *ticker->scrollRect;
    Frames(7, dt); // the pause of a second after enabling
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    // The hidden width, 400 - 200 = 200 units, counts as 1. At -1 the content's left edge stands
    // at the view's right edge; at 2 the content has moved 400 to the left and its right edge
    // stands at the view's left one. The speed is 100 / 200 = 0.5 a second.
    EXPECT_FLOAT_EQ(ticker->validStartPosition, -1.0f);
    EXPECT_FLOAT_EQ(ticker->validEndPosition, 2.0f);
    EXPECT_FLOAT_EQ(ticker->validSpeed, 0.5f);
    Frames(1, dt);
    // The eighth frame completes the pause and already moves the content: 0.5 * 0.125 = 0.0625.
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0625f);
    float lowest = 0.0f, highest = 0.0f;
    int restarts = 0;
    float last = 0.0f;
    // A pass from -1 to 2 takes 3 / 0.0625 = 48 steps, so 150 frames leave room for two restarts;
    // the first comes sooner because this run began at 0.
    for (int i = 0; i < 150; ++i) {
        Frames(1, dt);
        const float p = ticker->curPosition;
        // The position otherwise grows, so a drop marks a jump back to the start.
        if (p < last) ++restarts;
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        last = p;
    }
    EXPECT_GE(restarts, 2);
    EXPECT_NEAR(lowest, -1.0f, 1e-3f) << "enters from the right";
    // One step beyond validEndPosition: the position may pass 2 before the restart follows, hence
    // 2 + 0.0625.
    EXPECT_NEAR(highest, 2.0625f, 1e-3f) << "leaves fully on the left";
    EXPECT_FLOAT_EQ(scroll.startPosition, -1.0f);
}

TEST_F(ScrollLayoutTest, TouchingTheTickerHoldsItUntilASecondAfterRelease)
{
    auto ticker = MakeTicker();
    auto& scroll = *ticker->scrollRect;
    Frames(11, dt);
    // Frames 8 to 11 move the content: 4 * 0.0625 = 0.25.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.25f, 1e-4f);
    Vector2 p;
    ASSERT_TRUE(Engine::UIDriver::ScreenPointOf("View", p));
    // Press and movement get a frame each, so the event system sees a press first and then a drag
    // of 20 to the left.
    Engine::Input::BeginTouch(0, p);
    Frames(1, dt);
    Engine::Input::MoveTouch(0, p + Vector2(-20, 0));
    Frames(1, dt);
    EXPECT_TRUE(scroll.drag);
    // Read after the drag, since the finger may have shifted the content away from 0.25.
    const float held = scroll.horizontalNormalizedPosition();
    // 20 frames are 2.5 s, longer than the pause, so the wait cannot have been counting from the
    // press.
    Frames(20, dt);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), held) << "stands while touched";
    Engine::Input::EndTouch(0);
    Frames(7, dt);
    EXPECT_FALSE(scroll.drag);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), held) << "a second's pause";
    Frames(1, dt);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), held + 0.0625f, 1e-4f) << "from where it was left";
}

TEST_F(ScrollLayoutTest, ScrollBarHintsShowWhereThereIsMore)
{
    struct Case {
        float value;
        bool lower, upper;
    };
    for (const Case& c : {Case{0.05f, false, true}, Case{0.5f, true, true}, Case{0.95f, true, false}}) {
        auto minHint = MakeHint("Min");
        auto maxHint = MakeHint("Max");
        auto bar = AddRect("Bar", {20, 200}, nullptr, false);
        auto scrollbar = bar->gameObject().AddComponent<Engine::Scrollbar>();
        // Set silently and before the hint component exists, so the first state must come from the
        // hint reading the bar's value, not from a change event.
        scrollbar->SetValueWithoutNotify(c.value);
        auto hint = bar->gameObject().AddComponent<ScrollBarHint>();
        hint->minHint = minHint;
        hint->maxHint = maxHint;
        hint->scrollBar = scrollbar;
        bar->gameObject().SetActive(true);
        // Six default steps (0.6 s) are enough for the fades to finish, so alpha can be compared
        // with exactly 0 or 1.
        Frames(6);
        EXPECT_EQ(minHint->IsShowing(), c.lower) << c.value;
        EXPECT_EQ(maxHint->IsShowing(), c.upper) << c.value;
        EXPECT_FLOAT_EQ(minHint->canvasGroup->alpha(), c.lower ? 1.0f : 0.0f) << c.value;
        EXPECT_FLOAT_EQ(maxHint->canvasGroup->alpha(), c.upper ? 1.0f : 0.0f) << c.value;

        // Coming from either end, the missing hint must now appear. In the 0.5 case the value
        // stays the same and both hints simply remain.
        scrollbar->SetValue(0.5f);
        Frames(6);
        EXPECT_TRUE(minHint->IsShowing());
        EXPECT_TRUE(maxHint->IsShowing());
        EXPECT_FLOAT_EQ(minHint->canvasGroup->alpha(), 1.0f);
        // The next case builds objects of the same names, so these are removed first, with a frame
        // for the destruction to take effect.
        for (auto* go : {&minHint->gameObject(), &maxHint->gameObject(), &bar->gameObject()})
            Engine::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(ScrollLayoutTest, APageScrollHidesTheOverlayAndASecondScrollRestartsTheAutoHideWait)
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    // The component addresses parameters by name, so the controller declares them here; Hide and
    // Show must match startAnimTrigger and endAnimTrigger below.
    for (const char* b : {"HideState", "EnableAuto"})
        controller->parameters.push_back({b, Engine::AnimatorControllerParameterType::Bool});
    for (const char* t : {"AutoHide", "Hide", "Show"})
        controller->parameters.push_back({t, Engine::AnimatorControllerParameterType::Trigger});
    Engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    for (const char* name : {"Shown", "AutoHidden"}) {
        Engine::AnimatorState state;
        state.name = name;
        layer.states.push_back(state);
    }
    // The sole transition, with no source state named, and it needs AutoHide. Finding the animator
    // in AutoHidden later therefore proves that this trigger was set.
    layer.transitions.push_back({std::nullopt, "AutoHidden", {{Engine::AnimatorConditionMode::If, "AutoHide"}}});
    controller->layers.push_back(layer);

    auto pages = AddRect("Pages", {200, 100});
    pages->gameObject().AddComponent<Engine::ScrollRect>();
    auto snap = pages->gameObject().AddComponent<Engine::HorizontalScrollSnap>();
    auto overlay = AddRect("Overlay", {100, 100}, nullptr, false);
    auto animator = overlay->gameObject().AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto trigger = overlay->gameObject().AddComponent<EndScrollAnimTrigger>();
    trigger->targetScroll = snap;
    trigger->targetAnimator = animator;
    trigger->startAnimTrigger = "Hide";
    trigger->endAnimTrigger = "Show";
    overlay->gameObject().SetActive(true);
    Frames(1);
    // The test sets neither flag itself: enabling the component is what turns EnableAuto on.
    EXPECT_TRUE(animator->GetBool("EnableAuto"));
    EXPECT_FALSE(animator->GetBool("HideState"));

    // Raised by hand, so the reaction to a page change is tested without moving any page.
    snap->OnSelectionChangeStartEvent.Raise();
    EXPECT_TRUE(trigger->hide);
    EXPECT_TRUE(animator->GetBool("HideState"));
    snap->OnSelectionChangeEndEvent.Raise(1);
    EXPECT_FALSE(trigger->hide);
    EXPECT_FALSE(animator->GetBool("HideState"));
    Engine::Time::SetTimeScale(0.0f); // the wait is on real time
    // 15 steps of 0.1 s place the second scroll 1.5 s into the first wait.
    Frames(15);
    snap->OnSelectionChangeStartEvent.Raise();
    snap->OnSelectionChangeEndEvent.Raise(2);
    Frames(10); // 2.5 s after the first end, 1 s after the second
    EXPECT_FALSE(trigger->hide) << "the first wait was stopped";
    // Brings the time to 2 s after the second end. The wait thus lies between 1 s and 2 s, so the
    // first one, left running, would have hidden the overlay by the check at 2.5 s.
    Frames(10);
    EXPECT_TRUE(trigger->hide);
    EXPECT_TRUE(animator->GetBool("HideState"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("AutoHidden"));

    // Shows the overlay again and turns automatic hiding off; ForceHide below works even so.
    trigger->OnClickDetailButton();
    EXPECT_FALSE(trigger->hide);
    EXPECT_FALSE(animator->GetBool("EnableAuto"));
    trigger->ForceHide();
    EXPECT_TRUE(trigger->hide);
    EXPECT_TRUE(animator->GetBool("HideState"));
}

TEST_F(ScrollLayoutTest, ANewSafeAreaReanchorsEveryPanelInTheNextFrame)
{
    auto top = AddRect("Top", {100, 100});
    auto bottom = AddRect("Bottom", {100, 100});
    auto fitter = Engine::GameObject::Create("Bounds")->AddComponent<SetCanvasBounds>();
    fitter->panels = {top, bottom};
    // The anchors are the area divided by the screen size. The expected values fit a screen of
    // 1000 x 500: 50 / 500 = 0.1 and (50 + 400) / 500 = 0.9 in height, the full range in width.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 50, 1000, 400));
    Frames(1);
    for (auto& panel : {top, bottom}) {
        EXPECT_EQ(panel->anchorMin(), Vector2(0, 0.1f));
        EXPECT_EQ(panel->anchorMax(), Vector2(1, 0.9f));
    }
    // Size and area change before the same frame, so the fitter meets them as a pair: 50 / 500 =
    // 0.1 and 450 / 500 = 0.9, now in width.
    Engine::Screen::SetResolution(500, 1000); // turned
    Engine::Screen::SetSafeArea(Engine::Rect(50, 0, 400, 1000));
    Frames(1);
    for (auto& panel : {top, bottom}) {
        EXPECT_EQ(panel->anchorMin(), Vector2(0.1f, 0));
        EXPECT_EQ(panel->anchorMax(), Vector2(0.9f, 1));
    }
    // Moved by hand as a marker: a fitter that wrote its anchors in each frame would put 0.1 back.
    top->SetAnchorMin(Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(top->anchorMin(), Vector2(0, 0)) << "nothing while the safe area stays";
}

TEST_F(ScrollLayoutTest, AContentTakesItsSizeFromItsLayoutOneFrameAfterItsChildrenChange)
{
    auto row = AddRect("Row", {10, 10}, nullptr, false);
    auto group = row->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    // The group leaves the children their own widths, so the row's preferred width is the plain
    // sum 120 + 80 = 200.
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    auto fit = row->gameObject().AddComponent<ContentSizeWithChild>();
    fit->horizontal = true;
    row->gameObject().SetActive(true);
    // Lets the enabling pass while the row is empty, so the growth below comes from the children
    // added afterwards.
    Frames(1);
    AddRect("A", {120, 10}, row.Get());
    AddRect("B", {80, 10}, row.Get());
    EXPECT_FLOAT_EQ(row->rect().width, 10.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(row->rect().width, 200.0f);
    EXPECT_FLOAT_EQ(row->rect().height, 10.0f) << "only the chosen axis";
}

TEST_F(ScrollLayoutTest, ADelayedLayoutRebuildsItselfTwoFramesAfterEnabling)
{
    auto makeRow = [&](const std::string& name, bool delayed) {
        auto row = AddRect(name, {300, 20}, nullptr, false);
        // The cast gives both branches of the conditional one pointer type, so the setting below
        // serves either component.
        Engine::HorizontalOrVerticalLayoutGroup* group =
            delayed ? static_cast<Engine::HorizontalOrVerticalLayoutGroup*>(
                          row->gameObject().AddComponent<DelaySetHorizontalLayout>().Get())
                    : row->gameObject().AddComponent<Engine::HorizontalLayoutGroup>().Get();
        // Expansion would stretch the item over the row's 300 and hide its preferred width.
        group->childForceExpandWidth = false;
        auto item = AddRect(name + "Item", {10, 20}, row.Get());
        auto element = item->gameObject().AddComponent<Engine::LayoutElement>();
        element->preferredWidthValue = 50;
        row->gameObject().SetActive(true);
        return std::make_pair(item, element);
    };
    auto [plainItem, plainElement] = makeRow("Plain", false);
    auto [delayedItem, delayedElement] = makeRow("Delayed", true);
    Frames(1);
    EXPECT_FLOAT_EQ(plainItem->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(delayedItem->rect().width, 50.0f);
    plainElement->preferredWidthValue = 80; // a change nobody announces
    delayedElement->preferredWidthValue = 80;
    Frames(1);
    // The plain row is the control: it keeps 50, so the 80 in the other row comes from the delayed
    // component's own rebuild.
    EXPECT_FLOAT_EQ(plainItem->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(delayedItem->rect().width, 80.0f) << "rebuilt in the second frame";
    delayedElement->preferredWidthValue = 120;
    Frames(3);
    EXPECT_FLOAT_EQ(delayedItem->rect().width, 80.0f) << "once per enabling";
}
