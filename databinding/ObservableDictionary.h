#pragma once
// ObservableDictionary<K, V>: a dictionary that announces its changes.
//
// Every change raises PropertyChanged "Count", "Item[]", "Keys", "Values" (in that order) and
// then, while IsNotifying is true, CollectionChanged; the items of a change are boxed
// std::pair<K, V> values (Pair):
//   Add(key, value), Set on a new key   Add, (key, value)
//   Set on a key, different value        Replace, (key, new), (key, old)
//   Set on a key, equal value            nothing
//   Remove(key)                          Remove, (key, removed value), when the key was there
//   Remove(pair)                         the same, only when key and value both match
//   Clear                                Reset, only when there was something to clear
//   AddRange(items)                      Add, all pairs of `items`
// Enumeration follows insertion order; a removed entry's place is reused by the next insertion
// (the platform dictionary's order). A missing key read through At/operator[] throws
// std::out_of_range; a duplicate key throws std::invalid_argument("An item with the same key has
// already been added.") and changes nothing.
#include "databinding/CollectionNotifier.h"
#include "databinding/HandlerList.h"
#include "databinding/IList.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "databinding/ObservableCollectionSupport.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvane::DataBinding {

class ObservableDictionaryBase : public Engine::IReflectable, public IEnumerable, public CollectionNotifier {
public:
    ZANDREL_OBJECT(ObservableDictionaryBase)
    static constexpr std::string_view CountString = "Count";
    static constexpr std::string_view IndexerName = "Item[]";
    static constexpr std::string_view KeysName = "Keys";
    static constexpr std::string_view ValuesName = "Values";

    virtual int32_t Count() const = 0;

protected:
    ObservableDictionaryBase() = default;
    ObservableDictionaryBase(const ObservableDictionaryBase&) = default;
    ObservableDictionaryBase& operator=(const ObservableDictionaryBase&) = default;

    // The change is built up front, only when someone listens for collection changes, so that it
    // describes this change even if a property handler changes the dictionary again.
    template <class MakeArgs> void Announce(MakeArgs makeArgs)
    {
        std::optional<NotifyCollectionChangedEventArgs> args;
        if (isNotifying && !collectionChanged.Empty()) args.emplace(makeArgs());
        if (!propertyChanged.Empty()) {
            propertyChanged.Invoke(this, CountString);
            propertyChanged.Invoke(this, IndexerName);
            propertyChanged.Invoke(this, KeysName);
            propertyChanged.Invoke(this, ValuesName);
        }
        if (args && isNotifying) collectionChanged.Invoke(this, *args);
    }
};

template <class K, class V> class ObservableDictionary : public ObservableDictionaryBase {
public:
    using Pair = std::pair<K, V>;
    using key_type = K;
    using mapped_type = V;
    using value_type = Pair;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pair*;
        using reference = const Pair&;
        const_iterator() = default;
        reference operator*() const { return *(*entries_)[i_]; }
        pointer operator->() const { return &*(*entries_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            Skip();
            return *this;
        }
        const_iterator operator++(int)
        {
            auto c = *this;
            ++*this;
            return c;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        friend class ObservableDictionary;
        const_iterator(const std::vector<std::optional<Pair>>* e, size_t i) : entries_(e), i_(i) { Skip(); }
        void Skip()
        {
            while (i_ < entries_->size() && !(*entries_)[i_]) ++i_;
        }
        const std::vector<std::optional<Pair>>* entries_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = const_iterator; // values change only through the announcing operations

    ObservableDictionary() = default;

    // ---- reads ----
    int32_t Count() const override { return static_cast<int32_t>(index.size()); }
    size_t size() const { return index.size(); }
    bool empty() const { return index.empty(); }
    const V& At(const K& key) const
    {
        auto it = index.find(key);
        if (it == index.end()) detail::ThrowKeyNotFound(Engine::Value::From(key).ToString());
        return entries[static_cast<size_t>(it->second)]->second;
    }
    const V& operator[](const K& key) const { return At(key); }
    bool TryGetValue(const K& key, V& value) const
    {
        auto it = index.find(key);
        if (it == index.end()) {
            value = V{};
            return false;
        }
        value = entries[static_cast<size_t>(it->second)]->second;
        return true;
    }
    // The stored value, or null when the key is missing.
    const V* Find(const K& key) const
    {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[static_cast<size_t>(it->second)]->second;
    }
    bool ContainsKey(const K& key) const { return index.count(key) > 0; }
    bool Contains(const Pair& pair) const
    {
        const V* v = Find(pair.first);
        return v && detail::ElementEquals(*v, pair.second);
    }
    std::vector<K> Keys() const
    {
        std::vector<K> out;
        out.reserve(index.size());
        for (const auto& p : *this) out.push_back(p.first);
        return out;
    }
    std::vector<V> Values() const
    {
        std::vector<V> out;
        out.reserve(index.size());
        for (const auto& p : *this) out.push_back(p.second);
        return out;
    }
    bool IsReadOnly() const { return false; }
    void CopyTo(std::span<Pair> array, int32_t arrayIndex) const
    {
        if (arrayIndex < 0) detail::ThrowIndexOutOfRange();
        if (array.size() < static_cast<size_t>(arrayIndex) + size()) detail::ThrowArrayTooShort();
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }
    const_iterator begin() const { return const_iterator(&entries, 0); }
    const_iterator end() const { return const_iterator(&entries, entries.size()); }

    // ---- changes ----
    void Add(const K& key, V value) { Insert(key, std::move(value), true); }
    void Add(const Pair& pair) { Insert(pair.first, pair.second, true); }
    // The indexer assignment: adds, replaces a different value, or does nothing for an equal one.
    void Set(const K& key, V value) { Insert(key, std::move(value), false); }

    bool Remove(const K& key)
    {
        CheckKey(key);
        auto it = index.find(key);
        if (it == index.end()) return false;
        RemoveEntry(it);
        return true;
    }
    // Removes the entry only when both the key and the value match.
    bool Remove(const Pair& pair)
    {
        CheckKey(pair.first);
        auto it = index.find(pair.first);
        if (it == index.end() || !detail::ElementEquals(entries[static_cast<size_t>(it->second)]->second, pair.second))
            return false;
        RemoveEntry(it);
        return true;
    }
    void Clear()
    {
        if (index.empty()) return;
        entries.clear();
        freeList.clear();
        index.clear();
        Announce([] { return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Reset); });
    }
    // Adds every pair of `items` (another dictionary, or any range of pairs). When one of their
    // keys is present already, or appears twice among them, nothing is added and
    // std::invalid_argument is thrown.
    template <class Range> void AddRange(const Range& items)
    {
        std::vector<Pair> pairs;
        for (const auto& p : items) pairs.emplace_back(p.first, p.second);
        if (pairs.empty()) return;
        std::unordered_set<K> seen;
        for (const auto& p : pairs) {
            CheckKey(p.first);
            if (index.count(p.first) || !seen.insert(p.first).second) detail::ThrowDuplicateKey();
        }
        entries.reserve(entries.size() + pairs.size());
        for (const auto& p : pairs) Store(p.first, p.second);
        Announce([&] {
            auto boxed = std::make_shared<ItemList>();
            boxed->reserve(pairs.size());
            for (const auto& p : pairs) boxed->push_back(Engine::Value::From(p));
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::move(boxed));
        });
    }

    // ---- untyped view ----
    std::vector<Engine::Value> BoxedItems() const override
    {
        std::vector<Engine::Value> out;
        out.reserve(index.size());
        for (const auto& p : *this) out.push_back(Engine::Value::From(p));
        return out;
    }

private:
    static void CheckKey(const K& key)
    {
        if constexpr (detail::IsNullable<K>::value) {
            if (!key) detail::ThrowArgumentNull("key");
        } else {
            (void)key;
        }
    }
    void Insert(const K& key, V value, bool add)
    {
        CheckKey(key);
        auto it = index.find(key);
        if (it == index.end()) {
            Store(key, std::move(value));
            Announce([&] {
                return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add,
                                                        Engine::Value::From(Pair(key, *Find(key))));
            });
            return;
        }
        if (add) detail::ThrowDuplicateKey();
        V& stored = entries[static_cast<size_t>(it->second)]->second;
        if (detail::ElementEquals(stored, value)) return;
        V old = std::exchange(stored, std::move(value));
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Replace,
                                                    Engine::Value::From(Pair(key, *Find(key))),
                                                    Engine::Value::From(Pair(key, old)));
        });
    }
    void Store(const K& key, V value)
    {
        int32_t slot;
        if (!freeList.empty()) {
            slot = freeList.back();
            freeList.pop_back();
            entries[static_cast<size_t>(slot)].emplace(key, std::move(value));
        } else {
            slot = static_cast<int32_t>(entries.size());
            entries.emplace_back(std::in_place, key, std::move(value));
        }
        index.emplace(key, slot);
    }
    void RemoveEntry(typename std::unordered_map<K, int32_t>::iterator it)
    {
        const int32_t slot = it->second;
        Pair removed = std::move(*entries[static_cast<size_t>(slot)]);
        entries[static_cast<size_t>(slot)].reset();
        freeList.push_back(slot);
        index.erase(it);
        Announce([&] {
            return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove,
                                                    Engine::Value::From(removed));
        });
    }

    std::vector<std::optional<Pair>> entries; // insertion slots, holes where entries were removed
    std::vector<int32_t> freeList;            // holes, the latest last (reused first)
    std::unordered_map<K, int32_t> index;     // key -> slot
};

} // namespace Corvane::DataBinding
