// The slice-fill image's quads for its fill methods and edge cases, read from the generated mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/SliceFillImage.h"

namespace {
using Engine::Image;
using Engine::Rect;

// Compares the quads a SliceFillImage generates with rectangles worked out by hand, and its full
// fill with an ordinary sliced Image. MakeImage puts a bordered or plain sprite on a 200 x 40
// rect, the test sets the fill, and Quads turns the vertex stream back into rectangles. The
// comparison goes by index, so expected lists must follow the mesh's order, column by column from
// the left; this operator joins two such lists while keeping that order.
std::vector<Rect> operator+(std::vector<Rect> a, const std::vector<Rect>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 100 x 40 pixel sprite with borders left 20, bottom 10, right 30, top 10 (or none).
std::shared_ptr<Engine::Sprite> MakeSprite(bool bordered)
{
    Engine::SpriteGeometry g;
    g.rect = Rect(0, 0, 100, 40);
    // Leaves a centre of 50 x 20 pixels. Without the border there is nothing to slice, which the
    // last table entry relies on.
    if (bordered) g.border = Engine::Vector4(20, 10, 30, 10);
    return std::make_shared<Engine::Sprite>(bordered ? "Bar" : "Plain", std::make_shared<Engine::Texture2D>(100, 40),
                                            g);
}

// The visible quads of a graphic's last mesh as (xMin, yMin, xMax, yMax), in order. Quads of no
// area are left out: a row or column next to a cut one may collapse onto the cut edge, since the
// positions change in place.
std::vector<Rect> Quads(const Engine::Graphic& g)
{
    std::vector<Rect> quads;
    const auto& s = g.vertexStream();
    // Six vertices form the two triangles of a quad, and vertices 0 and 2 are its lower left and
    // upper right corners. Testing i + 5 keeps the reads in range, for an empty stream too.
    for (size_t i = 0; i + 5 < s.size(); i += 6) {
        const Rect q = Rect::MinMaxRect(s[i].position.x, s[i].position.y, s[i + 2].position.x, s[i + 2].position.y);
        if (q.width > 1e-4f && q.height > 1e-4f) quads.push_back(q);
    }
    return quads;
}

class SliceFillImageTest : public WidgetFixture {
protected:
    // An image of 200 x 40 centred on its pivot: x from -100 to 100, y from -20 to 20.
    template <class T> Engine::Ref<T> MakeImage(const std::string& name, bool bordered)
    {
        auto rect = AddRect(name, {200, 40});
        auto image = rect->gameObject().AddComponent<T>();
        image->SetSprite(MakeSprite(bordered));
        return image;
    }
};
} // namespace

TEST_F(SliceFillImageTest, QuadsOfEachFill)
{
    // The borders keep their pixel size when the image is stretched: rows split at -20 + 10 = -10
    // and 20 - 10 = 10, columns at -100 + 20 = -80 and 100 - 30 = 70.
    const float rows[4] = {-20, -10, 10, 20};
    // Columns run outside and rows inside, from the bottom up, to match the mesh's order. n cuts
    // give n - 1 strips, so four by four cuts make nine quads.
    auto grid = [&](std::vector<float> xs, std::vector<float> ys) {
        std::vector<Rect> out;
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (size_t j = 0; j + 1 < ys.size(); ++j)
                out.push_back(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]));
        return out;
    };
    std::vector<float> allRows(rows, rows + 4);
    struct Case {
        const char* name;
        Image::FillMethod method;
        int32_t origin;
        float fill;
        bool bordered;
        std::vector<Rect> quads;
    };
    // A left fill of 0.5 is 100 wide and ends at 0: the left cap keeps 20, the right cap its 30
    // (-30 to 0), and the centre takes the rest. At 0.05 the width is 10, less than the left cap,
    // so that cap is cut at -90 and the right cap follows whole, to -60. A bottom fill of 0.9 is
    // 36 high and cuts the top row at 16. At 0.001 the width is 0.2, hence -99.8 and -69.8.
    const std::vector<Case> cases = {
        {"full from the left", Image::FillMethod::Horizontal, 0, 1.0f, true, grid({-100, -80, 70, 100}, allRows)},
        {"left fill inside the left cap: cut cap, no centre, whole right cap", Image::FillMethod::Horizontal, 0, 0.05f,
         true, grid({-100, -90}, allRows) + grid({-90, -60}, allRows)},
        {"left fill into the centre", Image::FillMethod::Horizontal, 0, 0.5f, true, grid({-100, -80, -30, 0}, allRows)},
        {"right fill skips the left column", Image::FillMethod::Horizontal, 1, 0.5f, true, grid({0, 70, 100}, allRows)},
        {"bottom fill below the top row", Image::FillMethod::Vertical, 0, 0.5f, true,
         grid({-100, -80, 70, 100}, {-20, -10, 0})},
        {"bottom fill into the top row", Image::FillMethod::Vertical, 0, 0.9f, true,
         grid({-100, -80, 70, 100}, {-20, -10, 10, 16})},
        {"top fill skips the bottom row", Image::FillMethod::Vertical, 1, 0.25f, true,
         grid({-100, -80, 70, 100}, {10, 20})},
        {"radial: sliced, not cut", Image::FillMethod::Radial360, 0, 0.3f, true, grid({-100, -80, 70, 100}, allRows)},
        {"below the smallest fill", Image::FillMethod::Horizontal, 0, 0.0009f, true, {}},
        {"the smallest fill draws", Image::FillMethod::Horizontal, 0, 0.001f, true,
         grid({-100, -99.8f}, allRows) + grid({-99.8f, -69.8f}, allRows)},
        {"no border: the plain image, whatever the fill",
         Image::FillMethod::Horizontal,
         0,
         0.3f,
         false,
         {Rect::MinMaxRect(-100, -20, 100, 20)}},
    };
    for (const Case& c : cases) {
        auto image = MakeImage<SliceFillImage>(c.name, c.bordered);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.fill);
        // Generates the mesh at once, so the loop needs no frame between cases.
        image->Rebuild();
        const auto quads = Quads(*image);
        // Has to end the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(quads.size(), c.quads.size()) << c.name;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_NEAR(quads[i].xMin(), c.quads[i].xMin(), 1e-3f) << c.name << " quad " << i;
            EXPECT_NEAR(quads[i].yMin(), c.quads[i].yMin(), 1e-3f) << c.name << " quad " << i;
            EXPECT_NEAR(quads[i].xMax(), c.quads[i].xMax(), 1e-3f) << c.name << " quad " << i;
            EXPECT_NEAR(quads[i].yMax(), c.quads[i].yMax(), 1e-3f) << c.name << " quad " << i;
        }
        Engine::Object::Destroy(&image->gameObject());
    }
}

TEST_F(SliceFillImageTest, AFullLeftFillIsTheNineSlicedImageWithItsTextureCoordinates)
{
    // The fill amount is left at its default, which must mean a full fill for the two meshes to
    // agree.
    auto fill = MakeImage<SliceFillImage>("Fill", true);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillCenter(false);
    fill->SetColor(Engine::Color(1, 0, 0, 1));
    auto sliced = MakeImage<Image>("Sliced", true);
    sliced->SetType(Image::Type::Sliced);
    sliced->SetFillCenter(false);
    sliced->SetColor(Engine::Color(1, 0, 0, 1));
    Frames(1);
    const auto& a = fill->vertexStream();
    const auto& b = sliced->vertexStream();
    // Nine cells less the centre give eight quads of six vertices, 48 in total.
    ASSERT_EQ(a.size(), 8u * 6u) << "the centre is left out";
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality without a tolerance, vertex by vertex, so the order of the vertices has
        // to agree as well as their values.
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].uv0, b[i].uv0) << i;
        EXPECT_EQ(a[i].color.r, b[i].color.r) << i;
    }
}
