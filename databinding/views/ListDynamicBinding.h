#pragma once
// ListDynamicBinding: binds an indexed list (IList) and keeps views only for the indexes that its
// factory reports as visible; each view's root IDataContext has the element at its index as source.
//
//   sourcePath  one property name of the bound object holding the list (no dotted path); nullopt
//               binds the object itself as the list.
//   Bind        the list is read (not an IList: "Source {0} is not IList object."), its notices
//               followed (and the source's, with a property name), then the visible entries made.
//   UpdateItems entries that left the visible set are released, new visible indexes get views
//               (in the factory's order); entries that stay keep their views and sources.
// Any change notice of the list rebuilds every shown entry. A notice of the list property with a
// new list object rebuilds too; a notice of all properties (no name) is not taken as one.
// The factory is not owned (binders own their binding).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "databinding/IBinding.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {

class IDynamicViewFactory;
class IList;
class NotifyCollectionChangedEventArgs;

class ListDynamicBinding : public IBinding {
public:
    struct Item {
        Engine::Ref<Engine::GameObject> view;
        int32_t index = 0;
    };

    ListDynamicBinding(std::optional<std::string> sourcePath, IDynamicViewFactory* factory);
    ~ListDynamicBinding() override;
    ListDynamicBinding(const ListDynamicBinding&) = delete;
    ListDynamicBinding& operator=(const ListDynamicBinding&) = delete;

    bool IsBound() const override { return !itemsSource.IsNull(); }
    void Bind(const Engine::Value& source) override;
    void Unbind() override;
    // "ListDynamicBinding (XXXXXXXX)".
    std::string ToString() const override;

    void UpdateItems();
    bool BindToProperty() const { return sourcePath.has_value(); }
    // Index -> shown entry.
    const std::map<int32_t, Item>& BindingDictionary() const { return bindingDictionary; }
    // Elements of the bound list (0 while unbound).
    int32_t Count() const;
    const Engine::Value& Source() const { return source; }
    const Engine::Value& ItemsSource() const { return itemsSource; }

protected:
    // After an entry's view got its element as source, and before it goes back to the factory
    // (its source already cleared).
    virtual void OnItemBound(Item& item) { (void)item; }
    virtual void OnItemUnbound(Item& item) { (void)item; }

private:
    IList* List() const;
    void CreateCollection();
    void CreateItems();
    void ClearItems();
    void AddNewItem(int32_t index);
    void BindItem(Item& item);
    void UnbindItem(Item& item);
    void ChangeItemsSource(const Engine::Value& list);
    void RefreshView();
    void Subscribe(const Engine::Value& list);
    void Unsubscribe(const Engine::Value& list);
    void OnPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName);
    void OnCollectionChanged(INotifyCollectionChanged* sender, const NotifyCollectionChangedEventArgs& e);

    Engine::Value source;
    std::optional<std::string> sourcePath;
    Engine::Value itemsSource;
    IDynamicViewFactory* factory = nullptr;
    std::vector<Item> pendingList;
    std::map<int32_t, Item> bindingDictionary;
};

} // namespace Corvane::DataBinding
