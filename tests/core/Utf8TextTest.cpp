// UTF-8 checks of texts from outside: well-formed texts are counted in code points, anything else is
// refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/util/Utf8Text.h"

using namespace Corvane;

TEST(Utf8Text, CountsCodePointsOfWellFormedTextsAndRefusesTheRest)
{
    // The rows sit on both sides of each limit. ed 9f bf is U+D7FF and ed a0 80 would be U+D800;
    // f4 8f bf bf is U+10FFFF and f4 90 80 80 would be U+110000. The over-long c0 af would decode
    // to 2f, a plain slash that needs only one byte.
    const struct {
        const char* name;
        std::string text;
        // Zero is the answer for an empty text, which is valid; nullopt marks a refused one.
        std::optional<size_t> points;
    } cases[] = {
        {"empty", "", 0},
        {"ascii with a NUL", std::string("a\0b", 3), 3},
        {"two, three and four bytes", "\xc3\xa9\xe5\x90\x8d\xf0\x9f\x9a\x97", 3},
        {"the last code point", "\xf4\x8f\xbf\xbf", 1},
        {"the first two-byte point", "\xc2\x80", 1},
        {"the last point before the surrogates", "\xed\x9f\xbf", 1},
        {"a stray continuation byte", "\x80", std::nullopt},
        {"a lead byte without its end", "ab\xe5\x90", std::nullopt},
        {"a lead byte followed by ascii", "\xc3x", std::nullopt},
        {"an over-long slash", "\xc0\xaf", std::nullopt},
        {"an over-long three-byte form", "\xe0\x80\xaf", std::nullopt},
        {"a surrogate", "\xed\xa0\x80", std::nullopt},
        {"above U+10FFFF", "\xf4\x90\x80\x80", std::nullopt},
        {"a five-byte lead", "\xf8\x88\x80\x80\x80", std::nullopt},
        {"0xFF", "\xff", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Text::CodePoints(c.text), c.points);
        // Both functions must agree on each row, so a text is valid exactly when it has a count.
        EXPECT_EQ(Utf8Text::IsValid(c.text), c.points.has_value());
    }
}

TEST(Utf8Text, CutsAtWholeCharactersAndFindsControlCharacters)
{
    const struct {
        const char* name;
        std::string text;
        // Counted in code points, not bytes: a cut at 3 after "ab" and a four-byte emoji keeps 6
        // bytes.
        size_t count;
        std::string prefix;
        // Judged on the whole text and not on the prefix: the NUL row is cut to "a" and still
        // expects true. The last two rows share the lead byte c2, so the check must look at the
        // code point, U+0085 or U+00A0.
        bool control;
    } cases[] = {
        {"shorter than the cut", "abc", 6, "abc", false},
        {"ascii", "abcdefg", 6, "abcdef", false},
        {"accents keep both bytes", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9", false},
        {"an emoji stays whole", "ab\xf0\x9f\x9a\x97z", 3, "ab\xf0\x9f\x9a\x97", false},
        {"nothing", "abc", 0, "", false},
        {"a line feed", "a\nb", 6, "a\nb", true},
        {"a NUL", std::string("a\0b", 3), 1, "a", true},
        {"DEL", "a\x7f", 6, "a\x7f", true},
        {"a C1 control (NEL)", "a\xc2\x85", 6, "a\xc2\x85", true},
        {"no-break space is no control", "a\xc2\xa0", 6, "a\xc2\xa0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Text::Prefix(c.text, c.count), c.prefix);
        EXPECT_EQ(Utf8Text::HasControlCharacters(c.text), c.control);
    }
}
