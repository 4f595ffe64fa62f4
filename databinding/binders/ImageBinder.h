#pragma once
// ImageBinder: shows `path` as the sprite of the image on its object, through the converter named
// `converterName` (an empty or unknown name gives the default converter).
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Image.h"

namespace Corvane::DataBinding {

class ImageBinder : public Engine::Cloneable<ImageBinder, WidgetBinder<Engine::Image>> {
public:
    ZANDREL_OBJECT(ImageBinder)
    std::string path;
    std::string converterName;

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
