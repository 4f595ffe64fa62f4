/*
 * Turns static shop tables and the player's pushed messages into bindable properties for shop
 * entries. Each model keeps a shared pointer to its table record and computes names, icons,
 * amounts and price text on demand, falling back to a neutral value when a record is absent. Price
 * text flows through the virtual PaymentFormat and CostCurrencyCount, so a subclass changes what
 * is shown by overriding either one. Package and ticket models also watch player messages and
 * raise change notifications by property name. Ticket constructors run in a fixed order: the base
 * stores the slot, the subclass stores its record, and then SetReward builds the reward.
 */
#include "client/models/ShopItemModels.h"

#include <cmath>
#include <limits>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "core/numbers/BigNumberUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/ShopItemContainer.h"

// The strings here are the binding names, and they must match the names passed to SetProperty and
// NotifyPropertyChanged, or a bound view would not see the change. Entries with two accessors can
// be written as well as read. Pointers to virtual getters still dispatch to the override, so
// listing ItemName or PaymentFormat once here serves the subclasses too.
ZANDREL_REFLECT(Corvane::Zandrel::ShopItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ShopItemModel;
    // The binding name differs from the getter's name, so a rename on either side has to keep this
    // pairing.
    prop("NestedShopItemData", &M::NestShopItemData);
    prop("RewardType", &M::RewardType);
    prop("FlyIconName", &M::FlyIconName);
    prop("ItemType", &M::ItemType);
    prop("ItemShopType", &M::ItemShopType);
    prop("HideGoods", &M::HideGoods, &M::SetHideGoods);
    prop("ShopItemID", &M::ShopItemID);
    prop("CostCurrencyName", &M::CostCurrencyName);
    prop("CostCurrencyCount", &M::CostCurrencyCount);
    prop("PaymentFormat", &M::PaymentFormat);
    prop("FlyEvent", &M::FlyEvent, &M::SetFlyEvent);
    prop("ItemName", &M::ItemName);
    prop("IconName", &M::IconName);
    prop("Description", &M::Description);
    prop("UnlockDescription", &M::UnlockDescription);
    prop("BG", &M::BG);
    prop("ClickCommand", &M::ClickCommand, &M::SetClickCommand);
    prop("BuyCommand", &M::BuyCommand, &M::SetBuyCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopCurrencyItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::ShopCurrencyItemModel;
    prop("NestedCurrencyItemData", &M::NestedCurrencyItemData);
    prop("SellAmount", &M::SellAmount);
    prop("ExtraAmount", &M::ExtraAmount);
    prop("IsExtra", &M::IsExtra);
    prop("Owner", &M::Owner);
    prop("PriceString", &M::PriceString);
    prop("AllAmount", &M::AllAmount);
    prop("UseWorkshopReward", &M::UseWorkshopReward);
}
ZANDREL_REFLECT(Corvane::Zandrel::GamePackageItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::GamePackageItemModel;
    prop("NestPackageItemData", &M::NestPackageItemData);
    prop("ItemCategory", &M::ItemCategory);
    prop("PackageID", &M::PackageID);
    prop("IsRepeatBuy", &M::IsRepeatBuy);
    prop("IsOwnPackage", &M::IsOwnPackage);
    prop("CanDisplay", &M::CanDisplay);
    prop("SaleSlogan", &M::SaleSlogan);
    prop("AlreadyBuyHintText", &M::AlreadyBuyHintText);
    prop("RewardList", &M::RewardList);
    prop("OpenCommand", &M::OpenCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HeartCapacityPackageItemModel, Corvane::Zandrel::GamePackageItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::FirstPayPackageItemModel, Corvane::Zandrel::GamePackageItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::ShopTicketItemModel;
    prop("TicketShopItemType", &M::TicketShopItemType);
    prop("SoldOut", &M::SoldOut);
    // Bound as RewardItemModel although the getter is GetRewardItemModel, because the plain name
    // would clash with the type inside the class.
    prop("RewardItemModel", &M::GetRewardItemModel);
    prop("RewardCount", &M::RewardCount);
    prop("RewardAllAmount", &M::RewardAllAmount);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketOwnFragItemModel, Corvane::Zandrel::ShopTicketItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketOwnNotFragItemModel, Corvane::Zandrel::ShopTicketItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketCurrencyItemModel, Corvane::Zandrel::ShopTicketItemModel) {}

namespace Corvane::Zandrel {

namespace {

// A missing translation becomes an empty string, so callers can format or return the result
// without checking it.
std::string TextById(int32_t id)
{
    return Localization::Instance().Get(id).value_or(std::string());
}

std::string TextByKey(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(std::string());
}

// The localised text of `key`, or the key itself when the tables have no text for it.
std::string TextOrRaw(const std::string& key)
{
    std::string text = TextByKey(key);
    return text.empty() ? key : text;
}

std::string AmountText(double amount)
{
    return BigNumberUtility::ConvertBigNumberToString(BigNumber(amount), 1000, false);
}

// Drops the fraction toward zero instead of rounding: 4.99 gives "4". The integer cast also keeps
// std::to_string from printing decimals.
std::string WholePrice(double price)
{
    return std::to_string(static_cast<int64_t>(std::trunc(price)));
}

// The result is a reference, so the case without a player message needs an empty pointer that
// outlives the call; the function-local static provides it. Callers must still test the pointer
// before using it.
const std::shared_ptr<PaymentStateMessage>& PlayerPaymentState()
{
    static const std::shared_ptr<PaymentStateMessage> none;
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->PaymentState() : none;
}

} // namespace

// The rate is the level's RewardAmount divided by RewardMinute, then multiplied. With 300 per 10
// minutes and a multiplier of 60, the result is 30 * 60 = 1800. Both operands become float before
// the division, so 5 per 10 minutes stays 0.5 and does not collapse to 0. The guard also covers a
// missing level record and a RewardMinute of zero or less, which would otherwise divide by zero or
// flip the sign.
float WorkshopScaledAmount(float multiplier)
{
    const GameDataSet& data = GameDataSet::Instance();
    const int32_t level = BagManager::Instance().GetHomeBuildLevel(HomeBuildType::Workshop);
    const auto levelData = data.GetHomeWorkshopLevelData(level);
    const auto& workshop = data.homeWorkshopData;
    if (!levelData || !workshop || workshop->RewardMinute <= 0) return 0.0f;
    const int32_t rewardAmount = levelData->RewardAmount.ToInt32();
    const float perMinute = static_cast<float>(rewardAmount) / static_cast<float>(workshop->RewardMinute);
    return perMinute * multiplier;
}

// The payment format text is looked up once here and kept for PaymentFormat and for subclasses
// that read it through PaymentFormatText.
ShopItemModel::ShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data, bool hideGoods)
    : paymentFormatText(TextById(TranslationID::Payment_Format_NoDesc)), data(std::move(data)),
      shopItemID(std::move(shopItemID)), hideGoods(hideGoods), flyEvent(std::make_shared<::BooleanEvent>())
{
}

// Without a record the getters use their fallbacks and PaymentFormat yields nothing, so the format
// text can stay empty. The fly event is still created, so FlyEvent is not null on a blank entry.
ShopItemModel::ShopItemModel() : flyEvent(std::make_shared<::BooleanEvent>()) {}

void ShopItemModel::SetBuyCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(buyCommand, std::move(value), "BuyCommand");
}

void ShopItemModel::SetClickCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(clickCommand, std::move(value), "ClickCommand");
}

void ShopItemModel::SetHideGoods(bool value)
{
    SetProperty(hideGoods, value, "HideGoods");
}

void ShopItemModel::SetFlyEvent(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(flyEvent, std::move(value), "FlyEvent");
}

// RewardType is virtual, so the subclass decides the icon. Gold has no case of its own: it shares
// the default with None, and so does any target type added later without a case.
std::string ShopItemModel::FlyIconName() const
{
    switch (RewardType()) {
    case TargetType::Diamond: return "ICON_zuanshi";
    case TargetType::Energy: return "ICON_youliang_1";
    default: return "ICON_qian";
    }
}

ItemType ShopItemModel::ItemType() const
{
    return data ? data->Category : ItemType::Currency;
}

ShopType ShopItemModel::ItemShopType() const
{
    return data ? data->Type : ShopType::NormalShop;
}

std::optional<std::string> ShopItemModel::CostCurrencyName() const
{
    if (!data) return std::nullopt;
    return PlayerCharacter::ConvertCurrenyTypeToIconName(data->Currency);
}

// Virtual because ticket entries take their price from their own record and not from the shop row.
std::optional<std::string> ShopItemModel::CostCurrencyCount() const
{
    if (!data) return std::nullopt;
    return Engine::Format::Number(static_cast<double>(data->DefaultPrice), "#");
}

// The format text receives the currency icon name as argument 0 and the price as argument 1;
// overrides that reuse this text must keep that order.
std::optional<std::string> ShopItemModel::PaymentFormat() const
{
    if (!data) return std::nullopt;
    return Engine::Format::Composite(paymentFormatText, CostCurrencyName().value_or(""),
                                     CostCurrencyCount().value_or(""));
}

ShopCurrencyItemModel::ShopCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                             std::shared_ptr<const CurrencyItemData> currencyData)
    : ShopItemModel(std::move(shopItemID), std::move(data)), currency(std::move(currencyData))
{
}

// Only diamonds and gold have a fly target here. Any other currency reports None, which
// FlyIconName then draws with its default icon.
ShopItemModel::TargetType ShopCurrencyItemModel::RewardType() const
{
    if (!currency) return TargetType::None;
    switch (currency->CurrencyType) {
    case CurrencyType::Diamond: return TargetType::Diamond;
    case CurrencyType::Gold: return TargetType::Gold;
    default: return TargetType::None;
    }
}

int32_t ShopCurrencyItemModel::SellAmount() const
{
    return currency ? currency->Amount : 0;
}

// Extra holds the ID of a second currency record, and only that record's Amount counts; an Extra
// on the second record is not followed. An empty ID or an unknown record adds 0.
int32_t ShopCurrencyItemModel::ExtraAmount() const
{
    if (!currency || currency->Extra.empty()) return 0;
    const auto extra = GameDataSet::Instance().GetCurrencyItemData(currency->Extra);
    return extra ? extra->Amount : 0;
}

bool ShopCurrencyItemModel::IsExtra() const
{
    // The tables cannot tell an absent Extra from an empty one: every record read has one.
    return currency != nullptr;
}

// Shows the player's current diamond balance, and only on diamond entries; others return an empty
// string.
std::string ShopCurrencyItemModel::Owner() const
{
    if (!currency || currency->CurrencyType != CurrencyType::Diamond) return {};
    return Engine::Format::Composite(TextByKey("ShopOwner_Desc"), PlayerCharacter::Instance().Diamond());
}

// Unlike CostCurrencyCount, a price of 0 gives "0" here, and an absent record gives an empty
// string instead of no value.
std::string ShopCurrencyItemModel::PriceString() const
{
    return NestShopItemData() ? WholePrice(NestShopItemData()->DefaultPrice) : std::string();
}

// For workshop entries the sum is a number of minutes of output, not an amount. With 60 plus 30
// extra and a workshop making 30 per minute, the result is 90 * 30 = 2700; without the flag it is
// simply 90. The scaled value is 0 when the workshop data is unavailable.
double ShopCurrencyItemModel::AllAmountValue() const
{
    const int32_t total = SellAmount() + ExtraAmount();
    if (UseWorkshopReward()) return WorkshopScaledAmount(static_cast<float>(total));
    return total;
}

std::string ShopCurrencyItemModel::AllAmount() const
{
    return AmountText(AllAmountValue());
}

bool ShopCurrencyItemModel::UseWorkshopReward() const
{
    return currency && currency->UseWorkshopReward;
}

std::string ShopCurrencyItemModel::IconName() const
{
    return currency ? currency->IconName : std::string();
}

std::string ShopCurrencyItemModel::Description() const
{
    return currency ? currency->Description : std::string();
}

// The localised name is itself a format that takes the record's own Amount, without the extra
// amount and without workshop scaling.
std::string ShopCurrencyItemModel::ItemName() const
{
    if (!currency) return {};
    return Engine::Format::Composite(TextByKey(currency->Name), currency->Amount);
}

GamePackageItemModel::GamePackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                           std::shared_ptr<const PackageItemData> packageData)
    : ShopItemModel(std::move(shopItemID), std::move(data)), packageData(std::move(packageData)),
      rewardList(std::make_shared<DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>>())
{
    // The parameter of the same name has already been moved from, so this-> is needed to reach the
    // stored record. Without a record the reward list exists but stays empty.
    if (this->packageData) {
        for (const Reward& reward : this->packageData->Data) {
            auto entry = std::make_shared<RewardItemModel>();
            entry->SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
            rewardList->Add(std::move(entry));
        }
    }
    // An empty name is handled as a change to everything, so it must pass the filter as well as
    // the exact field name. The callback captures a raw this, which is why the watch is kept as a
    // member of the model it notifies.
    paymentMsg.Set(PlayerPaymentState(), [this](std::string_view name) {
        if (name.empty() || name == "PackageFlag") NotifyPropertyChanged("IsOwnPackage");
    });
    openCommand = std::make_shared<DataBinding::RelayCommand>([] {});
}

PackageCategoryFlag GamePackageItemModel::ItemCategory() const
{
    return packageData ? packageData->ItemCategory : PackageCategoryFlag::None;
}

std::string GamePackageItemModel::PackageID() const
{
    return packageData ? packageData->ItemID() : std::string();
}

std::string GamePackageItemModel::ItemName() const
{
    return packageData ? TextOrRaw(packageData->Name) : std::string();
}

std::string GamePackageItemModel::Description() const
{
    return packageData ? TextOrRaw(packageData->Description) : std::string();
}

std::string GamePackageItemModel::UnlockDescription() const
{
    return packageData ? TextOrRaw(packageData->UnlockDescription) : std::string();
}

std::string GamePackageItemModel::SaleSlogan() const
{
    return packageData ? TextOrRaw(packageData->SaleSlogan) : std::string();
}

std::string GamePackageItemModel::AlreadyBuyHintText() const
{
    return packageData ? TextOrRaw(packageData->AlreadyBuyHintText) : std::string();
}

std::string GamePackageItemModel::IconName() const
{
    return packageData ? packageData->IconName : std::string();
}

std::string GamePackageItemModel::BG() const
{
    return packageData ? packageData->BG : std::string();
}

bool GamePackageItemModel::IsRepeatBuy() const
{
    return packageData && packageData->IsRepeatBuy;
}

// One shared bit between the player's flags and the category is enough. Flags 6 and category 2
// give 6 & 2 = 2, so the package is owned; flags 4 and category 2 give 0. A category with no bits
// set is never owned.
bool GamePackageItemModel::IsOwnPackage() const
{
    const auto& payment = PlayerPaymentState();
    if (!payment) return false;
    return (static_cast<int32_t>(payment->PackageFlag()) & static_cast<int32_t>(ItemCategory())) != 0;
}

// IsOwnPackage is virtual, so a subclass that redefines ownership also changes when the
// already-bought text replaces the price.
std::optional<std::string> GamePackageItemModel::PaymentFormat() const
{
    if (IsOwnPackage()) return TextById(TranslationID::Package_AlreadyBuy);
    return ShopItemModel::PaymentFormat();
}

HeartCapacityPackageItemModel::HeartCapacityPackageItemModel(std::string shopItemID,
                                                             std::shared_ptr<const ShopItemData> data,
                                                             std::shared_ptr<const PackageItemData> packageData)
    : GamePackageItemModel(std::move(shopItemID), std::move(data), std::move(packageData))
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    // The price depends on the current capacity step, so a new CapacityItemID must refresh
    // PaymentFormat. Without a player message the watch holds nothing, and NextCapacity then
    // returns null.
    playerHeart.Set(player ? player->PlayerHeart() : nullptr, [this](std::string_view name) {
        if (name.empty() || name == "CapacityItemID") NotifyPropertyChanged("PaymentFormat");
    });
}

// Steps are found by consecutive IDs: a player at 3 looks up 4. A null result means there is no
// further step, and both IsOwnPackage and PaymentFormat rely on that, so a gap in the IDs would
// end the sequence early. A missing heart message gives the same null.
std::shared_ptr<const HeartCapacityData> HeartCapacityPackageItemModel::NextCapacity() const
{
    if (!playerHeart) return nullptr;
    return GameDataSet::Instance().GetHeartCapacityData(playerHeart->CapacityItemID() + 1);
}

// Currency and price come from the next capacity record, not from the shop row, so the text moves
// on with each step. Only the base format text is reused.
std::optional<std::string> HeartCapacityPackageItemModel::PaymentFormat() const
{
    const auto next = NextCapacity();
    if (!next) return TextById(TranslationID::HeartCapacity_AlreadyMax);
    return Engine::Format::Composite(PaymentFormatText(),
                                     PlayerCharacter::ConvertCurrenyTypeToIconName(next->Payment.Currency),
                                     next->Payment.Price);
}

FirstPayPackageItemModel::FirstPayPackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                                   std::shared_ptr<const PackageItemData> packageData)
    : GamePackageItemModel(std::move(shopItemID), std::move(data), std::move(packageData))
{
    // This paymentMsg is the class's own field, separate from the private one of the same name in
    // GamePackageItemModel, so setting it leaves the base's IsOwnPackage watch in place.
    paymentMsg.Set(PlayerPaymentState(), [this](std::string_view name) {
        if (name.empty() || name == "UnlockPackageFlag") NotifyPropertyChanged("CanDisplay");
    });
}

ShopTicketItemModel::ShopTicketItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                         std::shared_ptr<const TicketShopItemData> ticketData,
                                         std::shared_ptr<TicktShopItemMessage> message)
    : ShopItemModel(std::move(shopItemID), std::move(data)), ticketData(std::move(ticketData))
{
    // The message is moved into the slot, so subclass constructors that still need it afterwards
    // must pass a copy.
    slot.Set(std::move(message), ForwardChanges(this));
    paymentMsg.Set(PlayerPaymentState(), [this](std::string_view name) {
        if (name.empty() || name == "TicketItemFlag") NotifyPropertyChanged("SoldOut");
    });
}

// The only place that writes the reward and its item model, which keeps the two in step. The item
// model is built from the member because value has just been moved from; until this runs,
// GetRewardItemModel returns null.
void ShopTicketItemModel::SetReward(Corvane::Zandrel::Reward value)
{
    reward = std::move(value);
    rewardItemModel = std::make_shared<RewardItemModel>(reward);
}

// All of the slot's bits must be present in the bought flags. For slot bit 4, flags 5 give 5 & 4 =
// 4, which is sold out, while flags 3 give 0, which is not. The bit != 0 test matters: a slot with
// no flag would otherwise compare 0 with 0 and count as sold out.
bool ShopTicketItemModel::SoldOut() const
{
    const auto& payment = PlayerPaymentState();
    if (!payment) return false;
    const auto bit = static_cast<int32_t>(TicketShopItemType());
    return bit != 0 && (static_cast<int32_t>(payment->TicketItemFlag()) & bit) == bit;
}

// Goes through the virtual RewardCount, so workshop-based currency rewards show their scaled
// amount.
std::string ShopTicketItemModel::RewardAllAmount() const
{
    return AmountText(RewardCount());
}

std::string ShopTicketItemModel::ItemName() const
{
    return ticketData ? TextByKey(ticketData->Name) : std::string();
}

std::string ShopTicketItemModel::IconName() const
{
    return ticketData ? ticketData->IconName : std::string();
}

// The currency is fixed to Ticket whatever the shop row says, while the number comes from the
// subclass's CostCurrencyCount. Text is returned even when no price is found; the part after the x
// is then empty.
std::optional<std::string> ShopTicketItemModel::PaymentFormat() const
{
    return Engine::Format::Composite("<color=\"#00000000\"><quad name={0} size=40 /></color> x{1}",
                                     PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Ticket),
                                     CostCurrencyCount().value_or(""));
}

namespace {

// The pushed slot decides what is granted and the table record decides how much. Without a message
// the reward has type None and an empty ID but keeps the amount, so later fragment lookups run on
// an empty ID.
Reward FragmentReward(const TicktShopItemMessage* message, int32_t amount)
{
    if (!message) return Reward(ItemType::None, std::string(), amount);
    return Reward(message->RewardItemType(), message->RewardItemID().value_or(""), amount);
}

std::shared_ptr<const FragmentItemData> FragmentOf(const std::string& fragmentID)
{
    return GameDataSet::Instance().GetFragmentItemData(fragmentID);
}

std::string FragmentIconName(const std::string& fragmentID)
{
    const auto fragment = FragmentOf(fragmentID);
    return fragment ? fragment->IconName : std::string();
}

std::string FragmentItemName(const std::string& fragmentID)
{
    const auto fragment = FragmentOf(fragmentID);
    return fragment ? TextByKey(fragment->Name) : std::string();
}

// Keeps "no price" distinct from a price of 0, which becomes "0".
std::optional<std::string> PriceText(std::optional<int32_t> price)
{
    if (!price) return std::nullopt;
    return std::to_string(*price);
}

} // namespace

// Without a slot message the flag has no bits set, which SoldOut treats as not sold.
TicketShopItemFlag ShopTicketItemModel::TicketShopItemType() const
{
    return slot ? slot->TicketShopItemType() : TicketShopItemFlag{};
}

// ticketData and message are passed to the base as copies because both are used again: ticketData
// to fill record, and message in the body. Moving either one in the base call would leave it empty
// for that later use.
ShopTicketOwnFragItemModel::ShopTicketOwnFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                                       std::shared_ptr<const TicketOwnFragShopItemData> ticketData,
                                                       std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, message),
      record(std::move(ticketData))
{
    SetReward(FragmentReward(message.get(), record ? record->FragAmount : 0));
}

std::shared_ptr<const FragmentItemData> ShopTicketOwnFragItemModel::RewardFragItemData() const
{
    return FragmentOf(RewardFragID());
}

// The price is set per fragment category, so the fragment's own table record is needed to learn
// its category. The first matching entry wins: with category A at 10 and B at 25, a fragment of
// category B costs 25.
std::optional<int32_t> ShopTicketOwnFragItemModel::Price() const
{
    const auto fragment = RewardFragItemData();
    if (!record || !fragment) return std::nullopt;
    for (const auto& weight : record->CategoryWeightDataList)
        if (weight.Category == fragment->TicketFragCategory()) return weight.Payment.Price;
    return std::nullopt;
}

std::optional<std::string> ShopTicketOwnFragItemModel::CostCurrencyCount() const
{
    return PriceText(Price());
}

std::string ShopTicketOwnFragItemModel::IconName() const
{
    return FragmentIconName(RewardFragID());
}

std::string ShopTicketOwnFragItemModel::ItemName() const
{
    return FragmentItemName(RewardFragID());
}

ShopTicketOwnNotFragItemModel::ShopTicketOwnNotFragItemModel(
    std::string shopItemID, std::shared_ptr<const ShopItemData> data,
    std::shared_ptr<const TicketOwnNotFragShopItemData> ticketData, std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, message),
      record(std::move(ticketData))
{
    // Runs in the body because record is initialised only after the base constructor has finished.
    // A missing record gives an amount of 0.
    SetReward(FragmentReward(message.get(), record ? record->FragAmount : 0));
}

std::shared_ptr<const FragmentItemData> ShopTicketOwnNotFragItemModel::RewardFragItemData() const
{
    return FragmentOf(RewardFragID());
}

// Entries here are keyed by fragment ID instead of category, so the price needs no fragment
// record. The first entry with the slot's fragment ID wins.
std::optional<int32_t> ShopTicketOwnNotFragItemModel::Price() const
{
    if (!record) return std::nullopt;
    for (const auto& weight : record->IDWeightDataList)
        if (weight.FragID == RewardFragID()) return weight.Payment.Price;
    return std::nullopt;
}

std::optional<std::string> ShopTicketOwnNotFragItemModel::CostCurrencyCount() const
{
    return PriceText(Price());
}

std::string ShopTicketOwnNotFragItemModel::IconName() const
{
    return FragmentIconName(RewardFragID());
}

std::string ShopTicketOwnNotFragItemModel::ItemName() const
{
    return FragmentItemName(RewardFragID());
}

// The message can be moved here, unlike in the fragment kinds, because the reward comes entirely
// from the table record. ticketData is still copied, since record needs it afterwards.
ShopTicketCurrencyItemModel::ShopTicketCurrencyItemModel(std::string shopItemID,
                                                         std::shared_ptr<const ShopItemData> data,
                                                         std::shared_ptr<const TicketCurrencyShopItemData> ticketData,
                                                         std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, std::move(message)),
      record(std::move(ticketData))
{
    // The type name is qualified because a plain Reward() inside the class calls the member
    // getter.
    SetReward(record ? record->Reward : Corvane::Zandrel::Reward());
}

// Looks up the currency record by the reward's item ID; a null result makes RewardID and
// RewardCount treat the reward as a plain, unscaled one.
std::shared_ptr<const CurrencyItemData> ShopTicketCurrencyItemModel::RewardCurrencyItemData() const
{
    return GameDataSet::Instance().GetCurrencyItemData(Reward().ItemID);
}

// A workshop-based reward is paid out as computed gold, so it is reported under the Gold_One ID
// and not under the ID of the record that describes it.
std::string ShopTicketCurrencyItemModel::RewardID() const
{
    const auto currency = RewardCurrencyItemData();
    return currency && currency->UseWorkshopReward ? std::string("Gold_One") : Reward().ItemID;
}

// For workshop rewards, the reward's amount times the record's Amount gives the minutes of output:
// 2 * 60 = 120 minutes at 30 per minute is 3600. The cast drops any fraction, so 1.5 becomes 1.
// Other rewards return their amount unchanged.
int32_t ShopTicketCurrencyItemModel::RewardCount() const
{
    const auto currency = RewardCurrencyItemData();
    if (!currency || !currency->UseWorkshopReward) return Reward().Amount;
    return static_cast<int32_t>(WorkshopScaledAmount(static_cast<float>(Reward().Amount * currency->Amount)));
}

// The price comes from the ticket record's Payment, so the shop row's DefaultPrice plays no part
// in the text built by PaymentFormat.
std::optional<std::string> ShopTicketCurrencyItemModel::CostCurrencyCount() const
{
    return record ? std::optional<std::string>(std::to_string(record->Payment.Price)) : std::nullopt;
}

std::string ShopTicketCurrencyItemModel::IconName() const
{
    return record ? record->IconName : std::string();
}

} // namespace Corvane::Zandrel
