#pragma once
// A keyed index of a configuration table: enumerates in insertion order (table order) and refuses a
// key that is already present. Record indexes hold std::shared_ptr<Record> that share ownership of
// the table object, so a record stays valid while any index or reader holds it.
//
//   RecordIndex<std::string, CurrencyItemData> byId;
//   IndexRecords(byId, table, table->CurrencyItems, &CurrencyItemData::ItemID, error)
//
// KeyText(key) is the key as the load errors print it (texts as they are, enums by member name).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

template <class K, class V> class TableIndex {
public:
    using Entry = std::pair<K, V>;

    // False, and nothing changes, when the key is already present.
    bool TryAdd(const K& key, V value)
    {
        if (positions_.count(key)) return false;
        positions_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    const V* Find(const K& key) const
    {
        const auto it = positions_.find(key);
        return it == positions_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key)
    {
        const auto it = positions_.find(key);
        return it == positions_.end() ? nullptr : &entries_[it->second].second;
    }
    // The value, or a default value (a null record) when the key is absent.
    V Get(const K& key) const
    {
        const V* v = Find(key);
        return v ? *v : V{};
    }
    bool Contains(const K& key) const { return positions_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry* First() const { return entries_.empty() ? nullptr : &entries_.front(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    void Clear()
    {
        entries_.clear();
        positions_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> positions_;
};

template <class K, class R> using RecordIndex = TableIndex<K, std::shared_ptr<R>>;

template <class K> std::string KeyText(const K& key)
{
    if constexpr (std::is_convertible_v<const K&, std::string>) {
        return std::string(key);
    } else if constexpr (Engine::ReflectedEnum<K>) {
        return Engine::EnumToString(key);
    } else {
        return std::to_string(key);
    }
}

// Takes the loaded table object into `into`. A null one sets `error` to "no table" and returns false.
template <class C> bool KeepTable(std::shared_ptr<C>& into, std::shared_ptr<C> loaded, std::string& error)
{
    into = std::move(loaded);
    if (!into) error = "no table";
    return into != nullptr;
}

// Adds every record of `list` (a member list of the table object `owner`) under key(record), in list
// order. On a key already present sets `error` to "duplicate key {key} in {listName}" and returns false.
template <class K, class R, class Owner, class List, class KeyOf>
bool IndexRecords(RecordIndex<K, R>& index, const std::shared_ptr<Owner>& owner, List& list, KeyOf key,
                  std::string_view listName, std::string& error)
{
    for (auto& record : list) {
        const K k = std::invoke(key, record);
        if (!index.TryAdd(k, std::shared_ptr<R>(owner, &record))) {
            error = "duplicate key " + KeyText(k) + " in " + std::string(listName);
            return false;
        }
    }
    return true;
}

} // namespace Corvane::Zandrel
