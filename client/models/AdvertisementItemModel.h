#pragma once
// AdvertisementItemModel: one rewarded-ad slot of the ad table, by its item id: its category, the
// entry of its first reward (none when the row has no rewards), the server's state entry of the slot
// (counting down, ready, finished; an empty entry until the state mirror binds the pushed one with
// SetItemState), the count-down text the ad screen writes and the command that plays the slot,
// which the ad screen sets (empty until then).
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct AdvertisementItem;
class AdvertisementItemState;
class RewardItemModel;

class AdvertisementItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(AdvertisementItemModel)

    explicit AdvertisementItemModel(std::string itemID);
    // The slot of the category's row.
    explicit AdvertisementItemModel(AdCategory category);
    ~AdvertisementItemModel() override;

    const std::string& ItemID() const { return itemID; }
    // The ad record; null for an id the table lacks.
    const std::shared_ptr<const AdvertisementItem>& AdItemData() const { return data; }
    const std::shared_ptr<const AdvertisementItem>& NestData() const { return data; }
    // The server's state entry of the slot; never null.
    const std::shared_ptr<AdvertisementItemState>& NestState() const { return nestState.Get(); }
    // Binds the slot to the pushed state entry (null keeps the current one) and re-announces every
    // property; a later change of the entry's ItemState announces CanViewAd and IsCountDown.
    void SetItemState(std::shared_ptr<AdvertisementItemState> msg);

    // The record's category; None without a record.
    AdCategory Category() const;
    bool IsCountDown() const;
    bool CanViewAd() const;
    int32_t ViewAdCount() const;
    // The reward entry's icon and count; empty and 0 when the row has no reward.
    std::string RewardIcon() const;
    int32_t RewardAmount() const;
    const std::string& CountDownFormat() const { return countDownFormat; }
    void SetCountDownFormat(const std::string& value);
    // The remaining wait in seconds (no notification).
    double CountDownTotalSeconds = 0;

    // The entry of the record's first reward; null when there is none.
    const std::shared_ptr<RewardItemModel>& GetRewardItemModel() const { return rewardItemModel; }
    const std::shared_ptr<DataBinding::ICommand>& ClaimCommand() const { return claimCommand; }
    void SetClaimCommand(std::shared_ptr<DataBinding::ICommand> value);

private:
    void Build();
    void OnStateChanged(std::string_view name);

    std::string itemID;
    std::shared_ptr<const AdvertisementItem> data;
    WatchedEntry<AdvertisementItemState> nestState;
    std::string countDownFormat;
    std::shared_ptr<RewardItemModel> rewardItemModel;
    std::shared_ptr<DataBinding::ICommand> claimCommand;
};

} // namespace Corvane::Zandrel
