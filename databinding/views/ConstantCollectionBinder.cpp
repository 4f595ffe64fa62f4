/*
 * Feeds a collection binding with views borrowed from the container component on the same object.
 * Start looks up the container and registers the binding; from then on the binding calls
 * CreateViewItem and ReleaseViewItem, which pass the request on. OnDestroy takes the binding out
 * again, which matters because the binding points back at this object without owning it.
 */
#include "databinding/views/ConstantCollectionBinder.h"

#include "databinding/BindingUtility.h"
#include "databinding/IDataContext.h"
#include "databinding/views/CollectionBinding.h"
#include "databinding/views/ConstantViewContainer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(ConstantCollectionBinder, Engine::Behaviour)
{
    setting("collectionPath", &ConstantCollectionBinder::collectionPath);
}

// Only the path is copied. A clone makes its own binding in Start, since a shared one would keep
// asking the original for views.
ConstantCollectionBinder::ConstantCollectionBinder(const ConstantCollectionBinder& other)
    : Engine::Cloneable<ConstantCollectionBinder, Engine::MonoBehaviour>(other), collectionPath(other.collectionPath)
{
}

void ConstantCollectionBinder::Start()
{
    // The lookup must come before CreateBinding, because adding the binding can request views at
    // once. Without a container the binding is still made, but each request yields an empty view.
    viewContainer = GetComponent<ConstantViewContainer>();
    if (!viewContainer) Engine::Debug::LogError("Require ConstantViewContainer Component", this);
    CreateBinding();
}

void ConstantCollectionBinder::OnDestroy()
{
    BindingUtility::RemoveBinding(bindingList, dataContext);
}

void ConstantCollectionBinder::CreateBinding()
{
    collectionBinding = std::make_shared<Corvane::DataBinding::CollectionBinding>(collectionPath, this);
    bindingList = {collectionBinding};
    BindingUtility::AddBinding(bindingList, transform(), dataContext);
}

Engine::Ref<Engine::GameObject> ConstantCollectionBinder::CreateViewItem()
{
    return viewContainer ? viewContainer->GetViewItem() : Engine::Ref<Engine::GameObject>();
}

void ConstantCollectionBinder::ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view)
{
    if (viewContainer) viewContainer->ReleaseViewItem(view);
}
