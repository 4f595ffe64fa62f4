#pragma once
// Changeable values: a number that runs from a start value to a target value on a float tween.
//
// ChangeableValueAutoBinder shows the running value in the text, image fill or ICustomChangeable
// of its own object (`componentType`; a missing one logs "Require <Type> Component" once and
// nothing is written). Every enable replays: `fxObject` hidden, the start value shown, two frames
// for the bindings to deliver, then (when start and target differ) `delayChangeTime` and a tween
// over `duration` with `changeType`, both on unscaled time; completion shows `fxObject`. A step
// that finds the object inactive stops the tween where it is. With `triggerType` AnimationTrigger a
// bound AnimatorTrigger also runs the tween (scaled time) on set and puts the start value back on
// reset. `Int` values show truncated toward zero.
//
// ChangeableValueBinder writes the running value back into its source property (`path`), so every
// binder of that property follows it; start, end and trigger come from the data context's
// "ChangeStartValue", "ChangeEndValue" and "ChangeTrigger".
#include <cstdint>
#include <memory>
#include <string>

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/BinderBase.h"
#include "engine/Routine.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Receives the running value of a ChangeableValueAutoBinder of kind Custom.
class ICustomChangeable {
public:
    ZANDREL_TYPE(ICustomChangeable)
    virtual ~ICustomChangeable() = default;
    virtual float ChangeableValue() const = 0;
    virtual void SetChangeableValue(float value) = 0;
};

namespace Corvane::DataBinding {

class ChangeableValueAutoBinder : public Engine::Cloneable<ChangeableValueAutoBinder, BinderBase> {
public:
    ZANDREL_OBJECT(ChangeableValueAutoBinder)
    ZANDREL_NESTED_ENUM(ComponentType, int32_t, (Text, 0)(ImageFill, 1)(Custom, 2))
    ZANDREL_NESTED_ENUM(ValueType, int32_t, (Float, 0)(Int, 1))
    ZANDREL_NESTED_ENUM(TriggerType, int32_t, (OnEnable, 0)(AnimationTrigger, 1))

    ChangeableValueAutoBinder() = default;
    ChangeableValueAutoBinder(const ChangeableValueAutoBinder& other);

    ComponentType componentType = ComponentType::Text;
    ValueType valueType = ValueType::Int;
    std::string startValuePath;
    float fixedStartValue = 0.0f;
    std::string targetValuePath;
    std::string triggerPath;
    float delayChangeTime = 0.0f;
    float duration = 0.5f;
    Engine::Ease changeType = Engine::Ease::InOutQuad;
    Engine::Ref<Engine::GameObject> fxObject;
    TriggerType triggerType = TriggerType::OnEnable;
    std::shared_ptr<AnimatorTrigger> changeTrigger;
    Engine::Ref<Engine::Text> textComponent;
    Engine::Ref<Engine::Image> imageComponent;
    Engine::Ref<ICustomChangeable> customComponent;

    float StartValue() const { return startValue; }
    void SetStartValue(float value) { startValue = value; }
    float TargetValue() const { return targetValue; }
    void SetTargetValue(float value) { targetValue = value; }
    void SetCurrentValue(float value);
    void SetChangeTrigger(const Engine::Value& value);
    void SetAnimatorTrigger();
    void ResetAnimatorTrigger();
    Engine::Routine DelaySetChangeableValue();

protected:
    void Start() override;
    void CreateBindings() override;
    void OnEnable() override;

private:
    float startValue = 0.0f;
    float targetValue = 0.0f;
    bool missingLogged = false;
    Engine::Tween running;
    Engine::SubscriptionSet triggerSubscriptions;
};

class ChangeableValueBinder : public Engine::Cloneable<ChangeableValueBinder, BinderBase> {
public:
    ZANDREL_OBJECT(ChangeableValueBinder)
    ChangeableValueBinder() = default;
    ChangeableValueBinder(const ChangeableValueBinder& other);

    std::string path;
    float duration = 0.5f;
    Engine::Ease changeType = Engine::Ease::InOutQuad;
    std::shared_ptr<AnimatorTrigger> changeTrigger;
    float currentValue = 0.0f;

    float CurrentValue() const { return currentValue; }
    void SetCurrentValue(float value);
    float ChangeStartValue() const { return changeStartValue; }
    void SetChangeStartValue(float value) { changeStartValue = value; }
    float ChangeEndValue() const { return changeEndValue; }
    void SetChangeEndValue(float value) { changeEndValue = value; }
    void SetChangeTrigger(const Engine::Value& value);
    void SetAnimatorTrigger();
    void ResetAnimatorTrigger();

protected:
    void CreateBindings() override;

private:
    float changeStartValue = 0.0f;
    float changeEndValue = 0.0f;
    Engine::SubscriptionSet triggerSubscriptions;
};

} // namespace Corvane::DataBinding
