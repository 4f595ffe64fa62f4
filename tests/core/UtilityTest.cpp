/*
 * Registers two small types with the reflection system and reads, writes and looks up their
 * members by name, along dotted paths such as FrontWheel.Size. The helpers for random numbers,
 * GUIDs and swapping are checked separately. The objects are held by shared pointers, so a write
 * made through reflection can be verified directly on the C++ object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "core/util/Utility.h"
#include "engine/reflection/Reflection.h"

using Corvane::Utility;
using Engine::Value;

namespace {

class Wheel : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(Wheel)
    int32_t size = 16;
    int32_t Size() const { return size; }
    void SetSize(int32_t v) { size = v; }
};

// The wheel is a pointer so that a test can clear it and leave a null in the middle of a path.
class Car : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(Car)
    std::string name = "Rover";
    std::shared_ptr<Wheel> wheel = std::make_shared<Wheel>();
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    std::shared_ptr<Wheel> FrontWheel() const { return wheel; }
    void Honk() {}
};

} // namespace

ZANDREL_REFLECT(Wheel)
{
    prop("Size", &Wheel::Size, &Wheel::SetSize);
}
ZANDREL_REFLECT(Car)
{
    prop("Name", &Car::Name, &Car::SetName);
    // Registered with a getter only. FrontWheel.Size can still be written, because the write goes
    // to the setter of the wheel that the getter returns.
    prop("FrontWheel", &Car::FrontWheel);
    method("Honk", &Car::Honk);
}

namespace {

// Turns the expected exception into its text, so that messages can be compared with EXPECT_EQ.
// Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

TEST(UtilityTest, PropertiesAlongADottedPath)
{
    auto car = std::make_shared<Car>();
    // Shares ownership with car, so changes made through obj show up in car and the other way
    // round.
    const Value obj(car);
    EXPECT_EQ(Utility::GetPropertyValue(obj, "Name").ToString(), "Rover");
    EXPECT_EQ(Utility::GetPropertyValue(obj, "FrontWheel.Size").ToString(), "16");
    EXPECT_TRUE(Utility::SetPropertyValue(obj, "FrontWheel.Size", Value(int32_t{18})));
    EXPECT_EQ(car->wheel->size, 18);
    EXPECT_TRUE(Utility::SetPropertyValue(obj, "Name", Value("Mini")));
    EXPECT_EQ(car->name, "Mini");

    // A null on the way: reads give null, a write has no object to go to.
    car->wheel.reset();
    EXPECT_TRUE(Utility::GetPropertyValue(obj, "FrontWheel.Size").IsNull());
    EXPECT_FALSE(Utility::SetPropertyValue(obj, "FrontWheel.Size", Value(int32_t{1})));

    EXPECT_EQ(ErrorOf([] { Utility::GetPropertyValue(Value(), "Name"); }), "obj is null");
    // An empty name is reported with the same words as a missing one.
    EXPECT_EQ(ErrorOf([&] { Utility::GetPropertyValue(obj, ""); }), "propertyName is null");
    EXPECT_EQ(ErrorOf([&] { Utility::SetPropertyValue(obj, "", Value()); }), "propertyName is null");
    // The message gives the full path and not just the piece that was not found.
    EXPECT_EQ(ErrorOf([&] { Utility::GetPropertyValue(obj, "FrontWheel.Rim"); }),
              "Failed to find property FrontWheel.Rim in " + obj.ToString());
    // The walk follows declared types, so a missing piece is found even past a null value.
    EXPECT_EQ(ErrorOf([&] { Utility::SetPropertyValue(obj, "FrontWheel.Rim", Value()); }),
              "Failed to find property FrontWheel.Rim in " + obj.ToString());

    const auto& type = Engine::Type::Of<Car>();
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(Utility::FindProperty(type, "FrontWheel.Size"), nullptr);
    EXPECT_EQ(Utility::FindProperty(type, "FrontWheel.Size")->Name(), "Size");
    // The lookups answer a missing name with nullptr, whether it is the last piece or the first,
    // whereas the get and set calls above throw.
    EXPECT_EQ(Utility::FindProperty(type, "FrontWheel.Rim"), nullptr);
    EXPECT_EQ(Utility::FindProperty(type, "Nope.Size"), nullptr);
    EXPECT_NE(Utility::GetMethod(type, "Honk"), nullptr);
    EXPECT_EQ(Utility::GetMethod(type, "Fly"), nullptr);
}

TEST(UtilityTest, RandomIntsAndGuids)
{
    std::set<int32_t> ints;
    for (int i = 0; i < 64; ++i) ints.insert(Utility::GenerateRandomInt32());
    EXPECT_GT(ints.size(), 60u); // 64 draws of 32 bits practically never collide

    const std::string g = Utility::GenerateGuidString();
    // 32 hex digits and 4 dashes. This too ends the test on failure, as the checks below index
    // into the string.
    ASSERT_EQ(g.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(g[i], '-');
    // The version digit of a random GUID. The digit at 19 carries the variant, whose top two bits
    // are 10, which leaves 8, 9, a or b.
    EXPECT_EQ(g[14], '4');
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos);
    for (char c : g) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
    EXPECT_NE(Utility::GenerateGuid(), Utility::GenerateGuid());

    int a = 1, b = 2;
    Utility::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
