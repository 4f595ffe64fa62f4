/*
 * Feeds small JSON texts to the table reader and checks which values it stores, which defaults it
 * leaves alone and how it words a refusal. The sample types are made known to the reader by the
 * record macros, and one of them nests the others, so a single text can cover scalars, enums,
 * lists, derived records and pointers. Whole texts go through ReadTable, which answers null and
 * logs on failure, while the nlohmann conversion throws instead. The last test builds a lookup
 * over loaded rows and checks who keeps those rows alive.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/TableIndex.h"

namespace ReaderSample {

// The numbers have gaps, so a number in JSON stands for the enum's value and not for its position:
// 4 is Car.
ZANDREL_ENUM(Kind, int32_t, (None, 0)(Car, 4)(Weapon, 5))
ZANDREL_FLAGS_ENUM(Bits, int32_t, (A, 1)(B, 2)(C, 4))

struct Part {
    ReaderSample::Kind Kind = ReaderSample::Kind::Car; // a member named as its type: qualify the type
    // The defaults differ from an empty or zeroed member, so a test can tell a kept default from a
    // cleared one.
    std::string ItemID = "default";
    int32_t Amount = 7;
};
ZANDREL_RECORD(Part, (Kind)(ItemID)(Amount))

struct Special : Part {
    bool Hightlight = true;
    // Empty until JSON gives a value, which keeps "not given" apart from a given 0.
    std::optional<float> defaultValue;
};
// Naming the base lets one flat JSON object fill both parts: Kind and Hightlight stand side by
// side in the text.
ZANDREL_DERIVED_RECORD(Special, Part, (Hightlight)(defaultValue))

struct Sample {
    int32_t Count = 3;
    int64_t Big = 0;
    uint32_t Mask = 0;
    float Ratio = 0.5f;
    std::string Name = "none";
    Bits Flags = Bits::A;
    Corvane::BigNumber Price = Corvane::BigNumber(10);
    Engine::TimeSpan Interval;
    std::vector<Part> Items;
    // Starts non-empty so that null and absence can be told apart: null empties the list, absence
    // keeps "kept".
    std::vector<std::string> Tags{"kept"};
    Special Extra;
    // Stays null unless the JSON names it, so readers of a table must check it before use.
    std::shared_ptr<Part> Maybe;
};
// Each pair ties a JSON name to a member. The same name appears in error paths, so renaming one
// here changes both the accepted text and the messages.
ZANDREL_RECORD_FIELDS(Sample, Field("Count", &Sample::Count), Field("Big", &Sample::Big), Field("Mask", &Sample::Mask),
                      Field("Ratio", &Sample::Ratio), Field("Name", &Sample::Name), Field("Flags", &Sample::Flags),
                      Field("Price", &Sample::Price), Field("Interval", &Sample::Interval),
                      Field("Items", &Sample::Items), Field("Tags", &Sample::Tags), Field("Extra", &Sample::Extra),
                      Field("Maybe", &Sample::Maybe))

ZANDREL_RECORD_JSON(Part)
ZANDREL_RECORD_JSON(Special)
ZANDREL_RECORD_JSON(Sample)

} // namespace ReaderSample

namespace Corvane::Zandrel {
namespace {

using ReaderSample::Bits;
using ReaderSample::Kind;
using ReaderSample::Sample;

TEST(TablesRecordReaderTest, ReadsEveryMemberKind)
{
    // The numbers sit where a narrower type would fail: 5000000000 needs more than 32 bits,
    // 4294967295 is the largest uint32_t, and Ratio gets an integer for a float.
    const char* text = R"({
        // comments are allowed in table files
        "Count": 12, "Big": 5000000000, "Mask": 4294967295, "Ratio": 2,
        "Name": "Zed", "Flags": "A, C", "Price": "1.5A", "Interval": "04:30:00",
        "Items": [ {"Kind": "Weapon", "ItemID": "W1", "Amount": 2}, {"Kind": 4} ],
        "Tags": null,
        "Extra": {"Kind": "None", "Hightlight": false, "defaultValue": 1.25},
        "Maybe": {"ItemID": "M"},
        "NotAMember": [1, 2, 3]
    })";
    // Opened before the read, so the count of 0 shows that the unknown NotAMember and the null
    // Tags are not even warned about.
    Engine::LogCapture log;
    const auto table = ReadTable<Sample>("Test/Sample", text);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(table->Count, 12);
    EXPECT_EQ(table->Big, 5000000000LL);
    EXPECT_EQ(table->Mask, 4294967295u);
    EXPECT_FLOAT_EQ(table->Ratio, 2.0f);
    EXPECT_EQ(table->Name, "Zed");
    // The names in the text are joined bit by bit: 1 | 4 = 5.
    EXPECT_EQ(table->Flags, Bits::A | Bits::C);
    // The letter A stands for a factor of 1000: 1.5 * 1000 = 1500.
    EXPECT_DOUBLE_EQ(table->Price.RealNumber(), 1500.0);
    // 4 hours and 30 minutes are 4 * 60 + 30 = 270 minutes.
    EXPECT_EQ(table->Interval, Engine::TimeSpan::FromMinutes(270));
    ASSERT_EQ(table->Items.size(), 2u);
    EXPECT_EQ(table->Items[0].Kind, Kind::Weapon);
    EXPECT_EQ(table->Items[0].ItemID, "W1");
    EXPECT_EQ(table->Items[0].Amount, 2);
    // Members a record object does not name keep the record's defaults.
    EXPECT_EQ(table->Items[1].Kind, Kind::Car);
    EXPECT_EQ(table->Items[1].ItemID, "default");
    EXPECT_EQ(table->Items[1].Amount, 7);
    EXPECT_TRUE(table->Tags.empty());
    // The derived record reads its base's fields and its own.
    EXPECT_EQ(table->Extra.Kind, Kind::None);
    EXPECT_EQ(table->Extra.ItemID, "default");
    EXPECT_FALSE(table->Extra.Hightlight);
    ASSERT_TRUE(table->Extra.defaultValue.has_value());
    EXPECT_FLOAT_EQ(*table->Extra.defaultValue, 1.25f);
    ASSERT_NE(table->Maybe, nullptr);
    EXPECT_EQ(table->Maybe->ItemID, "M");
}

// An empty object is a valid table: no member is required, and a pointer member stays null.
TEST(TablesRecordReaderTest, AbsentMembersKeepDefaults)
{
    const auto table = ReadTable<Sample>("Test/Sample", "{}");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count, 3);
    EXPECT_EQ(table->Name, "none");
    EXPECT_EQ(table->Flags, Bits::A);
    EXPECT_DOUBLE_EQ(table->Price.RealNumber(), 10.0);
    EXPECT_EQ(table->Tags, std::vector<std::string>{"kept"});
    EXPECT_TRUE(table->Extra.Hightlight);
    EXPECT_EQ(table->Maybe, nullptr);
}

TEST(TablesRecordReaderTest, AmountsReadNumbersAndSuffixTexts)
{
    // Each further letter multiplies by 1000 again, so "2B" is 2 * 1000 * 1000 = 2e6. A text
    // without a letter is read as a plain number.
    const struct {
        const char* json;
        double expected;
    } cases[] = {{"12", 12}, {"2.5", 2.5}, {"\"300\"", 300}, {"\"1.5A\"", 1500}, {"\"2B\"", 2e6}, {"\"0\"", 0}};
    for (const auto& c : cases) {
        BigNumber value;
        ReadField(nlohmann::json::parse(c.json), value);
        EXPECT_DOUBLE_EQ(value.RealNumber(), c.expected) << c.json;
    }
}

TEST(TablesRecordReaderTest, WrongTypesNameTheMember)
{
    // The error is searched for inside the logged line, so an entry may give only the start of the
    // message. Indexes in a path count from 0: the second item's Kind is Items[1].Kind.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"Count": "12"})", "member Count: expected a 32-bit integer, found a text (\"12\")"},
        {R"({"Count": 1.5})", "member Count: expected a 32-bit integer, found a number (1.5)"},
        {R"({"Count": 3000000000})", "member Count: expected a 32-bit integer, found a number (3000000000)"},
        {R"({"Count": null})", "member Count: expected a 32-bit integer, found null"},
        {R"({"Mask": -1})", "member Mask: expected an unsigned integer, found a number (-1)"},
        {R"({"Ratio": true})", "member Ratio: expected a number, found true"},
        {R"({"Name": 5})", "member Name: expected a text, found a number (5)"},
        {R"({"Flags": "A, D"})", "member Flags: expected a member name or number of Bits, found a text (\"A, D\")"},
        {R"({"Items": [{}, {"Kind": "Boat"}]})",
         "member Items[1].Kind: expected a member name or number of Kind, found a text (\"Boat\")"},
        {R"({"Items": {"Kind": "Car"}})", "member Items: expected an array, found an object"},
        {R"({"Items": [3]})", "member Items[0]: expected an object, found a number (3)"},
        {R"({"Extra": {"Hightlight": "yes"}})", "member Extra.Hightlight: expected true or false, found a text"},
        {R"({"Price": "lots"})", "member Price: expected an amount"},
        {R"({"Price": "12QQ"})", "member Price: expected an amount"},
        {R"({"Price": "1.5k"})", "member Price: expected an amount"},
        {R"({"Price": [1]})", "member Price: expected an amount"},
        {R"({"Interval": "soon"})", "member Interval: expected a time span text"},
        {R"([1, 2])", "Failed to load table Test/Sample: expected an object, found an array"},
        {R"({"Count": )", "Failed to load table Test/Sample: malformed JSON"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the count of one error below belongs to this text
        // alone.
        Engine::LogCapture log;
        EXPECT_EQ(ReadTable<Sample>("Test/Sample", c.json), nullptr) << c.json;
        // Stops the test when nothing was logged, because front() on an empty list is undefined.
        ASSERT_EQ(log.CountOf(Engine::LogType::Error), 1u) << c.json;
        const std::string line = log.Messages().front();
        EXPECT_NE(line.find("Failed to load table Test/Sample: "), std::string::npos) << line;
        EXPECT_NE(line.find(c.error), std::string::npos) << line;
    }
}

TEST(TablesRecordReaderTest, NlohmannHooksUseTheSameReader)
{
    const auto j = nlohmann::json::parse(R"({"Kind": "Weapon", "ItemID": "W2"})");
    const auto part = j.get<ReaderSample::Part>();
    EXPECT_EQ(part.Kind, Kind::Weapon);
    EXPECT_EQ(part.Amount, 7);
    // Through the nlohmann conversion a wrong type reaches the caller as an exception, not as a
    // null result with a log line.
    EXPECT_THROW(nlohmann::json::parse(R"({"Amount": "x"})").get<ReaderSample::Part>(), RecordReadError);

    // A named object, so the setting still holds when the record is converted on the next line.
    // Kind is then written as "Weapon" and not as 5. Amount is written too, although it only held
    // its default.
    JsonSettingsScope names(JsonSettings{.enumsAsNames = true});
    const nlohmann::json back = part;
    EXPECT_EQ(back, nlohmann::json::parse(R"({"Kind": "Weapon", "ItemID": "W2", "Amount": 7})"));
}

TEST(TablesRecordReaderTest, IndexRefusesDuplicatesAndKeepsTableOrder)
{
    auto table = std::make_shared<Sample>();
    // The IDs are deliberately out of alphabetical order, so a lookup that sorted its keys would
    // fail the order check below.
    table->Items = {{Kind::Car, "C2", 1}, {Kind::Car, "C1", 2}, {Kind::Car, "C3", 3}};
    RecordIndex<std::string, ReaderSample::Part> byId;
    std::string error;
    // The table is passed along with its list, so that the index can share ownership of the rows
    // it refers to.
    ASSERT_TRUE(IndexRecords(byId, table, table->Items, &ReaderSample::Part::ItemID, "Items", error));
    std::vector<std::string> order;
    for (const auto& [id, part] : byId) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"C2", "C1", "C3"}));
    EXPECT_EQ(byId.Get("C1")->Amount, 2);
    EXPECT_EQ(byId.Get("C9"), nullptr);

    // The index keeps the table alive.
    std::weak_ptr<Sample> weak = table;
    // Drops the test's own reference; from here on the index is what holds the table.
    table.reset();
    EXPECT_FALSE(weak.expired());

    auto dup = std::make_shared<Sample>();
    dup->Items = {{Kind::Car, "C1", 1}, {Kind::Weapon, "C1", 2}};
    RecordIndex<std::string, ReaderSample::Part> second;
    EXPECT_FALSE(IndexRecords(second, dup, dup->Items, &ReaderSample::Part::ItemID, "Items", error));
    EXPECT_EQ(error, "duplicate key C1 in Items");
    // The first C1 was added before the second was refused, so a false result leaves a partly
    // filled index behind.
    EXPECT_EQ(second.Count(), 1u);
}

} // namespace
} // namespace Corvane::Zandrel
