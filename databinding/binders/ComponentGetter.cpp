/*
 * Hands a component upward: CreateBindings ties this object's own Target property to the source
 * path, and Target wraps the set component in a Value.
 */
#include "databinding/binders/ComponentGetter.h"

#include "databinding/BindingUtility.h"

ZANDREL_REFLECT(Corvane::DataBinding::ComponentGetter, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ComponentGetter;
    setting("path", &S::path);
    setting("target", &S::target);
    prop("Target", &Corvane::DataBinding::ComponentGetter::Target);
}

namespace Corvane::DataBinding {

Engine::Value ComponentGetter::Target() const
{
    // An unset target gives an empty Value, as there is nothing to dereference then.
    return target ? BindingUtility::ObjectValue(*target) : Engine::Value();
}

void ComponentGetter::CreateBindings()
{
    binding = AddWithFlags(Binding::ControlFlags::ResetSourceValue, path, Self(), "Target",
                           Binding::BindingMode::OneWayToSource);
}

} // namespace Corvane::DataBinding
