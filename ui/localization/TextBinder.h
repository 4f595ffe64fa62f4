#pragma once
// TextBinder: shows a bound value whose source already delivers localised text on the Text of its
// object, optionally through formatString ("Lv.{0}"). On a language change the binding reads the
// source again (nothing is translated here).
#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

#include <string>

namespace Corvane::DataBinding {

class TextBinder : public Engine::Cloneable<TextBinder, WidgetBinder<Engine::Text>> {
public:
    ZANDREL_OBJECT(TextBinder)

    TextBinder() = default;
    TextBinder(const TextBinder& other) : Cloneable(other), path(other.path), formatString(other.formatString) {}

    std::string path;
    std::string formatString;

    // The binding target "Text" (write-only): without formatString the value's text ("" for none),
    // else formatString filled with the value.
    void SetText(const Engine::Value& value);

protected:
    std::string_view RequireName() const override { return "Text"; }
    void CreateBindings() override;
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
