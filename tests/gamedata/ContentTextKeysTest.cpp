// Every text key a shipped configuration table names must be in the key table "Client/Languages_Key"
// with a non-empty English and Simplified Chinese text. The tables are loaded through their records'
// loaders, as the game loads them; the members that hold text keys are listed once below, one line per
// (table, member) pair.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "tests/support/TestSupport.h"
#include "gamedata/text/TranslationTables.h"

namespace Corvane::Zandrel {
namespace {

// One member of a table's rows that holds text keys. `where` reads "Common/MissionData
// DailyMissionItems[].MissionName": the table path, the container's list and the row member.
struct TextKeyMember {
    std::string where;
    // Whether a row may leave the member empty (no text at all).
    bool mayBeEmpty = false;
    // Loads the table and answers the keys of the member in table order; false when the table does not load.
    std::function<bool(std::vector<std::string>&)> keys;
};

// Test output names the member rather than dumping the object.
void PrintTo(const TextKeyMember& member, std::ostream* os)
{
    *os << member.where;
}

template <class List> using RowOf = typename List::value_type;

template <class Table, class Container, class Row, class Record, class Member>
TextKeyMember KeysOf(const char* list, const char* member, std::vector<Row> Container::*rows, Member Record::*field,
                     bool mayBeEmpty = false)
{
    static_assert(std::is_same_v<Container, typename Table::Container>);
    static_assert(std::is_base_of_v<Record, Row>);
    std::string where = std::string(Table::Path) + " " + list + "[]." + member;
    return {where, mayBeEmpty, [rows, field](std::vector<std::string>& out) {
                Table table;
                if (!LoadTable(table, DataManager::Instance())) return false;
                for (const Row& row : (*table.table).*rows) {
                    const Member& value = row.*field;
                    if constexpr (std::is_same_v<Member, std::string>)
                        out.push_back(value);
                    else
                        out.insert(out.end(), value.begin(), value.end());
                }
                return true;
            }};
}

// TEXT_KEYS(Table, List, Member): the member Member of the rows in the list List of Table's container.
#define TEXT_KEYS(Table, List, Member)                                                                                 \
    KeysOf<Table>(#List, #Member, &Table::Container::List, &RowOf<decltype(Table::Container::List)>::Member)
// The same for a member that some rows leave empty.
#define TEXT_KEYS_OR_EMPTY(Table, List, Member)                                                                        \
    KeysOf<Table>(#List, #Member, &Table::Container::List, &RowOf<decltype(Table::Container::List)>::Member, true)

const std::vector<TextKeyMember>& TextKeyMembers()
{
    static const std::vector<TextKeyMember> members = {
        TEXT_KEYS(CharacterTable, CharacterItems, Name),
        TEXT_KEYS(CharacterTable, CharacterItems, Description),
        TEXT_KEYS(CharacterTable, Configs, Name),
        TEXT_KEYS(CharacterTable, Configs, UnlockHintFormat),
        TEXT_KEYS(CurrencyItemTable, CurrencyItems, Name),
        TEXT_KEYS(CurrencyItemTable, CurrencyItems, Description),
        TEXT_KEYS(DailyRewardTable, DailyRewards, Title),
        TEXT_KEYS(DailyRewardTable, DailyRewards, Description),
        TEXT_KEYS(DecorateTable, DecorateItems, Name),
        TEXT_KEYS(FragmentItemTable, FragmentItems, Name),
        TEXT_KEYS(FragmentItemTable, FragmentItems, Description),
        TEXT_KEYS(FragmentItemTable, FragmentItems, UnlockDesc),
        TEXT_KEYS(HeartItemTable, HeartItems, Name),
        TEXT_KEYS(HeartItemTable, HeartItems, Description),
        TEXT_KEYS(LuckSpinTable, Configs, Name),
        TEXT_KEYS(LuckSpinTable, Slots, SlotName),
        TEXT_KEYS(MissionTable, DailyPointMissionItems, MissionName),
        TEXT_KEYS(MissionTable, DailyPointMissionItems, Description),
        TEXT_KEYS(MissionTable, DailyMissionItems, MissionName),
        TEXT_KEYS(MissionTable, DailyMissionItems, Description),
        TEXT_KEYS(MissionTable, WeeklyMissionItems, MissionName),
        TEXT_KEYS(MissionTable, WeeklyMissionItems, Description),
        TEXT_KEYS(MissionTable, DispatchMissionItems, MissionName),
        TEXT_KEYS(MissionTable, DispatchMissionItems, Description),
        TEXT_KEYS(PowerupItemTable, PowerupItems, ItemName),
        TEXT_KEYS(PowerupItemTable, PowerupItems, Descript),
        TEXT_KEYS(SpecialItemTable, SpecialItems, Name),
        TEXT_KEYS(SpecialItemTable, SpecialItems, Description),
        TEXT_KEYS(SpecialItemTable, SpecialItems, BagDescription),
        TEXT_KEYS(ValuableItemTable, ValuableItemDatas, Name),
        TEXT_KEYS(ValuableItemTable, ValuableItemDatas, Description),
        TEXT_KEYS(WeaponTable, WeaponItems, Name),
        TEXT_KEYS(WeaponTable, WeaponItems, Description),
        TEXT_KEYS(WeaponTable, WeaponItemUpgrade, ColorName),
        TEXT_KEYS(WingmanTable, Configs, Name),
        TEXT_KEYS(WingmanTable, Configs, UnlockHintFormat),
        TEXT_KEYS(WingmanTable, WingmanItems, ItemName),
        TEXT_KEYS(WingmanTable, WingmanItems, Description),
        TEXT_KEYS(WingmanTable, WingmanItems, UpgradeDesc),
        TEXT_KEYS(WingmanTable, WingmanItems, UnlockDesFormat),
        TEXT_KEYS(WingmanTable, WingmanItems, UnlockDes),
        TEXT_KEYS(WingmanTable, WingmanUpgradeItems, AttackNameKey),
        TEXT_KEYS(WingmanTable, WingmanUpgradeItems, SpeedNameKey),
        TEXT_KEYS(LevelDataTable, LevelItems, LevelName),
        TEXT_KEYS(LevelDataTable, LevelItems, UnlockDesc),
        TEXT_KEYS(LevelDataTable, LevelBossItems, ItemName),
        TEXT_KEYS(LevelDataTable, LevelBossItems, ItemShortName),
        TEXT_KEYS(LevelDataTable, LevelBossItems, Slogan),
        TEXT_KEYS(LevelDataTable, LevelBossItems, FailedOnBossDialogue),
        TEXT_KEYS(LevelDataTable, LevelBossItems, Description),
        TEXT_KEYS(PackageItemTable, PackageItems, Name),
        TEXT_KEYS(PackageItemTable, PackageItems, Description),
        TEXT_KEYS_OR_EMPTY(PackageItemTable, PackageItems, UnlockDescription),
        TEXT_KEYS(PackageItemTable, PackageItems, SaleSlogan),
        TEXT_KEYS(PackageItemTable, PackageItems, AlreadyBuyHintText),
        TEXT_KEYS(PaymentTable, TicketOwnFragShopItemDatas, Name),
        TEXT_KEYS(PaymentTable, TicketOwnFragShopItemDatas, Description),
        TEXT_KEYS(PaymentTable, TicketOwnNotFragShopItemDatas, Name),
        TEXT_KEYS(PaymentTable, TicketOwnNotFragShopItemDatas, Description),
        TEXT_KEYS(PaymentTable, TicketCurrencyShopItemDatas, Name),
        TEXT_KEYS(PaymentTable, TicketCurrencyShopItemDatas, Description),
        TEXT_KEYS(HomeTable, HomeBuilddatas, BuildName),
        TEXT_KEYS(AdvertisementTable, AdvertisementItems, Description),
    };
    return members;
}

// Members of shipped tables whose texts are no text keys although one of them may read like one.
// (Client/Enemy's Desc, Common/KPIConfig's Description and Client/Name hold plain texts that read like none.)
const std::set<std::string>& PlainTextMembers()
{
    static const std::set<std::string> members = {
        // Advertisement item ids; some are spelt like the texts of their offers.
        "Common/AdvertisementData AdvertisementItems[].ItemID",
        "Common/ShopItems ShopItems{}.ItemRef.itemID",
    };
    return members;
}

// The language tables, read once through the data manager (as the game's localisation reads them).
struct LanguageTables {
    std::map<std::string, int32_t> ids; // key -> id
    std::map<int32_t, std::string> enu; // id -> English text
    std::map<int32_t, std::string> chs; // id -> Simplified Chinese text
    bool loaded = false;
};

const LanguageTables& Languages()
{
    static const LanguageTables tables = [] {
        LanguageTables t;
        DataManager& files = DataManager::Instance();
        const auto keys = files.Load<TranslationKeyContainer>("Client/Languages_Key");
        const auto enu = files.Load<TranslationValueContainer>("Client/Languages_ENU");
        const auto chs = files.Load<TranslationValueContainer>("Client/Languages_CHS");
        if (!keys || !enu || !chs) return t;
        for (const TranslationKey& row : keys->Keys) t.ids.emplace(row.key, row.id);
        for (const TranslationValue& row : enu->Values) t.enu.emplace(row.id, row.value);
        for (const TranslationValue& row : chs->Values) t.chs.emplace(row.id, row.value);
        t.loaded = true;
        return t;
    }();
    return tables;
}

void UseShippedContent()
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    DataManager& files = DataManager::Instance();
    files.SetResourceLoader({});
    files.Clear();
}

// Why a key does not resolve to both texts; empty when it does.
std::string Unresolved(const std::string& key)
{
    const LanguageTables& t = Languages();
    if (key.empty()) return "an empty key";
    const auto id = t.ids.find(key);
    if (id == t.ids.end()) return "key " + key + " is not in Client/Languages_Key";
    for (const auto& [table, name] : {std::pair{&t.enu, "ENU"}, std::pair{&t.chs, "CHS"}}) {
        const auto text = table->find(id->second);
        if (text == table->end() || text->second.empty())
            return "key " + key + " (id " + std::to_string(id->second) + ") has no " + name + " text";
    }
    return {};
}

class ContentTextKeysTest : public ::testing::TestWithParam<TextKeyMember> {
protected:
    static void SetUpTestSuite() { UseShippedContent(); }
};

TEST_P(ContentTextKeysTest, EveryKeyHasEnglishAndSimplifiedChineseText)
{
    ASSERT_TRUE(Languages().loaded);
    const TextKeyMember& member = GetParam();
    std::vector<std::string> keys;
    Engine::LogCapture log;
    ASSERT_TRUE(member.keys(keys)) << member.where << " does not load";
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    // A member that names nothing is a wrong entry in the list (or an emptied table).
    EXPECT_FALSE(keys.empty()) << member.where << " names no text key";
    std::set<std::string> reported;
    for (const std::string& key : keys) {
        if (key.empty() && member.mayBeEmpty) continue;
        const std::string why = Unresolved(key);
        if (!why.empty() && reported.insert(key).second) ADD_FAILURE() << member.where << ": " << why;
    }
}

std::string TestName(const ::testing::TestParamInfo<TextKeyMember>& info)
{
    std::string name;
    for (const char c : info.param.where)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedTables, ContentTextKeysTest, ::testing::ValuesIn(TextKeyMembers()), TestName);

TEST(ContentTextKeysListTest, EntriesAreDistinct)
{
    std::set<std::string> seen;
    for (const TextKeyMember& member : TextKeyMembers())
        EXPECT_TRUE(seen.insert(member.where).second) << member.where << " is listed twice";
}

// The member paths of a JSON table holding string values: "List[].Member" (a list of strings counts as
// its member; a dictionary of records, an object whose members are objects of one shape, reads
// "Dictionary{}.Member"), each with the strings found there.
void CollectStrings(const nlohmann::json& node, const std::string& path,
                    std::map<std::string, std::set<std::string>>& out)
{
    if (node.is_object()) {
        const bool dictionary = node.size() >= 2 && std::all_of(node.begin(), node.end(), [&](const nlohmann::json& v) {
                                    if (!v.is_object() || v.size() != node.begin()->size()) return false;
                                    for (const auto& [name, ignored] : v.items())
                                        if (!node.begin()->contains(name)) return false;
                                    return true;
                                });
        for (const auto& [name, value] : node.items())
            CollectStrings(value, dictionary ? path + "{}" : path.empty() ? name : path + "." + name, out);
    } else if (node.is_array()) {
        const bool rows = std::any_of(node.begin(), node.end(), [](const nlohmann::json& v) { return v.is_object(); });
        for (const auto& value : node) CollectStrings(value, rows ? path + "[]" : path, out);
    } else if (node.is_string()) {
        out[path].insert(node.get<std::string>());
    }
}

// A new table or member that names existing text keys must be added to the list above (or, when its
// texts only happen to read like keys, to PlainTextMembers).
TEST(ContentTextKeysListTest, EveryTableMemberThatNamesATextKeyIsListed)
{
    UseShippedContent();
    ASSERT_TRUE(Languages().loaded);
    std::set<std::string> listed;
    for (const TextKeyMember& member : TextKeyMembers()) listed.insert(member.where);

    const std::filesystem::path data = TestSupport::ContentDir() / "Resources" / "Data";
    int files = 0;
    for (const char* folder : {"Common", "Client"}) {
        for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() != ".json" || stem.rfind("Languages_", 0) == 0) continue;
            ++files;
            std::ifstream in(entry.path());
            const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(table.is_discarded()) << entry.path();
            std::map<std::string, std::set<std::string>> strings;
            CollectStrings(table, "", strings);
            for (const auto& [path, values] : strings) {
                const std::string where = std::string(folder) + "/" + stem + " " + path;
                if (listed.count(where) || PlainTextMembers().count(where)) continue;
                for (const std::string& value : values)
                    EXPECT_EQ(Languages().ids.count(value), 0u)
                        << where << " names the text key " << value << " but is not in the list of text-key members";
            }
        }
    }
    EXPECT_GE(files, 10);
}

} // namespace
} // namespace Corvane::Zandrel
