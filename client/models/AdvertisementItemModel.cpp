/*
 * Presents one rewarded-ad slot to the screen by joining its table row, its first reward and the
 * server's state entry. Both constructors look the row up, by item id or by category, and then run
 * Build, which installs an empty state entry so that the state getters have something to read.
 * SetItemState later swaps in the real entry, and OnStateChanged turns its field changes into
 * announcements of the properties computed from them.
 */
#include "client/models/AdvertisementItemModel.h"

#include "client/models/RewardItemModel.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::AdvertisementItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::AdvertisementItemModel;
    prop("ItemID", &M::ItemID);
    prop("Category", &M::Category);
    prop("IsCountDown", &M::IsCountDown);
    prop("CanViewAd", &M::CanViewAd);
    prop("ViewAdCount", &M::ViewAdCount);
    prop("RewardIcon", &M::RewardIcon);
    prop("RewardAmount", &M::RewardAmount);
    prop("CountDownFormat", &M::CountDownFormat, &M::SetCountDownFormat);
    prop("RewardItemModel", &M::GetRewardItemModel);
    prop("ClaimCommand", &M::ClaimCommand, &M::SetClaimCommand);
}

namespace Corvane::Zandrel {

AdvertisementItemModel::AdvertisementItemModel(std::string itemID) : itemID(std::move(itemID))
{
    // The parameter has been moved from by now and hides the member, so the lookup has to go
    // through this->.
    const auto* record = GameDataSet::Instance().advertisementItemDictionary.Find(this->itemID);
    if (record) data = *record;
    Build();
}

AdvertisementItemModel::AdvertisementItemModel(AdCategory category)
{
    const auto* record = GameDataSet::Instance().advertisementItemCategoryDictionary.Find(category);
    if (record) data = *record;
    // Without a row both the record and the item id stay empty.
    if (data) itemID = data->ItemID;
    Build();
}

AdvertisementItemModel::~AdvertisementItemModel() = default;

void AdvertisementItemModel::Build()
{
    // Until the pushed entry is bound, an empty one: counting down, never viewed.
    nestState.Set(std::make_shared<AdvertisementItemState>(), [this](std::string_view name) { OnStateChanged(name); });
    // Only the first reward is shown; later ones in the row are not read here.
    if (data && !data->RewardItems.empty())
        rewardItemModel = std::make_shared<RewardItemModel>(data->RewardItems.front());
}

void AdvertisementItemModel::SetItemState(std::shared_ptr<AdvertisementItemState> msg)
{
    if (!msg) return;
    nestState.Set(std::move(msg), [this](std::string_view name) { OnStateChanged(name); });
    NotifyAllPropertiesChanged();
}

void AdvertisementItemModel::OnStateChanged(std::string_view name)
{
    // An empty name stands for a change of the whole entry, so both tests run and it announces all
    // three properties.
    if (name.empty() || name == "ItemState") {
        NotifyPropertyChanged("CanViewAd");
        NotifyPropertyChanged("IsCountDown");
    }
    if (name.empty() || name == "ViewCount") NotifyPropertyChanged("ViewAdCount");
}

AdCategory AdvertisementItemModel::Category() const
{
    return data ? data->Category : AdCategory::None;
}

bool AdvertisementItemModel::IsCountDown() const
{
    return nestState->ItemState() == AdsItemSate::CountDown;
}

bool AdvertisementItemModel::CanViewAd() const
{
    // Not the opposite of IsCountDown: a state other than these two makes both false.
    return nestState->ItemState() == AdsItemSate::CountDownComplete;
}

int32_t AdvertisementItemModel::ViewAdCount() const
{
    return nestState->ViewCount();
}

std::string AdvertisementItemModel::RewardIcon() const
{
    return rewardItemModel ? rewardItemModel->IconName() : std::string();
}

int32_t AdvertisementItemModel::RewardAmount() const
{
    return rewardItemModel ? rewardItemModel->Count() : 0;
}

void AdvertisementItemModel::SetCountDownFormat(const std::string& value)
{
    SetProperty(countDownFormat, value, "CountDownFormat");
}

void AdvertisementItemModel::SetClaimCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(claimCommand, std::move(value), "ClaimCommand");
}

} // namespace Corvane::Zandrel
