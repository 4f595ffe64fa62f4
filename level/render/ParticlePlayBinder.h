#pragma once
// View binders that play an effect when a view model fires an AnimatorTrigger.
//
// ParticlePlayBinder binds `sourcePath` to its TriggerEvent. A set trigger plays `fx` at once, or
// with useDelayTime `delayTime` seconds later (a new trigger restarts the delay; unscaled frame
// time with isUnScaledTime); a reset trigger stops it. With isUnScaledTime the effect is restarted
// by hiding and showing its object (it plays on activation), otherwise through ParticlePlayer.
// With useDelayTime the effect's object is hidden when the binder starts.
//
// IntConditionParticlePlayBinder binds `intPath` to IndexValue (-1 until bound) and `sourcePath` to
// TriggerEvent; a set trigger plays, a reset trigger stops the entry of `fxs` at IndexValue, and
// does nothing for an index outside the list.
//
// Without a data context both log "Failed to find DataContext" and stay unbound.
#include "databinding/binders/BinderBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class AnimatorTrigger;
}
namespace Engine {
class ParticleSystem;
}

class ParticlePlayBinder : public Engine::Cloneable<ParticlePlayBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(ParticlePlayBinder)

    ParticlePlayBinder() = default;
    ParticlePlayBinder(const ParticlePlayBinder& other)
        : Cloneable(other), sourcePath(other.sourcePath), fx(other.fx), useDelayTime(other.useDelayTime),
          delayTime(other.delayTime), isUnScaledTime(other.isUnScaledTime)
    {
    }

    // Settings.
    std::string sourcePath;
    Engine::Ref<Engine::ParticleSystem> fx;
    bool useDelayTime = false;
    float delayTime = 0.0f;
    bool isUnScaledTime = false;

    float timer = 0.0f;

    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& TriggerEvent() const { return triggerEvent; }
    void SetTriggerEvent(const Engine::Value& value);

    // Arms the delay (useDelayTime) or plays now.
    void SetTrigger();
    // false stops; true plays now unless useDelayTime is set (then nothing).
    void SetTrigger(bool flag);
    void ResetTrigger();

protected:
    void Start() override;
    void Update() override;
    void CreateBindings() override;

private:
    void Play();

    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerEvent;
    Engine::SubscriptionSet triggerSubscriptions;
};

class IntConditionParticlePlayBinder
    : public Engine::Cloneable<IntConditionParticlePlayBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(IntConditionParticlePlayBinder)

    IntConditionParticlePlayBinder() = default;
    IntConditionParticlePlayBinder(const IntConditionParticlePlayBinder& other)
        : Cloneable(other), intPath(other.intPath), sourcePath(other.sourcePath), fxs(other.fxs)
    {
    }

    // Settings.
    std::string intPath;
    std::string sourcePath;
    std::vector<Engine::Ref<Engine::ParticleSystem>> fxs;

    int32_t IndexValue() const { return indexValue; }
    void SetIndexValue(int32_t value) { indexValue = value; }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& TriggerEvent() const { return triggerEvent; }
    void SetTriggerEvent(const Engine::Value& value);

    void SetTrigger() { SetTrigger(true); }
    void SetTrigger(bool flag);
    void ResetTrigger() { SetTrigger(false); }

protected:
    void CreateBindings() override;

private:
    // The entry at IndexValue, or none.
    Engine::Ref<Engine::ParticleSystem> ValidFx() const;

    int32_t indexValue = -1;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerEvent;
    Engine::SubscriptionSet triggerSubscriptions;
};
