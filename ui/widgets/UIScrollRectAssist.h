#pragma once
// UIScrollRectAssist: centres a map's scroll view on a target (an IUIScrollRectAssistTarget on the
// same object), shows a roll-back button while the target is out of view (the bottom one below
// visibleMinValue, the top one above visibleMaxValue) and rolls the content back to the target
// linearly over `duration` seconds of game time. The target is a map point as the map's nodes are
// placed (from the content's top-left corner, y negative down the map); the positions are the
// content's anchored position along the scroll axis, worked out from the layout and kept within
// the content's travel, so they agree with the map's CanvasPrinter; RollDoneEvent is raised once, on the first frame
// after the roll-back's time has passed. The set-up runs two frames after Start (the map's
// printer sets up after one). UIScrollRectAssistRollingBinder starts a roll-back from a bound
// AnimatorTrigger, at once or delayTime seconds of real time later (a new trigger restarts it).
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Button;
class ScrollRect;
} // namespace Engine
namespace Corvane::DataBinding {
class AnimatorTrigger;
class IBinding;
class IDataContext;
} // namespace Corvane::DataBinding

class IUIScrollRectAssistTarget {
public:
    virtual ~IUIScrollRectAssistTarget() = default;
    // The map point to centre on, as a node of the map is placed (its anchored position).
    virtual Engine::Vector3 GetTargetPosition() = 0;
};

class UIScrollRectAssist : public Engine::Cloneable<UIScrollRectAssist, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIScrollRectAssist)
    UIScrollRectAssist() = default;
    UIScrollRectAssist(const UIScrollRectAssist& other);

    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Button> topRollBackButton;
    Engine::Ref<Engine::Button> bottomRollBackButton;
    float duration = 0.3f;
    Engine::Vector3 moveToCenterOffset;
    bool resetPositionOnEnable = true;

    Engine::Ref<IUIScrollRectAssistTarget> assistTarget;
    float visibleMinValue = 0.0f;
    float visibleMaxValue = 0.0f;
    float verticalNormalizedPositionStart = 0.0f;
    float verticalNormalizedPositionEnd = 0.0f;
    bool isRollBacking = false;
    float timer = 0.0f;
    Engine::Coroutine caculateCanvasPrinterTask;

    Engine::Event<>& RollDoneEvent() { return rollDoneEvent; }

    void MoveToTarget();
    void RollBacking();
    void DoTestScrollToTarget();
    void CaculateTargetAnchoredPosition();
    // The same set-up as the scheduled one, as a routine (after two frames).
    Engine::Routine DelayWaitCanvasPrinter();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void OnScrollChanged();
    bool Vertical() const;
    float AxisPosition() const;
    void SetAxisPosition(float value);
    void ShowButtons(bool top, bool bottom);

    Engine::Event<> rollDoneEvent;
    Engine::Subscription scrollSubscription, topSubscription, bottomSubscription;
};

class UIScrollRectAssistRollingBinder
    : public Engine::Cloneable<UIScrollRectAssistRollingBinder, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIScrollRectAssistRollingBinder)
    UIScrollRectAssistRollingBinder() = default;
    UIScrollRectAssistRollingBinder(const UIScrollRectAssistRollingBinder& other);

    std::string sourcePath;
    bool useDelayTime = false;
    float delayTime = 0.0f;
    Engine::Ref<UIScrollRectAssist> target;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerEvent;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    float timer = 0.0f;

    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& TriggerEvent() const { return triggerEvent; }
    void SetTriggerEvent(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> trigger);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSet();
    bool waiting = false;
    Engine::Subscription setSubscription, resetSubscription;
};
