/*
 * Keeps the option list, the chosen index and the caption in step. SetValue, SelectOption and
 * SetOptions go through Set, which clamps the index, refreshes the caption and then raises
 * onValueChanged, so listeners find the caption already updated. Opening and closing only change
 * expanded_.
 */
#include "engine/ui/Dropdown.h"

#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    options_ = std::move(options);
    // Clamps the old index to the new list, so value 4 with three options becomes 2 and notifies.
    // Set returns early when the index stays, so the caption still needs the refresh below.
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options_.clear();
    // Written directly instead of through Set, so clearing does not raise onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int32_t v, bool notify)
{
    int32_t last = static_cast<int32_t>(options_.size()) - 1;
    // An empty list gives last = -1; the inner max keeps the upper bound at 0, as std::clamp needs
    // bounds in order.
    v = std::clamp(v, 0, std::max(0, last));
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue()
{
    // With no options, value 0 is out of range, so the caption is blanked and its image disabled.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int32_t>(options_.size())
                                  ? &options_[static_cast<size_t>(value_)]
                                  : nullptr;
    if (captionText_) captionText_->SetText(shown ? shown->text : std::string());
    if (captionImage_) {
        captionImage_->SetSprite(shown ? shown->image : nullptr);
        captionImage_->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    expanded_ = true;
}

void Dropdown::Hide()
{
    expanded_ = false;
}

void Dropdown::SelectOption(int32_t index)
{
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit(BaseEventData&)
{
    Show();
}

ZANDREL_REFLECT_STRUCT(Dropdown::OptionData)
{
    setting("text", &Dropdown::OptionData::text);
    setting("image", &Dropdown::OptionData::image);
}

ZANDREL_REFLECT(Dropdown, Selectable)
{
    setting("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText);
    setting("captionImage", &Dropdown::captionImage, &Dropdown::SetCaptionImage);
    setting("options", &Dropdown::options, &Dropdown::SetOptions);
    setting("value", &Dropdown::value, &Dropdown::SetValue);
    method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

} // namespace Engine
