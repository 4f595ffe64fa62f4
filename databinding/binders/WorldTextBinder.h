#pragma once
// WorldTextBinder: RichTextBinder for the 3D text mesh on its object ("Require TextMesh Component").
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

namespace Corvane::DataBinding {

class WorldTextBinder : public Engine::Cloneable<WorldTextBinder, WidgetBinder<Engine::TextMesh>> {
public:
    ZANDREL_OBJECT(WorldTextBinder)
    std::string path;
    std::string formatString;

    void SetText(const Engine::Value& value);

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
