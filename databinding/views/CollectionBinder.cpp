/*
 * Connects a collection in the data context to the views that display it. Start checks the
 * template, picks the pool and then calls CreateBinding, which builds the bindings and registers
 * them with a context. From then on the CollectionBinding does the tracking and calls back through
 * CreateViewItem and ReleaseViewItem whenever it needs a view or gives one up.
 */
#include "databinding/views/CollectionBinder.h"

#include <fmt/format.h>

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/IDataContext.h"
#include "databinding/views/CollectionBinding.h"
#include "databinding/views/ICollectionView.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::CollectionBinder, Engine::Behaviour)
{
    using S = Corvane::DataBinding::CollectionBinder;
    prop("CollectionView", &S::CollectionView);
    setting("collectionPath", &S::collectionPath);
    setting("collectionViewPath", &S::collectionViewPath);
    setting("viewTemplate", &S::viewTemplate);
    setting("container", &S::container);
    setting("usePool", &S::usePool);
}

namespace Corvane::DataBinding {

// Copies the settings only. Bindings, data context, pool and view counter start empty, so a clone
// builds its own in Start and does not share views with the original.
CollectionBinder::CollectionBinder(const CollectionBinder& other)
    : Engine::Cloneable<CollectionBinder, Engine::MonoBehaviour>(other), collectionPath(other.collectionPath),
      collectionViewPath(other.collectionViewPath), viewTemplate(other.viewTemplate), container(other.container),
      usePool(other.usePool)
{
}

void CollectionBinder::Start()
{
    if (!viewTemplate || !viewTemplate->GetComponent<IDataContext>()) {
        Engine::Debug::LogError("ViewTemplate need IDataContext component", this);
        return;
    }
    // Without a manager viewPool stays null, and views are then instantiated and destroyed as if
    // usePool were off.
    if (usePool)
        if (Engine::Ref<ViewPoolManager> manager = ViewPoolManager::Instance())
            viewPool = manager->GetPool(viewTemplate);
    CreateBinding();
}

void CollectionBinder::OnDestroy()
{
    // Uses the list and the context that CreateBinding stored; the list is still empty when Start
    // stopped at the template check.
    BindingUtility::RemoveBinding(bindingList, dataContext);
}

void CollectionBinder::CreateBinding()
{
    bindingList.clear();
    collectionBinding = std::make_shared<CollectionBinding>(collectionPath, this);
    bindingList.push_back(collectionBinding);
    if (!collectionViewPath.empty()) {
        // The collection view has to exist before AddBinding below, because the second binding
        // reads it from the "CollectionView" property and passes it to the source.
        collectionBinding->CreateCollectionView();
        auto viewBinding = std::make_shared<Corvane::DataBinding::Binding>(
            collectionViewPath, BindingUtility::ObjectValue(*this), "CollectionView",
            Corvane::DataBinding::Binding::BindingMode::OneWayToSource);
        viewBinding->SetFlags(Corvane::DataBinding::Binding::ControlFlags::ResetSourceValue);
        bindingList.push_back(viewBinding);
    }
    BindingUtility::AddBinding(bindingList, transform(), dataContext);
}

std::shared_ptr<ICollectionView> CollectionBinder::CollectionView() const
{
    return collectionBinding ? collectionBinding->CollectionView() : nullptr;
}

Engine::Ref<Engine::GameObject> CollectionBinder::CreateViewItem()
{
    Engine::Ref<Engine::GameObject> view;
    if (viewPool)
        view = viewPool->GetViewItem();
    else if (viewTemplate)
        view = Engine::Object::Instantiate(*viewTemplate);
    // Neither a pool nor a template, or a pool that gave nothing, ends here with a null view,
    // which CollectionBinding::AddItems skips.
    if (!view) return view;
    // A pooled copy of a hidden template is shown like a fresh one.
    if (!view->activeSelf()) view->SetActive(true);
    // Numbered names are given in the editor only. The counter never goes back, so a reused pooled
    // view gets a new number.
    if (Engine::Application::isEditor()) view->SetName(fmt::format("{0} {1}", viewTemplate->name(), viewIndex++));
    view->transform().SetParent(container, false);
    return view;
}

void CollectionBinder::ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view)
{
    if (!view) return;
    // Tests the same viewPool as CreateViewItem, so a view returns to where it came from.
    if (viewPool)
        viewPool->ReleaseViewItem(view);
    else
        Engine::Object::Destroy(view);
}

} // namespace Corvane::DataBinding
