/*
 * Stores placement as local position, rotation and scale, and works out world values by recursing
 * up the parent chain on each call, so moving an ancestor needs no update of its descendants.
 * World setters convert their value into the parent's space, store the local result and bump the
 * counter that caches of world placement compare. Reparenting and sibling moves edit one ordered
 * list, either the parent's children or, for a root, the scene's roots. Component callbacks run
 * after those lists have been changed.
 */
#include "engine/Transform.h"

#include "engine/Log.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"

#include <algorithm>

namespace Engine {

ZANDREL_REFLECT(Transform, Component)
{
    setting("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    setting("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    prop("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    setting("localScale", &Transform::localScale, &Transform::SetLocalScale);
    prop("position", &Transform::position, &Transform::SetPosition);
    prop("rotation", &Transform::rotation, &Transform::SetRotation);
    prop("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

using detail::Runtime;

// The parent's matrix stands on the left, so a point gets the local scale, rotation and offset
// first, then those of each ancestor in turn. The cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const
{
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const
{
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p)
{
    // Inverse of position(): under an unrotated parent at x = 10 with scale 2, world x = 12 is
    // stored as local x = 1.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    detail::PlacementChanged();
}

Quaternion Transform::rotation() const
{
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q)
{
    q = Quaternion::Normalize(q);
    // Solves parent * local = q for local. Normalizing the product keeps rounding errors from
    // building up in the stored rotation.
    localRotation_ = parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q) : q;
    detail::PlacementChanged();
}

Vector3 Transform::lossyScale() const
{
    // Multiplies scales axis by axis and ignores the rotations between the levels.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 t, Space relativeTo)
{
    if (relativeTo == Space::World)
        SetPosition(position() + t);
    else
        SetPosition(position() + TransformDirection(t));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo)
{
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    Quaternion e = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * e);
    else
        SetRotation(e * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot, then turns the object by the same q. With the pivot at x =
    // 1 and the object at x = 3, 180 degrees about the y axis gives 1 - 2 = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    Vector3 d = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const
{
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse parenting to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::GetChild(int32_t index) const
{
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return *children_[static_cast<size_t>(index)];
}

Ref<Transform> Transform::Find(std::string_view path) const
{
    const Transform* t = this;
    size_t start = 0;
    // For "arm/hand" the passes take "arm" (start becomes 4), then "hand" (start becomes 9, past
    // the size of 8, which ends the loop).
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        // Empty parts are skipped, so "/arm//hand/" finds the same child as "arm/hand".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) {
                // The first sibling with the name wins and there is no backtracking: a later "arm"
                // is not tried if this one has no "hand".
                next = c;
                break;
            }
        t = next;
    }
    // t is still this when the path held no names, which counts as not found.
    if (!t || t == this) return {};
    return Ref<Transform>(const_cast<Transform*>(t));
}

namespace {
// Calls fn on a snapshot of the object's live components (a callback may change them).
template <class F> void NotifyComponents(GameObject& go, F fn)
{
    if (ObjectAccess::Destroying(go)) return;
    std::vector<Ref<Component>> list;
    for (size_t i = 0; i < go.componentCount(); ++i) list.emplace_back(go.GetComponentAtIndex(i));
    // Tested just before each call, since an earlier callback may have destroyed a component in
    // the list.
    for (auto& c : list)
        if (c && ObjectAccess::Awoken(*c)) detail::SafeCall(c.Get(), [&] { fn(*c); });
}

void NotifyChildrenChanged(Transform& parent)
{
    NotifyComponents(parent.gameObject(), [](Component& c) { ObjectAccess::OnTransformChildrenChanged(c); });
}
} // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    GameObject& go = gameObject();
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("Can not set the parent of '" + go.name() + "' to itself or one of its children", &go);
        return;
    }
    if (ObjectAccess::Destroying(go)) return;
    Vector3 lp = localPosition_, ls = localScale_;
    Quaternion lr = localRotation_;
    if (worldPositionStays) {
        // World values must be read while the old parent is still linked.
        Vector3 wp = position(), ws = lossyScale();
        Quaternion wr = rotation();
        if (newParent) {
            lp = newParent->InverseTransformPoint(wp);
            lr = Quaternion::Normalize(Quaternion::Inverse(newParent->rotation()) * wr);
            Vector3 ps = newParent->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis gives 0
            // instead of a division by zero.
            ls = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            lp = wp;
            lr = wr;
            ls = ws;
        }
    }
    auto& rt = Runtime::Get();
    Transform* oldParent = parent_;
    BeforeParentChange();
    // The relinking is passed as a callback so that the active state can be compared around it.
    rt.ChangeActivity(go, [&] {
        detail::SceneStore* scene = ObjectAccess::SceneOf(go);
        if (parent_) {
            auto& siblings = parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        } else if (scene) {
            rt.RemoveRoot(*scene, *this);
        }
        parent_ = newParent;
        if (newParent) {
            newParent->children_.push_back(this);
            detail::SceneStore* target = ObjectAccess::SceneOf(newParent->gameObject());
            if (target && target != scene) rt.MoveSubtreeToScene(go, *target);
        } else if (scene) {
            // Cannot add a duplicate: a null new parent that differs from parent_ means this was
            // not a root before.
            scene->roots.push_back(this);
        }
        localPosition_ = lp;
        localRotation_ = lr;
        localScale_ = ls;
        // Bumped once the links and local values are all in place, so a cache that recomputes sees
        // the final state.
        detail::HierarchyChanged();
    });
    AfterParentChange(worldPositionStays);
    if (oldParent) NotifyChildrenChanged(*oldParent);
    if (newParent) NotifyChildrenChanged(*newParent);
    NotifyComponents(go, [](Component& c) { ObjectAccess::OnTransformParentChanged(c); });
}

void Transform::DetachChildren()
{
    // Iterates over a copy because each SetParent call erases from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

namespace {
std::vector<Transform*>* SiblingList(Transform& t, Transform* parent)
{
    if (parent) return &ObjectAccess::Children(*parent);
    auto* scene = ObjectAccess::SceneOf(t.gameObject());
    return scene ? &scene->roots : nullptr;
}
} // namespace

int32_t Transform::GetSiblingIndex() const
{
    auto* list = SiblingList(const_cast<Transform&>(*this), parent_);
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int32_t>(it - list->begin());
}

void Transform::SetSiblingIndex(int32_t index)
{
    auto* list = SiblingList(*this, parent_);
    if (!list || list->empty()) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    auto old = static_cast<int32_t>(it - list->begin());
    list->erase(it);
    // The index is the final position, clamped after removal: in [A, B, C], moving A to 1 leaves
    // [B, C] and gives [B, A, C], and moving it to 9 clamps to 2, the end.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(list->size()));
    list->insert(list->begin() + index, this);
    if (parent_ && old != index) NotifyChildrenChanged(*parent_);
}

void Transform::SetAsLastSibling()
{
    auto* list = SiblingList(*this, parent_);
    if (list) SetSiblingIndex(static_cast<int32_t>(list->size()) - 1);
}

} // namespace Engine
