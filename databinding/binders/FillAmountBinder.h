#pragma once
// FillAmountBinder: shows `path` as the fill amount of the image on its object.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Image.h"

namespace Corvane::DataBinding {

class FillAmountBinder : public Engine::Cloneable<FillAmountBinder, WidgetBinder<Engine::Image>> {
public:
    ZANDREL_OBJECT(FillAmountBinder)
    std::string path;

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
