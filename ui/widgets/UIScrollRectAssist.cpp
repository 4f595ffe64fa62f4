/*
 * Turns a target point into content positions along the scroll axis, then jumps or glides the
 * content there. One calculation stores the end position and the range in which the target is
 * visible; the jump, the glide and the button display read those stored values, so it has to run
 * before them. Button clicks and bound triggers both start the glide, which Update carries out
 * frame by frame. The binder only decides when to start it, and asks for a fresh calculation each
 * time.
 */
#include "ui/widgets/UIScrollRectAssist.h"

#include <algorithm>
#include <array>

#include "core/tasks/TimeService.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;

// Copies the settings only. The clone finds its own target and makes its own subscriptions in
// SetUp, and starts with no roll-back running.
UIScrollRectAssist::UIScrollRectAssist(const UIScrollRectAssist& other)
    : Engine::Cloneable<UIScrollRectAssist, Engine::MonoBehaviour>(other), scrollRect(other.scrollRect),
      topRollBackButton(other.topRollBackButton), bottomRollBackButton(other.bottomRollBackButton),
      duration(other.duration), moveToCenterOffset(other.moveToCenterOffset),
      resetPositionOnEnable(other.resetPositionOnEnable)
{
}

void UIScrollRectAssist::Start()
{
    caculateCanvasPrinterTask =
        StartCoroutine(Corvane::Zandrel::TimeService::CreateScheduledFramAction([this] { SetUp(); }, 2));
}

Engine::Routine UIScrollRectAssist::DelayWaitCanvasPrinter()
{
    co_yield nullptr;
    co_yield nullptr;
    SetUp();
}

void UIScrollRectAssist::SetUp()
{
    // The task has run by now, so its handle is cleared and OnDestroy has nothing left to stop.
    caculateCanvasPrinterTask = {};
    assistTarget = gameObject().GetComponent<IUIScrollRectAssistTarget>();
    // The calculation comes before the move because MoveToTarget uses the stored end position.
    // Without a target the calculation changes nothing.
    CaculateTargetAnchoredPosition();
    MoveToTarget();
    if (scrollRect)
        scrollSubscription = scrollRect->onValueChanged.Subscribe([this](Engine::Vector2) { OnScrollChanged(); });
    if (topRollBackButton) topSubscription = topRollBackButton->onClick.Subscribe([this] { RollBacking(); });
    if (bottomRollBackButton) bottomSubscription = bottomRollBackButton->onClick.Subscribe([this] { RollBacking(); });
    ShowButtons(false, false);
}

// Drops a roll-back that was under way, without raising its done event. Before SetUp has found the
// target there is nothing to work out, so the first enable ends early; later ones recalculate
// because the layout may have changed meanwhile.
void UIScrollRectAssist::OnEnable()
{
    isRollBacking = false;
    if (!assistTarget) return;
    CaculateTargetAnchoredPosition();
    if (resetPositionOnEnable) MoveToTarget();
}

bool UIScrollRectAssist::Vertical() const
{
    return scrollRect && scrollRect->vertical;
}

float UIScrollRectAssist::AxisPosition() const
{
    if (!scrollRect || !scrollRect->content) return 0.0f;
    const Engine::Vector2 p = scrollRect->content->anchoredPosition();
    return Vertical() ? p.y : p.x;
}

void UIScrollRectAssist::SetAxisPosition(float value)
{
    if (!scrollRect || !scrollRect->content) return;
    Engine::Vector2 p = scrollRect->content->anchoredPosition();
    (Vertical() ? p.y : p.x) = value;
    scrollRect->content->SetAnchoredPosition(p);
}

void UIScrollRectAssist::ShowButtons(bool top, bool bottom)
{
    if (topRollBackButton) topRollBackButton->gameObject().SetActive(top);
    if (bottomRollBackButton) bottomRollBackButton->gameObject().SetActive(bottom);
}

// Measures the target, the content and the view in the view's space, then stores the content
// positions that matter. Position and target shift together as the content scrolls, so the results
// don't depend on where it stands. Example: a vertical view from -300 to 300, content from -700 to
// 300 at position 0, and a target at -200 give a visible range of -100 to 500, a travel of 0 to
// 400 and an end of 200.
void UIScrollRectAssist::CaculateTargetAnchoredPosition()
{
    if (!assistTarget || !scrollRect || !scrollRect->content) return;
    Engine::RectTransform& content = *scrollRect->content;
    Engine::RectTransform& view = scrollRect->viewRect();
    const bool vertical = Vertical();
    const int axis = vertical ? 1 : 0;
    auto along = [axis](Engine::Vector3 v) { return axis == 1 ? v.y : v.x; };
    // The target is an anchored position on the map: from the content's top-left corner, y up
    // (negative down the map), as the map's nodes are placed.
    const Engine::Vector3 p = assistTarget->GetTargetPosition() + moveToCenterOffset;
    const Engine::Rect bounds = content.rect();
    // Measuring from the rect's left and top edges makes the point independent of the content's
    // pivot.
    const Engine::Vector3 onContent(bounds.xMin() + p.x, bounds.yMax() + p.y, 0.0f);
    const float target = along(view.InverseTransformPoint(content.TransformPoint(onContent)));
    // The content's extent and the view along the axis, in the view's space.
    std::array<Engine::Vector3, 4> corners;
    content.GetWorldCorners(corners);
    float contentLow = Engine::Mathf::Infinity, contentHigh = -Engine::Mathf::Infinity;
    // Taking the minimum and maximum over all four corners avoids relying on their order, which
    // scale or rotation can change.
    for (const Engine::Vector3& corner : corners) {
        const float v = along(view.InverseTransformPoint(corner));
        contentLow = std::min(contentLow, v);
        contentHigh = std::max(contentHigh, v);
    }
    const Engine::Rect viewBounds = view.rect();
    const float viewLow = vertical ? viewBounds.yMin() : viewBounds.xMin();
    const float viewHigh = vertical ? viewBounds.yMax() : viewBounds.xMax();
    // A content position moves the content by as much along the axis, so each edge case is the
    // current position plus the distance still to go.
    const float position = AxisPosition();
    visibleMinValue = position + viewLow - target;  // the target on the view's low edge
    visibleMaxValue = position + viewHigh - target; // the target on the view's high edge
    const float end = position + (viewLow + viewHigh) * 0.5f - target;
    const float low = position + viewHigh - contentHigh; // the content's high edge on the view's
    const float high = position + viewLow - contentLow;  // the content's low edge on the view's
    // Near an edge the end is held at the travel limit: with a travel of 0 to 400, a target that
    // would need -200 gets 0. Content shorter than the view gives low above high, which std::clamp
    // doesn't allow, so the target is then centred without a limit.
    verticalNormalizedPositionEnd = low <= high ? std::clamp(end, low, high) : end;
}

// Jumps to the end position last calculated, so call CaculateTargetAnchoredPosition first if the
// target or layout has changed.
void UIScrollRectAssist::MoveToTarget()
{
    SetAxisPosition(verticalNormalizedPositionEnd);
    ShowButtons(false, false);
}

// Raising a vertical position moves the content up. With a visible range of -100 to 500, position
// 550 puts the target past the top edge and shows the top button; a position exactly on either
// bound counts as visible.
void UIScrollRectAssist::OnScrollChanged()
{
    const float position = AxisPosition();
    if (position < visibleMinValue)
        ShowButtons(false, true);
    else if (position > visibleMaxValue)
        ShowButtons(true, false);
    else
        ShowButtons(false, false);
}

// Starts from the current position towards the end already stored, without recalculating it. A
// call during a roll-back restarts it from the point reached, with the full duration again.
void UIScrollRectAssist::RollBacking()
{
    if (!scrollRect) return;
    isRollBacking = true;
    verticalNormalizedPositionStart = AxisPosition();
    timer = 0.0f;
}

// Recalculates before rolling, since the target may have moved since the last calculation. An
// inactive object gets no Update to carry the roll-back out, so the request is dropped.
void UIScrollRectAssist::DoTestScrollToTarget()
{
    if (!gameObject().activeInHierarchy()) return;
    CaculateTargetAnchoredPosition();
    RollBacking();
}

void UIScrollRectAssist::Update()
{
    if (!isRollBacking) return;
    // The check precedes the step, so the end position is set one frame before the event. With
    // duration 0.3 and frames of 0.2, the timer reads 0.2 (two thirds of the way), then 0.4 (at
    // the end), and the next Update raises the event.
    if (timer > duration) {
        // Cleared before the event is raised, so a handler can start another roll-back without it
        // being cancelled here.
        isRollBacking = false;
        rollDoneEvent.Raise();
        return;
    }
    timer += Engine::Time::deltaTime();
    // A duration of 0 goes straight to the end instead of dividing by zero.
    const float k = duration > 0.0f ? Engine::Mathf::Clamp01(timer / duration) : 1.0f;
    SetAxisPosition(Engine::Mathf::Lerp(verticalNormalizedPositionStart, verticalNormalizedPositionEnd, k));
}

// The subscriptions and the scheduled set-up hold lambdas that capture this object, so they must
// end with it.
void UIScrollRectAssist::OnDestroy()
{
    scrollSubscription = {};
    topSubscription = {};
    bottomSubscription = {};
    if (caculateCanvasPrinterTask) StopCoroutine(caculateCanvasPrinterTask);
    caculateCanvasPrinterTask = {};
}

ZANDREL_REFLECT(UIScrollRectAssistRollingBinder, Engine::Behaviour)
{
    setting("sourcePath", &UIScrollRectAssistRollingBinder::sourcePath);
    setting("useDelayTime", &UIScrollRectAssistRollingBinder::useDelayTime);
    setting("delayTime", &UIScrollRectAssistRollingBinder::delayTime);
    setting("target", &UIScrollRectAssistRollingBinder::target);
    // Start binds to this property by the same name, so the two strings must stay equal.
    prop("TriggerEvent", &UIScrollRectAssistRollingBinder::TriggerEvent,
         &UIScrollRectAssistRollingBinder::SetTriggerEvent);
}

UIScrollRectAssistRollingBinder::UIScrollRectAssistRollingBinder(const UIScrollRectAssistRollingBinder& other)
    : Engine::Cloneable<UIScrollRectAssistRollingBinder, Engine::MonoBehaviour>(other), sourcePath(other.sourcePath),
      useDelayTime(other.useDelayTime), delayTime(other.delayTime)
{
}

void UIScrollRectAssistRollingBinder::Start()
{
    // Replaces any target set beforehand with the one on the same object, which is also why the
    // copy constructor leaves it out.
    target = gameObject().GetComponent<UIScrollRectAssist>();
    binding = std::make_shared<Binding>(sourcePath, BindingUtility::ObjectValue(*this), "TriggerEvent");
    BindingUtility::AddBinding(binding, transform(), dataContext);
}

void UIScrollRectAssistRollingBinder::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
}

// Drops the old trigger's subscriptions before taking the new one, so the old one no longer starts
// roll-backs. A null trigger just disconnects; a delay already counting down still runs out.
void UIScrollRectAssistRollingBinder::SetTriggerEvent(std::shared_ptr<AnimatorTrigger> trigger)
{
    setSubscription = {};
    resetSubscription = {};
    if (trigger) {
        setSubscription = trigger->SetEvent.Subscribe([this] { OnSet(); });
        // A reset does nothing here and doesn't cancel a pending delay.
        resetSubscription = trigger->ResetEvent.Subscribe([] {});
    }
    triggerEvent = std::move(trigger);
}

// Without a delay, the roll-back starts within the trigger's own call, and any countdown left over
// is cancelled so that it can't start a second one.
void UIScrollRectAssistRollingBinder::OnSet()
{
    timer = delayTime;
    if (!useDelayTime) {
        waiting = false;
        if (target) target->DoTestScrollToTarget();
        return;
    }
    waiting = true;
}

void UIScrollRectAssistRollingBinder::Update()
{
    if (!waiting) return;
    if (timer > 0.0f) timer -= Engine::Time::unscaledDeltaTime();
    // Tested in the same frame as the countdown: a delay of 0.5 with frames of 0.2 leaves 0.3,
    // 0.1, then -0.1, and starts on the third. A delay of 0 starts on the next Update.
    if (timer <= 0.0f) {
        waiting = false;
        if (target) target->DoTestScrollToTarget();
    }
}

ZANDREL_REFLECT(UIScrollRectAssist, Engine::MonoBehaviour)
{
    setting("scrollRect", &UIScrollRectAssist::scrollRect);
    setting("topRollBackButton", &UIScrollRectAssist::topRollBackButton);
    setting("bottomRollBackButton", &UIScrollRectAssist::bottomRollBackButton);
    setting("duration", &UIScrollRectAssist::duration);
    setting("moveToCenterOffset", &UIScrollRectAssist::moveToCenterOffset);
    setting("resetPositionOnEnable", &UIScrollRectAssist::resetPositionOnEnable);
}
