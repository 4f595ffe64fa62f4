/*
 * Runs the life of a timed effect: a load step sets its duration, OnAddEffect starts the countdown
 * and visuals, OnUpdate counts down, and OnRemoveEffect reports the end. Duration, timer, icon and
 * display flag live in the ItemEffectModel, which the accessors forward to. The load step has to
 * come before OnAddEffect, which copies the duration into the timer. A duration of zero means
 * unlimited: no countdown runs and DisplayCount is off.
 */
#include "level/items/BaseEffect.h"

#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ItemEffectModel.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "level/render/ParticleSmoothStop.h"
#include "level/render/ParticleSystemPlayHelper.h"

ZANDREL_REFLECT_INTERFACE(IParaModifiable) {}
ZANDREL_REFLECT_INTERFACE(IParticleSmoothDetector) {}
ZANDREL_REFLECT_INTERFACE(ISameEffectSeparate) {}
ZANDREL_REFLECT_INTERFACE(IEffectCombinable) {}

ZANDREL_REFLECT(BaseEffect, Engine::MonoBehaviour)
{
    using C = BaseEffect;
    setting("effectName", &C::effectName);
    setting("effectFixedType", &C::effectFixedType);
    setting("extraDurationAttribute", &C::extraDurationAttribute);
    setting("iconName", &C::iconName);
    setting("effectDuration", &C::effectDuration);
    setting("fixableEffectDuration", &C::fixableEffectDuration);
    setting("isDeadRemove", &C::isDeadRemove);
    setting("willCancelOnSpecailState", &C::willCancelOnSpecailState);
    setting("effectFx", &C::effectFx);
    setting("smoothParticle", &C::smoothParticle);
    prop("EffectDuration", &C::EffectDuration, &C::SetEffectDuration);
    prop("CurrentTimer", &C::CurrentTimer, &C::SetCurrentTimer);
    prop("IsTimeEnd", &C::IsTimeEnd, &C::SetIsTimeEnd);
    prop("DisplayCount", &C::DisplayCount, &C::SetDisplayCount);
    prop("Model", &C::Model);
    implements<IParaModifiable>();
    implements<IParticleSmoothDetector>();
    implements<ISameEffectSeparate>();
}

BaseEffect::BaseEffect() : model(std::make_shared<ItemEffectModel>()) {}

// The copy gets a model of its own; a shared one would make both effects run the same countdown.
// Its duration is not carried over, so the copy needs its own load step.
BaseEffect::BaseEffect(const BaseEffect& other)
    : Cloneable(other), effectName(other.effectName), effectFixedType(other.effectFixedType),
      extraDurationAttribute(other.extraDurationAttribute), iconName(other.iconName),
      effectDuration(other.effectDuration), fixableEffectDuration(other.fixableEffectDuration),
      isDeadRemove(other.isDeadRemove), willCancelOnSpecailState(other.willCancelOnSpecailState),
      effectFx(other.effectFx), smoothParticle(other.smoothParticle), EffectManager(other.EffectManager),
      model(std::make_shared<ItemEffectModel>())
{
}

BaseEffect::~BaseEffect() = default;

const std::string& BaseEffect::IconName() const
{
    return model->IconName();
}

float BaseEffect::EffectDuration() const
{
    return model->EffectDuration();
}
void BaseEffect::SetEffectDuration(float value)
{
    model->SetEffectDuration(value);
}
float BaseEffect::CurrentTimer() const
{
    return model->CurrentTimer();
}
void BaseEffect::SetCurrentTimer(float value)
{
    model->SetCurrentTimer(value);
}
bool BaseEffect::IsTimeEnd() const
{
    return model->IsTimeEnd();
}
void BaseEffect::SetIsTimeEnd(bool value)
{
    model->SetIsTimeEnd(value);
}
bool BaseEffect::DisplayCount() const
{
    return model->DisplayCount();
}
void BaseEffect::SetDisplayCount(bool value)
{
    model->SetDisplayCount(value);
}

void BaseEffect::Start()
{
    // Fills the icon only when none is set. OnAddEffect does the same, so the result does not
    // depend on which runs first, and a name set earlier is kept.
    if (model->IconName().empty()) model->SetIconName(iconName);
}

// Without a car both references keep their earlier values, and a car that has no effect manager
// does not clear the one already held.
void BaseEffect::TakeCarServices()
{
    if (auto car = PlayerController::Find()) {
        if (car->playerEffectManager) EffectManager = car->playerEffectManager;
        AttributeModifier = car->AttributeModifier();
    }
}

bool BaseEffect::SharesFixedType() const
{
    // Without a manager there is nothing to compare with, and the answer is false.
    return EffectManager && EffectManager->CheckHasSameFixedTypeEffect(*this);
}

void BaseEffect::ModifyDuration(float duration)
{
    // The countdown restarts from the new duration, so an unlimited start given a duration runs
    // for all of it and the ring matches the time left.
    SetEffectDuration(duration);
    SetDisplayCount(duration != 0.0f);
    SetCurrentTimer(duration);
}

void BaseEffect::SmoothStart()
{
    if (smoothParticle) smoothParticle->Play();
}

void BaseEffect::SmoothSop()
{
    if (smoothParticle) smoothParticle->Stop();
}

void BaseEffect::ResetData()
{
    // Returns to the configured duration without the attribute bonus; a countdown already running
    // is left alone.
    SetEffectDuration(effectDuration);
}

void BaseEffect::OnLoadData()
{
    // Has to come first, since the attribute bonus is read through the car's AttributeModifier. A
    // base of 8 with an attribute value of 2 gives 10; without a modifier it stays 8.
    TakeCarServices();
    float duration = effectDuration;
    if (!extraDurationAttribute.empty() && AttributeModifier)
        duration += AttributeModifier->GetAttributeValue(extraDurationAttribute);
    SetEffectDuration(duration);
}

void BaseEffect::OnLoadFixablePropData()
{
    // Takes no attribute bonus and replaces whatever duration OnLoadData set, so the load step
    // called last wins.
    SetEffectDuration(fixableEffectDuration);
}

void BaseEffect::OnAddEffect()
{
    TakeCarServices();
    if (model->IconName().empty()) model->SetIconName(iconName);
    SetDisplayCount(EffectDuration() != 0.0f);
    SetCurrentTimer(EffectDuration());
    if (effectFx) ParticleSystemPlayHelper::PlayFx(effectFx, true);
    // Cleared on every add, so an effect added again can have its particles stopped again near its
    // end.
    smoothParticleFlag = false;
    SmoothStart();
}

void BaseEffect::OnUpdate()
{
    if (EffectDuration() == 0.0f) return;
    SetCurrentTimer(CurrentTimer() - Engine::Time::deltaTime());
    if (!smoothParticle) return;
    // With a duration of 10 and a scheduleTime of 1.5, the particles are told to stop about 8.5 s
    // in, which lets them fade before the end. The flag limits this to one call; a timer raised
    // above scheduleTime again, as by ModifyDuration, re-arms it.
    if (CurrentTimer() > smoothParticle->scheduleTime) {
        smoothParticleFlag = false;
    } else if (!smoothParticleFlag) {
        smoothParticleFlag = true;
        SmoothSop();
    }
}

void BaseEffect::OnRemoveEffect()
{
    // Only reports the end; the timer and duration keep their last values.
    OnEffectEndCallBack.Raise();
}
