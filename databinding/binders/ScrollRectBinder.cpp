/*
 * Both directions share one binding: CreateBindings stores it, and SubscribeWidgets passes it to
 * WriteBack.
 */
#include "databinding/binders/ScrollRectBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ScrollRectBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ScrollRectBinder;
    setting("path", &S::path);
}

namespace Corvane::DataBinding {

void ScrollRectBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "normalizedPosition");
}

void ScrollRectBinder::SubscribeWidgets()
{
    // In one-way mode nothing is attached to the scroll event here.
    if (!oneWayBinding) WriteBack(target->onValueChanged, binding);
}

} // namespace Corvane::DataBinding
