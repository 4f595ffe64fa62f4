/*
 * Switches the game between three languages and remembers the choice. Start restores the stored
 * language, while NextLanguage and LastLanguage step through kCycle and hand the result to
 * SetLanguage, which applies it, saves it and refreshes the name.
 */
#include "ui/localization/GameLanguageManager.h"
#include "engine/reflection/Type.h"

#include "engine/PlayerPrefs.h"
#include "gamedata/text/Localization.h"

#include <array>

namespace {
constexpr std::array<Language, 3> kCycle{Language::CHS, Language::CHT, Language::ENU};

size_t CyclePosition(Language type)
{
    for (size_t i = 0; i < kCycle.size(); ++i)
        if (kCycle[i] == type) return i;
    return 0;
}
} // namespace

void GameLanguageManager::Start()
{
    const int32_t stored = Engine::PlayerPrefs::GetInt(PrefsKey, static_cast<int32_t>(Language::CHS));
    Language type = static_cast<Language>(stored);
    // The stored integer may match no Language value, so it is checked before use.
    if (!Engine::EnumIsDefined(type)) type = Language::CHS;
    Localization::Instance().SetLanguage(type);
    currentType = type;
    UpdateName(type);
}

void GameLanguageManager::UpdateName(Language type)
{
    const char* key = type == Language::CHS   ? "Language_Name_CHS"
                      : type == Language::CHT ? "Language_Name_CHT"
                                              : "Language_Name_ENU";
    // Callers set Localization's language first, so the name is looked up in the new language. A
    // missing text gives an empty name.
    currentName = Localization::Instance().Get(key).value_or(std::string());
}

void GameLanguageManager::SetLanguage(Language type)
{
    if (type != Language::CHS && type != Language::CHT && type != Language::ENU) return;
    Localization::Instance().SetLanguage(type);
    Engine::PlayerPrefs::SetInt(PrefsKey, static_cast<int32_t>(type));
    Engine::PlayerPrefs::Save();
    UpdateName(type);
}

void GameLanguageManager::NextLanguage(Language type)
{
    // The modulo wraps the end: from ENU, (2 + 1) % 3 = 0, which is CHS.
    currentType = kCycle[(CyclePosition(type) + 1) % kCycle.size()];
    SetLanguage(currentType);
}

void GameLanguageManager::LastLanguage(Language type)
{
    // The size is added before subtracting because size_t cannot go below zero: from CHS, (0 + 3 -
    // 1) % 3 = 2, which is ENU.
    currentType = kCycle[(CyclePosition(type) + kCycle.size() - 1) % kCycle.size()];
    SetLanguage(currentType);
}

ZANDREL_REFLECT(GameLanguageManager, Engine::MonoBehaviour) {}
