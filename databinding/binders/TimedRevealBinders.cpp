/*
 * Runs two effects on real time, so neither depends on the game's time scale. In both, the bound
 * setter only records state and Update acts on it later: StarDownBinder starts a coroutine there,
 * while the other binder compares a stored time with the clock.
 */
#include "databinding/binders/TimedRevealBinders.h"

#include <algorithm>

#include "databinding/BindingUtility.h"
#include "engine/Time.h"

ZANDREL_REFLECT(StarDownBinder, Corvane::DataBinding::BinderBase)
{
    using S = StarDownBinder;
    setting("path", &S::path);
    setting("stars", &S::stars);
    setting("starsAnimator", &S::starsAnimator);
    setting("delayTime", &S::delayTime);
    setting("timeSpan", &S::timeSpan);
    prop(
        "StarCount", [](const StarDownBinder& b) { return b.starCount; }, &StarDownBinder::SetStarCount);
}
ZANDREL_REFLECT(DelayReverseObjectEnableBinder, Corvane::DataBinding::BinderBase)
{
    using S = DelayReverseObjectEnableBinder;
    setting("sourcePath", &S::sourcePath);
    setting("delayTime", &S::delayTime);
    setting("enableObjects", &S::enableObjects);
    using B = DelayReverseObjectEnableBinder;
    prop(
        "TriggerEvent", [](const B& b) { return Engine::Value(b.triggerEvent); }, &B::SetTriggerEvent);
    method("SetTrigger", &B::SetTrigger);
    method("ResetTrigger", &B::ResetTrigger);
}

// ---- StarDownBinder ----

void StarDownBinder::CreateBindings()
{
    binding = Add(path, Self(), "StarCount");
}

void StarDownBinder::SetStarCount(int32_t value)
{
    starCount = value;
    markDirty = true;
}

void StarDownBinder::Update()
{
    // Several counts set between two updates start one reveal, which uses the last of them.
    if (!markDirty) return;
    markDirty = false;
    StartCoroutine(DoStarDown());
}

Engine::Routine StarDownBinder::DoStarDown()
{
    for (auto& star : stars)
        if (star) star->SetActive(false);
    co_yield Engine::WaitForSecondsRealtime(delayTime);
    // starCount is read again on each pass, so a count set during the wait changes this run too.
    // Zero or a negative count leaves every star hidden.
    for (int32_t index = 0; index < starCount; ++index) {
        const size_t i = static_cast<size_t>(index);
        // With a count of 5 but 3 stars and 3 animators, the loop stops at index 3.
        if (i >= stars.size() || i >= starsAnimator.size()) break;
        if (stars[i]) stars[i]->SetActive(true);
        if (starsAnimator[i]) starsAnimator[i]->Play("Down", 0, 0.0f);
        co_yield Engine::WaitForSecondsRealtime(timeSpan);
    }
}

// ---- DelayReverseObjectEnableBinder ----

void DelayReverseObjectEnableBinder::CreateBindings()
{
    avilable = false;
    binding = Add(sourcePath, Self(), "TriggerEvent");
}

void DelayReverseObjectEnableBinder::SetTriggerEvent(const Engine::Value& value)
{
    AttachTrigger(
        triggerSubscriptions, triggerEvent, value, [this] { SetTrigger(); }, [this] { ResetTrigger(); });
}

void DelayReverseObjectEnableBinder::SetTrigger()
{
    // Setting the trigger again before the delay is over restarts the wait.
    lastTime = Engine::Time::unscaledTime();
    avilable = true;
}

void DelayReverseObjectEnableBinder::ResetTrigger()
{
    avilable = false;
}

void DelayReverseObjectEnableBinder::Update()
{
    // With lastTime 10 and delayTime 2, an update at 11.9 returns and one at 12 flips the objects.
    if (!avilable || Engine::Time::unscaledTime() - lastTime < delayTime) return;
    avilable = false;
    for (auto& object : enableObjects)
        if (object) object->SetActive(!object->activeInHierarchy());
}
