#include "databinding/binders/SpriteRendererBinder.h"

#include "databinding/ValueConverterProvider.h"

ZANDREL_REFLECT(Corvane::DataBinding::SpriteRendererBinder, Corvane::DataBinding::BinderBase) {}

namespace Corvane::DataBinding {

void SpriteRendererBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "sprite", ValueConverterProvider::Instance().GetValueConverter(converterName));
}

} // namespace Corvane::DataBinding
