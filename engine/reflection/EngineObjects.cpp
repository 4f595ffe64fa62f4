// Reflection tables of the engine's object model, and SendMessage.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

namespace Engine {

ZANDREL_REFLECT(Object)
{
    prop("name", &Object::name, &Object::SetName);
}

ZANDREL_REFLECT(GameObject, Object)
{
    // With no setter in the table, writing this by name throws; SetActive below is the by-name way
    // to change it.
    prop("activeSelf", &GameObject::activeSelf);
    prop("activeInHierarchy", &GameObject::activeInHierarchy);
    prop("tag", &GameObject::tag, &GameObject::SetTag);
    prop("layer", &GameObject::layer, &GameObject::SetLayer);
    method("SetActive", &GameObject::SetActive);
}

ZANDREL_REFLECT(Component, Object)
{
    prop("tag", &Component::tag);
}

ZANDREL_REFLECT(Behaviour, Component)
{
    setting("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    prop("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

// Works from the exact type of the source. A property that the target's type does not have makes
// SetValue throw and is logged, and the loop goes on with the next one.
void CopySettings(const Component& from, Component& to)
{
    const Type& type = from.GetType();
    const Type& engineBase = Type::Of<Behaviour>();
    for (const PropertyInfo* p : type.GetProperties()) {
        // Skips properties declared by Behaviour or its bases: "enabled" is saved, yet its
        // declaring type is Behaviour, so it is not copied here.
        if (!p->IsSaved() || p->DeclaringType().IsAssignableFrom(engineBase)) continue;
        try {
            p->SetValue(to, p->GetValue(from));
        } catch (const std::exception& e) {
            Debug::LogWarning(
                "Instantiate: the setting " + p->Name() + " of " + type.Name() + " was not copied: " + e.what(), &from);
        }
    }
}

namespace detail {
IReflectable* ResolveObjectSlot(uint32_t slot, uint32_t generation)
{
    return ObjectSlots::Resolve(slot, generation);
}
} // namespace detail

void GameObject::SendMessage(std::string_view methodName, SendMessageOptions options) const
{
    SendMessage(methodName, Value(), options);
}

void GameObject::SendMessage(std::string_view methodName, const Value& value, SendMessageOptions options) const
{
    if (!activeInHierarchy()) return;
    // A snapshot: a receiver may add or destroy components.
    std::vector<Ref<Component>> receivers;
    // Components added by a receiver during the calls are not in this list and get no message.
    for (size_t i = 0; i < componentCount(); ++i) receivers.emplace_back(GetComponentAtIndex(i));
    bool received = false;
    for (const auto& ref : receivers) {
        Component* c = ref.Get();
        // Destroyed by an earlier receiver.
        if (!c) continue;
        const Type& type = c->GetType();
        // A null value prefers the overload without parameters, any other value the one with a
        // parameter. Each search covers the whole base chain, so a base's preferred form beats a
        // derived class's other form.
        const MethodInfo* m = type.FindMethod(methodName, value.IsNull() ? 0 : 1);
        if (!m) m = type.FindMethod(methodName, value.IsNull() ? 1 : 0);
        if (!m) continue;
        // Set before the call, so a method that throws still counts as a receiver and no warning
        // follows.
        received = true;
        try {
            if (m->ParameterCount() == 0)
                m->Invoke(*c);
            else
                m->Invoke(*c, {value});
        } catch (const std::exception& e) {
            Debug::LogException(e, c);
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogWarning("SendMessage " + std::string(methodName) + " has no receiver!", this);
}

} // namespace Engine
