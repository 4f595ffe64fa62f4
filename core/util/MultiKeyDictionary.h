#pragma once
// MultiKeyDictionary<K1, K2, V>: values under two keys, as a dictionary of dictionaries.
#include <stdexcept>
#include <unordered_map>

namespace Corvane {

template <class K1, class K2, class V> class MultiKeyDictionary {
public:
    using Inner = std::unordered_map<K2, V>;

    // The inner dictionary of key1, created empty when missing.
    Inner& operator[](const K1& key1) { return container[key1]; }

    // A duplicate (key1, key2) throws std::invalid_argument and changes nothing.
    void Add(const K1& key1, const K2& key2, V value)
    {
        Inner& inner = container[key1];
        if (inner.count(key2)) throw std::invalid_argument("An item with the same key has already been added.");
        inner.emplace(key2, std::move(value));
    }
    // False with a default value when either key is missing.
    bool TryGetValue(const K1& key1, const K2& key2, V& value) const
    {
        if (const V* v = Find(key1, key2)) {
            value = *v;
            return true;
        }
        value = V{};
        return false;
    }
    // The stored value, or null.
    const V* Find(const K1& key1, const K2& key2) const
    {
        auto outer = container.find(key1);
        if (outer == container.end()) return nullptr;
        auto inner = outer->second.find(key2);
        return inner == outer->second.end() ? nullptr : &inner->second;
    }
    bool ContainsKey(const K1& key1, const K2& key2) const { return Find(key1, key2) != nullptr; }
    bool ContainsKey(const K1& key1) const { return container.count(key1) > 0; }
    void Clear() { container.clear(); }

private:
    std::unordered_map<K1, Inner> container;
};

} // namespace Corvane
