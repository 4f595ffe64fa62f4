/*
 * Holds the ordered list of offered languages and answers which one lies a given number of places
 * from the current one. Awake builds indexDictionary from the list, and the position lookup
 * depends on it. The current language itself is kept in Localization, not here.
 */
#include "ui/localization/LanguageController.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "gamedata/text/Localization.h"

Engine::Ref<LanguageController> LanguageController::Instance()
{
    return Engine::SceneInstance<LanguageController>::Get({.name = "LanguageController"});
}

void LanguageController::Awake()
{
    Engine::SceneInstance<LanguageController>::Register(this);
    indexDictionary.clear();
    // A language listed twice keeps its first position, because emplace does not overwrite.
    for (size_t i = 0; i < languages.size(); ++i) indexDictionary.emplace(languages[i], static_cast<int32_t>(i));
    auto& localization = Localization::Instance();
    // An empty list leaves the current language alone, as there is no first entry to switch to.
    if (!languages.empty() && !indexDictionary.count(localization.Language())) localization.SetLanguage(languages[0]);
}

void LanguageController::OnDisable()
{
    Engine::SceneInstance<LanguageController>::Unregister(this);
}

int32_t LanguageController::GetCurrenyLanguageIndex() const
{
    const auto it = indexDictionary.find(Localization::Instance().Language());
    return it == indexDictionary.end() ? 0 : it->second;
}

Language LanguageController::GetNextLanguage(int32_t offset) const
{
    if (languages.empty()) return Localization::Instance().Language();
    const int64_t count = static_cast<int64_t>(languages.size());
    // Added in 64 bits so that a large offset cannot overflow.
    int64_t p = static_cast<int64_t>(GetCurrenyLanguageIndex()) + offset;
    if (p < 0) p += count;
    // The remainder of a negative number is negative in C++, hence the second addition. With 3
    // languages, position 0 and offset -5, p is -2 after the line above, then -2 + 3 = 1.
    p = ((p % count) + count) % count; // offsets beyond one turn still land in the list
    return languages[static_cast<size_t>(p)];
}

void LanguageController::DoTestChangeLanguage()
{
    const auto instance = Instance();
    if (!instance) return;
    const Language next = instance->GetNextLanguage(1);
    auto& localization = Localization::Instance();
    // In a list holding just the current language the next one is the same, and no switch is made.
    if (next != localization.Language()) localization.SetLanguage(next);
}

ZANDREL_REFLECT(LanguageController, Engine::MonoBehaviour)
{
    setting("languages", &LanguageController::languages);
}
