#pragma once
// InputFieldBinder: shows `textPath` as the input field's text (through its own Text property)
// and writes the text back on the event `updateSourceTrigger` chooses: every change
// (ValueChanged) or the end of an edit (EditEnd). `validateInputPath` (optional) supplies a
// validator for the field's chain: a boxed Engine::InputField::OnValidateInput; null installs none,
// anything else logs "Convert to InputField.OnValidateInput failed. delegate={0}" and installs none.
// A new validator replaces the one installed before; unbinding (and destroying the binder) removes it.
#include <cstdint>
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/InputField.h"

namespace Corvane::DataBinding {

class InputFieldBinder : public Engine::Cloneable<InputFieldBinder, WidgetBinder<Engine::InputField>> {
public:
    ZANDREL_OBJECT(InputFieldBinder)
    ZANDREL_NESTED_ENUM(UpdateSourceTrigger, int32_t, (ValueChanged, 0)(EditEnd, 1))

    InputFieldBinder() = default;
    InputFieldBinder(const InputFieldBinder& other);

    std::string textPath;
    std::string validateInputPath;
    UpdateSourceTrigger updateSourceTrigger = UpdateSourceTrigger::ValueChanged;

    std::string Text() const;
    void SetText(const std::string& value);
    void SetValidateInput(const Engine::Value& value);

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
    void ReleaseWidgets() override;

private:
    void RemoveValidator();
    int32_t validatorHandle = 0;
};

} // namespace Corvane::DataBinding
