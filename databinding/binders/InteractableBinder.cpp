/*
 * Fans one bound bool out to a list of widgets through the binder's own Interactable property,
 * which always reads as false and so doesn't reflect the widgets' state.
 */
#include "databinding/binders/InteractableBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::InteractableBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::InteractableBinder;
    setting("path", &S::path);
    setting("targets", &S::targets);
    prop(
        "Interactable", [](const Corvane::DataBinding::InteractableBinder&) { return false; },
        &Corvane::DataBinding::InteractableBinder::SetInteractable);
}

namespace Corvane::DataBinding {

void InteractableBinder::CreateBindings()
{
    binding = Add(path, Self(), "Interactable");
}

void InteractableBinder::SetInteractable(bool value)
{
    // Empty entries in targets are skipped.
    for (auto& selectable : targets)
        if (selectable) selectable->SetInteractable(value);
}

} // namespace Corvane::DataBinding
