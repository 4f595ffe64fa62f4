/*
 * Computes a rectangle from its parent's rectangle, its anchors, pivot and sizeDelta, and converts
 * between anchored and local positions. Sizes are not cached: rect() asks the parent's rect(), and
 * so on up the chain. Because only the local position is stored, a change of anchors, pivot or
 * size would shift the anchored positions of this rectangle and those below, so the setters record
 * them first and write them back afterwards. The utility functions at the end project screen
 * points onto the rectangle's plane for hit tests.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}
} // namespace

// Copies the four layout fields only. The saved members stay empty, as they carry values just
// between the two parent-change hooks.
std::unique_ptr<Transform> RectTransform::CloneTransform() const
{
    auto copy = std::make_unique<RectTransform>();
    copy->anchorMin_ = anchorMin_;
    copy->anchorMax_ = anchorMax_;
    copy->pivot_ = pivot_;
    copy->sizeDelta_ = sizeDelta_;
    return copy;
}

Rect RectTransform::parentRect() const
{
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect();
}

Rect RectTransform::rect() const
{
    Rect pr = parentRect();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and sizeDelta 10, the width is 200 * 0.5 +
    // 10 = 110; a pivot of 0.5 then puts x from -55 to 55.
    Vector2 size = Mul(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const
{
    Rect pr = parentRect();
    // The pivot picks the point between the anchors. For a parent spanning -100 to 100, anchors 0
    // and 1 and pivot 0.25 give -100 + 200 * 0.25 = -50.
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return pr.position() + Mul(pr.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const
{
    Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    Vector2 p = AnchorReference() + v;
    SetLocalPosition(Vector3(p.x, p.y, localPosition().z));
}

Vector3 RectTransform::anchoredPosition3D() const
{
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v)
{
    Vector2 p = AnchorReference() + Vector2(v.x, v.y);
    SetLocalPosition(Vector3(p.x, p.y, v.z));
}

// Recurses because a stretched child changes size with its parent, which moves the reference
// points further down. It stops at a plain Transform: rectangles under one see a zero parent rect
// and don't depend on this one.
void RectTransform::CollectBelow(std::vector<Kept>& out) const
{
    for (Transform* c : children()) {
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            out.push_back({r, r->anchoredPosition()});
            r->CollectBelow(out);
        }
    }
}

void RectTransform::Restore(const std::vector<Kept>& kept)
{
    for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchored);
}

// Everything must be read before change() runs, because anchoredPosition() is worked out from the
// current anchors and sizes. The list holds raw pointers, so change() must not destroy or reparent
// anything below.
template <class F> void RectTransform::KeepingChildren(F change)
{
    std::vector<Kept> below;
    CollectBelow(below);
    Vector2 own = anchoredPosition();
    change();
    SetAnchoredPosition(own);
    Restore(below);
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    KeepingChildren([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    KeepingChildren([&] { anchorMax_ = v; });
}

void RectTransform::SetPivot(Vector2 v)
{
    KeepingChildren([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    KeepingChildren([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves offsetMax alone. With sizeDelta 100, pivot 0.5 and
// anchored position 0, offsetMin is -50; setting -30 gives offset 20, sizeDelta 80 and anchored
// position 10, so offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v)
{
    Vector2 offset = v - offsetMin();
    Vector2 anchored = anchoredPosition() + Mul(offset, Vector2::one() - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

// Mirror of SetOffsetMin: growth is added to sizeDelta, and the pivot's share of it moves the
// anchored position, which keeps offsetMin in place.
void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 offset = v - offsetMax();
    Vector2 anchored = anchoredPosition() + Mul(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const
{
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const
{
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    int i = static_cast<int>(axis);
    Vector2 parentSize = parentRect().size();
    Vector2 d = sizeDelta_;
    // The part of the size the anchors already supply. A span of 100 and a wanted size of 150
    // leave sizeDelta 50; a size below the span makes it negative.
    float span = i == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
    (i == 0 ? d.x : d.y) = size - span;
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_, a = anchoredPosition();
    auto at = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    // Both anchors meet on the edge, so their span is zero and sizeDelta is the full size on this
    // axis. The other axis keeps its values.
    at(amin) = anchor;
    at(amax) = anchor;
    at(d) = size;
    float p = axis == 0 ? pivot_.x : pivot_.y;
    // Offsets from the top or right edge point inward, hence negative. For Right with inset 10,
    // size 50 and pivot 0.5 this is -10 - 25 = -35, which puts the right side at -35 + 25 = -10.
    at(a) = end ? -inset - size * (1.0f - p) : inset + size * p;
    KeepingChildren([&] {
        anchorMin_ = amin;
        anchorMax_ = amax;
        sizeDelta_ = d;
    });
    // Has to follow KeepingChildren, which puts the old anchored position back; the new one is
    // also measured from the new anchors.
    SetAnchoredPosition(a);
}

void RectTransform::RectChanged()
{
    KeepingChildren([] {});
}

// Runs while the old parent is still attached, since the anchored positions depend on its rect.
// AfterParentChange uses what is saved here.
void RectTransform::BeforeParentChange()
{
    savedAnchored_ = anchoredPosition();
    savedBelow_.clear();
    CollectBelow(savedBelow_);
}

void RectTransform::AfterParentChange(bool worldPositionStays)
{
    // When the world position stays, this rectangle's anchored position is allowed to change.
    // Those below are restored in both cases, as the new parent may give this rectangle another
    // size.
    if (!worldPositionStays) SetAnchoredPosition(savedAnchored_);
    Restore(savedBelow_);
    savedBelow_.clear();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint)
{
    // Without a camera, screen x and y serve directly as world x and y, and the ray starts at z
    // -100.
    Ray ray = cam ? cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0))
                  : Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
    Plane plane(rect.rotation() * Vector3::back(), rect.position());
    float distance = 0.0f;
    // On a miss worldPoint is left untouched, so callers must check the result before using it.
    if (!plane.Raycast(ray, distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    // Going to local space undoes the rectangle's rotation and scale, so the point can be compared
    // with rect() directly.
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint)
{
    if (!cam) return {worldPoint.x, worldPoint.y};
    Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

ZANDREL_REFLECT(RectTransform, Transform)
{
    setting("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    setting("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    setting("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    setting("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    setting("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    prop("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin);
    prop("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

} // namespace Engine
