// Canvases, groups, graphics with their rebuilds and mesh modifiers, images and masks.
#include "UiTestSupport.h"

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
// Builds small canvas trees, runs a canvas pass through Step or Canvas::ForceUpdateCanvases, and
// compares what comes out: vertex streams, renderer colours and cull flags. Geometry settings are
// read back after such a pass, because graphics rebuild there and not inside their setters. Xs and
// Area reduce a stream to its distinct x edges and its covered area, so a test need not know how a
// shape is split into triangles. Lift counts rebuilds and shifts the vertices to prove that
// modifiers ran. Rects are centred on their own origin, so a width of 200 gives edges at -100 and
// 100.
class GraphicTest : public EngineFixture {};

// Moves every vertex up by 1 and counts its calls.
class Lift : public Cloneable<Lift, MonoBehaviour>, public IMeshModifier {
public:
    int calls = 0;
    // Copies each vertex out, shifts it and writes it back, so the vertex count and the triangles
    // stay as they were. A call stands for one rebuild of the graphic, which lets a test tell a
    // rebuild from a skipped one.
    void ModifyMesh(VertexHelper& vh) override
    {
        ++calls;
        for (int32_t i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.y += 1.0f;
            vh.SetUIVertex(v, i);
        }
    }
};

// The rect gets its size and offset before the component is added, so the graphic's first rebuild
// already sees them.
template <class T> Ref<T> AddGraphic(Transform& parent, const std::string& name, Vector2 size, Vector2 at = {})
{
    auto rt = AddRect(parent, name, size, at);
    return rt->gameObject().template AddComponent<T>();
}

// 100 x 100 pixels with a 10-pixel border, on a 200 x 200 texture.
std::shared_ptr<Sprite> Framed()
{
    auto tex = std::make_shared<Texture2D>(200, 200);
    // The sprite takes up half the texture in each direction, so its texture coordinates run from
    // 0 to 0.5 and one pixel is 1/200.
    return Sprite::Create(tex, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100, Vector4(10, 10, 10, 10));
}

// The distinct x positions of the stream, in ascending order, so front and back are the outer
// edges. Positions are compared exactly: edges that coincide merge into one entry, while edges a
// rounding error apart would stay separate.
std::vector<float> Xs(const Graphic& g)
{
    std::vector<float> xs;
    for (const auto& v : g.vertexStream())
        if (std::find(xs.begin(), xs.end(), v.position.x) == xs.end()) xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The summed area of the stream's triangles in the xy plane. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a fill that draws a region double fails. A
// full 200 x 100 quad gives two triangles of 10000 each.
float Area(const Graphic& g)
{
    float a = 0.0f;
    const auto& s = g.vertexStream();
    // Adding 2 to i, not subtracting from the unsigned size, keeps an empty stream from wrapping
    // around; it yields an area of 0.
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
        Vector3 p = s[i].position, q = s[i + 1].position, r = s[i + 2].position;
        a += Mathf::Abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2.0f;
    }
    return a;
}
} // namespace

TEST_F(GraphicTest, RootCanvasCoversTheScreenAndScales)
{
    auto canvas = MakeCanvas();
    RectTransform& rt = canvas->rectTransform();
    EXPECT_EQ(rt.rect().size(), Vector2(1000, 500));
    // In overlay mode one world unit is one screen pixel, so the centre of a 1000 x 500 screen is
    // at (500, 250).
    ExpectNear(rt.position(), Vector3(500, 250, 0));

    auto scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Width and height both give a ratio of 0.5 here (1000 / 2000 and 500 / 1000), so the result
    // does not depend on how the scaler weighs the two. The rect then grows to 1000 / 0.5 = 2000
    // units.
    scaler->referenceResolution = Vector2(2000, 1000);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(rt.rect().size(), Vector2(2000, 1000));
    ExpectNear(rt.lossyScale(), Vector3(0.5f, 0.5f, 0.5f));

    // Camera mode: the canvas fills the camera's view at planeDistance.
    Screen::SetResolution(1000, 1000);
    auto cam = GameObject::Create("UI Camera")->AddComponent<Camera>();
    cam->SetFieldOfView(90);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    Canvas::ForceUpdateCanvases();
    std::array<Vector3, 4> corners;
    rt.GetWorldCorners(corners);
    // The bottom-left corner must project to the screen's origin and the top-right one to its far
    // corner, both at depth 100, the plane distance. The tolerance is wider because the points
    // pass through the camera's projection.
    ExpectNear(cam->WorldToScreenPoint(corners[0]), Vector3(0, 0, 100), 1e-2f);
    ExpectNear(cam->WorldToScreenPoint(corners[2]), Vector3(1000, 1000, 100), 1e-2f);
    EXPECT_EQ(canvas->eventCamera(), cam.Get());
}

TEST_F(GraphicTest, CanvasGroupsAndNestedSortingOrders)
{
    auto canvas = MakeCanvas("Root", 3);
    auto panel = AddRect(canvas->rectTransform(), "Panel", {100, 100});
    auto group = panel->gameObject().AddComponent<CanvasGroup>();
    auto inner = AddRect(*panel, "Inner", {10, 10});
    auto innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    group->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    // The inner group is interactable itself; the parent's setting blocks it. Alphas multiply down
    // the chain: 0.5 * 0.5 = 0.25.
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(inner->gameObject()));
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->gameObject()), 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(inner->gameObject()));
    // With the parents ignored, just the inner group's own 0.5 remains.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->gameObject()), 0.5f);

    auto nested = inner->gameObject().AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    // Until it overrides sorting, a nested canvas takes the order of its root, here 3.
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->effectiveSortingOrder(), 9);
    EXPECT_EQ(nested->rootCanvas().Get(), canvas.Get());
}

TEST_F(GraphicTest, DirtyGraphicsRebuildInTheCanvasPassWithModifiers)
{
    auto canvas = MakeCanvas();
    auto g = AddGraphic<Graphic>(canvas->rectTransform(), "Quad", {20, 10});
    auto lift = g->gameObject().AddComponent<Lift>();
    Step(0.1f);
    // The stream holds the quad as two triangles of three vertices, while the mesh below keeps the
    // four shared corners.
    ASSERT_EQ(g->vertexStream().size(), 6u);
    // The quad is 10 high, so its bottom edge is at -5 and the lift brings it to -4.
    EXPECT_FLOAT_EQ(g->vertexStream()[0].position.y, -4.0f) << "the modifier ran after the quad was made";
    EXPECT_EQ(g->canvasRenderer()->GetMesh()->vertexCount(), 4);
    EXPECT_EQ(g->canvasRenderer()->GetMaterial(), Graphic::defaultGraphicMaterial());
    Step(0.1f);
    EXPECT_EQ(lift->calls, 1) << "nothing changed, no rebuild";
    g->SetColor(Color::red());
    g->rectTransform().SetSizeDelta(Vector2(40, 10));
    Step(0.1f);
    // The colour and the size both changed, yet they share a single rebuild in the next pass.
    EXPECT_EQ(lift->calls, 2);
    EXPECT_EQ(Color(g->vertexStream()[0].color), Color::red());
    // The stream starts at the bottom-left and its third vertex is the top-right corner, at half
    // of the new width of 40.
    EXPECT_FLOAT_EQ(g->vertexStream()[2].position.x, 20.0f);
    lift->SetEnabled(false);
    // Marks the graphic for a rebuild, whose result shows that a disabled modifier is passed over:
    // the bottom edge is back at -5.
    g->SetVerticesDirty();
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(g->vertexStream()[0].position.y, -5.0f);

    // Colour fades run on the renderer's colour, over game or real time.
    g->CrossFadeColor(Color::black(), 1.0f, true, true);
    // The fade was started with time scale ignored, so it must go on while game time stands still.
    Time::SetTimeScale(0.0f);
    Step(0.5f);
    // Halfway through the one-second fade from white to black, red has fallen from 1 to 0.5.
    EXPECT_NEAR(g->canvasRenderer()->GetColor().r, 0.5f, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(g->canvasRenderer()->GetColor(), Color::black());
    // The fade tints the renderer alone; the graphic's own colour is kept.
    EXPECT_EQ(g->color(), Color::red());
    // A duration of zero applies at once, with no Step needed before the check.
    g->CrossFadeAlpha(0.2f, 0.0f, false);
    EXPECT_FLOAT_EQ(g->canvasRenderer()->GetAlpha(), 0.2f);
}

TEST_F(GraphicTest, SlicedImageKeepsItsCorners)
{
    auto canvas = MakeCanvas();
    auto img = AddGraphic<Image>(canvas->rectTransform(), "Bar", {200, 50});
    img->SetSprite(Framed());
    img->SetType(Image::Type::Sliced);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(img->vertexStream().size(), 9u * 6u);
    // The borders stay 10 wide while the middle stretches to 180, giving four column edges.
    EXPECT_EQ(Xs(*img), (std::vector<float>{-100, -90, 90, 100}));
    // The corner quad's texture coordinates run over the border: 10 of 200 pixels.
    const UIVertex& cornerTopRight = img->vertexStream()[2];
    EXPECT_FLOAT_EQ(cornerTopRight.uv0.x, 0.05f);
    EXPECT_FLOAT_EQ(cornerTopRight.uv0.y, 0.05f);

    img->SetFillCenter(false);
    Canvas::ForceUpdateCanvases();
    // Leaving out the centre drops one of the nine quads and keeps the frame.
    EXPECT_EQ(img->vertexStream().size(), 8u * 6u);
    // Smaller than its borders: both shrink to fit.
    img->rectTransform().SetSizeDelta(Vector2(15, 50));
    Canvas::ForceUpdateCanvases();
    // The two borders need 20 but have 15, so each is scaled by 15 / 20 to 7.5. Both inner edges
    // land on 0, where Xs merges them into one entry.
    EXPECT_EQ(Xs(*img), (std::vector<float>{-7.5f, 0.0f, 7.5f}));
    // Without a border it draws one quad.
    img->SetSprite(Sprite::Create(std::make_shared<Texture2D>(64, 64), Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f)));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(img->vertexStream().size(), 6u);
}

TEST_F(GraphicTest, SlicedImageMapsEachCornerToItsOwnBorder)
{
    // 40 x 20 pixels at (64, 32) of a 256 x 128 texture, borders left 4, bottom 1, right 6, top 3;
    // one pixel per unit on the canvas.
    auto canvas = MakeCanvas();
    auto img = AddGraphic<Image>(canvas->rectTransform(), "Panel", {200, 100});
    // Four different border widths and an off-origin rect make a swapped side or a forgotten
    // offset show up as a wrong position or coordinate.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(256, 128), Rect(64, 32, 40, 20), Vector2(0.5f, 0.5f), 100,
                                 Vector4(4, 1, 6, 3));
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    Canvas::ForceUpdateCanvases();
    // Both vectors hold left, bottom, right and top in x, y, z and w. The left inner edge, for
    // instance, is (64 + 4) / 256 and the top one (32 + 20 - 3) / 128.
    Vector4 inner = sprite->innerUV(), outer = sprite->outerUV();
    // The uv at each inner corner of the nine slices, by position.
    struct Corner {
        Vector2 at;
        Vector2 uv;
    };
    const Corner corners[] = {
        {{-100 + 4, -50 + 1}, {inner.x, inner.y}}, {{100 - 6, -50 + 1}, {inner.z, inner.y}},
        {{-100 + 4, 50 - 3}, {inner.x, inner.w}},  {{100 - 6, 50 - 3}, {inner.z, inner.w}},
        {{-100, -50}, {outer.x, outer.y}},         {{100, 50}, {outer.z, outer.w}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        bool found = false;
        for (const auto& v : img->vertexStream()) {
            // Neighbouring slices repeat a corner's position, so the loop goes on after the first
            // match and checks the coordinates of each copy. The positions are whole numbers,
            // which makes the exact comparison sound.
            if (Vector2(v.position.x, v.position.y) != c.at) continue;
            found = true;
            EXPECT_FLOAT_EQ(v.uv0.x, c.uv.x);
            EXPECT_FLOAT_EQ(v.uv0.y, c.uv.y);
        }
        // Without this, a corner missing from the mesh would pass with nothing compared.
        EXPECT_TRUE(found);
    }
}

TEST_F(GraphicTest, FilledImageGeometry)
{
    auto canvas = MakeCanvas();
    auto img = AddGraphic<Image>(canvas->rectTransform(), "Fill", {200, 100});
    img->SetSprite(Framed());
    img->SetType(Image::Type::Filled);
    // The whole rect is 200 x 100, an area of 20000. The xs field gives the outer edges expected;
    // together with the area it tells which side was filled, since two opposite halves cover the
    // same area.
    struct Case {
        const char* name;
        Image::FillMethod method;
        int32_t origin;
        bool clockwise;
        float amount;
        float area;
        std::vector<float> xs;
    } cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, 5000, {-100, -50}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, 5000, {50, 100}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, 10000, {-100, 100}},
        {"radial 360 half, clockwise from the bottom", Image::FillMethod::Radial360, 0, true, 0.5f, 10000, {-100, 0}},
        {"radial 360 half, counter-clockwise", Image::FillMethod::Radial360, 0, false, 0.5f, 10000, {0, 100}},
        {"radial 360 full", Image::FillMethod::Radial360, 0, true, 1.0f, 20000, {-100, 100}},
        {"radial 90 from the bottom-left corner", Image::FillMethod::Radial90, 0, true, 0.5f, 10000, {-100, 100}},
        {"radial 180 quarter from the bottom", Image::FillMethod::Radial180, 0, true, 0.5f, 10000, {-100, 0}},
        {"nothing below 0.001", Image::FillMethod::Horizontal, 0, true, 0.0009f, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One image serves all the cases, so each sets the four fill settings anew and inherits
        // nothing from the one before.
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(Area(*img), c.area, 1.0f);
        auto xs = Xs(*img);
        if (c.xs.empty()) {
            EXPECT_TRUE(xs.empty());
        } else {
            ASSERT_FALSE(xs.empty());
            // Only the outer edges are compared, because a radial cut may add vertices in between.
            // Radial 90 at 0.5 cuts along the diagonal: a triangle of 10000 that still spans -100
            // to 100.
            EXPECT_NEAR(xs.front(), c.xs.front(), 1e-3f);
            EXPECT_NEAR(xs.back(), c.xs.back(), 1e-3f);
        }
    }
    // The horizontal fill cuts the texture coordinates with the quad.
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillOrigin(0);
    img->SetFillAmount(0.5f);
    Canvas::ForceUpdateCanvases();
    // The sprite spans 0 to 0.5 of the texture, so half of the fill ends at 0.25.
    EXPECT_FLOAT_EQ(img->vertexStream()[2].uv0.x, 0.25f);
}

TEST_F(GraphicTest, SimpleImagePaddingAspectAndNativeSize)
{
    auto canvas = MakeCanvas();
    auto img = AddGraphic<Image>(canvas->rectTransform(), "Icon", {100, 100});
    auto tex = std::make_shared<Texture2D>(256, 256);
    SpriteGeometry g;
    g.rect = Rect(0, 0, 200, 100);
    g.padding = Vector4(20, 0, 20, 0);
    img->SetSprite(std::make_shared<Sprite>("wide", tex, g));
    img->SetPreserveAspect(true);
    Canvas::ForceUpdateCanvases();
    // Fitted to 100 x 50, centred, then the padding (10% each side) taken off.
    EXPECT_EQ(Xs(*img), (std::vector<float>{-40, 40}));
    // The fitted height is 50, so the top edge is at 25; there is no vertical padding to take off.
    EXPECT_NEAR(img->vertexStream()[1].position.y, 25.0f, 1e-4f);
    img->SetNativeSize();
    // The native size is that of the sprite's whole rect, padding included.
    EXPECT_EQ(img->rectTransform().sizeDelta(), Vector2(200, 100));

    // Binders set the sprite by reflection: a sprite, a name, or null.
    const PropertyInfo* sprite = img->GetType().FindProperty("sprite");
    ASSERT_TRUE(sprite);
    sprite->SetValue(*img, Value(std::string("gold")));
    EXPECT_EQ(img->sprite()->name(), "gold");
    sprite->SetValue(*img, Value());
    EXPECT_FALSE(img->sprite());
    img->GetType().FindProperty("fillAmount")->SetValue(*img, Value(2.0f));
    // A value set by reflection is clamped just the same: 2 becomes 1.
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(GraphicTest, RectMaskCullsWhatLiesOutside)
{
    auto canvas = MakeCanvas();
    auto viewport = AddRect(canvas->rectTransform(), "Viewport", {100, 100});
    auto mask = viewport->gameObject().AddComponent<RectMask2D>();
    auto inside = AddGraphic<Image>(*viewport, "Inside", {20, 20}, {10, 10});
    auto outside = AddGraphic<Image>(*viewport, "Outside", {20, 20}, {200, 0});
    // Both images are registered before a canvas pass has run.
    EXPECT_EQ(mask->clippableCount(), 2u);
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(inside->canvasRenderer()->cull());
    // The viewport reaches from -50 to 50, and this image from 190 to 210, so no part of it shows.
    EXPECT_TRUE(outside->canvasRenderer()->cull());
    EXPECT_TRUE(inside->clipping());
    outside->rectTransform().SetAnchoredPosition(Vector2(0, 0));
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(outside->canvasRenderer()->cull());
    outside->rectTransform().SetAnchoredPosition(Vector2(200, 0));
    Canvas::ForceUpdateCanvases();
    // The pass just before has culled the outer image again, so disabling the mask must lift that
    // by itself, with no further pass.
    mask->SetEnabled(false);
    EXPECT_FALSE(outside->canvasRenderer()->cull()) << "no mask, no culling";
    EXPECT_EQ(mask->clippableCount(), 0u);
}
