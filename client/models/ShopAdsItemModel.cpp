/*
 * Turns a shop entry's advertisement record into the texts, amounts and flags a view binds to. The
 * base entry model sums the record's gold and diamond rewards through the currency table, while
 * the currency variant keeps a copy of the first reward and derives its icon, name and amount from
 * that. Table records and texts are looked up on each call instead of being stored, so a view
 * reads new values once a change is announced. A null ad record is allowed and gives empty or zero
 * values.
 */
#include "client/models/ShopAdsItemModel.h"

#include "client/mirrors/PlayerCharacter.h"
#include "core/numbers/BigNumberUtility.h"
#include "databinding/BooleanEvent.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"

// Properties registered with a second accessor can be written through a binding; the others are
// read-only. AdValid is computed from two of them: with 3 claims left but AdAvailable false it is
// false.
ZANDREL_REFLECT(Corvane::Zandrel::ShopAdsItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::ShopAdsItemModel;
    prop("AdsItemID", &M::AdsItemID);
    prop("AdsCategory", &M::AdsCategory);
    prop("DailyAdsClaimCount", &M::DailyAdsClaimCount);
    prop("IsFree", &M::IsFree);
    prop("AdAvailable", &M::AdAvailable, &M::SetAdAvailable);
    prop("CountDownTotalSeconds", &M::CountDownTotalSeconds, &M::SetCountDownTotalSeconds);
    prop("CountDownDesc", &M::CountDownDesc, &M::SetCountDownDesc);
    prop("InCountDown", &M::InCountDown, &M::SetInCountDown);
    prop("DailyAdsClaimRemainCount", &M::DailyAdsClaimRemainCount, &M::SetDailyAdsClaimRemainCount);
    prop("AdValid", &M::AdValid);
    prop("GoldRewardsStringFormat", &M::GoldRewardsStringFormat);
    prop("DiamondRewardsStringFormat", &M::DiamondRewardsStringFormat);
    prop("GetGoldReward", &M::GetGoldReward);
    prop("GetDiamondReward", &M::GetDiamondReward);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopAdsCurrencyItemModel, Corvane::Zandrel::ShopAdsItemModel)
{
    using M = Corvane::Zandrel::ShopAdsCurrencyItemModel;
    prop("RewardItemModel", &M::GetRewardItemModel);
    prop("RewardCurrencyItemData", &M::RewardCurrencyItemData);
    prop("RewardID", &M::RewardID);
    prop("AllAmount", &M::AllAmount);
}

namespace Corvane::Zandrel {

namespace {

// An id without a text gives an empty string, so callers can format with the result directly.
std::string TextById(int32_t id)
{
    return Localization::Instance().Get(id).value_or(std::string());
}

// The currency the ad's rewards grant of one type: the sum of reward amount times record amount.
int64_t RewardSum(const AdvertisementItem* ad, CurrencyType type, bool& any)
{
    // Tells "no reward of this type" apart from a sum that happens to be 0; the gold text depends
    // on the difference.
    any = false;
    int64_t sum = 0;
    if (!ad) return 0;
    const GameDataSet& data = GameDataSet::Instance();
    for (const Reward& reward : ad->RewardItems) {
        const auto currency = data.GetCurrencyItemData(reward.ItemID);
        // Rewards whose id has no currency record are skipped, as are those of another currency
        // type.
        if (!currency || currency->CurrencyType != type) continue;
        any = true;
        // Widened before multiplying, so the product is formed in 64 bits: 3 rewards of
        // 1,000,000,000 make 3,000,000,000, which would overflow 32 bits.
        sum += static_cast<int64_t>(currency->Amount) * reward.Amount;
    }
    return sum;
}

} // namespace

// The ad record may be null, and the getters below test for it. Both reward events are created
// here, so a view finds them as soon as the entry exists.
ShopAdsItemModel::ShopAdsItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                   std::shared_ptr<const AdvertisementItem> adData)
    : ShopItemModel(std::move(shopItemID), std::move(data)), itemData(std::move(adData)),
      getGoldReward(std::make_shared<::BooleanEvent>()), getDiamondReward(std::make_shared<::BooleanEvent>())
{
}

std::string ShopAdsItemModel::AdsItemID() const { return itemData ? itemData->ItemID : std::string(); }
AdCategory ShopAdsItemModel::AdsCategory() const { return itemData ? itemData->Category : AdCategory::None; }
int32_t ShopAdsItemModel::DailyAdsClaimCount() const { return itemData ? itemData->DailyCount : 0; }
std::string ShopAdsItemModel::IconName() const { return itemData ? itemData->ItemIcon : std::string(); }

std::string ShopAdsItemModel::Description() const
{
    if (!itemData) return {};
    // The explicit string_view looks the text up by the record's string key rather than by a
    // numeric id as TextById does. A missing text becomes an empty string.
    return Localization::Instance().Get(std::string_view(itemData->Description)).value_or(std::string());
}

std::optional<std::string> ShopAdsItemModel::PaymentFormat() const
{
    return TextById(TranslationID::Shop_FreeDiamond);
}

std::optional<std::string> ShopAdsItemModel::GoldRewardsStringFormat() const
{
    bool any = false;
    const int64_t sum = RewardSum(itemData.get(), CurrencyType::Gold, any);
    // No value, rather than a text showing 0, lets a view tell that the ad grants no gold.
    if (!any) return std::nullopt;
    // The localised format receives the icon name as argument 0 and the sum as argument 1. The sum
    // is already turned into text with N0 (grouped digits, no decimals), so the format cannot
    // restyle it as a number.
    return Engine::Format::Composite(TextById(TranslationID::Store_AdsGoldRewardShowFormat),
                                     PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Gold),
                                     Engine::Format::Composite("{0:N0}", sum));
}

std::string ShopAdsItemModel::DiamondRewardsStringFormat() const
{
    bool any = false;
    const int64_t sum = RewardSum(itemData.get(), CurrencyType::Diamond, any);
    // Here the result of any is ignored, so an ad without diamonds still yields a text with 0. The
    // sum goes in as a number, leaving its style to the localised format.
    return Engine::Format::Composite(TextById(TranslationID::Store_AdsDiamondRewardShowFormat),
                                     PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Diamond), sum);
}

// Changes no data; it makes bound views read these three computed properties again, since they
// have no setter that would announce them.
void ShopAdsItemModel::UpdateDescription()
{
    NotifyPropertyChanged("GoldRewardsStringFormat");
    NotifyPropertyChanged("DiamondRewardsStringFormat");
    NotifyPropertyChanged("IsFree");
}

void ShopAdsItemModel::RefreshProperty(std::string_view name)
{
    if (name.empty()) NotifyAllPropertiesChanged();
    else NotifyPropertyChanged(name);
}

ShopAdsCurrencyItemModel::ShopAdsCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                                   std::shared_ptr<const AdvertisementItem> adData)
    : ShopAdsItemModel(std::move(shopItemID), std::move(data), std::move(adData))
{
    // Read back from the base, because the adData parameter was moved from in the initialiser list
    // and is null by now.
    const auto& ad = NestAdvertisementItem();
    // With no record or an empty reward list, reward keeps its default value.
    if (ad && !ad->RewardItems.empty()) reward = ad->RewardItems.front();
    // Built even from a default reward, so the pointer is never null after construction and
    // IconName can use it unchecked. It has to follow the choice of reward above, as it is made
    // from that value.
    rewardItemModel = std::make_shared<RewardItemModel>(reward);
}

std::shared_ptr<const CurrencyItemData> ShopAdsCurrencyItemModel::RewardCurrencyItemData() const
{
    // Null when the reward's id has no currency record; each caller in this class tests for that.
    return GameDataSet::Instance().GetCurrencyItemData(reward.ItemID);
}

std::string ShopAdsCurrencyItemModel::IconName() const { return rewardItemModel->IconName(); }

std::string ShopAdsCurrencyItemModel::ItemName() const
{
    const auto currency = RewardCurrencyItemData();
    if (!currency) return {};
    // The currency's localised name serves as a format, filled with the record's own amount and
    // not the reward's count: 3 rewards of a 500 gold record put 500 in the name, while
    // AllAmountValue gives 1500.
    return Engine::Format::Composite(
        Localization::Instance().Get(std::string_view(currency->Name)).value_or(std::string()), currency->Amount);
}

std::string ShopAdsCurrencyItemModel::RewardID() const
{
    const auto currency = RewardCurrencyItemData();
    // Rewards paid as workshop output are reported under the plain gold id, whatever id the ad
    // record lists; others keep their own.
    return currency && currency->UseWorkshopReward ? std::string("Gold_One") : reward.ItemID;
}

double ShopAdsCurrencyItemModel::AllAmountValue() const
{
    const auto currency = RewardCurrencyItemData();
    // Without a record there is nothing to multiply by, so the bare count is returned.
    if (!currency) return reward.Amount;
    // The product is a number of minutes here: 2 rewards of a record with amount 30 ask for the
    // workshop's output over 60 minutes.
    if (currency->UseWorkshopReward)
        return WorkshopScaledAmount(static_cast<float>(reward.Amount) * static_cast<float>(currency->Amount));
    // The reward counts records: one "Gold_Small" grants its 500 gold.
    return static_cast<double>(reward.Amount) * currency->Amount;
}

std::string ShopAdsCurrencyItemModel::AllAmount() const
{
    return BigNumberUtility::ConvertBigNumberToString(BigNumber(AllAmountValue()), 1000, false);
}

} // namespace Corvane::Zandrel
