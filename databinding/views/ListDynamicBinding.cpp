/*
 * Keeps a dictionary of shown entries in step with a list and with the indexes its factory reports
 * as visible. Bind resolves the list, subscribes to notices and builds the entries; from then on
 * UpdateItems exchanges only what scrolled in or out, while list notices rebuild everything shown.
 * A notice for the bound property can swap the list under the same source. source and itemsSource
 * are separate state: itemsSource may be null while source is still followed, and IsBound looks at
 * itemsSource alone.
 */
#include "databinding/views/ListDynamicBinding.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "databinding/BindingUtility.h"
#include "databinding/IList.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "databinding/detail/ObjectText.h"
#include "databinding/views/IDynamicViewFactory.h"
#include "databinding/views/ViewSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Corvane::DataBinding {

using detail::As;

ListDynamicBinding::ListDynamicBinding(std::optional<std::string> path, IDynamicViewFactory* viewFactory)
    : sourcePath(std::move(path)), factory(viewFactory)
{
}

// Only the handlers, which point at this object, are taken back. Shown views are not released
// here, as that would call a factory this class does not own; Unbind is what returns them.
ListDynamicBinding::~ListDynamicBinding()
{
    if (auto* n = As<INotifyPropertyChanged>(source))
        n->RemovePropertyChanged(PropertyChangedHandler(this, &ListDynamicBinding::OnPropertyChanged));
    Unsubscribe(itemsSource);
}

std::string ListDynamicBinding::ToString() const
{
    return fmt::format("ListDynamicBinding ({0})", detail::Hex8(detail::ObjectHash(this)));
}

IList* ListDynamicBinding::List() const
{
    return As<IList>(itemsSource);
}

int32_t ListDynamicBinding::Count() const
{
    IList* list = List();
    return list ? list->Count() : 0;
}

void ListDynamicBinding::Bind(const Engine::Value& newSource)
{
    if (!factory) return;
    // The earlier source is let go before the new one is examined, so a bind that fails below
    // leaves the binding unbound.
    if (!source.IsNull() || IsBound()) Unbind();

    const Engine::Value list = sourcePath ? BindingUtility::GetPropertyValue(newSource, *sourcePath) : newSource;
    if (!As<IList>(list)) {
        Engine::Debug::LogError(fmt::format("Source {0} is not IList object.", list.ToString()));
        return;
    }
    source = newSource;
    // Set before CreateCollection, because the factory asks for Count() and BindItem reads
    // elements, both through itemsSource.
    itemsSource = list;
    Subscribe(itemsSource);
    if (sourcePath)
        if (auto* n = As<INotifyPropertyChanged>(source))
            n->AddPropertyChanged(PropertyChangedHandler(this, &ListDynamicBinding::OnPropertyChanged));
    CreateCollection();
}

void ListDynamicBinding::Unbind()
{
    // Also after the list property went to null: the source's notices are let go of.
    if (source.IsNull() && !IsBound()) return;
    if (auto* n = As<INotifyPropertyChanged>(source))
        n->RemovePropertyChanged(PropertyChangedHandler(this, &ListDynamicBinding::OnPropertyChanged));
    Unsubscribe(itemsSource);
    ClearItems();
    RefreshView();
    source = Engine::Value();
    itemsSource = Engine::Value();
}

void ListDynamicBinding::Subscribe(const Engine::Value& list)
{
    if (auto* n = As<INotifyCollectionChanged>(list))
        n->AddCollectionChanged(CollectionChangedHandler(this, &ListDynamicBinding::OnCollectionChanged));
}

void ListDynamicBinding::Unsubscribe(const Engine::Value& list)
{
    if (auto* n = As<INotifyCollectionChanged>(list))
        n->RemoveCollectionChanged(CollectionChangedHandler(this, &ListDynamicBinding::OnCollectionChanged));
}

void ListDynamicBinding::CreateCollection()
{
    ClearItems();
    CreateItems();
    RefreshView();
}

void ListDynamicBinding::CreateItems()
{
    // A copy: the factory may hand out the same list object again while views are made.
    const std::vector<int32_t> visible = factory->GetDynamicList();
    for (int32_t index : visible) AddNewItem(index);
}

void ListDynamicBinding::ClearItems()
{
    // The entries are moved out first, so code called while they are unbound already sees an empty
    // dictionary. The clear() is needed because a moved-from map has no specified content.
    std::map<int32_t, Item> entries = std::move(bindingDictionary);
    bindingDictionary.clear();
    for (auto& [index, item] : entries) UnbindItem(item);
}

void ListDynamicBinding::AddNewItem(int32_t index)
{
    Item item;
    item.index = index;
    BindItem(item);
    // Stored after BindItem, so that the copy in the dictionary holds the view. An entry that got
    // no view is stored too, which is why layout code has to test item.view.
    bindingDictionary[index] = item;
}

void ListDynamicBinding::BindItem(Item& item)
{
    IList* list = List();
    if (!list || item.index < 0 || item.index >= list->Count()) return;
    const Engine::Value element = list->GetValue(item.index);
    item.view = factory->CreateViewItem();
    detail::SetViewSource(item.view, element);
    OnItemBound(item);
}

void ListDynamicBinding::UnbindItem(Item& item)
{
    detail::SetViewSource(item.view, Engine::Value());
    // The hook runs while item.view is still set; the view is released and the reference emptied
    // only afterwards.
    OnItemUnbound(item);
    if (item.view) factory->ReleaseViewItem(item.view);
    item.view = {};
}

void ListDynamicBinding::UpdateItems()
{
    if (!IsBound()) return;
    const std::vector<int32_t> visible = factory->GetDynamicList();
    // Collected first and erased in a second loop, since erasing here would invalidate the
    // iterator of the running loop.
    for (const auto& [index, item] : bindingDictionary)
        if (std::find(visible.begin(), visible.end(), index) == visible.end()) pendingList.push_back(item);
    // Releasing comes before adding so that freed views can be reused: going from 2..6 to 4..8,
    // entries 2 and 3 are given back before 7 and 8 ask for views.
    for (Item& item : pendingList) {
        UnbindItem(item);
        bindingDictionary.erase(item.index);
    }
    pendingList.clear();
    for (int32_t index : visible)
        if (!bindingDictionary.contains(index)) AddNewItem(index);
}

void ListDynamicBinding::ChangeItemsSource(const Engine::Value& list)
{
    Unsubscribe(itemsSource);
    ClearItems();
    RefreshView();
    itemsSource = list;
    Subscribe(itemsSource);
    // With a null list this makes no entries when the factory reports none for a count of 0.
    // source stays subscribed, so a later notice can bring in a new list.
    CreateCollection();
}

void ListDynamicBinding::RefreshView()
{
    factory->RefreshView();
}

void ListDynamicBinding::OnCollectionChanged(INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e)
{
    const NotifyCollectionChangedAction action = e.Action();
    // Checked before any entry is touched, so an unknown action throws with the shown entries
    // intact.
    if (action < NotifyCollectionChangedAction::Add || action > NotifyCollectionChangedAction::Reset)
        throw std::invalid_argument("Unhandled action " + Engine::EnumToString(action));
    ClearItems();
    CreateItems();
    RefreshView();
}

void ListDynamicBinding::OnPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName)
{
    if (!sourcePath) {
        Engine::Debug::LogWarning("Invalid event handler");
        return;
    }
    if (As<INotifyPropertyChanged>(source) != sender) {
        Engine::Debug::LogWarning(
            fmt::format("Invalid sender {0}:{1}", detail::ObjectText(sender), detail::ObjectHash(sender)));
        return;
    }
    if (!propertyName || *propertyName != *sourcePath) return;

    Engine::Value value = BindingUtility::GetPropertyValue(source, *sourcePath);
    // A value that is not a list is treated as null, which empties the view instead of keeping the
    // old list.
    if (!As<IList>(value)) value = Engine::Value();
    // A notice that carries the list already bound causes no rebuild.
    if (value != itemsSource) ChangeItemsSource(value);
}

} // namespace Corvane::DataBinding
