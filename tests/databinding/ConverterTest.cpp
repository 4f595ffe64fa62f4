/*
 * Checks how binding values are converted and how a converter is found by name. Two converters
 * defined here enter the attribute registry during static initialisation, so a provider built
 * inside a test picks them up by itself. DefaultConverter is driven by a table that runs in both
 * directions, while the provider tests use local registries to keep their entries apart.
 * SpriteNameConverter is a scene component that registers itself with the shared provider for as
 * long as it lives. Engine loop and culture are global state, which the fixture resets before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/DefaultConverter.h"
#include "databinding/SpriteNameConverter.h"
#include "databinding/ValueConversionAttribute.h"
#include "databinding/ValueConverterProvider.h"
#include "engine/EngineLoop.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::DataBinding;

namespace convtest {

ZANDREL_ENUM(Rarity, int32_t, (Common, 0)(Rare, 1)(Epic, 2))

class Item : public BindableObject {
public:
    ZANDREL_OBJECT(Item)
};
class SpecialItem : public Item {
public:
    ZANDREL_OBJECT(SpecialItem)
};

// Registered automatically by every new registry.
class UpperConverter : public Engine::IReflectable, public IValueConverter {
public:
    ZANDREL_OBJECT(UpperConverter)
    std::string Name() const override { return "Upper"; }
    // Ignores the target type, so callers may pass nullptr, and goes through ToString, so a value
    // that is not text is upper-cased by its text form.
    Engine::Value Convert(const Engine::Value& v, const Engine::Type*) override
    {
        std::string s = v.ToString();
        // std::toupper is defined only for EOF and values an unsigned char can hold; a plain char
        // may be negative, hence the cast.
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return Engine::Value(s);
    }
    Engine::Value ConvertBack(const Engine::Value& v, const Engine::Type*) override { return v; }
};

// Marked for automatic registration but a scene component: refused with a warning.
class ComponentAutoConverter : public Engine::Cloneable<ComponentAutoConverter, Engine::MonoBehaviour>,
                               public IValueConverter {
public:
    ZANDREL_OBJECT(ComponentAutoConverter)
    std::string Name() const override { return "ComponentAuto"; }
    Engine::Value Convert(const Engine::Value& v, const Engine::Type*) override { return v; }
    Engine::Value ConvertBack(const Engine::Value& v, const Engine::Type*) override { return v; }
};

// Has no entry in the attribute registry, unlike the two above, which is why it can be registered
// and unregistered by hand.
class PlainConverter : public IValueConverter {
public:
    std::string Name() const override { return "Plain"; }
    Engine::Value Convert(const Engine::Value& v, const Engine::Type*) override { return v; }
    Engine::Value ConvertBack(const Engine::Value& v, const Engine::Type*) override { return v; }
};

} // namespace convtest

ZANDREL_REFLECT(convtest::Item, Corvane::DataBinding::BindableObject) {}
ZANDREL_REFLECT(convtest::SpecialItem, convtest::Item) {}
ZANDREL_REFLECT(convtest::UpperConverter) {}
ZANDREL_REFLECT(convtest::ComponentAutoConverter, Engine::Behaviour) {}

namespace {

using convtest::Rarity;

// The initialiser runs for its side effect before any test builds a provider; the constant itself
// is not read. The second Add runs only if the first returned true. UpperConverter comes with a
// factory, the component without one.
[[maybe_unused]] const bool kTestConverterAttributes =
    AttributeRegistry::Add<convtest::UpperConverter>(std::make_shared<ValueConversionAttribute>(
        true, [] { return std::make_shared<convtest::UpperConverter>(); })) &&
    AttributeRegistry::Add<convtest::ComponentAutoConverter>(std::make_shared<ValueConversionAttribute>(true));

using TestSupport::ThrownMessage;

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Format::SetCurrentCulture("");
    }
    void TearDown() override
    {
        Engine::Format::SetCurrentCulture("");
        Engine::EngineLoop::Reset();
    }
};

struct ConvertCase {
    const char* label;
    Engine::Value value;
    const Engine::Type* target;
    Engine::Value expected;
};

TEST_F(ConverterTest, DefaultConverterTable)
{
    auto item = std::make_shared<convtest::SpecialItem>();
    // Enum values outside the members 0 to 2 are kept rather than refused, so the row for 9 builds
    // its expected value with FromEnum. Null converts to null in the rows here, even without a
    // target type, whereas a non-null value needs one, as the error test shows.
    const ConvertCase cases[] = {
        {"integer to text", Engine::Value(5), &Engine::Type::Of<std::string>(), Engine::Value("5")},
        {"text to integer", Engine::Value("7"), &Engine::Type::Of<int32_t>(), Engine::Value(7)},
        {"integer to enum", Engine::Value(2), &Engine::Type::Of<Rarity>(), Engine::Value(Rarity::Epic)},
        {"integer to enum, not a member", Engine::Value(9), &Engine::Type::Of<Rarity>(),
         Engine::Value::FromEnum(Engine::Type::Of<Rarity>(), 9)},
        {"enum to integer", Engine::Value(Rarity::Rare), &Engine::Type::Of<int32_t>(), Engine::Value(1)},
        {"null to text", Engine::Value(), &Engine::Type::Of<std::string>(), Engine::Value()},
        {"null to integer", Engine::Value(), &Engine::Type::Of<int32_t>(), Engine::Value()},
        {"null without a type", Engine::Value(), nullptr, Engine::Value()},
        {"widening", Engine::Value(int32_t{5}), &Engine::Type::Of<int64_t>(), Engine::Value(int64_t{5})},
        {"float to text", Engine::Value(1.5f), &Engine::Type::Of<std::string>(), Engine::Value("1.5")},
        {"bool to text", Engine::Value(true), &Engine::Type::Of<std::string>(), Engine::Value("True")},
        {"text to bool", Engine::Value("false"), &Engine::Type::Of<bool>(), Engine::Value(false)},
        {"same type", Engine::Value("x"), &Engine::Type::Of<std::string>(), Engine::Value("x")},
        {"derived object to base", Engine::Value(item), &convtest::Item::StaticType(), Engine::Value(item)},
        {"anything to object", Engine::Value(3), &Engine::Type::Of<Engine::Value>(), Engine::Value(3)},
    };
    DefaultConverter converter;
    EXPECT_EQ(converter.Name(), "DefaultConverter");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Engine::Value converted = converter.Convert(c.value, c.target);
        EXPECT_EQ(converted, c.expected) << converted.ToString();
        // Not a round trip: ConvertBack gets the same input and target as Convert and must follow
        // the same rules.
        EXPECT_EQ(converter.ConvertBack(c.value, c.target), c.expected);
        // Checks the type as well as the value, so the widening row must give an int64_t and not
        // the int32_t it was given. A null expectation is left out, having no type to compare.
        if (!c.expected.IsNull()) {
            EXPECT_EQ(converted.GetType(), c.expected.GetType());
        }
    }
}

TEST_F(ConverterTest, DefaultConverterErrors)
{
    DefaultConverter converter;
    // ThrownMessage yields the exception's text, or "<no throw>" if the call returned. Where the
    // exact text is not part of the expectation, the checks below only rule out that marker.
    EXPECT_EQ(ThrownMessage([&] { converter.Convert(Engine::Value(1), nullptr); }), "targetType");
    EXPECT_EQ(ThrownMessage([&] { converter.Convert(Engine::Value("abc"), &Engine::Type::Of<int32_t>()); }),
              "Input string was not in a correct format.");
    // Enums come only from integral values, not from names.
    EXPECT_NE(ThrownMessage([&] { converter.Convert(Engine::Value("Rare"), &Engine::Type::Of<Rarity>()); }),
              "<no throw>");
    EXPECT_NE(ThrownMessage([&] { converter.Convert(Engine::Value(1.0), &Engine::Type::Of<Rarity>()); }), "<no throw>");
    EXPECT_NE(
        ThrownMessage([&] { converter.Convert(Engine::Value(Engine::Vector2(1, 2)), &Engine::Type::Of<int32_t>()); }),
        "<no throw>");
}

TEST_F(ConverterTest, DefaultConverterUsesTheCurrentCulture)
{
    DefaultConverter converter;
    // German writes the decimal mark as a comma, so 1.5 becomes "1,5" and "2,5" parses to 2.5.
    // ASSERT, because the next checks mean nothing if the culture could not be set.
    ASSERT_TRUE(Engine::Format::SetCurrentCulture("de-DE"));
    EXPECT_EQ(converter.Convert(Engine::Value(1.5), &Engine::Type::Of<std::string>()), Engine::Value("1,5"));
    EXPECT_EQ(converter.Convert(Engine::Value("2,5"), &Engine::Type::Of<double>()), Engine::Value(2.5));
    Engine::Format::SetCurrentCulture("");
    // The same converter object now prints a point, so the culture is read at conversion and not
    // stored at construction.
    EXPECT_EQ(converter.Convert(Engine::Value(1.5), &Engine::Type::Of<std::string>()), Engine::Value("1.5"));
}

TEST_F(ConverterTest, ProviderLooksUpByName)
{
    ValueConverterProvider provider;
    const auto def = provider.DefaultConverter();
    ASSERT_TRUE(def);
    EXPECT_EQ(def->Name(), "DefaultConverter");
    EXPECT_EQ(provider.GetValueConverter(""), def);
    // An unknown name falls back to the default converter instead of null. A successful lookup
    // therefore does not prove a registration; use IsRegistered for that.
    EXPECT_EQ(provider.GetValueConverter("Nobody"), def);

    auto plain = std::make_shared<convtest::PlainConverter>();
    Engine::LogCapture log;
    provider.Register("Plain", plain);
    EXPECT_EQ(provider.GetValueConverter("Plain"), plain);
    EXPECT_TRUE(log.Entries().empty());

    provider.Register("Plain", std::make_shared<convtest::PlainConverter>());
    EXPECT_TRUE(log.Contains("Converter is already added, sourceName=Plain, type="));
    EXPECT_EQ(provider.GetValueConverter("Plain"), plain);
    provider.Register("Other", nullptr);
    EXPECT_TRUE(log.Contains("Converter is null"));
    EXPECT_FALSE(provider.IsRegistered("Other"));

    // Cleared because "Converter is null" is already in the log from Register; without this the
    // later check on Unregister would pass on the old entry.
    log.Clear();
    provider.Unregister("Other", plain);
    EXPECT_TRUE(log.Contains("Unregistered converter, sourceName=Other, type="));
    provider.Unregister("Plain", nullptr);
    EXPECT_TRUE(log.Contains("Converter is null"));
    EXPECT_TRUE(provider.IsRegistered("Plain"));
    // Removes the entry of that name, whichever converter it holds.
    provider.Unregister("Plain", std::make_shared<convtest::PlainConverter>());
    EXPECT_EQ(provider.GetValueConverter("Plain"), def);
}

TEST_F(ConverterTest, AutomaticRegistration)
{
    // Capturing must start before the provider is built, as the refusal of the component converter
    // is logged while the marked classes are being registered.
    Engine::LogCapture log;
    ValueConverterProvider provider;
    auto upper = provider.GetValueConverter("Upper");
    ASSERT_NE(upper, provider.DefaultConverter());
    EXPECT_EQ(upper->Convert(Engine::Value("abc"), nullptr), Engine::Value("ABC"));
    EXPECT_TRUE(log.Contains("ComponentAutoConverter"));
    EXPECT_FALSE(provider.IsRegistered("ComponentAuto"));

    // A class that registers itself cannot be registered or unregistered by hand.
    log.Clear();
    // The refusal depends on the converter's class, not on the name: Upper2 is free, yet an
    // UpperConverter is turned away.
    provider.Register("Upper2", std::make_shared<convtest::UpperConverter>());
    EXPECT_TRUE(
        log.Contains("Converter " + convtest::UpperConverter::StaticType().FullName() + " is auto registration"));
    EXPECT_FALSE(provider.IsRegistered("Upper2"));
    provider.Unregister("Upper", upper);
    EXPECT_TRUE(provider.IsRegistered("Upper"));

    // The game's own converters are not registered automatically.
    EXPECT_FALSE(provider.IsRegistered("DefaultConverter"));
    // GetValueConverter would return the default converter for both names, so only IsRegistered
    // can show that neither is entered.
    EXPECT_FALSE(provider.IsRegistered("SpriteNameConverter"));
}

struct SpriteCase {
    const char* label;
    Engine::Value value;
    Engine::Value expected;
};

TEST_F(ConverterTest, SpriteNameConverterPicksTheFirstAtlasThatHoldsTheName)
{
    auto go = Engine::GameObject::Create("Converters");
    auto converter = go->AddComponent<SpriteNameConverter>("ItemIcon");
    converter->spriteAltas = {std::make_shared<Engine::SpriteAtlas>("Common", std::vector<std::string>{"gold", "gem"}),
                              std::make_shared<Engine::SpriteAtlas>("Cars", std::vector<std::string>{"car_01"})};
    converter->missingSprite = "missing";
    converter->nullSprite = "none";
    converter->emptySprite = "blank";

    // Null and the empty string have names of their own and do not count as missing; only a
    // non-empty name found in no atlas, such as car_02, gives missingSprite.
    const SpriteCase cases[] = {
        {"first atlas", Engine::Value("gold"), Engine::Value("gold")},
        {"second atlas only", Engine::Value("car_01"), Engine::Value("car_01")},
        {"no atlas holds it", Engine::Value("car_02"), Engine::Value("missing")},
        {"empty name", Engine::Value(""), Engine::Value("blank")},
        {"null", Engine::Value(), Engine::Value("none")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(converter->Convert(c.value, nullptr), c.expected);
    }
    converter->spriteAltas.clear();
    EXPECT_EQ(converter->Convert(Engine::Value("gold"), nullptr), Engine::Value("missing"));
    converter->missingSprite.clear();
    EXPECT_TRUE(converter->Convert(Engine::Value("gold"), nullptr).IsNull());

    // The way back does not consult the atlases, which are empty by now: gem returns as it is,
    // null stays null, and a value that is not text throws.
    EXPECT_TRUE(converter->ConvertBack(Engine::Value(), nullptr).IsNull());
    EXPECT_EQ(converter->ConvertBack(Engine::Value("gem"), nullptr), Engine::Value("gem"));
    EXPECT_NE(ThrownMessage([&] { converter->ConvertBack(Engine::Value(3), nullptr); }), "<no throw>");
}

TEST_F(ConverterTest, SpriteNameConverterRegistersForItsLifetime)
{
    auto& provider = ValueConverterProvider::Instance();
    auto go = Engine::GameObject::Create("Converters");
    auto converter = go->AddComponent<SpriteNameConverter>();
    // Set after AddComponent has already registered the converter; the conversions below still use
    // these values.
    converter->spriteAltas = {std::make_shared<Engine::SpriteAtlas>("Common", std::vector<std::string>{"gold"})};
    converter->missingSprite = "missing";
    ASSERT_TRUE(provider.IsRegistered("SpriteNameConverter"));
    auto handle = provider.GetValueConverter("SpriteNameConverter");
    EXPECT_EQ(handle->Name(), "SpriteNameConverter");
    EXPECT_EQ(ValueConverterProvider::ConverterType(*handle), &SpriteNameConverter::StaticType());

    EXPECT_EQ(handle->Convert(Engine::Value("gold"), nullptr), Engine::Value("gold"));
    EXPECT_EQ(handle->Convert(Engine::Value("silver"), nullptr), Engine::Value("missing"));

    Engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(provider.IsRegistered("SpriteNameConverter"));
    // A handle kept past the component's life refuses to call into it.
    EXPECT_THROW(handle->Convert(Engine::Value("gold"), nullptr), std::logic_error);
}

} // namespace
