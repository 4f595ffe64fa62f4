/*
 * Joins a power-up's table row, the player's record of it and the first shop row that sells it
 * into values a view can bind to. Most getters compute on read and fall back to zero or empty text
 * when their source is null; the upgrade price text and the shown count are stored, so they must
 * be refreshed before a change is announced. A record change enters through the handler set in
 * Watch, which updates those two and then announces every property. Rebuilding the price below the
 * maximum level also refreshes the red dot. The two shop entries have no such handler: one
 * re-reads its record from the bag on request, the other reads just its table and shop rows.
 */
#include "client/models/PowerupItemModel.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "ui/shell/RedPointManager.h"

// The names are the keys that bindings and notifications share: "IsSelected", "ShowCount" and
// "LevelUpTrigger" must match the strings their setters pass to SetProperty. An entry with a
// getter alone cannot be written through reflection.
ZANDREL_REFLECT(Corvane::Zandrel::PowerupItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::PowerupItemModel;
    prop("IsSelected", &M::IsSelected, &M::SetIsSelected);
    prop("ShowCount", &M::ShowCount, &M::SetShowCount);
    prop("ItemID", &M::ItemID);
    prop("ItemName", &M::ItemName);
    prop("Descript", &M::Descript);
    prop("IconName", &M::IconName);
    prop("ItemBgIconName", &M::ItemBgIconName);
    prop("UnlockLevel", &M::UnlockLevel);
    prop("MaxLevel", &M::MaxLevel);
    prop("CurLevel", &M::CurLevel);
    prop("IsMaxLevel", &M::IsMaxLevel);
    prop("IsUnlock", &M::IsUnlock);
    prop("IsNew", &M::IsNew);
    prop("Count", &M::Count);
    prop("NoEnoughCount", &M::NoEnoughCount);
    prop("PowerUpType", &M::PowerUpType);
    prop("UpgradeCost", &M::UpgradeCost);
    prop("CanUpgrade", &M::CanUpgrade);
    prop("UpgradePayment", &M::UpgradePayment);
    prop("CurlevelFillAmountRatio", &M::CurlevelFillAmountRatio);
    prop("LevelProgress", &M::LevelProgress);
    prop("LevelFormat", &M::LevelFormat);
    prop("CurrencyIconName", &M::CurrencyIconName);
    prop("Price", &M::Price);
    prop("BuyCostFormat", &M::BuyCostFormat);
    prop("LevelUpTrigger", &M::LevelUpTrigger, &M::SetLevelUpTrigger);
    prop("PowerUpCommand", &M::PowerUpCommand, &M::SetPowerUpCommand);
    prop("SelectItemCommand", &M::SelectItemCommand, &M::SetSelectItemCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::PowerupShopItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::PowerupShopItemModel;
    // A number here, the count in the player's record; ShopPowerupItemModel publishes formatted
    // text under the same name.
    prop("AllAmount", &M::AllAmount);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopPowerupItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::ShopPowerupItemModel;
    prop("NestedPowerupItemData", &M::NestedPowerupItemData);
    prop("SellAmount", &M::SellAmount);
    prop("PriceString", &M::PriceString);
    prop("AllAmount", &M::AllAmount);
}

namespace Corvane::Zandrel {

namespace {

// A key without a text gives an empty string, so callers need no check of their own.
std::string TextByKey(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(std::string());
}

// Scans the whole shop table, skipping null rows, and takes the first match in the table's
// iteration order if several rows sell the item. The constructor keeps the result, so the scan
// runs once per model.
std::shared_ptr<const ShopItemData> FirstShopRowSelling(const std::string& itemID)
{
    for (const auto& [id, row] : GameDataSet::Instance().shopItemDataDictionary)
        if (row && row->ItemRef.ItemID() == itemID) return row;
    return nullptr;
}

} // namespace

PowerupItemModel::PowerupItemModel(std::shared_ptr<const PowerupItemData> itemData,
                                   std::shared_ptr<PowerupItem> record)
    : itemData(std::move(itemData)), levelUpTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
    // The record goes in without a handler first, because Watch takes it from the entry and sets
    // it again with one. A null record leaves the model unwatched, with level and count read as 0.
    if (record) {
        message.Set(std::move(record), nullptr);
        Watch();
    }
    // Runs after the record is in place, since the cost depends on the current level. It can
    // already add the model to the red dots.
    RebuildPrice();
    // The parameter of the same name has been moved from by now, so the member must be named
    // through this.
    if (this->itemData) shopRow = FirstShopRowSelling(this->itemData->ItemID());
    // Names and descriptions are looked up on each read, so announcing all properties is enough to
    // make views fetch them in the new language.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

PowerupItemModel::~PowerupItemModel() = default;

// Sets the current record again, this time with the change handler. The local copy keeps the
// record alive while its entry is replaced.
void PowerupItemModel::Watch()
{
    auto record = message.Get();
    message.Set(std::move(record), [this](std::string_view name) {
        // An empty name stands for a change of everything. "Level" rebuilds the price and leaves
        // the shown count, "Count" takes the new count and leaves the price, and an empty name
        // does both.
        if (name.empty() || name == "Level") RebuildPrice();
        if (name != "Level") showCount = Count();
        // Comes last so that views read the refreshed price and count. One changed field of the
        // record can affect several computed properties, hence the announcement of all.
        NotifyAllPropertiesChanged();
    });
}

void PowerupItemModel::SetMessage(std::shared_ptr<PowerupItem> next)
{
    // A null record is allowed: no handler is set, and the count and level below read as 0. The
    // count and price must follow this line, as both read the new record.
    message.Set(std::move(next), nullptr);
    if (message) Watch();
    showCount = Count();
    RebuildPrice();
    NotifyAllPropertiesChanged();
}

void PowerupItemModel::UnRegisterCalled()
{
    // The record is kept for reading; only its change handler goes.
    auto record = message.Get();
    message.Set(std::move(record), nullptr);
}

void PowerupItemModel::RefreshPropertyChanged(std::string_view propertyName)
{
    if (propertyName.empty()) NotifyAllPropertiesChanged();
    else NotifyPropertyChanged(propertyName);
}

// Adds or removes according to CanUpgrade at this moment. The model watches its record but not the
// player's currency, so a change of balance alone needs a call from outside for the dot to follow.
void PowerupItemModel::RefreshRedPoint()
{
    // The red dots hold items by identity only; the alias owns nothing.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    if (CanUpgrade()) RedPointUtility::AddItem(BaseNodeType::PowerUpUpgrade, self);
    else RedPointUtility::RemoveItem(BaseNodeType::PowerUpUpgrade, self);
}

// Builds the same non-owning pointer to this as RefreshRedPoint, so the identity matches. The
// destructor does not do this, so the owner must call it before letting the model go.
void PowerupItemModel::RemoveRedPoint()
{
    RedPointUtility::RemoveItem(BaseNodeType::PowerUpUpgrade, std::shared_ptr<const void>(std::shared_ptr<const void>(), this));
}

void PowerupItemModel::SetLevelUpTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value)
{
    SetProperty(levelUpTrigger, std::move(value), "LevelUpTrigger");
}

// Stores the text for the next level: the pattern receives the currency icon's name as {0} and the
// cost as {1}. At the maximum level there is no next price, so the text is emptied and the method
// ends there.
void PowerupItemModel::RebuildPrice()
{
    if (IsMaxLevel()) {
        upgradePayment.clear();
        return;
    }
    const std::string format = Localization::Instance().Get(TranslationID::Character_PaymentFormat).value_or("");
    upgradePayment = Engine::Format::Composite(format, PlayerCharacter::ConvertCurrenyTypeToIconName(Currency()),
                                               UpgradeCost());
    RefreshRedPoint();
}

// Returns a reference, so the case without a table row needs a static empty string that outlives
// the call.
const std::string& PowerupItemModel::ItemID() const
{
    static const std::string none;
    return itemData ? itemData->ItemID() : none;
}

std::string PowerupItemModel::ItemName() const { return itemData ? TextByKey(itemData->ItemName) : std::string(); }
std::string PowerupItemModel::Descript() const { return itemData ? TextByKey(itemData->Descript) : std::string(); }
std::string PowerupItemModel::IconName() const { return itemData ? itemData->IconName : std::string(); }
int32_t PowerupItemModel::UnlockLevel() const { return itemData ? itemData->UnlockPlayerLevel : 0; }
int32_t PowerupItemModel::MaxLevel() const { return itemData ? itemData->MaxItemLevel : 0; }
int32_t PowerupItemModel::CurLevel() const { return message ? message->Level() : 0; }
// Without both table row and record the two sides are 0, so such an empty model counts as being at
// its maximum: it shows no price and cannot be upgraded.
bool PowerupItemModel::IsMaxLevel() const { return MaxLevel() == CurLevel(); }
bool PowerupItemModel::IsUnlock() const { return message && message->IsUnlock(); }
bool PowerupItemModel::IsNew() const { return message && message->IsNew(); }
int32_t PowerupItemModel::Count() const { return message ? message->Count() : 0; }
// A missing record counts as having none, the same as a count of 0 or less.
bool PowerupItemModel::NoEnoughCount() const { return !message || message->Count() <= 0; }

PowerUpType PowerupItemModel::PowerUpType() const
{
    return itemData ? itemData->PowerUpType : PowerUpType::CollectProp;
}

CurrencyType PowerupItemModel::Currency() const { return itemData ? itemData->Currency : CurrencyType::Gold; }

// The cost table is indexed by the current level, not the one to be reached: at level 3 the price
// of going to 4 is GetValue(3).
int32_t PowerupItemModel::UpgradeCost() const { return itemData ? itemData->perLevelCost.GetValue(CurLevel()) : 0; }

// Holding exactly the cost is enough: 100 gold pays for a cost of 100. Currencies other than gold
// and diamond give false, so a new one needs its own case here.
bool PowerupItemModel::CanUpgrade() const
{
    if (IsMaxLevel()) return false;
    const auto& player = PlayerCharacter::Instance();
    switch (Currency()) {
    case CurrencyType::Gold: return player.Gold() >= UpgradeCost();
    case CurrencyType::Diamond: return player.Diamond() >= UpgradeCost();
    default: return false;
    }
}

float PowerupItemModel::CurlevelFillAmountRatio() const
{
    // A maximum of 0 or less would make the division meaningless, so the bar stays empty.
    // Otherwise level 3 of 5 gives 0.6; the casts prevent integer division, which would give 0.
    if (!message || MaxLevel() <= 0) return 0.0f;
    return static_cast<float>(CurLevel()) / static_cast<float>(MaxLevel());
}

int32_t PowerupItemModel::LevelProgress() const
{
    if (!message) return 0;
    // Counts the steps above level 1: level 3 of 5 gives 2, within 0 to 4, and level 0 gives 0.
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(CurLevel() - 1, 0, std::max(0, MaxLevel() - 1));
}

std::string PowerupItemModel::LevelFormat() const
{
    return Engine::Format::Composite("<color=#309ED6>{0}</color>/{1}", CurLevel(), MaxLevel());
}

std::optional<std::string> PowerupItemModel::CurrencyIconName() const
{
    if (!shopRow) return std::nullopt;
    return PlayerCharacter::ConvertCurrenyTypeToIconName(shopRow->Currency);
}

int32_t PowerupItemModel::Price() const { return shopRow ? shopRow->IntPrice() : 0; }

// The currency icon's name goes into the quad and the price follows it as text. Without a shop row
// the name is empty and the price 0.
std::string PowerupItemModel::BuyCostFormat() const
{
    return Engine::Format::Composite("<color=\"#00000000\"><quad name={0} size=70 /></color>{1}",
                                     CurrencyIconName().value_or(""), Price());
}

PowerupShopItemModel::PowerupShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                           std::shared_ptr<PowerupItem> record)
    : ShopItemModel(std::move(shopItemID), std::move(data)), record(std::move(record))
{
    // The table row is found through the record's ID, so without a record there is none, and the
    // icon and name come out empty.
    if (this->record) powerup = GameDataSet::Instance().GetPowerupItemData(this->record->ItemID().value_or(""));
}

int32_t PowerupShopItemModel::AllAmount() const { return record ? record->Count() : 0; }
std::string PowerupShopItemModel::IconName() const { return powerup ? powerup->ShopIconName : std::string(); }

std::string PowerupShopItemModel::ItemName() const
{
    if (!powerup) return {};
    const std::string text = TextByKey(powerup->ItemName);
    // Falls back to the raw key, so an entry whose text is missing still shows something to
    // identify it.
    return text.empty() ? powerup->ItemName : text;
}

// The bag may hold a different record object for the same ID than the one kept here, so the
// pointer is replaced rather than a count copied. The ID stays the same, so the table row needs no
// new lookup. The announcement goes out even when nothing was found.
void PowerupShopItemModel::UpdateAllAmount()
{
    if (record) {
        const auto* owned = BagManager::Instance().PowerupItemsDic().Find(record->ItemID().value_or(""));
        if (owned && *owned) record = *owned;
    }
    NotifyPropertyChanged("AllAmount");
}

ShopPowerupItemModel::ShopPowerupItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                           std::shared_ptr<const PowerupItemData> powerup, bool hideGoods)
    : ShopItemModel(std::move(shopItemID), std::move(data), hideGoods), powerup(std::move(powerup))
{
}

std::string ShopPowerupItemModel::PriceString() const
{
    return NestShopItemData() ? std::to_string(NestShopItemData()->IntPrice()) : std::string();
}

// N0 writes the number with group separators and no decimals; the fixed amount of 1 gives "1".
std::string ShopPowerupItemModel::AllAmount() const { return Engine::Format::Composite("{0:N0}", SellAmount()); }
std::string ShopPowerupItemModel::IconName() const { return powerup ? powerup->ShopIconName : std::string(); }

std::string ShopPowerupItemModel::ItemName() const
{
    if (!powerup) return {};
    // The localised name serves as a pattern here: a {0} in it is replaced by the amount text.
    // Literal braces in such a name would be read as placeholders.
    return Engine::Format::Composite(TextByKey(powerup->ItemName), AllAmount());
}

std::string ShopPowerupItemModel::Description() const { return powerup ? powerup->Descript : std::string(); }

} // namespace Corvane::Zandrel
