#pragma once
// ScrollbarBinder: shows `path` as the scrollbar's value on its object; a change made on the widget is
// written back to the source.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Scrollbar.h"

namespace Corvane::DataBinding {

class ScrollbarBinder : public Engine::Cloneable<ScrollbarBinder, WidgetBinder<Engine::Scrollbar>> {
public:
    ZANDREL_OBJECT(ScrollbarBinder)
    std::string path;

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
