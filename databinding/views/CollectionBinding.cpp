/*
 * Keeps one view per distinct element of a bound collection and follows the collection's changes.
 * Bind resolves the path to an owner and its collection, subscribes to both and creates the views;
 * change notices then add, remove or reorder them, and Unbind reverses it all. The element-to-view
 * map is shared with the optional collection view, which is refreshed after each handled change.
 * Reference counts come into being only when an element first occurs twice; until then each mapped
 * view counts as one.
 */
#include "databinding/views/CollectionBinding.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "databinding/BindingUtility.h"
#include "databinding/IDataContext.h"
#include "databinding/IList.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "databinding/detail/ObjectText.h"
#include "databinding/views/CollectionView.h"
#include "databinding/views/IViewFactory.h"
#include "databinding/views/ViewSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

namespace {

using detail::As;
using detail::SetViewSource;

// Notices may carry no list, which counts as an empty one. The static vector keeps the returned
// reference valid.
const std::vector<Engine::Value>& ItemsOf(const ItemList* items)
{
    static const std::vector<Engine::Value> none;
    return items ? *items : none;
}

} // namespace

// The factory is stored only after every check has passed. A failed check leaves it unset, so Bind
// does nothing later, and leaves the map null, which CreateCollectionView and ViewReferenceCount
// test for.
CollectionBinding::CollectionBinding(std::string_view path, IViewFactory* viewFactory)
{
    if (!viewFactory) {
        Engine::Debug::LogError("factory is null");
        return;
    }
    if (path.empty()) {
        Engine::Debug::LogError("sourcePath is null");
        return;
    }
    try {
        sourcePropertyName = BindingUtility::GetPropertyName(path);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return;
    }
    factory = viewFactory;
    sourcePath = std::string(path);
    bindingDictionary = std::make_shared<ViewMap>();
}

CollectionBinding::~CollectionBinding()
{
    // Only let go of the notices; the views belong to the factory's owner by now.
    if (!IsBound()) return;
    if (auto* n = As<INotifyPropertyChanged>(source))
        n->RemovePropertyChanged(PropertyChangedHandler(this, &CollectionBinding::OnPropertyChanged));
    Unsubscribe(itemsSource);
}

std::string CollectionBinding::ToString() const
{
    return fmt::format("CollectionBinding ({0})", detail::Hex8(detail::ObjectHash(this)));
}

void CollectionBinding::CreateCollectionView()
{
    if (!bindingDictionary) return;
    // The view holds the same map object, not a copy. The map must therefore be changed in place
    // and never swapped for a new one, or the view would go on showing old entries.
    collectionView = std::make_shared<Corvane::DataBinding::CollectionView>(bindingDictionary);
}

std::shared_ptr<ICollectionView> CollectionBinding::CollectionView() const
{
    return collectionView;
}

int32_t CollectionBinding::ViewReferenceCount(const Engine::Ref<Engine::GameObject>& view) const
{
    if (!view || !bindingDictionary) return 0;
    if (viewReferenceCountDictionary) {
        auto it = viewReferenceCountDictionary->find(view->GetInstanceID());
        return it == viewReferenceCountDictionary->end() ? 0 : it->second;
    }
    // No count table means no element has occurred twice, so a mapped view has exactly one
    // reference.
    for (const auto& entry : *bindingDictionary)
        if (entry.second == view) return 1;
    return 0;
}

void CollectionBinding::Bind(const Engine::Value& newSource)
{
    if (newSource.IsNull()) {
        Engine::Debug::LogError("source is null");
        return;
    }
    if (!factory) return; // set up wrongly (logged when made)
    // A null source has already returned above and leaves the current binding alone. Past this
    // point the old binding is gone, so a failure in the checks below leaves the object unbound.
    if (IsBound()) Unbind();

    const Engine::Value owner = BindingUtility::GetBindingObject(newSource, sourcePath);
    if (owner.IsNull()) {
        Engine::Debug::LogError("bindingSource is null");
        return;
    }
    const Engine::Value value = BindingUtility::GetPropertyValue(owner, sourcePropertyName);
    if (value.IsNull()) {
        Engine::Debug::LogError("Binding failed, collectionObject is null");
        return;
    }
    if (!As<IEnumerable>(value)) {
        Engine::Debug::LogError(fmt::format(
            "Binding failed, collection source is not IEnumerable object. source={0}, sourcePath={1}, "
            "collectionSource={2}",
            newSource.ToString(), sourcePath, value.GetType() ? value.GetType()->FullName() : std::string("null")));
        return;
    }
    // Both are set only after all checks, so a failed Bind subscribes to nothing.
    source = owner;
    itemsSource = value;
    Subscribe(itemsSource);
    if (auto* n = As<INotifyPropertyChanged>(source))
        n->AddPropertyChanged(PropertyChangedHandler(this, &CollectionBinding::OnPropertyChanged));

    AddItems(Items());
    RefreshView();
}

void CollectionBinding::Unbind()
{
    if (!IsBound()) return;
    if (auto* n = As<INotifyPropertyChanged>(source))
        n->RemovePropertyChanged(PropertyChangedHandler(this, &CollectionBinding::OnPropertyChanged));
    // Notices are cut before the views go, so a collection change caused by their release does not
    // come back into this binding.
    Unsubscribe(itemsSource);
    ClearItems();
    RefreshView();
    source = Engine::Value();
    itemsSource = Engine::Value();
}

std::vector<Engine::Value> CollectionBinding::Items() const
{
    if (auto* e = As<IEnumerable>(itemsSource)) return e->BoxedItems();
    return {};
}

void CollectionBinding::Subscribe(const Engine::Value& sequence)
{
    if (auto* n = As<INotifyCollectionChanged>(sequence))
        n->AddCollectionChanged(CollectionChangedHandler(this, &CollectionBinding::OnCollectionChanged));
}

void CollectionBinding::Unsubscribe(const Engine::Value& sequence)
{
    if (auto* n = As<INotifyCollectionChanged>(sequence))
        n->RemoveCollectionChanged(CollectionChangedHandler(this, &CollectionBinding::OnCollectionChanged));
}

void CollectionBinding::InitViewReferenceCount()
{
    // Runs before the first duplicate is counted, when each mapped element has been added once, so
    // 1 is right for all of them.
    viewReferenceCountDictionary.emplace();
    for (const auto& entry : *bindingDictionary)
        if (entry.second) (*viewReferenceCountDictionary)[entry.second->GetInstanceID()] = 1;
}

void CollectionBinding::AddItems(const std::vector<Engine::Value>& items)
{
    for (const Engine::Value& element : items) {
        // A repeated element shares the view it already has. Adding A twice makes one view: the
        // second A creates the table with a count of 1 and then raises it to 2.
        if (const Engine::Ref<Engine::GameObject>* existing = bindingDictionary->Find(element)) {
            if (!viewReferenceCountDictionary) InitViewReferenceCount();
            if (*existing) ++(*viewReferenceCountDictionary)[(*existing)->GetInstanceID()];
            continue;
        }
        Engine::Ref<Engine::GameObject> view = factory->CreateViewItem();
        if (!view) continue; // the factory has no view for it: the element stays without one
        SetViewSource(view, element);
        bindingDictionary->Set(element, view);
        if (viewReferenceCountDictionary) (*viewReferenceCountDictionary)[view->GetInstanceID()] = 1;
    }
}

void CollectionBinding::ReleaseView(const Engine::Value& element, const Engine::Ref<Engine::GameObject>& view)
{
    // The view lets go of its element before the factory gets it, so a pooled view does not keep a
    // removed element as its source.
    SetViewSource(view, Engine::Value());
    if (view) {
        if (viewReferenceCountDictionary) viewReferenceCountDictionary->erase(view->GetInstanceID());
        factory->ReleaseViewItem(view);
    }
    bindingDictionary->Remove(element);
}

void CollectionBinding::RemoveItems(const std::vector<Engine::Value>& items)
{
    for (const Engine::Value& element : items) {
        const Engine::Ref<Engine::GameObject>* found = bindingDictionary->Find(element);
        if (!found) {
            Engine::Debug::LogError(fmt::format("Unknown item {0}", element.ToString()));
            continue;
        }
        // Copied because found points into the map, and ReleaseView removes that entry while it
        // still uses the view.
        const Engine::Ref<Engine::GameObject> view = *found;
        // Without counts the first removal is the last one. An entry whose view is null cannot be
        // counted, so it is dropped at once.
        if (!viewReferenceCountDictionary || !view) {
            ReleaseView(element, view);
            continue;
        }
        auto it = viewReferenceCountDictionary->find(view->GetInstanceID());
        if (it == viewReferenceCountDictionary->end()) {
            Engine::Debug::LogError(fmt::format("Unknown view {0}", view->ToString()));
            continue;
        }
        // With A counted twice, the first removal leaves 1 and keeps the view; the second reaches
        // 0 and releases it.
        if (--it->second < 1) ReleaseView(element, view);
    }
}

void CollectionBinding::ClearItems()
{
    // Taken out first: a factory may end up notifying this binding while views go.
    ViewMap entries = std::move(*bindingDictionary);
    // A moved-from map need not be empty, so it is cleared explicitly. The map object itself
    // stays, since the collection view shares it.
    bindingDictionary->Clear();
    if (viewReferenceCountDictionary) viewReferenceCountDictionary->clear();
    for (const auto& [element, view] : entries) {
        SetViewSource(view, Engine::Value());
        if (view) factory->ReleaseViewItem(view);
    }
}

void CollectionBinding::ResetViewOrder(const std::vector<Engine::Value>& items)
{
    int32_t position = 0;
    for (const Engine::Value& element : items) {
        const Engine::Ref<Engine::GameObject>* view = bindingDictionary->Find(element);
        if (!view) {
            Engine::Debug::LogError(fmt::format("Unknown item {0}", element.ToString()));
            continue;
        }
        if (*view) (*view)->transform().SetSiblingIndex(position);
        // An element without an entry does not advance the position, so the remaining views stay
        // gapless. An element that occurs twice is placed twice, and its last position counts.
        ++position;
    }
}

void CollectionBinding::ReplaceItems(const std::vector<Engine::Value>& oldItems,
                                     const std::vector<Engine::Value>& newItems)
{
    RemoveItems(oldItems);
    AddItems(newItems);
    // New views are created without regard to position, so the whole current collection is walked
    // to put them where the replaced ones were.
    ResetViewOrder(Items());
}

void CollectionBinding::MoveItems(const std::vector<Engine::Value>& items)
{
    ResetViewOrder(items);
}

void CollectionBinding::ChangeItemsSource(const Engine::Value& value)
{
    // Must come before itemsSource is overwritten, or the old collection would keep notifying this
    // binding.
    Unsubscribe(itemsSource);
    ClearItems();
    itemsSource = value;
    Subscribe(itemsSource);
    AddItems(Items());
}

void CollectionBinding::RefreshView()
{
    if (collectionView) collectionView->Refresh();
}

void CollectionBinding::OnCollectionChanged(INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e)
{
    switch (e.Action()) {
    case NotifyCollectionChangedAction::Add:
        AddItems(ItemsOf(e.NewItems()));
        break;
    case NotifyCollectionChangedAction::Remove:
        RemoveItems(ItemsOf(e.OldItems()));
        break;
    case NotifyCollectionChangedAction::Replace:
        ReplaceItems(ItemsOf(e.OldItems()), ItemsOf(e.NewItems()));
        break;
    case NotifyCollectionChangedAction::Move:
        MoveItems(ItemsOf(e.NewItems()));
        break;
    case NotifyCollectionChangedAction::Reset:
        // Drops all views without reading the collection again; elements present afterwards get
        // views through later notices.
        ClearItems();
        break;
    default:
        throw std::invalid_argument("Unhandled action " + Engine::EnumToString(e.Action()));
    }
    RefreshView();
}

void CollectionBinding::OnPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName)
{
    if (As<INotifyPropertyChanged>(source) != sender) {
        Engine::Debug::LogWarning(
            fmt::format("Invalid sender {0}:{1}", detail::ObjectText(sender), detail::ObjectHash(sender)));
        return;
    }
    // A notice without a name is taken to cover every property and goes on; one that names another
    // property is ignored.
    if (propertyName && *propertyName != sourcePropertyName) return;

    const Engine::Value value = BindingUtility::GetPropertyValue(source, sourcePropertyName);
    // A null or unsuitable new value is only logged: the previous collection stays subscribed and
    // its views stay up.
    if (value.IsNull()) {
        Engine::Debug::LogError("OnPropertyChanged failed, collectionObject is null");
        return;
    }
    if (!As<IEnumerable>(value)) {
        Engine::Debug::LogError("OnPropertyChanged failed, collectionObject is not IEnumerable");
        return;
    }
    if (value == itemsSource) {
        // The same collection was announced again. One that reports its own changes is already up
        // to date here, while a plain one may have changed unnoticed, so its views are rebuilt.
        if (!As<INotifyCollectionChanged>(itemsSource)) {
            ClearItems();
            AddItems(Items());
        }
    } else {
        ChangeItemsSource(value);
    }
    RefreshView();
}

} // namespace Corvane::DataBinding
