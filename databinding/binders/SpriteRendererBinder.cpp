/*
 * Binds one source path to the renderer's "sprite" property; the converter is looked up when the
 * binding is created, so a later change of converterName alone does not affect it.
 */
#include "databinding/binders/SpriteRendererBinder.h"

#include "databinding/ValueConverterProvider.h"

ZANDREL_REFLECT(Corvane::DataBinding::SpriteRendererBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::SpriteRendererBinder;
    setting("path", &S::path);
    setting("converterName", &S::converterName);
}

namespace Corvane::DataBinding {

void SpriteRendererBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "sprite", ValueConverterProvider::Instance().GetValueConverter(converterName));
}

} // namespace Corvane::DataBinding
