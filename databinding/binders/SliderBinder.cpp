#include "databinding/binders/SliderBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::SliderBinder, Corvane::DataBinding::BinderBase) {}

namespace Corvane::DataBinding {

void SliderBinder::CreateBindings()
{
    if (!minValuePath.empty()) Add(minValuePath, TargetValue(), "minValue");
    if (!maxValuePath.empty()) Add(maxValuePath, TargetValue(), "maxValue");
    binding = Add(valuePath, TargetValue(), "value");
}

void SliderBinder::SubscribeWidgets()
{
    WriteBack(target->onValueChanged, binding);
}

} // namespace Corvane::DataBinding
