// The UI snapshot: the canvases drawn to a PNG, read back here with libpng.
#include "UiSampleScreen.h"

#include "engine/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISnapshot.h"
#include "engine/ui/UITreeDump.h"
#include "tests/support/TestSupport.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace Engine;

namespace {
struct Png {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at a screen point (origin bottom-left), as 0xRRGGBB.
    uint32_t At(int32_t x, int32_t y) const
    {
        size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    }
};

Png ReadPng(const std::string& file)
{
    Png out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    return out;
}

// Whether two 0xRRGGBB colours differ by at most `tolerance` in every channel.
bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// The rect the dump gives a path, in screen pixels.
Rect DumpRect(const std::string& path)
{
    std::istringstream in(UITreeDump::Capture());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(path + " rect=", 0) != 0) continue;
        float x, y, w, h;
        if (std::sscanf(line.c_str() + path.size() + 6, "%f,%f,%f,%f", &x, &y, &w, &h) == 4) return Rect(x, y, w, h);
    }
    return {};
}

// Pixels in a screen rect that are close to the colour.
int CountNear(const Png& png, const Rect& r, uint32_t colour, int tolerance)
{
    int n = 0;
    for (auto y = static_cast<int32_t>(r.yMin()); y < static_cast<int32_t>(r.yMax()); ++y)
        for (auto x = static_cast<int32_t>(r.xMin()); x < static_cast<int32_t>(r.xMax()); ++x)
            if (Near(png.At(x, y), colour, tolerance)) ++n;
    return n;
}

class UISnapshotTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        screen = UiTest::MakeSampleScreen();
        Step(0.016f);
    }
    void TearDown() override
    {
        UISnapshot::SetFontFile("");
        EngineFixture::TearDown();
    }
    Png Snapshot()
    {
        std::string file = (dir.Path() / "screen.png").string();
        std::filesystem::remove(file);
        EXPECT_TRUE(UISnapshot::WritePng(file));
        return ReadPng(file);
    }
    TestSupport::TempDir dir{"zandrel-snapshot"};
    UiTest::SampleScreen screen;
};

constexpr uint32_t kBlue = 0x3366CC;
constexpr uint32_t kWhite = 0xFFFFFF;
} // namespace

TEST_F(UISnapshotTest, DrawsPanelsFillsMasksAndGroups)
{
    // Slots at half alpha; the second slot shows a readable sprite: red on the left, blue on the right.
    GameObject::Find("Canvas/Panel/Slots")->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(1, 0, Color::blue());
    auto slot = GameObject::Find("Canvas/Panel/Slots")->transform().GetChild(1).gameObject().GetComponent<Image>();
    slot->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f)));
    slot->SetColor(Color::white());

    Png png = Snapshot();
    ASSERT_EQ(png.width, 400);
    ASSERT_EQ(png.height, 300);
    EXPECT_TRUE(Near(png.At(5, 5), 0x1A1A1A)) << std::hex << png.At(5, 5) << ": the background canvas";
    EXPECT_TRUE(Near(png.At(30, 30), kBlue)) << std::hex << png.At(30, 30) << ": the panel";
    EXPECT_TRUE(Near(png.At(200, 100), 0x008000)) << std::hex << png.At(200, 100) << ": green under half black";
    // The mask keeps the red bar inside its 60 pixels.
    EXPECT_TRUE(Near(png.At(300, 50), 0xFF0000)) << std::hex << png.At(300, 50);
    EXPECT_TRUE(Near(png.At(370, 50), kBlue)) << std::hex << png.At(370, 50) << ": clipped away";
    // A quarter of the fuel bar: a box of its own (the sprite is a name only), then the panel.
    EXPECT_FALSE(Near(png.At(110, 205), kBlue, 40)) << std::hex << png.At(110, 205);
    EXPECT_TRUE(Near(png.At(250, 210), kBlue)) << std::hex << png.At(250, 210);
    // Half-transparent white over blue; the sprite's pixels at half alpha.
    EXPECT_TRUE(Near(png.At(60, 50), 0x99B2E5)) << std::hex << png.At(60, 50);
    EXPECT_TRUE(Near(png.At(105, 50), 0x993366)) << std::hex << png.At(105, 50);
    EXPECT_TRUE(Near(png.At(135, 50), 0x1A33E5)) << std::hex << png.At(135, 50);
}

TEST_F(UISnapshotTest, DrawsTextWhereTheLayoutPutsIt)
{
    // "Garage" at size 32, centred in its 300-pixel rect: six boxes of 16 pixels, x 152 to 248.
    Rect rect = DumpRect("Canvas/Panel/Title");
    ASSERT_EQ(rect, Rect(50, 230, 300, 40));
    Png png = Snapshot();
    ASSERT_FALSE(UISnapshot::FontFile().empty()) << "fonts-dejavu-core is installed by scripts/install-deps";
    int inside = CountNear(png, Rect(150, 230, 100, 40), kWhite, 60);
    EXPECT_GT(inside, 150) << "white glyph pixels";
    EXPECT_LT(inside, 100 * 40 / 2) << "glyphs, not a filled box";
    EXPECT_EQ(CountNear(png, Rect(50, 230, 95, 40), kWhite, 60), 0) << "nothing left of the text";
    EXPECT_EQ(CountNear(png, Rect(255, 230, 95, 40), kWhite, 60), 0) << "nothing right of the text";

    // Rich text colours the glyphs.
    screen.title->SetText("<color=#FF0000>Garage</color>");
    png = Snapshot();
    EXPECT_GT(CountNear(png, rect, 0xFF0000, 60), 150);
    EXPECT_EQ(CountNear(png, rect, kWhite, 60), 0);
}

TEST_F(UISnapshotTest, WithoutAFontTextIsDrawnAsBoxes)
{
    LogCapture log;
    UISnapshot::SetFontFile("/nonexistent/font.ttf");
    Png png = Snapshot();
    EXPECT_TRUE(log.Contains("UISnapshot: no font file (looked for /nonexistent/font.ttf); text is drawn as boxes"));
    EXPECT_EQ(UISnapshot::FontFile(), "");
    EXPECT_GT(CountNear(png, Rect(150, 230, 100, 40), kWhite, 10), 6 * 100) << "six boxes";
    EXPECT_EQ(CountNear(png, Rect(50, 230, 95, 40), kWhite, 10), 0);

    UISnapshot::SetFontFile("");
    EXPECT_TRUE(UISnapshot::FontFile().ends_with("DejaVuSans.ttf")) << UISnapshot::FontFile();
}

TEST_F(UISnapshotTest, RefusesWhatItCannotDrawOrWrite)
{
    LogCapture log;
    EXPECT_FALSE(UISnapshot::WritePng((dir.Path() / "missing" / "screen.png").string()));
    EXPECT_TRUE(log.Contains("UISnapshot: cannot write "));
    Screen::SetResolution(UISnapshot::kMaxSide + 1, 10);
    std::string file = (dir.Path() / "huge.png").string();
    EXPECT_FALSE(UISnapshot::WritePng(file));
    EXPECT_TRUE(log.Contains("UISnapshot: the screen is 8193 x 10 pixels; a snapshot needs 1 to 8192 a side"));
    EXPECT_FALSE(std::filesystem::exists(file));

    // Geometry far off the screen or not a number draws nothing, and never fails.
    Screen::SetResolution(400, 300);
    screen.title->rectTransform().SetAnchoredPosition({1e20f, 0});
    screen.fuel->rectTransform().SetAnchoredPosition({-3e9f, 1e9f});
    screen.popup->rectTransform().SetLocalScale(Vector3(std::nanf(""), 1, 1));
    UIPicture pic = UISnapshot::Render();
    EXPECT_EQ(pic.width, 400);
}

TEST_F(UISnapshotTest, AnEmptyScreenSaysSo)
{
    EngineLoop::Reset();
    Screen::SetResolution(400, 300);
    UIPicture pic = UISnapshot::Render();
    ASSERT_EQ(pic.width, 400);
    const uint32_t background = pic.Pixel(0, 0);
    int caption = 0, elsewhere = 0;
    for (int32_t y = 0; y < pic.height; ++y)
        for (int32_t x = 0; x < pic.width; ++x)
            if (pic.Pixel(x, y) != background)
                ++(std::abs(y - 150) < 20 && std::abs(x - 200) < 80 ? caption : elsewhere);
    EXPECT_GT(caption, 50) << "\"no canvas\" in the middle";
    EXPECT_EQ(elsewhere, 0);
}

// The player's look: a sprite without pixels is a plain rounded shape in its colour, without the
// review picture's name label, or the icon the table gives its name; a <quad> in a text draws its icon.
TEST_F(UISnapshotTest, ThePlayersLookDrawsPlainShapesAndIcons)
{
    UISnapshot::ResetIcons();
    const auto at = [](const UIPicture& pic, int32_t x, int32_t y) { return pic.Pixel(x, pic.height - 1 - y) >> 8; };
    const Rect fuel = DumpRect("Canvas/Panel/Fuel");
    ASSERT_EQ(fuel, Rect(100, 200, 200, 20));
    // A quarter of the bar, x 100 to 150: orange all through, the corners rounded off.
    const UIPicture plain = UISnapshot::Render(UISnapshot::Options{false, true});
    int orange = 0, other = 0;
    for (int32_t y = 203; y < 217; ++y)
        for (int32_t x = 103; x < 147; ++x) ++(Near(at(plain, x, y), 0xFF8000) ? orange : other);
    EXPECT_EQ(other, 0) << "no label, no frame";
    EXPECT_FALSE(Near(at(plain, 100, 200), 0xFF8000)) << "a rounded corner";
    const UIPicture review = UISnapshot::Render();
    EXPECT_FALSE(Near(at(review, 110, 205), 0xFF8000, 40)) << "the review picture keeps its shaded, labelled box";

    std::string error;
    ASSERT_TRUE(UISnapshot::ParseIcons(R"({"icons": {"dot": [{"circle": [0.5, 0.5, 0.5], "color": "#00FF00"},
        {"rect": [0.4, 0.4, 0.6, 0.6], "color": "#0000FF"}]}, "sprites": [["ba*", "dot"]]})",
                                       error))
        << error;
    EXPECT_TRUE(UISnapshot::HasIcon("bar"));
    EXPECT_FALSE(UISnapshot::HasIcon("slot"));
    // The icon in the square of the box's height, centred: x 115 to 135.
    const UIPicture icon = UISnapshot::Render(UISnapshot::Options{false, true});
    EXPECT_TRUE(Near(at(icon, 118, 210), 0x00FF00)) << std::hex << at(icon, 118, 210);
    EXPECT_TRUE(Near(at(icon, 125, 210), 0x0000FF)) << std::hex << at(icon, 125, 210);
    EXPECT_FALSE(Near(at(icon, 105, 210), 0x00FF00)) << "beside the icon";

    // A price with its currency's icon.
    screen.title->SetText("Cost <quad name=bar size=32 /> 5");
    const Rect title = DumpRect("Canvas/Panel/Title");
    int green = 0, greenInReview = 0;
    const UIPicture price = UISnapshot::Render(UISnapshot::Options{false, true});
    const UIPicture priceReview = UISnapshot::Render();
    for (auto y = static_cast<int32_t>(title.yMin()); y < static_cast<int32_t>(title.yMax()); ++y)
        for (auto x = static_cast<int32_t>(title.xMin()); x < static_cast<int32_t>(title.xMax()); ++x) {
            green += Near(at(price, x, y), 0x00FF00, 10);
            greenInReview += Near(at(priceReview, x, y), 0x00FF00, 10);
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(greenInReview, 0);

    // A table that does not read is refused and changes nothing.
    for (const char* bad : {"{}", R"({"icons": {"x": [{"circle": [0.5, 0.5]}]}})",
                            R"({"icons": {"x": [{"circle": [0.5, 0.5, 0.2], "color": "green"}]}})",
                            R"({"icons": {"x": [{"star": 5, "color": "#FFFFFF"}]}})",
                            R"({"icons": {}, "sprites": [["a*", "missing"]]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UISnapshot::ParseIcons(bad, error));
        EXPECT_TRUE(UISnapshot::HasIcon("bar"));
    }
    UISnapshot::ResetIcons();
}

// The shipped icons: every sprite a player must tell apart has one.
TEST_F(UISnapshotTest, TheShippedIconsCoverWhatAPlayerMustTellApart)
{
    std::string error;
    ASSERT_TRUE(UISnapshot::LoadIcons(std::string(ZANDREL_CONTENT_DIR) + "/render/Icons.json", error)) << error;
    for (const char* sprite : {"gold",
                               "diamond",
                               "energy",
                               "Icon_Gold",
                               "Icon_Diamond",
                               "Icon_Energy_One",
                               "Icon_Heart",
                               "Icon_Hearts",
                               "Icon_Ticket",
                               "Icon_P_Sprint",
                               "Icon_P_Shield",
                               "Icon_P_Magnet",
                               "Icon_P_DoubleScore",
                               "Icon_P_DoubleDamage",
                               "Icon_C1",
                               "Icon_W1",
                               "home_base",
                               "Icon_Lock",
                               "red_dot",
                               "arrow_left",
                               "arrow_right"})
        EXPECT_TRUE(UISnapshot::HasIcon(sprite)) << sprite;
    EXPECT_FALSE(UISnapshot::HasIcon("panel_bg"));
    UISnapshot::ResetIcons();
}
