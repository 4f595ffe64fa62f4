#pragma once
// RandomEntry<T>: the general weighted list. T derives from BaseRandomItemEntry and maps ItemWeight and
// ItemTotalWeight to its own fields; the list keeps the running totals in them, and a draw with an
// integer r gives the first entry whose running total exceeds r (null when there is none). A list with
// no positive total has no draw.
// Main thread only.
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "gamedata/tables/Gachabox.h"

namespace Corvane::Zandrel {

class BaseRandomItemEntry {
public:
    virtual ~BaseRandomItemEntry() = default;
    virtual int32_t ItemWeight() const = 0;
    virtual int32_t ItemTotalWeight() const = 0;
    virtual void SetItemTotalWeight(int32_t value) = 0;
};

template <class T>
requires std::derived_from<T, BaseRandomItemEntry>
class RandomEntry {
public:
    explicit RandomEntry(std::shared_ptr<std::vector<T>> entries)
        : entryList(entries ? std::move(entries) : std::make_shared<std::vector<T>>())
    {
        for (T& entry : *entryList) {
            totalWeight = detail::AddWeight(totalWeight, entry.ItemWeight());
            entry.SetItemTotalWeight(totalWeight);
        }
    }
    explicit RandomEntry(std::vector<T> entries) : RandomEntry(std::make_shared<std::vector<T>>(std::move(entries))) {}

    const std::vector<T>& EntryList() const { return *entryList; }
    std::vector<T>& EntryList() { return *entryList; }
    int32_t TotalWeight() const { return totalWeight; }

    T* DrawItem(int32_t frequency) const
    {
        for (T& entry : *entryList)
            if (frequency < entry.ItemTotalWeight()) return &entry;
        return nullptr;
    }
    T* Draw(Engine::RandomGenerator& random) const
    {
        if (totalWeight <= 0) return nullptr;
        return DrawItem(random.Range(0, totalWeight));
    }
    T* Draw() const { return Draw(Engine::Random::Source()); }

private:
    std::shared_ptr<std::vector<T>> entryList;
    int32_t totalWeight = 0;
};

} // namespace Corvane::Zandrel
