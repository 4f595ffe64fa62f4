#include "databinding/binders/CustomizedBinder.h"

#include "databinding/BindingUtility.h"
#include "databinding/ValueConverterProvider.h"

ZANDREL_REFLECT(Corvane::DataBinding::CustomizedBinder, Corvane::DataBinding::BinderBase) {}
ZANDREL_REFLECT(Corvane::DataBinding::TransformCustomizedBinder, Corvane::DataBinding::BinderBase) {}

namespace Corvane::DataBinding {

template <class T> void ConfigBinder<T>::CreateBindings()
{
    const Engine::Value object = BindingUtility::ObjectValue(*target);
    for (const Config& config : configs)
        Add(config.path, object, config.targetPath, Binding::BindingMode::OneWay,
            ValueConverterProvider::Instance().GetValueConverter(config.converterName));
}

template class ConfigBinder<Engine::Object>;
template class ConfigBinder<Engine::Transform>;

} // namespace Corvane::DataBinding
