#pragma once
// AdvertisementItemModel: one rewarded-ad slot of the ad table, by its item id: its category, the
// entry of its first reward (none when the row has no rewards) and the command that plays it, which
// the ad screen sets (empty until then).
#include <memory>
#include <string>

#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct AdvertisementItem;
class RewardItemModel;

class AdvertisementItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(AdvertisementItemModel)

    explicit AdvertisementItemModel(std::string itemID);
    ~AdvertisementItemModel() override;

    const std::string& ItemID() const { return itemID; }
    // The ad record; null for an id the table lacks.
    const std::shared_ptr<const AdvertisementItem>& AdItemData() const { return data; }
    // The record's category; None without a record.
    AdCategory Category() const;
    // The entry of the record's first reward; null when there is none.
    const std::shared_ptr<RewardItemModel>& GetRewardItemModel() const { return rewardItemModel; }
    const std::shared_ptr<DataBinding::ICommand>& ClaimCommand() const { return claimCommand; }
    void SetClaimCommand(std::shared_ptr<DataBinding::ICommand> value);

private:
    std::string itemID;
    std::shared_ptr<const AdvertisementItem> data;
    std::shared_ptr<RewardItemModel> rewardItemModel;
    std::shared_ptr<DataBinding::ICommand> claimCommand;
};

} // namespace Corvane::Zandrel
