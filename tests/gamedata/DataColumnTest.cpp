// Row lookups of every data column kind, read from JSON as the tables write them.
#include "gamedata/tables/DataColumn.h"

#include "core/numbers/BigNumber.h"
#include "core/util/JsonExtension.h"
#include "gamedata/model/Payment.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Corvane;
using Corvane::Zandrel::BigNumberPayment;
using Corvane::Zandrel::Payment;

namespace {

// The column type appears only in the result, so callers must name it explicitly.
template <class C> C Parse(const char* json)
{
    return JsonExtension::FromJson<C>(json);
}

// The Text overloads turn every lookup result into a string, so one table can hold cases of all
// column kinds. They must stand before At: for plain types such as int32_t, the call inside that
// template finds only overloads declared earlier. The quotes keep a present text apart from an
// absent one, which prints as a bare null.
std::string Text(const std::optional<std::string>& s)
{
    return s ? "\"" + *s + "\"" : "null";
}
// A null pointer prints as null, and a price prints as the currency's member name and the amount,
// such as Gold:100.
std::string Text(const std::shared_ptr<Payment>& p)
{
    return p ? std::string(Engine::EnumName(p->Currency)) + ":" + std::to_string(p->Price) : "null";
}
std::string Text(const std::shared_ptr<BigNumberPayment>& p)
{
    return p ? std::string(Engine::EnumName(p->Currency)) + ":" + p->Price.ToString() : "null";
}
std::string Text(int32_t v)
{
    return std::to_string(v);
}
std::string Text(int64_t v)
{
    return std::to_string(v);
}
// The %g format drops trailing zeros, so 3.0 prints as 3 and 1.5 as 1.5, where std::to_string
// would give 3.000000.
std::string Text(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
// Amounts print in the number's own text form, so one read from 1.5A is expected as 1500.
std::string Text(BigNumber v)
{
    return v.ToString();
}

// One row of the lookup table: the lookup is stored as a function and runs only when the loop at
// the end of the test calls it.
struct Case {
    std::string what;
    std::function<std::string()> lookup;
    std::string expected;
};

// The lambda holds its own shared pointer, so the column lives as long as the case does. The row
// stays 64 bits wide up to GetValue, so any narrowing seen in the cases happens in the column and
// not here.
template <class C> std::function<std::string()> At(std::shared_ptr<C> column, int64_t row)
{
    return [column, row] { return Text(column->GetValue(row)); };
}

} // namespace

TEST(DataColumnTest, RowLookupsOfEveryColumnKind)
{
    // A list column finds its element at row minus rowStart: row 1 gives index 0 and 10, row 3
    // gives index 2 and 30. Rows 0 and 4 fall outside and give the default of -1.
    const auto list = std::make_shared<ListDataColumn<int32_t>>(
        Parse<ListDataColumn<int32_t>>(R"({"defaultValue": -1, "rowStart": 1, "valueList": [10, 20, 30]})"));
    // With neither a list element nor a default to give, a number column falls back to zero.
    const auto noDefault = std::make_shared<ListDataColumn<int32_t>>(
        Parse<ListDataColumn<int32_t>>(R"({"rowStart": 1, "valueList": [5]})"));
    const auto noList =
        std::make_shared<ListDataColumn<float>>(Parse<ListDataColumn<float>>(R"({"defaultValue": 2.5})"));
    // A null valueList must read as an empty list and not fail, so row 0 gives the default 7.
    const auto nullList = std::make_shared<ListDataColumn<int64_t>>(
        Parse<ListDataColumn<int64_t>>(R"({"defaultValue": 7, "rowStart": 0, "valueList": null})"));
    // Suffixed texts and plain numbers may stand in the same list. The null default counts as
    // absent, so a row outside gives 0.
    const auto amounts = std::make_shared<ListDataColumn<BigNumber>>(
        Parse<ListDataColumn<BigNumber>>(R"({"defaultValue": null, "rowStart": 1, "valueList": ["1.5A", 250, "2B"]})"));
    // The null in the middle keeps its place: row 2 gives a null pointer and row 3 still belongs
    // to the Diamond price. Without a default, rows outside the list also give null.
    const auto prices = std::make_shared<ObjectListDataColumn<Payment>>(Parse<ObjectListDataColumn<Payment>>(
        R"({"rowStart": 1, "valueList": [{"Currency": "Gold", "Price": 100}, null, {"Currency": "Diamond", "Price": 5}]})"));
    const auto bigPrices = std::make_shared<
        ObjectListDataColumn<BigNumberPayment>>(Parse<ObjectListDataColumn<BigNumberPayment>>(
        R"({"defaultValue": {"Currency": "Gold", "Price": 1}, "rowStart": 1, "valueList": [{"Currency": "Gold", "Price": "2.5A"}]})"));
    const auto names = std::make_shared<ObjectListDataColumn<std::string>>(Parse<ObjectListDataColumn<std::string>>(
        R"({"defaultValue": "base", "rowStart": 0, "valueList": ["gun_a", "gun_b"]})"));
    // Both ends of an entry belong to it, and the entries overlap on rows 3 to 5. The first match
    // in list order wins, so row 4 gives early, while row 9 is reached only by the second entry.
    const auto ranges = std::make_shared<ObjectDataColumn<std::string>>(Parse<ObjectDataColumn<std::string>>(
        R"({"defaultValue": "none", "entryList": [{"rowStart": 1, "rowEnd": 5, "value": "early"},
                                                  {"rowStart": 3, "rowEnd": 9, "value": "late"}]})"));
    const auto noEntries =
        std::make_shared<ObjectDataColumn<std::string>>(Parse<ObjectDataColumn<std::string>>(R"({"entryList": null})"));
    // The value runs in a straight line from startValue to endValue, both end rows included. In
    // the first entry row 1 gives 10 * 1 / 4 = 2.5 and row 3 gives 7.5; halves round to the even
    // neighbour, so the results are 2 and 8. The second entry spans a single row, where the step
    // count would be zero, and gives its startValue 42, not 99.
    const auto lerpInt = std::make_shared<IntDataColumn>(Parse<IntDataColumn>(
        R"({"defaultValue": -5, "entryList": [{"rowStart": 0, "rowEnd": 4, "startValue": 0, "endValue": 10},
                                              {"rowStart": 10, "rowEnd": 10, "startValue": 42, "endValue": 99},
                                              {"rowStart": 20, "rowEnd": 24, "startValue": 0, "endValue": -10}]})"));
    // Row 3 is one step of four from 1.0 to 3.0, so it gives 1.0 + 2.0 / 4 = 1.5 without rounding.
    const auto lerpFloat = std::make_shared<FloatDataColumn>(
        Parse<FloatDataColumn>(R"({"entryList": [{"rowStart": 2, "rowEnd": 6, "startValue": 1.0, "endValue": 3.0}]})"));
    const auto ranged = std::make_shared<DataColumn<int32_t>>(
        Parse<DataColumn<int32_t>>(R"({"defaultValue": 1, "entryList": [{"rowStart": 2, "rowEnd": 3, "value": 9}]})"));

    // Narrowed to 32 bits this row is 2, so the list column gives 20 and not its default. In the
    // same way 0xFFFFFFFF narrows to -1, which lies below the start.
    const int64_t wide = (int64_t{1} << 32) + 2; // low 32 bits: 2

    // The most negative row is included because subtracting rowStart 1 from it does not fit in 32
    // bits, and the lookup must still give the default.
    const std::vector<Case> cases = {
        {"list: first row", At(list, 1), "10"},
        {"list: middle row", At(list, 2), "20"},
        {"list: last row", At(list, 3), "30"},
        {"list: row below the start", At(list, 0), "-1"},
        {"list: row past the end", At(list, 4), "-1"},
        {"list: negative row", At(list, -3), "-1"},
        {"list: most negative row", At(list, std::numeric_limits<int32_t>::min()), "-1"},
        {"list: 64-bit row narrowed to its low 32 bits", At(list, wide), "20"},
        {"list: 64-bit row narrowing to a negative row", At(list, int64_t{0xFFFFFFFF}), "-1"},
        {"list without default: outside gives zero", At(noDefault, 2), "0"},
        {"list without valueList: default", At(noList, 0), "2.5"},
        {"list with null valueList: default", At(nullList, 0), "7"},
        {"amounts: suffix text", At(amounts, 1), "1500"},
        {"amounts: plain number", At(amounts, 2), "250"},
        {"amounts: outside without default", At(amounts, 9), "0"},
        {"object list: price", At(prices, 1), "Gold:100"},
        {"object list: null element", At(prices, 2), "null"},
        {"object list: past the end without default", At(prices, 4), "null"},
        {"object list: below the start without default", At(prices, 0), "null"},
        {"object list of amount prices: suffix amount", At(bigPrices, 1), "Gold:2500"},
        {"object list of amount prices: default", At(bigPrices, 2), "Gold:1"},
        {"object list of texts: in the list", At(names, 1), "\"gun_b\""},
        {"object list of texts: default", At(names, 2), "\"base\""},
        {"object column: inside the first entry", At(ranges, 1), "\"early\""},
        {"object column: overlap, the earlier entry wins", At(ranges, 4), "\"early\""},
        {"object column: second entry's own rows", At(ranges, 9), "\"late\""},
        {"object column: outside every entry", At(ranges, 10), "\"none\""},
        {"object column: no entries", At(noEntries, 1), "null"},
        {"int lerp: start", At(lerpInt, 0), "0"},
        {"int lerp: 2.5 rounds to 2", At(lerpInt, 1), "2"},
        {"int lerp: 5", At(lerpInt, 2), "5"},
        {"int lerp: 7.5 rounds to 8", At(lerpInt, 3), "8"},
        {"int lerp: end", At(lerpInt, 4), "10"},
        {"int lerp: -2.5 rounds to -2", At(lerpInt, 21), "-2"},
        {"int lerp: single-row entry gives its start", At(lerpInt, 10), "42"},
        {"int lerp: between entries, default", At(lerpInt, 5), "-5"},
        {"int lerp: below every entry, default", At(lerpInt, -1), "-5"},
        {"float lerp: start", At(lerpFloat, 2), "1"},
        {"float lerp: quarter", At(lerpFloat, 3), "1.5"},
        {"float lerp: end", At(lerpFloat, 6), "3"},
        {"float lerp: outside without default", At(lerpFloat, 7), "0"},
        {"ranges: inside", At(ranged, 3), "9"},
        {"ranges: outside", At(ranged, 4), "1"},
    };
    // The case's description is added to a failure, since the line number is the same for the
    // whole table.
    for (const Case& c : cases) EXPECT_EQ(c.lookup(), c.expected) << c.what;
}

TEST(DataColumnTest, AbsentMembersKeepDefaultsAndRoundTrip)
{
    // An empty object is valid input: the default stays absent, which differs from a default of
    // zero, and the list stays empty.
    const auto empty = Parse<ListDataColumn<int32_t>>("{}");
    EXPECT_FALSE(empty.defaultValue.has_value());
    EXPECT_EQ(empty.rowStart, 0);
    EXPECT_TRUE(empty.valueList.empty());

    // The null element must survive writing and reading. If it were dropped, later elements would
    // move up and answer for the wrong rows.
    const auto column =
        Parse<ObjectListDataColumn<std::string>>(R"({"defaultValue": null, "rowStart": 3, "valueList": ["a", null]})");
    const auto copy = Parse<ObjectListDataColumn<std::string>>(JsonExtension::ToJson(column).c_str());
    EXPECT_EQ(copy.rowStart, 3);
    ASSERT_EQ(copy.valueList.size(), 2u);
    EXPECT_EQ(copy.valueList[0], std::optional<std::string>("a"));
    EXPECT_FALSE(copy.valueList[1].has_value());
    EXPECT_FALSE(copy.defaultValue.has_value());

    // A member of the wrong kind is a decoding error, not a silent zero.
    EXPECT_THROW(Parse<ListDataColumn<int32_t>>(R"({"rowStart": "one"})"), nlohmann::json::exception);
}
