#pragma once
// CollectionView: the filter and sort order of a collection binding's views.
//
//   Refresh():  filter pass: each view is shown when there is no filter or the filter accepts its
//               element (its active state changes only when it differs); Count() = views shown.
//               Sort pass (with a sort only): every element, hidden ones too, sorted by the sort
//               function (equal keys keep their order); the views take sibling indexes 0, 1, ... in that order and
//               elements that are ICollectionViewItem get the same Index. Then ViewChanged.
// It reads the same element -> view map as its binding, so it always sees the current views.
#include <memory>
#include <vector>

#include "databinding/HandlerList.h"
#include "databinding/views/ICollectionView.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

class ViewMap;

class CollectionView : public ICollectionView {
public:
    ZANDREL_OBJECT(CollectionView)
    explicit CollectionView(std::shared_ptr<const ViewMap> bindingDictionary);

    void AddViewChanged(const ViewChangedHandler& handler) override { viewChanged.Add(handler); }
    void RemoveViewChanged(const ViewChangedHandler& handler) override { viewChanged.Remove(handler); }
    int32_t Count() const override { return count; }
    const FilterFunction& Filter() const override { return filter; }
    void SetFilter(FilterFunction value) override { filter = std::move(value); }
    const SortFunction& Sort() const override { return sort; }
    void SetSort(SortFunction value) override { sort = std::move(value); }
    void Refresh() override;

private:
    FilterFunction filter;
    SortFunction sort;
    std::shared_ptr<const ViewMap> bindingDictionary;
    std::vector<Engine::Value> sortingList;
    int32_t count = 0;
    HandlerList<> viewChanged;
};

} // namespace Corvane::DataBinding
