/*
 * Fills a localised format with a bound value. Two events lead to Apply: a new value, which
 * SetText stores first, and a language change, which reuses the stored one.
 */
#include "ui/localization/TextLocalizeBinder.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(TextLocalizeBinder, Corvane::DataBinding::BinderBase)
{
    setting("path", &TextLocalizeBinder::path);
    setting("key", &TextLocalizeBinder::key);
    prop(
        "Text", [](const TextLocalizeBinder&) { return Engine::Value(); }, &TextLocalizeBinder::SetText);
}

void TextLocalizeBinder::CreateBindings()
{
    binding = Add(path, Self(), "Text");
}

void TextLocalizeBinder::SubscribeWidgets()
{
    Listen(Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); }));
    Apply();
}

void TextLocalizeBinder::SetText(const Engine::Value& value)
{
    if (value.IsNull()) return;
    originalValue = value.ToString();
    Apply();
}

void TextLocalizeBinder::Apply()
{
    // Until a first non-null value arrives there is nothing to fill in, so not even a bad key is
    // logged.
    if (!originalValue) return;
    if (key.empty()) {
        Engine::Debug::LogWarning("Key is empty", this);
        return;
    }
    const auto format = Localization::Instance().Get(std::string_view(key));
    if (!format || format->empty()) {
        Engine::Debug::LogWarning("Invalid key " + key, this);
        return;
    }
    // With the format "Level {0}" and the stored value "7" the widget shows "Level 7".
    if (target) target->SetText(Engine::Format::Composite(*format, *originalValue));
}
