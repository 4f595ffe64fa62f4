/*
 * Keeps a scroll snap's page in step with up to three bound sources. CreateBindings turns each
 * non-empty path into a binding on one of the binder's own reflected properties, all of which read
 * the snap's current page. SubscribeWidgets listens to the snap's two page events, and each
 * handler pushes the page through its own one-way binding; neither handler touches the sourcePath
 * binding.
 */
#include "databinding/binders/HorizontalScrollSnapBinder.h"

#include "databinding/Binding.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/ui/HorizontalScrollSnap.h"

using Corvane::DataBinding::Binding;

ZANDREL_REFLECT(HorizontalScrollSnapBinder, Corvane::DataBinding::BinderBase)
{
    using S = HorizontalScrollSnapBinder;
    setting("sourcePath", &S::sourcePath);
    setting("changeSourcePath", &S::changeSourcePath);
    setting("changeEndSourcePath", &S::changeEndSourcePath);
    // CreateBindings names these properties by string, so the names here and there must match.
    prop("CurrentPage", &HorizontalScrollSnapBinder::ChangeSourcePage, &HorizontalScrollSnapBinder::SetCurrentPage);
    prop("ChangeSourcePage", &HorizontalScrollSnapBinder::ChangeSourcePage);
    prop("ChangeEndSourcePage", &HorizontalScrollSnapBinder::ChangeEndSourcePage);
}

HorizontalScrollSnapBinder::HorizontalScrollSnapBinder(const HorizontalScrollSnapBinder& o)
    : Engine::Cloneable<HorizontalScrollSnapBinder, Corvane::DataBinding::WidgetBinder<Engine::HorizontalScrollSnap>>(
          o),
      sourcePath(o.sourcePath), changeSourcePath(o.changeSourcePath), changeEndSourcePath(o.changeEndSourcePath)
{
}

void HorizontalScrollSnapBinder::CreateBindings()
{
    if (!sourcePath.empty()) binding = Add(sourcePath, Self(), "CurrentPage");
    if (!changeSourcePath.empty())
        changeBinding = Add(changeSourcePath, Self(), "ChangeSourcePage", Binding::BindingMode::OneWayToSource);
    if (!changeEndSourcePath.empty())
        changeEndBinding =
            Add(changeEndSourcePath, Self(), "ChangeEndSourcePage", Binding::BindingMode::OneWayToSource);
}

void HorizontalScrollSnapBinder::SubscribeWidgets()
{
    Listen(target->OnSelectionChangeEndEvent.Subscribe([this](int32_t page) { OnSelectionPageChangeEnd(page); }));
    Listen(target->OnSelectionPageChangedEvent.Subscribe([this](int32_t page) { OnSelectionPageChanged(page); }));
}

void HorizontalScrollSnapBinder::SetCurrentPage(int32_t value)
{
    // Skipping an equal page keeps a value that repeats the shown page from starting another move.
    if (target && value != target->CurrentPage()) target->GoToScreen(value);
}

int32_t HorizontalScrollSnapBinder::ChangeSourcePage() const
{
    return target ? target->CurrentPage() : 0;
}

void HorizontalScrollSnapBinder::OnSelectionPageChanged(int32_t)
{
    // The event's page argument is ignored; the bound property asks the snap for its current page.
    UpdateSourceIfBound(changeBinding.get());
}

void HorizontalScrollSnapBinder::OnSelectionPageChangeEnd(int32_t)
{
    UpdateSourceIfBound(changeEndBinding.get());
}
