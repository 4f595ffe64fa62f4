/*
 * Combines a weapon's table record, its upgrade record and its inventory entry into bindable
 * properties, including an upgrade price and a red dot. The upgrade and ability records are looked
 * up once in the constructor; the entry arrives later through SetWeaponItemMsg. Names, levels and
 * colours are computed when read, but payment text, cost and currency are cached by RebuildPrice
 * from the level, the car and the upgrade record. CanUpgrade compares the player's money with that
 * cache, so RebuildPrice has to run after a level or car change before the answer counts.
 */
#include "client/models/WeaponItemModel.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "ui/shell/RedPointManager.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::WeaponItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::WeaponItemModel;
    prop("ItemID", &M::ItemID);
    prop("Level", &M::Level);
    prop("CurrentLevel", &M::CurrentLevel);
    prop("ColorName", &M::ColorName);
    prop("ItemName", &M::ItemName);
    prop("ItemIcon", &M::ItemIcon);
    prop("Category", &M::Category);
    prop("IsArmor", &M::IsArmor);
    prop("LevelProgress", &M::LevelProgress);
    prop("IsMaxLevel", &M::IsMaxLevel);
    prop("LevelDesc", &M::LevelDesc);
    prop("CurrentTotalLevel", &M::CurrentTotalLevel);
    prop("UpgradeCost", &M::UpgradeCost, &M::SetUpgradeCost);
    prop("UpgradePaymentFormat", &M::UpgradePaymentFormat);
    prop("CanUpgrade", &M::CanUpgrade);
    prop("IsCurHighLevelWeapon", &M::IsCurHighLevelWeapon);
    prop("LevelUpAnimateTrigger", &M::LevelUpAnimateTrigger, &M::SetLevelUpAnimateTrigger);
    prop("UpgradeCommand", &M::UpgradeCommand, &M::SetUpgradeCommand);
}

namespace Corvane::Zandrel {

namespace {
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so replacements are not scanned again:
    // "A_F_F_B" with "_F_" to "_L_" becomes "A_L_F_B", as the shared underscore is used up. The
    // from text must not be empty, since an empty text matches at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

WeaponItemModel::WeaponItemModel(std::shared_ptr<const WeaponItemData> data)
    : data(std::move(data)), levelUpAnimateTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
    // The this-> is needed: the parameter of the same name has been moved from and is empty.
    if (this->data) {
        const auto& table = GameDataSet::Instance();
        const auto* upgrade = table.weaponUpgradeDataDictionary.Find(this->data->ItemID());
        if (upgrade) upgradeData = *upgrade;
        if (upgradeData)
            for (const auto& id : upgradeData->WeaponAbility) {
                const auto* row = table.weaponAttributeDataDictionary.Find(id);
                // A missing row is kept as null so that positions in abilityData match those in
                // WeaponAbility.
                abilityData.push_back(row ? *row : nullptr);
            }
    }
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

void WeaponItemModel::SetWeaponItemMsg(std::shared_ptr<WeaponItem> message)
{
    if (!message) return;
    itemMsg.Set(std::move(message), [this](std::string_view name) {
        // An empty name means that every property may have changed, so it is handled like a level
        // change; other names are dropped.
        if (!name.empty() && name != "Level") return;
        // The price cache is renewed first, so listeners that read back on the notice get the
        // price of the new level.
        RebuildPrice();
        NotifyAllPropertiesChanged();
    });
    RebuildPrice();
    NotifyAllPropertiesChanged();
}

std::string WeaponItemModel::ItemName() const
{
    return data ? Localization::Instance().Get(std::string_view(data->Name)).value_or(std::string()) : std::string();
}

const std::string& WeaponItemModel::ItemIcon() const
{
    static const std::string none;
    return data ? data->IconName : none;
}

WeaponCategory WeaponItemModel::Category() const { return data ? data->Category : WeaponCategory::Master; }
bool WeaponItemModel::IsArmor() const { return Category() == WeaponCategory::Armor; }
int32_t WeaponItemModel::MaxLevel() const { return upgradeData ? upgradeData->MaxLevel : 0; }

int32_t WeaponItemModel::LevelProgress() const
{
    // With MaxLevel 10, level 1 gives 0, level 5 gives 4 and level 12 gives 9. The inner max keeps
    // the upper bound at 0 when MaxLevel is 0, because std::clamp needs a low bound that does not
    // exceed the high one.
    return std::clamp(Level() - 1, 0, std::max(0, MaxLevel() - 1));
}

bool WeaponItemModel::IsMaxLevel() const
{
    if (!upgradeData) Engine::Debug::LogError("Weapon " + ItemID() + " has no upgrade row");
    // Without an upgrade record MaxLevel is 0, so a level of 0 or more counts as the maximum and
    // CanUpgrade says no.
    return Level() >= MaxLevel();
}

std::string WeaponItemModel::LevelDesc() const
{
    return Engine::Format::Composite("{0} / <color=black>{1}</color>", Level(), MaxLevel());
}

int32_t WeaponItemModel::CurrentTotalLevel() const
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    const auto total = player ? player->TotalLevel() : nullptr;
    if (!total) return CurrentLevel();
    switch (Category()) {
    case WeaponCategory::Master: return total->MasterWeaponTotalLevel();
    case WeaponCategory::Secondly: return total->SecondlyWeaponTotalLevel();
    case WeaponCategory::Armor: return total->ArmorTotalLevel();
    default: return CurrentLevel();
    }
}

void WeaponItemModel::SetUpgradeCost(int32_t value) { SetProperty(upgradeCost, value, "UpgradeCost"); }

bool WeaponItemModel::CanUpgrade() const
{
    // The car is tested before IsMaxLevel, so a part without a car does not trigger that method's
    // error log.
    if (!requireCharacterModel || IsMaxLevel() || !requireCharacterModel->IsOwnItem()) return false;
    const auto& player = PlayerCharacter::Instance();
    switch (upgradeCurrencyType) {
    case CurrencyType::Gold: return player.Gold() >= upgradeCost;
    case CurrencyType::Diamond: return player.Diamond() >= upgradeCost;
    default: return false;
    }
}

bool WeaponItemModel::IsCurHighLevelWeapon() const
{
    if (!requireCharacterModel || !requireCharacterModel->IsOwnItem()) return false;
    // In a list of owned A, owned B and unowned C, last ends as B, so the answer is true for parts
    // of B alone.
    const CharacterItemModel* last = nullptr;
    for (const auto& car : BagManager::Instance().CharacterItemList())
        if (car && car->IsOwnItem()) last = car.get();
    return last == requireCharacterModel.get();
}

void WeaponItemModel::SetLevelUpAnimateTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value)
{
    SetProperty(levelUpAnimateTrigger, std::move(value), "LevelUpAnimateTrigger");
}

void WeaponItemModel::SetUpgradeCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(upgradeCommand, std::move(value), "UpgradeCommand");
}

void WeaponItemModel::RebuildPrice()
{
    // Without an owned car the payment text is the lock tip. Cost and currency keep their former
    // values, which CanUpgrade does not reach because it tests the car first.
    if (!requireCharacterModel || !requireCharacterModel->IsOwnItem()) {
        upgradePaymentFormat =
            Localization::Instance().Get(static_cast<int32_t>(TranslationID::WeaponItem_LockTip)).value_or("");
        return;
    }
    if (upgradeData) {
        const auto payment = upgradeData->CurrencyColumn.GetValue(Level());
        if (payment) {
            const auto format =
                Localization::Instance().Get(static_cast<int32_t>(TranslationID::Character_PaymentFormat)).value_or("");
            // Text and currency are stored before SetUpgradeCost announces "UpgradeCost", so a
            // listener reading them back finds all three in step.
            upgradePaymentFormat = Engine::Format::Composite(
                format, PlayerCharacter::ConvertCurrenyTypeToIconName(payment->Currency), payment->Price);
            upgradeCurrencyType = payment->Currency;
            SetUpgradeCost(payment->Price);
        }
    }
    // Comes after the cache is filled, since the red dot depends on CanUpgrade.
    RefreshRedPoint();
}

void WeaponItemModel::RefreshUpgradePaymentForamt()
{
    // RebuildPrice stores the text without announcing it, hence the notice that follows.
    RebuildPrice();
    NotifyPropertyChanged("UpgradePaymentFormat");
}

void WeaponItemModel::RefreshProperty(std::string_view propertyName)
{
    if (propertyName.empty()) NotifyAllPropertiesChanged();
    else NotifyPropertyChanged(propertyName);
}

void WeaponItemModel::RefreshRedPoint()
{
    // The red dots hold items by identity only; the alias owns nothing.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    if (CanUpgrade() && IsCurHighLevelWeapon()) RedPointUtility::AddItem(BaseNodeType::CharacterUpgrade, self);
    else RedPointUtility::RemoveItem(BaseNodeType::CharacterUpgrade, self);
}

void WeaponItemModel::SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value)
{
    // Announces the new car but does not itself renew the payment text;
    // RefreshUpgradePaymentForamt does that.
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
    // With 3 names, index 2 gives the third, while 3 and -1 both give the first.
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
    // With 3 names and MaxLevel 10, level 3 gives 9 / 10 = 0, level 4 gives 12 / 10 = 1, and level
    // 10 gives 30 / 10 = 3, which the clamp brings back to 2. The product is taken in 64 bits so
    // that a large level does not overflow.
    if (upgradeData->MaxLevel > 0) index = static_cast<int64_t>(Level()) * count / upgradeData->MaxLevel;
    index = std::clamp<int64_t>(index, 0, count - 1);
    return names[static_cast<size_t>(index)];
}

std::string WeaponItemModel::GetSecondlyWeaponRightColorName(int32_t) const
{
    return ColorName();
}

} // namespace Corvane::Zandrel
