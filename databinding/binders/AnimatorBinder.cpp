/*
 * Carries a bound value into one animator parameter, or a bound trigger into one animator trigger.
 * CreateBindings picks a reflected property by parameterType; its setter stores the value and
 * SetParameter pushes it when the animator is ready. Triggers take their own path through
 * SetAnimatorTrigger and ResetAnimatorTrigger, with a pending flag and a frame number remembering
 * one that came too early. OnEnable calls RestoreParameter to apply the kept state again.
 */
#include "databinding/binders/AnimatorBinder.h"

#include "engine/Format.h"
#include "engine/Time.h"

using Corvane::DataBinding::AnimatorParameterBinder;

// Both concrete binders list these settings themselves, because their reflection tables name
// BinderBase as the base and so do not pass through AnimatorParameterBinder.
#define ZANDREL_ANIMATOR_PARAMETER_SETTINGS(Class)                                                                     \
    setting("path", &Class::path);                                                                                     \
    setting("parameterType", &Class::parameterType);                                                                   \
    setting("parameterName", &Class::parameterName)
// The property names must match the strings used in CreateBindings. The bool, int and float
// getters return fixed values, so reading these properties does not show what the binder has
// stored.
#define ZANDREL_ANIMATOR_PARAMETER_PROPS(Class)                                                                        \
    prop(                                                                                                              \
        "BoolValue", [](const Class&) { return false; }, [](Class& b, bool v) { b.SetBoolValue(v); });                 \
    prop(                                                                                                              \
        "IntValue", [](const Class&) { return int32_t{0}; }, [](Class& b, int32_t v) { b.SetIntValue(v); });           \
    prop(                                                                                                              \
        "FloatValue", [](const Class&) { return 0.0f; }, [](Class& b, float v) { b.SetFloatValue(v); });               \
    prop(                                                                                                              \
        "TriggerValue", [](const Class& b) { return Engine::Value(b.triggerValue); },                                  \
        [](Class& b, const Engine::Value& v) { b.SetTriggerValue(v); });                                               \
    method("SetParameter", [](Class& b) { b.SetParameter(); });                                                        \
    method("RestoreParameter", [](Class& b) { b.RestoreParameter(); });                                                \
    method("SetAnimatorTrigger", [](Class& b) { b.SetAnimatorTrigger(); });                                            \
    method("ResetAnimatorTrigger", [](Class& b) { b.ResetAnimatorTrigger(); })

ZANDREL_REFLECT(Corvane::DataBinding::AnimatorBinder, Corvane::DataBinding::BinderBase)
{
    ZANDREL_ANIMATOR_PARAMETER_SETTINGS(Corvane::DataBinding::AnimatorBinder);
    ZANDREL_ANIMATOR_PARAMETER_PROPS(Corvane::DataBinding::AnimatorBinder);
}
ZANDREL_REFLECT(Corvane::DataBinding::ExternalAnimatorBinder, Corvane::DataBinding::BinderBase)
{
    ZANDREL_ANIMATOR_PARAMETER_SETTINGS(Corvane::DataBinding::ExternalAnimatorBinder);
    setting("animator", &Corvane::DataBinding::ExternalAnimatorBinder::animator);
    ZANDREL_ANIMATOR_PARAMETER_PROPS(Corvane::DataBinding::ExternalAnimatorBinder);
}

namespace Corvane::DataBinding {

// One switch shared by the binders of both classes. It affects log output only; the error for an
// unknown parameter type is logged regardless.
bool AnimatorParameterBinder::enableDebug = false;

// Copies the settings only. Kept values, the pending trigger and the subscriptions start fresh, so
// a clone does not replay what the original received. The animator is left out too: AnimatorBinder
// finds its own, and ExternalAnimatorBinder copies it in its own constructor.
AnimatorParameterBinder::AnimatorParameterBinder(const AnimatorParameterBinder& other)
    : BinderBase(other), path(other.path), parameterType(other.parameterType), parameterName(other.parameterName)
{
}

void AnimatorParameterBinder::CreateBindings()
{
    switch (parameterType) {
    case ParameterType::Bool:
        binding = Add(path, Self(), "BoolValue");
        return;
    case ParameterType::Int:
        binding = Add(path, Self(), "IntValue");
        return;
    case ParameterType::Float:
        binding = Add(path, Self(), "FloatValue");
        return;
    case ParameterType::Trigger:
        binding = AddWithFlags(Binding::ControlFlags::ResetTargetValue, path, Self(), "TriggerValue");
        return;
    }
    // Reached only when no case matched, since each case returns. A stored value of 7 logs
    // "Unknown parameter type 7" and leaves binding unset, which is why OnEnable tests it.
    Engine::Debug::LogError(
        Engine::Format::CompositeIn("", "Unknown parameter type {0}", static_cast<int32_t>(parameterType)), this);
}

void AnimatorParameterBinder::OnEnable()
{
    // Before the binding is bound, the kept values may still be the initial false, 0 and 0.0, and
    // pushing them would overwrite the animator's own defaults.
    if (binding && binding->IsBound()) RestoreParameter();
}

void AnimatorParameterBinder::SetBoolValue(bool value)
{
    // Stored before the push, so that a value arriving while the animator is not ready is still
    // there for RestoreParameter.
    boolValue = value;
    SetParameter();
}

void AnimatorParameterBinder::SetIntValue(int32_t value)
{
    intValue = value;
    SetParameter();
}

void AnimatorParameterBinder::SetFloatValue(float value)
{
    floatValue = value;
    SetParameter();
}

void AnimatorParameterBinder::SetParameter()
{
    if (!Ready()) {
        if (enableDebug) Engine::Debug::LogWarning("SetParameter on uninitialized animator", this);
        return;
    }
    // parameterType decides which field is sent, not the setter that was called: SetIntValue on a
    // Bool binder stores the integer but sends boolValue.
    switch (parameterType) {
    case ParameterType::Bool:
        animator->SetBool(parameterName, boolValue);
        break;
    case ParameterType::Int:
        animator->SetInteger(parameterName, intValue);
        break;
    case ParameterType::Float:
        animator->SetFloat(parameterName, floatValue);
        break;
    // Nothing to push: a trigger is an event, sent by SetAnimatorTrigger.
    case ParameterType::Trigger:
        break;
    }
}

void AnimatorParameterBinder::SetTriggerValue(const Engine::Value& value)
{
    // Both callbacks capture this, so the subscriptions must not outlive the binder; they are kept
    // in its own triggerSubscriptions.
    AttachTrigger(
        triggerSubscriptions, triggerValue, value, [this] { SetAnimatorTrigger(); },
        [this] { ResetAnimatorTrigger(); });
}

void AnimatorParameterBinder::SetAnimatorTrigger()
{
    // Forgets an earlier pending trigger, so that one delivered directly now is not followed by a
    // stale replay on the next enable.
    pendingTriggerFlag = false;
    if (Ready()) {
        animator->SetTrigger(parameterName);
        return;
    }
    if (enableDebug)
        Engine::Debug::LogWarning(
            Engine::Format::CompositeIn("", "SetAnimatorTrigger {0} on uninitialized animator", parameterName), this);
    // The frame number marks the start of the short period in which RestoreParameter may still
    // replay this trigger.
    lastFrameCount = Engine::Time::frameCount();
    pendingTriggerFlag = true;
}

void AnimatorParameterBinder::ResetAnimatorTrigger()
{
    // A reset also cancels a waiting trigger: set then reset on an uninitialised animator leaves
    // nothing to replay.
    pendingTriggerFlag = false;
    if (Ready())
        animator->ResetTrigger(parameterName);
    else if (enableDebug)
        Engine::Debug::LogWarning(
            Engine::Format::CompositeIn("", "ResetAnimatorTrigger {0} on uninitialized animator", parameterName), this);
}

void AnimatorParameterBinder::RestoreParameter()
{
    if (parameterType != ParameterType::Trigger) {
        if (enableDebug)
            Engine::Debug::Log(Engine::Format::CompositeIn("", "Restore parameter, type={0}, sourceName={1}",
                                                           std::string(Engine::EnumName(parameterType)), parameterName),
                               this);
        SetParameter();
        return;
    }
    if (!pendingTriggerFlag) return;
    // With MaxRestoreFrameCount at 1, a trigger noted in frame 100 can be replayed in frame 100 or
    // 101; in frame 102 the difference is 2 and it is dropped.
    const bool valid = Engine::Time::frameCount() - lastFrameCount <= MaxRestoreFrameCount;
    if (valid && Ready()) animator->SetTrigger(parameterName);
    if (enableDebug)
        Engine::Debug::Log(
            Engine::Format::CompositeIn("", "Restore trigger, sourceName={0}, validTime={1}", parameterName, valid),
            this);
    // Cleared whether or not the trigger was sent, so a missed trigger gets one attempt.
    pendingTriggerFlag = false;
}

bool AnimatorBinder::FindWidgets()
{
    // The base copy constructor leaves animator unset, so this lookup is what gives a cloned
    // AnimatorBinder its animator.
    animator = RequireComponent<Engine::Animator>();
    return static_cast<bool>(animator);
}

} // namespace Corvane::DataBinding
