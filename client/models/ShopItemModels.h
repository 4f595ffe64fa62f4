#pragma once
// The shop's item models: ShopItemModel (one entry of the shop table, with its buy command), the
// package entries GamePackageItemModel, and the ticket-shop entries ShopTicketItemModel with their
// three kinds by payment category, each holding its ticket-shop record and the pushed slot.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/models/RewardItemModel.h"
#include "databinding/ObservableList.h"

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct ShopItemData;
struct PackageItemData;
struct TicketShopItemData;
struct TicketOwnFragShopItemData;
struct TicketOwnNotFragShopItemData;
struct TicketCurrencyShopItemData;
class TicktShopItemMessage;
class PaymentStateMessage;
class PlayerHeartMessage;
struct HeartCapacityData;
struct FragmentItemData;
struct CurrencyItemData;

class ShopItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ShopItemModel)

    // The fly target of what the entry grants.
    using TargetType = RewardItemModel::TargetType;

    ShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data, bool hideGoods = false);
    // An entry without a shop record (a blank source).
    ShopItemModel();

    const std::string& ShopItemID() const { return shopItemID; }
    const std::shared_ptr<const ShopItemData>& NestShopItemData() const { return data; }
    const std::shared_ptr<DataBinding::ICommand>& BuyCommand() const { return buyCommand; }
    void SetBuyCommand(std::shared_ptr<DataBinding::ICommand> value);
    const std::shared_ptr<DataBinding::ICommand>& ClickCommand() const { return clickCommand; }
    void SetClickCommand(std::shared_ptr<DataBinding::ICommand> value);
    bool HideGoods() const { return hideGoods; }
    void SetHideGoods(bool value);
    const std::shared_ptr<::BooleanEvent>& FlyEvent() const { return flyEvent; }
    void SetFlyEvent(std::shared_ptr<::BooleanEvent> value);

    virtual TargetType RewardType() const { return TargetType::None; }
    std::string FlyIconName() const;
    Corvane::Zandrel::ItemType ItemType() const;
    ShopType ItemShopType() const;
    // The icon of the price's currency; none without a shop record.
    std::optional<std::string> CostCurrencyName() const;
    // The whole price as digits ("" for 0); none without a shop record.
    virtual std::optional<std::string> CostCurrencyCount() const;
    virtual std::optional<std::string> PaymentFormat() const;
    virtual std::string ItemName() const { return {}; }
    virtual std::string IconName() const { return {}; }
    virtual std::string Description() const { return {}; }
    virtual std::string UnlockDescription() const { return {}; }
    virtual std::string BG() const { return {}; }

    void OnLanguageChanged() { NotifyAllPropertiesChanged(); }

protected:
    const std::string& PaymentFormatText() const { return paymentFormatText; }

private:
    std::string paymentFormatText;
    std::shared_ptr<const ShopItemData> data;
    std::string shopItemID;
    bool hideGoods = false;
    std::shared_ptr<::BooleanEvent> flyEvent;
    std::shared_ptr<DataBinding::ICommand> clickCommand;
    std::shared_ptr<DataBinding::ICommand> buyCommand;
};

// Workshop output over `multiplier` minutes at the workshop's current level, in single precision
// (0 when the workshop has no output rows).
float WorkshopScaledAmount(float multiplier);

// A gold or diamond entry: the currency record the shop row refers to, plus its Extra record.
class ShopCurrencyItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopCurrencyItemModel)

    ShopCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                          std::shared_ptr<const CurrencyItemData> currencyData);

    const std::shared_ptr<const CurrencyItemData>& NestedCurrencyItemData() const { return currency; }
    TargetType RewardType() const override;
    int32_t SellAmount() const;
    int32_t ExtraAmount() const;
    bool IsExtra() const;
    std::string Owner() const;
    std::string PriceString() const;
    // What the purchase grants, as a number (workshop-scaled when the record says so).
    double AllAmountValue() const;
    std::string AllAmount() const;
    bool UseWorkshopReward() const;
    std::string IconName() const override;
    std::string Description() const override;
    std::string ItemName() const override;

private:
    std::shared_ptr<const CurrencyItemData> currency;
};

class GamePackageItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(GamePackageItemModel)

    GamePackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                         std::shared_ptr<const PackageItemData> packageData);

    const std::shared_ptr<const PackageItemData>& NestPackageItemData() const { return packageData; }
    // The package's category (None without a package record).
    PackageCategoryFlag ItemCategory() const;
    std::string PackageID() const;
    std::string ItemName() const override;
    std::string Description() const override;
    std::string UnlockDescription() const override;
    std::string IconName() const override;
    std::string BG() const override;
    std::optional<std::string> PaymentFormat() const override;
    virtual bool IsOwnPackage() const;
    virtual bool CanDisplay() const { return true; }
    virtual std::string SaleSlogan() const;
    virtual std::string AlreadyBuyHintText() const;
    bool IsRepeatBuy() const;
    const std::shared_ptr<DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>>& RewardList() const { return rewardList; }
    const std::shared_ptr<DataBinding::ICommand>& OpenCommand() const { return openCommand; }
    void PlayConfirmAudio() {}

private:
    std::shared_ptr<const PackageItemData> packageData;
    WatchedEntry<PaymentStateMessage> paymentMsg;
    std::shared_ptr<DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>> rewardList;
    std::shared_ptr<DataBinding::ICommand> openCommand;
};

// The next step of the heart capacity as a package; owned once there is no next step.
class HeartCapacityPackageItemModel : public GamePackageItemModel {
public:
    ZANDREL_OBJECT(HeartCapacityPackageItemModel)
    HeartCapacityPackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                  std::shared_ptr<const PackageItemData> packageData);
    std::shared_ptr<const HeartCapacityData> NextCapacity() const;
    bool IsOwnPackage() const override { return NextCapacity() == nullptr; }
    std::optional<std::string> PaymentFormat() const override;

private:
    WatchedEntry<PlayerHeartMessage> playerHeart;
};

// A package entry that is never displayed.
class FirstPayPackageItemModel : public GamePackageItemModel {
public:
    ZANDREL_OBJECT(FirstPayPackageItemModel)
    FirstPayPackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                             std::shared_ptr<const PackageItemData> packageData);
    bool CanDisplay() const override { return false; }

private:
    WatchedEntry<PaymentStateMessage> paymentMsg;
};

class ShopTicketItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopTicketItemModel)

    const std::shared_ptr<TicktShopItemMessage>& NestMessage() const { return slot.Get(); }
    // The slot's ticket-shop flag (what the state document keys the slot by).
    TicketShopItemFlag TicketShopItemType() const;
    const std::shared_ptr<const TicketShopItemData>& NestTicketShopItemData() const { return ticketData; }
    // This slot's bit is set among the slots bought since the last draw.
    bool SoldOut() const;
    const Corvane::Zandrel::Reward& Reward() const { return reward; }
    const std::shared_ptr<RewardItemModel>& GetRewardItemModel() const { return rewardItemModel; }
    virtual int32_t RewardCount() const { return reward.Amount; }
    std::string RewardAllAmount() const;
    std::string ItemName() const override;
    std::string IconName() const override;
    std::optional<std::string> PaymentFormat() const override;

protected:
    // Called by each kind's constructor once its record is stored.
    void SetReward(Corvane::Zandrel::Reward value);

    ShopTicketItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                        std::shared_ptr<const TicketShopItemData> ticketData,
                        std::shared_ptr<TicktShopItemMessage> message);

private:
    std::shared_ptr<const TicketShopItemData> ticketData;
    WatchedEntry<TicktShopItemMessage> slot;
    WatchedEntry<PaymentStateMessage> paymentMsg;
    Corvane::Zandrel::Reward reward;
    std::shared_ptr<RewardItemModel> rewardItemModel;
};

class ShopTicketOwnFragItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketOwnFragItemModel)
    ShopTicketOwnFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                               std::shared_ptr<const TicketOwnFragShopItemData> ticketData,
                               std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketOwnFragShopItemData>& TicketItemData() const { return record; }
    const std::string& RewardFragID() const { return Reward().ItemID; }
    std::shared_ptr<const FragmentItemData> RewardFragItemData() const;
    // The weight entry's price for this fragment; none when the record lists no entry for it.
    std::optional<int32_t> Price() const;
    std::optional<std::string> CostCurrencyCount() const override;
    std::string IconName() const override;
    std::string ItemName() const override;

private:
    std::shared_ptr<const TicketOwnFragShopItemData> record;
};

class ShopTicketOwnNotFragItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketOwnNotFragItemModel)
    ShopTicketOwnNotFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                  std::shared_ptr<const TicketOwnNotFragShopItemData> ticketData,
                                  std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketOwnNotFragShopItemData>& TicketItemData() const { return record; }
    const std::string& RewardFragID() const { return Reward().ItemID; }
    std::shared_ptr<const FragmentItemData> RewardFragItemData() const;
    // The weight entry's price for this fragment; none when the record lists no entry for it.
    std::optional<int32_t> Price() const;
    std::optional<std::string> CostCurrencyCount() const override;
    std::string IconName() const override;
    std::string ItemName() const override;

private:
    std::shared_ptr<const TicketOwnNotFragShopItemData> record;
};

class ShopTicketCurrencyItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketCurrencyItemModel)
    ShopTicketCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                std::shared_ptr<const TicketCurrencyShopItemData> ticketData,
                                std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketCurrencyShopItemData>& TicketItemData() const { return record; }
    std::shared_ptr<const CurrencyItemData> RewardCurrencyItemData() const;
    std::string RewardID() const;
    int32_t RewardCount() const override;
    std::optional<std::string> CostCurrencyCount() const override;
    std::string IconName() const override;

private:
    std::shared_ptr<const TicketCurrencyShopItemData> record;
};

} // namespace Corvane::Zandrel
