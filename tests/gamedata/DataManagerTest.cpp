// DataManager over a counting resource fixture, and over the shipped content.
#include "gamedata/tables/DataManager.h"

#include "core/util/JsonExtension.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace DataManagerTestTypes {

// The JSON texts in these tests name the members, so renaming one here breaks the parsing.
ZANDREL_ENUM(Currency, int32_t, (Gold, 0)(Diamond, 1)(Ticket, 2))

struct Row {
    int32_t id = 0;
    // The default is not the member with value 0, so a currency kept by default can be told from
    // one that was zeroed.
    Currency currency = Currency::Ticket;
    std::string name = "unnamed";
};
struct TableA {
    std::vector<Row> rows;
};
// It has the same shape as TableA on purpose: the same JSON fits both, so a refused load can only
// come from the type itself.
struct TableB {
    std::vector<Row> rows;
};

// Each member is looked for first because at() throws on a missing key. An absent member leaves
// the value the record was built with.
void from_json(const nlohmann::json& j, Row& r)
{
    if (j.contains("id")) j.at("id").get_to(r.id);
    if (j.contains("currency")) j.at("currency").get_to(r.currency);
    if (j.contains("name")) j.at("name").get_to(r.name);
}
void to_json(nlohmann::json& j, const Row& r)
{
    // The currency goes through the enumeration's own JSON conversion, the counterpart of the one
    // used for reading, so a table written by ToBson can be loaded again.
    j = {{"id", r.id}, {"currency", r.currency}, {"name", r.name}};
}
void from_json(const nlohmann::json& j, TableA& t)
{
    if (j.contains("rows")) j.at("rows").get_to(t.rows);
}
void to_json(nlohmann::json& j, const TableA& t)
{
    j = {{"rows", t.rows}};
}
void from_json(const nlohmann::json& j, TableB& t)
{
    if (j.contains("rows")) j.at("rows").get_to(t.rows);
}
void to_json(nlohmann::json& j, const TableB& t)
{
    j = {{"rows", t.rows}};
}

} // namespace DataManagerTestTypes

using namespace DataManagerTestTypes;

namespace {
std::shared_ptr<Engine::TextAsset> Asset(const std::string& name, const std::string& text)
{
    // The bytes are copied from the string without a terminating zero, so the asset's size is
    // exactly the length of the text.
    return std::make_shared<Engine::TextAsset>(name, std::vector<uint8_t>(text.begin(), text.end()));
}
} // namespace

// Gives each test an empty DataManager that reads from an in-memory map and counts the reads. The
// manager is one shared instance, so its cache, loader and format have to be put back around each
// test.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        auto& dm = DataManager::Instance();
        dm.Clear();
        dm.fileFormat = DataManager::FileFormat::Json;
        // The loader captures this fixture, so it must not stay in the manager after the fixture
        // is gone; TearDown replaces it. It counts before looking up the path, so requests for
        // missing files are counted as well.
        dm.SetResourceLoader([this](const std::string& path) -> std::shared_ptr<Engine::TextAsset> {
            ++reads[path];
            const auto it = files.find(path);
            if (it == files.end()) return nullptr;
            return std::make_shared<Engine::TextAsset>(path, it->second);
        });
    }
    void TearDown() override
    {
        auto& dm = DataManager::Instance();
        dm.Clear();
        dm.SetResourceLoader({});
        dm.fileFormat = DataManager::FileFormat::Json;
        // A test may have built the Localization instance from the shipped tables; dropping it
        // keeps that state out of later tests.
        Localization::ResetInstance();
    }
    // Takes the full resource path with the Data/ prefix, while Load and its fellows take the path
    // without it. A second call for the same path replaces the text.
    void File(const std::string& resourcePath, const std::string& text)
    {
        files[resourcePath] = std::vector<uint8_t>(text.begin(), text.end());
    }

    std::map<std::string, std::vector<uint8_t>> files;
    // Using reads[path] in a check inserts a zero for an unknown path, so a test that wants to
    // prove there was no entry uses count().
    std::map<std::string, int> reads;
};

TEST_F(DataManagerTest, ATableIsReadOnceAndShared)
{
    File("Data/Common/KPIConfig",
         R"({"rows": [{"id": 1, "currency": "Gold"}, {"id": 2, "currency": "Diamond", "name": "b"}]})");
    auto& dm = DataManager::Instance();
    const auto first = dm.Load<TableA>("Common/KPIConfig");
    const auto second = dm.Load<TableA>("Common/KPIConfig");
    ASSERT_TRUE(first);
    // Equal addresses show that both calls share one object, not two equal copies.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(reads["Data/Common/KPIConfig"], 1);
    ASSERT_EQ(first->rows.size(), 2u);
    EXPECT_EQ(first->rows[0].currency, Currency::Gold); // enumerations by member name
    EXPECT_EQ(first->rows[1].currency, Currency::Diamond);
    EXPECT_EQ(first->rows[0].name, "unnamed"); // absent members keep the record's defaults
    EXPECT_EQ(first->rows[1].name, "b");

    // LoadData reads again and does not touch the cache.
    const auto fresh = dm.LoadData<TableA>("Common/KPIConfig");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), first.get());
    // The second read comes from LoadData; the Load that follows still gets the first object and
    // adds no read.
    EXPECT_EQ(reads["Data/Common/KPIConfig"], 2);
    EXPECT_EQ(dm.Load<TableA>("Common/KPIConfig").get(), first.get());
}

TEST_F(DataManagerTest, AMissingTableIsLoggedOnceAndRememberedAsNull)
{
    Engine::LogCapture log;
    auto& dm = DataManager::Instance();
    EXPECT_FALSE(dm.Load<TableA>("Common/Missing"));
    EXPECT_FALSE(dm.Load<TableA>("Common/Missing"));
    // No mismatch is logged here, since a null entry has no loaded type to compare with.
    EXPECT_FALSE(dm.Load<TableB>("Common/Missing")); // a cached null is null for any type
    EXPECT_EQ(log.Count("File Data/Common/Missing is not found."), 1u);
    EXPECT_EQ(log.Count("Type not match"), 0u);
    EXPECT_EQ(reads["Data/Common/Missing"], 1);
    EXPECT_TRUE(dm.IsCached("Common/Missing"));
}

TEST_F(DataManagerTest, AnotherTypeOnACachedPathGivesNullAndKeepsTheCache)
{
    File("Data/Common/Shared", R"({"rows": [{"id": 7}]})");
    Engine::LogCapture log;
    auto& dm = DataManager::Instance();
    const auto a = dm.Load<TableA>("Common/Shared");
    ASSERT_TRUE(a);
    // The refused load neither reads the file again nor drops the entry, so the Load for TableA
    // below still gets the same object.
    EXPECT_FALSE(dm.Load<TableB>("Common/Shared"));
    EXPECT_TRUE(
        log.Contains("Type not match, loaded=DataManagerTestTypes.TableA, expected=DataManagerTestTypes.TableB"));
    EXPECT_EQ(dm.Load<TableA>("Common/Shared").get(), a.get());
    EXPECT_EQ(reads["Data/Common/Shared"], 1);
}

TEST_F(DataManagerTest, PreLoadReplacesLaterReadsOnly)
{
    File("Data/Common/Table", R"({"rows": [{"id": 1}]})");
    Engine::LogCapture log;
    auto& dm = DataManager::Instance();
    // Preloading a path that is not cached simply fills the cache, so no replacement is logged and
    // the loader is never asked.
    dm.PreLoad<TableA>("Common/Fresh", *Asset("Fresh", R"({"rows": [{"id": 5}]})"));
    EXPECT_EQ(log.Count("Replace data"), 0u);
    ASSERT_TRUE(dm.Load<TableA>("Common/Fresh"));
    EXPECT_EQ(dm.Load<TableA>("Common/Fresh")->rows[0].id, 5);
    EXPECT_EQ(reads.count("Data/Common/Fresh"), 0u); // never read from resources

    // This pointer shares ownership of the old table, which therefore outlives its replacement in
    // the cache.
    const auto early = dm.Load<TableA>("Common/Table");
    dm.PreLoad<TableA>("Common/Table", *Asset("Table", R"({"rows": [{"id": 2}, {"id": 3}]})"));
    EXPECT_TRUE(log.Contains("Replace data Common/Table"));
    const auto late = dm.Load<TableA>("Common/Table");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->rows.size(), 2u);
    EXPECT_EQ(early->rows.size(), 1u); // the object handed out earlier stays as it was
    // The single read is the early Load; the later one is served from the preloaded data.
    EXPECT_EQ(reads["Data/Common/Table"], 1);
}

TEST_F(DataManagerTest, AMalformedTableIsAClearErrorAndIsNotCached)
{
    // The array is never closed, so the parser fails at the end of the text. The other two files
    // are well-formed JSON and fail only when converted to the table.
    File("Data/Common/Broken", R"({"rows": [{"id": 1},)");
    File("Data/Common/BadEnum", R"({"rows": [{"currency": "Silver"}]})");
    File("Data/Common/BadType", R"({"rows": [{"id": "one"}]})");
    Engine::LogCapture log;
    auto& dm = DataManager::Instance();
    EXPECT_THROW(dm.Load<TableA>("Common/Broken"), nlohmann::json::exception);
    EXPECT_TRUE(log.Contains("Failed to read Data/Common/Broken as DataManagerTestTypes.TableA"));
    EXPECT_FALSE(dm.IsCached("Common/Broken"));
    // An unknown member name raises a different exception type from the JSON errors, so a caller
    // that catches only nlohmann::json::exception would miss it.
    EXPECT_THROW(dm.Load<TableA>("Common/BadEnum"), std::invalid_argument);
    EXPECT_TRUE(log.Contains("Requested value 'Silver' was not found."));
    EXPECT_THROW(dm.Load<TableA>("Common/BadType"), nlohmann::json::exception);

    // Mended, the table loads on the next call.
    File("Data/Common/Broken", R"({"rows": [{"id": 1}]})");
    ASSERT_TRUE(dm.Load<TableA>("Common/Broken"));
    // One read failed and one succeeded. A failed parse is tried again on the next call, unlike a
    // missing file, whose null stays cached.
    EXPECT_EQ(reads["Data/Common/Broken"], 2);
}

TEST_F(DataManagerTest, FileFormats)
{
    TableA table;
    table.rows.push_back(Row{9, Currency::Diamond, "bson"});
    // The bytes are made by the same JSON conversions, so this shows the format changes the
    // encoding and not the table's members.
    const std::vector<uint8_t> bson = Corvane::JsonExtension::ToBson(table);
    files["Data/Common/Binary"] = bson;
    auto& dm = DataManager::Instance();
    // The format is a setting of the whole manager and must be set before the load, because the
    // bytes alone do not select it.
    dm.fileFormat = DataManager::FileFormat::Bson;
    const auto loaded = dm.Load<TableA>("Common/Binary");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rows.at(0).id, 9);
    EXPECT_EQ(loaded->rows.at(0).currency, Currency::Diamond);

    dm.fileFormat = DataManager::FileFormat::Binary;
    try {
        // The call throws for the format itself, although the asset holds valid JSON. A try block
        // is used so that the message text can be compared.
        dm.Deserialize(*Asset("x", "{}"), DataManager::TableType::Of<TableA>());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unsupported FileFormat");
    }
}

TEST_F(DataManagerTest, ShippedLocalisationTablesComeThroughTheCache)
{
    auto& dm = DataManager::Instance();
    dm.SetResourceLoader({}); // the engine's Resources
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    Engine::PlayerPrefs::SetStorageFolder("");
    Engine::PlayerPrefs::DeleteAll();
    // The content folder, cleared preferences and dropped instance must all come before
    // Instance(), because creating the instance loads the tables. Both are found in the cache
    // straight after it.
    Localization::ResetInstance();
    Engine::LogCapture log;
    auto& loc = Localization::Instance();
    EXPECT_TRUE(dm.IsCached("Client/Languages_Key"));
    EXPECT_TRUE(dm.IsCached(Localization::ValueTablePath(loc.Language())));
    EXPECT_EQ(loc.Get("Setting_Music"), std::optional<std::string>("Music"));
    const auto keys = dm.Load<Corvane::Zandrel::TranslationKeyContainer>("Client/Languages_Key");
    ASSERT_TRUE(keys);
    // A lower bound lets the shipped key table grow without breaking the test.
    EXPECT_GE(keys->Keys.size(), 973u);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
}
