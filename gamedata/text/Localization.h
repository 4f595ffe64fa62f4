#pragma once
// Localization: the string tables of the current language, text lookups by id (TranslationID) or
// by key, the current Language with its culture, the stored language choice and the LanguageChanged
// announcement. The localised sprites are the view layer's (ui/localization/LocalizedSprites.h).
//
//   Localization::Instance().Get(TranslationID::Setting_Music)   -> "Music" (none when missing)
//   Localization::Instance().Get("Setting_Music")                -> the same text, through the key table
//   Localization::Instance().SetLanguage(Language::CHS);          // reloads the texts, raises LanguageChanged
//
// Tables (read through the table source, see SetTableSource): the key table "Client/Languages_Key"
// (text key -> id, one for all languages) and the value table "Client/Languages_{Language}" (id ->
// text). A missing or unreadable table leaves its map empty, so every lookup through it gives none.
// In a table, the first row of an id or key wins; later duplicates are logged and skipped.
//
// The language: the stored preference "Corvane.Qyx.Language" (an integer Language value) when it
// holds one of the eight languages, otherwise the device's system language (Chinese and Chinese
// (Simplified) -> CHS, Chinese (Traditional) -> CHT, French, German, Spanish, Portuguese -> their
// own, anything else, Japanese included -> ENU); the choice is then stored. The culture of the
// current language is also the culture of the number formatting helper (Engine::Format::Current),
// so "N0", "F1", "P0" follow the player's language.
//
// One instance per process, main thread only.
#include "engine/Event.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Language.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvane::Zandrel {
struct TranslationKeyContainer;
struct TranslationValueContainer;
} // namespace Corvane::Zandrel

class Localization {
public:
    static constexpr const char* LanguagePrefsKey = "Corvane.Qyx.Language";
    static constexpr const char* KeyTablePath = "Client/Languages_Key";
    // "Client/Languages_{0}" with the language name.
    static std::string ValueTablePath(Language language);

    // Where the tables come from. Each function takes a table path without the "Data" folder and
    // answers the decoded table, or null when it is missing; it may throw for a malformed table
    // (logged here, the table then counts as missing). The default reads "Data/{path}" through the
    // engine's Resources and keeps each table it parsed; the game data layer installs its
    // DataManager here, so that both share one cache and its preloads.
    struct TableSource {
        std::function<std::shared_ptr<const Corvane::Zandrel::TranslationKeyContainer>(const std::string&)> keys;
        std::function<std::shared_ptr<const Corvane::Zandrel::TranslationValueContainer>(const std::string&)> values;
    };
    static void SetTableSource(TableSource source);
    static TableSource DefaultTableSource();

    // The single instance, created on first use (construction chooses the language and loads the tables).
    static Localization& Instance();
    // Tests and tools: drops the instance (subscribers included); the next Instance() builds a new one.
    static void ResetInstance();

    // The current language's text of the id; none when the id is not in the value table.
    std::optional<std::string> Get(int32_t id) const;
    // Through the key table: none for a null key or a key the key table lacks (the empty text included).
    std::optional<std::string> Get(std::string_view key) const;
    std::optional<std::string> Get(const char* key) const;
    std::optional<std::string> Get(const std::optional<std::string>& key) const;
    // The id of a key; none when the key table lacks it.
    std::optional<int32_t> GetId(std::string_view key) const;

    ::Language Language() const { return language; }
    // Switches the language: stores it under "Corvane.Qyx.Language", sets the culture, loads the value
    // table, advances LanguageStamp, raises LanguageChanged and lets the engine unload unused assets.
    // Setting the current language again repeats every step. A value outside the eight languages
    // throws std::invalid_argument("Unhandled language") and changes nothing.
    void SetLanguage(::Language value);
    // The culture name of the current language ("en-US").
    const std::string& CurrentCulture() const { return currentCulture; }

    // Raised after every language change, subscribers in the order of subscription.
    Engine::Event<> LanguageChanged;

    // "{name}-{Language}" (title-ENU for title while ENU is current).
    std::string GetLocalizedImageName(std::string_view spriteName) const;
    // A number that differs after every language change and for every new instance (it counts on
    // across ResetInstance): whatever was loaded for one language compares it to know when to reload.
    uint64_t LanguageStamp() const { return languageStamp; }

    // The languages whose bit is set, in ascending value order.
    static std::vector<::Language> ConvertLanguageFlag(LanguageFlag flag);
    // "{EnumType}.{Member}" (ItemType.Currency); a value that is no member shows its number.
    template <Engine::ReflectedEnum E> static std::string GetEnumKey(E value)
    {
        return Engine::EnumType<E>().Name() + "." + Engine::EnumToString(value);
    }
    // The culture name of a language; throws std::invalid_argument("Unhandled language") for a value
    // outside the eight.
    static std::string CultureOf(::Language language);
    // The language the device's system language maps to.
    static ::Language SystemLanguageToLanguage();

private:
    Localization();
    void LoadKeyTable();
    void LoadValueTable(::Language value);

    std::map<std::string, int32_t, std::less<>> keyDictionary;
    std::unordered_map<int32_t, std::string> valueDictionary;
    ::Language language = ::Language::ENU;
    std::string currentCulture;
    uint64_t languageStamp = 0;
};
