#pragma once
// InputField: an editable text. Typed characters (SendText, one by one) pass the onValidateInput
// chain in order (each validator gets the text, the insert position and the character, and answers
// the character to insert, or 0 to drop it) and the characterLimit (0: none); every change of text
// raises onValueChanged. It gets focus on a click or ActivateInputField and loses it on submit
// (Enter), deselect or DeactivateInputField, which raise onEndEdit with the text. readOnly fields
// take no typing. textComponent shows the text, placeholder shows while it is empty.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    ZANDREL_OBJECT(InputField)
    using OnValidateInput = std::function<char32_t(const std::string& text, int32_t charIndex, char32_t addedChar)>;
    InputField() = default;
    InputField(const InputField& o)
        : Cloneable(o), text_(o.text_), characterLimit_(o.characterLimit_), readOnly_(o.readOnly_),
          textComponent_(o.textComponent_), placeholder_(o.placeholder_)
    {
    }

    const std::string& text() const { return text_; }
    // Sets the text (cut to characterLimit); onValueChanged when it changed.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    int32_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t n);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    const Ref<Text>& textComponent() const { return textComponent_; }
    void SetTextComponent(Ref<Text> t);
    const Ref<Graphic>& placeholder() const { return placeholder_; }
    void SetPlaceholder(Ref<Graphic> p);
    bool isFocused() const { return focused_; }

    // The validator chain: appended validators run in order.
    int32_t AddValidator(OnValidateInput v);
    void RemoveValidator(int32_t handle);
    size_t validatorCount() const { return validators_.size(); }

    void ActivateInputField();
    void DeactivateInputField();
    // Typing while focused: each character through the validators and the limit.
    void SendText(const std::string& typed);
    void SendBackspace();
    // Enter: ends the edit.
    void SendSubmit() { DeactivateInputField(); }

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(std::string t, bool notify);
    void Show();
    std::string text_;
    int32_t characterLimit_ = 0;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    std::vector<std::pair<int32_t, OnValidateInput>> validators_;
    int32_t nextValidator_ = 1;
};

} // namespace Engine
