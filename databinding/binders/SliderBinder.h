#pragma once
// SliderBinder: shows `valuePath` as the slider's value, with `minValuePath` and `maxValuePath`
// (each optional) as its range; the range bindings come first, so the range is in place before
// the value arrives. A change made on the slider is written back to the value's source.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Slider.h"

namespace Corvane::DataBinding {

class SliderBinder : public Engine::Cloneable<SliderBinder, WidgetBinder<Engine::Slider>> {
public:
    ZANDREL_OBJECT(SliderBinder)
    std::string valuePath;
    std::string minValuePath;
    std::string maxValuePath;

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
