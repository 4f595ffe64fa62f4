#include "ui/widgets/UIScrollRectAssist.h"

#include <algorithm>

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
    caculateCanvasPrinterTask = {};
    assistTarget = gameObject().GetComponent<IUIScrollRectAssistTarget>();
    CaculateTargetAnchoredPosition();
    MoveToTarget();
    if (scrollRect)
        scrollSubscription = scrollRect->onValueChanged.Subscribe([this](Engine::Vector2) { OnScrollChanged(); });
    if (topRollBackButton) topSubscription = topRollBackButton->onClick.Subscribe([this] { RollBacking(); });
    if (bottomRollBackButton) bottomSubscription = bottomRollBackButton->onClick.Subscribe([this] { RollBacking(); });
    ShowButtons(false, false);
}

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

void UIScrollRectAssist::CaculateTargetAnchoredPosition()
{
    if (!assistTarget || !scrollRect || !scrollRect->content) return;
    const Engine::Vector3 p = assistTarget->GetTargetPosition() + moveToCenterOffset;
    const bool vertical = Vertical();
    const Engine::Vector2 contentSize = scrollRect->content->rect().size();
    const Engine::Vector2 viewSize = scrollRect->viewRect().rect().size();
    const float C = vertical ? contentSize.y : contentSize.x;
    const float V = vertical ? viewSize.y : viewSize.x;
    const float q = vertical ? p.y : p.x;
    visibleMaxValue = C * 0.5f - q + V;
    visibleMinValue = C * 0.5f - q;
    const float low = V - C * 0.5f, high = C * 0.5f;
    const float end = C * 0.5f - q + V * 0.5f;
    verticalNormalizedPositionEnd = low <= high ? std::clamp(end, low, high) : end;
}

void UIScrollRectAssist::MoveToTarget()
{
    SetAxisPosition(verticalNormalizedPositionEnd);
    ShowButtons(false, false);
}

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

void UIScrollRectAssist::RollBacking()
{
    if (!scrollRect) return;
    isRollBacking = true;
    verticalNormalizedPositionStart = AxisPosition();
    timer = 0.0f;
}

void UIScrollRectAssist::DoTestScrollToTarget()
{
    if (!gameObject().activeInHierarchy()) return;
    CaculateTargetAnchoredPosition();
    RollBacking();
}

void UIScrollRectAssist::Update()
{
    if (!isRollBacking) return;
    if (timer > duration) {
        isRollBacking = false;
        rollDoneEvent.Raise();
        return;
    }
    timer += Engine::Time::deltaTime();
    const float k = duration > 0.0f ? Engine::Mathf::Clamp01(timer / duration) : 1.0f;
    SetAxisPosition(Engine::Mathf::Lerp(verticalNormalizedPositionStart, verticalNormalizedPositionEnd, k));
}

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
    target = gameObject().GetComponent<UIScrollRectAssist>();
    binding = std::make_shared<Binding>(sourcePath, BindingUtility::ObjectValue(*this), "TriggerEvent");
    BindingUtility::AddBinding(binding, transform(), dataContext);
}

void UIScrollRectAssistRollingBinder::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
}

void UIScrollRectAssistRollingBinder::SetTriggerEvent(std::shared_ptr<AnimatorTrigger> trigger)
{
    setSubscription = {};
    resetSubscription = {};
    if (trigger) {
        setSubscription = trigger->SetEvent.Subscribe([this] { OnSet(); });
        resetSubscription = trigger->ResetEvent.Subscribe([] {});
    }
    triggerEvent = std::move(trigger);
}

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
