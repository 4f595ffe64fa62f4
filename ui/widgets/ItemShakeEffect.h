#pragma once
// ItemShakeEffect: shakes its object when a bound AnimatorTrigger fires. The trigger comes from the
// nearest data context through a binding of sourcePath to "TriggerEvent". A shake is a series of
// jolts of shakeFrequency seconds each towards a random point shakeIntensity away (in the x-y
// plane): out during the first half of a jolt, back at the start for the second; it lasts
// shakeDuration seconds of game time and ends at the start position.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class IBinding;
class IDataContext;
} // namespace Corvane::DataBinding

class ItemShakeEffect : public Engine::Cloneable<ItemShakeEffect, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemShakeEffect)
    ItemShakeEffect() = default;
    ItemShakeEffect(const ItemShakeEffect& other);

    float shakeIntensity = 0.0f;
    float shakeFrequency = 0.0f;
    float shakeDuration = 0.0f;
    std::string sourcePath;
    float timer = 0.0f;
    float duration = 0.0f;
    bool enableShake = false;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerEvent;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;

    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& TriggerEvent() const { return triggerEvent; }
    void SetTriggerEvent(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> trigger);

    void SetTrigger() { StartShake(); }
    void SetTrigger(bool value);
    void ResetTrigger();
    void StartShake();

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ChooseTarget();
    Engine::Subscription setSubscription;
    Engine::Subscription resetSubscription;
};
