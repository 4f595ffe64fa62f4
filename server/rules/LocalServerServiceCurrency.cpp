// The player's wealth: currency adds, spends and price checks, fragments, and the grant of any reward
// item by type and id, the common road of every reward of the game. These operations change the
// documents only; the request that calls them saves, pushes and replies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/RuleMath.h"

namespace Corvane::Zandrel {

namespace {

// A package inside a package, or a currency chain, deeper than this is a table that loops.
constexpr int MaxGrantDepth = 16;

// Counts one level of nesting for as long as it lives. The destructor takes the level back on
// every way out of the scope, so an early return cannot leave the counter raised for later grants.
struct GrantDepth {
    explicit GrantDepth(int& depth) : depth(depth) { ++depth; }
    ~GrantDepth() { --depth; }
    // A reference to the service's own counter, not a copy, so nested calls see the raised value.
    int& depth;
};

} // namespace

// ---------------------------------------------------------------- the server's generator

double LocalServerService::NextDouble()
{
    // 53 random bits from two draws, as the generator's reference real-number form.
    const uint32_t a = random() >> 5;
    // a keeps 27 bits and b keeps 26, and a is shifted up by 2^26 to make room for b. The sum is
    // at most 2^53 - 1, so after division by 2^53 the result lies in [0, 1) and does not reach 1.
    // The draws stay in separate statements to fix their order.
    const uint32_t b = random() >> 6;
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

// A whole number from minValue up to but not including maxValue: Next(0, 3) gives 0, 1 or 2. An
// empty or reversed range returns minValue without using the generator, so such a call does not
// shift later draws.
int32_t LocalServerService::Next(int32_t minValue, int32_t maxValue)
{
    if (maxValue <= minValue) return minValue;
    // Widened first, since the distance between two 32-bit values can exceed 32 signed bits.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    return static_cast<int32_t>(minValue + static_cast<int64_t>(NextDouble() * static_cast<double>(range)));
}

// Like Next for 64 bits, except that the bounds may come in either order. One draw supplies 53
// random bits, so over a wider span not every value can come up.
int64_t LocalServerService::NextLong(int64_t a, int64_t b)
{
    const int64_t low = std::min(a, b);
    const int64_t high = std::max(a, b);
    // The range in unsigned arithmetic, so the full 64-bit span does not overflow.
    const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    const auto offset = static_cast<uint64_t>(NextDouble() * static_cast<double>(range));
    // Converting a large range to double can round it up, so the offset is held at the true range.
    // The addition is done unsigned because low may be negative.
    return static_cast<int64_t>(static_cast<uint64_t>(low) + std::min(offset, range));
}

// ---------------------------------------------------------------- currencies

int32_t LocalServerService::CheckCurrencyAmount(int32_t amount)
{
    if (amount >= 0) return amount;
    Logger().Warn("Value is negative");
    return 0;
}

void LocalServerService::AddGold(int32_t amount)
{
    player->SetGold(RuleMath::AddSaturated(player->Gold(), CheckCurrencyAmount(amount)));
}

void LocalServerService::AddDiamond(int32_t amount)
{
    player->SetDiamond(RuleMath::AddSaturated(player->Diamond(), CheckCurrencyAmount(amount)));
}

void LocalServerService::AddTicket(int32_t amount)
{
    player->SetTicket(RuleMath::AddSaturated(player->Ticket(), CheckCurrencyAmount(amount)));
}

void LocalServerService::AddReputation(int32_t amount)
{
    player->SetReputation(RuleMath::AddSaturated(player->Reputation(), CheckCurrencyAmount(amount)));
}

// The amount is checked before it is negated, then added as a 64-bit value. Nothing here asks
// whether the balance covers it; OpenBox and LuckSpin ask CanAfford first.
void LocalServerService::SpendCoin(int32_t amount)
{
    player->SetGold(RuleMath::AddSaturated(player->Gold(), -int64_t{CheckCurrencyAmount(amount)}));
}

void LocalServerService::SpendDiamond(int32_t amount)
{
    player->SetDiamond(RuleMath::AddSaturated(player->Diamond(), -int64_t{CheckCurrencyAmount(amount)}));
}

void LocalServerService::SpendTicket(int32_t amount)
{
    player->SetTicket(RuleMath::AddSaturated(player->Ticket(), -int64_t{CheckCurrencyAmount(amount)}));
}

void LocalServerService::SpendReputation(int32_t amount)
{
    player->SetReputation(RuleMath::AddSaturated(player->Reputation(), -int64_t{CheckCurrencyAmount(amount)}));
}

// Sends the price to the method for its currency. The asset type is accepted but has no effect
// here. CNY takes nothing, which matches CanAfford refusing every such price.
void LocalServerService::Spend(CurrencyType currency, int32_t amount, SpendAssetType)
{
    switch (currency) {
    case CurrencyType::Gold:
        SpendCoin(amount);
        return;
    case CurrencyType::Diamond:
        SpendDiamond(amount);
        return;
    case CurrencyType::Ticket:
        SpendTicket(amount);
        return;
    case CurrencyType::CNY:
        return;
    }
    Logger().Error("Invalid currency type {0}", Engine::EnumToString(currency));
}

// True when the balance is at least the price, so an exact match is enough. An unknown currency is
// logged and counts as not affordable.
bool LocalServerService::CanAfford(CurrencyType currency, int32_t price) const
{
    switch (currency) {
    case CurrencyType::Gold:
        return player->Gold() >= price;
    case CurrencyType::Diamond:
        return player->Diamond() >= price;
    case CurrencyType::Ticket:
        return player->Ticket() >= price;
    case CurrencyType::CNY:
        // Real money needs a purchase service, and there is none: such a price is never paid.
        return false;
    }
    Logger().Error("Invalid currency type {0}", Engine::EnumToString(currency));
    return false;
}

bool LocalServerService::CanAffordTicket(int32_t price) const
{
    return player->Ticket() >= price;
}

// Maps a currency to its shortage code. CNY and unknown values share the general
// NotEnoughCurrency.
InventoryResult LocalServerService::ShortageCode(CurrencyType currency)
{
    switch (currency) {
    case CurrencyType::Gold:
        return InventoryResult::NotEnoughGold;
    case CurrencyType::Diamond:
        return InventoryResult::NotEnoughDiamond;
    case CurrencyType::Ticket:
        return InventoryResult::NotEnoughTicket;
    default:
        return InventoryResult::NotEnoughCurrency;
    }
}

// For use after a failed price check: it raises the notice where one applies and returns the code
// for the caller's own reply.
InventoryResult LocalServerService::GetInventoryOutOfMoneyError(CurrencyType currency, int32_t price)
{
    // The shortage notice names a missing amount of gold or diamonds; other currencies only answer.
    if (currency == CurrencyType::Gold || currency == CurrencyType::Diamond) NotifyPaymenError(currency, price);
    return ShortageCode(currency);
}

// Tells the client how much is missing: a price of 500 with 120 held gives 380. It does not test
// that anything is missing, so it should be called only when the price is not covered.
void LocalServerService::NotifyPaymenError(CurrencyType currency, int32_t price)
{
    int64_t held = 0;
    switch (currency) {
    case CurrencyType::Gold:
        held = player->Gold();
        break;
    case CurrencyType::Diamond:
        held = player->Diamond();
        break;
    case CurrencyType::Ticket:
        Logger().Error("Invalid currency type {0}", Engine::EnumToString(currency));
        return;
    default:
        return;
    }
    // In 32 bits, as the notice carries it.
    const auto missing =
        static_cast<int32_t>(static_cast<uint32_t>(price) - static_cast<uint32_t>(static_cast<uint64_t>(held)));
    Client().RaiseNotifyPaymentErrorEvent(currency, missing);
}

// A need of 0 is met even by a player who has no entry for the fragment; for other amounts a
// missing entry means no.
bool LocalServerService::CheckFragment(const std::string& itemID, int32_t amount) const
{
    if (amount == 0) return true;
    const auto fragment = inventory->GetFragmentItem(itemID);
    return fragment && fragment->Amount() >= amount;
}

// Stops at zero: spending 5 from 3 leaves 0, with no error. A caller that must not underpay has to
// ask CheckFragment first. A missing entry is ignored.
void LocalServerService::SpendFragment(const std::string& itemID, int32_t amount)
{
    const auto fragment = inventory->GetFragmentItem(itemID);
    if (!fragment) return;
    fragment->SetAmount(std::max<int64_t>(0, RuleMath::AddSaturated(fragment->Amount(), -int64_t{amount})));
}

// ---------------------------------------------------------------- grants

namespace {

// a * b, held at the 64-bit range.
int64_t MultiplySaturated(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // Overflow needs two nonzero factors, so their signs alone tell which end to hold: unlike
    // signs give the minimum, like signs the maximum.
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// A whole amount from a product taken in double precision: truncated toward zero, held at the 64-bit
// range, 0 for not-a-number.
int64_t TruncateTotal(double value)
{
    // 7.9 becomes 7 and -0.5 becomes 0, so a tiny negative total passes as an empty grant and not
    // as a negative one.
    return BigNumberToInt64(BigNumber(value));
}

} // namespace

// The entry for grants by type and id. An amount above MaxGrantCount is refused whole, not cut
// down to the limit. The limit is tested here and not in GrantItem, so the multiplied contents of
// a package are not held to it.
void LocalServerService::AddItem(ItemType itemType, const std::string& itemID, int32_t amount,
                                 GainedAssetType gainedType, float ratio)
{
    if (amount > MaxGrantCount) {
        Logger().Error("Grant of {0} {1} x{2} refused: more than {3} at once", Engine::EnumToString(itemType), itemID,
                       amount, MaxGrantCount);
        return;
    }
    GrantItem(itemType, itemID, amount, gainedType, ratio);
}

void LocalServerService::AddItem(const ItemReferenceData& itemRef, int32_t amount, GainedAssetType gainedType,
                                 float ratio)
{
    AddItem(itemRef.ItemType(), itemRef.ItemID(), amount, gainedType, ratio);
}

void LocalServerService::AddItem(const IItemData* itemData, GainedAssetType gainedType, float ratio)
{
    // Exactly one unit, so the amount checks of AddItem and GrantItem have nothing to do and are
    // passed by.
    GrantUnits(itemData, 1, gainedType, ratio);
}

// Settles the types that need no table row, filters the amount and hands the rest to GrantUnits.
// It takes 64 bits because a package's contents times its count can exceed 32.
void LocalServerService::GrantItem(ItemType itemType, const std::string& itemID, int64_t amount,
                                   GainedAssetType gainedType, float ratio)
{
    if (itemType == ItemType::PlayerExp) return;
    // Handled before the sign check below because AddReputation does its own: a negative amount is
    // then logged once and adds 0. The ratio is not applied to reputation.
    if (itemType == ItemType::Reputation) {
        AddReputation(RuleMath::Saturate32(amount));
        return;
    }
    if (amount < 0) Logger().Warn("Value is negative");
    // Zero is dropped silently, a negative amount after the warning, so GrantUnits receives a
    // positive count from here.
    if (amount <= 0) return;
    const ItemReferenceData item(itemType, itemID);
    GrantUnits(&item, amount, gainedType, ratio);
}

// Applies count units of one item according to its type. An id without a table row grants nothing
// and logs nothing. The ratio affects currencies only. Packages call back into GrantItem for each
// reward, with grantDepth as the brake on endless nesting.
void LocalServerService::GrantUnits(const IItemData* itemData, int64_t count, GainedAssetType gainedType, float ratio)
{
    if (!itemData) {
        Logger().Warn("ItemData is null");
        return;
    }
    const GameDataSet& data = GameDataSet::Instance();
    const std::string& id = itemData->ItemID();
    switch (itemData->ItemType()) {
    case ItemType::None:
    case ItemType::Character:
    case ItemType::Wingman:
        // Cars and wingmen are unlocked with fragments, not granted.
        return;
    case ItemType::Currency:
        if (const auto row = data.GetCurrencyItemData(id)) AddCurrencyUnits(row.get(), count, ratio);
        return;
    case ItemType::PowerupItem:
        if (const auto row = data.GetPowerupItemData(id)) {
            inventory->AddPowerupItem(*row);
            const auto entry = inventory->GetPowerupItem(id);
            // AddPowerupItem stands for the first unit, so only the others are added: a count of 5
            // adds 4 more.
            if (entry && count > 1)
                entry->SetCount(RuleMath::Saturate32(RuleMath::AddSaturated(entry->Count(), count - 1)));
        }
        return;
    case ItemType::Decorate:
        if (const auto row = data.GetDecorateItemData(id)) {
            // Unlocks a locked entry; a decoration without an entry stays absent.
            const auto entry = inventory->GetDecorateItem(id);
            // The count does not matter for a decoration: it is unlocked once, and a further grant
            // of an unlocked one changes nothing.
            if (entry && entry->LockStatus() != ItemLockStatus::Unlock) inventory->AddDecorate(*row);
        }
        return;
    case ItemType::SpecialItem:
        if (const auto row = data.GetSpecialItemData(id)) AddSpecialItem(row.get(), RuleMath::Saturate32(count));
        return;
    case ItemType::Package:
        if (const auto row = data.GetPackageItemData(id)) {
            // Tested before the level is raised, so sixteen nested levels pass and the next is
            // refused. The counter is shared with currency chains. Rewards granted on the way down
            // are kept.
            if (grantDepth >= MaxGrantDepth) {
                Logger().Error("Package {0} holds itself: not granted", id);
                return;
            }
            const GrantDepth depth(grantDepth);
            // Each unit grants the package's rewards at ratio 1: all units at once.
            for (const Reward& reward : row->Data)
                GrantItem(reward.ItemType, reward.ItemID, MultiplySaturated(reward.Amount, count), gainedType, 1.0f);
        }
        return;
    case ItemType::Fragment:
        if (const auto row = data.GetFragmentItemData(id)) {
            // Adding 0 obtains the entry without changing its amount; the full count is then added
            // in 64 bits on the next line.
            const auto entry = inventory->AddFragmentItem(*row, 0);
            entry->SetAmount(RuleMath::AddSaturated(entry->Amount(), count));
            // Scrap metal feeds the workshop, so its arrival is also the moment to start a new
            // reward task. This must follow the amount change, so the task sees the new stock.
            if (row->Catgory == FragmentCatgory::ScrapMetal) BeginNewHomeWorkshopRewardTask();
        }
        return;
    case ItemType::Payment:
        data.GetPaymentItemData(id);
        return;
    case ItemType::ValuableItem:
        AddValuableItem(id, RuleMath::Saturate32(count));
        return;
    default:
        break;
    }
    Logger().Error("Unhandled item type {0}", Engine::EnumToString(itemData->ItemType()));
}

// Each reward passes through AddItem by itself, so one refused for its size does not stop the
// others.
void LocalServerService::AddItems(const std::vector<Reward>& rewards, GainedAssetType gainedType, float ratio)
{
    for (const Reward& reward : rewards) AddItem(reward.GetItemRef(), reward.Amount, gainedType, ratio);
}

void LocalServerService::AddItems(const std::vector<Reward>& rewards, int32_t amountFactor, GainedAssetType gainedType)
{
    for (const Reward& reward : rewards)
        AddItem(reward.GetItemRef(), RuleMath::Saturate32(int64_t{amountFactor} * reward.Amount), gainedType, 1.0f);
}

void LocalServerService::AddCurrency(const CurrencyItemData* data, float ratio)
{
    AddCurrencyUnits(data, 1, ratio);
}

// Adds count units of a currency row to the balance, then follows the row's Extra to a further
// currency row with the same count and ratio. A currency without a balance here is logged, but its
// Extra is still granted.
void LocalServerService::AddCurrencyUnits(const CurrencyItemData* data, int64_t count, float ratio)
{
    if (!CheckItemData(data, ItemType::Currency)) return;
    // The whole grant is scaled once, then truncated: count units of a row at a ratio give what the
    // reply of the grant shows (amount x count x ratio), not the sum of truncated units.
    const double units = static_cast<double>(data->Amount) * static_cast<double>(count);
    // Returns the new balance, or the old one with a warning when the total is negative, so a
    // negative row or ratio cannot lower the player's money.
    const auto add = [this](int64_t balance, double total) {
        const int64_t amount = TruncateTotal(total);
        if (amount >= 0) return RuleMath::AddSaturated(balance, amount);
        Logger().Warn("Value is negative");
        return balance;
    };
    const double scaled = units * static_cast<double>(ratio);
    switch (data->CurrencyType) {
    case CurrencyType::Diamond:
        player->SetDiamond(add(player->Diamond(), scaled));
        break;
    case CurrencyType::Ticket:
        player->SetTicket(add(player->Ticket(), scaled));
        break;
    case CurrencyType::Gold:
        if (!data->UseWorkshopReward) {
            player->SetGold(add(player->Gold(), scaled));
            break;
        }
        // The amount counts minutes of the workshop's income; the ratio does not apply.
        if (const auto perMinute = WorkshopIncomePerMinute())
            player->SetGold(add(player->Gold(), static_cast<double>(*perMinute) * units));
        break;
    default:
        Logger().Warn("Invalid currency type {0}", Engine::EnumToString(data->CurrencyType));
        break;
    }
    if (data->Extra.empty()) return;
    // A row whose Extra leads back to itself would recurse forever; the shared depth counter ends
    // the chain and keeps what was already added.
    if (grantDepth >= MaxGrantDepth) {
        Logger().Error("Currency chain of {0} loops: stopped", data->ItemID());
        return;
    }
    const GrantDepth depth(grantDepth);
    if (const auto extra = GameDataSet::Instance().GetCurrencyItemData(data->Extra))
        AddCurrencyUnits(extra.get(), count, ratio);
}

// Gold earned per minute at the level of the first workshop in the inventory, or nothing when
// there is no workshop, level row or positive reward period. The empty result keeps the caller
// from treating a missing workshop as a real rate.
std::optional<float> LocalServerService::WorkshopIncomePerMinute() const
{
    const GameDataSet& data = GameDataSet::Instance();
    const auto& workshops = inventory->HomeWorkshopItems();
    if (workshops.empty() || !data.homeWorkshopData) {
        Logger().Warn("No workshop: a workshop-priced grant gives nothing");
        return std::nullopt;
    }
    const auto level = data.GetHomeWorkshopLevelData(workshops.begin()->second->Level());
    const int32_t minutes = data.homeWorkshopData->RewardMinute;
    // The test on minutes also protects the division below from zero.
    if (!level || minutes <= 0) {
        Logger().Warn("The workshop has no income: a workshop-priced grant gives nothing");
        return std::nullopt;
    }
    // Divided as floats to keep the fraction: a reward of 600 every 240 minutes is 2.5 a minute.
    // Truncation waits until the whole grant is known.
    return static_cast<float>(level->RewardAmount.ToInt32()) / static_cast<float>(minutes);
}

// Adds a plain amount by currency type, without a table row, ratio or Extra chain. The methods it
// calls turn a negative amount into 0.
void LocalServerService::AddCurrency(CurrencyType currencyType, int32_t amount)
{
    switch (currencyType) {
    case CurrencyType::Gold:
        AddGold(amount);
        return;
    case CurrencyType::Diamond:
        AddDiamond(amount);
        return;
    case CurrencyType::Ticket:
        AddTicket(amount);
        return;
    default:
        Logger().Warn("Invalid currency type {0}", Engine::EnumToString(currencyType));
    }
}

// Turns the amount into points through the row's IntValue and sends them where the category
// belongs: energy to the hearts, daily and weekly points out as KPI events. Experience items give
// nothing.
void LocalServerService::AddSpecialItem(const SpecialItemData* data, int32_t amount)
{
    if (!CheckItemData(data, ItemType::SpecialItem)) return;
    // An amount of 3 with an IntValue of 20 gives 60. The product is taken in 64 bits and held
    // between 0 and the 32-bit maximum, so a negative table value has no effect.
    const int32_t value = std::max(0, RuleMath::Saturate32(int64_t{amount} * data->ExtraInfo.IntValue));
    switch (data->ItemCategory) {
    case SpecialItemData::Category::Experience:
        return;
    case SpecialItemData::Category::Energy:
        AddHeart(value);
        return;
    case SpecialItemData::Category::DailyPoint:
        PostKPIEvent(KPIType::DailyPointTo, value);
        return;
    case SpecialItemData::Category::WeeklyPoint:
        PostKPIEvent(KPIType::WeeklyPointTo, value);
        return;
    default:
        Logger().Warn("Invalid category {0}", Engine::EnumToString(data->ItemCategory));
    }
}

// Grants one package through AddItem, so here each reward is held to MaxGrantCount. Packages
// inside it reach GrantUnits, where the depth is counted.
void LocalServerService::AddPackage(const PackageItemData* data)
{
    if (!CheckItemData(data, ItemType::Package)) return;
    for (const Reward& reward : data->Data) AddItem(reward.GetItemRef(), reward.Amount, GainedAssetType::None, 1.0f);
}

// Makes a separate object with its own instance id for each unit, since valuables are not stacked.
// The market's capacity limits how many; without a market the capacity is 0 and none are made.
void LocalServerService::AddValuableItem(const std::string& itemID, int32_t amount)
{
    if (!GameDataSet::Instance().GetValuableItemData(itemID)) return;
    auto& valuables = inventory->ValuableItems();
    const auto& markets = inventory->HomeMarketItems();
    const int32_t capacity = markets.empty() ? 0 : markets.begin()->second->CurItemCapacity();
    // A full market drops the rest: only as many as it has room for are made.
    const int64_t room = std::max<int64_t>(0, int64_t{capacity} - static_cast<int64_t>(valuables.size()));
    // With a capacity of 10, 8 items held and an amount of 5, the room is 2 and two are made. A
    // negative amount makes this negative and the loop does not run.
    const int64_t made = std::min<int64_t>(amount, room);
    for (int64_t i = 0; i < made; ++i) {
        auto item = std::make_shared<ValuableItem>();
        item->SetItemID(itemID);
        // The test looks in the live map, and each item is inserted before the next id is drawn,
        // so ids are also unique within one grant.
        item->SetInstanceID(GetRandomInstanceID([&valuables](int64_t id) { return valuables.count(id) != 0; }));
        item->SetState(ValuableItemState::Idle);
        valuables.emplace(item->InstanceID(), item);
    }
}

void LocalServerService::AddValuableItem(ValuableItemType itemType, int32_t amount)
{
    if (const auto row = GameDataSet::Instance().GetValuableItemData(itemType)) AddValuableItem(row->ItemID, amount);
}

void LocalServerService::AddHeart(int32_t amount)
{
    const auto& heart = player->PlayerHeart();
    // The sum is taken in 64 bits before it is held at 32, so a large grant on a large amount
    // cannot overflow.
    heart->SetAmount(RuleMath::Saturate32(int64_t{heart->Amount()} + amount));
}

// Unlocks a car directly, which GrantUnits does not do for this type. A car already unlocked is
// left alone with a warning, so a repeated call does not add it again.
void LocalServerService::AddCharacterItem(const CharacterItemData* data)
{
    if (!CheckItemData(data, ItemType::Character)) return;
    const auto entry = inventory->GetCharacterItem(data->ItemID());
    if (entry && entry->LockStatus() == ItemLockStatus::Unlock) {
        Logger().Warn("Character {0} already added.", data->ItemID());
        return;
    }
    inventory->AddCharacter(*data);
}

// Guards the methods that take a typed row: null or a row of another type is logged and refused,
// and the caller returns without changing anything.
bool LocalServerService::CheckItemData(const IItemData* data, ItemType itemType)
{
    if (!data) {
        Logger().Warn("ItemData is null");
        return false;
    }
    if (data->ItemType() != itemType) {
        Logger().Warn("Invalid ItemType {0}, required {1}", Engine::EnumToString(data->ItemType()),
                      Engine::EnumToString(itemType));
        return false;
    }
    return true;
}

// The reward passes through unchanged. Box replies and the luck-spin credit both go through here,
// so what is shown and what is granted are formed in the same way.
Reward LocalServerService::ConvertReward(const std::string& itemID, ItemType itemType, int32_t amount)
{
    return Reward(itemType, itemID, amount);
}

std::vector<Reward> LocalServerService::ConvertRewards(const std::vector<Reward>& rewards)
{
    return rewards;
}

// Draws non-negative ids until one is free. Without a test function the first draw is accepted.
// The loop has no limit on tries, so taken must be able to return false for some id.
int64_t LocalServerService::GetRandomInstanceID(const std::function<bool(int64_t)>& taken)
{
    for (;;) {
        const int64_t id = NextLong(0, std::numeric_limits<int64_t>::max());
        if (!taken || !taken(id)) return id;
    }
}

} // namespace Corvane::Zandrel
