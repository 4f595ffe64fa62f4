/*
 * Keeps an editable string that is stored as UTF-8 but limited, typed and erased by code points.
 * Setters, typing and backspace all end in Set, which cuts the text, compares it with the old one,
 * refreshes the visuals through Show and then raises onValueChanged if asked to. Typing and
 * backspace need focus, which a left click, a submit or ActivateInputField gives and
 * DeactivateInputField takes away.
 */
#include "engine/ui/InputField.h"

#include "engine/reflection/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// Code points of a UTF-8 text.
std::vector<char32_t> Decode(const std::string& s)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length; a byte that fits no pattern counts as
        // one code point of its own.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the string is taken byte by byte, which keeps the loop
        // below inside the string.
        if (i + len > s.size()) len = 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // Six bits come from each following byte: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Appends to out without clearing it. 0x20AC takes the three-byte branch and becomes E2 82 AC.
void Encode(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Counts code points, so a multi-byte character is not split. A limit of zero or less means no
// limit.
std::string Limit(const std::string& s, int32_t limit)
{
    if (limit <= 0) return s;
    auto cps = Decode(s);
    if (static_cast<int32_t>(cps.size()) <= limit) return s;
    std::string out;
    for (int32_t i = 0; i < limit; ++i) Encode(cps[static_cast<size_t>(i)], out);
    return out;
}
} // namespace

void InputField::Set(std::string t, bool notify)
{
    t = Limit(t, characterLimit_);
    // Compared after the cut: with limit 3 and text "abc", setting "abcd" changes nothing and
    // raises nothing.
    if (t == text_) return;
    text_ = std::move(t);
    // The visuals are refreshed before the event, so listeners find text and display in step.
    Show();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::SetText(std::string t)
{
    Set(std::move(t), true);
}

void InputField::SetTextWithoutNotify(std::string t)
{
    Set(std::move(t), false);
}

void InputField::SetCharacterLimit(int32_t n)
{
    characterLimit_ = n;
    // A lower limit cuts the present text at once and raises onValueChanged.
    Set(text_, true);
}

void InputField::SetTextComponent(Ref<Text> t)
{
    textComponent_ = std::move(t);
    Show();
}

void InputField::SetPlaceholder(Ref<Graphic> p)
{
    placeholder_ = std::move(p);
    Show();
}

void InputField::Show()
{
    if (textComponent_) textComponent_->SetText(text_);
    if (placeholder_) placeholder_->SetEnabled(text_.empty());
}

int32_t InputField::AddValidator(OnValidateInput v)
{
    // Handles count up from 1 and are not reused after a removal.
    int32_t handle = nextValidator_++;
    validators_.emplace_back(handle, std::move(v));
    return handle;
}

void InputField::RemoveValidator(int32_t handle)
{
    std::erase_if(validators_, [&](const auto& e) { return e.first == handle; });
}

void InputField::ActivateInputField()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField()
{
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::SendText(const std::string& typed)
{
    if (!focused_ || readOnly_) return;
    for (char32_t c : Decode(typed)) {
        // Counted anew for every character, since a listener may have changed the text.
        auto count = static_cast<int32_t>(Decode(text_).size());
        // Drops the rest of the input: with limit 3 and "ab", typing "cde" adds just "c".
        if (characterLimit_ > 0 && count >= characterLimit_) return;
        // A copy, so a validator may add or remove validators while the chain runs.
        auto chain = validators_;
        for (auto& [handle, v] : chain) {
            if (!v) continue;
            c = v(text_, count, c);
            if (c == 0) break;
        }
        // A dropped character does not stop the ones after it.
        if (c == 0) continue;
        std::string next = text_;
        Encode(c, next);
        Set(std::move(next), true);
    }
}

void InputField::SendBackspace()
{
    if (!focused_ || readOnly_ || text_.empty()) return;
    auto cps = Decode(text_);
    // Removes a whole code point, however many bytes it takes.
    cps.pop_back();
    std::string next;
    for (char32_t c : cps) Encode(c, next);
    Set(std::move(next), true);
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&)
{
    // Submit toggles: it ends a running edit or starts a new one.
    if (focused_)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

ZANDREL_REFLECT(InputField, Selectable)
{
    setting("textComponent", &InputField::textComponent, &InputField::SetTextComponent);
    setting("placeholder", &InputField::placeholder, &InputField::SetPlaceholder);
    setting("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
    setting("readOnly", &InputField::readOnly, &InputField::SetReadOnly);
    setting("text", &InputField::text, &InputField::SetText);
    prop("isFocused", &InputField::isFocused);
}

} // namespace Engine
