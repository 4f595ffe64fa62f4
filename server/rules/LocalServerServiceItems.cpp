// The requests that turn wealth into progress: unlocking cars, wingmen, decorations and market slots,
// upgrading cars, weapons, power-ups and wingmen, breaking through a car's level cap, selecting the
// car, its colour and the wingman; and the start-of-play completion of the inventory.
//
// Each request checks in a fixed order and answers the first failing check's code, changing, saving
// and pushing nothing; on success it changes, saves and pushes, then replies.
#include <algorithm>
#include <memory>
#include <string>

#include "core/log/ILogger.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "platform/IAnalyticsService.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"

namespace Corvane::Zandrel {

// ---------------------------------------------------------------- buying

void LocalServerService::BuyItem(ItemType itemType, const std::string& itemID)
{
    // Stays as the answer for a type with no case below, so an unknown type still gets exactly one
    // reply and changes nothing.
    InventoryResult result = InventoryResult::InvalidItemType;
    switch (itemType) {
    case ItemType::Character:
        result = BuyCharacter(itemID);
        break;
    case ItemType::Decorate:
        // BuyDecorate sends its own reply, so this case returns instead of breaking. A break would
        // fall through to the reply below and send the client a second answer, InvalidItemType,
        // for the same purchase.
        BuyDecorate(itemID);
        return;
    case ItemType::Wingman:
        result = BuyWingman(itemID);
        break;
    case ItemType::HomeMarketGrid:
        result = BuyHomeMarketGrid();
        break;
    default:
        break;
    }
    Client().RaiseReplyBuyItemEvent(result, itemType, itemID);
}

// Unlocks a car with its own fragments. The inventory must already hold an entry for the car,
// normally the locked one UpdateInventoryData creates. An id without an entry is answered
// InvalidItemID even when the table has a row for it.
InventoryResult LocalServerService::BuyCharacter(const std::string& itemID)
{
    const auto row = GameDataSet::Instance().GetCharacterItemData(itemID);
    const auto entry = inventory->GetCharacterItem(itemID);
    if (!row || !entry) return InventoryResult::InvalidItemID;
    if (entry->LockStatus() == ItemLockStatus::Unlock) return InventoryResult::AlreadyBought;
    if (!CheckFragment(row->FragID, row->UnlockCostFrag)) return InventoryResult::NotEnoughFrag;

    // Nothing is taken until every check has passed, so a refused purchase costs no fragments.
    SpendFragment(row->FragID, row->UnlockCostFrag);
    AddCharacterItem(row.get());
    SaveThenPush({Doc::Inventory});
    return InventoryResult::Success;
}

void LocalServerService::BuyDecorate(const std::string& itemID)
{
    // Captures by reference, which is sound because the lambda is only called before this method
    // returns. Every exit goes through it, so each call produces one reply.
    const auto reply = [&](InventoryResult result) {
        Client().RaiseReplyBuyItemEvent(result, ItemType::Decorate, itemID);
    };
    const auto row = GameDataSet::Instance().GetDecorateItemData(itemID);
    if (!row) return reply(InventoryResult::InvalidItemID);
    const auto entry = inventory->GetDecorateItem(itemID);
    // Unlike cars and wingmen, a decoration with no inventory entry can still be bought. A missing
    // entry counts as not owned, and AddDecorate below is given just the id.
    if (entry && entry->LockStatus() == ItemLockStatus::Unlock) return reply(InventoryResult::AlreadyBought);
    if (row->UnlockType == UnlockType::Currency) {
        const Payment& price = row->CurrencyUnlockConsume;
        if (!CanAfford(price.Currency, price.Price)) return reply(ShortageCode(price.Currency));
        Spend(price.Currency, price.Price, SpendAssetType::Decorate);
    }
    inventory->AddDecorate(itemID);
    // Player is included next to Inventory because the currency branch may have spent from it.
    SaveThenPush({Doc::Inventory, Doc::Player});
    reply(InventoryResult::Success);
}

// Unlocks the existing entry in place. The row's UpgradeCostFrag is the id of the fragment and
// UnlockCostFrag is the amount, and UpgradeWingman spends the same fragment id, so unlocking and
// upgrading draw on one stock.
InventoryResult LocalServerService::BuyWingman(const std::string& itemID)
{
    const auto row = GameDataSet::Instance().GetWingmanData(itemID);
    const auto entry = inventory->GetWingmanItem(itemID);
    if (!row || !entry) return InventoryResult::InvalidItemID;
    if (entry->LockStatus() == ItemLockStatus::Unlock) return InventoryResult::AlreadyBought;
    if (!CheckFragment(row->UpgradeCostFrag, row->UnlockCostFrag)) return InventoryResult::NotEnoughFrag;

    SpendFragment(row->UpgradeCostFrag, row->UnlockCostFrag);
    entry->SetLockStatus(ItemLockStatus::Unlock);
    SaveThenPush({Doc::Inventory});
    constexpr auto firstUnlock = static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TFirstUnlockWingman);
    const uint32_t flags = state->GameStorageFlagState();
    // The flags are a bit mask, so the new bit is OR-ed in to keep the others: if the bit were 4,
    // flags of 3 would become 7. The test before it makes the write happen for the first wingman
    // unlocked and not again while the bit stays set.
    if ((flags & firstUnlock) == 0) SetGameStorageFlagState(flags | firstUnlock);
    return InventoryResult::Success;
}

// Buys one more market slot at a flat price; the price does not grow with the number of slots
// owned. With a capacity of 4 and an ItemCapacitySum of 6, two purchases succeed (5, then 6) and
// the third answers Fail.
InventoryResult LocalServerService::BuyHomeMarketGrid()
{
    const auto& market = GameDataSet::Instance().homeMarketData;
    const auto& markets = inventory->HomeMarketItems();
    if (!market || markets.empty()) return InventoryResult::Fail;
    // Only the first market entry is read and enlarged. The empty check above is what makes
    // dereferencing begin() valid.
    const auto& entry = markets.begin()->second;
    if (entry->CurItemCapacity() >= market->ItemCapacitySum) return InventoryResult::Fail;
    const Payment& price = market->ItemCapacityPayment;
    if (!CanAfford(price.Currency, price.Price)) return ShortageCode(price.Currency);

    Spend(price.Currency, price.Price, SpendAssetType::None);
    entry->SetCurItemCapacity(entry->CurItemCapacity() + 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    return InventoryResult::Success;
}

// ---------------------------------------------------------------- upgrades

void LocalServerService::UpgradeItemLevel(ItemType itemType, const std::string& itemID)
{
    // Only weapons and cars are upgraded through this request; any other type keeps this code.
    // Both upgrade methods return their result rather than replying, so the single reply at the
    // end serves every path.
    InventoryResult result = InventoryResult::InvalidItemType;
    if (itemType == ItemType::Weapon)
        result = UpgradeWeapon(itemID);
    else if (itemType == ItemType::Character)
        result = UpgradeCharacter(itemID);
    Client().RaiseReplyUpgradeItemLevelEvent(result, itemType, itemID);
}

InventoryResult LocalServerService::UpgradeWeapon(const std::string& itemID)
{
    const GameDataSet& data = GameDataSet::Instance();
    const auto entry = inventory->GetWeaponItem(itemID);
    if (!entry) return InventoryResult::InvalidInstanceID;
    // The argument is the inventory key, while the upgrade row is found by the item id stored in
    // the entry. The argument stands in only when the entry has no stored id.
    const auto row = data.GetWeaponItemUpgradeData(entry->ItemID().value_or(itemID));
    if (!row) return InventoryResult::InvalidItemID;
    const int32_t level = entry->Level();
    if (level >= row->MaxLevel) return InventoryResult::ReachMaxLevel;
    // The price column is indexed by the level being left, not the one being reached: going from 3
    // to 4 costs the value at 3. A missing price refuses the upgrade, so a gap in the table never
    // gives a free level.
    const auto price = row->CurrencyColumn.GetValue(level);
    if (!price) {
        Logger().Warn("Weapon {0} has no price at level {1}", itemID, level);
        return InventoryResult::InvalidItemID;
    }
    if (!CanAfford(price->Currency, price->Price)) return GetInventoryOutOfMoneyError(price->Currency, price->Price);

    Spend(price->Currency, price->Price, SpendAssetType::UpgradeWeapon);
    entry->SetLevel(std::min(level + 1, row->MaxLevel));
    const auto& totals = player->TotalLevel();
    totals->SetCharacterTotalLevel(totals->CharacterTotalLevel() + 1);
    // The per-category total depends on the weapon's own table row. If that row is missing the
    // upgrade still stands and no category total moves.
    if (const auto weapon = data.GetWeaponItemData(itemID)) {
        switch (weapon->Category) {
        case WeaponCategory::Master:
            totals->SetMasterWeaponTotalLevel(totals->MasterWeaponTotalLevel() + 1);
            break;
        case WeaponCategory::Secondly:
            totals->SetSecondlyWeaponTotalLevel(totals->SecondlyWeaponTotalLevel() + 1);
            break;
        case WeaponCategory::Armor:
            totals->SetArmorTotalLevel(totals->ArmorTotalLevel() + 1);
            break;
        }
    }
    SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
    return InventoryResult::Success;
}

// Raises a car by one level, working together with BreakThroughCharacterCar. The current
// break-through count selects a level cap, and once the car reaches it this method answers
// NeedBreakThrough until the count goes up.
InventoryResult LocalServerService::UpgradeCharacter(const std::string& itemID)
{
    const GameDataSet& data = GameDataSet::Instance();
    const auto row = data.GetCharacterItemData(itemID);
    const auto entry = inventory->GetCharacterItem(itemID);
    if (!row || !entry) return InventoryResult::InvalidItemID;
    if (entry->LockStatus() == ItemLockStatus::Lock) return InventoryResult::ItemLock;
    const auto breakThrough = data.GetCharacterBreakThroughData(itemID);
    if (!breakThrough) return InventoryResult::InvalidItemID;
    const int32_t level = entry->Level();
    // With a cap of 10 at count 0, a car at 9 may rise to 10, but at 10 it is refused here. After
    // a break-through the count is 1, and the cap is read from that step instead. This test runs
    // before the MaxLevel one, so it decides the answer when both limits are reached.
    if (level >= breakThrough->GetBreakThroughAttributes(entry->BreakThroughTime()).maxLevel)
        return InventoryResult::NeedBreakThrough;
    if (level >= row->MaxLevel) return InventoryResult::ReachMaxLevel;
    const auto levels = data.GetCharacterLevelData(itemID);
    if (!levels) return InventoryResult::InvalidItemID;
    const auto cost = levels->UpgradeCostCurrencyColumn.GetValue(level);
    if (!cost) {
        Logger().Warn("Character {0} has no price at level {1}", itemID, level);
        return InventoryResult::InvalidItemID;
    }
    // The table holds a big number. It is converted once, so the affordability check and the
    // spending use the same integer.
    const int32_t price = cost->Price.ToInt32();
    if (!CanAfford(cost->Currency, price)) return ShortageCode(cost->Currency);

    Spend(cost->Currency, price, SpendAssetType::BuyCharacter);
    entry->SetLevel(level + 1);
    PostKPIEvent(KPIType::CharacterCarLevelUp, 1);
    SaveAndPushEach({Doc::Player, Doc::Inventory});
    IAnalyticsService::Current().SendEvent("UpgradeCar", {{"ItemID", itemID}});
    return InventoryResult::Success;
}

// Raises the level cap of a car by one step, paid in the car's fragments and, where the table asks
// for it, a currency. The level itself does not change; the next UpgradeCharacter call does that
// under the new cap.
void LocalServerService::BreakThroughCharacterCar(const std::string& itemID)
{
    const auto reply = [&](InventoryResult result) {
        Client().RaiseReplyBreakThroughCharacterCarEvent(result, itemID);
    };
    const GameDataSet& data = GameDataSet::Instance();
    const auto row = data.GetCharacterItemData(itemID);
    const auto entry = inventory->GetCharacterItem(itemID);
    if (!row || !entry) return reply(InventoryResult::InvalidItemID);
    if (entry->LockStatus() == ItemLockStatus::Lock) return reply(InventoryResult::ItemLock);
    const auto breakThrough = data.GetCharacterBreakThroughData(itemID);
    if (!breakThrough) return reply(InventoryResult::InvalidItemID);
    // The count is both the number of break-throughs done and the index of the current step. With
    // MaxBreakThroughTime of 3, counts 0, 1 and 2 can go on and 3 is refused. The car must stand
    // exactly at the cap of its current step, so cap, fragments and payment are all looked up with
    // the old count.
    const int32_t count = entry->BreakThroughTime();
    // The last count is the top: a step beyond it has no row, so the car would lose its bonuses.
    if (count >= breakThrough->MaxBreakThroughTime ||
        entry->Level() != breakThrough->GetBreakThroughAttributes(count).maxLevel)
        return reply(InventoryResult::CannotBreakThrough);
    const int32_t fragments = breakThrough->GetBreakThroughNeedFrag(count);
    if (!CheckFragment(row->FragID, fragments)) return reply(InventoryResult::NotEnoughFrag);
    // A null payment means this step costs fragments alone, which is why each later use tests the
    // pointer first.
    const BigNumberPayment* payment = breakThrough->GetBreakThroughNeedPayment(count);
    const int32_t price = payment ? payment->Price.ToInt32() : 0;
    // Both costs are checked before either is taken. Spending the fragments earlier would lose
    // them whenever the currency then fell short.
    if (payment && !CanAfford(payment->Currency, price)) return reply(ShortageCode(payment->Currency));

    SpendFragment(row->FragID, fragments);
    if (payment) Spend(payment->Currency, price, SpendAssetType::None);
    entry->SetBreakThroughTime(count + 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    reply(InventoryResult::Success);
}

// Raises a power-up by exactly one level; the second argument is unnamed and has no effect.
void LocalServerService::UpgradePowerupItem(const std::string& itemID, int32_t)
{
    const auto row = GameDataSet::Instance().GetPowerupItemData(itemID);
    if (!row) return Client().RaiseReplayPowerupItemEvent(EPowerupRes::InvalidItem, itemID);
    // Defined after the row check because it replies with the id held in the row, so it must not
    // be called with a null row.
    const auto reply = [&](EPowerupRes result) { Client().RaiseReplayPowerupItemEvent(result, row->ItemID()); };
    const auto entry = inventory->GetPowerupItem(itemID);
    if (!entry) return reply(EPowerupRes::LockItem);
    const int32_t level = entry->Level();
    if (level >= row->MaxItemLevel) return reply(EPowerupRes::MaxLevel);
    int32_t cost = row->perLevelCost.GetValue(level);
    // A zero in the column is read as "no value of its own" and replaced by the column's default.
    // A level listed as 0 with a default of 300 costs 300; with no default the cost remains 0.
    if (cost == 0) cost = row->perLevelCost.defaultValue.value_or(0);
    if (!CanAfford(row->Currency, cost)) return reply(EPowerupRes::CurrenyNotEnough);

    Spend(row->Currency, cost, SpendAssetType::UpgradePowerUp);
    entry->SetLevel(level + 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    reply(EPowerupRes::Success);
}

void LocalServerService::UpgradeWingman(const std::string& itemID)
{
    const auto reply = [&](InventoryResult result) { Client().RaiseReplyUpgradeWingmanEvent(result); };
    const GameDataSet& data = GameDataSet::Instance();
    const auto row = data.GetWingmanData(itemID);
    // The upgrade table is consulted only when the wingman has a row, so the test below covers
    // both lookups at once.
    const auto upgrade = row ? data.GetWingmanUpgradeData(itemID) : nullptr;
    if (!row || !upgrade) return reply(InventoryResult::InvalidItemID);
    const auto entry = inventory->GetWingmanItem(itemID);
    if (!entry) return reply(InventoryResult::InvalidAmount);
    const int32_t level = entry->Level();
    if (level >= upgrade->MaxLevel) return reply(InventoryResult::ReachMaxLevel);
    const int32_t cost = upgrade->UpgradeCostFragColumn.GetValue(level);
    // This comes before the lock check, so a locked wingman that also lacks fragments is answered
    // NotEnoughFrag, not ItemLock.
    if (!CheckFragment(row->UpgradeCostFrag, cost)) return reply(InventoryResult::NotEnoughFrag);
    // Only an unlocked wingman is upgraded.
    if (entry->LockStatus() != ItemLockStatus::Unlock) return reply(InventoryResult::ItemLock);

    SpendFragment(row->UpgradeCostFrag, cost);
    // Keeps the new level between InitLevel and MaxLevel. With limits 2 and 10, level 4 becomes 5,
    // while a stored level of 0 jumps to 2. The std::max keeps the upper bound from falling below
    // the lower one, for which std::clamp has undefined behaviour.
    entry->SetLevel(std::clamp(level + 1, row->InitLevel, std::max(row->InitLevel, upgrade->MaxLevel)));
    PostKPIEvent(KPIType::WingmanLevelUp, 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    IAnalyticsService::Current().SendEvent("UpgradeWingman", {{"ItemID", itemID}});
    reply(InventoryResult::Success);
}

// ---------------------------------------------------------------- selection

void LocalServerService::SelectedItem(ItemType itemType, const std::string& itemID)
{
    SelectionResult result = SelectionResult::InvalidItemType;
    switch (itemType) {
    case ItemType::Wingman:
    // Both wingman types lead to the same slot, but the reply still carries the type the client
    // asked for.
    case ItemType::Wingman_Right:
        result = SelectWingman(itemID);
        break;
    case ItemType::Decorate:
        result = SelectDecorate(itemID);
        break;
    case ItemType::Character:
        result = SelectCharacter(itemID);
        break;
    default:
        break;
    }
    Client().RaiseReplySelectedItemEvent(result, itemType, itemID);
}

SelectionResult LocalServerService::SelectWingman(const std::string& itemID)
{
    // One wingman is equipped, whichever side is asked for; it must be owned and unlocked. An empty
    // id takes the equipped wingman off.
    if (itemID.empty()) {
        player->SetEquipedWingman(std::nullopt);
        SaveThenPush({Doc::Player});
        return SelectionResult::Success;
    }
    const auto entry = inventory->GetWingmanItem(itemID);
    if (!entry || entry->LockStatus() != ItemLockStatus::Unlock) return SelectionResult::InvalidInstanceID;
    // Replaces whatever was equipped. There is no AlreadySelected answer here, so choosing the
    // equipped wingman again saves and succeeds once more.
    player->SetEquipedWingman(itemID);
    SaveThenPush({Doc::Player});
    return SelectionResult::Success;
}

// The colour's own row decides which car is painted, not the car the player has selected.
// Colouring changes the car's entry, so the inventory is the only document saved.
SelectionResult LocalServerService::SelectDecorate(const std::string& itemID)
{
    const auto row = GameDataSet::Instance().GetDecorateItemData(itemID);
    const auto entry = inventory->GetDecorateItem(itemID);
    if (!row || !entry || entry->LockStatus() != ItemLockStatus::Unlock) return SelectionResult::InvalidInstanceID;
    if (row->Category == DecorateCategory::Color) {
        // A colour is put on the car it names; one that names no car of the inventory colours nothing.
        const auto car = inventory->GetCharacterItem(row->SpecialCharacter);
        if (!car) return SelectionResult::InvalidInstanceID;
        // The stored colour is optional, so the id is wrapped to compare like with like; a car
        // with no colour set never matches. Returning here leaves the decoration's new mark as it
        // was.
        if (car->Color() == std::optional<std::string>(itemID)) return SelectionResult::AlreadySelected;
        car->SetColor(itemID);
    }
    entry->SetIsNew(false);
    SaveThenPush({Doc::Inventory});
    return SelectionResult::Success;
}

SelectionResult LocalServerService::SelectCharacter(const std::string& itemID)
{
    const auto entry = inventory->GetCharacterItem(itemID);
    if (!entry || entry->LockStatus() == ItemLockStatus::Lock) return SelectionResult::InvalidInstanceID;
    if (player->SelectedCharacter() == std::optional<std::string>(itemID)) return SelectionResult::AlreadySelected;
    // The cleared flag travels with the next inventory save and push.
    entry->SetIsNewFlag(false);
    player->SetSelectedCharacter(itemID);
    SaveThenPush({Doc::Player});
    return SelectionResult::Success;
}

// ---------------------------------------------------------------- a grant handed over by a screen

void LocalServerService::AddInventoryData(ItemType itemType, const std::string& itemID, int32_t count)
{
    // The screen only hands over what the server decided itself (a robbery's reward): at most the
    // pending amount of that item, which the grant clears.
    auto& pending = state->PendingGrants();
    // The list is held by reference so that the erase below acts on the state itself. The first
    // entry matching both type and id is used.
    const auto entry = std::find_if(pending.begin(), pending.end(),
                                    [&](const Reward& r) { return r.ItemType == itemType && r.ItemID == itemID; });
    // The end test must come before the entry is read, and a zero or negative count is refused so
    // that it cannot use up the pending entry.
    if (count <= 0 || entry == pending.end()) {
        Logger().Warn("AddInventoryData refused: {0} {1} x{2} is not pending", Engine::EnumToString(itemType), itemID,
                      count);
        return;
    }
    // Read before the erase, which invalidates the iterator. With 5 pending, a count of 9 grants
    // 5; a count of 3 grants 3 and the remaining 2 go with the entry.
    const int32_t granted = std::min(count, entry->Amount);
    pending.erase(entry);
    AddItem(itemType, itemID, granted, GainedAssetType::None, 1.0f);
    // State is in the first list because the pending entry was removed from it. Without that save,
    // the stored state would still hold the grant and it could be claimed again.
    SaveThenPush({Doc::Inventory, Doc::Player, Doc::State}, {Doc::Inventory, Doc::Player});
}

// ---------------------------------------------------------------- start of play

void LocalServerService::UpdateInventoryData()
{
    const GameDataSet& data = GameDataSet::Instance();
    auto& cars = inventory->CharacterItems();
    // Taken before the loop, because the map fills as it runs. Together with the empty test
    // inside, it is true for just the first row visited, so a player who already owns any car gets
    // later additions locked and keeps the current selection.
    const bool noCar = cars.empty();
    for (const auto& [id, row] : data.characterDataDictionary) {
        if (cars.count(id)) continue;
        auto car = std::make_shared<CharacterItem>();
        car->SetItemID(id);
        car->SetIsNewFlag(false);
        car->SetColor(std::string());
        car->SetDecal(std::string());
        car->SetLevel(row->InitLevel);
        // An inventory without cars starts with the first car, unlocked and selected.
        const bool first = noCar && cars.empty();
        car->SetLockStatus(first ? ItemLockStatus::Unlock : ItemLockStatus::Lock);
        cars.emplace(id, car);
        if (first) player->SetSelectedCharacter(id);
    }

    auto& weapons = inventory->WeaponItems();
    for (const auto& [id, row] : data.weaponDataDictionary) {
        if (weapons.count(id)) continue;
        auto weapon = std::make_shared<WeaponItem>();
        // The stored id equals the map key, which is what lets UpgradeWeapon find the upgrade row
        // through the entry.
        weapon->SetItemID(id);
        weapon->SetLevel(1);
        weapons.emplace(id, weapon);
    }

    const Localization& texts = Localization::Instance();
    const auto noColour = texts.Get(TranslationID::Color_UnEquip);
    auto& decorations = inventory->DecorateItems();
    for (const auto& [id, row] : data.decorateDataDictionary) {
        if (decorations.count(id)) continue;
        auto decoration = std::make_shared<DecorateItem>();
        decoration->SetItemID(id);
        decoration->SetLockStatus(ItemLockStatus::Lock);
        const auto name = texts.Get(std::string_view(row->Name));
        // The "no colour" decoration is recognised by its displayed text, not its id. Testing
        // noColour first matters: if that text is missing, a decoration whose name also has no
        // text could otherwise compare equal and be unlocked.
        if (noColour && name == noColour) {
            decoration->SetLockStatus(ItemLockStatus::Unlock);
        } else if (row->DefaultDecorate) {
            decoration->SetLockStatus(ItemLockStatus::Unlock);
            if (row->Category == DecorateCategory::Color) {
                // Runs only when the decoration's entry is first created, so a colour chosen later
                // is not reset at the next start. It replaces the empty colour given to new cars
                // above; if several default colours name one car, the last one visited stays.
                if (const auto car = inventory->GetCharacterItem(row->SpecialCharacter)) car->SetColor(id);
            }
        }
        decorations.emplace(id, decoration);
    }
}

} // namespace Corvane::Zandrel
