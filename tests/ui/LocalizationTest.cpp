// The localisation core over the shipped tables and over small tables of the tests' own.
#include "tests/ui/LocalizationFixture.h"

#include "core/util/JsonExtension.h"
#include "gamedata/text/TranslationID.h"
#include "gamedata/text/TranslationIDTable.h"
#include "gamedata/text/TranslationTables.h"

#include <set>
#include <vector>

namespace {

// NamesFlagsAndEnumKeys shifts 1 by the number of each entry to get its flag, and
// ShippedTablesAreConsistent opens one value table per entry. A language that is added to the enum
// but not here goes unchecked in both tests.
constexpr Language kAllLanguages[] = {Language::CHS, Language::CHT, Language::JPN, Language::ENU,
                                      Language::FRA, Language::DEU, Language::SPA, Language::POR};

// Parses the raw file instead of asking Localization, because Localization drops duplicate rows
// and the consistency test has to see them. A missing file is recorded as a failure, but the test
// goes on with "{}" in place of the text. The path is given without the leading "Data/".
template <class T> T ReadShipped(const std::string& relative)
{
    const auto text = Engine::Resources::LoadText("Data/" + relative);
    EXPECT_TRUE(text.has_value()) << relative;
    return Corvane::JsonExtension::FromJson<T>(text.value_or("{}"));
}

} // namespace

// TEST_F takes its first argument both as the fixture class and as the suite name, so this empty
// class gives these tests a suite of their own while they share the fixture's SetUp and TearDown.
class LocalizationTest : public LocalizationFixture {};

TEST_F(LocalizationTest, EveryTranslationIdHasEnglishAndSimplifiedChineseText)
{
    // Capturing starts before the instance exists, so whatever is logged while the first tables
    // load is part of the two counts at the end.
    Engine::LogCapture log;
    auto& loc = Localization::Instance();
    for (const Language language : {Language::ENU, Language::CHS}) {
        loc.SetLanguage(language);
        for (const TranslationIDEntry& entry : AllTranslationIDs()) {
            const auto byId = loc.Get(entry.value);
            // This has to be an ASSERT: the next check dereferences byId, which must not happen on
            // an empty optional.
            ASSERT_TRUE(byId.has_value()) << entry.name << " in " << Engine::EnumToString(language);
            EXPECT_FALSE(byId->empty()) << entry.name;
            // The key table names each id by its constant name.
            EXPECT_EQ(loc.Get(entry.name), byId) << entry.name;
        }
        for (const char* key : {"Language_Name_CHS", "Language_Name_CHT", "Language_Name_ENU", "ShopOwner_Desc"})
            EXPECT_TRUE(loc.Get(key).has_value()) << key;
    }
    // The counts cover both languages, so one failed lookup or one duplicate row that gets logged
    // in either pass is enough to fail here.
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 0u);
}

TEST_F(LocalizationTest, ShippedTablesAreConsistent)
{
    const auto keys = ReadShipped<Corvane::Zandrel::TranslationKeyContainer>("Client/Languages_Key");
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (const auto& row : keys.Keys) {
        // insert().second is false when the value is already in the set, so the second of two rows
        // with the same id is the one reported. The filled set is used again below to check the
        // value tables.
        EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id " << row.id;
        EXPECT_TRUE(names.insert(row.key).second) << "duplicate key " << row.key;
    }
    // This counts the constants compiled into the program, not the rows just read from the key
    // table.
    EXPECT_EQ(AllTranslationIDs().size(), 975u);
    for (const Language language : kAllLanguages) {
        // ValueTablePath gives a path such as "Client/Languages_CHS", and ReadShipped puts "Data/"
        // in front of it.
        const auto values =
            ReadShipped<Corvane::Zandrel::TranslationValueContainer>(Localization::ValueTablePath(language));
        EXPECT_FALSE(values.Values.empty()) << Engine::EnumToString(language);
        // The set starts empty for each language, since the same id is expected once in every
        // table and only a repeat within one table is wrong.
        std::set<int32_t> seen;
        for (const auto& row : values.Values) {
            // The check runs one way only: a value without a key fails, while a key without a
            // value passes. It has to be so, because the German table holds only a part of the
            // texts.
            EXPECT_TRUE(ids.count(row.id)) << "id " << row.id << " has no key";
            EXPECT_TRUE(seen.insert(row.id).second) << "duplicate id " << row.id;
            EXPECT_FALSE(row.value.empty()) << "id " << row.id;
            // A format text must be a valid composite pattern (braces balanced, indices numeric).
            std::string out;
            // Three arguments give the placeholders {0}, {1} and {2} something to print. The
            // number 1 is used for each, as only the pattern is under test and the output is
            // thrown away.
            const std::vector<Engine::FormatArg> args(3, Engine::FormatArg(1));
            EXPECT_TRUE(Engine::Format::TryComposite("", row.value, args, out)) << row.value;
        }
        // Every language names itself.
        const auto own = std::find_if(values.Values.begin(), values.Values.end(),
                                      [](const TranslationValue& v) { return v.id == TranslationID::Language_Name; });
        EXPECT_NE(own, values.Values.end()) << Engine::EnumToString(language);
    }
}

TEST_F(LocalizationTest, LanguageChangeRaisesOnceAndChangesTextsAndCulture)
{
    auto& loc = Localization::Instance();
    // The fixture cleared the preferences and set English as the device language, so English is
    // the starting point that the counts and texts below build on.
    ASSERT_EQ(loc.Language(), Language::ENU);
    EXPECT_EQ(loc.Get(TranslationID::Setting_Music), std::optional<std::string>("Music"));
    EXPECT_EQ(Engine::Format::Current(), "en-US");
    EXPECT_EQ(Engine::Format::Number(1234.5, "N1"), "1,234.5");

    int raised = 0;
    // The handler runs inside SetLanguage, which is why its own check can tell whether the new
    // table was in place before the event was raised. The handle is kept so that the subscription
    // can be ended further down.
    auto sub = loc.LanguageChanged.Subscribe([&] {
        ++raised;
        // Subscribers already see the new texts.
        EXPECT_EQ(loc.Get(TranslationID::Setting_Music), std::optional<std::string>("音乐"));
    });
    // An asset nobody holds is dropped once the new language is in.
    std::weak_ptr<Engine::TextAsset> unused = Engine::Resources::Load("Data/Client/Languages_Key");
    // A weak_ptr owns nothing, so the asset being alive here shows that the resource cache holds
    // it. Without this check, finding it expired after the change would prove nothing.
    ASSERT_FALSE(unused.expired());
    loc.SetLanguage(Language::CHS);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(loc.Language(), Language::CHS);
    EXPECT_EQ(loc.CurrentCulture(), "zh-CN");
    EXPECT_EQ(Engine::Format::Current(), "zh-CN");
    // The stored key is what earlier installs wrote: spelled out here, not taken from the constant.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Corvane.Qyx.Language", -1), 0);

    // The same language again repeats every step.
    Engine::PlayerPrefs::DeleteKey(Localization::LanguagePrefsKey);
    // The stored key was deleted just before, so the 0 read back below can only have been written
    // by this second call. A shortcut for an unchanged language would leave the default of -1 and
    // a count of 1.
    loc.SetLanguage(Language::CHS);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Localization::LanguagePrefsKey, -1), 0);

    // German: ids answer from the German table (which holds a part of the texts), keys still resolve.
    sub.Reset();
    // The subscription has ended by now, so the count stays at 2 although the language does
    // change.
    loc.SetLanguage(Language::DEU);
    EXPECT_EQ(loc.Get("Setting_Music"), std::optional<std::string>("Musik"));
    // A text that the German table lacks comes back empty; the lookup does not fall back to the
    // English one.
    EXPECT_FALSE(loc.Get(TranslationID::Boss_Desc1).has_value());
    EXPECT_EQ(Engine::Format::Number(1234.5, "N1"), "1.234,5");
    EXPECT_EQ(raised, 2);
}

TEST_F(LocalizationTest, LookupsThatFindNothing)
{
    auto& loc = Localization::Instance();
    // The variable gives the null the type of a C string, so this is the case of a caller passing
    // a key pointer that was never set.
    const char* nullKey = nullptr;
    EXPECT_FALSE(loc.Get(nullKey).has_value());
    EXPECT_FALSE(loc.Get(std::optional<std::string>()).has_value());
    EXPECT_FALSE(loc.Get("").has_value());
    EXPECT_FALSE(loc.Get("No_Such_Key").has_value());
    EXPECT_FALSE(loc.Get(10).has_value()); // an id no constant uses
    EXPECT_FALSE(loc.Get(-1).has_value());
    // The one lookup here that succeeds. It shows that the key table is loaded, so the misses
    // above are not simply the result of an empty table.
    EXPECT_EQ(loc.GetId("Setting_Music"), std::optional<int32_t>(TranslationID::Setting_Music));
}

TEST_F(LocalizationTest, FirstLanguageChoice)
{
    // An empty stored value means that nothing is in the preferences, which is different from a
    // stored number that names no language, such as 42 or -1.
    struct Case {
        Engine::SystemLanguage system;
        std::optional<int32_t> stored;
        Language expected;
    };
    const Case cases[] = {
        {Engine::SystemLanguage::Japanese, std::nullopt, Language::ENU},
        {Engine::SystemLanguage::Chinese, std::nullopt, Language::CHS},
        {Engine::SystemLanguage::ChineseSimplified, std::nullopt, Language::CHS},
        {Engine::SystemLanguage::ChineseTraditional, std::nullopt, Language::CHT},
        {Engine::SystemLanguage::French, std::nullopt, Language::FRA},
        {Engine::SystemLanguage::German, std::nullopt, Language::DEU},
        {Engine::SystemLanguage::Spanish, std::nullopt, Language::SPA},
        {Engine::SystemLanguage::Portuguese, std::nullopt, Language::POR},
        {Engine::SystemLanguage::Russian, std::nullopt, Language::ENU},
        {Engine::SystemLanguage::English, std::nullopt, Language::ENU},
        // A stored choice wins over the system language.
        {Engine::SystemLanguage::French, 1, Language::CHT},
        {Engine::SystemLanguage::English, 0, Language::CHS},
        // A stored value that is no language falls back to the system language's rule.
        {Engine::SystemLanguage::German, 42, Language::DEU},
        {Engine::SystemLanguage::Japanese, -1, Language::ENU},
    };
    for (const Case& c : cases) {
        // The order matters: the language is chosen while the instance is created, so the old
        // instance, the preferences and the system language must all be settled before Instance()
        // is called below.
        Localization::ResetInstance();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Application::SetSystemLanguage(c.system);
        if (c.stored) Engine::PlayerPrefs::SetInt("Corvane.Qyx.Language", *c.stored);
        Engine::LogCapture log;
        auto& loc = Localization::Instance();
        const std::string what = "system " + std::to_string(static_cast<int>(c.system)) + " stored " +
                                 (c.stored ? std::to_string(*c.stored) : "none");
        // For German with 42 stored, 42 names no language, so the system language decides and DEU
        // is expected. For French with 1 stored, 1 is CHT and the system language is not
        // consulted.
        EXPECT_EQ(loc.Language(), c.expected) << what;
        // The choice is written back even when nothing usable was stored, so the 42 of the German
        // case must have been replaced. The default of -99 is none of the stored values, so a
        // missing entry cannot pass for a result.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Localization::LanguagePrefsKey, -99), static_cast<int32_t>(c.expected))
            << what;
        EXPECT_EQ(loc.CurrentCulture(), Localization::CultureOf(c.expected)) << what;
        EXPECT_TRUE(loc.Get(TranslationID::Language_Name).has_value()) << what;
        EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u) << what;
    }
}

TEST_F(LocalizationTest, AValueOutsideTheLanguagesIsRefusedWithoutChanges)
{
    auto& loc = Localization::Instance();
    int raised = 0;
    auto sub = loc.LanguageChanged.Subscribe([&] { ++raised; });
    try {
        loc.SetLanguage(static_cast<Language>(8));
        // FAIL records the failure and returns from the test instead of throwing, so the catch
        // below does not swallow it.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unhandled language");
    }
    // The value is checked before anything is touched: the language, the texts, the stored number
    // and the event count are all as they were.
    EXPECT_EQ(loc.Language(), Language::ENU);
    EXPECT_EQ(loc.Get(TranslationID::Setting), std::optional<std::string>("Settings"));
    // The 3 is ENU, written when the instance was created, not by the refused call.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Localization::LanguagePrefsKey, -1), 3);
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationTest, MissingOrMalformedTablesLeaveLookupsEmpty)
{
    TestSupport::TempDir content;
    // Three kinds of trouble are set up: the key table is not written at all, the Chinese table
    // breaks off in the middle of a row, and the French one does not exist. Only the English table
    // can be read.
    WriteResource(content.Path(), "Data/Client/Languages_ENU.json", R"({"Values": [{"id": 1, "value": "One"}]})");
    WriteResource(content.Path(), "Data/Client/Languages_CHS.json", R"({"Values": [{"id": 1, "value": )");
    UseContent(content.Path());

    Engine::LogCapture log;
    auto& loc = Localization::Instance();
    EXPECT_TRUE(log.Contains("File Data/Client/Languages_Key is not found."));
    // Lookups by id go straight to the value table and work without a key table, while any lookup
    // by key fails. "One" on the next line is a text, not a key.
    EXPECT_EQ(loc.Get(1), std::optional<std::string>("One"));
    EXPECT_FALSE(loc.Get("One").has_value());

    loc.SetLanguage(Language::CHS); // malformed: logged, no texts, no crash
    EXPECT_TRUE(log.Contains("Failed to read localisation table Client/Languages_CHS"));
    // Id 1 was "One" a moment ago, so an empty result shows that the English texts were dropped
    // and not kept when the new table failed to load.
    EXPECT_FALSE(loc.Get(1).has_value());
    // A table that cannot be read does not stop the change itself: the language moves on and just
    // has no texts.
    EXPECT_EQ(loc.Language(), Language::CHS);

    loc.SetLanguage(Language::FRA); // missing
    EXPECT_TRUE(log.Contains("File Data/Client/Languages_FRA is not found."));
    EXPECT_FALSE(loc.Get(1).has_value());
}

TEST_F(LocalizationTest, DuplicateRowsKeepTheFirstAndAreLogged)
{
    TestSupport::TempDir content;
    // The second row repeats the key A and is dropped, so A stays with id 1. The third row uses id
    // 2 with a key not seen before and is accepted, so B leads to id 2.
    WriteResource(content.Path(), "Data/Client/Languages_Key.json",
                  R"({"Keys": [{"id": 1, "key": "A"}, {"id": 2, "key": "A"}, {"id": 2, "key": "B"}]})");
    WriteResource(
        content.Path(), "Data/Client/Languages_ENU.json",
        R"({"Values": [{"id": 1, "value": "first"}, {"id": 1, "value": "second"}, {"id": 2, "value": "b"}]})");
    UseContent(content.Path());
    Engine::LogCapture log;
    auto& loc = Localization::Instance();
    // A leads to id 1, whose first row says "first". Had the later key row won, the result would
    // be "b"; had the later value row won, "second".
    EXPECT_EQ(loc.Get("A"), std::optional<std::string>("first"));
    EXPECT_EQ(loc.Get("B"), std::optional<std::string>("b"));
    EXPECT_TRUE(log.Contains("Duplicate text key A"));
    EXPECT_TRUE(log.Contains("Duplicate text id 1"));
}

TEST_F(LocalizationTest, TablesAreReadOncePerProcess)
{
    int keyReads = 0, valueReads = 0;
    // The default source is fetched as a separate object, so the counting functions can pass each
    // request on to it after they are installed in its place.
    const auto fallback = Localization::DefaultTableSource();
    Localization::TableSource counting;
    counting.keys = [&](const std::string& path) {
        ++keyReads;
        return fallback.keys(path);
    };
    // Keeps each value table by path, so valueReads goes up only when a path is asked for the
    // first time. keyReads has no such cache and counts every call.
    std::map<std::string, std::shared_ptr<const Corvane::Zandrel::TranslationValueContainer>> cache;
    counting.values = [&](const std::string& path) {
        // operator[] adds an empty pointer for a new path, and the reference lets the lines below
        // fill that same entry.
        auto& slot = cache[path];
        if (!slot) {
            ++valueReads;
            slot = fallback.values(path);
        }
        return slot;
    };
    // The source has to be in place before Instance() creates the object, since creating it
    // already reads the key table and the English values.
    Localization::SetTableSource(counting);
    Localization::ResetInstance();
    auto& loc = Localization::Instance();
    loc.SetLanguage(Language::CHS);
    loc.SetLanguage(Language::ENU);
    loc.SetLanguage(Language::CHS);
    EXPECT_EQ(keyReads, 1); // the key table is not reloaded on a change
    // The languages run ENU, CHS, ENU, CHS, but that is only two different paths.
    EXPECT_EQ(valueReads, 2);
    EXPECT_EQ(loc.Get(TranslationID::Setting), std::optional<std::string>("设置"));
}

TEST_F(LocalizationTest, NamesFlagsAndEnumKeys)
{
    auto& loc = Localization::Instance();
    loc.SetLanguage(Language::POR);
    EXPECT_EQ(loc.GetLocalizedImageName("title"), "title-POR");
    loc.SetLanguage(Language::ENU);
    EXPECT_EQ(loc.GetLocalizedImageName("title"), "title-ENU");

    using V = std::vector<Language>;
    EXPECT_EQ(Localization::ConvertLanguageFlag(LanguageFlag::CHS | LanguageFlag::ENU),
              (V{Language::CHS, Language::ENU}));
    // 9 is 1 + 8, which is bit 0 for CHS and bit 3 for ENU, so the plain number gives the same
    // list as the two named flags above.
    EXPECT_EQ(Localization::ConvertLanguageFlag(static_cast<LanguageFlag>(9)), (V{Language::CHS, Language::ENU}));
    EXPECT_EQ(Localization::ConvertLanguageFlag(static_cast<LanguageFlag>(0)), V{});
    // 0x1FF sets nine bits, 0 to 8. Only eight belong to a language, and the ninth is ignored
    // instead of yielding an invalid entry.
    EXPECT_EQ(Localization::ConvertLanguageFlag(static_cast<LanguageFlag>(0x1FF)).size(), 8u);
    for (const Language l : kAllLanguages)
        EXPECT_EQ(Localization::ConvertLanguageFlag(static_cast<LanguageFlag>(1 << static_cast<int>(l))), V{l});

    // The key is built from the type name and the value name, so a language and a flag with the
    // same short name get different keys.
    EXPECT_EQ(Localization::GetEnumKey(Language::ENU), "Language.ENU");
    EXPECT_EQ(Localization::GetEnumKey(LanguageFlag::DEU), "LanguageFlag.DEU");
    EXPECT_EQ(Localization::CultureOf(Language::POR), "pt-PT");
    EXPECT_EQ(Localization::CultureOf(Language::CHT), "zh-TW");
}

// Uses plain TEST, as it looks only at compiled constants and needs no engine state or content.
TEST(TranslationIDTest, ValuesFollowTheList)
{
    // The tables refer to texts by number, so a constant that shifts would show the wrong text.
    // These samples along the list stop the build when that happens.
    static_assert(TranslationID::Language_Name == 0);
    static_assert(TranslationID::Setting_Music == 4);
    static_assert(TranslationID::System_LuckSpin == 11);
    static_assert(TranslationID::SimplePayment_StringFormat == 248);
    static_assert(TranslationID::Tips_5 == 324);
    static_assert(TranslationID::AdNotReady == 406);
    static_assert(TranslationID::Color_UnEquip == 440);
    static_assert(TranslationID::BossPackUnlock_6 == 890);
    static_assert(TranslationID::Shop_ticket_Diamond == 892);
    static_assert(TranslationID::DailyMission_CountNumOver == 974);
    static_assert(TranslationID::LevelMap_UnlockedLevel == 1198);
    static_assert(TranslationID::HomeWorkshop_RewardPerMinutes == 1199);
    const auto all = AllTranslationIDs();
    // 975 names run up to 1199, so the numbers have gaps; 10 and 891, checked below, are two of
    // them.
    ASSERT_EQ(all.size(), 975u);
    std::set<int32_t> values;
    std::set<std::string_view> names;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(values.insert(all[i].value).second) << all[i].name;
        EXPECT_TRUE(names.insert(all[i].name).second) << all[i].name;
        if (i > 0) {
            // Each value must be strictly greater than the one before. The first entry has none
            // before it, hence the guard on i.
            EXPECT_LT(all[i - 1].value, all[i].value) << all[i].name;
        }
    }
    EXPECT_EQ(values.count(10), 0u);
    EXPECT_EQ(values.count(891), 0u);
    EXPECT_EQ(all.back().value, 1199);
}
