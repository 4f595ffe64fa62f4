#pragma once
// Component: a part of a game object. Behaviour adds the enabled switch; MonoBehaviour (in
// MonoBehaviour.h) adds the per-frame callbacks and routines.
//
// Lifecycle hooks are virtual and called by the engine only (see engine/README.md):
//   Awake     once, when the component is first on an active object (after a scene build or an
//             Instantiate finishes, for the objects created together);
//   OnEnable  each time it becomes enabled and active;  OnDisable  the reverse;
//   OnDestroy once, when destroyed, if Awake ran.
//
// Instantiate copies a component through Clone(). Derive through Cloneable<Derived, Base> to get
// it: the copy constructor copies the fields; a class that cannot be copied is default-constructed
// instead and gets the saved settings of its reflection table (CopySettings below).
#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class Component : public Object {
public:
    ZANDREL_OBJECT(Component)
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    // A component's name is its game object's name.
    const std::string& name() const override { return gameObject_ ? gameObject_->name() : Object::name(); }
    void SetName(std::string name) override
    {
        if (gameObject_)
            gameObject_->SetName(std::move(name));
        else
            Object::SetName(std::move(name));
    }
    const std::string& tag() const { return gameObject_->tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

    // The game object's SendMessage (engine/reflection/SendMessage.h).
    void SendMessage(std::string_view methodName,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const
    {
        gameObject_->SendMessage(methodName, options);
    }
    void SendMessage(std::string_view methodName, const Value& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const
    {
        gameObject_->SendMessage(methodName, value, options);
    }
    template <typename T> Ref<T> GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <typename T> bool TryGetComponent(Ref<T>& out) const { return gameObject_->TryGetComponent<T>(out); }
    template <typename T> std::vector<Ref<T>> GetComponents() const { return gameObject_->GetComponents<T>(); }
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        return gameObject_->GetComponentsInChildren<T>(includeInactive);
    }
    template <typename T> Ref<T> GetComponentInParent(bool includeInactive = false) const
    {
        return gameObject_->GetComponentInParent<T>(includeInactive);
    }
    template <typename T> std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const
    {
        return gameObject_->GetComponentsInParent<T>(includeInactive);
    }

    // A fresh component with this one's settings, or nullptr when the class has no clone hook
    // (Instantiate then leaves it out and logs a warning).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's children were added, removed or reordered (Transform::SetParent, sibling moves).
    virtual void OnTransformChildrenChanged() {}
    // The object got a new parent.
    virtual void OnTransformParentChanged() {}
    // Behaviours answer their enabled switch; other components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }

private:
    friend struct ObjectAccess;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool pendingBuild_ = false;
};

class Behaviour : public Component {
public:
    ZANDREL_OBJECT(Behaviour)
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    // Runs OnEnable / OnDisable inside the call when the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    bool IsEnabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

// Copies the saved settings (the setting() entries of the reflection tables) of from's class and of
// its bases below Behaviour onto to, a component of the same class. A setting that cannot be
// copied is logged and skipped.
void CopySettings(const Component& from, Component& to);

// CRTP clone hook: class Foo : public Cloneable<Foo, MonoBehaviour> { ... };
// A class that cannot be copied may add `void OnCopiedFrom(const Foo& original)`, called after its
// settings were copied, for what a plain copy of a setting would get wrong.
template <typename Derived, typename Base> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        const auto& self = static_cast<const Derived&>(*this);
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(self);
        } else {
            static_assert(std::is_default_constructible_v<Derived>,
                          "a Cloneable component needs a copy constructor or a default constructor");
            auto copy = std::make_unique<Derived>();
            CopySettings(self, *copy);
            if constexpr (requires(Derived & d) { d.OnCopiedFrom(self); }) copy->OnCopiedFrom(self);
            return copy;
        }
    }
};

// ---- template bodies of GameObject and Object ----

template <typename T, typename... Args>
requires std::derived_from<T, Component> Ref<T> GameObject::AddComponent(Args&&... args)
{
    static_assert(!std::is_same_v<T, Transform>, "a game object has exactly one Transform");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* same = dynamic_cast<T*>(transform_)) return Ref<T>(same);
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = t.get();
        ReplaceTransform(std::move(t));
        return Ref<T>(raw);
    }
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Ref<T> r(raw);
    AddComponentInternal(std::move(c));
    return r;
}

template <typename T> Ref<T> GameObject::GetComponent() const
{
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) return Ref<T>(p);
    return {};
}

template <typename T> std::vector<Ref<T>> GameObject::GetComponents() const
{
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) out.emplace_back(p);
    return out;
}

namespace detail {
// Internal helpers for the queries below.
size_t ChildCount(const GameObject& go);
GameObject* ChildAt(const GameObject& go, size_t i);
GameObject* ParentObjectOf(const GameObject& go);
// Instantiate that also answers the copy of one object of the original hierarchy.
Ref<GameObject> InstantiateMapped(const GameObject& original, Ref<Transform> parent, bool worldPositionStays,
                                  const Object* find, Object** copyOfFind);
// A copy of a template inside the prefab store (under parent, or as a new template root), keeping
// the original's name and local placement: for builders that assemble templates from others.
Ref<GameObject> InstantiateTemplate(const GameObject& original, Transform* parent);
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject&)>& fn);
} // namespace detail

template <typename T>
void GameObject::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (auto* p = dynamic_cast<T*>(c.get())) {
            out.emplace_back(p);
            if (firstOnly) return;
        }
    }
    size_t n = detail::ChildCount(*this);
    for (size_t i = 0; i < n; ++i) {
        detail::ChildAt(*this, i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T> Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Ref<T>() : out.front();
}

template <typename T> std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T> Ref<T> GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* go = this; go; go = detail::ParentObjectOf(*go)) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto r = go->GetComponent<T>()) return r;
    }
    return {};
}

template <typename T> std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const
{
    std::vector<Ref<T>> out;
    for (const GameObject* go = this; go; go = detail::ParentObjectOf(*go)) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& r : go->GetComponents<T>()) out.push_back(r);
    }
    return out;
}

template <typename T> Ref<T> Object::FindObjectOfType(bool includeInactive)
{
    Ref<T> found;
    detail::ForEachLoadedObject(includeInactive, [&](GameObject& go) {
        for (size_t i = 0; i < go.componentCount(); ++i) {
            if (auto* p = dynamic_cast<T*>(go.GetComponentAtIndex(i))) {
                found = Ref<T>(p);
                return false;
            }
        }
        return true;
    });
    return found;
}

template <typename T> std::vector<Ref<T>> Object::FindObjectsOfType(bool includeInactive)
{
    std::vector<Ref<T>> out;
    detail::ForEachLoadedObject(includeInactive, [&](GameObject& go) {
        for (size_t i = 0; i < go.componentCount(); ++i)
            if (auto* p = dynamic_cast<T*>(go.GetComponentAtIndex(i))) out.emplace_back(p);
        return true;
    });
    return out;
}

template <typename T>
requires std::derived_from<T, Component> Ref<T> Object::Instantiate(const T& original, Ref<Transform> parent,
                                                                    bool worldPositionStays)
{
    Object* mapped = nullptr;
    Ref<GameObject> copy =
        detail::InstantiateMapped(original.gameObject(), parent, worldPositionStays, &original, &mapped);
    if (!copy || !mapped) return {};
    return Ref<T>(dynamic_cast<T*>(mapped));
}

} // namespace Engine
