#pragma once
// ICollectionView: a filter and a sort order over the item views of a collection binding, set by
// a view model. ICollectionViewItem: an item model that wants to know its sorted position.
// Elements are boxed values (the bound sequence's elements).
#include <cstdint>
#include <functional>

#include "databinding/Handler.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class Value;
}

namespace Corvane::DataBinding {

using ViewChangedHandler = Handler<>;

class ICollectionView : public Engine::IReflectable {
public:
    ZANDREL_TYPE(ICollectionView)
    // True keeps an element's view visible.
    using FilterFunction = std::function<bool(const Engine::Value&)>;
    // Negative, zero or positive, as left sorts before, with or after right.
    using SortFunction = std::function<int32_t(const Engine::Value&, const Engine::Value&)>;

    virtual void AddViewChanged(const ViewChangedHandler& handler) = 0;
    virtual void RemoveViewChanged(const ViewChangedHandler& handler) = 0;
    // Views left visible by the last filter pass.
    virtual int32_t Count() const = 0;
    virtual const FilterFunction& Filter() const = 0;
    virtual void SetFilter(FilterFunction filter) = 0;
    virtual const SortFunction& Sort() const = 0;
    virtual void SetSort(SortFunction sort) = 0;
    virtual void Refresh() = 0;
};

class ICollectionViewItem {
public:
    ZANDREL_TYPE(ICollectionViewItem)
    virtual ~ICollectionViewItem() = default;
    virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;
};

} // namespace Corvane::DataBinding
