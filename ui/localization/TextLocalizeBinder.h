#pragma once
// TextLocalizeBinder: a bound value put into the current language's format text of `key`
// ("Level {0}"). The last bound value is kept, so a language change re-fills the new format text
// with it without a new value from the source.
#include "databinding/binders/BinderBase.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

class TextLocalizeBinder
    : public Engine::Cloneable<TextLocalizeBinder, Corvane::DataBinding::WidgetBinder<Engine::Text>> {
public:
    ZANDREL_OBJECT(TextLocalizeBinder)

    TextLocalizeBinder() = default;
    TextLocalizeBinder(std::string path, std::string key) : path(std::move(path)), key(std::move(key)) {}
    TextLocalizeBinder(const TextLocalizeBinder& other) : Cloneable(other), path(other.path), key(other.key) {}

    std::string path;
    std::string key;
    // The text form of the last bound value; none before the first.
    std::optional<std::string> originalValue;

    // The binding target "Text" (write-only). A null value is ignored.
    void SetText(const Engine::Value& value);

protected:
    std::string_view RequireName() const override { return "Text"; }
    void CreateBindings() override;
    void SubscribeWidgets() override;

private:
    void Apply();
};
