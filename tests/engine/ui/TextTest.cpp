// Text: layout by the documented metric, rich text, the vertex stream, wrapping, truncation and
// best fit.
#include "UiTestSupport.h"

#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/ui/Text.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
class TextTest : public EngineFixture {
protected:
    Ref<Text> MakeText(const std::string& s, Vector2 size, int32_t fontSize)
    {
        canvas = MakeCanvas();
        auto rt = AddRect(canvas->rectTransform(), "Label", size);
        auto t = rt->gameObject().AddComponent<Text>(s);
        t->SetFontSize(fontSize);
        Canvas::ForceUpdateCanvases();
        return t;
    }
    Ref<Canvas> canvas;
};

Vector3 V(const Text& t, size_t i)
{
    return t.vertexStream().at(i).position;
}
} // namespace

// The price line an item model builds: an invisible quad box for the currency icon, then the number.
TEST_F(TextTest, RichTextLineWithAQuadAsTheIconOverlayMeasuresIt)
{
    const std::string text = R"(<color="#00000000"><quad name=gold size=30 /></color>12)";
    auto t = MakeText(text, {400, 100}, 20);
    ASSERT_EQ(t->vertexStream().size(), text.size() * 6) << "six vertices per character, markup included";
    size_t charIndex = 0 + 19; // the match start plus the colour tag's length
    Vector3 v0 = V(*t, 6 * charIndex), v1 = V(*t, 6 * charIndex + 1), v2 = V(*t, 6 * charIndex + 2),
            v4 = V(*t, 6 * charIndex + 4);
    EXPECT_FLOAT_EQ(Vector3::Distance(v0, v1), 30.0f) << "width";
    EXPECT_FLOAT_EQ(Vector3::Distance(v0, v4), 30.0f) << "height";
    // Centre: at the left edge of the rect, on the top line.
    ExpectNear((v0 + v2) * 0.5f, Vector3(-185, 35, 0));
    EXPECT_EQ(Color(t->vertexStream()[6 * charIndex].color).a, 0.0f) << "the colour tag hides the box";
    // Markup characters are zero-size boxes at the pen.
    EXPECT_EQ(V(*t, 0), V(*t, 2));
    EXPECT_EQ(V(*t, 6 * (charIndex + 1)), V(*t, 6 * (charIndex + 1) + 2));
    // The digits follow the quad, 10 wide each (half their size), in the line's full colour.
    size_t one = text.size() - 2;
    EXPECT_FLOAT_EQ(V(*t, 6 * one).x, -170.0f);
    EXPECT_FLOAT_EQ(V(*t, 6 * (one + 1)).x - V(*t, 6 * one).x, 10.0f);
    EXPECT_EQ(Color(t->vertexStream()[6 * one].color), Color::white());
}

TEST_F(TextTest, MarkupIsRecognisedOnlyWhenItParses)
{
    struct Case {
        const char* text;
        float width; // preferred width at size 10
    } cases[] = {
        {"abcd", 20},
        {"<b>ab</b>cd", 22},               // bold is 0.6 wide
        {"<size=20>ab</size>cd", 30},      // the sized part is twice as wide
        {"<color=#ff0000>ab</color>", 10}, // colour changes nothing of the size
        {"<foo>", 25},                     // unknown tag: five plain characters
        {"</b>ab", 30},                    // a closing tag with nothing open
        {"<color=nonsense>a", 85},         // a colour that does not parse
        {"<quad name=x size=8 width=2 />", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = MakeText(c.text, {400, 100}, 10);
        EXPECT_FLOAT_EQ(t->preferredWidth(), c.width);
        EXPECT_EQ(t->vertexStream().size(), std::string(c.text).size() * 6);
    }
    auto plain = MakeText("<b>ab</b>", {400, 100}, 10);
    plain->SetSupportRichText(false);
    EXPECT_FLOAT_EQ(plain->preferredWidth(), 45.0f);
}

TEST_F(TextTest, WrapsTruncatesAlignsAndFitsBest)
{
    auto t = MakeText("aaaa bbbb", {30, 100}, 10);
    // "aaaa " fits 30 units (5 each); "bbbb" starts the second line at the left edge.
    EXPECT_FLOAT_EQ(V(*t, 6 * 5).x, -15.0f);
    EXPECT_FLOAT_EQ(V(*t, 6 * 5).y, V(*t, 0).y - 10.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20.0f);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 45.0f);

    t->rectTransform().SetSizeDelta(Vector2(30, 15));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(t->vertexStream().size(), 5u * 6u) << "the second line does not fit and gets no vertices";
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(t->vertexStream().size(), 9u * 6u);

    auto centred = MakeText("ab", {100, 40}, 10);
    centred->SetAlignment(TextAnchor::MiddleCenter);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(V(*centred, 0).x, -5.0f);
    EXPECT_FLOAT_EQ(V(*centred, 0).y, 5.0f);

    auto fit = MakeText("abcd", {100, 20}, 14);
    fit->SetResizeTextForBestFit(true);
    fit->SetResizeTextMinSize(10);
    fit->SetResizeTextMaxSize(40);
    EXPECT_EQ(fit->cachedFontSize(), 20);
    fit->rectTransform().SetSizeDelta(Vector2(30, 100));
    EXPECT_EQ(fit->cachedFontSize(), 30) << "wrapped to two lines of two characters";

    // Binders set the text by name; the stream follows.
    fit->GetType().FindProperty("text")->SetValue(*fit, Value(std::string("x")));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fit->vertexStream().size(), 6u);
    EXPECT_EQ(Text::CharacterIndex("价格<quad", 6), 2);
}
