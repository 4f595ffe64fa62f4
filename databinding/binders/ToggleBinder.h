#pragma once
// ToggleBinder: shows `path` as the toggle's state on its object; a change made on the widget is
// written back to the source.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Toggle.h"

namespace Corvane::DataBinding {

class ToggleBinder : public Engine::Cloneable<ToggleBinder, WidgetBinder<Engine::Toggle>> {
public:
    ZANDREL_OBJECT(ToggleBinder)
    std::string path;

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
