/*
 * Turns view model triggers into effect playback. CreateBindings ties the source path to the
 * TriggerEvent property, whose setter attaches callbacks that lead to SetTrigger and ResetTrigger.
 * The first binder either plays at once or arms a timer that Update counts down; the second picks
 * its effect from a list by a bound index. Apart from the unscaled restart in Play, starting and
 * stopping go through ParticlePlayer.
 */
#include "level/render/ParticlePlayBinder.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/Binding.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/render/ParticlePlayer.h"

using Corvane::DataBinding::Binding;

ZANDREL_REFLECT(ParticlePlayBinder, Corvane::DataBinding::BinderBase)
{
    setting("sourcePath", &ParticlePlayBinder::sourcePath);
    setting("fx", &ParticlePlayBinder::fx);
    setting("useDelayTime", &ParticlePlayBinder::useDelayTime);
    setting("delayTime", &ParticlePlayBinder::delayTime);
    setting("isUnScaledTime", &ParticlePlayBinder::isUnScaledTime);
    prop(
        "TriggerEvent", [](const ParticlePlayBinder& b) { return Engine::Value(b.TriggerEvent()); },
        [](ParticlePlayBinder& b, const Engine::Value& v) { b.SetTriggerEvent(v); });
    method("SetTrigger", [](ParticlePlayBinder& b) { b.SetTrigger(); });
    method("SetTrigger", [](ParticlePlayBinder& b, bool flag) { b.SetTrigger(flag); });
    method("ResetTrigger", [](ParticlePlayBinder& b) { b.ResetTrigger(); });
}

ZANDREL_REFLECT(IntConditionParticlePlayBinder, Corvane::DataBinding::BinderBase)
{
    setting("intPath", &IntConditionParticlePlayBinder::intPath);
    setting("sourcePath", &IntConditionParticlePlayBinder::sourcePath);
    setting("fxs", &IntConditionParticlePlayBinder::fxs);
    prop("IndexValue", &IntConditionParticlePlayBinder::IndexValue, &IntConditionParticlePlayBinder::SetIndexValue);
    prop(
        "TriggerEvent", [](const IntConditionParticlePlayBinder& b) { return Engine::Value(b.TriggerEvent()); },
        [](IntConditionParticlePlayBinder& b, const Engine::Value& v) { b.SetTriggerEvent(v); });
    method("SetTrigger", [](IntConditionParticlePlayBinder& b) { b.SetTrigger(); });
    method("SetTrigger", [](IntConditionParticlePlayBinder& b, bool flag) { b.SetTrigger(flag); });
    method("ResetTrigger", [](IntConditionParticlePlayBinder& b) { b.ResetTrigger(); });
}

void ParticlePlayBinder::Start()
{
    BinderBase::Start();
    if (useDelayTime && fx) fx->gameObject().SetActive(false);
}

void ParticlePlayBinder::CreateBindings()
{
    // The last argument must match the property name registered above.
    AddWithFlags(Binding::ControlFlags::ResetTargetValue, sourcePath, Self(), "TriggerEvent");
}

void ParticlePlayBinder::SetTriggerEvent(const Engine::Value& value)
{
    // The callback calls SetTrigger without an argument, the overload that arms the delay; the one
    // taking a flag does not touch the timer.
    AttachTrigger(
        triggerSubscriptions, triggerEvent, value, [this] { SetTrigger(); }, [this] { ResetTrigger(); });
}

void ParticlePlayBinder::SetTrigger()
{
    // Setting the full delay again restarts a running countdown: with delayTime 0.5, a second
    // trigger 0.3 s after the first moves playback to about 0.8 s after the first.
    timer = delayTime;
    if (!useDelayTime) Play();
}

void ParticlePlayBinder::SetTrigger(bool flag)
{
    if (!flag) {
        ParticlePlayer::StopFx(fx);
        return;
    }
    if (!useDelayTime) Play();
}

void ParticlePlayBinder::ResetTrigger()
{
    ParticlePlayer::StopFx(fx);
}

void ParticlePlayBinder::Update()
{
    // A timer at or below zero means idle, so each countdown plays once. From 0.05 with frames of
    // 0.02 it goes 0.03, 0.01, -0.01 and plays on the third frame.
    if (!useDelayTime || timer <= 0.0f) return;
    timer -= isUnScaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (timer <= 0.0f) Play();
}

void ParticlePlayBinder::Play()
{
    if (!fx) return;
    Engine::GameObject& go = fx->gameObject();
    if (isUnScaledTime) {
        // Hiding first makes the following SetActive a real activation even when the effect is
        // already showing.
        if (go.activeSelf()) go.SetActive(false);
        // Checked again, and the object fetched anew, because code run by the deactivation may
        // have destroyed the effect.
        if (fx) fx->gameObject().SetActive(true);
        return;
    }
    // Activating here means PlayFx finds the object active and sends it "Init", even if it was
    // hidden a moment ago.
    if (!go.activeSelf()) go.SetActive(true);
    ParticlePlayer::PlayFx(fx);
}

void IntConditionParticlePlayBinder::CreateBindings()
{
    // A new index by itself starts or stops nothing; it is read when a trigger is set or reset.
    Add(intPath, Self(), "IndexValue");
    AddWithFlags(Binding::ControlFlags::ResetTargetValue, sourcePath, Self(), "TriggerEvent");
}

void IntConditionParticlePlayBinder::SetTriggerEvent(const Engine::Value& value)
{
    AttachTrigger(
        triggerSubscriptions, triggerEvent, value, [this] { SetTrigger(); }, [this] { ResetTrigger(); });
}

Engine::Ref<Engine::ParticleSystem> IntConditionParticlePlayBinder::ValidFx() const
{
    // With three entries, 0 to 2 are valid, while 3 and the initial -1 give none. An entry within
    // range may itself be empty, so callers still test the result.
    if (indexValue < 0 || static_cast<size_t>(indexValue) >= fxs.size()) return {};
    return fxs[static_cast<size_t>(indexValue)];
}

void IntConditionParticlePlayBinder::SetTrigger(bool flag)
{
    auto fx = ValidFx();
    if (!fx) return;
    if (flag) {
        if (!fx->gameObject().activeSelf()) fx->gameObject().SetActive(true);
        ParticlePlayer::PlayFx(fx);
    } else {
        ParticlePlayer::StopFx(fx);
    }
}
