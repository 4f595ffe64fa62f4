/*
 * Turns dotted property paths into reads and writes on reflected objects, and hands bindings to
 * the nearest data context above a transform. GetBindingObject, GetNestedPropertyValue and
 * SetNestedPropertyValue share one route: CheckArguments, then Split, then Walk over all the
 * segments, or all but the last when the owner is wanted. On that route an unknown name throws,
 * while a null value on the way only leads to null or false. AddBinding gives back the context it
 * found, which the caller keeps for RemoveBinding.
 */
#include "databinding/BindingUtility.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "databinding/IBinding.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

namespace {

// The parts are views into path, so they must not outlive its characters. "Player.Level" has its
// dot at 6, giving "Player" and then, from 7, "Level". There is at least one part, and empty ones
// are kept: "A..B" gives "A", "" and "B", leaving the property lookup to judge them.
std::vector<std::string_view> Split(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find(BindingUtility::PathSeperatorChar, start);
        if (dot == std::string_view::npos) {
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

// Callers pass the root object and the whole path, so the message does not tell which segment
// failed.
[[noreturn]] void ThrowMissing(std::string_view path, const Engine::Value& obj)
{
    throw std::invalid_argument(fmt::format("Failed to find property {0} in {1}", path, obj.ToString()));
}

// The type is carried beside the object so that names can still be checked once the object is
// null.
struct WalkResult {
    Engine::Value object;
    const Engine::Type* type = nullptr;
};

// Reads the first `count` segments. Each is looked up on the declared type of the one before
// (the run-time type of obj for the first); a null object stays null to the end.
WalkResult Walk(const Engine::Value& obj, std::string_view path, const std::vector<std::string_view>& segments,
                size_t count)
{
    WalkResult r{obj, obj.GetType()};
    for (size_t i = 0; i < count; ++i) {
        const Engine::PropertyInfo* property = r.type ? r.type->FindProperty(segments[i]) : nullptr;
        if (!property) ThrowMissing(path, obj);
        // With a null Player, "Player.Level" still looks up Level on the declared type, so a
        // misspelt name throws whether or not the data is there yet.
        if (!r.object.IsNull()) r.object = property->GetValue(r.object);
        // Past the first segment, a property that only a derived class adds is not found, even if
        // the value is of that class.
        r.type = &property->DeclaredType();
    }
    return r;
}

// The object is tested first, so two bad arguments report "obj is null".
void CheckArguments(const Engine::Value& obj, std::string_view path, const char* emptyPathMessage)
{
    if (obj.IsNull()) throw std::invalid_argument("obj is null");
    if (path.empty()) throw std::invalid_argument(emptyPathMessage);
}

} // namespace

std::string BindingUtility::GetPropertyName(std::string_view path)
{
    if (path.empty()) throw std::invalid_argument("path is null");
    const size_t dot = path.rfind(PathSeperatorChar);
    if (dot == std::string_view::npos) return std::string(path);
    const size_t start = dot + 1;
    // Only the end of the path is checked: ".Level" gives "Level", while "Player." has start 7
    // equal to its size and falls through to the throw.
    if (start < path.size()) return std::string(path.substr(start));
    throw std::invalid_argument("Invalid path " + std::string(path));
}

Engine::Value BindingUtility::GetBindingObject(const Engine::Value& obj, std::string_view path)
{
    CheckArguments(obj, path, "path is null");
    // The last segment is not looked up here, so a path without a dot returns obj even if it has
    // no such property.
    if (path.find(PathSeperatorChar) == std::string_view::npos) return obj;
    const auto segments = Split(path);
    return Walk(obj, path, segments, segments.size() - 1).object;
}

Engine::Value BindingUtility::GetPropertyValue(const Engine::Value& obj, std::string_view propertyName)
{
    CheckArguments(obj, propertyName, "propertyName is null");
    const Engine::Type* type = obj.GetType();
    const Engine::PropertyInfo* property = type ? type->FindProperty(propertyName) : nullptr;
    if (!property) {
        Engine::Debug::LogError(fmt::format("Failed to find property {0} in {1}", propertyName,
                                            type ? type->FullName() : std::string("null")));
        return Engine::Value();
    }
    return property->GetValue(obj);
}

Engine::Value BindingUtility::GetNestedPropertyValue(const Engine::Value& obj, std::string_view path)
{
    CheckArguments(obj, path, "propertyName is null");
    const auto segments = Split(path);
    return Walk(obj, path, segments, segments.size()).object;
}

bool BindingUtility::SetNestedPropertyValue(const Engine::Value& obj, std::string_view path, const Engine::Value& value)
{
    CheckArguments(obj, path, "propertyName is null");
    const auto segments = Split(path);
    WalkResult owner = Walk(obj, path, segments, segments.size() - 1);
    // The name is checked before the owner is tested for null, so an unknown last segment throws
    // and false is left to mean a null owner.
    const Engine::PropertyInfo* property = owner.type ? owner.type->FindProperty(segments.back()) : nullptr;
    if (!property) ThrowMissing(path, obj);
    if (owner.object.IsNull()) return false;
    property->SetValue(owner.object, value);
    return true;
}

void BindingUtility::SetObjectActive(Engine::GameObject& gameObject, bool value)
{
    if (gameObject.activeSelf() != value) gameObject.SetActive(value);
}

Engine::Value BindingUtility::ObjectValue(const Engine::Object& obj)
{
    return Engine::Value::From(Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(&obj)));
}

Engine::Ref<IDataContext> BindingUtility::FindDataContext(const Engine::Transform& current)
{
    return current.gameObject().GetComponentInParent<IDataContext>(true);
}

void BindingUtility::AddBinding(const std::shared_ptr<IBinding>& binding, const Engine::Transform& transform,
                                Engine::Ref<IDataContext>& dataContext)
{
    // Assigned before the test, so after a failed search the caller holds null and a later
    // RemoveBinding does nothing.
    dataContext = FindDataContext(transform);
    if (!dataContext) {
        Engine::Debug::LogError("Failed to find DataContext", &transform);
        return;
    }
    dataContext->AddBinding(binding);
}

void BindingUtility::AddBinding(std::span<const std::shared_ptr<IBinding>> bindings, const Engine::Transform& transform,
                                Engine::Ref<IDataContext>& dataContext)
{
    // One search serves the whole span, so its bindings go to the same context.
    dataContext = FindDataContext(transform);
    if (!dataContext) {
        Engine::Debug::LogError("Failed to find DataContext", &transform);
        return;
    }
    dataContext->AddBinding(bindings);
}

void BindingUtility::RemoveBinding(const std::shared_ptr<IBinding>& binding,
                                   const Engine::Ref<IDataContext>& dataContext)
{
    // Uses the context stored by AddBinding instead of searching again, because the transform may
    // have a different parent by now.
    if (IDataContext* dc = dataContext.Get()) dc->RemoveBinding(binding);
}

void BindingUtility::RemoveBinding(std::span<const std::shared_ptr<IBinding>> bindings,
                                   const Engine::Ref<IDataContext>& dataContext)
{
    if (IDataContext* dc = dataContext.Get()) dc->RemoveBinding(bindings);
}

} // namespace Corvane::DataBinding
