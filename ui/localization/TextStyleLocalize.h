/*
 * Declares a component that holds a shared style and the Text it restyles, with a subscription
 * that ties it to language changes.
 */
#pragma once
// TextStyleLocalize: keeps the Text of its object in the current language's text style.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>

namespace Engine {
class Text;
}
class TextStyle;

class TextStyleLocalize : public Engine::Cloneable<TextStyleLocalize, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TextStyleLocalize)
    TextStyleLocalize() = default;
    explicit TextStyleLocalize(std::shared_ptr<TextStyle> textStyle) : textStyle(std::move(textStyle)) {}
    // Only the style is taken over here; target and the subscription are left for the copy's own
    // Start to set.
    TextStyleLocalize(const TextStyleLocalize& other) : Cloneable(other), textStyle(other.textStyle) {}

    std::shared_ptr<TextStyle> textStyle;
    Engine::Ref<Engine::Text> target;

    void Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Its handler captures this, so OnDestroy resets it.
    Engine::Subscription languageChanged_;
};
