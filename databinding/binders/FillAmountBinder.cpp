/*
 * Binds one source path straight to the image's fillAmount property, with no setter of its own in
 * between.
 */
#include "databinding/binders/FillAmountBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::FillAmountBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::FillAmountBinder;
    setting("path", &S::path);
}

namespace Corvane::DataBinding {

void FillAmountBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "fillAmount");
}

} // namespace Corvane::DataBinding
