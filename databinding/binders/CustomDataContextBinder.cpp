/*
 * Feeds a nested data context from a path in the context above it. RegisterBindings looks up the
 * outer context from the parent transform, and SetSource hands each new value to the DataContext
 * found on this object. The last value is kept in context so that OnEnable can restore what
 * OnDisable cleared.
 */
#include "databinding/binders/CustomDataContextBinder.h"

#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Mirovet::CustomDataContextBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::Mirovet::CustomDataContextBinder;
    setting("path", &S::path);
    setting("unregister", &S::unregister);
    prop("Source", &Corvane::Mirovet::CustomDataContextBinder::Source,
         &Corvane::Mirovet::CustomDataContextBinder::SetSource);
}

namespace Corvane::Mirovet {

CustomDataContextBinder::CustomDataContextBinder(const CustomDataContextBinder& o)
    : Engine::Cloneable<CustomDataContextBinder, Corvane::DataBinding::BinderBase>(o), path(o.path),
      unregister(o.unregister)
{
}

bool CustomDataContextBinder::FindWidgets()
{
    // A missing DataContext is no failure here: the later uses of sourceContext test it first.
    sourceContext = GetComponent<Corvane::DataBinding::DataContext>();
    return true;
}

void CustomDataContextBinder::CreateBindings()
{
    binding = Add(path, Self(), "Source");
}

void CustomDataContextBinder::RegisterBindings()
{
    // The own object's data context is the nested one: the search starts at the parent.
    if (Engine::Transform* parent = transform().parent())
        Corvane::DataBinding::BindingUtility::AddBinding(bindingList, *parent, dataContext);
    else
        Engine::Debug::LogError("Failed to find DataContext", this);
}

void CustomDataContextBinder::SetSource(const Engine::Value& value)
{
    // Equal values stop here, so a repeated value does not set the nested source again.
    if (value == context) return;
    // With unregister set on an inactive object the value is only stored below; OnEnable delivers
    // it.
    if ((!unregister || gameObject().activeInHierarchy()) && sourceContext) sourceContext->SetSource(value);
    context = value;
}

void CustomDataContextBinder::OnEnable()
{
    if (unregister && binding && sourceContext) sourceContext->SetSource(context);
}

void CustomDataContextBinder::OnDisable()
{
    if (unregister && binding && sourceContext) sourceContext->SetSource(Engine::Value());
}

} // namespace Corvane::Mirovet
