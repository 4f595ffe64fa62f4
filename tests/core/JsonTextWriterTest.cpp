// The writer's text against nlohmann::json's dump of the same values (no indentation, no ASCII
// escaping, strict UTF-8), byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/JsonTextWriter.h"

using Corvane::JsonTextWriter;

namespace {

// The reference text: -1 means no line breaks or indentation, false leaves non-ASCII characters as
// they are, and strict makes invalid UTF-8 throw.
std::string Dump(const nlohmann::json& j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

// Runs the given calls on a new writer and returns what they produced. The string is declared
// before the writer that fills it, so it outlives the writer.
template <class F> std::string Written(F&& write)
{
    std::string text;
    JsonTextWriter w(text);
    write(w);
    return text;
}

} // namespace

TEST(JsonTextWriterTest, StringsAreEscapedAsTheTreeDumpsThem)
{
    // The text with the nul needs its length of 12, or the string would end at the nul. The last
    // entry holds the borders of the valid ranges: U+0080, U+07FF, U+0800, then U+D7FF and U+E000
    // on either side of the surrogates.
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "quote \" and backslash \\ and slash /",
                                      "\b\f\n\r\t",
                                      std::string("nul \0 inside", 12),
                                      "\x01\x02\x1e\x1f \x7f",
                                      "Zoë ¥ 版本错误",
                                      "emoji \xF0\x9F\x9A\x97 and U+10FFFF \xF4\x8F\xBF\xBF",
                                      "edges \xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80"};
    // Covers all 32 control characters, those with a short escape and those without. The x behind
    // each shows that the escape ends where it should.
    for (int c = 0; c < 0x20; ++c) texts.push_back(std::string(1, static_cast<char>(c)) + "x");
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Written([&](JsonTextWriter& w) { w.String(text); }), Dump(text));
        // Keys must be escaped just like values, so the same text is also written as a member
        // name.
        EXPECT_EQ(Written([&](JsonTextWriter& w) {
                      w.BeginObject();
                      w.Key(text);
                      w.Null();
                      w.EndObject();
                  }),
                  Dump(nlohmann::json{{text, nullptr}}));
    }
}

TEST(JsonTextWriterTest, TextThatIsNotUtf8IsRefusedLikeTheStrictDump)
{
    // One case for each way to be wrong: a continuation byte without a lead, overlong forms (C0
    // AF, E0 80 80), sequences cut short, the surrogate U+D800 (ED A0 80), a value above U+10FFFF
    // (F4 90 80 80), bytes that never occur, and a sequence broken by an ordinary character.
    const std::vector<std::string> bad = {"\x80",
                                          "\xC0\xAF",
                                          "\xC1\xBF",
                                          "\xC2",
                                          "\xE0\x80\x80",
                                          "\xED\xA0\x80",
                                          "\xE2\x82",
                                          "\xF0\x80\x80\x80",
                                          "\xF4\x90\x80\x80",
                                          "\xF5\x80\x80\x80",
                                          "\xFF",
                                          "ok \xE2\x28\xA1"};
    for (const auto& text : bad) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Confirms that the library refuses the text as well, so the list cannot hold a valid one
        // by mistake. The exception types differ: the writer throws std::invalid_argument.
        EXPECT_THROW(Dump(text), nlohmann::json::exception);
        EXPECT_THROW(Written([&](JsonTextWriter& w) { w.String(text); }), std::invalid_argument);
        EXPECT_THROW(Written([&](JsonTextWriter& w) { w.Key(text); }), std::invalid_argument);
    }
}

// Replacing, the writer gives the bytes of the replacing dump, inside a container and among other
// members (the text around a broken string is kept), and says that it replaced something.
TEST(JsonTextWriterTest, TextThatIsNotUtf8IsReplacedLikeTheReplacingDump)
{
    // Uses ordered_json because it keeps members in insertion order, as the writer does; plain
    // json would sort the broken key against "good".
    const auto replacing = [](const nlohmann::ordered_json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    // The literal with C3 and A is split in two because a hex escape takes every hex digit that
    // follows, and A would be read as one.
    const std::vector<std::string> bad = {"\x80",
                                          "\xC0\xAF",
                                          "\xC2",
                                          "\xE0\x80\x80",
                                          "\xED\xA0\x80",
                                          "\xE2\x82",
                                          "\xF0\x9F\x9A",
                                          "\xF4\x90\x80\x80",
                                          "\xFF",
                                          "\xC3"
                                          "A\xC3",
                                          "ok \xE2\x28\xA1",
                                          "tab\t\xFE\"q\" \xF0\x9F\x9A\x97"};
    for (const auto& text : bad) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::string out;
        JsonTextWriter w(out, Corvane::InvalidUtf8::Replace);
        w.BeginObject();
        // A sound member comes first, so the test also shows that replacing in a later string
        // leaves earlier output alone.
        w.Key("good");
        w.String("é");
        w.Key(text);
        w.String(text);
        w.EndObject();
        nlohmann::ordered_json tree = nlohmann::ordered_json::object();
        tree["good"] = "é";
        tree[text] = text;
        EXPECT_EQ(out, replacing(tree));
        EXPECT_TRUE(w.ReplacedInvalid());
    }
    std::string out;
    JsonTextWriter w(out, Corvane::InvalidUtf8::Replace);
    // Valid text outside ASCII must not set the flag.
    w.String("Zoë");
    EXPECT_FALSE(w.ReplacedInvalid());
}

TEST(JsonTextWriterTest, NumbersAreWrittenAsTheTreeDumpsThem)
{
    // The smallest value has no positive counterpart in int64_t, so negating it before printing
    // would overflow.
    for (const int64_t v : {int64_t{0}, int64_t{-1}, int64_t{42}, std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max()})
        EXPECT_EQ(Written([&](JsonTextWriter& w) { w.Int(v); }), Dump(v));
    // The largest uint64_t, 18446744073709551615, does not fit int64_t and would come out wrong
    // through Int.
    for (const uint64_t v : {uint64_t{0}, uint64_t{4294967295u}, std::numeric_limits<uint64_t>::max()})
        EXPECT_EQ(Written([&](JsonTextWriter& w) { w.UInt(v); }), Dump(v));
    // Whole numbers keep a fraction (1.0, not 1), and negative zero keeps its sign. The widened
    // 0.1f is a different double from 0.1 and needs more digits. JSON has no NaN or infinity; the
    // library dumps them as null.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             0.1,
                             static_cast<double>(0.1f),
                             1e20,
                             1e21,
                             1e-5,
                             123456789012345678.0,
                             1.0 / 3.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::nan(""),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Written([&](JsonTextWriter& w) { w.Double(v); }), Dump(v));
    }
}

TEST(JsonTextWriterTest, ContainersTakeTheirSeparators)
{
    // Empty containers, a container after a number, a container after a container and members
    // after a closed one each need the comma decided afresh.
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(
        R"({"a":[],"b":{},"c":[1,[2,{}],{"d":null,"e":[true,false]}],"f":"x","g":{"h":{"i":[]}}})");
    const std::string text = Written([](JsonTextWriter& w) {
        w.BeginObject();
        w.Key("a");
        w.BeginArray();
        w.EndArray();
        w.Key("b");
        w.BeginObject();
        w.EndObject();
        w.Key("c");
        w.BeginArray();
        w.Int(1);
        // Follows a number, so a comma goes before the bracket, while the 2 inside is a first
        // element and gets none.
        w.BeginArray();
        w.Int(2);
        w.BeginObject();
        w.EndObject();
        w.EndArray();
        // After the inner array closes, the writer must know that the outer one already has
        // elements: the text here is [1,[2,{}],{"d".
        w.BeginObject();
        w.Key("d");
        w.Null();
        w.Key("e");
        w.BeginArray();
        w.Bool(true);
        w.Bool(false);
        w.EndArray();
        w.EndObject();
        w.EndArray();
        w.Key("f");
        w.PlainString("x");
        w.Key("g");
        w.BeginObject();
        w.Key("h");
        // Inserts finished JSON text as the value of "h", without quoting or escaping it.
        w.Raw(R"({"i":[]})");
        w.EndObject();
        w.EndObject();
    });
    EXPECT_EQ(text, tree.dump());
}
