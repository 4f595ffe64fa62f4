#pragma once
// Helpers shared by the collection and list bindings (source files only).
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding::detail {

// The boxed object as interface T; null for values, other objects and engine objects that are gone.
template <class T> T* As(const Engine::Value& v)
{
    Engine::IReflectable* r = v.AsReflectable();
    return r ? dynamic_cast<T*>(r) : nullptr;
}

// Gives an item view's root data context its element (null: unbinds it). Nothing for a view that
// is gone or has no data context.
inline void SetViewSource(const Engine::Ref<Engine::GameObject>& view, const Engine::Value& element)
{
    if (!view) return;
    if (Engine::Ref<IDataContext> context = view->GetComponent<IDataContext>()) context->SetSource(element);
}

} // namespace Corvane::DataBinding::detail
