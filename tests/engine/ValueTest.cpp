/*
 * Checks Value, a box that holds a number, text, enum, struct or null together with its exact
 * type, and the conversions between such boxes. ChangeType throws when it cannot convert,
 * TryChangeType returns an empty optional and can hand back the message, and ChangeTypeOrDefault
 * is checked for turning null into the target's default. To<T> unboxes into a C++ type by rules of
 * its own, stricter than ChangeType about fractions. A type is represented by one Type object, so
 * types are compared by address.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/reflection/Reflection.h"

using namespace Engine;

namespace ValueTestTypes {
// The members' numbers matter to the tests: Gold is 0 and therefore the default, and Diamond is 1,
// a number that Small does not name.
ZANDREL_ENUM(Coin, int32_t, (Gold, 0)(Diamond, 1)(Ticket, 2))
ZANDREL_ENUM(Small, uint8_t, (A, 0)(B, 200))

struct Point {
    // Point stands for a user-defined struct, which enters a box through Value::From.
    ZANDREL_TYPE(Point)
    int32_t x = 0;
    int32_t y = 0;
    // Boxed Points are expected to compare by content, so {1, 2} equals another {1, 2} but not {2,
    // 1}.
    bool operator==(const Point&) const = default;
    // Supplies the text expected when a boxed Point is converted to a string, "(1, 2)" for
    // Point{1, 2}.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};
ZANDREL_REFLECT_STRUCT(Point)
{
    // The name given here is the one FindProperty looks up, and the member pointer is where the
    // value is read from.
    prop("x", &Point::x);
    prop("y", &Point::y);
}
} // namespace ValueTestTypes

using namespace ValueTestTypes;

namespace {
// Invalid means std::invalid_argument, for input that has no meaning in the target type; Range
// means std::out_of_range, for a number the target cannot hold.
enum class Fails { No, Invalid, Range };
struct ConvertCase {
    const char* what;
    Value input;
    const Type* target;
    // Left as {} in failing rows, where it is not looked at.
    Value expected; // when it does not fail
    Fails fails = Fails::No;
};
} // namespace

TEST(Value, ChangeTypeTable)
{
    const Type& i32 = Type::Of<int32_t>();
    const Type& u8 = Type::Of<uint8_t>();
    const Type& i64 = Type::Of<int64_t>();
    const Type& str = Type::Of<std::string>();
    const Type& f32 = Type::Of<float>();
    const Type& f64 = Type::Of<double>();
    const Type& boolean = Type::Of<bool>();
    const Type& ch = Type::Of<char16_t>();
    const Type& coin = Type::Of<Coin>();
    const Type& small = Type::Of<Small>();
    // Type::Of<Value>() is the "anything" target: an int converted to it stays an int, and null
    // stays null.
    const Type& object = Type::Of<Value>();

    // The kind of failure depends on the first thing that goes wrong. "2147483648" is a proper
    // number one above the int32 maximum, so it is Range, while "12a" is Invalid. NaN to int
    // counts as Range. Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A comma
    // in text is a group separator, which makes "1,5" fifteen. An integer outside an enum's
    // members is kept (9 for Coin) unless it exceeds the underlying width (300 for the one-byte
    // Small). Enum to enum goes by number, not by name.
    const ConvertCase cases[] = {
        // integer to text and back
        {"int to text", Value(5), &str, Value("5")},
        {"negative long to text", Value(int64_t(-1234567890123)), &str, Value("-1234567890123")},
        {"text to int", Value("7"), &i32, Value(7)},
        {"text to int, spaces and sign", Value("  -42 "), &i32, Value(-42)},
        {"text to int, plus sign", Value("+8"), &i32, Value(8)},
        {"text to int, decimals", Value("7.5"), &i32, {}, Fails::Invalid},
        {"text to int, empty", Value(""), &i32, {}, Fails::Invalid},
        {"text to int, letters", Value("12a"), &i32, {}, Fails::Invalid},
        {"text to int, too big", Value("2147483648"), &i32, {}, Fails::Range},
        {"text to int, huge", Value("99999999999999999999999"), &i32, {}, Fails::Range},
        {"text to byte, negative", Value("-1"), &u8, {}, Fails::Range},
        {"text to long", Value("9223372036854775807"), &i64, Value(std::numeric_limits<int64_t>::max())},
        // numbers between each other
        {"int to long", Value(3), &i64, Value(int64_t(3))},
        {"long to int out of range", Value(int64_t(1) << 40), &i32, {}, Fails::Range},
        {"int to byte out of range", Value(256), &u8, {}, Fails::Range},
        {"double to int rounds half to even", Value(2.5), &i32, Value(2)},
        {"double to int rounds half to even (odd)", Value(3.5), &i32, Value(4)},
        {"negative double to int", Value(-2.6), &i32, Value(-3)},
        {"NaN to int", Value(std::nan("")), &i32, {}, Fails::Range},
        {"int to double", Value(3), &f64, Value(3.0)},
        {"double to float", Value(0.5), &f32, Value(0.5f)},
        {"bool to int", Value(true), &i32, Value(1)},
        {"int to bool", Value(0), &boolean, Value(false)},
        {"char to int", Value(u'A'), &i32, Value(65)},
        {"int to char", Value(66), &ch, Value(u'B')},
        {"char to double", Value(u'A'), &f64, {}, Fails::Invalid},
        // floats and text, invariant culture
        {"float to text", Value(1.5f), &str, Value("1.5")},
        {"float to text, shortest", Value(0.1f), &str, Value("0.1")},
        {"double to text, exponent", Value(1e20), &str, Value("1E+20")},
        {"double to text, small", Value(0.00001), &str, Value("1E-05")},
        {"text to float", Value("2.25"), &f32, Value(2.25f)},
        {"text to double, groups and exponent", Value("1,234.5e1"), &f64, Value(12345.0)},
        {"text to double, comma decimal is a group", Value("1,5"), &f64, Value(15.0)},
        {"text to double, garbage", Value("1.2.3"), &f64, {}, Fails::Invalid},
        // bool and text
        {"bool to text", Value(true), &str, Value("True")},
        {"false to text", Value(false), &str, Value("False")},
        {"text to bool", Value("true"), &boolean, Value(true)},
        {"text to bool, spaced", Value(" False "), &boolean, Value(false)},
        {"text to bool, number", Value("1"), &boolean, {}, Fails::Invalid},
        // chars
        {"text to char", Value("x"), &ch, Value(u'x')},
        {"text to char, too long", Value("xy"), &ch, {}, Fails::Invalid},
        {"char to text", Value(u'\u00e9'), &str, Value("\xC3\xA9")},
        // enums
        {"text to enum by name", Value("Diamond"), &coin, Value(Coin::Diamond)},
        {"text to enum by number", Value("2"), &coin, Value(Coin::Ticket)},
        {"text to enum, unknown name", Value("Silver"), &coin, {}, Fails::Invalid},
        {"text to enum, wrong case", Value("diamond"), &coin, {}, Fails::Invalid},
        {"int to enum", Value(2), &coin, Value(Coin::Ticket)},
        {"int to enum, not a member", Value(9), &coin, Value::FromEnum(coin, 9)},
        {"int to byte enum, out of width", Value(300), &small, {}, Fails::Range},
        {"double to enum", Value(1.0), &coin, {}, Fails::Invalid},
        {"enum to text", Value(Coin::Diamond), &str, Value("Diamond")},
        {"enum to int", Value(Coin::Ticket), &i32, Value(2)},
        {"enum to other enum", Value(Coin::Diamond), &small, Value::FromEnum(small, 1)},
        // null
        {"null to text", Value(), &str, Value()},
        {"null to object", Value(), &object, Value()},
        {"null to int", Value(), &i32, {}, Fails::Invalid},
        {"null to enum", Value(), &coin, {}, Fails::Invalid},
        // time and vectors
        {"text to date-time", Value("2026-12-27T14:05:09Z"), &Type::Of<DateTime>(),
         Value(DateTime(2026, 12, 27, 14, 5, 9, DateTimeKind::Utc))},
        {"date-time to text", Value(DateTime(2026, 12, 27, 14, 5, 9)), &str, Value("12/27/2026 14:05:09")},
        {"text to date-time, garbage", Value("yesterday"), &Type::Of<DateTime>(), {}, Fails::Invalid},
        {"text to time span", Value("1.02:03:04"), &Type::Of<TimeSpan>(), Value(TimeSpan(1, 2, 3, 4))},
        {"time span to text", Value(TimeSpan(0, 1, 2, 3)), &str, Value("01:02:03")},
        {"date-time to int", Value(DateTime()), &i32, {}, Fails::Invalid},
        {"vector to text", Value(Vector3(1, 2.5f, -3)), &str, Value("(1.00, 2.50, -3.00)")},
        {"colour to text", Value(Color(1, 0, 0, 1)), &str, Value("RGBA(1.000, 0.000, 0.000, 1.000)")},
        {"null to vector", Value(), &Type::Of<Vector3>(), {}, Fails::Invalid},
        // unchanged
        {"same type", Value(4), &i32, Value(4)},
        {"to object", Value(4), &object, Value(4)},
        {"struct to text", Value::From(Point{1, 2}), &str, Value("(1, 2)")},
        {"struct to int", Value::From(Point{1, 2}), &i32, {}, Fails::Invalid},
    };

    for (const auto& c : cases) {
        // Names the row in a failure message, since the assertions below are shared by the whole
        // table.
        SCOPED_TRACE(c.what);
        switch (c.fails) {
        case Fails::No: {
            Value got;
            // A throw here ends the whole test, so the rows after it are not run.
            ASSERT_NO_THROW(got = ChangeType(c.input, *c.target));
            EXPECT_EQ(got, c.expected) << got.ToString() << " vs " << c.expected.ToString();
            // Both sides return a Type address, or nullptr for null, so this compares identity and
            // reports a wrong type apart from a wrong value.
            EXPECT_EQ(got.GetType(), c.expected.GetType());
            break;
        }
        case Fails::Invalid:
            // The two exception classes are siblings under std::logic_error, so a Range failure
            // does not satisfy an Invalid row or the reverse. TryChangeType has to report the same
            // failure by an empty result instead of throwing.
            EXPECT_THROW(ChangeType(c.input, *c.target), std::invalid_argument);
            EXPECT_FALSE(TryChangeType(c.input, *c.target).has_value());
            break;
        case Fails::Range:
            EXPECT_THROW(ChangeType(c.input, *c.target), std::out_of_range);
            EXPECT_FALSE(TryChangeType(c.input, *c.target).has_value());
            break;
        }
    }
}

TEST(Value, CultureSeparators)
{
    const Type& f64 = Type::Of<double>();
    // In German notation the dot groups and the comma marks decimals, the reverse of en-US, so
    // both texts mean 1234.5.
    EXPECT_EQ(ChangeType(Value("1.234,5"), f64, "de-DE"), Value(1234.5));
    EXPECT_EQ(ChangeType(Value("1,234.5"), f64, "en-US"), Value(1234.5));
    // Output uses the culture's decimal mark but inserts no group separators: "1234,5", not
    // "1.234,5".
    EXPECT_EQ(ChangeType(Value(1234.5), Type::Of<std::string>(), "de-DE"), Value("1234,5"));
    EXPECT_EQ(ChangeType(Value(2.5f), Type::Of<std::string>(), "fr-FR"), Value("2,5"));
    EXPECT_EQ(ChangeType(Value(2.5f), Type::Of<std::string>(), ""), Value("2.5"));
    EXPECT_EQ(ChangeType(Value(-7), Type::Of<std::string>(), "de-DE"), Value("-7"));
    // Leaving the culture out reads the dot as the decimal mark.
    EXPECT_EQ(ChangeType(Value("2.5"), f64), Value(2.5));
}

TEST(Value, ErrorTextsAndDefaults)
{
    // Reused for four calls in a row. Each one fails and must overwrite the text, so a stale
    // message would show up in the next comparison.
    std::string error;
    EXPECT_FALSE(TryChangeType(Value(), Type::Of<int32_t>(), "", &error));
    EXPECT_EQ(error, "Null object cannot be converted to a value type.");
    EXPECT_FALSE(TryChangeType(Value("abc"), Type::Of<int32_t>(), "", &error));
    EXPECT_EQ(error, "Input string was not in a correct format.");
    EXPECT_FALSE(TryChangeType(Value("3000000000"), Type::Of<int32_t>(), "", &error));
    // The message names the target as Int32, not by its C++ spelling.
    EXPECT_EQ(error, "Value was either too large or too small for an Int32.");
    EXPECT_FALSE(TryChangeType(Value("Silver"), Type::Of<Coin>(), "", &error));
    // The rejected text is quoted in the message, unlike in the number errors above.
    EXPECT_EQ(error, "Requested value 'Silver' was not found.");

    // Null, which ChangeType refuses for value types, becomes the zero value here: 0, the enum
    // member numbered 0, or a default-built struct.
    EXPECT_EQ(ChangeTypeOrDefault(Value(), Type::Of<int32_t>()), Value(0));
    EXPECT_EQ(ChangeTypeOrDefault(Value(), Type::Of<Coin>()), Value(Coin::Gold));
    EXPECT_EQ(ChangeTypeOrDefault(Value(), Type::Of<Point>()), Value::From(Point{}));
    // Text is the exception among these targets: null stays null rather than turning into a
    // string.
    EXPECT_TRUE(ChangeTypeOrDefault(Value(), Type::Of<std::string>()).IsNull());
    EXPECT_EQ(ChangeTypeOrDefault(Value(), Type::Of<Vector2>()), Value(Vector2()));
    EXPECT_EQ(ChangeTypeOrDefault(Value(), Type::Of<TimeSpan>()), Value(TimeSpan()));
}

TEST(Value, ExactTypesEqualityAndText)
{
    EXPECT_EQ(Value(1).GetType(), &Type::Of<int32_t>());
    // The box keeps the width it was given; a uint16_t is not widened to int32_t.
    EXPECT_EQ(Value(uint16_t(1)).GetType(), &Type::Of<uint16_t>());
    EXPECT_EQ(Value(1.0f).GetType(), &Type::Of<float>());
    EXPECT_EQ(Value("a").GetType(), &Type::Of<std::string>());
    EXPECT_EQ(Value(u'a').GetType(), &Type::Of<char16_t>());
    EXPECT_EQ(Value().GetType(), nullptr);
    EXPECT_EQ(Value::From(Point{}).GetType(), &Type::Of<Point>());
    EXPECT_EQ(Value(Vector2(1, 2)).GetType(), &Type::Of<Vector2>());
    // The full name carries a namespace prefix, and it differs by type: the quaternion is under
    // Engine, the time span under System.
    EXPECT_EQ(Value(Quaternion::identity()).GetType()->FullName(), "Engine.Quaternion");
    EXPECT_EQ(Value(DateTime()).GetType(), &Type::Of<DateTime>());
    EXPECT_EQ(Value(TimeSpan()).GetType()->FullName(), "System.TimeSpan");
    EXPECT_EQ(Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3)));
    // Floats near 3 are about 0.00000024 apart, so 3.000001f really is a different number and an
    // exact comparison must see it.
    EXPECT_NE(Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3.000001f))); // exact, unlike Vector3's ==
    EXPECT_EQ(Value(Color::red()).To<Color>(), Color::red());
    // An int has no reading as a vector, and To reports that with nullopt instead of an exception.
    EXPECT_EQ(Value(1).To<Vector2>(), std::nullopt);

    EXPECT_NE(Value(1), Value(int64_t(1))); // .NET Equals: the types differ
    EXPECT_NE(Value(1), Value(1.0));
    // Differs from the C++ == on doubles, where NaN is not equal to itself.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    // An enum and its number are different boxes, even though Diamond is 1 and the unboxing below
    // accepts 1 as a Coin.
    EXPECT_NE(Value(Coin::Diamond), Value(1));
    EXPECT_EQ(Value::From(Point{1, 2}), Value::From(Point{1, 2}));
    EXPECT_NE(Value::From(Point{1, 2}), Value::From(Point{2, 1}));
    // A nullptr makes the same null box as no argument at all.
    EXPECT_EQ(Value(), Value(nullptr));

    EXPECT_EQ(Value().ToString(), "");
    // The largest uint64_t would come out as -1 if it passed through a signed type.
    EXPECT_EQ(Value(uint64_t(18446744073709551615ull)).ToString(), "18446744073709551615");
    // These lines mark where the notation switches: fifteen integer digits are still written out,
    // while 1e15 with its sixteen uses an exponent. On the small side 0.0001 stays plain, and the
    // conversion table has 0.00001 as "1E-05".
    EXPECT_EQ(Value(123456789012345.0).ToString(), "123456789012345");
    EXPECT_EQ(Value(1e15).ToString(), "1E+15");
    EXPECT_EQ(Value(0.0001).ToString(), "0.0001");
    // Eight digits are the fewest that read back as the same float, so neither 0.3333333 nor the
    // longer double expansion will do.
    EXPECT_EQ(Value(1.0f / 3.0f).ToString(), "0.33333334");
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).ToString(), "Infinity");
    EXPECT_EQ(Value(100.0f).ToString(), "100");

    // Unboxing.
    EXPECT_EQ(Value(5).To<int64_t>(), 5);
    // 300 exceeds the 255 of a uint8_t, so the result is empty rather than cut down to 44.
    EXPECT_EQ(Value(300).To<uint8_t>(), std::nullopt);
    EXPECT_EQ(Value(5).To<double>(), 5.0);
    // A fraction is refused here, whereas ChangeType rounds a double to an int.
    EXPECT_EQ(Value(5.5).To<int32_t>(), std::nullopt);
    EXPECT_EQ(Value(1).To<Coin>(), Coin::Diamond);
    // Null unboxes to a std::string that is present, not to nullopt.
    EXPECT_EQ(Value().To<std::string>(), "");
    // The parentheses around Point{3, 4} hide its comma from the macro, which would otherwise see
    // three arguments.
    EXPECT_EQ(Value::From(Point{3, 4}).To<Point>(), (Point{3, 4}));
    // Reads y out of the boxed struct by name. Equality is exact by type, so the property must
    // come back as an int32_t box, not just as some number equal to 4.
    EXPECT_EQ(Type::Of<Point>().FindProperty("y")->GetValue(Value::From(Point{3, 4})), Value(4));
}
