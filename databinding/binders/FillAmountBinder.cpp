#include "databinding/binders/FillAmountBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::FillAmountBinder, Corvane::DataBinding::BinderBase) {}

namespace Corvane::DataBinding {

void FillAmountBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "fillAmount");
}

} // namespace Corvane::DataBinding
