// Rect transforms: anchors, pivot, size, offsets, corners, parent changes and screen points.
#include "UiTestSupport.h"

#include "engine/render/Camera.h"

using namespace Engine;
using UiTest::AddRect;

namespace {
// Places rects under a 200 x 100 root, which spans -100..100 by -50..50, and compares the results
// with corners worked out by hand. Most tests change anchors, sizes, offsets or parents and then
// read the world corners back, so they check the whole chain from the stored values to the final
// placement. No test steps the engine: a change to a rect or its parent has to show in the very
// next read. The last test goes the other way, from a screen point to a point inside the rect,
// with and without a camera.
class RectTransformTest : public EngineFixture {
protected:
    // A 200 x 100 root rect centred on the origin.
    Ref<RectTransform> Root()
    {
        auto rt = GameObject::Create("Root")->AddComponent<RectTransform>();
        rt->SetSizeDelta(Vector2(200, 100));
        return rt;
    }
    static void ExpectRect(const RectTransform& rt, Vector2 min, Vector2 max)
    {
        // Entries 0 and 2 are opposite corners, the minimum and the maximum, and are enough to fix
        // a rect that is not rotated.
        std::array<Vector3, 4> c;
        rt.GetWorldCorners(c);
        ExpectNear(c[0], Vector3(min.x, min.y, 0));
        ExpectNear(c[2], Vector3(max.x, max.y, 0));
    }
};
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect)
{
    auto root = Root();
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at the anchor
    // point plus the anchored position. For "top-left corner" the anchor is at (-100, 50), the
    // pivot at (-95, 45), and a 50 x 20 rect hanging from it covers (-95, 25) to (-45, 45).
    // Offsets are measured from the anchors to the rect's corners: (-95, 25) less (-100, 50) is
    // (5, -25).
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 worldMin, worldMax;
        Vector2 offsetMin, offsetMax;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {10, 0},
         {-10, -10},
         {30, 10},
         {-10, -10},
         {30, 10}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, 20}, {5, -5}, {-95, 25}, {-45, 45}, {5, -25}, {55, -5}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-90, -45},
         {90, 45},
         {10, 5},
         {-10, -5}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-100, -50}, {100, -20}, {0, 0}, {0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rt = AddRect(*root, c.name, {0, 0});
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(*rt, c.worldMin, c.worldMax);
        ExpectNear(Vector3(rt->offsetMin().x, rt->offsetMin().y, 0), Vector3(c.offsetMin.x, c.offsetMin.y, 0));
        ExpectNear(Vector3(rt->offsetMax().x, rt->offsetMax().y, 0), Vector3(c.offsetMax.x, c.offsetMax.y, 0));
        // Setting the offsets back gives the same rect.
        rt->SetOffsetMin(c.offsetMin + Vector2(1, 1));
        // The corner has just been moved by (1, 1), so this call has a real change to undo.
        rt->SetOffsetMin(c.offsetMin);
        rt->SetOffsetMax(c.offsetMax);
        ExpectRect(*rt, c.worldMin, c.worldMax);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize)
{
    auto root = Root();
    auto stretched = AddRect(*root, "Stretched", {-20, -10});
    stretched->SetAnchorMin(Vector2(0, 0));
    stretched->SetAnchorMax(Vector2(1, 1));
    // With the anchors on the parent's corners, sizeDelta is a difference from the parent's size:
    // 200 - 20 by 100 - 10 gives 180 x 90.
    stretched->SetSizeDelta(Vector2(-20, -10));
    auto corner = AddRect(*stretched, "Corner", {10, 10});
    corner->SetAnchorMin(Vector2(1, 1));
    corner->SetAnchorMax(Vector2(1, 1));
    // The top-right corner of the stretched rect is (90, 45). Five units in from it puts the
    // centre at (85, 40), and a size of 10 gives 80..90 by 35..45.
    corner->SetAnchoredPosition(Vector2(-5, -5));
    ExpectRect(*corner, {80, 35}, {90, 45});

    // Only the root is changed. The stretched rect grows to 380 x 190, and the corner rect keeps
    // its size and its distance from the corner.
    root->SetSizeDelta(Vector2(400, 200));
    ExpectRect(*stretched, {-190, -95}, {190, 95});
    ExpectRect(*corner, {180, 85}, {190, 95});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));

    // The anchors stay put, so the width of 100 is reached through sizeDelta: 100 - 400 = -300.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -300.0f);
    EXPECT_FLOAT_EQ(stretched->rect().width, 100.0f);
    // This moves the horizontal anchors to the left edge, now at x = -50. An inset of 4 and a size
    // of 20 give -46..-26, and the vertical placement is untouched.
    corner->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 4, 20);
    EXPECT_FLOAT_EQ(corner->anchorMin().x, 0.0f);
    ExpectRect(*corner, {-46, 85}, {-26, 95});
}

TEST_F(RectTransformTest, ParentChangesAndCopiesKeepTheRectValues)
{
    auto root = Root();
    auto other = AddRect(*root, "Other", {60, 60}, {50, 0});
    auto item = GameObject::Create("Item")->AddComponent<RectTransform>();
    item->SetSizeDelta(Vector2(10, 20));
    item->SetAnchoredPosition(Vector2(3, 4));
    item->SetParent(&*root, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(3, 4)) << "without world position stays, anchoredPosition is kept";
    // The item's centre stays at (3, 4) in the world although its new parent is centred at (50,
    // 0), so the anchored position has to change instead.
    item->SetParent(&*other, true);
    ExpectRect(*item, {-2, -6}, {8, 14});

    auto copy = Object::Instantiate(item->gameObject(), Ref<Transform>(&*root), false);
    // The cast gives null if the copy ended up with a plain transform, which the assertion catches
    // before anything is read through it.
    auto copyRect = Ref<RectTransform>(dynamic_cast<RectTransform*>(&copy->transform()));
    ASSERT_TRUE(copyRect) << "the copy has a RectTransform";
    EXPECT_EQ(copyRect->sizeDelta(), Vector2(10, 20));

    // Replacing a plain transform keeps the parent, the children and the placement.
    auto plain = GameObject::Create("Plain");
    plain->transform().SetParent(&*root, false);
    plain->transform().SetLocalPosition(Vector3(7, 8, 0));
    auto child = GameObject::Create("Child");
    child->transform().SetParent(&plain->transform(), false);
    // From here on the object has a different transform, so a pointer to the plain one taken
    // earlier must not be used any more.
    auto rt = plain->AddComponent<RectTransform>();
    EXPECT_EQ(&plain->transform(), rt.Get());
    EXPECT_EQ(rt->parent(), root.Get());
    EXPECT_EQ(child->transform().parent(), rt.Get());
    // "Other" and the copied item come first under the root, since "Item" itself moved below
    // "Other". The replaced transform keeps its place after them.
    EXPECT_EQ(rt->GetSiblingIndex(), 2);
    ExpectNear(rt->localPosition(), Vector3(7, 8, 0));
    // A second request returns the RectTransform already there and replaces nothing.
    EXPECT_EQ(plain->AddComponent<RectTransform>().Get(), rt.Get());
}

TEST_F(RectTransformTest, ScreenPointsToLocalPoints)
{
    auto root = Root();
    // Without a camera, screen and world coordinates coincide, so the root covers 400..600 by
    // 200..300 and (520, 240) lies (20, -10) from its centre.
    root->SetPosition(Vector3(500, 250, 0));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, Vector2(520, 240), nullptr, local));
    EXPECT_EQ(local, Vector2(20, -10));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*root, Vector2(599, 299)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*root, Vector2(601, 250)));

    // Through a camera: a rect 10 units in front of a camera at the origin, scaled 0.1.
    Screen::SetResolution(1000, 1000);
    auto cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetFieldOfView(90);
    root->SetPosition(Vector3(0, 0, 10));
    root->SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    // At 90 degrees and a distance of 10, half the view is 10 units wide. The point x = 750 is
    // halfway from the centre to the right edge, so it lies at 5 in the world, or 50 in the rect
    // at a scale of 0.1.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, Vector2(750, 500), cam.Get(), local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}
