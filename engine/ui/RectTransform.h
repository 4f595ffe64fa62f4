#pragma once
// RectTransform: the transform of UI objects, a rectangle placed relative to its parent's.
//   anchorMin / anchorMax  normalised points of the parent's rectangle the corners follow;
//   pivot                  normalised point of the own rectangle that sits at the position;
//   anchoredPosition       the pivot's offset from the anchor reference point (the anchors
//                          lerped by the pivot);
//   sizeDelta              size minus the anchors' span of the parent's size;
//   offsetMin / offsetMax  the corners' offsets from their anchors.
// The local position is the stored truth; anchoredPosition is read from it and the parent's rect.
// When a rectangle's size or anchors change its RectTransform children keep their anchored
// positions. A parent that is not a RectTransform (or none) counts as a zero-size rect at its origin.
// Add it with go->AddComponent<RectTransform>() (it replaces the object's Transform).
#include "engine/Transform.h"
#include "engine/math/Rect.h"

#include <array>

namespace Engine {

class Camera;

class RectTransform : public Transform {
public:
    ZANDREL_OBJECT(RectTransform)
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    std::unique_ptr<Transform> CloneTransform() const override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    // The anchored position stays and the rectangle moves around it.
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Sets the size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent at an inset with a size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The parent's rectangle (zero when the parent is not a RectTransform).
    Rect parentRect() const;

    // Engine side: the rect's size may have changed; children keep their anchored positions.
    void RectChanged();
    // The anchor reference point in the parent's local space (the local position's x and y are this
    // point plus the anchored position).
    Vector2 AnchorReference() const;

protected:
    void BeforeParentChange() override;
    void AfterParentChange(bool worldPositionStays) override;

private:
    struct Kept {
        RectTransform* rect;
        Vector2 anchored;
    };
    // The anchored positions of every RectTransform below this one, parents first.
    void CollectBelow(std::vector<Kept>& out) const;
    static void Restore(const std::vector<Kept>& kept);
    // Runs change with the anchored positions below kept.
    template <class F> void KeepingChildren(F change);
    std::vector<Kept> savedBelow_;

    Vector2 anchorMin_ = Vector2(0.5f, 0.5f);
    Vector2 anchorMax_ = Vector2(0.5f, 0.5f);
    Vector2 pivot_ = Vector2(0.5f, 0.5f);
    Vector2 sizeDelta_ = Vector2(100.0f, 100.0f);
    Vector2 savedAnchored_;
};

class RectTransformUtility {
public:
    // The point under a screen point on the rectangle's plane, in its local space; false when the
    // ray misses the plane. cam: the camera of the rectangle's canvas (nullptr for overlay canvases,
    // where world units are screen pixels).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

} // namespace Engine
