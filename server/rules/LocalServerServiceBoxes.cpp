// Car and wingman boxes: fragments drawn by weight from the box's table with the server's generator
// (the draw comes before the price check), free fixed fragments while the tutorial has not passed
// its box steps; the luck spin, drawn and credited by the server; and the box request that does
// nothing.
#include <memory>
#include <string>

#include "core/log/ILogger.h"
#include "core/util/TimeUtility.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/ITutorialDirector.h"
#include "server/rules/LocalServerService.h"

namespace Corvane::Zandrel {

namespace {

// True when the bit is set in the saved tutorial word. The bits are independent, so
// GarageCarGachabox says nothing about the two wingman bits, and each is tested on its own.
bool HasTutorialBit(const State& state, TutorialStorageFlag bit)
{
    // The enum is cast to the unsigned width of the stored word, so the AND works on plain bits
    // and leaves the state unchanged.
    return (state.TriggerTutorialState() & static_cast<uint32_t>(bit)) != 0;
}

// What a box gives: a fragment id and an amount; empty when nothing could be drawn.
struct Drop {
    std::string fragmentID;
    int32_t amount = 0;
    // Tells a real draw from the default value. Callers test this field, not the amount or an
    // empty id, before they go on to OpenBox.
    bool drawn = false;
};

// The weighted draw: n = Next(0, total), the first entry whose running total exceeds n (an empty
// box draws nothing).
Drop DrawFrom(LocalServerService& server, const Gachabox<GachaboxEntry>& box)
{
    // With weights 30 and 70 the total is 100: a draw of 29 picks the first entry, a draw of 30
    // the second. With a total of 0, Next returns 0 at once and the generator does not advance.
    const GachaboxEntry* entry = box.DrawNormalItem(server.Next(0, box.TotalWeight()));
    if (!entry) return {};
    return {entry->ItemID, entry->Amount, true};
}

} // namespace

// The common end of car and wingman boxes: checks the fragment, takes the price if the box is
// paid, credits the amount and builds the reply. The checks all come before the first change, so a
// refused box leaves player and inventory as they were and reply still null. noRow is the code for
// a fragment without a table row, which differs between cars and wingmen.
InventoryResult LocalServerService::OpenBox(GachaboxType type, const GachaboxConfig* config,
                                            const std::string& fragmentID, int32_t amount, bool paid,
                                            InventoryResult noRow, ItemType rewardType,
                                            std::shared_ptr<RewardReplyMessage>& reply)
{
    // Two separate lookups: first the table must know the fragment, then the player's inventory
    // must already hold an entry for it. No entry is created here.
    if (!GameDataSet::Instance().GetFragmentItemData(fragmentID)) return noRow;
    const auto fragment = inventory->GetFragmentItem(fragmentID);
    if (!fragment) return InventoryResult::InvalidItemID;
    if (paid) {
        // Free tutorial boxes pass a null config together with paid = false, so config is needed,
        // and read, on the paid path alone.
        if (!config) return InventoryResult::InvalidItemID;
        const Payment& price = config->Payment;
        if (!CanAfford(price.Currency, price.Price)) return ShortageCode(price.Currency);
        // Spend does not check the balance itself, so it must stay behind the CanAfford test
        // above.
        Spend(price.Currency, price.Price, SpendAssetType::None);
    }
    // Holding 7 fragments and opening a box of 10 leaves 17.
    fragment->SetAmount(fragment->Amount() + amount);
    // One save after both changes, so the price taken and the fragments gained go out together.
    SaveThenPush({Doc::Player, Doc::Inventory});
    reply = std::make_shared<RewardReplyMessage>();
    reply->GachaboxType = type;
    reply->Rewards.push_back(ConvertReward(fragmentID, rewardType, amount));
    return InventoryResult::Success;
}

// Sets one bit and keeps the others, then saves the state document. Callers run it only after
// OpenBox has succeeded, so a tutorial box that failed stays available for the next request.
void LocalServerService::GiveTutorialBox(TutorialStorageFlag bit)
{
    state->SetTriggerTutorialState(state->TriggerTutorialState() | static_cast<uint32_t>(bit));
    SaveThenPush({Doc::State});
}

// Chooses between the fixed tutorial box and a paid weighted draw, and raises the reply event once
// on every path. On failure the event carries a null reply beside the result code.
void LocalServerService::OpenCarBox(GachaboxType gachaboxType)
{
    std::shared_ptr<RewardReplyMessage> reply;
    // Without a tutorial director there is no tutorial to serve, so the player counts as past it
    // whatever the saved bit says.
    const bool pastTutorial =
        !ITutorialDirector::Exists() || HasTutorialBit(*state, TutorialStorageFlag::GarageCarGachabox);
    const auto box = GameDataSet::Instance().GetCarGacahbox(gachaboxType);
    // This stays the answer when the box type has no table or the draw gives nothing, because
    // OpenBox is then not called.
    InventoryResult result = InventoryResult::InvalidItemID;
    if (!pastTutorial) {
        // The tutorial's first car box: fixed and free, once: the server marks it given.
        result = OpenBox(gachaboxType, nullptr, "C2_Fragment", 10, false, InventoryResult::InvalidItemID,
                         ItemType::Fragment, reply);
        if (result == InventoryResult::Success) GiveTutorialBox(TutorialStorageFlag::GarageCarGachabox);
    } else if (const Drop drop = box ? DrawFrom(*this, *box) : Drop{}; drop.drawn) {
        result = OpenBox(gachaboxType, box->Config(), drop.fragmentID, drop.amount, true,
                         InventoryResult::InvalidItemID, ItemType::Fragment, reply);
    }
    Client().RaiseReplyOpenCarBoxEvent(result, reply);
}

// With a director the player goes through three stages: bit one unset gives W1_Fragment, bit one
// set and bit two unset gives W2_Fragment, both set gives the paid draw. Without a director each
// request is a paid draw. The bits are read once at the start, so one request serves a single
// stage.
void LocalServerService::OpenWingmanBox(GachaboxType gachaboxType)
{
    std::shared_ptr<RewardReplyMessage> reply;
    const bool director = ITutorialDirector::Exists();
    const bool one = HasTutorialBit(*state, TutorialStorageFlag::WingmanGachaboxOne);
    const bool two = HasTutorialBit(*state, TutorialStorageFlag::WingmanGachaboxTwo);
    const auto box = GameDataSet::Instance().GetWingmanGacahbox(gachaboxType);
    // Where this value is used, in the drawn branch, it is always true: either there is no
    // director, or bit two is set and the first branch has already ruled out bit one being unset.
    const bool paid = !director || (one && two);
    InventoryResult result = InventoryResult::InvalidItemID;
    // The tutorial's two wingman boxes are free, each once: the server marks each given.
    if (director && !one) {
        result = OpenBox(gachaboxType, nullptr, "W1_Fragment", 5, false, InventoryResult::NotEnoughCard,
                         ItemType::Wingman, reply);
        if (result == InventoryResult::Success) GiveTutorialBox(TutorialStorageFlag::WingmanGachaboxOne);
    } else if (!director || two) {
        if (const Drop drop = box ? DrawFrom(*this, *box) : Drop{}; drop.drawn)
            result = OpenBox(gachaboxType, box->Config(), drop.fragmentID, drop.amount, paid,
                             InventoryResult::NotEnoughCard, ItemType::Wingman, reply);
    } else {
        // Reached only with a director present, bit one set and bit two unset.
        result = OpenBox(gachaboxType, nullptr, "W2_Fragment", 5, false, InventoryResult::NotEnoughCard,
                         ItemType::Wingman, reply);
        if (result == InventoryResult::Success) GiveTutorialBox(TutorialStorageFlag::WingmanGachaboxTwo);
    }
    Client().RaiseReplyOpenWingmanBoxEvent(result, reply);
}

// ---------------------------------------------------------------- the luck spin
//
// The server draws the spin and keeps the prize pending until the wheel has stopped; the client's
// DelayAddGachaboxReward then credits that prize, whatever it names. One spin at a time: a spin
// while a prize is pending is refused. A prize still pending at the next start of play (the game
// was left while the wheel turned) is credited then.

GachaboxResult LocalServerService::DrawLuckSpin(bool freeSpin, int32_t& index,
                                                std::shared_ptr<GachaboxReplyMessage>& reply)
{
    const auto& data = GameDataSet::Instance();
    // Free and paid spins have separate weights and separate prize boxes. The same flag must pick
    // the total, the slot weights and the dictionary, or the draw would range over the wrong
    // scale.
    const int32_t total = freeSpin ? data.freeSpinTotalWeight : data.luckSpinTotalWeight;
    if (total <= 0) return GachaboxResult::InternalError;
    const int32_t r = Next(0, total);
    std::shared_ptr<LuckSpinSlot> slot;
    for (const auto& [key, candidate] : data.luckSpinSlotDic) {
        // The slot weights are running totals, so the first one above r wins. With totals 50, 80
        // and 100, r = 60 skips the first slot and takes the second. This relies on the dictionary
        // giving the slots in rising order of total.
        if (r < (freeSpin ? candidate->FreeTotalWeight : candidate->TotalWeight)) {
            slot = candidate;
            break;
        }
    }
    if (!slot) return GachaboxResult::InternalError;
    const auto& boxes = freeSpin ? data.freeGachaDictionary : data.luckDictionary;
    const auto box = boxes.Get(slot->GachaboxItemIndex);
    // The weight is tested before Next is called, so an empty box costs no second draw and ends in
    // the warning below.
    const LuckSpinEntry* prize =
        box && box->TotalWeight() > 0 ? box->DrawNormalItem(Next(0, box->TotalWeight())) : nullptr;
    if (!prize) {
        Logger().Warn("LuckSpin: slot {0} has no prize to draw", slot->GachaboxItemIndex);
        return GachaboxResult::InternalError;
    }
    // The prize is only recorded here. It reaches the inventory through TakePendingLuckSpin, and
    // until then LuckSpin refuses another spin.
    state->SetPendingLuckSpinPrize(Reward(prize->ItemType, prize->ItemID, prize->Amount));
    index = slot->GachaboxItemIndex;
    reply = std::make_shared<GachaboxReplyMessage>();
    reply->Type = data.luckSpinConfig ? data.luckSpinConfig->Type : GachaboxType::None;
    reply->ItemType = prize->ItemType;
    reply->ItemID = prize->ItemID;
    reply->Amount = prize->Amount;
    return GachaboxResult::Success;
}

// Time left until the next timed free spin, never below zero. With an interval of 4 hours and the
// last spin 2.5 hours ago it gives 1.5 hours; after 5 hours it gives zero instead of minus 1.
Engine::TimeSpan LocalServerService::FreeLuckSpinRemaining() const
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    // A default DateTime means that no free spin has been taken yet, so the first one is ready at
    // once.
    if (!config || state->LastFreeLuckSpinTime() == Engine::DateTime()) return Engine::TimeSpan::Zero();
    const Engine::TimeSpan remaining = state->LastFreeLuckSpinTime() + config->FreeInterval - TimeUtility::Now();
    return remaining > Engine::TimeSpan::Zero() ? remaining : Engine::TimeSpan::Zero();
}

// Moves the pending prize into the player's goods and returns it in granted. With nothing pending
// it returns false and leaves granted untouched. It changes the documents without saving them,
// which is left to the caller.
bool LocalServerService::TakePendingLuckSpin(Reward& granted)
{
    if (!state->HasPendingLuckSpinPrize()) return false;
    const Reward& pending = state->PendingLuckSpinPrize();
    // The prize is copied out before the clear, because pending refers to the state's own record
    // and must not be read after it.
    granted = ConvertReward(pending.ItemID, pending.ItemType, pending.Amount);
    state->ClearPendingLuckSpinPrize();
    AddItem(granted.GetItemRef(), granted.Amount, GainedAssetType::LuckSpin, 1.0f);
    return true;
}

// Handles the three ways to spin. Free and paid spins are answered before this method returns; a
// video spin is answered later by OnLuckSpinVideo, unless no video can be shown.
void LocalServerService::LuckSpin(GachaOpenType openType)
{
    const auto reply = [this](GachaboxResult result, int32_t index = 0,
                              std::shared_ptr<GachaboxReplyMessage> prize = nullptr) {
        Client().RaiseReplyLuckSpinEvent(result, index, prize);
    };
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    if (!config) return reply(GachaboxResult::InvalidGachaboxType);
    if (state->HasPendingLuckSpinPrize()) return reply(GachaboxResult::InternalError);

    int32_t index = 0;
    std::shared_ptr<GachaboxReplyMessage> prize;
    switch (openType) {
    case GachaOpenType::Free: {
        if (FreeLuckSpinRemaining() > Engine::TimeSpan::Zero()) return reply(GachaboxResult::AlreadyCountdown);
        const GachaboxResult result = DrawLuckSpin(true, index, prize);
        if (result != GachaboxResult::Success) return reply(result);
        // The countdown restarts only after a successful draw, so a failed one does not use up the
        // free spin.
        state->SetLastFreeLuckSpinTime(TimeUtility::Now());
        SaveState();
        return reply(result, index, prize);
    }
    case GachaOpenType::Payment: {
        const Payment& price = config->Payment;
        if (!CanAfford(price.Currency, price.Price))
            return reply(price.Currency == CurrencyType::Gold ? GachaboxResult::NotEnoughGold
                                                              : GachaboxResult::NotEnoughDiamond);
        // The draw comes between the price check and the spend: the player must be able to pay
        // before a prize becomes pending, and a failed draw costs nothing.
        const GachaboxResult result = DrawLuckSpin(false, index, prize);
        if (result != GachaboxResult::Success) return reply(result);
        Spend(price.Currency, price.Price, SpendAssetType::LuckSpin);
        SaveThenPush({Doc::Player, Doc::State}, {Doc::Player});
        return reply(result, index, prize);
    }
    case GachaOpenType::RewardAd: {
        AdsType type = AdsType::None;
        std::shared_ptr<const AdvertisementItem> row;
        // ShowableAd also fills type and row, which the Show call below needs.
        if (!ShowableAd(AdCategory::FreeLuckSpin, type, row)) return reply(GachaboxResult::AdsFailed);
        AdvertisementManager::Instance().Show(row->AdSceneID, type,
                                              [this, alive = std::weak_ptr<int>(adCallbackToken)](AdsResult result) {
                                                  if (alive.expired()) return;
                                                  OnLuckSpinVideo(result);
                                              });
        AdvertisementHelper::SendAdAnalytics(AdCategory::FreeLuckSpin);
        // No reply here: the callback sends the one reply for this request.
        return;
    }
    }
    reply(GachaboxResult::InvalidGachaboxType);
}

// Finishes a spin that was paid for with a video. It draws with the free weights but leaves the
// free-spin countdown alone, so a video spin does not delay the timed one.
void LocalServerService::OnLuckSpinVideo(AdsResult result)
{
    const auto reply = [this](GachaboxResult code, int32_t index = 0,
                              std::shared_ptr<GachaboxReplyMessage> prize = nullptr) {
        Client().RaiseReplyLuckSpinEvent(code, index, prize);
    };
    if (result != AdsResult::Finished) return reply(GachaboxResult::AdsFailed);
    // Another spin may have been drawn while the video played.
    if (state->HasPendingLuckSpinPrize()) return reply(GachaboxResult::InternalError);
    // The row is looked up again by category instead of being carried through the callback. The
    // view is counted on the saved entry for its ItemID, so a missing row or entry ends the
    // request before anything changes.
    const auto row = GameDataSet::Instance().GetAdvertisementItemData(AdCategory::FreeLuckSpin);
    const auto found = row ? state->AdItemStates().find(row->ItemID) : state->AdItemStates().end();
    if (!row || found == state->AdItemStates().end() || !found->second) return reply(GachaboxResult::AdsFailed);
    // The view counts once the video has finished, even if the draw after it fails, which is why
    // the save below does not depend on the drawn result.
    CountAdView(*row, *found->second);
    int32_t index = 0;
    std::shared_ptr<GachaboxReplyMessage> prize;
    const GachaboxResult drawn = DrawLuckSpin(true, index, prize);
    SaveThenPush({Doc::State});
    reply(drawn, index, prize);
}

// Credits the prize that the server kept, once the client reports the wheel has stopped. The
// message is only compared with that prize: a difference is logged and does not alter what is
// granted. With nothing pending the answer is an empty reply, so a repeated request grants nothing
// more.
void LocalServerService::DelayAddGachaboxReward(const std::shared_ptr<GachaboxReplyMessage>& rewardMessage)
{
    auto reply = std::make_shared<GachaboxReplyMessage>();
    if (!state->HasPendingLuckSpinPrize()) {
        Logger().Warn("DelayAddGachaboxReward with no luck-spin prize pending: nothing granted");
        return Client().RaiseReplyDelayAddGachaboxRewardEvent(reply);
    }
    // A reference into the state, valid for the comparison and the log only. After
    // TakePendingLuckSpin has cleared the prize, the reply is built from granted.
    const Reward& pending = state->PendingLuckSpinPrize();
    if (!rewardMessage || rewardMessage->ItemType != pending.ItemType || rewardMessage->ItemID != pending.ItemID ||
        rewardMessage->Amount != pending.Amount) {
        Logger().Warn("DelayAddGachaboxReward names {0} {1} x{2}; the drawn prize {3} {4} x{5} is credited",
                      rewardMessage ? Engine::EnumToString(rewardMessage->ItemType) : std::string("nothing"),
                      rewardMessage ? rewardMessage->ItemID : std::string(), rewardMessage ? rewardMessage->Amount : 0,
                      Engine::EnumToString(pending.ItemType), pending.ItemID, pending.Amount);
    }
    Reward granted;
    TakePendingLuckSpin(granted);
    SaveThenPush({Doc::Inventory, Doc::Player, Doc::State});
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    reply->Type = rewardMessage ? rewardMessage->Type : (config ? config->Type : GachaboxType::None);
    reply->ItemType = granted.ItemType;
    reply->ItemID = granted.ItemID;
    reply->Amount = granted.Amount;
    Client().RaiseReplyDelayAddGachaboxRewardEvent(reply);
}

// Only the luck spin's own type has a countdown; other types, or a missing config, are answered
// with InvalidGachaboxType and no message. A zero Countdown with HasCountdown false means that the
// free spin is ready.
void LocalServerService::GetFreeGachaboxCountdown(GachaboxType gachaboxType)
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    if (!config || gachaboxType != config->Type)
        return Client().RaiseReplyGetFreeGachaboxCountdownEvent(GachaboxResult::InvalidGachaboxType, nullptr);
    auto message = std::make_shared<FreeGachaboxCountdownMessage>();
    message->FreeType = gachaboxType;
    message->Countdown = FreeLuckSpinRemaining();
    message->HasCountdown = message->Countdown > Engine::TimeSpan::Zero();
    Client().RaiseReplyGetFreeGachaboxCountdownEvent(GachaboxResult::Success, message);
}

// This box request has no rule.
void LocalServerService::OpenGachabox(GachaboxType, bool) {}

} // namespace Corvane::Zandrel
