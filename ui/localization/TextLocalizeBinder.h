#pragma once
// TextLocalizeBinder: a bound value put into the current language's format text of `key`
// ("Level {0}"). The last bound value is kept, so a language change re-fills the new format text
// with it without a new value from the source.
#include "databinding/IBinding.h"
#include "databinding/IDataContext.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Text;
class Value;
} // namespace Engine

class TextLocalizeBinder : public Engine::Cloneable<TextLocalizeBinder, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TextLocalizeBinder)

    TextLocalizeBinder() = default;
    TextLocalizeBinder(std::string path, std::string key) : path(std::move(path)), key(std::move(key)) {}
    TextLocalizeBinder(const TextLocalizeBinder& other) : Cloneable(other), path(other.path), key(other.key) {}

    std::string path;
    std::string key;
    Engine::Ref<Engine::Text> target;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    // The text form of the last bound value; none before the first.
    std::optional<std::string> originalValue;

    // The binding target "Text" (write-only). A null value is ignored.
    void SetText(const Engine::Value& value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();
    Engine::Subscription languageChanged_;
};
