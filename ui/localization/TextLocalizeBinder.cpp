#include "ui/localization/TextLocalizeBinder.h"

#include "databinding/BindingUtility.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizedFormat.h"

using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(TextLocalizeBinder, Engine::Behaviour)
{
    prop(
        "Text", [](const TextLocalizeBinder&) { return Engine::Value(); }, &TextLocalizeBinder::SetText);
}

void TextLocalizeBinder::Start()
{
    if (!LocalizedFormat::BindText(target, *this, path, binding, dataContext)) return;
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void TextLocalizeBinder::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
    languageChanged_.Reset();
}

void TextLocalizeBinder::SetText(const Engine::Value& value)
{
    if (value.IsNull()) return;
    originalValue = value.ToString();
    Apply();
}

void TextLocalizeBinder::Apply()
{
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
    if (target) target->SetText(Engine::Format::Composite(*format, *originalValue));
}
