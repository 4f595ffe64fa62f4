#pragma once
// DropdownBinder: shows `valuePath` as the chosen index of the dropdown on its object and, when
// `stringOptionsPath` is set, that sequence of strings as its options (bound first). A choice made
// on the dropdown is written back to the value's source.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Dropdown.h"

namespace Corvane::DataBinding {

class DropdownBinder : public Engine::Cloneable<DropdownBinder, WidgetBinder<Engine::Dropdown>> {
public:
    ZANDREL_OBJECT(DropdownBinder)
    std::string valuePath;
    std::string stringOptionsPath;

    // Replaces the options by one per string, in order (none for null: a std::vector<std::string>
    // or any enumerable of values shown by their text), then refreshes the shown value.
    void SetStringOptions(const Engine::Value& value);

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
