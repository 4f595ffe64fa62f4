/*
 * Binds the path to the widget's value property, then hands that same binding to WriteBack with
 * the change event, with no one-way option.
 */
#include "databinding/binders/ScrollbarBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ScrollbarBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ScrollbarBinder;
    setting("path", &S::path);
}

namespace Corvane::DataBinding {

void ScrollbarBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "value");
}

void ScrollbarBinder::SubscribeWidgets()
{
    WriteBack(target->onValueChanged, binding);
}

} // namespace Corvane::DataBinding
