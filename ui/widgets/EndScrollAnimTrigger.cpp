/*
 * Shows and hides an overlay through animator triggers, with hide as the state that scroll events,
 * the button and the timer share. Awake subscribes to the scroll's page-change events; their
 * handlers act only when hide has to change, so repeated events are harmless. Showing after a
 * scroll starts the AutoHide coroutine, and autoHideRoutine keeps its handle so that it can be
 * cancelled.
 */
#include "ui/widgets/EndScrollAnimTrigger.h"
#include "engine/reflection/Type.h"

#include <memory>

#include "core/tasks/WaitForRealSeconds.h"
#include "engine/animation/Animator.h"
#include "engine/ui/HorizontalScrollSnap.h"

namespace {
constexpr float AutoHideDelay = 2.0f;
}

// Subscriptions and the running coroutine are not copied; a clone subscribes in its own Awake.
EndScrollAnimTrigger::EndScrollAnimTrigger(const EndScrollAnimTrigger& other)
    : Engine::Cloneable<EndScrollAnimTrigger, Engine::MonoBehaviour>(other), targetScroll(other.targetScroll),
      targetAnimator(other.targetAnimator), startAnimTrigger(other.startAnimTrigger),
      endAnimTrigger(other.endAnimTrigger), autoEnd(other.autoEnd), canDoAutoEnd(other.canDoAutoEnd), hide(other.hide)
{
}

void EndScrollAnimTrigger::Awake()
{
    if (!targetScroll) return;
    startSubscription = targetScroll->OnSelectionChangeStartEvent.Subscribe([this] { OnStartScroll(); });
    endSubscription = targetScroll->OnSelectionChangeEndEvent.Subscribe([this](int32_t page) { OnEndScroll(page); });
}

void EndScrollAnimTrigger::OnDestroy()
{
    startSubscription = {};
    endSubscription = {};
}

void EndScrollAnimTrigger::OnEnable()
{
    if (targetAnimator) targetAnimator->SetBool("HideState", hide);
}

void EndScrollAnimTrigger::Start()
{
    // This has an effect only if the overlay starts hidden, because OnEndScroll returns when hide
    // is false.
    if (canDoAutoEnd && autoEnd) OnEndScroll(0);
    canDoAutoEnd = true;
    if (targetAnimator) targetAnimator->SetBool("EnableAuto", true);
}

void EndScrollAnimTrigger::SetHidden(bool value)
{
    hide = value;
    if (targetAnimator) targetAnimator->SetBool("HideState", value);
}

void EndScrollAnimTrigger::StopAutoHide()
{
    if (autoHideRoutine) StopCoroutine(autoHideRoutine);
    autoHideRoutine = {};
}

void EndScrollAnimTrigger::OnStartScroll()
{
    if (hide) return;
    if (targetAnimator) targetAnimator->SetTrigger(startAnimTrigger);
    SetHidden(true);
    if (targetAnimator) targetAnimator->SetBool("EnableAuto", true);
}

void EndScrollAnimTrigger::OnEndScroll(int32_t)
{
    if (!hide) return;
    if (targetAnimator) targetAnimator->SetTrigger(endAnimTrigger);
    SetHidden(false);
    if (targetAnimator) targetAnimator->SetBool("EnableAuto", true);
    // Cancelling the earlier countdown gives each showing its full two seconds.
    StopAutoHide();
    autoHideRoutine = StartCoroutine(AutoHide());
}

Engine::Routine EndScrollAnimTrigger::AutoHide()
{
    co_yield std::make_shared<Corvane::Zandrel::WaitForRealSeconds>(AutoHideDelay);
    // The handle is dropped first, so StopAutoHide will not try to stop a finished routine.
    autoHideRoutine = {};
    // A scroll start leaves the countdown running, so the overlay may be hidden already when it
    // wakes.
    if (hide) co_return;
    if (targetAnimator) targetAnimator->SetTrigger("AutoHide");
    SetHidden(true);
    if (targetAnimator) targetAnimator->SetBool("EnableAuto", true);
}

void EndScrollAnimTrigger::OnClickDetailButton()
{
    if (targetAnimator) {
        targetAnimator->SetBool("EnableAuto", false);
        // The trigger depends on the old value of hide, so it must be chosen before SetHidden
        // flips it. An overlay opened by the button gets no countdown and stays open.
        targetAnimator->SetTrigger(hide ? endAnimTrigger : startAnimTrigger);
    }
    SetHidden(!hide);
    StopAutoHide();
}

void EndScrollAnimTrigger::ForceHide()
{
    if (targetAnimator) {
        targetAnimator->SetBool("EnableAuto", false);
        targetAnimator->SetTrigger(startAnimTrigger);
    }
    SetHidden(true);
    StopAutoHide();
}

ZANDREL_REFLECT(EndScrollAnimTrigger, Engine::MonoBehaviour)
{
    setting("targetScroll", &EndScrollAnimTrigger::targetScroll);
    setting("targetAnimator", &EndScrollAnimTrigger::targetAnimator);
    setting("startAnimTrigger", &EndScrollAnimTrigger::startAnimTrigger);
    setting("endAnimTrigger", &EndScrollAnimTrigger::endAnimTrigger);
    setting("autoEnd", &EndScrollAnimTrigger::autoEnd);
    setting("canDoAutoEnd", &EndScrollAnimTrigger::canDoAutoEnd);
    setting("hide", &EndScrollAnimTrigger::hide);
}
