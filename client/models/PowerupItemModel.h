#pragma once
// The power-up entries. PowerupItemModel: one power-up of the table with the player's record (none
// when not owned): level texts and bar fractions, the price of the next level in its configured
// currency, the red dot of an affordable upgrade, the shop price of one more, the selection flag and
// the shown count. PowerupShopItemModel and ShopPowerupItemModel: shop entries that sell a power-up
// (the first from the player's record, the second from the table row).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/models/ShopItemModels.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct PowerupItemData;
class PowerupItem;

class PowerupItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(PowerupItemModel)

    PowerupItemModel(std::shared_ptr<const PowerupItemData> itemData, std::shared_ptr<PowerupItem> message);
    ~PowerupItemModel() override;
    PowerupItemModel(const PowerupItemModel&) = delete;
    PowerupItemModel& operator=(const PowerupItemModel&) = delete;

    const std::shared_ptr<const PowerupItemData>& NestItemData() const { return itemData; }
    const std::shared_ptr<PowerupItem>& NestMessage() const { return message.Get(); }
    // Follows another record: the shown count takes its count (unannounced), then all is announced.
    void SetMessage(std::shared_ptr<PowerupItem> next);
    // Stops following the record (the model keeps showing what it last read).
    void UnRegisterCalled();
    // Announces a property (every property for an empty name).
    void RefreshPropertyChanged(std::string_view propertyName);
    // Adds the model to the power-up red dots while it can be upgraded, removes it otherwise.
    void RefreshRedPoint();
    // Takes the model out of the red dots (when its list lets it go).
    void RemoveRedPoint();

    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value) { SetProperty(isSelected, value, "IsSelected"); }
    int32_t ShowCount() const { return showCount; }
    void SetShowCount(int32_t value) { SetProperty(showCount, value, "ShowCount"); }

    const std::string& ItemID() const;
    std::string ItemName() const;
    std::string Descript() const;
    std::string IconName() const;
    std::string ItemBgIconName() const { return {}; }
    int32_t UnlockLevel() const;
    int32_t MaxLevel() const;
    int32_t CurLevel() const;
    bool IsMaxLevel() const;
    bool IsUnlock() const;
    bool IsNew() const;
    int32_t Count() const;
    bool NoEnoughCount() const;
    Corvane::Zandrel::PowerUpType PowerUpType() const;
    CurrencyType Currency() const;
    int32_t UpgradeCost() const;
    // Below the maximum and the player holds the next level's price in the configured currency.
    bool CanUpgrade() const;
    const std::string& UpgradePayment() const { return upgradePayment; }
    float CurlevelFillAmountRatio() const;
    int32_t LevelProgress() const;
    std::string LevelFormat() const;
    // The icon of the shop row's currency; none without a shop row.
    std::optional<std::string> CurrencyIconName() const;
    int32_t Price() const;
    std::string BuyCostFormat() const;
    const std::shared_ptr<const ShopItemData>& ShopRow() const { return shopRow; }

    const std::shared_ptr<DataBinding::AnimatorTrigger>& LevelUpTrigger() const { return levelUpTrigger; }
    void SetLevelUpTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value);
    const std::shared_ptr<DataBinding::ICommand>& PowerUpCommand() const { return powerUpCommand; }
    void SetPowerUpCommand(std::shared_ptr<DataBinding::ICommand> value) { powerUpCommand = std::move(value); }
    const std::shared_ptr<DataBinding::ICommand>& SelectItemCommand() const { return selectItemCommand; }
    void SetSelectItemCommand(std::shared_ptr<DataBinding::ICommand> value) { selectItemCommand = std::move(value); }

private:
    void Watch();
    void RebuildPrice();

    std::shared_ptr<const PowerupItemData> itemData;
    WatchedEntry<PowerupItem> message;
    std::shared_ptr<const ShopItemData> shopRow;
    bool isSelected = false;
    int32_t showCount = 0;
    std::shared_ptr<DataBinding::AnimatorTrigger> levelUpTrigger;
    std::string upgradePayment;
    std::shared_ptr<DataBinding::ICommand> powerUpCommand;
    std::shared_ptr<DataBinding::ICommand> selectItemCommand;
    Engine::Subscription languageChanged;
};

// A shop entry for more of a power-up the player holds: its count and shop icon.
class PowerupShopItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(PowerupShopItemModel)

    PowerupShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                         std::shared_ptr<PowerupItem> record);

    const std::shared_ptr<PowerupItem>& NestPowerupItem() const { return record; }
    const std::shared_ptr<const PowerupItemData>& NestPowerupItemData() const { return powerup; }
    int32_t AllAmount() const;
    std::string IconName() const override;
    std::string ItemName() const override;
    // Takes the inventory's current record of the same power-up (the old one stays when there is
    // none), then announces "AllAmount".
    void UpdateAllAmount();

private:
    std::shared_ptr<PowerupItem> record;
    std::shared_ptr<const PowerupItemData> powerup;
};

// A shop entry that sells one power-up of the table.
class ShopPowerupItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopPowerupItemModel)

    ShopPowerupItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                         std::shared_ptr<const PowerupItemData> powerup, bool hideGoods);

    const std::shared_ptr<const PowerupItemData>& NestedPowerupItemData() const { return powerup; }
    int32_t SellAmount() const { return 1; }
    std::string PriceString() const;
    std::string AllAmount() const;
    std::string IconName() const override;
    std::string ItemName() const override;
    std::string Description() const override;

private:
    std::shared_ptr<const PowerupItemData> powerup;
};

} // namespace Corvane::Zandrel
