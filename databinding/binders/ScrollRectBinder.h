#pragma once
// ScrollRectBinder: shows `path` as the scroll view's normalized position (two floats); a scroll
// is written back to the source unless `oneWayBinding` is set.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane::DataBinding {

class ScrollRectBinder : public Engine::Cloneable<ScrollRectBinder, WidgetBinder<Engine::ScrollRect>> {
public:
    ZANDREL_OBJECT(ScrollRectBinder)
    std::string path;
    bool oneWayBinding = false;

protected:
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
