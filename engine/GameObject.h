#pragma once
// GameObject: a named node of a scene with a Transform, a tag, a layer, an active flag and
// components. Create one with GameObject::Create (it goes into the scene being built or the
// active scene); the scene owns it, callers keep Ref<GameObject>.
//
// Component queries take a class or an interface type: GetComponent<IDamageable>() finds any
// component implementing IDamageable.
#include "engine/Object.h"
#include "engine/reflection/SendMessage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class Transform;
class Scene;
class Type;
namespace detail {
struct SceneStore;
}

class GameObject final : public Object {
public:
    ZANDREL_OBJECT(GameObject)
    // Calls the method of that name (registered with ZANDREL_REFLECT) on every component of this
    // object; see engine/reflection/SendMessage.h.
    void SendMessage(std::string_view methodName,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view methodName, const Value& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // A new active game object with a Transform, in the scene being built (during a scene recipe)
    // or the active scene.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // A template object kept outside every scene (a prefab): it gets no lifecycle callbacks, is
    // not found by the Find functions and survives scene loads; Instantiate it to use it.
    static Ref<GameObject> CreatePrefab(std::string name);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents active.
    bool activeInHierarchy() const;
    // Runs OnEnable / OnDisable of the affected components inside the call (Awake first for
    // components that were never active). Deactivating stops the routines of the object's
    // behaviours and of its children's.
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }
    Scene scene() const;
    // A prefab (CreatePrefab) or a child of one.
    bool isPrefab() const;
    // The resource path of the prefab this object is a nested copy of (the root of a prefab nested
    // in another one, engine/PrefabJson.h); empty otherwise. Instantiate keeps it.
    const std::string& nestedPrefab() const { return nestedPrefab_; }
    void SetNestedPrefab(std::string path) { nestedPrefab_ = std::move(path); }

    // Adds a component constructed from args. On an active object outside a scene build its
    // Awake and OnEnable run inside the call. A kind of Transform (RectTransform) replaces the
    // object's transform instead (the same one is returned when it is already of that kind).
    template <typename T, typename... Args>
    requires std::derived_from<T, Component> Ref<T> AddComponent(Args&&... args);
    // Adds a default-constructed component of a registered reflection type (for builders working
    // from data); a kind of Transform replaces the transform. Empty when the type is no component
    // class that can be made by name (abstract, no default constructor, a plain Transform).
    Ref<Component> AddComponent(const Type& type);

    template <typename T> Ref<T> GetComponent() const;
    template <typename T> bool TryGetComponent(Ref<T>& out) const
    {
        out = GetComponent<T>();
        return static_cast<bool>(out);
    }
    template <typename T> std::vector<Ref<T>> GetComponents() const;
    // This object first, then its children depth first; inactive objects only when asked.
    template <typename T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template <typename T> Ref<T> GetComponentInParent(bool includeInactive = false) const;
    template <typename T> std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAtIndex(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    // First active object with that name in the loaded scenes; a name with '/' is a path from a root.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // Internal: use Create.
    struct Key {
        explicit Key() = default;
    };
    GameObject(Key, std::string name);

private:
    friend struct ObjectAccess;
    Component* AddComponentInternal(std::unique_ptr<Component> c);
    // Puts t in place of the transform: local placement, parent, sibling place and children move
    // over; the old transform is destroyed.
    Transform* ReplaceTransform(std::unique_ptr<Transform> t);
    template <typename T> void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    detail::SceneStore* scene_ = nullptr;
    std::string tag_ = "Untagged";
    std::string nestedPrefab_;
    int32_t layer_ = 0;
    bool activeSelf_ = true;
};

} // namespace Engine

// Component and the template bodies above.
#include "engine/Component.h"
