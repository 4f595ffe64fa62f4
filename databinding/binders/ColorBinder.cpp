/*
 * Binds the source at `path` straight to the graphic's color property, so the binder needs no
 * setter itself.
 */
#include "databinding/binders/ColorBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ColorBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ColorBinder;
    setting("path", &S::path);
}

namespace Corvane::DataBinding {

void ColorBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "color");
}

} // namespace Corvane::DataBinding
