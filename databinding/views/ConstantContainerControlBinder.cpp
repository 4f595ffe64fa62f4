/*
 * Binds a collection to a fixed rotation of views and moves each view under a chosen parent as it
 * is handed out. Start fetches the view supplier, makes the binding and adds it to the data
 * context it finds, in that order, since adding can request views immediately. OnDestroy undoes
 * the registration.
 */
#include "databinding/views/ConstantContainerControlBinder.h"

#include "databinding/BindingUtility.h"
#include "databinding/IDataContext.h"
#include "databinding/views/CollectionBinding.h"
#include "databinding/views/ContainerPreprocess.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(ConstantContainerControlBinder, Engine::Behaviour)
{
    setting("sourcePath", &ConstantContainerControlBinder::sourcePath);
    setting("container", &ConstantContainerControlBinder::container);
}

// The binding, data context and supplier are left empty in a clone, which obtains its own in
// Start.
ConstantContainerControlBinder::ConstantContainerControlBinder(const ConstantContainerControlBinder& other)
    : Engine::Cloneable<ConstantContainerControlBinder, Engine::MonoBehaviour>(other), sourcePath(other.sourcePath),
      container(other.container)
{
}

void ConstantContainerControlBinder::Start()
{
    preprocess = GetComponent<ContainerPreprocess>();
    if (!preprocess) Engine::Debug::LogError("preprocess is null", this);
    CreateBinding();
    dataContext = BindingUtility::FindDataContext(transform());
    if (dataContext)
        dataContext->AddBinding(binding);
    else
        Engine::Debug::LogError("Failed to find DataContext", this);
}

void ConstantContainerControlBinder::OnDestroy()
{
    // The data context is empty if Start never ran or found none; there is then no registration to
    // undo.
    if (dataContext) dataContext->RemoveBinding(binding);
}

void ConstantContainerControlBinder::CreateBinding()
{
    binding = std::make_shared<Corvane::DataBinding::CollectionBinding>(sourcePath, this);
}

Engine::Ref<Engine::GameObject> ConstantContainerControlBinder::CreateViewItem()
{
    if (!preprocess) return {};
    Engine::Ref<Engine::GameObject> view = preprocess->GetViewItem();
    // This runs on every hand-out, so a view that comes round again is put back under container
    // even if it was moved meanwhile.
    if (view) view->transform().SetParent(container, false);
    return view;
}

// Nothing needs returning: the supplier keeps a view in its queue even while it is in use.
void ConstantContainerControlBinder::ReleaseViewItem(const Engine::Ref<Engine::GameObject>&) {}
