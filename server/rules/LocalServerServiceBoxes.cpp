// Car and wingman boxes: fragments drawn by weight from the box's table with the server's generator
// (the draw comes before the price check), free fixed fragments while the tutorial has not passed
// its box steps; the luck-spin reward the client hands back; and the box requests that do nothing.
#include <memory>
#include <string>

#include "core/log/ILogger.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/ITutorialDirector.h"
#include "server/rules/LocalServerService.h"

namespace Corvane::Zandrel {

namespace {

bool HasTutorialBit(const State& state, TutorialStorageFlag bit)
{
    return (state.TriggerTutorialState() & static_cast<uint32_t>(bit)) != 0;
}

// What a box gives: a fragment id and an amount; empty when nothing could be drawn.
struct Drop {
    std::string fragmentID;
    int32_t amount = 0;
    bool drawn = false;
};

// The weighted draw: n = Next(0, total), the first entry whose running total exceeds n (an empty
// box draws nothing).
Drop DrawFrom(LocalServerService& server, const Gachabox<GachaboxEntry>& box)
{
    const GachaboxEntry* entry = box.DrawNormalItem(server.Next(0, box.TotalWeight()));
    if (!entry) return {};
    return {entry->ItemID, entry->Amount, true};
}

} // namespace

InventoryResult LocalServerService::OpenBox(GachaboxType type, const GachaboxConfig* config,
                                            const std::string& fragmentID, int32_t amount, bool paid,
                                            InventoryResult noRow, ItemType rewardType,
                                            std::shared_ptr<RewardReplyMessage>& reply)
{
    if (!GameDataSet::Instance().GetFragmentItemData(fragmentID)) return noRow;
    const auto fragment = inventory->GetFragmentItem(fragmentID);
    if (!fragment) return InventoryResult::InvalidItemID;
    if (paid) {
        if (!config) return InventoryResult::InvalidItemID;
        const Payment& price = config->Payment;
        if (!CanAfford(price.Currency, price.Price)) return ShortageCode(price.Currency);
        Spend(price.Currency, price.Price, SpendAssetType::None);
    }
    fragment->SetAmount(fragment->Amount() + amount);
    SaveThenPush({Doc::Player, Doc::Inventory});
    reply = std::make_shared<RewardReplyMessage>();
    reply->GachaboxType = type;
    reply->Rewards.push_back(ConvertReward(fragmentID, rewardType, amount));
    return InventoryResult::Success;
}

void LocalServerService::OpenCarBox(GachaboxType gachaboxType)
{
    std::shared_ptr<RewardReplyMessage> reply;
    const bool pastTutorial =
        !ITutorialDirector::Exists() || HasTutorialBit(*state, TutorialStorageFlag::GarageCarGachabox);
    const auto box = GameDataSet::Instance().GetCarGacahbox(gachaboxType);
    InventoryResult result = InventoryResult::InvalidItemID;
    if (!pastTutorial) {
        // The tutorial's first car box: fixed and free.
        result = OpenBox(gachaboxType, nullptr, "C2_Fragment", 10, false, InventoryResult::InvalidItemID,
                         ItemType::Fragment, reply);
    } else if (const Drop drop = box ? DrawFrom(*this, *box) : Drop{}; drop.drawn) {
        result = OpenBox(gachaboxType, box->Config(), drop.fragmentID, drop.amount, true,
                         InventoryResult::InvalidItemID, ItemType::Fragment, reply);
    }
    Client().RaiseReplyOpenCarBoxEvent(result, reply);
}

void LocalServerService::OpenWingmanBox(GachaboxType gachaboxType)
{
    std::shared_ptr<RewardReplyMessage> reply;
    const bool director = ITutorialDirector::Exists();
    const bool one = HasTutorialBit(*state, TutorialStorageFlag::WingmanGachaboxOne);
    const bool two = HasTutorialBit(*state, TutorialStorageFlag::WingmanGachaboxTwo);
    const auto box = GameDataSet::Instance().GetWingmanGacahbox(gachaboxType);
    const bool paid = !director || (one && two);
    InventoryResult result = InventoryResult::InvalidItemID;
    if (director && !one) {
        result = OpenBox(gachaboxType, nullptr, "W1_Fragment", 5, false, InventoryResult::NotEnoughCard,
                         ItemType::Wingman, reply);
    } else if (!director || two) {
        if (const Drop drop = box ? DrawFrom(*this, *box) : Drop{}; drop.drawn)
            result = OpenBox(gachaboxType, box->Config(), drop.fragmentID, drop.amount, paid,
                             InventoryResult::NotEnoughCard, ItemType::Wingman, reply);
    } else {
        result = OpenBox(gachaboxType, nullptr, "W2_Fragment", 5, false, InventoryResult::NotEnoughCard,
                         ItemType::Wingman, reply);
    }
    Client().RaiseReplyOpenWingmanBoxEvent(result, reply);
}

void LocalServerService::DelayAddGachaboxReward(const std::shared_ptr<GachaboxReplyMessage>& rewardMessage)
{
    auto reply = std::make_shared<GachaboxReplyMessage>();
    if (!rewardMessage) {
        Logger().Warn("DelayAddGachaboxReward without a reward: nothing granted");
        return Client().RaiseReplyDelayAddGachaboxRewardEvent(reply);
    }
    const Reward reward = ConvertReward(rewardMessage->ItemID, rewardMessage->ItemType, rewardMessage->Amount);
    reply->Type = rewardMessage->Type;
    reply->ItemType = reward.ItemType;
    reply->ItemID = reward.ItemID;
    if (reward.Amount <= 0) {
        // A reward of nothing (or less) is not taken from the client.
        Logger().Warn("DelayAddGachaboxReward refused: {0} {1} x{2}", Engine::EnumToString(reward.ItemType),
                      reward.ItemID, reward.Amount);
        reply->Amount = 0;
        return Client().RaiseReplyDelayAddGachaboxRewardEvent(reply);
    }
    AddItem(reward.GetItemRef(), reward.Amount, GainedAssetType::LuckSpin, 1.0f);
    SaveThenPush({Doc::Inventory, Doc::Player, Doc::State});
    reply->Amount = reward.Amount;
    Client().RaiseReplyDelayAddGachaboxRewardEvent(reply);
}

// The luck spin draws on the client's side of the wheel; these box requests have no rule.
void LocalServerService::LuckSpin(GachaOpenType) {}
void LocalServerService::OpenGachabox(GachaboxType, bool) {}
void LocalServerService::GetFreeGachaboxCountdown(GachaboxType) {}

} // namespace Corvane::Zandrel
