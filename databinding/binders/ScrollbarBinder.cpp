#include "databinding/binders/ScrollbarBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ScrollbarBinder, Corvane::DataBinding::BinderBase) {}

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
