/*
 * Ties up to three source paths to one slider and keeps the value binding, because that is the one
 * SubscribeWidgets hands to WriteBack; the range bindings are created and not stored here.
 */
#include "databinding/binders/SliderBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::SliderBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::SliderBinder;
    setting("valuePath", &S::valuePath);
    setting("minValuePath", &S::minValuePath);
    setting("maxValuePath", &S::maxValuePath);
}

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
