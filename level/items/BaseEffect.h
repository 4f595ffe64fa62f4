#pragma once
// BaseEffect: one timed item effect on the player car, a component on an effect template that
// ItemEffectManager starts, advances and ends. A start runs ResetData, then OnLoadData (collected
// starts: the template duration plus the car's extra-duration attribute) or
// OnLoadFixablePropData (prop, revive and wingman starts), then OnAddEffect (the countdown starts
// from the duration, the start particles play) or, when the running instance merges
// (IEffectCombinable), CombineEffect on the running one. OnUpdate counts down on scaled time; a
// duration of 0 never ends by time. ModifyDuration sets the duration and restarts the countdown
// from it. The countdown is shown through the effect's ItemEffectModel, kept for the component's
// life.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/items/IParaModifiable.h"

#include <memory>
#include <string>

namespace Engine {
class ParticleSystem;
}
namespace Corvane::Zandrel {
class IModifierController;
}
class ItemEffectManager;
class ItemEffectModel;
class ParticleSmoothStop;

class IParticleSmoothDetector {
public:
    ZANDREL_TYPE(IParticleSmoothDetector)
    virtual ~IParticleSmoothDetector() = default;
    virtual void SmoothStart() = 0;
    virtual void SmoothSop() = 0;
};

// Effects that share a non-empty fixed type apply their shared side effects once.
class ISameEffectSeparate {
public:
    ZANDREL_TYPE(ISameEffectSeparate)
    virtual ~ISameEffectSeparate() = default;
    virtual std::string EffectFixedType() const = 0;
};

class BaseEffect;

// A kind whose second start is folded into the running effect of the same name.
class IEffectCombinable {
public:
    ZANDREL_TYPE(IEffectCombinable)
    virtual ~IEffectCombinable() = default;
    virtual bool CombineEffect(BaseEffect& other) = 0;
};

class BaseEffect : public Engine::Cloneable<BaseEffect, Engine::MonoBehaviour>,
                   public IParaModifiable,
                   public IParticleSmoothDetector,
                   public ISameEffectSeparate {
public:
    ZANDREL_OBJECT(BaseEffect)

    BaseEffect();
    // A copy takes the settings and gets a model of its own.
    BaseEffect(const BaseEffect& other);
    ~BaseEffect() override;

    // ---- template settings ----
    std::string effectName;
    std::string effectFixedType;
    std::string extraDurationAttribute;
    std::string iconName;
    float effectDuration = 0.0f;
    float fixableEffectDuration = 0.0f;
    bool isDeadRemove = false;
    bool willCancelOnSpecailState = false;
    Engine::Ref<Engine::ParticleSystem> effectFx;
    Engine::Ref<ParticleSmoothStop> smoothParticle;

    // ---- run-time ----
    bool smoothParticleFlag = false;
    Engine::Ref<ItemEffectManager> EffectManager;
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier;
    Engine::Event<> OnEffectEndCallBack;

    const std::string& EffectName() const { return effectName; }
    const std::string& ExtraDurationAttribute() const { return extraDurationAttribute; }
    bool IsDeadRemove() const { return isDeadRemove; }
    bool WillCancelOnSpecailState() const { return willCancelOnSpecailState; }
    const std::string& IconName() const;
    const std::shared_ptr<ItemEffectModel>& Model() const { return model; }

    float EffectDuration() const;
    void SetEffectDuration(float value);
    float CurrentTimer() const;
    void SetCurrentTimer(float value);
    bool IsTimeEnd() const;
    void SetIsTimeEnd(bool value);
    bool DisplayCount() const;
    void SetDisplayCount(bool value);

    // ---- operations, in slot order ----
    void ModifyDuration(float duration) override;
    void SmoothStart() override;
    void SmoothSop() override;
    std::string EffectFixedType() const override { return effectFixedType; }
    virtual void ResetData();
    virtual void OnLoadData();
    virtual void OnLoadFixablePropData();
    virtual void OnUpdate();
    virtual void OnAddEffect();
    virtual void OnRemoveEffect();

protected:
    void Start() override;
    // Takes the manager and the attribute store from the player car.
    void TakeCarServices();
    // Whether another running effect has this effect's (non-empty) fixed type.
    bool SharesFixedType() const;

private:
    std::shared_ptr<ItemEffectModel> model;
};
