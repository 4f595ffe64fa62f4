/*
 * Applies textStyle to the Text found in Start, once at once and then on every language change,
 * leaving the text's wording alone.
 */
#include "ui/localization/TextStyleLocalize.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "gamedata/text/Localization.h"
#include "ui/localization/TextStyle.h"

void TextStyleLocalize::Start()
{
    // Logged once here; the component still subscribes, and Apply does nothing while the style is
    // null.
    if (!textStyle) Engine::Debug::LogError("Text style is null", this);
    target = gameObject().GetComponent<Engine::Text>();
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void TextStyleLocalize::OnDestroy()
{
    languageChanged_.Reset();
}

void TextStyleLocalize::Apply()
{
    if (textStyle && target) textStyle->ApplyStyle(*target);
}

ZANDREL_REFLECT(TextStyleLocalize, Engine::MonoBehaviour)
{
    setting("textStyle", &TextStyleLocalize::textStyle);
}
