#pragma once
// ObservableList<T>: a list that announces its changes.
//
// Every change first raises CollectionChanged (while IsNotifying is true) and then always
// PropertyChanged "Count":
//   Add                      Add, the item, at its index
//   Insert(index, item)      Add, the item, at `index`
//   AddRange(items)          Add, the new items, from the first new index
//   RemoveAt / Remove        Remove, the element, at its former index (Remove only when found)
//   RemoveRange              Remove, the removed elements, from `index`
//   Set(index, value)        Replace, new and old value, at `index`
//   Clear                    Reset
//   Sort / NotifyCollectionMove   Move, the whole list in its new order
//   NotifyCollectionReset    Reset
// The change object and its boxed items are built only when someone listens. Reads go straight
// to the inner list. An index out of range throws std::out_of_range and changes nothing.
// Copying a list copies its elements, never its handlers.
#include "databinding/CollectionNotifier.h"
#include "databinding/HandlerList.h"
#include "databinding/IList.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "databinding/ObservableCollectionSupport.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::DataBinding {

// The element-type-free part: notification switches and handlers. Reflected as
// "Corvane.DataBinding.ObservableListBase" with a "Count" property, so a bound path can read it.
class ObservableListBase : public Engine::IReflectable, public IList, public CollectionNotifier {
public:
    ZANDREL_OBJECT(ObservableListBase)
    static constexpr std::string_view CountString = "Count";

    // Announce without changing anything (after changes made while IsNotifying was false).
    void NotifyCollectionMove()
    {
        Announce([this] { return MoveArgs(); });
    }
    void NotifyCollectionReset()
    {
        Announce([] { return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Reset); });
    }

    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }

protected:
    ObservableListBase() = default;
    ObservableListBase(const ObservableListBase&) = default;
    ObservableListBase& operator=(const ObservableListBase&) = default;

    // Whether a change now would be announced as a collection change.
    bool Listening() const { return isNotifying && !collectionChanged.Empty(); }
    template <class MakeArgs> void Announce(MakeArgs makeArgs)
    {
        if (Listening()) {
            const NotifyCollectionChangedEventArgs args = makeArgs();
            collectionChanged.Invoke(this, args);
        }
        if (!propertyChanged.Empty()) propertyChanged.Invoke(this, CountString);
    }
    NotifyCollectionChangedEventArgs MoveArgs() const
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Move,
                                                std::make_shared<const ItemList>(BoxedItems()), 0);
    }
};

template <class T> class ObservableList : public ObservableListBase {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator; // elements change only through the announcing operations

    ObservableList() = default;
    ObservableList(std::initializer_list<T> items) : list(items) {}
    template <class It> ObservableList(It first, It last) : list(first, last) {}

    // ---- reads ----
    int32_t Count() const override { return static_cast<int32_t>(list.size()); }
    size_t size() const { return list.size(); }
    bool empty() const { return list.empty(); }
    const T& operator[](int32_t index) const
    {
        CheckIndex(index);
        return list[static_cast<size_t>(index)];
    }
    const T& At(int32_t index) const { return (*this)[index]; }
    int32_t IndexOf(const T& item) const
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (detail::ElementEquals(list[i], item)) return static_cast<int32_t>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<T> array, int32_t index) const
    {
        if (index < 0) detail::ThrowIndexOutOfRange();
        if (array.size() < static_cast<size_t>(index) + list.size()) detail::ThrowArrayTooShort();
        std::copy(list.begin(), list.end(), array.begin() + index);
    }
    std::vector<T> GetRange(int32_t index, int32_t count) const
    {
        CheckRange(index, count);
        return std::vector<T>(list.begin() + index, list.begin() + index + count);
    }
    const std::vector<T>& Items() const { return list; }
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }
    bool IsReadOnly() const override { return false; }

    // ---- changes ----
    void Add(T item)
    {
        list.push_back(std::move(item));
        const int32_t at = Count() - 1;
        Announce([&] { return ItemArgs(NotifyCollectionChangedAction::Add, at); });
    }
    void Insert(int32_t index, T item)
    {
        if (index < 0 || index > Count()) detail::ThrowInsertIndexOutOfRange();
        list.insert(list.begin() + index, std::move(item));
        Announce([&] { return ItemArgs(NotifyCollectionChangedAction::Add, index); });
    }
    template <class Range> void AddRange(const Range& items)
    {
        std::vector<T> added(std::begin(items), std::end(items)); // also safe when `items` is this list
        const int32_t start = Count();
        list.insert(list.end(), added.begin(), added.end());
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, Box(added.begin(), added.end()),
                                                    start);
        });
    }
    void AddRange(std::initializer_list<T> items) { AddRange<std::initializer_list<T>>(items); }
    void RemoveAt(int32_t index) override
    {
        CheckIndex(index);
        T removed = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove, Engine::Value::From(removed),
                                                    index);
        });
    }
    bool Remove(const T& item)
    {
        const int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveRange(int32_t index, int32_t count)
    {
        CheckRange(index, count);
        std::shared_ptr<const ItemList> removed;
        if (Listening()) removed = Box(list.begin() + index, list.begin() + index + count);
        list.erase(list.begin() + index, list.begin() + index + count);
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove, std::move(removed), index);
        });
    }
    // The indexer assignment.
    void Set(int32_t index, T value)
    {
        CheckIndex(index);
        T old = std::exchange(list[static_cast<size_t>(index)], std::move(value));
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Replace,
                                                    Engine::Value::From(list[static_cast<size_t>(index)]),
                                                    Engine::Value::From(old), index);
        });
    }
    void Clear() override
    {
        list.clear();
        Announce([] { return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Reset); });
    }
    // Stable sort by operator<, by a "less" predicate (returns bool) or by a comparison that
    // returns an int (negative, zero, positive).
    void Sort()
    {
        std::stable_sort(list.begin(), list.end());
        NotifyCollectionMove();
    }
    template <class Compare> void Sort(Compare compare)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<Compare&, const T&, const T&>, bool>)
            std::stable_sort(list.begin(), list.end(), compare);
        else
            std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
        NotifyCollectionMove();
    }

    // ---- untyped view ----
    std::vector<Engine::Value> BoxedItems() const override
    {
        std::vector<Engine::Value> out;
        out.reserve(list.size());
        for (const auto& x : list) out.push_back(Engine::Value::From(x));
        return out;
    }
    Engine::Value GetValue(int32_t index) const override { return Engine::Value::From((*this)[index]); }
    void SetValue(int32_t index, const Engine::Value& value) override { Set(index, detail::ValueOrThrow<T>(value)); }
    int32_t AddValue(const Engine::Value& value) override
    {
        Add(detail::ValueOrThrow<T>(value));
        return Count() - 1;
    }
    void InsertValue(int32_t index, const Engine::Value& value) override
    {
        Insert(index, detail::ValueOrThrow<T>(value));
    }
    void RemoveValue(const Engine::Value& value) override
    {
        if (auto x = detail::FromValue<T>(value)) Remove(*x);
    }
    bool ContainsValue(const Engine::Value& value) const override { return IndexOfValue(value) >= 0; }
    int32_t IndexOfValue(const Engine::Value& value) const override
    {
        auto x = detail::FromValue<T>(value);
        return x ? IndexOf(*x) : -1;
    }
    void CopyToValues(std::span<Engine::Value> array, int32_t index) const override
    {
        if (index < 0) detail::ThrowIndexOutOfRange();
        if (array.size() < static_cast<size_t>(index) + list.size()) detail::ThrowArrayTooShort();
        for (size_t i = 0; i < list.size(); ++i) array[static_cast<size_t>(index) + i] = Engine::Value::From(list[i]);
    }

private:
    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= Count()) detail::ThrowIndexOutOfRange();
    }
    void CheckRange(int32_t index, int32_t count) const
    {
        if (index < 0 || count < 0) detail::ThrowIndexOutOfRange();
        if (Count() - index < count) detail::ThrowBadRange();
    }
    NotifyCollectionChangedEventArgs ItemArgs(NotifyCollectionChangedAction action, int32_t index) const
    {
        return NotifyCollectionChangedEventArgs(action, Engine::Value::From(list[static_cast<size_t>(index)]), index);
    }
    template <class It> static std::shared_ptr<const ItemList> Box(It first, It last)
    {
        auto out = std::make_shared<ItemList>();
        for (; first != last; ++first) out->push_back(Engine::Value::From(*first));
        return out;
    }

    std::vector<T> list;
};

} // namespace Corvane::DataBinding
