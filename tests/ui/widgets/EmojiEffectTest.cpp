// Sprite images laid over the boxes that tags reserve in a text, measured from the text's own
// vertex stream.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/EmojiEffect.h"

namespace {
using Engine::Vector2;

// Places images over quad tags in a text and compares them with the boxes found in the text's
// vertices. Tag writes the markup the effect looks for: a quad wrapped in a fully transparent
// colour, with optional attributes appended. MakeText builds a text with the effect and remembers
// it, and Images, Box and SetText then work on that most recent text. A change of text needs two
// frames before its images are in place, which is why both MakeText and SetText step the clock.
std::string Tag(const std::string& name, const std::string& extra = "")
{
    return fmt::format("<color=\"#00000000\"><quad name={0} size=30{1} /></color>", name, extra);
}

class EmojiEffectTest : public WidgetFixture {
protected:
    Engine::Ref<EmojiEffect> MakeText(const std::string& text, Vector2 size = {600, 60})
    {
        // Created inactive so that the text, its font size and the sprite table are set before the
        // effect first runs.
        auto rect = AddRect("Price", size, nullptr, false);
        textComponent = rect->gameObject().AddComponent<Engine::Text>(text);
        // At size 20 the tag offsets apply unscaled; the first test doubles the size and expects a
        // scale of 2.
        textComponent->SetFontSize(20);
        auto effect = rect->gameObject().AddComponent<EmojiEffect>();
        effect->spriteTable = std::make_shared<Engine::SpriteAtlas>("Icons", std::vector<std::string>{"gold", "gem"});
        rect->gameObject().SetActive(true);
        Frames(2); // measured in the first frame's canvas pass, laid out in the next Update
        return effect;
    }
    // The emoji images under the text: all, or only the active ones.
    std::vector<Engine::Ref<Engine::Image>> Images(bool activeOnly = true) const
    {
        std::vector<Engine::Ref<Engine::Image>> out;
        auto& t = textComponent->transform();
        for (int32_t i = 0; i < t.childCount(); ++i) {
            auto& child = t.GetChild(i).gameObject();
            // Searching from position 0 backwards can match only at the start, so this is a prefix
            // test that skips children the effect did not name.
            if (child.name().rfind("Emoji_", 0) != 0 || (activeOnly && !child.activeSelf())) continue;
            out.push_back(child.GetComponent<Engine::Image>());
        }
        return out;
    }
    // The centre and size of the box of the character at `charIndex` in the text's vertex stream.
    void Box(int32_t charIndex, Vector2& centre, Vector2& size) const
    {
        const auto& s = textComponent->vertexStream();
        // The stream holds six vertices per character, two triangles, so character 7 starts at
        // vertex 42.
        const size_t b = static_cast<size_t>(charIndex) * 6;
        // Index b + 4 is the highest one read below. A failed ASSERT leaves only this helper, not
        // the calling test, which then goes on with centre and size unset.
        ASSERT_LT(b + 4, s.size());
        // Vertices 0 and 2 are opposite corners, so their midpoint is the centre.
        centre = Vector2((s[b].position.x + s[b + 2].position.x) / 2, (s[b].position.y + s[b + 2].position.y) / 2);
        // Vertex 1 is the neighbouring corner along the width and vertex 4 the one along the
        // height.
        size = Vector2(Engine::Vector3::Distance(s[b].position, s[b + 1].position),
                       Engine::Vector3::Distance(s[b].position, s[b + 4].position));
    }
    void SetText(const std::string& text)
    {
        textComponent->SetText(text);
        Frames(2);
    }
    Engine::Ref<Engine::Text> textComponent;
};
} // namespace

TEST_F(EmojiEffectTest, AnImageCoversTheBoxOfItsTagWithOffsetsScaledByTheFontSize)
{
    auto effect = MakeText("Price: " + Tag("gold", " offsetx=4 offsety=-1.5") + "100");
    ASSERT_EQ(effect->tagList.size(), 1u);
    // The prefix "Price: " is 7 characters long, and TagOffset leads from the start of the tag to
    // the quad's own character in the stream.
    EXPECT_EQ(effect->tagList[0].charIndex, 7 + EmojiEffect::TagOffset);
    auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->gameObject().name(), "Emoji_gold");
    EXPECT_EQ(images[0]->sprite()->name(), "gold");
    EXPECT_TRUE(images[0]->preserveAspect());
    EXPECT_FALSE(images[0]->raycastTarget());
    Vector2 centre, size;
    Box(effect->tagList[0].charIndex, centre, size);
    // The box comes from size=30 in the tag and not from the font size of 20.
    EXPECT_EQ(size, Vector2(30, 30));
    EXPECT_EQ(images[0]->rectTransform().anchoredPosition(), centre + Vector2(4, -1.5f));
    EXPECT_EQ(images[0]->rectTransform().sizeDelta(), size);
    EXPECT_EQ(images[0]->color(), Engine::Color::white());

    textComponent->SetFontSize(40);
    Frames(2);
    EXPECT_FLOAT_EQ(effect->scale, 2.0f);
    // Measured again because the larger font moves the text and the quad with it.
    Box(effect->tagList[0].charIndex, centre, size);
    // Twice the tag's values: 4 becomes 8 and -1.5 becomes -3.
    EXPECT_EQ(images[0]->rectTransform().anchoredPosition(), centre + Vector2(8, -3)) << "offsets grow with the font";

    effect->useFontColor = true;
    // The pivot offset is scaled like the tag's offsets: 1 × 2 is added to each axis, turning (8,
    // -3) into (10, -1). The centre measured before still holds, since neither this nor the colour
    // moves the text.
    effect->pivotOffset = Vector2(1, 1);
    textComponent->SetColor(Engine::Color(1, 0, 0, 1));
    Frames(2);
    EXPECT_EQ(images[0]->rectTransform().anchoredPosition(), centre + Vector2(10, -1));
    EXPECT_EQ(images[0]->color(), Engine::Color(1, 0, 0, 1));
}

TEST_F(EmojiEffectTest, ScaleShrinksTheImageInsideItsBox)
{
    auto effect = MakeText(Tag("gem", " scale=0.5"));
    auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    Vector2 centre, size;
    // The tag opens the text, so its quad sits at TagOffset with nothing added.
    Box(EmojiEffect::TagOffset, centre, size);
    // Half of 30 gives a 15 by 15 image, and the centre must not shift with it.
    EXPECT_EQ(images[0]->rectTransform().sizeDelta(), size * 0.5f);
    EXPECT_EQ(images[0]->rectTransform().anchoredPosition(), centre);
}

TEST_F(EmojiEffectTest, ImagesOfGoneTagsReturnToTheirPoolAndAreReused)
{
    auto effect = MakeText(Tag("gold") + " and " + Tag("gold"));
    auto two = Images();
    ASSERT_EQ(two.size(), 2u);

    SetText("only " + Tag("gold"));
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_EQ(Images(false).size(), 2u) << "one went back to the pool, deactivated";
    // The pool is kept per sprite name, so a returned gold image can serve only another gold tag.
    EXPECT_EQ(effect->imagePool["gold"].size(), 1u);

    // Two golds are needed: one is still showing and one waits in the pool. The gem has no pooled
    // image, which brings the children from two to three.
    SetText(Tag("gold") + Tag("gold") + Tag("gem"));
    EXPECT_EQ(Images().size(), 3u);
    EXPECT_EQ(Images(false).size(), 3u) << "the pooled gold image was taken again; only the gem is new";
    EXPECT_TRUE(effect->imagePool["gold"].empty());
}

TEST_F(EmojiEffectTest, TagsWithoutVerticesOrSpritesGetNoImage)
{
    // One line of 30 units: the second line (with the tag) is cut off.
    auto effect = MakeText("a long first line of the text " + Tag("gold"), {300, 30});
    // A tag whose quad has no vertices is left out of the list altogether, so no image is
    // attempted and no failure is logged.
    EXPECT_TRUE(effect->tagList.empty());
    EXPECT_TRUE(Images().empty());
    EXPECT_FALSE(Logged("CreateImage Fail"));

    // This tag does have a box, but the atlas holds only gold and gem, so the attempt is made and
    // both messages appear.
    SetText(Tag("ticket"));
    EXPECT_TRUE(Images().empty());
    EXPECT_TRUE(Logged("Invalid sprite name ticket"));
    EXPECT_TRUE(Logged("CreateImage Fail"));
}

TEST_F(EmojiEffectTest, MinorAtlasesAreSearchedOnlyWhenAsked)
{
    auto effect = MakeText("");
    // The empty atlas comes first, so finding the ticket proves that the search goes on past an
    // atlas without the sprite.
    effect->minorSpriteTable = {std::make_shared<Engine::SpriteAtlas>("Empty", std::vector<std::string>{}),
                                std::make_shared<Engine::SpriteAtlas>("Events", std::vector<std::string>{"ticket"})};
    SetText(Tag("ticket"));
    EXPECT_TRUE(Images().empty());
    effect->searchMinor = true;
    // The trailing space makes the string differ from the previous one, so this is a real change
    // of text and the tag is handled again with the flag set.
    SetText(Tag("ticket") + " ");
    auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->sprite(), effect->minorSpriteTable[1]->GetSprite("ticket"));
}

TEST_F(EmojiEffectTest, ATagAfterMultiByteCharactersLandsOnItsOwnCharacter)
{
    // The prefix is 3 characters but 8 bytes in UTF-8 (3 + 3 + 2). An index counted in bytes would
    // land five characters too far.
    auto effect = MakeText("金币×" + Tag("gold") + "5");
    ASSERT_EQ(effect->tagList.size(), 1u);
    EXPECT_EQ(effect->tagList[0].charIndex, 3 + EmojiEffect::TagOffset) << "characters, not bytes";
    Vector2 centre, size;
    Box(3 + EmojiEffect::TagOffset, centre, size);
    EXPECT_EQ(size, Vector2(30, 30)) << "the quad's own box";
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_EQ(Images()[0]->rectTransform().anchoredPosition(), centre);
}

TEST_F(EmojiEffectTest, ValuesAreInvariantNumbersAndOthersCountAsAbsent)
{
    struct Case {
        const char* value;
        std::optional<float> number;
    };
    // A comma is accepted as a group separator between digits but not in front of them. A second
    // point, or a sign or point without digits, makes the whole value absent instead of using the
    // part that parses.
    for (const Case& c : {Case{"1.5", 1.5f}, Case{"-2", -2.0f}, Case{"+.25", 0.25f}, Case{"1,000.5", 1000.5f},
                          Case{"1.2.3", std::nullopt}, Case{"+-", std::nullopt}, Case{".", std::nullopt},
                          Case{",5", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(EmojiEffect::ReadTagNumber(c.value), c.number) << c.value;

    // Malformed attributes fall back to an offset of 0 and a scale of 1 and are logged, while the
    // tag itself is kept and the next one is read normally.
    auto tags = EmojiEffect::MatchTags(Tag("gold", " offsetx=1.2.3 scale=+-") + Tag("gem", " offsety=0.5"));
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].offset, Engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(tags[0].scaleImage, 1.0f);
    EXPECT_EQ(tags[1].spriteName, "gem");
    EXPECT_EQ(tags[1].offset, Engine::Vector3(0, 0.5f, 0));
    EXPECT_TRUE(Logged("offsetx=1.2.3"));
    EXPECT_TRUE(Logged("scale=+-"));
    EXPECT_TRUE(EmojiEffect::MatchTags("<quad name=gold size=30 />").empty()) << "without the colour markup";
}

TEST_F(EmojiEffectTest, AnotherGraphicIsReportedAndTearDownDestroysThePool)
{
    auto rect = AddRect("Icon", {50, 50});
    rect->gameObject().AddComponent<Engine::Image>();
    rect->gameObject().AddComponent<EmojiEffect>();
    Frames(1);
    EXPECT_TRUE(Logged("Target graphic is not Text"));

    auto effect = MakeText(Tag("gold") + Tag("gem"));
    // Empties the text so that both images are in the pool, deactivated but still children of the
    // text.
    SetText("");
    EXPECT_EQ(Images(false).size(), 2u);
    // Destroys the component only; the text object lives on, so the images vanish only if the
    // effect destroys them itself. The frame lets the destruction take effect.
    Engine::Object::Destroy(effect.Get());
    Frames(1);
    EXPECT_TRUE(Images(false).empty());
}
