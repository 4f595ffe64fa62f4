#pragma once
// ColorBinder: shows `path` as the colour of the UI graphic on its object.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Graphic.h"

namespace Corvane::DataBinding {

class ColorBinder : public Engine::Cloneable<ColorBinder, WidgetBinder<Engine::Graphic>> {
public:
    ZANDREL_OBJECT(ColorBinder)
    std::string path;

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
