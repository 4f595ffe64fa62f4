#pragma once
// TextBinder: shows a bound value whose source already delivers localised text on the Text of its
// object, optionally through formatString ("Lv.{0}"). On a language change the binding reads the
// source again (nothing is translated here).
#include "databinding/IBinding.h"
#include "databinding/IDataContext.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Text;
class Value;
} // namespace Engine

namespace Corvane::DataBinding {

class TextBinder : public Engine::Cloneable<TextBinder, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TextBinder)

    TextBinder() = default;
    TextBinder(const TextBinder& other);

    std::string path;
    std::string formatString;
    Engine::Ref<Engine::Text> target;
    std::shared_ptr<IBinding> binding;
    Engine::Ref<IDataContext> dataContext;

    // The binding target "Text" (write-only): without formatString the value's text ("" for none),
    // else formatString filled with the value.
    void SetText(const Engine::Value& value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged();
    Engine::Subscription languageChanged_;
};

} // namespace Corvane::DataBinding
