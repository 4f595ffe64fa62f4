#pragma once
// LanguageController: the languages the settings screen offers, in display order (a scene
// singleton). When created it stores itself as the instance and, when the current language is not
// in its list, switches to the first language of the list. Cleared when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/text/Language.h"

#include <cstdint>
#include <map>
#include <vector>

class LanguageController : public Engine::Cloneable<LanguageController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LanguageController)
    LanguageController() = default;
    explicit LanguageController(std::vector<Language> languages) : languages(std::move(languages)) {}

    // The stored instance, else the first one in the loaded scenes; logs "Can not find
    // LanguageController instance" and returns an empty Ref when there is none.
    static Engine::Ref<LanguageController> Instance();

    // The language offset places from the current one, wrapping around the list (+1 forwards,
    // -1 backwards); the current language counts as position 0 when it is not in the list. An empty
    // list answers the current language.
    Language GetNextLanguage(int32_t offset) const;
    // The position of the current language in the list (0 when it is not there).
    int32_t GetCurrenyLanguageIndex() const;
    // Switches to the next language of the instance, when it differs from the current one.
    void DoTestChangeLanguage();

    std::vector<Language> languages;
    std::map<Language, int32_t> indexDictionary;

protected:
    void Awake() override;
    void OnDisable() override;
};
