/*
 * Keeps a list of bindings in step with one source. SetSource walks the list to bind or unbind,
 * while AddBinding and RemoveBinding apply the current source to a single binding. Every Bind and
 * Unbind call goes through BindOne or UnbindOne, which turn a std::exception into a log entry so
 * that one failure does not stop a walk.
 */
#include "databinding/DataContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "databinding/IBinding.h"
#include "databinding/detail/ObjectText.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::DataContext, Engine::Behaviour) {}

namespace Corvane::DataBinding {

void DataContext::SetSource(const Engine::Value& value)
{
    if (!value.IsNull())
        BindSource(value);
    else
        UnbindSource();
}

void DataContext::BindSource(const Engine::Value& value)
{
    // HasSource rather than IsNull, so bindings to an engine object destroyed in the meantime are
    // still unbound before the new source replaces it.
    if (HasSource()) UnbindSource();
    source = value;
    // A binding may change the list while it binds (a binder adding another): walk a snapshot.
    const auto snapshot = bindingList;
    // The source is tested again for each binding because a Bind call may clear it. A binding
    // added during the walk is not in the snapshot; AddBinding binds it itself, as the source is
    // already stored.
    for (const auto& binding : snapshot)
        if (!source.IsNull()) BindOne(*binding);
}

void DataContext::UnbindSource()
{
    if (!HasSource()) return;
    // Cleared before the walk, so a binding added while others unbind is not bound to the outgoing
    // source, and a nested call returns early.
    source = Engine::Value();
    const auto snapshot = bindingList;
    for (const auto& binding : snapshot) UnbindOne(*binding);
}

void DataContext::BindOne(IBinding& binding)
{
    try {
        binding.Bind(source);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("{0} failed to bind {1}: {2}", ToString(), binding.ToString(), e.what()),
                                this);
    }
}

void DataContext::UnbindOne(IBinding& binding)
{
    try {
        binding.Unbind();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("{0} failed to unbind {1}: {2}", ToString(), binding.ToString(), e.what()),
                                this);
    }
}

void DataContext::AddBinding(const std::shared_ptr<IBinding>& binding)
{
    if (!binding) return;
    // Compares pointers, so the same binding object is held once and is not bound a second time.
    if (std::find(bindingList.begin(), bindingList.end(), binding) != bindingList.end()) {
        Engine::Debug::LogWarning(fmt::format("Binding {0} is already added.", binding->ToString()), this);
        return;
    }
    bindingList.push_back(binding);
    if (!source.IsNull()) BindOne(*binding);
}

void DataContext::AddBinding(std::span<const std::shared_ptr<IBinding>> bindings)
{
    for (const auto& binding : bindings) AddBinding(binding);
}

void DataContext::RemoveBinding(const std::shared_ptr<IBinding>& binding)
{
    if (!binding) return;
    auto it = std::find(bindingList.begin(), bindingList.end(), binding);
    if (it == bindingList.end()) {
        Engine::Debug::LogWarning(fmt::format("Unknown binding {0}.", binding->ToString()), this);
        return;
    }
    bindingList.erase(it);
    // A binding whose Bind threw stays in the list, so Unbind can also reach one that never
    // finished binding.
    if (HasSource()) UnbindOne(*binding);
}

void DataContext::RemoveBinding(std::span<const std::shared_ptr<IBinding>> bindings)
{
    for (const auto& binding : bindings) RemoveBinding(binding);
}

std::string DataContext::ToString() const
{
    return "DataContext (" + detail::Hex8(GetInstanceID()) + ")";
}

} // namespace Corvane::DataBinding
