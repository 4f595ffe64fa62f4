/*
 * Turns a list of configs into bindings on one target, with the logic held once in ConfigBinder<T>
 * and instantiated for general objects and for transforms. CreateBindings walks the configs and
 * looks up each converter by name.
 */
#include "databinding/binders/CustomizedBinder.h"

#include "databinding/BindingUtility.h"
#include "databinding/ValueConverterProvider.h"

namespace {
// The fields of ConfigBinder<T>::Config, whatever T.
template <class C> void ConfigFields(Engine::ClassBuilder<C>& table)
{
    table.setting("path", &C::path);
    table.setting("targetPath", &C::targetPath);
    table.setting("converterName", &C::converterName);
}
} // namespace

ZANDREL_REFLECT_RECORD(Corvane::DataBinding::ConfigBinder<Engine::Object>::Config)
{
    ConfigFields(*this);
}
ZANDREL_REFLECT_RECORD(Corvane::DataBinding::ConfigBinder<Engine::Transform>::Config)
{
    ConfigFields(*this);
}

ZANDREL_REFLECT(Corvane::DataBinding::CustomizedBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::CustomizedBinder;
    setting("target", &S::target);
    setting("configs", &S::configs);
}
ZANDREL_REFLECT(Corvane::DataBinding::TransformCustomizedBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::TransformCustomizedBinder;
    setting("target", &S::target);
    setting("configs", &S::configs);
}

namespace Corvane::DataBinding {

template <class T> void ConfigBinder<T>::CreateBindings()
{
    // FindWidgets has to have accepted target, as it is dereferenced unchecked here; all the
    // bindings share this one handle.
    const Engine::Value object = BindingUtility::ObjectValue(*target);
    for (const Config& config : configs)
        Add(config.path, object, config.targetPath, Binding::BindingMode::OneWay,
            ValueConverterProvider::Instance().GetValueConverter(config.converterName));
}

// The body of CreateBindings is visible only here, so another T needs its own instantiation line,
// paired with an extern one in the header.
template class ConfigBinder<Engine::Object>;
template class ConfigBinder<Engine::Transform>;

} // namespace Corvane::DataBinding
