#pragma once
// RichTextBinder: the rich text on its object shows the value at `path`: its text form (empty for
// null) with an empty `formatString`, else `formatString` formatted with the value as {0}.
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

class RichTextBinder : public Engine::Cloneable<RichTextBinder, Corvane::DataBinding::WidgetBinder<Engine::Text>> {
public:
    ZANDREL_OBJECT(RichTextBinder)
    std::string path;
    std::string formatString;

    void SetText(const Engine::Value& value);

protected:
    void CreateBindings() override;
};
