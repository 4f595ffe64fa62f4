// The shop (currency, ad, package and ticket-offer rows bought with gold, diamonds or tickets), the
// package flags, the ticket shop whose three offers are drawn anew at 05:00 and 17:00, and the
// rewarded ads: their states at start of play, the cool-down query, showing an ad and granting it
// when the ad's result arrives (in the same call or frames later).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "engine/Random.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/Config.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/ServerAnalyticsRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"

namespace Corvane::Zandrel {

namespace {

bool CoolDownOver(const AdvertisementItemState& adState, const AdvertisementItem& row, Engine::DateTime now)
{
    // The end counts as over: with a CountDown of 5 minutes and a start at 10:00:00, the answer
    // turns true at exactly 10:05:00.
    return now - adState.StartTime() >= row.CountDown;
}

// A package's period holds now (an empty period, EndDate not after StartDate, never does).
bool InPeriod(const PackageItemData& package, Engine::DateTime now)
{
    const auto& period = package.Period;
    // Both ends belong to the period. The first test is needed because equal dates would otherwise
    // still match at that single instant.
    return period.EndDate > period.StartDate && period.StartDate <= now && now <= period.EndDate;
}

// An inclusive weighted draw over weights in order: r uniform in [0, total] (both ends), then the
// first entry at which the running sum reaches r. None when no entry does (an empty list).
std::optional<size_t> DrawWeighted(std::mt19937& random, const std::vector<int32_t>& weights)
{
    // Summed in 64 bits, so that many large 32-bit weights can not overflow the total.
    int64_t total = 0;
    for (const int32_t weight : weights) total += weight;
    // One number is taken from the generator on every call, even for an empty list, so the
    // sequence of later draws does not depend on whether a pool had entries.
    const float r = Engine::RandomGenerator::Lerp(
        0.0f, static_cast<float>(total), Engine::RandomGenerator::UnitFromBits(static_cast<uint32_t>(random())));
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With weights 2, 3, 5 and r = 4.2 the running sums are 2, 5, 10, and index 1 is returned.
        // An entry of weight 0 can only be returned at the front of the list and at r = 0, since
        // elsewhere the entry before it has already reached the same sum.
        if (static_cast<double>(sum) >= static_cast<double>(r)) return i;
    }
    return std::nullopt;
}

// The ticket row a payment row names, as the shop row of its offer sees it.
const TicketShopItemData* TicketRowOf(const PaymentItemData& payment)
{
    const auto& data = GameDataSet::Instance();
    switch (payment.TargetCategory) {
    case PaymentItemCategory::TicketFragOwnShopItem:
        // The raw pointer owns nothing: it is good only while the table keeps the row, so use it
        // at once and do not store it.
        return data.ticketOwnFragShopItemDataDic.Get(payment.TargetItemID).get();
    case PaymentItemCategory::TicketFragOwnNotShopItem:
        return data.ticketOwnNotFragShopItemDataDic.Get(payment.TargetItemID).get();
    case PaymentItemCategory::TicketCurrencyShopItem:
        return data.ticketCurrencyShopItemDataDic.Get(payment.TargetItemID).get();
    }
    // Any other target category is no ticket row; the pool building in RandomResetShopTicketItems
    // skips the payment row on this null.
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- package flags

bool LocalServerService::CheckPackageFlag(PackageCategoryFlag flag) const
{
    // One shared bit is enough, so a flag made of several bits counts as set when any of them is.
    // None shares no bit and is therefore never set.
    return (flag & player->PaymentState()->PackageFlag()) != PackageCategoryFlag::None;
}

// Bits are only added here, and nothing is saved: the caller has to save the player document
// afterwards, as LocalAddShopItem does.
void LocalServerService::SetPackageFlag(PackageCategoryFlag flag)
{
    const auto& payment = player->PaymentState();
    payment->SetPackageFlag(payment->PackageFlag() | flag);
}

// ---------------------------------------------------------------- ads

void LocalServerService::BeginInitAd()
{
    AdvertisementManager::Instance();
    const auto& data = GameDataSet::Instance();
    const Engine::DateTime now = TimeUtility::Now();
    // A copy of the map, so new entries reach the state document only through SetAdItemStates
    // below. The entries are shared pointers, so the states themselves are not duplicated.
    auto states = state->AdItemStates();
    bool added = false;
    for (const auto& [itemID, row] : data.advertisementItemDictionary) {
        // Asks for the key only: a known ad keeps its view count and start time, and a key with a
        // null state stays as it is, which is why the next loop tests for null.
        if (states.count(itemID)) continue;
        auto adState = std::make_shared<AdvertisementItemState>();
        adState->SetItemID(itemID);
        adState->SetViewCount(0);
        adState->SetStartTime(Engine::DateTime());
        adState->SetItemState(AdsItemSate::CountDownComplete);
        states[itemID] = std::move(adState);
        added = true;
    }
    if (added) state->SetAdItemStates(std::move(states));
    for (const auto& [itemID, adState] : state->AdItemStates()) {
        // Only a running cool-down can end here; Finish is left alone. This pass changes the
        // states without saving or pushing them, unlike GetViewAdCountDown.
        if (!adState || adState->ItemState() != AdsItemSate::CountDown) continue;
        const auto row = data.GetAdvertisementItemData(itemID);
        if (row && row->EnableCountdown && CoolDownOver(*adState, *row, now))
            adState->SetItemState(AdsItemSate::CountDownComplete);
    }
}

// Moves every cool-down that has run out to its next state. The reply carries no data, so the
// changed states are pushed before it is raised; when nothing changed, the reply goes out alone.
void LocalServerService::GetViewAdCountDown()
{
    const auto& data = GameDataSet::Instance();
    const Engine::DateTime now = TimeUtility::Now();
    bool changed = false;
    for (const auto& [itemID, adState] : state->AdItemStates()) {
        if (!adState || adState->ItemState() != AdsItemSate::CountDown) continue;
        const auto row = data.GetAdvertisementItemData(itemID);
        // Without a table row, or with the countdown turned off in it, the state stays in
        // CountDown: there is no length to measure against.
        if (!row || !row->EnableCountdown) continue;
        // Tested before the cool-down, so an ad whose daily views are used up finishes at once
        // instead of becoming showable again when its time is over.
        if (row->EnableDailyCount && adState->ViewCount() >= row->DailyCount) {
            adState->SetItemState(AdsItemSate::Finish);
            changed = true;
        } else if (CoolDownOver(*adState, *row, now)) {
            adState->SetItemState(AdsItemSate::CountDownComplete);
            changed = true;
        }
    }
    if (changed) {
        SaveThenPush({Doc::State});
    }
    Client().RaiseReplyGetViewAdCountDownEvent();
}

// Returns the live state when the ad may be shown now, null otherwise. The row is set even on a
// refusal and is null only when the category has none; type is written only once a row was found,
// so callers give it a starting value.
std::shared_ptr<AdvertisementItemState> LocalServerService::ShowableAd(AdCategory category, AdsType& type,
                                                                       std::shared_ptr<const AdvertisementItem>& row)
{
    row = GameDataSet::Instance().GetAdvertisementItemData(category);
    if (!row) return nullptr;
    // An absent id and a null entry both read as null here, and both get a fresh state that is
    // showable at once.
    auto adState = state->AdItemStates()[row->ItemID];
    if (!adState) {
        // Written with the next save of the state document.
        adState = std::make_shared<AdvertisementItemState>();
        adState->SetItemID(row->ItemID);
        adState->SetItemState(AdsItemSate::CountDownComplete);
        state->AdItemStates()[row->ItemID] = adState;
    }

    type = row->ItemAdsType;
    // The exemption covers these three types only. For them the type becomes None, which the test
    // below refuses; an ad of another type is still shown to a player who holds ExemptAD.
    const bool exemptable = type == AdsType::InterstitialAds || type == AdsType::BannerAds || type == AdsType::NativeAd;
    if (exemptable && CheckPackageFlag(PackageCategoryFlag::ExemptAD)) type = AdsType::None;

    // Elapsed time is not looked at here: an ad whose cool-down is over stays refused until
    // BeginInitAd or GetViewAdCountDown has moved it to CountDownComplete. With a DailyCount of 3,
    // view counts 0, 1 and 2 pass and 3 does not.
    const bool canShow = type != AdsType::None && adState->ItemState() == AdsItemSate::CountDownComplete &&
                         (!row->EnableDailyCount || adState->ViewCount() < row->DailyCount);
    return canShow ? adState : nullptr;
}

// Counts one finished view and picks the next state; saving is left to the caller. The daily limit
// goes before the cool-down: with DailyCount 3 the third view gives Finish and starts no
// countdown.
void LocalServerService::CountAdView(const AdvertisementItem& row, AdvertisementItemState& adState)
{
    adState.SetViewCount(adState.ViewCount() + 1);
    if (row.EnableDailyCount && adState.ViewCount() >= row.DailyCount) {
        adState.SetItemState(AdsItemSate::Finish);
    } else if (row.EnableCountdown) {
        adState.SetItemState(AdsItemSate::CountDown);
        adState.SetStartTime(TimeUtility::Now());
    } else {
        adState.SetItemState(AdsItemSate::CountDownComplete);
    }
    // Runs last so that it overrides the state chosen above, even a cool-down just started. A
    // NeedViewCount of 0 or less means no such limit.
    if (row.NeedViewCount > 0 && adState.ViewCount() >= row.NeedViewCount) adState.SetItemState(AdsItemSate::Finish);
}

void LocalServerService::ViewAd(AdCategory category)
{
    auto reply = std::make_shared<ViewAdReplyMessage>();
    reply->Category = category;
    AdsType type = AdsType::None;
    std::shared_ptr<const AdvertisementItem> row;
    // Only the checks matter here, so the returned state is dropped; HandleRewarded looks it up
    // again when the result arrives.
    if (!ShowableAd(category, type, row)) {
        Client().RaiseReplyViewAdEvent(ViewAdResult::Failed, reply);
        return;
    }

    // The callback may run inside Show or frames later, so it captures category and item id by
    // value. The weak token tells whether the service still exists and has to be tested before
    // anything is done through this.
    AdvertisementManager::Instance().Show(
        row->AdSceneID, type,
        [this, alive = std::weak_ptr<int>(adCallbackToken), category, itemID = row->ItemID](AdsResult result) {
            if (alive.expired()) return;
            HandleRewarded(result, category, itemID);
        });
    // Sent once Show has returned, whatever the result. If the result came within the call, the
    // reward and its reply are already done by now.
    AdvertisementHelper::SendAdAnalytics(category);
}

// Only Finished goes on to count the view and grant; every other result ends in a reply with the
// state unchanged.
void LocalServerService::HandleRewarded(AdsResult result, AdCategory category, const std::string& adItemID)
{
    auto reply = std::make_shared<ViewAdReplyMessage>();
    reply->Category = category;
    switch (result) {
    case AdsResult::NetworkNotReachable:
        Client().RaiseReplyViewAdEvent(ViewAdResult::NetworkNotReachable, reply);
        return;
    case AdsResult::NotReady:
        Client().RaiseReplyViewAdEvent(ViewAdResult::NotReady, reply);
        return;
    case AdsResult::Finished:
        break;
    default:
        // A skipped video earns nothing, like a failed one.
        Client().RaiseReplyViewAdEvent(ViewAdResult::Failed, reply);
        return;
    }

    const auto row = GameDataSet::Instance().GetAdvertisementItemData(category);
    // Without a row, found is the end iterator and row must not be read, hence the order of the
    // tests below. A null state is refused too, as CountAdView takes a reference.
    const auto found = row ? state->AdItemStates().find(row->ItemID) : state->AdItemStates().end();
    if (!row || found == state->AdItemStates().end() || !found->second) {
        Client().RaiseReplyViewAdEvent(ViewAdResult::Failed, reply);
        return;
    }
    CountAdView(*row, *found->second);
    // The revive video of a run pays for that run's one free revive.
    if (category == AdCategory::ReviveGame && startLevelType != StartLevelType::None) reviveAdSeen = true;

    if (!row->RewardItems.empty()) {
        // The table row is shared and constant, so a copy is granted, and the same copy fills the
        // reply.
        std::vector<Reward> rewards = row->RewardItems;
        AddItems(rewards, GainedAssetType::ADReward, 1.0f);
        reply->EntryList.insert(reply->EntryList.end(), rewards.begin(), rewards.end());
    }

    SendAnalyticsRecord(SuccessWatchVedioAD{adItemID});

    // Saved and pushed before the reply, so a listener that reacts to Finished already finds the
    // new view count and items.
    SaveThenPush({Doc::Player, Doc::State, Doc::Inventory});
    Client().RaiseReplyViewAdEvent(ViewAdResult::Finished, reply);
}

// ---------------------------------------------------------------- buying

void LocalServerService::BuyShopItem(const std::string& id, int32_t key)
{
    // Every check of BuyShopItem comes before Spend, so a refusal costs nothing and each path
    // answers with one reply. The key is a ticket slot's flag value, serving both as the key of
    // the offer map and as the bit in TicketItemFlag; it matters for Payment rows only.
    const auto reply = [this, &id](InventoryResult result) { Client().RaiseReplyBuyShopItemEvent(result, id, ""); };
    const auto& data = GameDataSet::Instance();
    const auto row = data.GetShopItemData(id);
    if (!row) return reply(InventoryResult::InvalidItemID);

    // The row's own price holds for everything but ticket offers, where the entry matching the
    // drawn reward replaces it below.
    int32_t price = row->IntPrice();
    const std::string& refID = row->ItemRef.ItemID();
    switch (row->Category) {
    case ItemType::Currency:
        if (!data.GetCurrencyItemData(refID)) return reply(InventoryResult::InvalidItemID);
        break;
    case ItemType::Advertisement:
        if (!data.GetAdvertisementItemData(refID)) return reply(InventoryResult::InvalidItemID);
        break;
    case ItemType::Package: {
        const auto package = data.GetPackageItemData(refID);
        // A row naming no package has nothing to sell.
        if (!package) return reply(InventoryResult::InvalidItemID);
        // A repeatable package ignores the flag; any other is sold until its category bit is set,
        // so packages sharing a category block each other.
        const bool buyable = package->IsRepeatBuy || !CheckPackageFlag(package->ItemCategory);
        const bool open = !package->EnablePeriod || InPeriod(*package, TimeUtility::Now());
        // A package outside its period gets the same AlreadyBought answer as one already owned.
        if (!buyable || !open) return reply(InventoryResult::AlreadyBought);
        break;
    }
    case ItemType::Payment: {
        const auto payment = data.GetPaymentItemData(refID);
        if (!payment) return reply(InventoryResult::InvalidItemID);
        // An unknown key and a null entry both end as a null offer, which each ticket case below
        // refuses.
        const auto offerAt = state->TicktShopItems().find(key);
        const auto offer = offerAt == state->TicktShopItems().end() ? nullptr : offerAt->second;
        // Stays empty when no entry matches the offered reward, which refuses the purchase below
        // rather than falling back to the row's price.
        std::optional<int32_t> entryPrice;
        switch (payment->TargetCategory) {
        case PaymentItemCategory::TicketFragOwnShopItem: {
            const auto ticket = data.ticketOwnFragShopItemDataDic.Get(payment->TargetItemID);
            if (!ticket || !offer) return reply(InventoryResult::InvalidItemID);
            // The price depends on the ticket category of the fragment drawn: with entries X at
            // 100 and Y at 250, an offer holding a Y fragment costs 250. The first matching entry
            // counts.
            const auto fragment = data.GetFragmentItemData(offer->RewardItemID().value_or(""));
            if (fragment)
                for (const auto& entry : ticket->CategoryWeightDataList)
                    if (entry.Category == fragment->TicketFragCategory()) {
                        entryPrice = entry.Payment.Price;
                        break;
                    }
            break;
        }
        case PaymentItemCategory::TicketFragOwnNotShopItem: {
            const auto ticket = data.ticketOwnNotFragShopItemDataDic.Get(payment->TargetItemID);
            if (!ticket || !offer) return reply(InventoryResult::InvalidItemID);
            // Here the price hangs on the fragment itself, through the same FragID that the draw
            // wrote into the offer.
            for (const auto& entry : ticket->IDWeightDataList)
                if (offer->RewardItemID() == entry.FragID) {
                    entryPrice = entry.Payment.Price;
                    break;
                }
            break;
        }
        case PaymentItemCategory::TicketCurrencyShopItem: {
            const auto ticket = data.ticketCurrencyShopItemDataDic.Get(payment->TargetItemID);
            if (!ticket || !offer) return reply(InventoryResult::InvalidItemID);
            // One fixed price for the row, but an offer in the slot is still required.
            entryPrice = ticket->Payment.Price;
            break;
        }
        default:
            return reply(InventoryResult::InvalidItemType);
        }
        // The slot sells the row it was drawn for: another row can not be bought through it.
        if (offer->ShopItemID() != std::optional<std::string>(id)) {
            Logger().Warn("BuyShopItem refused: the offer of slot {0} is {1}, not {2}", key,
                          offer->ShopItemID().value_or(""), id);
            return reply(InventoryResult::InvalidItemID);
        }
        if (!entryPrice) return reply(InventoryResult::InvalidItemID);
        // Each slot sells once until the next draw clears the bits. With bits 5 set, key 4 is
        // refused and key 2 goes on.
        const int32_t bought = static_cast<int32_t>(player->PaymentState()->TicketItemFlag());
        if ((bought & key) != 0) return reply(InventoryResult::AlreadyBought);
        price = *entryPrice;
        break;
    }
    // Other categories are sold at the row's price without further checks.
    default:
        break;
    }

    if (!CanAfford(row->Currency, price)) return reply(ShortageCode(row->Currency));
    // Spending comes first, then the grant; the save that ends LocalAddShopItem follows both.
    Spend(row->Currency, price, SpendAssetType::Shop);
    LocalAddShopItem(id, key);
    reply(InventoryResult::Success);
}

// Grants a shop row without looking at a price. It tests package period and flag itself, so a
// refused package gives nothing even when called without BuyShopItem; the caller is not told of a
// refusal.
void LocalServerService::LocalAddShopItem(const std::string& id, int32_t key)
{
    const auto& data = GameDataSet::Instance();
    const auto row = data.GetShopItemData(id);
    if (!row) {
        Logger().Warn("Invalid shop item {0}", id);
        return;
    }
    const ItemReferenceData& ref = row->ItemRef;
    // The type of the reference is asked first and the row's category only afterwards, so the
    // order of these branches decides what a row with differing types grants.
    if (ref.ItemType() == ItemType::Advertisement) {
        if (const auto ad = data.GetAdvertisementItemData(ref.ItemID()))
            AddItems(ad->RewardItems, GainedAssetType::None, 1.0f);
    } else if (ref.ItemType() == ItemType::Currency) {
        AddItem(&ref, GainedAssetType::Shop, 1.0f);
    } else if (row->Category == ItemType::Package) {
        const auto package = data.GetPackageItemData(ref.ItemID());
        if (!package) {
            Logger().Warn("Invalid package {0}", ref.ItemID());
            return;
        }
        // This return and the one for an owned package skip the save at the end, as nothing has
        // changed yet.
        if (package->EnablePeriod && !InPeriod(*package, TimeUtility::Now())) return;
        if (!package->IsRepeatBuy) {
            if (CheckPackageFlag(package->ItemCategory)) return;
            SetPackageFlag(package->ItemCategory);
        }
        AddItem(&ref, GainedAssetType::Shop, 1.0f);
    } else if (row->Category == ItemType::Payment) {
        const auto& payment = player->PaymentState();
        // Marks the slot as sold; BuyShopItem reads this bit to refuse a second purchase.
        payment->SetTicketItemFlag(payment->TicketItemFlag() | static_cast<TicketShopItemFlag>(key));
        const auto paymentRow = data.GetPaymentItemData(ref.ItemID());
        const auto offerAt = state->TicktShopItems().find(key);
        const auto offer = offerAt == state->TicktShopItems().end() ? nullptr : offerAt->second;
        // A currency ticket takes item and amount from its table row. The fragment offers below
        // take the item from the offer and only the amount from the row.
        if (paymentRow && paymentRow->TargetCategory == PaymentItemCategory::TicketCurrencyShopItem) {
            if (const auto ticket = data.ticketCurrencyShopItemDataDic.Get(paymentRow->TargetItemID))
                AddItem(ticket->Reward.GetItemRef(), ticket->Reward.Amount, GainedAssetType::None, 1.0f);
        } else if (paymentRow && offer) {
            // Stays 0 when the ticket row is not found.
            int32_t amount = 0;
            if (paymentRow->TargetCategory == PaymentItemCategory::TicketFragOwnShopItem) {
                if (const auto ticket = data.ticketOwnFragShopItemDataDic.Get(paymentRow->TargetItemID))
                    amount = ticket->FragAmount;
            } else if (const auto ticket = data.ticketOwnNotFragShopItemDataDic.Get(paymentRow->TargetItemID)) {
                amount = ticket->FragAmount;
            }
            AddItem(offer->RewardItemType(), offer->RewardItemID().value_or(""), amount, GainedAssetType::None, 1.0f);
        }
    } else {
        AddItem(&ref, GainedAssetType::Shop, 1.0f);
    }
    // One save for all branches, covering items, flags and the ticket slots.
    SaveThenPush({Doc::Inventory, Doc::Player, Doc::State});
}

// ---------------------------------------------------------------- the ticket shop

void LocalServerService::StartRefreshShopTicketItemTask()
{
    // A task held here means a wait is already armed, so there is never more than one. Whoever
    // wants a new wait must reset the pointer first, or this call does nothing.
    if (shopTicketItemRefreshTask) return;
    if (!timeService) timeService = TimeService::Instance();
    // Without a time service nothing is armed, and a later call can try again.
    if (!timeService) return;
    // Negative when the stored time passed while the game was closed; the clamp below then makes
    // the draw due on the next frame.
    Engine::TimeSpan delay = player->PaymentState()->NextRefreshTicketItemTime() - TimeUtility::Now();
    // Below a millisecond the wait is one frame, so a draw woken early never re-arms inside itself.
    if (delay <= Engine::TimeSpan::FromSeconds(0.001)) delay = Engine::TimeSpan();
    shopTicketItemRefreshTask = TimeService::CreateScheduledAction(
        [this] {
            // The wait runs on real time, the draw on the wall clock: woken before the stored time
            // (the two drifted apart), wait for the rest instead of drawing early.
            if (player->PaymentState()->NextRefreshTicketItemTime() > TimeUtility::Now()) {
                // Must come before the call, which would otherwise return at its first test and
                // leave no wait armed.
                shopTicketItemRefreshTask.reset();
                return StartRefreshShopTicketItemTask();
            }
            RefreshShopTicketItems();
        },
        delay);
    timeService->StartTask(shopTicketItemRefreshTask);
}

// Draws new offers, stores the next time, clears the sold bits, saves and arms the next wait. The
// time must be stored before the wait is armed, because the delay is computed from it.
void LocalServerService::RefreshShopTicketItems()
{
    RandomResetShopTicketItems();
    const Engine::DateTime now = TimeUtility::Now();
    const Engine::DateTime today = now.Date();
    // The comparisons include equality, so the next time lies strictly ahead. With hours 5 and 17:
    // at 04:59 it is 05:00 today, at exactly 05:00 it is 17:00, at 18:00 it is 05:00 tomorrow. The
    // first hour has to be the earlier one.
    Engine::DateTime next = today.AddHours(Config::RefreshShopTicketItemTime1);
    if (next <= now) next = today.AddHours(Config::RefreshShopTicketItemTime2);
    if (next <= now) next = today.AddDays(1).AddHours(Config::RefreshShopTicketItemTime1);
    const auto& payment = player->PaymentState();
    payment->SetNextRefreshTicketItemTime(next);
    // The bits belong to the old offers; kept, they would block the new ones in the same slots.
    payment->SetTicketItemFlag(static_cast<TicketShopItemFlag>(0));
    SaveThenPush({Doc::Player, Doc::State});
    // When the draw runs from the timer, the finished task is still held here and would stop the
    // next wait from being armed.
    shopTicketItemRefreshTask.reset();
    StartRefreshShopTicketItemTask();
}

void LocalServerService::RandomResetShopTicketItems()
{
    const auto& data = GameDataSet::Instance();

    // Pools A and B (drawn together, A first) and C, in the order of the payment rows.
    struct PoolEntry {
        PaymentItemCategory kind;
        std::string itemID;
    };
    std::vector<PoolEntry> poolAB;
    std::vector<int32_t> weightsAB;
    std::vector<std::string> poolC;
    std::vector<int32_t> weightsC;
    // B is gathered apart and appended after the loop, so that A's entries stand first however the
    // payment rows are mixed.
    std::vector<PoolEntry> poolB;
    std::vector<int32_t> weightsB;
    for (const auto& [paymentID, payment] : data.paymentItemDataDictionary) {
        const TicketShopItemData* ticket = payment ? TicketRowOf(*payment) : nullptr;
        if (!ticket) continue;
        switch (payment->TargetCategory) {
        case PaymentItemCategory::TicketFragOwnShopItem:
            poolAB.push_back({payment->TargetCategory, ticket->ItemID});
            weightsAB.push_back(ticket->Weight);
            break;
        case PaymentItemCategory::TicketFragOwnNotShopItem:
            poolB.push_back({payment->TargetCategory, ticket->ItemID});
            weightsB.push_back(ticket->Weight);
            break;
        case PaymentItemCategory::TicketCurrencyShopItem:
            poolC.push_back(ticket->ItemID);
            weightsC.push_back(ticket->Weight);
            break;
        }
    }
    // Both lists are extended in the same order: the index drawn from the weights is used on the
    // entries.
    poolAB.insert(poolAB.end(), poolB.begin(), poolB.end());
    weightsAB.insert(weightsAB.end(), weightsB.begin(), weightsB.end());

    std::vector<std::string> picksA, picksB, picksC;
    // Nothing is removed between the two draws, so the same row can be picked twice and then fills
    // two offers.
    for (int draw = 0; draw < 2; ++draw) {
        if (const auto at = DrawWeighted(random, weightsAB)) {
            const PoolEntry& entry = poolAB[*at];
            (entry.kind == PaymentItemCategory::TicketFragOwnShopItem ? picksA : picksB).push_back(entry.itemID);
        }
    }
    if (const auto at = DrawWeighted(random, weightsC)) picksC.push_back(poolC[*at]);

    MessageDictionary<int32_t, TicktShopItemMessage> offers;
    // The slot follows from the number of offers made so far, not from the pool. If one of the two
    // A/B picks yields no offer, the currency offer moves up to TicketItemB. The key is the flag
    // value that BuyShopItem receives.
    const auto addOffer = [&offers](const std::string& shopItemID, ItemType rewardType, const std::string& rewardID) {
        const TicketShopItemFlag type = offers.empty()       ? TicketShopItemFlag::TicketItemA
                                        : offers.size() == 1 ? TicketShopItemFlag::TicketItemB
                                                             : TicketShopItemFlag::TicketItemC;
        auto offer = std::make_shared<TicktShopItemMessage>();
        offer->SetTicketShopItemType(type);
        offer->SetShopItemID(shopItemID);
        offer->SetRewardItemType(rewardType);
        offer->SetRewardItemID(rewardID);
        offers[static_cast<int32_t>(type)] = std::move(offer);
    };

    // A's picks are turned into offers before B's, so they get the earlier slots even when B was
    // drawn first.
    for (const std::string& itemID : picksA) {
        const auto ticket = data.ticketOwnFragShopItemDataDic.Get(itemID);
        if (!ticket) continue;
        // Two steps: a ticket category is drawn by weight, then one fragment inside it. Only
        // fragments whose Catgory equals the row's FragCatgory are grouped.
        std::map<TicketFragCategoryEnum, std::vector<const FragmentItemData*>> groups;
        for (const auto& [fragmentID, fragment] : data.fragmentItemDataDictionary)
            if (fragment && fragment->Catgory == ticket->FragCatgory)
                groups[fragment->TicketFragCategory()].push_back(fragment.get());
        std::vector<int32_t> weights;
        for (const auto& entry : ticket->CategoryWeightDataList) weights.push_back(entry.Weight);
        const auto at = DrawWeighted(random, weights);
        if (!at) continue;
        // Indexing creates an empty group for a category without fragments; it is caught just
        // below, and the pick then gives no offer.
        const auto& group = groups[ticket->CategoryWeightDataList[*at].Category];
        if (group.empty()) {
            Logger().Warn("No fragment of category {0} for the ticket offer {1}",
                          Engine::EnumToString(ticket->CategoryWeightDataList[*at].Category), itemID);
            continue;
        }
        // The index has to stay below the group's size; the empty group has already been turned
        // away.
        const FragmentItemData* fragment = group[static_cast<size_t>(Next(0, static_cast<int32_t>(group.size())))];
        addOffer(ticket->ShopItemID, fragment->ItemType(), fragment->ItemID());
    }
    for (const std::string& itemID : picksB) {
        const auto ticket = data.ticketOwnNotFragShopItemDataDic.Get(itemID);
        if (!ticket) continue;
        std::vector<int32_t> weights;
        for (const auto& entry : ticket->IDWeightDataList) weights.push_back(entry.Weight);
        const auto at = DrawWeighted(random, weights);
        if (!at) continue;
        addOffer(ticket->ShopItemID, ItemType::Fragment, ticket->IDWeightDataList[*at].FragID);
    }
    for (const std::string& itemID : picksC) {
        const auto ticket = data.ticketCurrencyShopItemDataDic.Get(itemID);
        if (!ticket) continue;
        // The offer names only the currency. Its amount is read from the table row when the offer
        // is bought.
        addOffer(ticket->ShopItemID, ItemType::Currency, ticket->Reward.ItemID);
    }
    // Replaces the whole old set, even when fewer than three offers were made. Saving is left to
    // RefreshShopTicketItems.
    state->SetTicktShopItems(std::move(offers));
}

} // namespace Corvane::Zandrel
