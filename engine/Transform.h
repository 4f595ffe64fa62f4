#pragma once
// Transform: placement of a game object and its place in the hierarchy.
// Local values are relative to the parent; world values are computed through the parents.
// Children are kept in sibling order. Reparenting may move the object into the parent's scene
// and runs OnEnable / OnDisable where the object's active-in-hierarchy state changes; then the
// components of the old and new parents get OnTransformChildrenChanged and the object's own
// components OnTransformParentChanged (sibling moves notify the parent's components too).
// A game object's transform may be replaced by a derived kind (RectTransform) with
// AddComponent<Kind>(); the local placement, parent and children carry over, Refs to the old
// transform test false.
#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"

#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World = 0, Self = 1 };

namespace detail {
// Counts changes of placement and hierarchy (any transform, any collider shape); caches of world
// placement (the physics world) compare it to know when to recompute.
inline uint64_t placementEpoch = 0;
inline void PlacementChanged()
{
    ++placementEpoch;
}
// Counts changes of parents only.
inline uint64_t hierarchyEpoch = 0;
inline void HierarchyChanged()
{
    ++hierarchyEpoch;
    ++placementEpoch;
}
} // namespace detail

class Transform : public Component {
public:
    ZANDREL_OBJECT(Transform)
    Transform() = default;
    // A copy of a derived transform's own settings for Instantiate (nullptr: a plain Transform).
    virtual std::unique_ptr<Transform> CloneTransform() const { return nullptr; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p)
    {
        localPosition_ = p;
        detail::PlacementChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q)
    {
        localRotation_ = Quaternion::Normalize(q);
        detail::PlacementChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s)
    {
        localScale_ = s;
        detail::PlacementChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, exact for unrotated or uniformly scaled hierarchies.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q)
    {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetForward(Vector3 v) { SetRotation(Quaternion::LookRotation(v)); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void SetRight(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetUp(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Local point -> world point (position, rotation and scale).
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Direction: rotation only.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    // Vector: rotation and scale.
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 t, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Same as SetParent(parent, true).
    void SetParent(Transform* parent) { SetParent(parent, true); }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    // Parenting under itself or a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays);
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true)
    {
        SetParent(parent.Get(), worldPositionStays);
    }
    Transform& root();
    bool IsChildOf(const Transform& other) const;

    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // Throws std::out_of_range("Transform child out of bounds") for a bad index.
    Transform& GetChild(int32_t index) const;
    // Child by name, or by a path of names separated by '/'; inactive children included.
    Ref<Transform> Find(std::string_view path) const;
    void DetachChildren();

    // Position among its siblings (among the scene's roots for a root).
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Sibling list (internal; use childCount/GetChild).
    const std::vector<Transform*>& children() const { return children_; }

protected:
    // Around a parent change (derived kinds keep their own values).
    virtual void BeforeParentChange() {}
    virtual void AfterParentChange(bool worldPositionStays) { (void)worldPositionStays; }

private:
    friend struct ObjectAccess;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace Engine
