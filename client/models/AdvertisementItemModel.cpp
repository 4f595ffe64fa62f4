#include "client/models/AdvertisementItemModel.h"

#include "client/models/RewardItemModel.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::AdvertisementItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::AdvertisementItemModel;
    prop("ItemID", &M::ItemID);
    prop("Category", &M::Category);
    prop("RewardItemModel", &M::GetRewardItemModel);
    prop("ClaimCommand", &M::ClaimCommand, &M::SetClaimCommand);
}

namespace Corvane::Zandrel {

AdvertisementItemModel::AdvertisementItemModel(std::string itemID) : itemID(std::move(itemID))
{
    const auto* record = GameDataSet::Instance().advertisementItemDictionary.Find(this->itemID);
    if (record) data = *record;
    if (data && !data->RewardItems.empty())
        rewardItemModel = std::make_shared<RewardItemModel>(data->RewardItems.front());
}

AdvertisementItemModel::~AdvertisementItemModel() = default;

AdCategory AdvertisementItemModel::Category() const
{
    return data ? data->Category : AdCategory::None;
}

void AdvertisementItemModel::SetClaimCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(claimCommand, std::move(value), "ClaimCommand");
}

} // namespace Corvane::Zandrel
