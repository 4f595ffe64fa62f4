#include "databinding/binders/ColorBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ColorBinder, Corvane::DataBinding::BinderBase) {}

namespace Corvane::DataBinding {

void ColorBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "color");
}

} // namespace Corvane::DataBinding
