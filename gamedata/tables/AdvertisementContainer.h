#pragma once
// Table "Common/AdvertisementData": the rewarded-advertisement slots, at most one per AdCategory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/AdsType.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct AdvertisementItem {
    std::string ItemID;
    AdCategory Category = AdCategory::None; // the place in the game that offers it
    AdsType ItemAdsType = AdsType::None;
    std::string AdSceneID; // the id the ad service shows it under
    std::string ItemIcon;
    int32_t NeedViewCount = 0; // views needed for the reward
    bool EnableCountdown = false;
    Engine::TimeSpan CountDown; // cool-down between uses
    bool EnableDailyCount = false;
    int32_t DailyCount = 0; // uses per day
    std::vector<Reward> RewardItems;
    std::string Description;
};
ZANDREL_RECORD(
    AdvertisementItem,
    (ItemID)(Category)(ItemAdsType)(AdSceneID)(ItemIcon)(NeedViewCount)(EnableCountdown)(CountDown)(EnableDailyCount)(DailyCount)(RewardItems)(Description))

struct AdvertisementContainer {
    std::vector<AdvertisementItem> AdvertisementItems;
};
ZANDREL_RECORD(AdvertisementContainer, (AdvertisementItems))

struct AdvertisementTable {
    using Container = AdvertisementContainer;
    static constexpr const char* Path = "Common/AdvertisementData";
    std::shared_ptr<AdvertisementContainer> table;
    RecordIndex<std::string, AdvertisementItem> advertisementItemDictionary;
    RecordIndex<AdCategory, AdvertisementItem>
        advertisementItemCategoryDictionary; // a repeated category refuses the load

    bool Build(std::shared_ptr<AdvertisementContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
