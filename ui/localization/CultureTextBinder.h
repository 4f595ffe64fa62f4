#pragma once
// CultureTextBinder: a bound number or date shown in the current language's culture ("1,234.5" in
// en-US, "1 234,5" in fr-FR), through textFormatString when set ("{0:N1} km"); a second, optional
// binding feeds the Text's colour from colorSourcePath. A language change re-reads the source.
#include "databinding/IBinding.h"
#include "databinding/IDataContext.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class Binding;
}
namespace Engine {
class Text;
class Value;
} // namespace Engine

class CultureTextBinder : public Engine::Cloneable<CultureTextBinder, Engine::MonoBehaviour> {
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
    Engine::Ref<Engine::Text> target;
    std::shared_ptr<Corvane::DataBinding::Binding> textBinding;
    std::vector<std::shared_ptr<Corvane::DataBinding::IBinding>> bindingList;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;

    // The binding target "Text" (write-only): the value formatted in Localization's current culture.
    void SetText(const Engine::Value& value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription languageChanged_;
};
