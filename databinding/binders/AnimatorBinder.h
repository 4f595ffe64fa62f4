#pragma once
// AnimatorBinder and ExternalAnimatorBinder: a bound bool, int or float becomes the animator
// parameter `parameterName`; a bound AnimatorTrigger sets or resets the trigger of that name.
// AnimatorBinder uses its object's animator ("Require Animator Component"); ExternalAnimatorBinder
// the `animator` setting. Values are kept and applied again when the binder is enabled (the
// animator starts from its defaults on every enable); a trigger that found the animator
// uninitialised is replayed on an enable within MaxRestoreFrameCount frames, else dropped.
// An unknown `parameterType` logs "Unknown parameter type {0}" and binds nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/BinderBase.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {

class AnimatorParameterBinder : public BinderBase {
public:
    ZANDREL_NESTED_ENUM(ParameterType, int32_t, (Bool, 0)(Int, 1)(Float, 2)(Trigger, 3))
    static constexpr int32_t MaxRestoreFrameCount = 1;
    static bool enableDebug;

    AnimatorParameterBinder() = default;
    AnimatorParameterBinder(const AnimatorParameterBinder& other);

    std::string path;
    ParameterType parameterType = ParameterType::Bool;
    std::string parameterName;
    Engine::Ref<Engine::Animator> animator;
    bool pendingTriggerFlag = false;
    int32_t lastFrameCount = 0;
    std::shared_ptr<AnimatorTrigger> triggerValue;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;

    void SetBoolValue(bool value);
    void SetIntValue(int32_t value);
    void SetFloatValue(float value);
    void SetTriggerValue(const Engine::Value& value);

    void SetParameter();
    void RestoreParameter();
    void SetAnimatorTrigger();
    void ResetAnimatorTrigger();

protected:
    void CreateBindings() override;
    void OnEnable() override;

private:
    bool Ready() const { return animator && animator->isInitialized(); }
    Engine::SubscriptionSet triggerSubscriptions;
};

class AnimatorBinder : public Engine::Cloneable<AnimatorBinder, AnimatorParameterBinder> {
public:
    ZANDREL_OBJECT(AnimatorBinder)

protected:
    bool FindWidgets() override;
};

class ExternalAnimatorBinder : public Engine::Cloneable<ExternalAnimatorBinder, AnimatorParameterBinder> {
public:
    ZANDREL_OBJECT(ExternalAnimatorBinder)
    ExternalAnimatorBinder() = default;
    ExternalAnimatorBinder(const ExternalAnimatorBinder& other) : Cloneable(other) { animator = other.animator; }
};

} // namespace Corvane::DataBinding
