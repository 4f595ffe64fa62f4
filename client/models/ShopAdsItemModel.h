#pragma once
// The shop's rewarded-video entries: ShopAdsItemModel (an entry granting what its ad record lists,
// with the ad state a view may show) and ShopAdsCurrencyItemModel (the same for one currency reward,
// with its amount and reward model). Nothing sets the ad state yet, so views see the defaults: not
// valid, no countdown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/models/ShopItemModels.h"

namespace Corvane::Zandrel {

struct AdvertisementItem;

class ShopAdsItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopAdsItemModel)

    ShopAdsItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                     std::shared_ptr<const AdvertisementItem> adData);

    const std::shared_ptr<const AdvertisementItem>& NestAdvertisementItem() const { return itemData; }
    std::string AdsItemID() const;
    AdCategory AdsCategory() const;
    int32_t DailyAdsClaimCount() const;
    std::string IconName() const override;
    std::string Description() const override;
    std::optional<std::string> PaymentFormat() const override;
    bool IsFree() const { return false; }

    bool AdAvailable() const { return adAvailable; }
    void SetAdAvailable(bool value) { adAvailable = value; }
    double CountDownTotalSeconds() const { return countDownTotalSeconds; }
    void SetCountDownTotalSeconds(double value) { countDownTotalSeconds = value; }
    const std::string& CountDownDesc() const { return countDownDesc; }
    void SetCountDownDesc(const std::string& value) { SetProperty(countDownDesc, value, "CountDownDesc"); }
    bool InCountDown() const { return inCountDown; }
    void SetInCountDown(bool value) { SetProperty(inCountDown, value, "InCountDown"); }
    int32_t DailyAdsClaimRemainCount() const { return dailyAdsClaimRemainCount; }
    void SetDailyAdsClaimRemainCount(int32_t value)
    {
        SetProperty(dailyAdsClaimRemainCount, value, "DailyAdsClaimRemainCount");
    }
    bool AdValid() const { return dailyAdsClaimRemainCount > 0 && adAvailable; }

    // The gold the ad grants as a rich text; none when it grants no gold.
    std::optional<std::string> GoldRewardsStringFormat() const;
    // The diamonds the ad grants as a rich text (0 when it grants none).
    std::string DiamondRewardsStringFormat() const;
    const std::shared_ptr<::BooleanEvent>& GetGoldReward() const { return getGoldReward; }
    const std::shared_ptr<::BooleanEvent>& GetDiamondReward() const { return getDiamondReward; }

    void UpdateAdvertiseData(std::shared_ptr<const AdvertisementItem> freeData) { freeItemData = std::move(freeData); }
    void UpdateDescription();
    // Announces a property (every property for an empty name).
    void RefreshProperty(std::string_view name);

private:
    std::shared_ptr<const AdvertisementItem> itemData;
    std::shared_ptr<const AdvertisementItem> freeItemData;
    bool adAvailable = false;
    std::string countDownDesc;
    bool inCountDown = false;
    int32_t dailyAdsClaimRemainCount = 0;
    double countDownTotalSeconds = 0;
    std::shared_ptr<::BooleanEvent> getGoldReward;
    std::shared_ptr<::BooleanEvent> getDiamondReward;
};

// An ad entry for its first currency reward. The ad record must list at least one reward; without
// one the entry grants and shows nothing.
class ShopAdsCurrencyItemModel : public ShopAdsItemModel {
public:
    ZANDREL_OBJECT(ShopAdsCurrencyItemModel)

    ShopAdsCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                             std::shared_ptr<const AdvertisementItem> adData);

    const Corvane::Zandrel::Reward& Reward() const { return reward; }
    const std::shared_ptr<RewardItemModel>& GetRewardItemModel() const { return rewardItemModel; }
    std::shared_ptr<const CurrencyItemData> RewardCurrencyItemData() const;
    std::string IconName() const override;
    std::string ItemName() const override;
    std::string RewardID() const;
    // What the ad grants, as a number: the reward's count times its record's amount, or the
    // workshop's output over that many minutes when the record says so.
    double AllAmountValue() const;
    std::string AllAmount() const;

private:
    Corvane::Zandrel::Reward reward;
    std::shared_ptr<RewardItemModel> rewardItemModel;
};

} // namespace Corvane::Zandrel
