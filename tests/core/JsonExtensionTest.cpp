/*
 * Exercises the JSON and BSON helpers with small value types: a plain record, a class tree held
 * through a base pointer, and an unrelated type. Each type brings its own to_json and from_json,
 * and the helpers reach the values through these, so what a converter leaves out is lost in text,
 * BSON and clones alike. The fixture's registry links type names to classes, and tests that expect
 * a derived object to survive pass it along. Most tests write a value, compare the exact text or
 * bytes, read it back and compare again; the rest check what is refused and with which error.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/JsonExtension.h"
#include "engine/DateTime.h"
#include "engine/reflection/Enum.h"

using namespace Corvane;
using nlohmann::json;

namespace JsonTest {

// The numbers matter as much as the names: default text writes Diamond as 1, and only
// JsonConverters{true} writes "Diamond".
ZANDREL_ENUM(Currency, int32_t, (Gold, 0)(Diamond, 1)(Ticket, 2))
ZANDREL_FLAGS_ENUM(Block, int32_t, (Dead, 1)(Revive, 4))

struct Item {
    std::string name;
    BigNumber price;
    int count = 0;
    std::vector<int> tags;
    std::optional<std::string> note;
    Currency currency = Currency::Gold;
    int runtimeOnly = 0; // has no JSON form
    // Leaves out runtimeOnly, so a copy that came through JSON can still equal its source. The
    // price is compared by ExactlyEquals, so a round trip that rounded the amount would show up
    // here.
    bool operator==(const Item& o) const
    {
        return name == o.name && price.ExactlyEquals(o.price) && count == o.count && tags == o.tags && note == o.note &&
               currency == o.currency;
    }
};
// json keeps object keys sorted, so the expected texts list count, currency, name and so on,
// whatever the order of this list.
void to_json(json& j, const Item& v)
{
    j = json{{"name", v.name}, {"price", v.price}, {"count", v.count},
             {"tags", v.tags}, {"note", v.note},   {"currency", v.currency}};
}
// Reads only the keys that are present, so a missing one leaves the member as it was. For tags,
// get_to replaces the whole vector; the appending seen in the populate test therefore comes from
// PopulateFromJson and not from here.
void from_json(const json& j, Item& v)
{
    if (j.contains("name")) j.at("name").get_to(v.name);
    if (j.contains("price")) j.at("price").get_to(v.price);
    if (j.contains("count")) j.at("count").get_to(v.count);
    if (j.contains("tags")) j.at("tags").get_to(v.tags);
    if (j.contains("note")) j.at("note").get_to(v.note);
    if (j.contains("currency")) j.at("currency").get_to(v.currency);
}

struct Shape {
    // Makes the type polymorphic, which dynamic_pointer_cast and typeid need to see the actual
    // class behind a Shape pointer.
    virtual ~Shape() = default;
    std::string id;
};
struct Circle : Shape {
    double radius = 0;
};
struct Square : Shape { // never registered
    double side = 0;
};
// Has no Shape base, so it serves for a name that is known but does not fit where a Shape is
// declared.
struct Note { // registered, but not as a Shape
    std::string text;
};
void to_json(json& j, const Shape& v)
{
    j = json{{"id", v.id}};
}
void from_json(const json& j, Shape& v)
{
    v.id = j.value("id", v.id);
}
void to_json(json& j, const Circle& v)
{
    j = json{{"id", v.id}, {"radius", v.radius}};
}
// Reads id itself because it does not call the Shape version. Passing the current value as the
// default keeps a member whose key is missing, which lets {"radius":4} leave id alone.
void from_json(const json& j, Circle& v)
{
    v.id = j.value("id", v.id);
    v.radius = j.value("radius", v.radius);
}
void to_json(json& j, const Square& v)
{
    j = json{{"id", v.id}, {"side", v.side}};
}
void to_json(json& j, const Note& v)
{
    j = json{{"text", v.text}};
}
void from_json(const json& j, Note& v)
{
    v.text = j.value("text", v.text);
}

struct Holder {
    std::string label;
    // Declared as the base but filled with a Circle or Square in the tests, so the declared and
    // actual types can differ.
    std::shared_ptr<Shape> shape;
};

} // namespace JsonTest

// Stands at global scope and ahead of Holder's converters, the first code here that converts a
// shared_ptr<Shape>.
CORVANE_JSON_POLYMORPHIC(JsonTest::Shape);

namespace JsonTest {
void to_json(json& j, const Holder& v)
{
    j = json{{"label", v.label}, {"shape", v.shape}};
}
void from_json(const json& j, Holder& v)
{
    if (j.contains("label")) j.at("label").get_to(v.label);
    if (j.contains("shape")) j.at("shape").get_to(v.shape);
}
} // namespace JsonTest

using namespace JsonTest;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts from a registry with
// just the two entries made in SetUp.
class JsonExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming Shape as the second type is what allows a Circle where a Shape is declared. Note
        // is registered without a base, so its name can be found but does not pass for a Shape.
        registry.Register<Circle, Shape>("Corvane.Tests.Circle");
        registry.Register<Note>("Corvane.Tests.Note");
    }
    static Holder CircleHolder()
    {
        auto circle = std::make_shared<Circle>();
        circle->id = "c1";
        circle->radius = 2.5;
        return Holder{"wheel", circle};
    }
    AllowedTypeRegistry registry;
};

// Turns the outcome into text so that a test can compare the exact message. When nothing is thrown
// it gives "no error", which makes the comparison fail with a readable difference.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(JsonExtensionTest, DefaultTextAndEnumsByName)
{
    // The amount 1500 is written as "1.5A", A standing for thousands; in the same way 1234567
    // becomes "1.2B", B standing for millions.
    Item item{"bolt", 1500, 2, {1}, std::nullopt, Currency::Diamond, 0};
    EXPECT_EQ(JsonExtension::ToJson(item),
              R"({"count":2,"currency":1,"name":"bolt","note":null,"price":"1.5A","tags":[1]})");
    EXPECT_EQ(JsonExtension::ToJson(item, Formatting::None, JsonConverters{true}),
              R"({"count":2,"currency":"Diamond","name":"bolt","note":null,"price":"1.5A","tags":[1]})");
    EXPECT_NE(JsonExtension::ToJson(item, Formatting::Indented).find("\n  \"count\": 2"), std::string::npos);

    // Enums read from numbers or names; flags as lists; an unknown name is refused.
    EXPECT_EQ(JsonExtension::FromJson<Item>(R"({"currency":"Ticket"})").currency, Currency::Ticket);
    EXPECT_EQ(JsonExtension::FromJson<Item>(R"({"currency":2})").currency, Currency::Ticket);
    // A flags value reads from names joined by a comma and a space: Dead is 1 and Revive is 4, so
    // the result is 5.
    EXPECT_EQ(JsonExtension::FromJson<Block>(R"("Dead, Revive")"), Block::Dead | Block::Revive);
    EXPECT_EQ(JsonExtension::ToJson(Block::Dead | Block::Revive, Formatting::None, JsonConverters{true}),
              R"("Dead, Revive")");
    // No name belongs to 9, so even with names switched on the bare number is written, without
    // quotes.
    EXPECT_EQ(JsonExtension::ToJson(static_cast<Currency>(9), Formatting::None, JsonConverters{true}), "9");
    EXPECT_EQ(ErrorOf([] { JsonExtension::FromJson<Item>(R"({"currency":"Ruby"})"); }),
              "Requested value 'Ruby' was not found.");

    // Untyped tree, comments allowed; malformed text raises the library's parse error.
    EXPECT_EQ(JsonExtension::FromJson("/* table */ [1, 2]").size(), 2u);
    EXPECT_THROW(JsonExtension::FromJson<Item>("{\"name\":"), json::parse_error);

    // Date-times keep their kind.
    const Engine::DateTime utc(2026, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc);
    const std::string text = JsonExtension::ToJson(utc);
    EXPECT_EQ(text, "\"2026-03-04T05:06:07.0000000Z\"");
    const auto back = JsonExtension::FromJson<Engine::DateTime>(text);
    // Ticks and kind are compared apart, since equal ticks alone would not show that the closing Z
    // was read back as Utc.
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), Engine::DateTimeKind::Utc);
}

TEST_F(JsonExtensionTest, TypeNamesOnlyWhereTheActualTypeDiffers)
{
    const Holder holder = CircleHolder();
    // The type name goes inside the shape object only. The Holder itself is written as its
    // declared type and gets none.
    const std::string text = JsonExtension::ToJsonWithTypeName(holder, Formatting::None, &registry);
    EXPECT_EQ(text, R"({"label":"wheel","shape":{"$type":"Corvane.Tests.Circle","id":"c1","radius":2.5}})");

    const auto restored = JsonExtension::FromJsonWithTypeName<Holder>(text, &registry);
    // The cast gives null unless a real Circle was created, and the assertion then stops the test
    // before the pointer is used.
    const auto circle = std::dynamic_pointer_cast<Circle>(restored.shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->id, "c1");
    EXPECT_EQ(circle->radius, 2.5);

    // A member holding exactly its declared type gets no type name.
    Holder plain{"base", std::make_shared<Shape>()};
    EXPECT_EQ(JsonExtension::ToJsonWithTypeName(plain, Formatting::None, &registry),
              R"({"label":"base","shape":{"id":""}})");
    // Default settings write no type names.
    EXPECT_EQ(JsonExtension::ToJson(std::vector<Holder>{}), "[]");
}

TEST_F(JsonExtensionTest, TypeNamesAreRefusedUnlessRegisteredAsAllowedSubtypes)
{
    // Builds a Holder text around the given name, for example
    // {"shape":{"$type":"Corvane.Tests.Note","id":"x"}}, and reads it with the registry.
    const auto read = [this](const std::string& type) {
        return JsonExtension::FromJsonWithTypeName<Holder>(R"({"shape":{"$type":")" + type + R"(","id":"x"}})",
                                                           &registry);
    };
    // Square is a real class with a converter, yet its name is refused: only what was registered
    // counts.
    EXPECT_EQ(ErrorOf([&] { read("Corvane.Tests.Square"); }), "Type name 'Corvane.Tests.Square' is not registered");
    EXPECT_EQ(ErrorOf([&] { read("std::filesystem::path"); }), "Type name 'std::filesystem::path' is not registered");
    // Registered, but not allowed where a Shape is declared.
    EXPECT_EQ(ErrorOf([&] { read("Corvane.Tests.Note"); }),
              "Type 'Corvane.Tests.Note' is not allowed for JsonTest::Shape");
    EXPECT_THROW(JsonExtension::FromJsonWithTypeName<Holder>(R"({"shape":{"$type":7}})", &registry),
                 std::invalid_argument);

    // Without type-name settings "$type" is not honoured: the declared type is created.
    const auto plain = JsonExtension::FromJson<Holder>(R"({"shape":{"$type":"Corvane.Tests.Circle","id":"x"}})");
    ASSERT_TRUE(plain.shape);
    // typeid looks at the object itself, so this fails for a Circle, while a cast to Shape would
    // accept both.
    EXPECT_EQ(typeid(*plain.shape), typeid(Shape));
    EXPECT_EQ(plain.shape->id, "x");

    // Writing a subtype that is not registered as allowed fails instead of slicing it.
    Holder square{"sq", std::make_shared<Square>()};
    // Square derives from Shape, so writing it through the Shape converter would give just the id
    // and silently drop side.
    EXPECT_THROW(JsonExtension::ToJsonWithTypeName(square, Formatting::None, &registry), std::invalid_argument);

    // The registry itself: one name per type, lookups by wire name.
    EXPECT_THROW((registry.Register<Square, Shape>("Corvane.Tests.Circle")), std::logic_error);
    // Registering the same type under the same name again is accepted and returns the existing
    // entry, hence the equal addresses. Giving the name to another type throws.
    EXPECT_EQ((&registry.Register<Circle, Shape>("Corvane.Tests.Circle")), registry.Find<Circle>());
    // The part from the comma on does not count in the lookup: this finds the entry registered as
    // "Corvane.Tests.Note".
    ASSERT_TRUE(registry.FindByWireName("Corvane.Tests.Note, Zandrel"));
    const auto note = registry.FindByWireName("Corvane.Tests.Note, Zandrel")->FromJson(json{{"text", "hi"}});
    // The static_cast checks nothing; it is right only because the entry was registered for Note.
    EXPECT_EQ(static_cast<Note*>(note.get())->text, "hi");
    EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(registry.Create<Shape>("Corvane.Tests.Circle")));
    EXPECT_THROW(registry.Create<Shape>("Corvane.Tests.Note"), std::invalid_argument);
}

TEST_F(JsonExtensionTest, PopulateKeepsUnnamedMembersAndAppendsToCollections)
{
    Item item{"bolt", 1234567, 5, {1, 2}, std::string("keep"), Currency::Gold, 42};
    // The tags key appends, so {1, 2} and [3] give {1, 2, 3}, while name and currency are
    // replaced.
    JsonExtension::PopulateFromJson(item, R"({"name":"nut","tags":[3],"currency":"Ticket"})");
    EXPECT_EQ(item.name, "nut");
    EXPECT_EQ(item.count, 5);
    EXPECT_EQ(item.tags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(item.note, "keep");
    EXPECT_EQ(item.currency, Currency::Ticket);
    EXPECT_EQ(item.runtimeOnly, 42);
    // Had the price gone through its text "1.2B" on the way, it would be 1200000 now.
    EXPECT_EQ(item.price.RealNumber(), 1234567); // an unnamed amount keeps every digit
    // An explicit null clears the optional, unlike a missing key, which kept "keep" above.
    JsonExtension::PopulateFromJson(item, R"({"note":null,"price":"2.5B"})");
    EXPECT_EQ(item.note, std::nullopt);
    EXPECT_EQ(item.price.RealNumber(), 2500000);

    // A nested object is filled in place and keeps its derived type.
    Holder holder = CircleHolder();
    // The text holds no "$type", so the Circle type can only come from the object already there.
    // Its id stays "c1" because only radius is named.
    JsonExtension::PopulateFromJson(holder, R"({"shape":{"radius":4}})", &registry);
    const auto circle = std::dynamic_pointer_cast<Circle>(holder.shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->id, "c1");
    EXPECT_EQ(circle->radius, 4);
}

TEST_F(JsonExtensionTest, CloneIsDeepAndLosesNoDigits)
{
    const Item item{"bolt", 1234567, 1, {7}, std::nullopt, Currency::Diamond, 9};
    EXPECT_NE(JsonExtension::ToJson(item).find(R"("price":"1.2B")"), std::string::npos); // the text form is short
    // The short text would turn the price into 1200000, so Clone must carry the amount in another
    // form to pass the next check.
    const Item copy = JsonExtension::Clone(item);
    EXPECT_EQ(copy.price.RealNumber(), 1234567);
    EXPECT_TRUE(copy == item);
    EXPECT_EQ(copy.runtimeOnly, 0); // members without a JSON form are not copied
    EXPECT_EQ(JsonExtension::Clone(BigNumber(123456789.123)).RealNumber(), 123456789.123);

    const Holder holder = CircleHolder();
    const Holder cloned = JsonExtension::Clone<Holder>(holder, &registry);
    ASSERT_TRUE(std::dynamic_pointer_cast<Circle>(cloned.shape));
    // Different addresses show that the shape was copied and is not shared between the two
    // holders.
    EXPECT_NE(cloned.shape.get(), holder.shape.get());
    EXPECT_EQ(std::static_pointer_cast<Circle>(cloned.shape)->radius, 2.5);
}

TEST_F(JsonExtensionTest, BsonObjectsArraysAndDictionaries)
{
    // Object.
    const Item item{"bolt", 1500, 3, {4, 5}, std::string("n"), Currency::Ticket, 0};
    const auto bytes = JsonExtension::ToBson(item);
    ASSERT_FALSE(bytes.empty());
    // FromBson gives an optional, and comparing that with an Item also fails when it is empty.
    EXPECT_EQ(JsonExtension::FromBson<Item>(bytes), item);

    // A collection root is the document {"0": ..., "1": ...}, read back in order (past ten entries too).
    std::vector<Item> items;
    // Twelve entries, because sorted as text the keys run "0", "1", "10", "11", "2"; reading them
    // in that order would put i10 right after i1.
    for (int i = 0; i < 12; ++i) items.push_back(Item{"i" + std::to_string(i), i, i, {}, std::nullopt, {}, 0});
    const auto arrayBytes = JsonExtension::ToBson(items);
    // Parsed by the library directly, so the layout is checked without relying on the matching
    // read helper.
    const json raw = json::from_bson(arrayBytes);
    ASSERT_TRUE(raw.is_object());
    EXPECT_EQ(raw.size(), 12u);
    EXPECT_EQ(raw.at("0").at("name"), "i0");
    EXPECT_EQ(raw.at("11").at("name"), "i11");
    EXPECT_EQ(JsonExtension::FromBsonCollection<std::vector<Item>>(arrayBytes), items);
    const std::vector<int> numbers{3, 1, 2};
    const auto numberBytes = JsonExtension::ToBson(numbers);
    EXPECT_EQ(json::from_bson(numberBytes), (json{{"0", 3}, {"1", 1}, {"2", 2}}));
    EXPECT_EQ(JsonExtension::FromBsonCollection<std::vector<int>>(numberBytes), numbers);

    // Dictionaries: an array of {"Key", "Value"} entries.
    const std::map<int, Item> byId{{7, item}, {2, Item{"cog", 2, 0, {}, std::nullopt, {}, 0}}};
    const auto dictBytes = JsonExtension::ToBsonDictionary(byId);
    // std::map runs by ascending key, so entry "0" holds key 2 although 7 was listed first.
    EXPECT_EQ(json::from_bson(dictBytes).at("0").at("Key"), 2);
    EXPECT_EQ((JsonExtension::FromBsonDictionary<int, Item>(dictBytes)), byId);
    const std::map<std::string, int> byName{{"a", 1}, {"b", 2}};
    EXPECT_EQ((JsonExtension::FromBsonDictionary<std::string, int>(JsonExtension::ToBsonDictionary(byName))), byName);
    // Two entries with the key 1: the read is refused rather than letting one value win.
    const json duplicate = {{"0", {{"Key", 1}, {"Value", 1}}}, {"1", {{"Key", 1}, {"Value", 2}}}};
    EXPECT_THROW((JsonExtension::FromBsonDictionary<int, int>(json::to_bson(duplicate))), std::invalid_argument);

    // Absent objects give no bytes, and no bytes give absent objects.
    EXPECT_TRUE(JsonExtension::ToBson(std::shared_ptr<Item>()).empty());
    EXPECT_TRUE(JsonExtension::ToBson(std::optional<Item>()).empty());
    EXPECT_TRUE(JsonExtension::ToBsonDictionary(static_cast<const std::map<int, int>*>(nullptr)).empty());
    // The braces stand for an empty byte vector.
    EXPECT_FALSE(JsonExtension::FromBson<Item>({}).has_value());
    EXPECT_FALSE(JsonExtension::FromBsonCollection<std::vector<int>>({}).has_value());
    EXPECT_FALSE((JsonExtension::FromBsonDictionary<int, int>({}).has_value()));

    // A bare value is no document; broken bytes raise the library's parse error.
    EXPECT_THROW(JsonExtension::ToBson(5), json::type_error);
    EXPECT_THROW(JsonExtension::ToBson(std::string("x")), json::type_error);
    // Half of a valid document breaks off before its end, so both the object and the collection
    // reader run out of bytes.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_THROW(JsonExtension::FromBson<Item>(truncated), json::parse_error);
    EXPECT_THROW(JsonExtension::FromBsonCollection<std::vector<Item>>(truncated), json::parse_error);
}
