/*
 * Shows a bound value as text in the current culture. CreateBindings routes the source into the
 * "Text" property, whose setter SetText formats the value and writes it to the widget.
 * SubscribeWidgets pushes the source through the same path again when the language changes.
 */
#include "ui/localization/CultureTextBinder.h"

#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"
#include "ui/localization/LocalizedFormat.h"

ZANDREL_REFLECT(CultureTextBinder, Corvane::DataBinding::BinderBase)
{
    setting("textSourcePath", &CultureTextBinder::textSourcePath);
    setting("textFormatString", &CultureTextBinder::textFormatString);
    setting("colorSourcePath", &CultureTextBinder::colorSourcePath);
    prop(
        "Text", [](const CultureTextBinder&) { return Engine::Value(); }, &CultureTextBinder::SetText);
}

void CultureTextBinder::CreateBindings()
{
    // Kept in a field so the language handler can refresh the text alone; the colour binding is
    // not refreshed there.
    textBinding = Add(textSourcePath, Self(), "Text");
    if (!colorSourcePath.empty()) Add(colorSourcePath, TargetValue(), "color");
}

void CultureTextBinder::SubscribeWidgets()
{
    Listen(Localization::Instance().LanguageChanged.Subscribe([this] {
        if (textBinding && textBinding->IsBound()) textBinding->UpdateTarget();
    }));
}

void CultureTextBinder::SetText(const Engine::Value& value)
{
    if (!target) return;
    const std::string& culture = Localization::Instance().CurrentCulture();
    // An empty format falls back to "{0}", the value by itself.
    target->SetText(LocalizedFormat::Fill(culture, textFormatString.empty() ? "{0}" : textFormatString, value));
}
