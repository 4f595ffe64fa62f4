/*
 * Turns the set and reset events of a bound AnimatorTrigger into a timed displacement of the
 * object. Start creates the binding that targets SetTriggerEvent, which subscribes to both events.
 * StartShake only prepares the state; Update does the moving while enableShake is true. Two clocks
 * run side by side: timer restarts with each jolt, duration measures the whole shake.
 */
#include "ui/widgets/ItemShakeEffect.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(ItemShakeEffect, Engine::Behaviour)
{
    setting("shakeIntensity", &ItemShakeEffect::shakeIntensity);
    setting("shakeFrequency", &ItemShakeEffect::shakeFrequency);
    setting("shakeDuration", &ItemShakeEffect::shakeDuration);
    setting("sourcePath", &ItemShakeEffect::sourcePath);
    prop("TriggerEvent", &ItemShakeEffect::TriggerEvent, &ItemShakeEffect::SetTriggerEvent);
}

// Copies the four settings only. The subscribed lambdas capture this, so a copy begins without
// trigger, binding or running shake and binds itself in its own Start.
ItemShakeEffect::ItemShakeEffect(const ItemShakeEffect& other)
    : Engine::Cloneable<ItemShakeEffect, Engine::MonoBehaviour>(other), shakeIntensity(other.shakeIntensity),
      shakeFrequency(other.shakeFrequency), shakeDuration(other.shakeDuration), sourcePath(other.sourcePath)
{
}

void ItemShakeEffect::SetTriggerEvent(std::shared_ptr<AnimatorTrigger> trigger)
{
    // Dropped before the new trigger is looked at, so a replaced trigger no longer acts on this
    // object and a null one leaves it unsubscribed.
    setSubscription = {};
    resetSubscription = {};
    if (trigger) {
        setSubscription = trigger->SetEvent.Subscribe([this] { SetTrigger(); });
        resetSubscription = trigger->ResetEvent.Subscribe([this] { ResetTrigger(); });
    }
    triggerEvent = std::move(trigger);
}

void ItemShakeEffect::SetTrigger(bool value)
{
    if (value)
        StartShake();
    else
        ResetTrigger();
}

void ItemShakeEffect::ResetTrigger()
{
    enableShake = false;
    transform().SetPosition(startPosition);
}

void ItemShakeEffect::StartShake()
{
    startPosition = transform().position();
    ChooseTarget();
    timer = 0.0f;
    duration = 0.0f;
    enableShake = true;
}

void ItemShakeEffect::ChooseTarget()
{
    Engine::Vector3 offset = Engine::Random::onUnitSphere() * shakeIntensity;
    // Flattened after scaling, so shakeIntensity is the greatest distance, not a fixed one:
    // direction (0.6, 0, 0.8) at intensity 10 gives the offset (6, 0, 0).
    offset.z = 0.0f;
    targetPosition = startPosition + offset;
}

void ItemShakeEffect::Start()
{
    binding = std::make_shared<Binding>(sourcePath, BindingUtility::ObjectValue(*this), "TriggerEvent");
    BindingUtility::AddBinding(binding, transform(), dataContext);
}

void ItemShakeEffect::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
}

void ItemShakeEffect::Update()
{
    if (!enableShake) return;
    const float dt = Engine::Time::deltaTime();
    timer += dt;
    duration += dt;
    if (duration > shakeDuration) {
        transform().SetPosition(startPosition);
        enableShake = false;
        return;
    }
    if (timer > shakeFrequency) {
        ChooseTarget();
        timer = 0.0f;
    }
    // shakeFrequency is a period in seconds: 0.2 with timer at 0.05 gives p = 0.25, halfway to the
    // target. A period of 0 would divide by zero, hence the fixed 1.
    const float p = shakeFrequency > 0.0f ? timer / shakeFrequency : 1.0f;
    if (p < 0.5f)
        transform().SetPosition(Engine::Vector3::Lerp(startPosition, targetPosition, 2.0f * p));
    else
        transform().SetPosition(Engine::Vector3::Lerp(targetPosition, startPosition, 2.0f * p));
}
