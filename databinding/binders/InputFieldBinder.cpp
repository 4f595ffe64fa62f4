/*
 * Links an input field's text to one source and lets a second source supply a validator.
 * CreateBindings targets the binder's own Text and ValidateInput properties, SubscribeWidgets
 * picks the one field event that writes text back, and ReleaseWidgets takes the validator off
 * again. The validator methods share validatorHandle, where 0 means none is installed.
 */
#include "databinding/binders/InputFieldBinder.h"

#include "engine/Format.h"

ZANDREL_REFLECT(Corvane::DataBinding::InputFieldBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::InputFieldBinder;
    setting("textPath", &S::textPath);
    setting("validateInputPath", &S::validateInputPath);
    setting("updateSourceTrigger", &S::updateSourceTrigger);
    using Corvane::DataBinding::InputFieldBinder;
    prop("Text", &InputFieldBinder::Text, &InputFieldBinder::SetText);
    // Reading this property gives a null value, not the installed validator.
    prop(
        "ValidateInput", [](const InputFieldBinder&) { return Engine::Value(); }, &InputFieldBinder::SetValidateInput);
}

namespace Corvane::DataBinding {

InputFieldBinder::InputFieldBinder(const InputFieldBinder& other)
    : Engine::Cloneable<InputFieldBinder, WidgetBinder<Engine::InputField>>(other), textPath(other.textPath),
      validateInputPath(other.validateInputPath), updateSourceTrigger(other.updateSourceTrigger)
{
}

void InputFieldBinder::CreateBindings()
{
    binding = Add(textPath, Self(), "Text");
    if (!validateInputPath.empty())
        AddWithFlags(Binding::ControlFlags::ResetTargetValue, validateInputPath, Self(), "ValidateInput");
}

void InputFieldBinder::SubscribeWidgets()
{
    // The trigger is read only here, so changing updateSourceTrigger afterwards doesn't move an
    // existing subscription.
    if (updateSourceTrigger == UpdateSourceTrigger::EditEnd)
        WriteBack(target->onEndEdit, binding);
    else
        WriteBack(target->onValueChanged, binding);
}

void InputFieldBinder::ReleaseWidgets()
{
    RemoveValidator();
}

std::string InputFieldBinder::Text() const
{
    return target ? target->text() : std::string();
}

void InputFieldBinder::SetText(const std::string& value)
{
    if (target) target->SetText(value);
}

void InputFieldBinder::SetValidateInput(const Engine::Value& value)
{
    // Removing first means that null or an unconvertible value also drops the old validator.
    RemoveValidator();
    if (value.IsNull() || !target) return;
    auto validator = value.To<Engine::InputField::OnValidateInput>();
    if (!validator || !*validator) {
        Engine::Debug::LogError(Engine::Format::CompositeIn(
                                    "", "Convert to InputField.OnValidateInput failed. delegate={0}", value.ToString()),
                                this);
        return;
    }
    validatorHandle = target->AddValidator(*validator);
}

void InputFieldBinder::RemoveValidator()
{
    // The handle is zeroed even without a target, so a repeated call does nothing.
    if (validatorHandle != 0 && target) target->RemoveValidator(validatorHandle);
    validatorHandle = 0;
}

} // namespace Corvane::DataBinding
