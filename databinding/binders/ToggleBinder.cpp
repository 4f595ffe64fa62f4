/*
 * Keeps the "isOn" binding it creates, so that SubscribeWidgets can pass it to WriteBack;
 * CreateBindings therefore has to run first.
 */
#include "databinding/binders/ToggleBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ToggleBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ToggleBinder;
    setting("path", &S::path);
}

namespace Corvane::DataBinding {

void ToggleBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "isOn");
}

void ToggleBinder::SubscribeWidgets()
{
    WriteBack(target->onValueChanged, binding);
}

} // namespace Corvane::DataBinding
