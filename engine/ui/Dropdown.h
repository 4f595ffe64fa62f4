#pragma once
// Dropdown: a list of options (text and optional image) with the chosen index in value (clamped to
// the options; onValueChanged on a change). RefreshShownValue writes the chosen option into
// captionText and captionImage. A click opens the list (isExpanded); SelectOption picks one and
// closes it.
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Engine {

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    ZANDREL_OBJECT(Dropdown)
    struct OptionData {
        ZANDREL_TYPE(OptionData)
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : Cloneable(o), options_(o.options_), value_(o.value_), captionText_(o.captionText_),
          captionImage_(o.captionImage_)
    {
    }

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int32_t value() const { return value_; }
    void SetValue(int32_t v) { Set(v, true); }
    void SetValueWithoutNotify(int32_t v) { Set(v, false); }
    const Ref<Text>& captionText() const { return captionText_; }
    void SetCaptionText(Ref<Text> t) { captionText_ = std::move(t); }
    const Ref<Image>& captionImage() const { return captionImage_; }
    void SetCaptionImage(Ref<Image> i) { captionImage_ = std::move(i); }
    void RefreshShownValue();
    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Chooses an option as a tap on its row would, and closes the list.
    void SelectOption(int32_t index);
    Event<int32_t> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Set(int32_t v, bool notify);
    std::vector<OptionData> options_;
    int32_t value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    bool expanded_ = false;
};

} // namespace Engine
