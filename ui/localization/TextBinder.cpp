#include "ui/localization/TextBinder.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizedFormat.h"

ZANDREL_REFLECT(Corvane::DataBinding::TextBinder, Engine::Behaviour)
{
    prop(
        "Text", [](const Corvane::DataBinding::TextBinder&) { return Engine::Value(); },
        &Corvane::DataBinding::TextBinder::SetText);
}

namespace Corvane::DataBinding {

TextBinder::TextBinder(const TextBinder& other)
    : Engine::Cloneable<TextBinder, Engine::MonoBehaviour>(other), path(other.path), formatString(other.formatString)
{
}

void TextBinder::Start()
{
    if (!LocalizedFormat::BindText(target, *this, path, binding, dataContext)) return;
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { OnLanguageChanged(); });
}

void TextBinder::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
    languageChanged_.Reset();
}

void TextBinder::SetText(const Engine::Value& value)
{
    if (!target) return;
    if (formatString.empty())
        target->SetText(LocalizedFormat::ToText(value));
    else
        target->SetText(LocalizedFormat::Fill(Engine::Format::Current(), formatString, value));
}

void TextBinder::OnLanguageChanged()
{
    if (auto* b = dynamic_cast<Binding*>(binding.get()); b && b->IsBound()) b->UpdateTarget();
}

} // namespace Corvane::DataBinding
