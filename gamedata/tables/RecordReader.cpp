/*
 * Turns single JSON values into C++ values and throws a RecordReadError when a value has the wrong
 * kind or range. The ReadField and ReadRecord templates call these functions and, as an error
 * travels outwards, add each enclosing name with Within, so the message ends up with the full
 * member path. ReadTableTree catches the finished error and logs it through TableErrorText. Text
 * that is not JSON is stopped earlier, in ParseTableText, which logs and returns no value.
 */
#include "gamedata/tables/RecordReader.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/numbers/BigNumberConverter.h"
#include "engine/Log.h"

namespace Corvane::Zandrel {

namespace {

std::string Shorten(std::string text)
{
    constexpr size_t limit = 40;
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

// Keeps what follows the last "::", so "A::B::Color" gives "Color"; a name without "::" is
// returned whole. The result is a view into the name held by info.
std::string_view ShortEnumName(const Engine::EnumInfo& info)
{
    std::string_view name = info.rawName();
    const size_t colon = name.rfind("::");
    if (colon != std::string_view::npos) name.remove_prefix(colon + 2);
    return name;
}

// An amount text is a decimal number with at most one unit letter "A" to "Z" ("12", "1.5A", "3.2C").
bool IsAmountText(const std::string& text)
{
    // end leaves out the unit letter, so a lone "A" has no digits left and is refused.
    size_t end = text.size();
    if (end > 0 && text[end - 1] >= 'A' && text[end - 1] <= 'Z') --end;
    if (end == 0) return false;
    const char* first = text.data();
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    double number = 0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + end, number);
    // The number must reach exactly to end. "1.5AB" fails because only the B was taken off and
    // parsing stops at the A.
    return ec == std::errc() && ptr == text.data() + end;
}

} // namespace

// ReadRecord finds this overload at compile time and calls it after all fields are read. A price
// of 0 is accepted.
void CheckRecord(const Payment& payment)
{
    if (payment.Price < 0)
        throw RecordReadError("Price", "a price can not be negative, found " + std::to_string(payment.Price));
}

void CheckRecord(const BigNumberPayment& payment)
{
    if (payment.Price < BigNumber(0.0))
        throw RecordReadError("Price", "a price can not be negative, found " + payment.Price.ToString());
}

RecordReadError::RecordReadError(std::string member, std::string problem)
    : std::runtime_error(member.empty() ? problem : "member " + member + ": " + problem), member_(std::move(member)),
      problem_(std::move(problem))
{
}

// Builds the path from the inside out: "Quality" within "[2]" gives "[2].Quality", and that within
// "CharacterItems" gives "CharacterItems[2].Quality". An index follows its list without a dot. A
// new error is returned because the what() text is fixed at construction.
RecordReadError RecordReadError::Within(std::string_view outer) const
{
    std::string path(outer);
    if (!member_.empty()) {
        if (member_[0] != '[') path += '.';
        path += member_;
    }
    return RecordReadError(std::move(path), problem_);
}

namespace detail {

std::string DescribeToken(const nlohmann::json& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number (" + Shorten(j.dump()) + ")";
    case nlohmann::json::value_t::string:
        return "a text (" + Shorten(j.dump()) + ")";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    default:
        return "an unexpected value";
    }
}

void FailRead(std::string problem)
{
    // The member stays empty here because a value does not know its own name; the callers add it
    // with Within.
    throw RecordReadError({}, std::move(problem));
}

void FailExpected(std::string_view expected, const nlohmann::json& found)
{
    FailRead("expected " + std::string(expected) + ", found " + DescribeToken(found));
}

void ReadBool(const nlohmann::json& j, bool& out)
{
    if (!j.is_boolean()) FailExpected("true or false", j);
    out = j.get<bool>();
}

int64_t ReadSigned(const nlohmann::json& j, int64_t min, int64_t max, std::string_view what)
{
    // is_number_integer is also true for unsigned values, and the parser stores non-negative
    // integers as unsigned, so the two kinds are told apart.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const int64_t v = j.get<int64_t>();
        if (v >= min && v <= max) return v;
    } else if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        // Comparing as unsigned keeps large values from wrapping: 3000000000 exceeds the 32-bit
        // maximum 2147483647 and is refused. The lower bound needs no test here as long as min is
        // not above 0.
        if (v <= static_cast<uint64_t>(max)) return static_cast<int64_t>(v);
    }
    FailExpected(what, j);
}

uint64_t ReadUnsigned(const nlohmann::json& j, uint64_t max, std::string_view what)
{
    // A negative number is stored as signed and fails this test, so it can not wrap to a large
    // positive value.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v <= max) return v;
    }
    FailExpected(what, j);
}

double ReadNumber(const nlohmann::json& j)
{
    if (!j.is_number()) FailExpected("a number", j);
    return j.get<double>();
}

void ReadString(const nlohmann::json& j, std::string& out)
{
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_string()) FailExpected("a text", j);
    out = j.get_ref<const std::string&>();
}

void ReadAmount(const nlohmann::json& j, BigNumber& out)
{
    // Null leaves out as it was, so a record keeps its default amount; ReadString instead clears
    // its text on null.
    if (j.is_null()) return;
    if (j.is_number()) {
        out = BigNumber(j.get<double>());
        return;
    }
    // The format is checked first, so the converter receives only texts of the accepted form.
    if (!j.is_string() || !IsAmountText(j.get_ref<const std::string&>()))
        FailExpected("an amount (a number or a text such as \"1.5A\")", j);
    out = BigNumberConverter::ConvertStringToDouble(j.get_ref<const std::string&>());
}

void ReadTimeSpan(const nlohmann::json& j, Engine::TimeSpan& out)
{
    if (!j.is_string()) FailExpected("a time span text (\"hh:mm:ss\")", j);
    // Parsing goes into a local, so out is unchanged when the text is refused.
    Engine::TimeSpan parsed;
    if (!Engine::TimeSpan::TryParse(j.get_ref<const std::string&>(), parsed))
        FailExpected("a time span text (\"hh:mm:ss\")", j);
    out = parsed;
}

// Names and integers both go through EnumParseRaw, the integer as its decimal text. A fraction,
// bool or null leaves v empty and ends in the error below.
int64_t ReadEnumValue(const nlohmann::json& j, const Engine::EnumInfo& info)
{
    std::optional<int64_t> v;
    if (j.is_string())
        v = Engine::detail::EnumParseRaw(info, j.get_ref<const std::string&>());
    else if (j.is_number_integer())
        v = Engine::detail::EnumParseRaw(info, j.dump()); // checks the width of the enum
    if (!v) FailExpected("a member name or number of " + std::string(ShortEnumName(info)), j);
    return *v;
}

void LogTableError(const std::string& text)
{
    Engine::Debug::LogError(text);
}

} // namespace detail

std::string TableErrorText(std::string_view tablePath, const RecordReadError& error)
{
    return "Failed to load table " + std::string(tablePath) + ": " + error.what();
}

std::optional<nlohmann::json> ParseTableText(std::string_view tablePath, std::string_view text)
{
    try {
        // The last two arguments make the parser throw on bad input, which the catch below relies
        // on, and skip comments in the text.
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const std::exception& e) {
        detail::LogTableError("Failed to load table " + std::string(tablePath) + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

} // namespace Corvane::Zandrel
