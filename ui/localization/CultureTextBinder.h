#pragma once
// CultureTextBinder: a bound number or date shown in the current language's culture ("1,234.5" in
// en-US, "1 234,5" in fr-FR), through textFormatString when set ("{0:N1} km"); a second, optional
// binding feeds the Text's colour from colorSourcePath. A language change re-reads the source.
#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class CultureTextBinder
    : public Engine::Cloneable<CultureTextBinder, Corvane::DataBinding::WidgetBinder<Engine::Text>> {
public:
    ZANDREL_OBJECT(CultureTextBinder)

    CultureTextBinder() = default;
    CultureTextBinder(const CultureTextBinder& other)
        : Cloneable(other), textSourcePath(other.textSourcePath), textFormatString(other.textFormatString),
          colorSourcePath(other.colorSourcePath)
    {
    }

    std::string textSourcePath;
    std::string textFormatString;
    std::string colorSourcePath;
    std::shared_ptr<Corvane::DataBinding::Binding> textBinding;

    // The binding target "Text" (write-only): the value formatted in Localization's current culture.
    void SetText(const Engine::Value& value);

protected:
    std::string_view RequireName() const override { return "Text"; }
    void CreateBindings() override;
    void SubscribeWidgets() override;
};
