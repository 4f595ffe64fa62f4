/*
 * Checks that ReadInteger takes a JSON integer which fits the target type, reports out_of_range
 * for one that does not fit and type_error for anything else. Read turns the value or the
 * exception into an Outcome, and Check runs a table of such rows for one integer type.
 */
#include <gtest/gtest.h>

#include "engine/JsonInteger.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

enum class Outcome { Taken, OutOfRange, NotAnInteger };

// The JSON text read into T: the value taken, or which error was thrown (and that it names the member).
template <class T> std::pair<Outcome, std::optional<T>> Read(const std::string& text)
{
    // Parsing stays outside the try, so an error from the parser itself is not mistaken for an
    // answer of ReadInteger.
    const auto j = nlohmann::json::parse(text);
    try {
        return {Outcome::Taken, Engine::ReadInteger<T>(j, "Amount")};
    } catch (const nlohmann::json::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Amount"), std::string::npos) << e.what();
        return {Outcome::OutOfRange, std::nullopt};
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_NE(std::string(e.what()).find("Amount"), std::string::npos) << e.what();
        return {Outcome::NotAnInteger, std::nullopt};
    }
}

// One input with its expected outcome; value is left at 0 and not compared when the text should be
// refused.
template <class T> struct Row {
    const char* text;
    Outcome outcome;
    T value = 0;
};

template <class T> void Check(std::initializer_list<Row<T>> rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto [outcome, value] = Read<T>(row.text);
        EXPECT_EQ(outcome, row.outcome);
        if (row.outcome == Outcome::Taken) {
            EXPECT_EQ(value, std::optional<T>(row.value));
        }
    }
}

} // namespace

TEST(JsonIntegerTest, TakesIntegersInRangeAndRefusesTheRest)
{
    // Both limits are taken and the numbers one past them refused. "2.0" is whole but written as a
    // floating-point number, so it counts as no integer.
    Check<int32_t>({
        {"0", Outcome::Taken, 0},
        {"-17", Outcome::Taken, -17},
        {"2147483647", Outcome::Taken, INT32_MAX},
        {"-2147483648", Outcome::Taken, INT32_MIN},
        {"2147483648", Outcome::OutOfRange},
        {"-2147483649", Outcome::OutOfRange},
        {"1.2e233", Outcome::NotAnInteger},
        {"2.0", Outcome::NotAnInteger},
        {"\"5\"", Outcome::NotAnInteger},
        {"true", Outcome::NotAnInteger},
        {"null", Outcome::NotAnInteger},
        {"[1]", Outcome::NotAnInteger},
    });
    // 9223372036854775808 still fits an unsigned 64-bit number, so it parses as an integer and the
    // range check has to refuse it.
    Check<int64_t>({
        {"9223372036854775807", Outcome::Taken, INT64_MAX},
        {"-9223372036854775808", Outcome::Taken, INT64_MIN},
        {"9223372036854775808", Outcome::OutOfRange},
        {"2.8e19", Outcome::NotAnInteger},
    });
    // A bare cast would turn -1 into 4294967295, which is why the sign needs its own check.
    Check<uint32_t>({
        {"4294967295", Outcome::Taken, UINT32_MAX},
        {"4294967296", Outcome::OutOfRange},
        {"0", Outcome::Taken, 0},
        {"-1", Outcome::OutOfRange},
    });
    // The largest value lies above INT64_MAX and must not pass through a signed type on the way.
    Check<uint64_t>({
        {"18446744073709551615", Outcome::Taken, UINT64_MAX},
        {"-1", Outcome::OutOfRange},
    });
    Check<int8_t>({
        {"127", Outcome::Taken, 127},
        {"128", Outcome::OutOfRange},
        {"-128", Outcome::Taken, -128},
        {"-129", Outcome::OutOfRange},
    });
}
