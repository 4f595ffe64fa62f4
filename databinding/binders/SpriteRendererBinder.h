#pragma once
// SpriteRendererBinder: shows `path` as the sprite of the sprite renderer on its object, through the converter named
// `converterName` (an empty or unknown name gives the default converter).
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/render/Renderer.h"

namespace Corvane::DataBinding {

class SpriteRendererBinder : public Engine::Cloneable<SpriteRendererBinder, WidgetBinder<Engine::SpriteRenderer>> {
public:
    ZANDREL_OBJECT(SpriteRendererBinder)
    std::string path;
    std::string converterName;

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
