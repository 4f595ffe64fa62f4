/*
 * Shows the one object that matches the current language and hides its siblings in the list. Start
 * indexes the objects by name and subscribes; Apply then makes the choice, at once and after each
 * language change.
 */
#include "ui/localization/LocalizeSelector.h"
#include "engine/reflection/Type.h"

#include "engine/Log.h"
#include "gamedata/text/Localization.h"

#include <algorithm>

void LocalizeSelector::Start()
{
    objectNameDic.clear();
    // Empty entries are skipped, and of two objects with the same name the first is found.
    for (const auto& obj : objects)
        if (obj) objectNameDic.emplace(obj->name(), obj);
    languageChanged_ = Localization::Instance().LanguageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void LocalizeSelector::OnDestroy()
{
    languageChanged_.Reset();
}

void LocalizeSelector::Apply()
{
    if (baseName.empty()) {
        Engine::Debug::LogWarning("baseName is null", this);
        return;
    }
    const auto found = objectNameDic.find(Localization::Instance().GetLocalizedImageName(baseName));
    // With neither a match nor a default, chosen is empty and the loop below hides the whole list.
    const Engine::Ref<Engine::GameObject> chosen = found != objectNameDic.end() ? found->second : defaultObj;
    // Stays false when defaultObj is not in objects; it is then left as it is.
    bool chosenListed = false;
    for (const auto& obj : objects) {
        if (!obj) continue;
        if (obj.Get() == chosen.Get()) {
            chosenListed = true;
            continue;
        }
        if (obj->activeInHierarchy()) obj->SetActive(false);
    }
    if (chosen && chosenListed && !chosen->activeInHierarchy()) chosen->SetActive(true);
}

ZANDREL_REFLECT(LocalizeSelector, Engine::MonoBehaviour)
{
    setting("baseName", &LocalizeSelector::baseName);
    setting("defaultObj", &LocalizeSelector::defaultObj);
    setting("objects", &LocalizeSelector::objects);
}
