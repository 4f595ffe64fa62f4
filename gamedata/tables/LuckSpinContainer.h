#pragma once
// Table "Common/LuckSpinData": the luck-spin wheel, which no other table describes.
//   Configs  the spin's configuration (name, price, free interval); the first one is used
//   Slots    the wheel's slots in wheel order, with their paid (Weight) and free (FreeWeight) weights
//   Entries  the rewards behind the slots: an entry belongs to the slot of its GachaboxItemIndex, and
//            to the free spin's box when FreeItem is set, else to the paid spin's box
// The loader writes the slots' running totals (TotalWeight, FreeTotalWeight) and builds one paid box
// and one free box per slot (boxes of slots without entries are empty and have no draw).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/Gachabox.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct LuckSpinContainer {
    std::vector<GachaboxConfig> Configs;
    std::vector<LuckSpinSlot> Slots;
    std::vector<LuckSpinEntry> Entries;
};
ZANDREL_RECORD(LuckSpinContainer, (Configs)(Slots)(Entries))

struct LuckSpinTable {
    using Container = LuckSpinContainer;
    static constexpr const char* Path = "Common/LuckSpinData";
    std::shared_ptr<LuckSpinContainer> table;
    TableIndex<int32_t, std::shared_ptr<Gachabox<LuckSpinEntry>>> luckDictionary;      // paid spin, by slot
    TableIndex<int32_t, std::shared_ptr<Gachabox<LuckSpinEntry>>> freeGachaDictionary; // free spin, by slot
    RecordIndex<int32_t, LuckSpinSlot> luckSpinSlotDic;                                // in wheel order
    int32_t luckSpinTotalWeight = 0;
    int32_t freeSpinTotalWeight = 0;
    std::vector<int32_t> luckSpinSlot; // slot indexes in wheel order
    std::shared_ptr<const GachaboxConfig> luckSpinConfig;

    bool Build(std::shared_ptr<LuckSpinContainer> loaded, std::string& error);
    // The slot of a spin drawn with r (0 <= r < the spin's total): the first slot whose running total
    // exceeds r; null when there is none.
    std::shared_ptr<LuckSpinSlot> DrawSlot(int32_t r, bool freeSpin) const;
    std::shared_ptr<LuckSpinSlot> DrawSlot(Engine::RandomGenerator& random, bool freeSpin) const;
};

} // namespace Corvane::Zandrel
