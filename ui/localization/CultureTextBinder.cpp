#include "ui/localization/CultureTextBinder.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizedFormat.h"

using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(CultureTextBinder, Engine::Behaviour)
{
    prop(
        "Text", [](const CultureTextBinder&) { return Engine::Value(); }, &CultureTextBinder::SetText);
}

void CultureTextBinder::Start()
{
    target = gameObject().GetComponent<Engine::Text>();
    if (!target) {
        Engine::Debug::LogError("Require Text Component", this);
        return;
    }
    textBinding = std::make_shared<Binding>(textSourcePath, BindingUtility::ObjectValue(*this), "Text");
    bindingList.push_back(textBinding);
    if (!colorSourcePath.empty())
        bindingList.push_back(
            std::make_shared<Binding>(colorSourcePath, BindingUtility::ObjectValue(*target), "color"));
    // AddBinding looks the data context up and logs "Failed to find DataContext" when there is none.
    BindingUtility::AddBinding(bindingList, transform(), dataContext);
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] {
        if (textBinding && textBinding->IsBound()) textBinding->UpdateTarget();
    });
}

void CultureTextBinder::OnDestroy()
{
    if (dataContext) BindingUtility::RemoveBinding(bindingList, dataContext);
    languageChanged_.Reset();
}

void CultureTextBinder::SetText(const Engine::Value& value)
{
    if (!target) return;
    const std::string& culture = Localization::Instance().CurrentCulture();
    target->SetText(LocalizedFormat::Fill(culture, textFormatString.empty() ? "{0}" : textFormatString, value));
}
