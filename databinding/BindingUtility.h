#pragma once
// BindingUtility: property paths, attribute lookup and data-context lookup for bindings.
//
// Paths are property names joined by '.' ("Player.Level"); each segment is a public property
// registered in the reflection tables (exact, case-sensitive name). A walk looks each segment up
// on the declared type of the previous one, starting from the run-time type of the object.
//
//   BindingUtility::GetPropertyName("Player.Level")          -> "Level"
//   BindingUtility::GetBindingObject(model, "Player.Level")  -> the Player object
//   Engine::Ref<IDataContext> ctx = BindingUtility::FindDataContext(transform());
//
// Misuse throws std::invalid_argument with fixed texts ("path is null", "obj is null",
// "Invalid path <path>", "Failed to find property <path> in <obj>").
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "databinding/BinderAttributes.h"
#include "databinding/IDataContext.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"

namespace Engine {
class GameObject;
class Object;
class Transform;
class Type;
} // namespace Engine

namespace Corvane::DataBinding {

class IBinding;

class BindingUtility {
public:
    static constexpr char PathSeperatorChar = '.';

    // The last segment. "" throws "path is null"; a path ending with '.' throws "Invalid path " + path.
    static std::string GetPropertyName(std::string_view path);
    // The object that owns the path's last segment (the object itself for a one-segment path).
    // An intermediate property that holds null makes the result null.
    static Engine::Value GetBindingObject(const Engine::Value& obj, std::string_view path);
    // One property (no dots) on the object's run-time type; an unknown name is logged
    // ("Failed to find property {0} in {1}") and gives null.
    static Engine::Value GetPropertyValue(const Engine::Value& obj, std::string_view propertyName);
    // The value at the end of a dotted path; a null on the way gives null.
    static Engine::Value GetNestedPropertyValue(const Engine::Value& obj, std::string_view path);
    // Writes the value at the end of a dotted path; false when the owner of the last segment is null.
    static bool SetNestedPropertyValue(const Engine::Value& obj, std::string_view path, const Engine::Value& value);

    // The first attribute of class T on the type (and, with inherit, on its base classes); null when none.
    template <class T> static const T* GetAttribute(const Engine::Type& type, bool inherit)
    {
        for (const Engine::Type* t = &type; t; t = inherit ? t->BaseType() : nullptr)
            for (const Attribute* a : AttributeRegistry::Of(*t))
                if (auto* found = dynamic_cast<const T*>(a)) return found;
        return nullptr;
    }

    // Changes the object's own active state only when it differs from `value`.
    static void SetObjectActive(Engine::GameObject& gameObject, bool value);

    // An engine object as a binding source or target (a weak handle that reads as null once the
    // object is destroyed).
    static Engine::Value ObjectValue(const Engine::Object& obj);

    // ---- data contexts ----
    // The first IDataContext on the transform's object, then on its parent and so on up to the root.
    static Engine::Ref<IDataContext> FindDataContext(const Engine::Transform& current);
    // Hands the binding(s) to the nearest data context; logs "Failed to find DataContext" when none.
    static void AddBinding(const std::shared_ptr<IBinding>& binding, const Engine::Transform& transform,
                           Engine::Ref<IDataContext>& dataContext);
    static void AddBinding(std::span<const std::shared_ptr<IBinding>> bindings, const Engine::Transform& transform,
                           Engine::Ref<IDataContext>& dataContext);
    // Nothing when the data context is null (or gone).
    static void RemoveBinding(const std::shared_ptr<IBinding>& binding, const Engine::Ref<IDataContext>& dataContext);
    static void RemoveBinding(std::span<const std::shared_ptr<IBinding>> bindings,
                              const Engine::Ref<IDataContext>& dataContext);
};

} // namespace Corvane::DataBinding
