#pragma once
// GameLanguageManager: a second language switch for scenes, over Chinese (Simplified), Chinese
// (Traditional) and English only. It keeps its own stored preference "Language" (an integer Language
// value; CHS when absent or not a language) and shows the name of the current one (the texts of the
// keys "Language_Name_CHS", "Language_Name_CHT", "Language_Name_ENU"; every language other than CHS
// and CHT shows the ENU name). No other code calls it.
#include "engine/MonoBehaviour.h"
#include "gamedata/text/Language.h"

#include <string>

class GameLanguageManager : public Engine::Cloneable<GameLanguageManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameLanguageManager)
    static constexpr const char* PrefsKey = "Language";

    // Accepts CHS, CHT and ENU (other values do nothing): sets Localization's language, stores it
    // under "Language", saves the preferences and updates currentName.
    void SetLanguage(Language type);
    // The next / previous language of the cycle CHS -> CHT -> ENU -> CHS from type (a language outside
    // the cycle steps from CHS's place), stored in currentType and applied with SetLanguage.
    void NextLanguage(Language type);
    void LastLanguage(Language type);

    std::string currentName;
    Language currentType = Language::CHS;

protected:
    void Start() override;

private:
    void UpdateName(Language type);
};
