#include "client/models/CharacterItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::CharacterItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::CharacterItemModel;
    prop("ItemID", &M::ItemID);
    prop("CharacterFragID", &M::CharacterFragID);
    prop("IsOwnItem", &M::IsOwnItem);
    prop("Level", &M::Level);
    prop("CurBreakThroughTime", &M::CurBreakThroughTime);
    prop("FragAmount", &M::FragAmount);
    prop("CarEnergy", &M::CarEnergy);
}

namespace Corvane::Zandrel {

CharacterItemModel::CharacterItemModel(std::shared_ptr<const CharacterItemData> data) : data(std::move(data)) {}

void CharacterItemModel::SetCharacterItemModelMsg(std::shared_ptr<CharacterItem> message)
{
    if (!message) return;
    itemMsg.Set(std::move(message), [this](std::string_view name) { OnItemChanged(name); });
    NotifyAllPropertiesChanged();
}

void CharacterItemModel::SetCharacterItemFragModelMsg(std::shared_ptr<FragmentItem> message)
{
    if (!message) return;
    fragMsg.Set(std::move(message), [this](std::string_view name) {
        if (name.empty() || name == "Amount") NotifyPropertyChanged("FragAmount");
    });
    NotifyPropertyChanged("FragAmount");
}

void CharacterItemModel::OnItemChanged(std::string_view name)
{
    if (name.empty()) {
        NotifyAllPropertiesChanged();
        return;
    }
    NotifyPropertyChanged(name);
    if (name == "ItemID" || name == "LockStatus") NotifyPropertyChanged("IsOwnItem");
    if (name == "BreakThroughTime") {
        NotifyPropertyChanged("CurBreakThroughTime");
        NotifyPropertyChanged("CarEnergy");
    }
}

const std::string& CharacterItemModel::ItemID() const
{
    static const std::string none;
    return data ? data->ItemID() : none;
}

const std::string& CharacterItemModel::CharacterFragID() const
{
    static const std::string none;
    return data ? data->FragID : none;
}

bool CharacterItemModel::IsOwnItem() const
{
    const auto& m = itemMsg.Get();
    return m && m->ItemID() && !m->ItemID()->empty() && m->LockStatus() != ItemLockStatus::Lock;
}

int32_t CharacterItemModel::Level() const
{
    return itemMsg ? itemMsg->Level() : 0;
}

int32_t CharacterItemModel::CurBreakThroughTime() const
{
    return itemMsg ? itemMsg->BreakThroughTime() : 0;
}

int64_t CharacterItemModel::FragAmount() const
{
    return fragMsg ? fragMsg->Amount() : 0;
}

float CharacterItemModel::CarEnergy() const
{
    if (!data) return 0.0f;
    const auto& breakThroughs = GameDataSet::Instance().characterBreakThroughDataDictionary;
    const auto* record = breakThroughs.Find(data->ItemID());
    if (!record || !*record) return 0.0f;
    return (*record)->GetBreakThroughAttributes(CurBreakThroughTime()).energy;
}

} // namespace Corvane::Zandrel
