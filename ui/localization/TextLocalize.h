#pragma once
// TextLocalize: the Text of its object shows the current language's text of `key`, and takes the
// language's text style when `textStyle` is set; re-applied on every language change.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Text;
}
class TextStyle;

class TextLocalize : public Engine::Cloneable<TextLocalize, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TextLocalize)
    TextLocalize() = default;
    explicit TextLocalize(std::string key, std::shared_ptr<TextStyle> textStyle = nullptr)
        : key(std::move(key)), textStyle(std::move(textStyle))
    {
    }
    TextLocalize(const TextLocalize& other) : Cloneable(other), key(other.key), textStyle(other.textStyle) {}

    std::string key;
    std::shared_ptr<TextStyle> textStyle;
    Engine::Ref<Engine::Text> target;

    // An empty key logs "Key is empty"; a missing or empty text logs "Invalid key {key}" and keeps
    // the text; otherwise the text is written, then the style applied.
    void Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription languageChanged_;
};
