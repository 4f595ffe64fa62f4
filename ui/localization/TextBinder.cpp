/*
 * Binds the source at path to its own write-only "Text" property, so each delivered value goes
 * through SetText and formatString to the widget.
 */
#include "ui/localization/TextBinder.h"

#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::DataBinding::TextBinder, Corvane::DataBinding::BinderBase)
{
    setting("path", &Corvane::DataBinding::TextBinder::path);
    setting("formatString", &Corvane::DataBinding::TextBinder::formatString);
    prop(
        "Text", [](const Corvane::DataBinding::TextBinder&) { return Engine::Value(); },
        &Corvane::DataBinding::TextBinder::SetText);
}

namespace Corvane::DataBinding {

void TextBinder::CreateBindings()
{
    binding = Add(path, Self(), "Text");
}

void TextBinder::SubscribeWidgets()
{
    Listen(Localization::Instance().LanguageChanged.Subscribe([this] {
        // The source text depends on the language, so it is read again; an absent or unbound
        // binding has nothing to read.
        if (binding && binding->IsBound()) binding->UpdateTarget();
    }));
}

void TextBinder::SetText(const Engine::Value& value)
{
    if (target) target->SetText(FormatValue(formatString, value));
}

} // namespace Corvane::DataBinding
