/*
 * Binds the image's own sprite property as the target, with the converter looked up by name at the
 * moment the binding is created.
 */
#include "databinding/binders/ImageBinder.h"

#include "databinding/ValueConverterProvider.h"

ZANDREL_REFLECT(Corvane::DataBinding::ImageBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ImageBinder;
    setting("path", &S::path);
    setting("converterName", &S::converterName);
}

namespace Corvane::DataBinding {

void ImageBinder::CreateBindings()
{
    binding = Add(path, TargetValue(), "sprite", ValueConverterProvider::Instance().GetValueConverter(converterName));
}

} // namespace Corvane::DataBinding
