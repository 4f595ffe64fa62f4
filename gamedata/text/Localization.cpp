/*
 * Turns JSON tables into two maps, text key to id and id to text of the current language, and
 * answers lookups from them. Tables arrive through the functions in Source(), with Fetch turning a
 * std::exception into a missing table. The constructor picks the language first, because the value
 * table path and the culture follow from it. The key table is loaded only there, while SetLanguage
 * replaces the value table on each call. A table source therefore has to be installed before the
 * first Instance() for the key table to come from it.
 */
#include "gamedata/text/Localization.h"

#include "core/util/JsonExtension.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "gamedata/text/TranslationTables.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

using Corvane::Zandrel::TranslationKeyContainer;
using Corvane::Zandrel::TranslationValueContainer;

namespace {

// The default table source: "Data/{path}" through the engine's Resources, each path parsed once
// (a missing file is remembered as missing). Each default source has its own cache.
template <class Table> using TableCache = std::map<std::string, std::shared_ptr<const Table>, std::less<>>;

template <class Table> std::shared_ptr<const Table> ReadTable(TableCache<Table>& cache, const std::string& path)
{
    // A null entry is a hit too, so a missing file is logged once and not asked for again.
    const auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    const std::string resourcePath = std::string("Data/") + path;
    const std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::Debug::LogError(fmt::format("File {} is not found.", resourcePath));
        cache.emplace(path, nullptr);
        return nullptr;
    }
    // When the parse throws, nothing has been cached yet: the exception goes on to Fetch, and the
    // next request for the path reads the file again.
    auto table = std::make_shared<const Table>(Corvane::JsonExtension::FromJson<Table>(*text));
    cache.emplace(path, table);
    return table;
}

Localization::TableSource& Source()
{
    static Localization::TableSource source = Localization::DefaultTableSource();
    return source;
}

std::unique_ptr<Localization>& StoredInstance()
{
    static std::unique_ptr<Localization> instance;
    return instance;
}

// The counter lives outside the instance and starts at 1, so the member's default 0 never equals a
// real stamp. Example: the first instance gets 1, a language change gives 2, and an instance built
// after ResetInstance gets 3.
uint64_t NextLanguageStamp()
{
    static uint64_t stamp = 0;
    return ++stamp;
}

bool IsLanguage(int32_t value)
{
    return Engine::EnumIsDefined(static_cast<Language>(value));
}

// Reads a table through the source; a throwing source counts as a missing table.
template <class Table, class F> std::shared_ptr<const Table> Fetch(const F& fetch, const std::string& path)
{
    // Either function of a TableSource may be empty. Calling it would throw std::bad_function_call
    // and be logged below as a failed read; here it quietly counts as a missing table.
    if (!fetch) return nullptr;
    try {
        return fetch(path);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("Failed to read localisation table {}: {}", path, e.what()));
        return nullptr;
    }
}

} // namespace

std::string Localization::ValueTablePath(::Language language)
{
    return "Client/Languages_" + Engine::EnumToString(language);
}

Localization::TableSource Localization::DefaultTableSource()
{
    // The caches are held by shared_ptr because std::function copies its captures: copies of one
    // source keep using the same cache.
    auto keys = std::make_shared<TableCache<TranslationKeyContainer>>();
    auto values = std::make_shared<TableCache<TranslationValueContainer>>();
    TableSource source;
    source.keys = [keys](const std::string& path) { return ReadTable(*keys, path); };
    source.values = [values](const std::string& path) { return ReadTable(*values, path); };
    return source;
}

// Does not touch maps already loaded. An existing instance keeps its keys, and takes texts from
// the new source at the next SetLanguage.
void Localization::SetTableSource(TableSource source)
{
    Source() = std::move(source);
}

Localization& Localization::Instance()
{
    auto& instance = StoredInstance();
    // The constructor is private, out of reach of std::make_unique, hence the plain new. If
    // construction throws, the pointer stays null and the next call tries again.
    if (!instance) instance.reset(new Localization());
    return *instance;
}

// References obtained from Instance() dangle after this call.
void Localization::ResetInstance()
{
    StoredInstance().reset();
}

Localization::Localization() : languageStamp(NextLanguageStamp())
{
    // 1. The language: a stored value of one of the eight languages, else the system language's.
    //    A stored value outside the eight would leave no culture and no texts; it is replaced.
    bool chosen = false;
    // Asking HasKey first keeps a first run, with nothing stored, free of the warning below. A
    // stored 12, in contrast, is reported and then overwritten by the system language's value.
    if (Engine::PlayerPrefs::HasKey(LanguagePrefsKey)) {
        const int32_t stored = Engine::PlayerPrefs::GetInt(LanguagePrefsKey, -1);
        if (IsLanguage(stored)) {
            language = static_cast<::Language>(stored);
            chosen = true;
        } else {
            Engine::Debug::LogWarning(
                fmt::format("Stored language {} is not a language; using the system language", stored));
        }
    }
    if (!chosen) language = SystemLanguageToLanguage();
    Engine::PlayerPrefs::SetInt(LanguagePrefsKey, static_cast<int32_t>(language));
    // 2. and 3. The tables.
    LoadKeyTable();
    LoadValueTable(language);
    // 4. The culture.
    currentCulture = CultureOf(language);
    Engine::Format::SetCurrentCulture(currentCulture);
}

::Language Localization::SystemLanguageToLanguage()
{
    switch (Engine::Application::systemLanguage()) {
    case Engine::SystemLanguage::Chinese:
    case Engine::SystemLanguage::ChineseSimplified:
        return ::Language::CHS;
    case Engine::SystemLanguage::ChineseTraditional:
        return ::Language::CHT;
    case Engine::SystemLanguage::French:
        return ::Language::FRA;
    case Engine::SystemLanguage::German:
        return ::Language::DEU;
    case Engine::SystemLanguage::Spanish:
        return ::Language::SPA;
    case Engine::SystemLanguage::Portuguese:
        return ::Language::POR;
    default:
        return ::Language::ENU;
    }
}

std::string Localization::CultureOf(::Language value)
{
    const auto culture = LanguageCulture(value);
    if (!culture) throw std::invalid_argument("Unhandled language");
    return std::string(*culture);
}

void Localization::LoadKeyTable()
{
    const auto table = Fetch<TranslationKeyContainer>(Source().keys, KeyTablePath);
    if (!table) return;
    // Adds to the map without clearing it, which fits the single call from the constructor. A
    // second call would report the rows already held as duplicates and keep their old ids.
    for (const TranslationKey& row : table->Keys) {
        if (!keyDictionary.emplace(row.key, row.id).second)
            Engine::Debug::LogWarning(fmt::format("Duplicate text key {} in {}", row.key, KeyTablePath));
    }
}

void Localization::LoadValueTable(::Language value)
{
    const std::string path = ValueTablePath(value);
    // The rows are gathered in a local map that replaces the old one in every case. With a missing
    // table the texts become empty, so those of the previous language don't linger.
    std::unordered_map<int32_t, std::string> values;
    if (const auto table = Fetch<TranslationValueContainer>(Source().values, path)) {
        values.reserve(table->Values.size());
        for (const TranslationValue& row : table->Values) {
            if (!values.emplace(row.id, row.value).second)
                Engine::Debug::LogWarning(fmt::format("Duplicate text id {} in {}", row.id, path));
        }
    }
    valueDictionary = std::move(values);
}

// Returns a copy, so the text stays valid when SetLanguage replaces the map.
std::optional<std::string> Localization::Get(int32_t id) const
{
    const auto it = valueDictionary.find(id);
    if (it == valueDictionary.end()) return std::nullopt;
    return it->second;
}

std::optional<int32_t> Localization::GetId(std::string_view key) const
{
    // The map's std::less<> compares a string_view with the stored strings directly, so no
    // temporary std::string is built.
    const auto it = keyDictionary.find(key);
    if (it == keyDictionary.end()) return std::nullopt;
    return it->second;
}

// Two lookups: "Setting_Music" gives id 4, and id 4 gives "Music". A known key whose id has no row
// in the value table also gives none.
std::optional<std::string> Localization::Get(std::string_view key) const
{
    const auto id = GetId(key);
    if (!id) return std::nullopt;
    return Get(*id);
}

std::optional<std::string> Localization::Get(const char* key) const
{
    // Building a string_view from a null pointer is undefined behaviour, so null has to be caught
    // first.
    if (!key) return std::nullopt;
    return Get(std::string_view(key));
}

std::optional<std::string> Localization::Get(const std::optional<std::string>& key) const
{
    if (!key) return std::nullopt;
    return Get(std::string_view(*key));
}

void Localization::SetLanguage(::Language value)
{
    std::string culture = CultureOf(value); // refuses a value outside the eight before anything changes
    language = value;
    Engine::PlayerPrefs::SetInt(LanguagePrefsKey, static_cast<int32_t>(value));
    currentCulture = std::move(culture);
    Engine::Format::SetCurrentCulture(currentCulture);
    LoadValueTable(value);
    languageStamp = NextLanguageStamp();
    // Raised only after the culture, the texts and the stamp are new, so subscribers can read all
    // of them from this instance.
    LanguageChanged.Raise();
    // Comes after the event, so that assets the subscribers let go of while switching can already
    // count as unused.
    Engine::Resources::UnloadUnusedAssets();
}

std::string Localization::GetLocalizedImageName(std::string_view spriteName) const
{
    return fmt::format("{}-{}", spriteName, Engine::EnumToString(language));
}

std::vector<::Language> Localization::ConvertLanguageFlag(LanguageFlag flag)
{
    std::vector<::Language> result;
    const auto bits = static_cast<uint32_t>(flag);
    // Only bits 0 to 7 are looked at; higher ones are ignored. Example: 40 is 8 + 32, bits 3 and
    // 5, giving ENU and then DEU.
    for (int32_t n = 0; n < 8; ++n)
        if (bits & (1u << n)) result.push_back(static_cast<::Language>(n));
    return result;
}
