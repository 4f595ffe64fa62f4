#pragma once
// Object: the base of everything a scene holds (game objects and their components).
// Every object has a name, a process-unique instance id and a slot behind Ref<T>.
// Copying an Object (used only by Instantiate's clone hooks) gives a new identity with the same name.
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/IReflectable.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Component;

// Reflected (engine/reflection): GetType() is the exact run-time type; tables in
// engine/reflection/EngineObjects.cpp.
class Object : public IReflectable {
public:
    ZANDREL_OBJECT(Object)
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int32_t GetInstanceID() const { return instanceId_; }
    // True once Destroy was called and has come due (the object may still be in memory until the
    // end of the frame; a Ref to it tests false only once it is gone).
    bool IsDestroyed() const { return destroyRequested_; }
    // Short class name, e.g. "Transform" (from the C++ type, namespace dropped).
    virtual std::string GetTypeName() const;
    // "name (TypeName)".
    virtual std::string ToString() const;

    // Destroys the object at the end of the frame (after t seconds of game time when t > 0).
    // A game object takes its children and components with it. A Transform cannot be destroyed.
    static void Destroy(Object* obj, float t = 0.0f);
    template <typename T> static void Destroy(const Ref<T>& obj, float t = 0.0f) { Destroy(obj.object(), t); }
    // Destroys the object now, inside the call.
    static void DestroyImmediate(Object* obj);
    template <typename T> static void DestroyImmediate(const Ref<T>& obj) { DestroyImmediate(obj.object()); }
    // Keeps a root game object (or the object of a component) alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);
    template <typename T> static void DontDestroyOnLoad(const Ref<T>& obj) { DontDestroyOnLoad(obj.object()); }

    // Deep copy of a game object with its children and its components' settings. Refs held by the
    // copied components that point into the copied hierarchy point to the copies. With a parent
    // and worldPositionStays false the copy keeps the original's local placement under the parent.
    // The copy of the root is named "<name>(Clone)". Awake/OnEnable of the copies run inside the call.
    static Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent = {},
                                       bool worldPositionStays = false);
    static Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                       Ref<Transform> parent = {});
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original, Ref<Transform> parent = {},
                                       bool worldPositionStays = false);
    // Copies the component's game object and returns the copy's matching component.
    template <typename T>
    requires std::derived_from<T, Component>
    static Ref<T> Instantiate(const T& original, Ref<Transform> parent = {}, bool worldPositionStays = false);

    // First / every component of type T (class or interface) in the loaded scenes (objects kept
    // across loads included), in creation order; inactive objects only when asked.
    template <typename T> static Ref<T> FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

private:
    friend struct ObjectAccess;
    std::string name_;
    int32_t instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    bool destroyRequested_ = false;
    bool destroying_ = false;
};

} // namespace Engine
