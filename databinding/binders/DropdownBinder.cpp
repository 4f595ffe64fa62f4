/*
 * Drives a dropdown from two paths, one for its options and one for its chosen index.
 * CreateBindings routes the options through SetStringOptions and the index to the widget's value,
 * and SubscribeWidgets sends choices back along the index binding.
 */
#include "databinding/binders/DropdownBinder.h"

#include <vector>

#include "databinding/IList.h"

ZANDREL_REFLECT(Corvane::DataBinding::DropdownBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::DropdownBinder;
    setting("valuePath", &S::valuePath);
    setting("stringOptionsPath", &S::stringOptionsPath);
    prop(
        "StringOptions", [](const Corvane::DataBinding::DropdownBinder&) { return Engine::Value(); },
        &Corvane::DataBinding::DropdownBinder::SetStringOptions);
}

namespace Corvane::DataBinding {

void DropdownBinder::CreateBindings()
{
    if (!stringOptionsPath.empty()) Add(stringOptionsPath, Self(), "StringOptions");
    binding = Add(valuePath, TargetValue(), "value");
}

void DropdownBinder::SubscribeWidgets()
{
    WriteBack(target->onValueChanged, binding);
}

void DropdownBinder::SetStringOptions(const Engine::Value& value)
{
    if (!target) return;
    target->ClearOptions();
    std::vector<std::string> texts;
    // A string vector is taken whole; another enumerable is read item by item, with null items
    // kept as empty text so that later indices do not shift.
    if (auto list = value.To<std::vector<std::string>>(); list && !value.IsNull()) {
        texts = *list;
    } else if (auto* items = dynamic_cast<const IEnumerable*>(value.AsReflectable())) {
        for (const Engine::Value& item : items->BoxedItems()) texts.push_back(item.IsNull() ? "" : item.ToString());
    }
    if (!texts.empty()) target->AddOptions(texts);
    // Runs even when no options were added, so the shown value follows the cleared list.
    target->RefreshShownValue();
}

} // namespace Corvane::DataBinding
