// The stencil Mask: what it clips and culls, the raycasts it rejects, its drawing materials, and how
// it combines with nested masks and RectMask2D.
#include "UiTestSupport.h"

#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

using namespace Engine;
using UiTest::AddRect;

namespace {
class MaskTest : public UiTest::CanvasFixture {
protected:
    // On a 1000 x 500 overlay canvas (canvas space centred on the screen): a full-screen backdrop,
    // and a 100 x 100 masked viewport at the centre with three children: one inside, one across its
    // right edge, one wholly outside.
    void SetUp() override
    {
        CanvasFixture::SetUp();
        backdrop = Add(canvas->rectTransform(), "Backdrop", {1000, 500});
        viewport = Add(canvas->rectTransform(), "Viewport", {100, 100});
        mask = viewport->gameObject().AddComponent<Mask>();
        inside = Add(viewport->rectTransform(), "Inside", {20, 20}, {10, 10});
        across = Add(viewport->rectTransform(), "Across", {40, 20}, {50, 0});
        outside = Add(viewport->rectTransform(), "Outside", {20, 20}, {200, 0});
    }
    static Ref<Image> Add(Transform& parent, const std::string& name, Vector2 size, Vector2 at = {})
    {
        return AddRect(parent, name, size, at)->gameObject().AddComponent<Image>();
    }
    static bool Culled(const Graphic& g) { return g.canvasRenderer()->cull(); }
    static int32_t Stencil(const Graphic& g, const char* property)
    {
        auto m = g.canvasRenderer()->GetMaterial(0);
        return m ? m->GetInt(property) : -1;
    }
    std::string TopAt(Vector2 screenPoint) const
    {
        auto top = EventSystem::current()->RaycastTop(screenPoint);
        return top.isValid() ? top.gameObject->name() : "<nothing>";
    }
    Ref<Image> backdrop, viewport, inside, across, outside;
    Ref<Mask> mask;
};
} // namespace

TEST_F(MaskTest, ChildrenOutsideTheMaskAreClippedCulledAndNotHit)
{
    Step(0.016f);
    const Rect viewRect(-50, -50, 100, 100);
    for (const Ref<Image>& g : {inside, across, outside}) {
        SCOPED_TRACE(g->name());
        EXPECT_TRUE(g->clipping());
        EXPECT_EQ(g->stencilDepth(), 1);
        EXPECT_EQ(g->clipRect(), viewRect);
    }
    EXPECT_FALSE(Culled(*inside));
    EXPECT_FALSE(Culled(*across)) << "partly inside";
    EXPECT_TRUE(Culled(*outside));
    EXPECT_EQ(viewport->stencilDepth(), 0) << "a mask does not mask its own graphic";
    EXPECT_FALSE(Culled(*viewport));

    // The part of "Across" outside the viewport is not there for a touch: the backdrop gets it.
    EXPECT_EQ(TopAt({500 + 40, 250}), "Across");
    EXPECT_EQ(TopAt({500 + 60, 250}), "Backdrop");
    EXPECT_EQ(TopAt({500 + 200, 250}), "Backdrop");

    // Moved inside, the culled child shows again; the mask's own rect moving takes its clip along.
    outside->rectTransform().SetAnchoredPosition(Vector2(-30, 0));
    Step(0.016f);
    EXPECT_FALSE(Culled(*outside));
    viewport->rectTransform().SetAnchoredPosition(Vector2(300, 0));
    Step(0.016f);
    EXPECT_EQ(inside->clipRect(), Rect(250, -50, 100, 100));
    EXPECT_EQ(TopAt({500 + 300 + 10, 250 + 10}), "Inside");
}

TEST_F(MaskTest, AHiddenMaskGraphicStillMasksAndTakesTouches)
{
    Step(0.016f);
    EXPECT_TRUE(viewport->canvasRenderer()->hasGeometry());
    EXPECT_EQ(Stencil(*viewport, "_StencilOp"), static_cast<int32_t>(StencilMaterial::Op::Replace));
    EXPECT_EQ(Stencil(*viewport, "_ColorMask"), StencilMaterial::ColorMaskAll);
    EXPECT_EQ(Stencil(*inside, "_StencilComp"), static_cast<int32_t>(StencilMaterial::Compare::Equal));
    EXPECT_EQ(Stencil(*inside, "_Stencil"), 1);

    EXPECT_EQ(TypeRegistry::Find("Engine.Mask"), &mask->GetType());
    mask->GetType().FindProperty("showMaskGraphic")->SetValue(*mask, Value(false));
    EXPECT_FALSE(mask->showMaskGraphic());
    Step(0.016f);
    EXPECT_FALSE(viewport->canvasRenderer()->hasGeometry()) << "not drawn";
    EXPECT_EQ(Stencil(*viewport, "_ColorMask"), 0);
    EXPECT_TRUE(Culled(*outside)) << "still masking";
    EXPECT_TRUE(inside->canvasRenderer()->hasGeometry());
    EXPECT_EQ(TopAt({500 - 40, 250 - 40}), "Viewport") << "still a raycast target";

    // A copy keeps the setting.
    auto copy = Object::Instantiate(viewport->gameObject(), Ref<Transform>(&canvas->transform()));
    EXPECT_FALSE(copy->GetComponent<Mask>()->showMaskGraphic());
}

TEST_F(MaskTest, TurningTheMaskOffOrItsGraphicOffChangesWhatShows)
{
    Step(0.016f);
    ASSERT_TRUE(Culled(*outside));
    mask->SetEnabled(false);
    Step(0.016f);
    for (const Ref<Image>& g : {inside, across, outside}) {
        SCOPED_TRACE(g->name());
        EXPECT_FALSE(g->clipping());
        EXPECT_EQ(g->stencilDepth(), 0);
        EXPECT_FALSE(Culled(*g));
        EXPECT_EQ(g->canvasRenderer()->GetMaterial(0), Graphic::defaultGraphicMaterial());
    }
    EXPECT_EQ(viewport->canvasRenderer()->GetMaterial(0), Graphic::defaultGraphicMaterial());
    EXPECT_EQ(TopAt({500 + 200, 250}), "Outside");

    // Enabled again, but with its graphic off: no stencil is written, so nothing below shows.
    mask->SetEnabled(true);
    viewport->SetEnabled(false);
    Step(0.016f);
    EXPECT_TRUE(Culled(*inside));
    EXPECT_EQ(TopAt({500 + 10, 250 + 10}), "Backdrop");
    viewport->SetEnabled(true);
    Step(0.016f);
    EXPECT_FALSE(Culled(*inside));
    // A graphic that is not maskable ignores the masks.
    outside->SetMaskable(false);
    Step(0.016f);
    EXPECT_FALSE(Culled(*outside));
    EXPECT_FALSE(outside->clipping());
    EXPECT_EQ(TopAt({500 + 200, 250}), "Backdrop") << "raycasts are still refused outside the mask";
}

TEST_F(MaskTest, NestedMasksAndARectMaskIntersect)
{
    // An inner mask (10..70 in canvas space) across the viewport's top-right corner, a RectMask2D
    // below it.
    auto inner = Add(viewport->rectTransform(), "Inner", {60, 60}, {40, 40});
    inner->gameObject().AddComponent<Mask>();
    auto deep = Add(inner->rectTransform(), "Deep", {60, 60});
    auto clipper = AddRect(inner->rectTransform(), "Clipper", {60, 20}, {0, -10});
    clipper->gameObject().AddComponent<RectMask2D>();
    auto clipped = Add(*clipper, "Clipped", {10, 10});
    auto below = Add(*clipper, "Below", {10, 10}, {0, -16});
    Step(0.016f);
    EXPECT_EQ(inner->stencilDepth(), 1);
    EXPECT_EQ(deep->stencilDepth(), 2);
    EXPECT_EQ(deep->clipRect(), Rect(10, 10, 40, 40)) << "viewport (-50..50) with inner (10..70)";
    EXPECT_EQ(Stencil(*deep, "_Stencil"), 3);
    EXPECT_EQ(Stencil(*inner, "_Stencil"), 3) << "the inner mask writes its bit where the outer one's is set";
    EXPECT_EQ(Stencil(*inner, "_StencilReadMask"), 1);
    EXPECT_EQ(Stencil(*inner, "_StencilComp"), static_cast<int32_t>(StencilMaterial::Compare::Equal));

    EXPECT_TRUE(clipped->clipping());
    EXPECT_EQ(clipped->clipRect(), Rect(10, 20, 40, 20)) << "the RectMask2D (10..70, 20..40) within both masks";
    EXPECT_FALSE(Culled(*clipped));
    EXPECT_TRUE(Culled(*below)) << "inside both masks but outside the RectMask2D";
    Object::Destroy(inner->gameObject().GetComponent<Mask>());
    Step(0.016f);
    Step(0.016f);
    EXPECT_EQ(deep->stencilDepth(), 1);
    EXPECT_EQ(deep->clipRect(), Rect(-50, -50, 100, 100));
}
