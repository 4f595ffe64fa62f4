// Fill, size and style binders: colours by thresholds, stretched sprites, masks, scales and styles.
#include "BinderFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "databinding/UnionObject.h"
#include "databinding/binders/FillBinders.h"
#include "databinding/binders/StyleBinders.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Corvane::DataBinding;
using Engine::Color;
using Engine::Ref;
using Engine::Vector2;

namespace {

class FillAndStyleBindersTest : public bindertest::BinderTest {};

// Blue is in neither threshold list below, so seeing it on a target there means the binder left
// the colour alone.
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);

} // namespace

TEST_F(FillAndStyleBindersTest, ColourConfigsWithAndWithoutBlending)
{
    struct Case {
        bool blend;
        float value;
        Color shown; // blue: the colour the image had
    };
    // 0.5 lies midway between the thresholds: (0.5 - 0.3) / (0.7 - 0.3) = 0.5, so red and green
    // mix in equal parts.
    const Color half = Color::Lerp(kRed, kGreen, 0.5f);
    const std::vector<Case> cases = {
        {false, 0.5f, kGreen},
        {false, 0.8f, kBlue},
        {false, 0.2f, kRed},
        {false, -1.0f, kRed},
        // A value met exactly takes that step's colour.
        {false, 0.3f, kRed},
        {false, 0.7f, kGreen},
        {false, 0.70001f, kBlue},
        {true, 0.5f, half},
        {true, 0.1f, kRed},
        {true, 0.9f, kGreen},
        {true, 0.3f, kRed},
        {true, 0.7f, kGreen},
    };
    for (const Case& c : cases) {
        // Set before the binders exist, so they read it when they bind and no notice is sent.
        model->fill = c.value;
        auto image = Make<ColorFillAmountBinder, Engine::Image>("Bar", [&](auto& b, auto& i) {
            b.path = "Fill";
            // Listed from high to low, so a binder that took the first entry not below the value
            // would give green for 0.2, where red is expected.
            b.colorConfig = {{0.7f, kGreen}, {0.3f, kRed}};
            b.useLerpColor = c.blend;
            i.SetColor(kBlue);
        });
        auto sprite = Make<SpriteColorFillAmountBinder, Engine::SpriteRenderer>("Sprite", [&](auto& b, auto& r) {
            b.path = "Fill";
            b.colorConfig = {{0.7f, kGreen}, {0.3f, kRed}};
            b.useLerpColor = c.blend;
            r.SetColor(kBlue);
            r.SetSize(Vector2(200, 10));
        });
        Frames();
        const std::string what = (c.blend ? "blend " : "pick ") + std::to_string(c.value);
        EXPECT_EQ(image->target->color(), c.shown) << what;
        // The fill is clamped although the colour is chosen from the raw value: -1 shows an empty
        // bar in red.
        EXPECT_FLOAT_EQ(image->target->fillAmount(), std::clamp(c.value, 0.0f, 1.0f)) << what;
        EXPECT_EQ(sprite->target->color(), c.shown) << what;
        // The width set at the start counts as full: 0.7 gives 140 of 200, -1 gives 0. The height
        // is not touched.
        EXPECT_FLOAT_EQ(sprite->target->size().x, 200.0f * std::clamp(c.value, 0.0f, 1.0f)) << what;
        EXPECT_FLOAT_EQ(sprite->target->size().y, 10.0f) << what;
        // Both binders listen to the shared model, so they are removed before the next case
        // changes it and creates objects of the same names.
        Engine::Object::DestroyImmediate(&image->gameObject());
        Engine::Object::DestroyImmediate(&sprite->gameObject());
    }
}

TEST_F(FillAndStyleBindersTest, SpriteFillsIgnoreANaNAndStretchTheirAxis)
{
    model->fill = 0.5f;
    auto sprite = Make<SpriteColorFillAmountBinder, Engine::SpriteRenderer>("Sprite", [](auto& b, auto& r) {
        b.path = "Fill";
        b.colorConfig = {{1.0f, kGreen}};
        r.SetSize(Vector2(200, 10));
    });
    auto tall = Make<SpriteFillAmountBinder, Engine::SpriteRenderer>("Tall", [](auto& b, auto& r) {
        b.path = "Fill";
        // Switches the stretch from width to height: 300 x 0.5 = 150, with the width kept at 20.
        b.isVertical = true;
        r.SetSize(Vector2(20, 300));
    });
    Frames();
    EXPECT_FLOAT_EQ(sprite->target->size().x, 100.0f);
    EXPECT_EQ(sprite->target->color(), kGreen);
    EXPECT_EQ(tall->target->size(), Vector2(20, 150));
    // Paints over the binder's green. If the NaN below ran the colour step again, green would come
    // back.
    sprite->target->SetColor(kBlue);
    model->Put(model->fill, std::numeric_limits<float>::quiet_NaN(), "Fill");
    EXPECT_FLOAT_EQ(sprite->target->size().x, 100.0f) << "not a number: nothing changes";
    EXPECT_EQ(sprite->target->color(), kBlue);
    model->Put(model->fill, 2.0f, "Fill");
    // 2.0 is clamped to 1, and the result is 1 x the starting height of 300, not 1 x the current
    // 150. The binder has to remember the first size, or repeated changes would shrink the sprite
    // for good.
    EXPECT_EQ(tall->target->size(), Vector2(20, 300));
    EXPECT_FLOAT_EQ(tall->amount, 1.0f);
}

TEST_F(FillAndStyleBindersTest, MaskSizeAndPosition)
{
    // Mask: revert, offset 10, a start height of 110, fill 0.25 -> 10 + 100 x 0.75.
    model->fill = 0.25f;
    auto go = Child("Mask", Vector2(50, 110));
    auto mask = go->AddComponent<MaskFillBinder>();
    mask->revert = true;
    mask->offset = 10.0f;
    mask->fillAmountSourcePath = "Fill";
    auto wide = Child("Wide", Vector2(200, 20))->AddComponent<MaskFillBinder>();
    // Without revert or an offset the width is simply 200 x 0.25 = 50; the height stays 20.
    wide->isHorizontal = true;
    wide->fillAmountSourcePath = "Fill";
    Frames();
    EXPECT_EQ(go->GetComponent<Engine::RectTransform>()->sizeDelta(), Vector2(50, 85));
    EXPECT_EQ(wide->target->sizeDelta(), Vector2(50, 20));

    // Size: inverse shows the target scale for false.
    auto scaled = Child("Scaled");
    auto size = Child("Size")->AddComponent<SizeBinder>();
    size->path = "On";
    size->inverse = true;
    size->targetScale = Engine::Vector3(2, 2, 1);
    // The binder sits on one object and scales another, so the checks look at Scaled.
    size->rectTransfrom = scaled->GetComponent<Engine::RectTransform>();
    Frames();
    EXPECT_EQ(scaled->transform().localScale(), Engine::Vector3(1, 1, 1));
    model->Put(model->on, false, "On");
    EXPECT_EQ(scaled->transform().localScale(), Engine::Vector3(2, 2, 1));

    // A child slides along its parent's width.
    auto track = Child("Track", Vector2(400, 20));
    // The knob's parent is the 400 wide track, so a fill of 0.25 puts it at x = 100. Its own width
    // of 10 plays no part.
    auto knob = Child("Knob", Vector2(10, 10), &track->transform());
    auto pos = knob->AddComponent<ChildHorizontalPosBinder>();
    pos->path = "Fill";
    Frames();
    EXPECT_EQ(knob->GetComponent<Engine::RectTransform>()->anchoredPosition(), Vector2(100, 0));

    log.clear();
    // Created without a parent, unlike the objects made by Child, so the search upwards meets no
    // context. The log was cleared just before, so the count covers this object alone.
    Engine::GameObject::Create("LooseMask")->AddComponent<Engine::RectTransform>();
    Engine::GameObject::Find("LooseMask")->AddComponent<MaskFillBinder>();
    Frames();
    EXPECT_EQ(Count("Failed to find DataContext"), 1);
}

TEST_F(FillAndStyleBindersTest, ColourAndStyleByKey)
{
    auto setter = Make<ColorSetter, Engine::Image>("Badge", [](auto& b, auto&) {
        b.path = "Icon";
        b.defaultColor = kBlue;
        b.configs = {{"Coin", kRed}, {"Gem", kGreen}};
    });
    Frames();
    EXPECT_EQ(setter->target->color(), kRed);
    // The key matches neither config, and the binder then writes defaultColor instead of keeping
    // the red.
    model->Put(model->icon, std::string("Star"), "Icon");
    EXPECT_EQ(setter->target->color(), kBlue) << "no config: the default colour";

    auto label = Child("Label")->AddComponent<Engine::Text>();
    auto styled = Child("Styled")->AddComponent<CustomizedSetter>();
    styled->path = "Name";
    // The target is the Text component itself, so property names in the style are looked up on
    // Text.
    styled->target = Ref<Engine::Object>(label.Get());
    auto assign = [](std::string property, UnionObject value) { return StyleSetter{std::move(property), value}; };
    UnionObject size;
    // valueType names the field that counts; the matching field must be filled in with it.
    size.valueType = UnionObject::ValueType::Integer;
    size.intValue = 40;
    UnionObject tint;
    tint.valueType = UnionObject::ValueType::Color;
    tint.colorValue = kGreen;
    UnionObject none;
    UnionObject text;
    text.valueType = UnionObject::ValueType::String;
    text.stringValue = "Hello";
    // The setters run in order and a bad one does not end the run. glow is no property of Text and
    // none carries no value, so each logs one message, while the color and text setters after them
    // still apply.
    styled->configs = {{"Ann",
                        {{assign("fontSize", size), assign("glow", tint), assign("text", none), assign("color", tint),
                          assign("text", text)}}}};
    // The default style writes the same "Hello", so the font size of 40 and the green colour are
    // what prove that the "Ann" config was used.
    styled->defaultStyle = {{assign("text", text)}};
    log.clear();
    Frames();
    EXPECT_EQ(label->fontSize(), 40);
    EXPECT_EQ(label->color(), kGreen);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(Count("Invalid propery glow, targetType=Text"), 1);
    EXPECT_EQ(Count("Invalid value type None, targetType=Text"), 1);

    // Binders that lack the component or target they work on report it when they start. The two
    // sprite binders share one message, hence a count of 2, and neither goes on to create a
    // binding.
    log.clear();
    Child("NoTarget")->AddComponent<CustomizedSetter>();
    Child("NoGraphic")->AddComponent<ColorSetter>();
    auto noSprite = Child("NoSprite")->AddComponent<SpriteFillAmountBinder>();
    auto noColorSprite = Child("NoColorSprite")->AddComponent<SpriteColorFillAmountBinder>();
    Frames();
    EXPECT_EQ(Count("target is null"), 1);
    EXPECT_EQ(Count("Require Graphic Component"), 1);
    EXPECT_EQ(Count("Require SpriteRenderer Component"), 2);
    EXPECT_TRUE(noSprite->bindingList.empty());
    EXPECT_TRUE(noColorSprite->bindingList.empty());
}
