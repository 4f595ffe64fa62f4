#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "databinding/BinderAttributes.h"
#include "databinding/BindingSourceNames.h"
#include "databinding/BindingUtility.h"
#include "databinding/BitArraySlim.h"
#include "databinding/DefaultConverter.h"
#include "databinding/SpriteNameConverter.h"
#include "databinding/UnionObject.h"
#include "databinding/ValueConversionAttribute.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace supporttest {
class BaseBinder : public Engine::Cloneable<BaseBinder, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BaseBinder)
};
class TextBinder : public Engine::Cloneable<TextBinder, BaseBinder> {
public:
    ZANDREL_OBJECT(TextBinder)
};
} // namespace supporttest

ZANDREL_REFLECT(supporttest::BaseBinder, Engine::Behaviour) {}
ZANDREL_REFLECT(supporttest::TextBinder, supporttest::BaseBinder) {}

namespace {

[[maybe_unused]] const bool kBinderAttributes =
    AttributeRegistry::Add<supporttest::BaseBinder>(std::make_shared<BinderAttribute>()) &&
    AttributeRegistry::AddField(supporttest::BaseBinder::StaticType(), "converterName",
                                std::make_shared<ConverterNamePopupAttribute>()) &&
    AttributeRegistry::AddField(supporttest::BaseBinder::StaticType(), "targetProperty",
                                std::make_shared<PropertyNamePopupAttribute>("target"));

class BindingSupportTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }
};

TEST_F(BindingSupportTest, BitArraySlimStorageAndBounds)
{
    struct Case {
        int32_t length;
        bool array;
    };
    for (const Case c : {Case{1, false}, Case{32, false}, Case{33, true}, Case{64, true}, Case{65, true}}) {
        SCOPED_TRACE(c.length);
        BitArraySlim bits(c.length);
        EXPECT_EQ(bits.Length(), c.length);
        EXPECT_EQ(bits.UseDataArray(), c.array);
        bits.Set(0, true);
        bits.Set(c.length - 1, true);
        EXPECT_TRUE(bits.Get(0));
        EXPECT_TRUE(bits[c.length - 1]);
        if (c.length > 2) {
            EXPECT_FALSE(bits.Get(1));
        }
        bits.Set(0, false);
        EXPECT_FALSE(bits.Get(0));
        EXPECT_EQ(bits.Get(c.length - 1), c.length > 1); // the last bit is bit 0 for a length of 1
        EXPECT_THROW(bits.Get(c.length), std::out_of_range);
        EXPECT_THROW(bits.Set(-1, true), std::out_of_range);
        bits.SetAll(true);
        for (int32_t i = 0; i < c.length; ++i) ASSERT_TRUE(bits.Get(i)) << i;
        bits.SetAll(false);
        for (int32_t i = 0; i < c.length; ++i) ASSERT_FALSE(bits.Get(i)) << i;
    }
    // Bits of different words do not mix.
    BitArraySlim wide(70);
    wide.Set(31, true);
    wide.Set(32, true);
    wide.Set(69, true);
    EXPECT_FALSE(wide.Get(30));
    EXPECT_FALSE(wide.Get(33));
    EXPECT_FALSE(wide.Get(64));
    EXPECT_TRUE(wide.Get(69));

    try {
        BitArraySlim(32).Get(32);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "index");
    }
    try {
        BitArraySlim bad(0);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "length");
    }
}

TEST_F(BindingSupportTest, UnionObjectBoxesTheFieldOfItsKind)
{
    using VT = UnionObject::ValueType;
    Engine::EngineLoop::Reset();
    auto go = Engine::GameObject::Create("Styled");
    UnionObject u;
    u.intValue = 3;
    u.boolValue = true;
    u.floatValue = 0.5f;
    u.stringValue = "red";
    u.colorValue = Engine::Color(1, 0, 0, 1);
    u.vector2Value = Engine::Vector2(1, 2);
    u.vector3Value = Engine::Vector3(1, 2, 3);
    u.objectValue = go;
    const struct {
        VT kind;
        Engine::Value expected;
    } cases[] = {
        {VT::Integer, Engine::Value(3)},
        {VT::Boolean, Engine::Value(true)},
        {VT::Float, Engine::Value(0.5f)},
        {VT::String, Engine::Value("red")},
        {VT::Color, Engine::Value(Engine::Color(1, 0, 0, 1))},
        {VT::Vector2, Engine::Value(Engine::Vector2(1, 2))},
        {VT::Vector3, Engine::Value(Engine::Vector3(1, 2, 3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.kind));
        u.valueType = c.kind;
        EXPECT_EQ(u.GetBoxedValue(), c.expected);
    }
    u.valueType = VT::Object;
    EXPECT_EQ(u.GetBoxedValue().AsReflectable(), go.Get());

    Engine::LogCapture log;
    u.valueType = VT::None;
    EXPECT_TRUE(u.GetBoxedValue().IsNull());
    u.valueType = static_cast<VT>(12);
    EXPECT_TRUE(u.GetBoxedValue().IsNull());
    EXPECT_TRUE(log.Contains("Unsupported value type None"));
    EXPECT_TRUE(log.Contains("Unsupported value type 12"));
    Engine::EngineLoop::Reset();
}

TEST_F(BindingSupportTest, AttributesByClass)
{
    const Engine::Type& base = supporttest::BaseBinder::StaticType();
    const Engine::Type& derived = supporttest::TextBinder::StaticType();
    EXPECT_NE(BindingUtility::GetAttribute<BinderAttribute>(base, false), nullptr);
    EXPECT_EQ(BindingUtility::GetAttribute<BinderAttribute>(derived, false), nullptr);
    EXPECT_NE(BindingUtility::GetAttribute<BinderAttribute>(derived, true), nullptr);
    EXPECT_EQ(BindingUtility::GetAttribute<ValueConversionAttribute>(base, true), nullptr);

    auto* conversion = BindingUtility::GetAttribute<ValueConversionAttribute>(DefaultConverter::StaticType(), false);
    ASSERT_NE(conversion, nullptr);
    EXPECT_FALSE(conversion->autoRegistration);
    conversion = BindingUtility::GetAttribute<ValueConversionAttribute>(SpriteNameConverter::StaticType(), true);
    ASSERT_NE(conversion, nullptr);
    EXPECT_FALSE(conversion->autoRegistration);

    auto field = AttributeRegistry::OfField(base, "targetProperty");
    ASSERT_EQ(field.size(), 1u);
    auto* popup = dynamic_cast<const PropertyNamePopupAttribute*>(field[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->propertyName, "target");
    EXPECT_EQ(AttributeRegistry::OfField(base, "converterName").size(), 1u);
}

TEST_F(BindingSupportTest, SourceNames)
{
    EXPECT_EQ(BindingSourceNames::All.size(), 47u);
    EXPECT_EQ(BindingSourceNames::PlayerInfo, "PlayerInfo");
    EXPECT_EQ(BindingSourceNames::Startup, "Startup");
    EXPECT_EQ(BindingSourceNames::AttributeModify_Player, "AttributeModify_Player");
    for (size_t i = 1; i < BindingSourceNames::All.size(); ++i)
        EXPECT_LT(BindingSourceNames::All[i - 1], BindingSourceNames::All[i]); // sorted, no duplicates
}

} // namespace
