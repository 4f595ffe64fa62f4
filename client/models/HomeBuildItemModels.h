#pragma once
// The home base's item models: HomeBuildItemModel (one building of the home-building table with its
// pushed building, market or workshop entry) and its kinds HomeWorkshopItemModel,
// HomeDefBuildItemModel, HomeMarketItemModel and HomeRadarStationItemModel (HomeRadarStationItemModels.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"
#include "gamedata/model/Enums.h"
#include "gamedata/tables/HomeContainer.h"

class BooleanEvent;

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class DeltaMessage;
class HomeMarketMessage;
class HomeWorkshopMessage;

enum class HomeBuildLevelRequireType : int32_t { reputation = 0, LevelUnlock = 1, BuildLevel = 2 };

// One condition of a building's next upgrade: a reputation, a map level to unlock or another
// building's level.
class HomeBuildLevelRequireData : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeBuildLevelRequireData)
    HomeBuildLevelRequireData(HomeBuildLevelRequireType type, std::string requireString, int32_t requireValue,
                              HomeBuildType homeBuildType);

    HomeBuildLevelRequireType RequireType() const { return requireType; }
    HomeBuildType NeedHomeBuildType() const { return needHomeBuildType; }
    const std::string& RequireString() const { return requireString; }
    int32_t RequireValue() const { return requireValue; }
    bool Satisfy() const;
    std::string RequireValueString() const;

private:
    HomeBuildLevelRequireType requireType;
    std::string requireString;
    HomeBuildType needHomeBuildType;
    int32_t requireValue;
};

class HomeBuildItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeBuildItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    using RequireList = DataBinding::ObservableList<std::shared_ptr<HomeBuildLevelRequireData>>;

    explicit HomeBuildItemModel(std::shared_ptr<const HomeBuildData> data);
    ~HomeBuildItemModel() override;

    // Attaches the building's entry (a HomeBuildMessage, HomeMarketMessage or HomeWorkshopMessage),
    // follows it and rebuilds the requirement rows; a null entry is ignored.
    virtual void SetMessage(std::shared_ptr<DeltaMessage> message);
    // The home screen is going away.
    virtual void Release() {}

    const std::shared_ptr<const HomeBuildData>& NestHomeBuildData() const { return data; }
    const std::shared_ptr<const HomeBuildOtherData>& NestOtherData() const { return otherData; }
    const std::shared_ptr<DeltaMessage>& NestMessage() const { return message.Get(); }
    const std::string& ItemID() const;
    HomeBuildType BuildType() const;
    // The entry's level; 1 until the entry arrives.
    int32_t CurLevel() const;
    // The current level's row, and the next one's (null at the last level).
    std::shared_ptr<const HomeBuildLevelData> NestLevelData() const;
    std::shared_ptr<const HomeBuildLevelData> NextNestLevelData() const;

    std::string LevelFormat() const;
    std::string BuildIcon() const;
    std::string BuildName() const;
    std::string BuildLevelNameFormat() const;
    std::string UpLevelPaymentFormat() const;
    std::string UpLevelPaymentIcon() const;
    int32_t UpLevelPaymentCount() const;
    std::string HeadquarterHintString() const;
    float BaseProfitRatio() const;
    float NextBaseProfitRatio() const;
    std::string BaseProfitRatioString() const;
    std::string HeadquarterRewardRatioString() const;
    int32_t WorkshopRewardCountCurrent() const;
    int32_t WorkshopRewardCountNext() const;
    std::string WorkshopRewardCountString() const;
    int32_t WorkshopMaterialCapacityCurrent() const;
    int32_t WorkshopMaterialCapacityNext() const;
    std::string WorkshopMaterialCapacityString() const;
    int64_t WorkshopMaterialCurrentCount() const;
    std::string WorkshopMaterialCurrentString() const;
    int32_t MarketRefreshOrderTimeCurrent() const;
    int32_t MarketRefreshOrderTimeNext() const;
    std::string MarketRefreshOrderTimeString() const;
    int32_t MarketValuableUnlockCurrent() const;
    int32_t MarketValuableUnlockNext() const;
    std::string MarketValuableUnlockString() const;
    int32_t RadarStationDispatchTimeCurrent() const;
    int32_t RadarStationDispatchTimeNext() const;
    std::string RadarStationDispatchTimeString() const;
    // The price is covered and every requirement row is met.
    bool CanUpLevel() const;
    bool ShowRedPoint() const { return CanUpLevel(); }

    const Trigger& LevelUpFxTrigger() const { return levelUpFxTrigger; }
    const Trigger& CollectItemFx() const { return collectItemFx; }
    const std::shared_ptr<::BooleanEvent>& CollectFlyItem() const { return collectFlyItem; }
    const std::shared_ptr<RequireList>& HomeBuildLevelRequireDatas() const { return requireDatas; }
    bool ShowButtons() const { return showButtons; }
    void SetShowButtons(bool value);

    Command OpenUpLevelPanelCommand;
    Command CloseUpLevelPanelCommand;
    Command ClickCommand;
    Command UpLevelCommand;

    void RefreshHomeBuildLevelRequireDatas();

protected:
    // A property of the entry changed (empty name: all of them). The base reacts to "Level".
    virtual void NestMessage_PropertyChanged(std::string_view propertyName);
    virtual void OnOpenUplevelPanel();
    virtual void OnCloseUplevelPanel();

private:
    std::shared_ptr<const HomeBuildData> data;
    std::shared_ptr<const HomeBuildOtherData> otherData;
    WatchedEntry<DeltaMessage> message;
    Trigger levelUpFxTrigger;
    std::shared_ptr<::BooleanEvent> collectFlyItem;
    Trigger collectItemFx;
    std::shared_ptr<RequireList> requireDatas;
    bool showButtons = false;
};

// A fragment cost row of an upgrade (kept for the views; no screen builds it yet).
class HomeBuildFragmentItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeBuildFragmentItemModel)
    HomeBuildFragmentItemModel();

    const std::string& IconName() const { return iconName; }
    void SetIconName(std::string value);
    int32_t NeedCount() const { return needCount; }
    void SetNeedCount(int32_t value);
    int32_t Amount() const { return amount; }
    void SetAmount(int32_t value);
    bool FragEnough() const { return amount >= needCount; }
    std::string UpLevelConsumeFormat() const;

private:
    std::string enoughFormat;
    std::string notEnoughformat;
    std::string iconName;
    int32_t needCount = 0;
    int32_t amount = 0;
};

// The workshop: turns a material from the inventory into a reward every production period; the
// reward piles up on the entry until the player claims it.
class HomeWorkshopItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeWorkshopItemModel)
    explicit HomeWorkshopItemModel(std::shared_ptr<const HomeBuildData> data);
    // The workshop entry, once it arrived.
    std::shared_ptr<HomeWorkshopMessage> WorkshopMessage() const;

    std::string SpendMeterialID() const;
    int64_t SpendMeterialCurrent() const;
    int32_t SpendMaterialCapacity() const;
    int32_t SpendMaterialCapacityNext() const;
    int32_t SpendMeterialMax() const { return SpendMaterialCapacity(); }
    // Stock over capacity; not clamped.
    float SpendMeterialProgress() const;
    ItemType RewardType() const;
    std::string RewardID() const;
    int32_t RewardMinute() const;
    std::string RewardIcon() const;
    int32_t RewardAmount() const;
    int32_t RewardAmountNext() const;
    // The reward per period: "{0}/{1} min" with the amount and the period's minutes.
    std::string RewardGetString() const;
    // 1 - (minutes to the next production) / period; not clamped.
    double NextRewardProgress() const;
    int32_t AccumulateRewardAmount() const;
    void RefreshAccumulateReward();

    Command ClaimAccumulateRewardCommand;

protected:
    void NestMessage_PropertyChanged(std::string_view propertyName) override;
};

class HomeDefBuildItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeDefBuildItemModel)
    using HomeBuildItemModel::HomeBuildItemModel;
};

} // namespace Corvane::Zandrel
