#pragma once
// ArrayExtention: list and dictionary helpers (global namespace). Lists are any container with
// size() and operator[] (std::vector, ObservableList, ...); dictionaries any range of (key, value)
// pairs. Random picks use the engine's seedable source. "Null" results are std::nullopt.
#include "engine/Random.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class ArrayExtention {
public:
    template <class List> using Item = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

    // The first or last item, or the default for an empty list.
    template <class List> static Item<List> FirstObject(const List& list)
    {
        return list.size() == 0 ? Item<List>{} : Item<List>(list[0]);
    }
    template <class List> static Item<List> LastObject(const List& list)
    {
        return list.size() == 0 ? Item<List>{} : Item<List>(list[Index(list.size() - 1)]);
    }
    // A uniformly random item, or the default for an empty list.
    template <class List> static Item<List> RandomObject(const List& list)
    {
        if (list.size() == 0) return Item<List>{};
        return list[Index(Engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    }
    // `count` items picked at random, in pick order; each position at most once unless
    // repeatRandom. Null for an empty list, or when repeats are not allowed and the list is
    // shorter than `count`.
    template <class List>
    static std::optional<std::vector<Item<List>>> RandomListObject(const List& list, int32_t count, bool repeatRandom)
    {
        const int32_t n = static_cast<int32_t>(list.size());
        if (n == 0 || (!repeatRandom && n < count)) return std::nullopt;
        std::vector<int32_t> positions(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) positions[static_cast<size_t>(i)] = i;
        std::vector<Item<List>> out;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t k = Engine::Random::Range(0, static_cast<int32_t>(positions.size()));
            out.push_back(list[Index(positions[static_cast<size_t>(k)])]);
            if (!repeatRandom) positions.erase(positions.begin() + k);
        }
        return out;
    }
    template <class List>
    static std::optional<std::vector<Item<List>>> RandomListObject(const List* list, int32_t count, bool repeatRandom)
    {
        if (!list) return std::nullopt;
        return RandomListObject(*list, count, repeatRandom);
    }
    // A random key in the dictionary's enumeration order, or the default for an empty one.
    template <class Dict> static auto RandomObjectKey(const Dict& dictionary) { return RandomObject(Keys(dictionary)); }
    template <class Dict> static auto RandomObjectKey(const Dict& dictionary, int32_t count, bool repeatRandom)
    {
        return RandomListObject(Keys(dictionary), count, repeatRandom);
    }
    // Draws random items until one is not in `filter`. When every item is in the filter (or
    // the list is empty) there is none to find: the default is returned instead of drawing forever.
    template <class List, class Filter> static Item<List> GetRandomFilterValue(const List& list, const Filter& filter)
    {
        bool any = false;
        for (size_t i = 0; i < list.size() && !any; ++i) any = !Contains(filter, list[Index(i)]);
        if (!any) return Item<List>{};
        for (;;) {
            auto v = RandomObject(list);
            if (!Contains(filter, v)) return v;
        }
    }
    // Items of list1 not in list2, then items of list2 not in list1 (order and duplicates kept).
    template <class List> static std::vector<Item<List>> Diff(const List& list1, const List& list2)
    {
        std::vector<Item<List>> out;
        for (size_t i = 0; i < list1.size(); ++i)
            if (!Contains(list2, list1[Index(i)])) out.push_back(list1[Index(i)]);
        for (size_t i = 0; i < list2.size(); ++i)
            if (!Contains(list1, list2[Index(i)])) out.push_back(list2[Index(i)]);
        return out;
    }
    // For engine object handles (Ref<T>) or pointers: false for a null array or a null or
    // destroyed value; true when an item equals it.
    template <class List, class V> static bool ArrayContains(const List* array, const V& value)
    {
        if (!array || !value) return false;
        for (size_t i = 0; i < array->size(); ++i)
            if ((*array)[Index(i)] == value) return true;
        return false;
    }
    template <class List, class V> static bool ArrayContains(const List& array, const V& value)
    {
        return ArrayContains(&array, value);
    }
    // False when either is null or the counts differ; otherwise true when the items agree at
    // every index where list1 holds a live object.
    template <class List> static bool ArrayEqual(const List* list1, const List* list2)
    {
        if (!list1 || !list2 || list1->size() != list2->size()) return false;
        for (size_t i = 0; i < list1->size(); ++i) {
            const auto& a = (*list1)[Index(i)];
            if (!a) continue;
            if (!(a == (*list2)[Index(i)])) return false;
        }
        return true;
    }
    template <class List> static bool ArrayEqual(const List& list1, const List& list2)
    {
        return ArrayEqual(&list1, &list2);
    }
    // Keeps the array when its length is desiredLength (or at least that, with ensureAtLeast);
    // otherwise replaces it by a new one of desiredLength default items (the old items are not
    // copied). Returns whether it was replaced.
    template <class T>
    static bool EnsureLength(std::vector<T>& array, int32_t desiredLength, bool ensureAtLeast = false)
    {
        const size_t want = desiredLength < 0 ? 0 : static_cast<size_t>(desiredLength);
        if (array.size() == want || (ensureAtLeast && array.size() >= want)) return false;
        array = std::vector<T>(want);
        return true;
    }
    // The same for a shared array that may be null: the same pointer, or a new array.
    template <class T>
    static std::shared_ptr<std::vector<T>> EnsureLength(const std::shared_ptr<std::vector<T>>& array,
                                                        int32_t desiredLength, bool ensureAtLeast = false)
    {
        const size_t want = desiredLength < 0 ? 0 : static_cast<size_t>(desiredLength);
        if (array && (array->size() == want || (ensureAtLeast && array->size() >= want))) return array;
        return std::make_shared<std::vector<T>>(want);
    }

private:
    template <class I> static int32_t Index(I i) { return static_cast<int32_t>(i); }
    template <class List, class V> static bool Contains(const List& list, const V& v)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[Index(i)] == v) return true;
        return false;
    }
    template <class Dict> static auto Keys(const Dict& dictionary)
    {
        using K = std::remove_cvref_t<decltype(dictionary.begin()->first)>;
        std::vector<K> keys;
        for (const auto& kv : dictionary) keys.push_back(kv.first);
        return keys;
    }
};
