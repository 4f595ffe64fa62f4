/*
 * Looks up the text of key and writes it, with its style, to the Text found in Start, then again
 * on each language change.
 */
#include "ui/localization/TextLocalize.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "gamedata/text/Localization.h"
#include "ui/localization/TextStyle.h"

void TextLocalize::Start()
{
    // Must precede Apply, which writes nothing without a target.
    target = gameObject().GetComponent<Engine::Text>();
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void TextLocalize::OnDestroy()
{
    languageChanged_.Reset();
}

void TextLocalize::Apply()
{
    if (key.empty()) {
        Engine::Debug::LogWarning("Key is empty", this);
        return;
    }
    const auto text = Localization::Instance().Get(std::string_view(key));
    if (!text || text->empty()) {
        Engine::Debug::LogWarning("Invalid key " + key, this);
        return;
    }
    // Tested after the key and the text, so their warnings appear even on an object without a
    // Text.
    if (!target) return;
    target->SetText(*text);
    if (textStyle) textStyle->ApplyStyle(*target);
}

ZANDREL_REFLECT(TextLocalize, Engine::MonoBehaviour)
{
    setting("key", &TextLocalize::key);
    setting("textStyle", &TextLocalize::textStyle);
}
