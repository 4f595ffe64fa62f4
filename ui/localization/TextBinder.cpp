#include "ui/localization/TextBinder.h"

#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizedFormat.h"

ZANDREL_REFLECT(Corvane::DataBinding::TextBinder, Corvane::DataBinding::BinderBase)
{
    prop(
        "Text", [](const Corvane::DataBinding::TextBinder&) { return Engine::Value(); },
        &Corvane::DataBinding::TextBinder::SetText);
}

namespace Corvane::DataBinding {

void TextBinder::CreateBindings()
{
    binding = Add(path, Self(), "Text");
}

void TextBinder::SubscribeWidgets()
{
    Listen(Localization::Instance().LanguageChanged.Subscribe([this] {
        if (binding && binding->IsBound()) binding->UpdateTarget();
    }));
}

void TextBinder::SetText(const Engine::Value& value)
{
    if (!target) return;
    if (formatString.empty())
        target->SetText(LocalizedFormat::ToText(value));
    else
        target->SetText(LocalizedFormat::Fill(Engine::Format::Current(), formatString, value));
}

} // namespace Corvane::DataBinding
