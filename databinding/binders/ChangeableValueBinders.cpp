/*
 * Runs a float from a start to an end value on tweens and passes each step through
 * SetCurrentValue, which writes either to a component or back to a bound source. Bindings reach
 * both binders through reflected properties, so the names in the reflect blocks and in
 * CreateBindings must match. Start and end values are only stored when they arrive and are read
 * when a run begins. One binder starts its run from a coroutine on enable and optionally from a
 * trigger; the other runs on its trigger alone.
 */
#include "databinding/binders/ChangeableValueBinders.h"

#include <cmath>
#include <string>

#include "engine/reflection/Value.h"

ZANDREL_REFLECT_INTERFACE(ICustomChangeable)
{
    prop("ChangeableValue", &ICustomChangeable::ChangeableValue, &ICustomChangeable::SetChangeableValue);
}

ZANDREL_REFLECT(Corvane::DataBinding::ChangeableValueAutoBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ChangeableValueAutoBinder;
    setting("componentType", &S::componentType);
    setting("valueType", &S::valueType);
    setting("startValuePath", &S::startValuePath);
    setting("fixedStartValue", &S::fixedStartValue);
    setting("targetValuePath", &S::targetValuePath);
    setting("triggerPath", &S::triggerPath);
    setting("delayChangeTime", &S::delayChangeTime);
    setting("duration", &S::duration);
    setting("changeType", &S::changeType);
    setting("fxObject", &S::fxObject);
    setting("triggerType", &S::triggerType);
    setting("textComponent", &S::textComponent);
    setting("imageComponent", &S::imageComponent);
    setting("customComponent", &S::customComponent);
    using B = Corvane::DataBinding::ChangeableValueAutoBinder;
    // The getter gives a constant 0 because the running value is passed on to the component and
    // not kept in the binder.
    prop(
        "CurrentValue", [](const B&) { return 0.0f; }, &B::SetCurrentValue);
    prop("StartValue", &B::StartValue, &B::SetStartValue);
    prop("TargetValue", &B::TargetValue, &B::SetTargetValue);
    prop(
        "ChangeTrigger", [](const B& b) { return Engine::Value(b.changeTrigger); }, &B::SetChangeTrigger);
    method("SetAnimatorTrigger", &B::SetAnimatorTrigger);
    method("ResetAnimatorTrigger", &B::ResetAnimatorTrigger);
}

ZANDREL_REFLECT(Corvane::DataBinding::ChangeableValueBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ChangeableValueBinder;
    setting("path", &S::path);
    setting("duration", &S::duration);
    setting("changeType", &S::changeType);
    using B = Corvane::DataBinding::ChangeableValueBinder;
    prop("CurrentValue", &B::CurrentValue, &B::SetCurrentValue);
    prop("ChangeStartValue", &B::ChangeStartValue, &B::SetChangeStartValue);
    prop("ChangeEndValue", &B::ChangeEndValue, &B::SetChangeEndValue);
    prop(
        "ChangeTrigger", [](const B& b) { return Engine::Value(b.changeTrigger); }, &B::SetChangeTrigger);
    method("SetAnimatorTrigger", &B::SetAnimatorTrigger);
    method("ResetAnimatorTrigger", &B::ResetAnimatorTrigger);
}

namespace Corvane::DataBinding {

// ---- ChangeableValueAutoBinder ----

ChangeableValueAutoBinder::ChangeableValueAutoBinder(const ChangeableValueAutoBinder& other)
    : Cloneable(other), componentType(other.componentType), valueType(other.valueType),
      startValuePath(other.startValuePath), fixedStartValue(other.fixedStartValue),
      targetValuePath(other.targetValuePath), triggerPath(other.triggerPath), delayChangeTime(other.delayChangeTime),
      duration(other.duration), changeType(other.changeType), fxObject(other.fxObject), triggerType(other.triggerType)
{
}

void ChangeableValueAutoBinder::Start()
{
    // Set before the base Start registers the bindings, so a bound start value delivered from then
    // on replaces the fixed one; the other order could overwrite it.
    startValue = fixedStartValue;
    BinderBase::Start();
}

void ChangeableValueAutoBinder::CreateBindings()
{
    if (!startValuePath.empty()) Add(startValuePath, Self(), "StartValue");
    binding = Add(targetValuePath, Self(), "TargetValue");
    // Both conditions count: with triggerType OnEnable a filled triggerPath creates no binding.
    if (!triggerPath.empty() && triggerType == TriggerType::AnimationTrigger)
        AddWithFlags(Binding::ControlFlags::None, triggerPath, Self(), "ChangeTrigger");
}

void ChangeableValueAutoBinder::SetCurrentValue(float value)
{
    // One flag serves all three component types, so only the first lack is logged. The lookup
    // itself is repeated on each call, so a component added later is still found and written.
    auto missing = [this](std::string_view type) {
        if (!missingLogged) Engine::Debug::LogError(RequireMessage(type), this);
        missingLogged = true;
    };
    switch (componentType) {
    case ComponentType::Custom:
        // A reference already assigned is used as it is; the lookup on the own object only fills
        // an empty one, here and in the cases below.
        if (!customComponent) customComponent = gameObject().GetComponent<ICustomChangeable>();
        if (customComponent)
            customComponent->SetChangeableValue(value);
        else
            missing("ICustomChangeable");
        return;
    case ComponentType::ImageFill:
        if (!imageComponent) imageComponent = gameObject().GetComponent<Engine::Image>();
        if (imageComponent)
            imageComponent->SetFillAmount(value);
        else
            missing("Image");
        return;
    case ComponentType::Text:
        if (!textComponent) textComponent = gameObject().GetComponent<Engine::Text>();
        if (!textComponent) {
            missing("Text");
            return;
        }
        // Int text is cut toward zero, so 2.9 shows as "2" and -2.9 as "-2"; a run from 0 to 10
        // shows "10" only once it gets there. The value must fit in int64_t.
        if (valueType == ValueType::Float)
            textComponent->SetText(Engine::FormatFloat(value));
        else
            textComponent->SetText(std::to_string(static_cast<int64_t>(std::trunc(value))));
        return;
    }
}

void ChangeableValueAutoBinder::OnEnable()
{
    StartCoroutine(DelaySetChangeableValue());
}

Engine::Routine ChangeableValueAutoBinder::DelaySetChangeableValue()
{
    if (fxObject && fxObject->activeInHierarchy()) fxObject->SetActive(false);
    SetCurrentValue(startValue);
    co_yield nullptr;
    co_yield nullptr;
    // An exact comparison made after the two frames, on the values delivered by then. With equal
    // ends no sequence is built, so its completion step never runs and fxObject stays hidden.
    if (startValue == targetValue) co_return;
    Engine::Sequence sequence = Engine::Sequence::Create();
    // Both ends are fixed here, so later changes wait for the next run. With start 0, target 100,
    // delay 0.2 and duration 0.5, InOutQuad passes 50 at about 0.45 s and the run ends at about
    // 0.7 s.
    Engine::Tween tween = Engine::Tween::To(startValue, targetValue, duration,
                                            [this](float v) {
                                                if (gameObject().activeInHierarchy())
                                                    SetCurrentValue(v);
                                                else
                                                    running.Kill();
                                            })
                              .SetEase(changeType)
                              .SetIgnoreTimeScale();
    sequence.AppendInterval(delayChangeTime).Append(tween).SetIgnoreTimeScale().SetOwner(*this);
    // This check also covers the delay, when the appended tween is not yet stepping and its own
    // check cannot stop the run.
    sequence.OnUpdate([this] {
        if (!gameObject().activeInHierarchy()) running.Kill();
    });
    sequence.OnComplete([this] {
        if (fxObject && !fxObject->activeInHierarchy()) fxObject->SetActive(true);
    });
    // The callbacks above kill the run through `running`, so it must hold this sequence before the
    // first step.
    running = sequence;
}

void ChangeableValueAutoBinder::SetChangeTrigger(const Engine::Value& value)
{
    AttachTrigger(
        triggerSubscriptions, changeTrigger, value, [this] { SetAnimatorTrigger(); },
        [this] { ResetAnimatorTrigger(); });
}

void ChangeableValueAutoBinder::SetAnimatorTrigger()
{
    // Shows the start value at once, ahead of the first tween step. Unlike the enable run, this
    // one skips delayChangeTime and leaves fxObject alone.
    SetCurrentValue(startValue);
    Engine::Tween::To(startValue, targetValue, duration, [this](float v) { SetCurrentValue(v); })
        .SetEase(changeType)
        .SetOwner(*this);
}

void ChangeableValueAutoBinder::ResetAnimatorTrigger()
{
    SetCurrentValue(startValue);
}

// ---- ChangeableValueBinder ----

ChangeableValueBinder::ChangeableValueBinder(const ChangeableValueBinder& other)
    : Cloneable(other), path(other.path), duration(other.duration), changeType(other.changeType)
{
}

void ChangeableValueBinder::CreateBindings()
{
    // Without a path `binding` stays null, and SetCurrentValue then only keeps the value in this
    // binder.
    if (!path.empty()) binding = Add(path, Self(), "CurrentValue");
    // When unbinding clears the property, the empty value passes through AttachTrigger, which
    // drops the handlers.
    AddWithFlags(Binding::ControlFlags::ResetTargetValue, "ChangeTrigger", Self(), "ChangeTrigger");
    Add("ChangeStartValue", Self(), "ChangeStartValue");
    Add("ChangeEndValue", Self(), "ChangeEndValue");
}

void ChangeableValueBinder::SetCurrentValue(float value)
{
    // Ends the round trip when the source sends the value just written back to this setter. It
    // also means that a first value of 0 is not written, because currentValue starts at 0.
    if (value == currentValue) return;
    // Stored before the write, since the binding reads the value to send through the CurrentValue
    // getter.
    currentValue = value;
    UpdateSourceIfBound(binding.get());
}

void ChangeableValueBinder::SetChangeTrigger(const Engine::Value& value)
{
    AttachTrigger(
        triggerSubscriptions, changeTrigger, value, [this] { SetAnimatorTrigger(); },
        [this] { ResetAnimatorTrigger(); });
}

void ChangeableValueBinder::SetAnimatorTrigger()
{
    // Puts the source back to the start before the tween. After a run from 0 to 10 the next set
    // first writes 0, then climbs again.
    SetCurrentValue(changeStartValue);
    Engine::Tween::To(changeStartValue, changeEndValue, duration, [this](float v) { SetCurrentValue(v); })
        .SetEase(changeType)
        .SetOwner(*this);
}

void ChangeableValueBinder::ResetAnimatorTrigger()
{
    SetCurrentValue(changeStartValue);
}

} // namespace Corvane::DataBinding
