#pragma once
// Weighted boxes. A box keeps, in each entry, the running total of the weights up to and including
// that entry; a draw with an integer r below the total gives the first entry whose running total
// exceeds r, so an entry is drawn with probability Weight / TotalWeight and weight-0 entries never.
//
//   GachaboxConfig   presentation and price of a box (table record)
//   GachaboxEntry    one entry (table record); LuckSpinEntry adds the wheel slot and the free flag
//   LuckSpinSlot     one slot of the luck-spin wheel with paid and free weights
//   Gachabox<T>      the box over a list of entries shared with the table (the running totals are
//                    written into the shared entries)
//
// DrawNormalItem(r) takes the caller's integer; Draw(random) takes it from a seedable generator
// (Engine::Random by default). A box with no positive total (no entries, or all weights 0) has no
// draw: both give null, and Draw asks the generator for nothing.
// Main thread only.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "engine/Random.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/tables/RecordFields.h"

namespace Corvane::Zandrel {

struct GachaboxConfig {
    virtual ~GachaboxConfig() = default;

    GachaboxType Type = GachaboxType::None;
    std::string Name;
    std::string Model;
    std::string Icon;
    Engine::TimeSpan FreeInterval;
    Corvane::Zandrel::Payment Payment;
};
ZANDREL_RECORD(GachaboxConfig, (Type)(Name)(Model)(Icon)(FreeInterval)(Payment))

struct GachaboxEntry {
    int32_t Weight = 0;
    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::None;
    std::string ItemID;
    int32_t Amount = 0;
    int32_t TotalWeight = 0; // written by the box
};
ZANDREL_RECORD(GachaboxEntry, (Weight)(ItemType)(ItemID)(Amount)(TotalWeight))

struct LuckSpinEntry : GachaboxEntry {
    int32_t GachaboxItemIndex = 0;
    bool FreeItem = false;
};
ZANDREL_DERIVED_RECORD(LuckSpinEntry, GachaboxEntry, (GachaboxItemIndex)(FreeItem))

struct LuckSpinSlot {
    int32_t GachaboxItemIndex = 0;
    std::string SlotName;
    std::string ItemIcon;
    int32_t RewardAmount = 0;
    int32_t Weight = 0;
    int32_t FreeWeight = 0;
    bool Hightlight = false;
    int32_t TotalWeight = 0;     // running total of Weight, written by the loader
    int32_t FreeTotalWeight = 0; // running total of FreeWeight, written by the loader
};
ZANDREL_RECORD(
    LuckSpinSlot,
    (GachaboxItemIndex)(SlotName)(ItemIcon)(RewardAmount)(Weight)(FreeWeight)(Hightlight)(TotalWeight)(FreeTotalWeight))

namespace detail {
// Running totals in 64 bits, kept within the 32-bit range (a table cannot overflow the total).
inline int32_t AddWeight(int32_t total, int32_t weight)
{
    const int64_t sum = static_cast<int64_t>(total) + weight;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace detail

template <class T>
requires std::derived_from<T, GachaboxEntry>
class Gachabox {
public:
    // Keeps both; writes the running totals into the entries.
    Gachabox(std::shared_ptr<std::vector<T>> entries, std::shared_ptr<const GachaboxConfig> config)
        : entryList(entries ? std::move(entries) : std::make_shared<std::vector<T>>()), config(std::move(config))
    {
        RebuildTotals();
    }
    // A box over its own list.
    explicit Gachabox(std::vector<T> entries, std::shared_ptr<const GachaboxConfig> config = nullptr)
        : Gachabox(std::make_shared<std::vector<T>>(std::move(entries)), std::move(config))
    {
    }

    const std::vector<T>& EntryList() const { return *entryList; }
    std::vector<T>& EntryList() { return *entryList; }
    const std::shared_ptr<std::vector<T>>& SharedEntryList() const { return entryList; }
    int32_t TotalWeight() const { return totalWeight; }
    // The configuration, or null.
    const GachaboxConfig* Config() const { return config.get(); }
    const std::shared_ptr<const GachaboxConfig>& SharedConfig() const { return config; }

    // Recomputes the running totals over the list as it is now.
    void RebuildTotals()
    {
        totalWeight = 0;
        for (T& entry : *entryList) {
            totalWeight = detail::AddWeight(totalWeight, entry.Weight);
            entry.TotalWeight = totalWeight;
        }
    }

    // The same with the weight each entry counts with now (the entries' Weight stays as the table says).
    template <class WeightOf>
    requires std::invocable<WeightOf&, const T&>
    void RebuildTotals(WeightOf&& effectiveWeight)
    {
        totalWeight = 0;
        for (T& entry : *entryList) {
            totalWeight = detail::AddWeight(totalWeight, static_cast<int32_t>(effectiveWeight(std::as_const(entry))));
            entry.TotalWeight = totalWeight;
        }
    }

    // The first entry, in list order, with frequency < its running total; null when there is none.
    T* DrawNormalItem(int32_t frequency) const
    {
        for (T& entry : *entryList)
            if (frequency < entry.TotalWeight) return &entry;
        return nullptr;
    }

    // A draw with a uniform integer from 0 to TotalWeight (excluded); null when the total is not positive.
    T* Draw(Engine::RandomGenerator& random) const
    {
        if (totalWeight <= 0) return nullptr;
        return DrawNormalItem(random.Range(0, totalWeight));
    }
    T* Draw() const { return Draw(Engine::Random::Source()); }

private:
    std::shared_ptr<std::vector<T>> entryList;
    int32_t totalWeight = 0;
    std::shared_ptr<const GachaboxConfig> config;
};

} // namespace Corvane::Zandrel
