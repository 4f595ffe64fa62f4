#pragma once
// CollectionBinding: one item view per distinct element of a sequence held by a source.
//
//   auto binding = std::make_shared<CollectionBinding>("Rewards", factory);   // dotted path
//   dataContext->AddBinding(binding);       // bound when the data context has a source
//
// Bind walks the path to the owner of the collection property, reads the sequence (an
// IEnumerable) and asks the factory for a view per element, in enumeration order; each view's
// root IDataContext gets its element as source. An element that occurs again gets no new view:
// its view is counted once more. The sequence's change notices then add, remove and reorder views:
//   Add      new views are appended (the position of an inserted element is not applied);
//   Remove   the views of the removed elements are released (a counted view at its last count);
//   Replace  remove, add, then every view in the order of the whole sequence;
//   Move     the views in the order of the notice's items;
//   Reset    every view released (the sequence is not read again).
// A notice of the collection property (or of all properties) with a new sequence rebuilds every
// view; with the same sequence it rebuilds only when the sequence has no change notices of its own.
// Releasing a view clears its data context's source, then hands it to the factory.
// Errors are logged and leave the views as they were (see the .cpp for the texts); an action
// outside the enumeration throws std::invalid_argument("Unhandled action " + name).
// The factory is not owned: it must outlive the binding's use (binders own their binding).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "databinding/IBinding.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "databinding/views/ViewMap.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

class CollectionView;
class ICollectionView;
class IViewFactory;
class NotifyCollectionChangedEventArgs;

class CollectionBinding : public IBinding {
public:
    CollectionBinding(std::string_view sourcePath, IViewFactory* factory);
    ~CollectionBinding() override;
    CollectionBinding(const CollectionBinding&) = delete;
    CollectionBinding& operator=(const CollectionBinding&) = delete;

    bool IsBound() const override { return !itemsSource.IsNull(); }
    void Bind(const Engine::Value& source) override;
    void Unbind() override;
    // "CollectionBinding (XXXXXXXX)".
    std::string ToString() const override;

    void CreateCollectionView();
    std::shared_ptr<ICollectionView> CollectionView() const;
    const ViewMap& BindingDictionary() const { return *bindingDictionary; }
    // How many elements a view stands for; 1 for a view of the map while no element repeats.
    int32_t ViewReferenceCount(const Engine::Ref<Engine::GameObject>& view) const;

    const Engine::Value& Source() const { return source; }
    const Engine::Value& ItemsSource() const { return itemsSource; }
    const std::string& SourcePath() const { return sourcePath; }

private:
    void AddItems(const std::vector<Engine::Value>& items);
    void RemoveItems(const std::vector<Engine::Value>& items);
    void ReplaceItems(const std::vector<Engine::Value>& oldItems, const std::vector<Engine::Value>& newItems);
    void MoveItems(const std::vector<Engine::Value>& items);
    void ClearItems();
    void ResetViewOrder(const std::vector<Engine::Value>& items);
    void ChangeItemsSource(const Engine::Value& value);
    void InitViewReferenceCount();
    void RefreshView();
    void ReleaseView(const Engine::Value& element, const Engine::Ref<Engine::GameObject>& view);
    std::vector<Engine::Value> Items() const;
    void Subscribe(const Engine::Value& sequence);
    void Unsubscribe(const Engine::Value& sequence);
    void OnPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName);
    void OnCollectionChanged(INotifyCollectionChanged* sender, const NotifyCollectionChangedEventArgs& e);

    Engine::Value source;
    std::string sourcePath;
    std::string sourcePropertyName;
    Engine::Value itemsSource;
    IViewFactory* factory = nullptr;
    std::shared_ptr<Corvane::DataBinding::CollectionView> collectionView;
    std::shared_ptr<ViewMap> bindingDictionary;
    // View instance id -> count; set up once an element occurs twice.
    std::optional<std::unordered_map<int32_t, int32_t>> viewReferenceCountDictionary;
};

} // namespace Corvane::DataBinding
