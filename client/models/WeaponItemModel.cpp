#include "client/models/WeaponItemModel.h"

#include <algorithm>

#include "client/models/CharacterItemModel.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::WeaponItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::WeaponItemModel;
    prop("ItemID", &M::ItemID);
    prop("Level", &M::Level);
    prop("ColorName", &M::ColorName);
}

namespace Corvane::Zandrel {

namespace {
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

WeaponItemModel::WeaponItemModel(std::shared_ptr<const WeaponItemData> data) : data(std::move(data))
{
    if (this->data) {
        const auto* upgrade = GameDataSet::Instance().weaponUpgradeDataDictionary.Find(this->data->ItemID());
        if (upgrade) upgradeData = *upgrade;
    }
}

void WeaponItemModel::SetWeaponItemMsg(std::shared_ptr<WeaponItem> message)
{
    if (!message) return;
    itemMsg.Set(std::move(message), ForwardChanges(this, "Level", "ColorName"));
    NotifyAllPropertiesChanged();
}

void WeaponItemModel::SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value)
{
    SetProperty(requireCharacterModel, std::move(value), "RequireCharacterModel");
}

const std::string& WeaponItemModel::ItemID() const
{
    static const std::string none;
    return data ? data->ItemID() : none;
}

int32_t WeaponItemModel::Level() const
{
    return itemMsg ? itemMsg->Level() : 0;
}

std::string WeaponItemModel::GetAssetName(int32_t breakThroughTime) const
{
    if (!upgradeData || upgradeData->AssetName.empty()) return {};
    const auto& names = upgradeData->AssetName;
    if (breakThroughTime < 0 || static_cast<size_t>(breakThroughTime) >= names.size()) return names.front();
    return names[static_cast<size_t>(breakThroughTime)];
}

std::string WeaponItemModel::GetArmorLeftAssetName(int32_t breakThroughTime) const
{
    return ReplaceAll(GetAssetName(breakThroughTime), "_F_", "_L_");
}

std::string WeaponItemModel::GetArmorRightAssetName(int32_t breakThroughTime) const
{
    return ReplaceAll(GetAssetName(breakThroughTime), "_F_", "_R_");
}

std::string WeaponItemModel::GetSecondlyWeaponRightAssetName(int32_t breakThroughTime) const
{
    return ReplaceAll(GetAssetName(breakThroughTime), "_Left_", "_Right_");
}

std::string WeaponItemModel::ColorName() const
{
    if (!upgradeData || upgradeData->ColorName.empty()) return {};
    const auto& names = upgradeData->ColorName;
    const int64_t count = static_cast<int64_t>(names.size());
    int64_t index = 0;
    if (upgradeData->MaxLevel > 0) index = static_cast<int64_t>(Level()) * count / upgradeData->MaxLevel;
    index = std::clamp<int64_t>(index, 0, count - 1);
    return names[static_cast<size_t>(index)];
}

std::string WeaponItemModel::GetSecondlyWeaponRightColorName(int32_t) const
{
    return ColorName();
}

} // namespace Corvane::Zandrel
