/*
 * Turns pushed slot and ranking state into the values that level map bindings read. An offline
 * slot watches its state and derives its icon and frame from the id of the car in it through the
 * game data tables. A ladder step instead reads the player's ranking message anew on each call,
 * keeps no copy and raises no notification here. The per-minute reward changes just the text of
 * its base reward entry.
 */
#include "client/models/LevelOffLineItemModels.h"

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"

ZANDREL_REFLECT(Corvane::Zandrel::LevelOffLineGridItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::LevelOffLineGridItemModel;
    prop("ItemID", &M::ItemID);
    prop("FillItemID", &M::FillItemID);
    prop("Fill", &M::Fill);
    prop("PutCharacterIconName", &M::PutCharacterIconName);
    prop("PutCharacterFrame", &M::PutCharacterFrame);
    prop("ClickCommand", &M::ClickCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::OffLineRewardItemModel, Corvane::Zandrel::RewardItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::EndlessScoreRewardItemModel, Corvane::Zandrel::RewardItemModel)
{
    using M = Corvane::Zandrel::EndlessScoreRewardItemModel;
    prop("Order", &M::Order);
    prop("Score", &M::Score);
    prop("ScoreDone", &M::ScoreDone);
    prop("Claimed", &M::Claimed);
    prop("CanClaim", &M::CanClaim);
    prop("RewardState", &M::RewardState);
    prop("ClaimReward", &M::ClaimReward);
}

namespace Corvane::Zandrel {

LevelOffLineGridItemModel::LevelOffLineGridItemModel(std::shared_ptr<const LevelOffLineGridData> data,
                                                     std::shared_ptr<LevelOffLineGridState> message)
    : data(std::move(data))
{
    // Fill, PutCharacterIconName and PutCharacterFrame are all computed from FillItemID, so one
    // new id makes every one of them stale. An empty name is handled like a change of the id.
    state.Set(std::move(message), [this](std::string_view name) {
        if (name.empty() || name == "FillItemID") NotifyAllPropertiesChanged();
    });
}

int32_t LevelOffLineGridItemModel::ItemID() const
{
    return data ? data->itemID : 0;
}

std::string LevelOffLineGridItemModel::FillItemID() const
{
    // An absent id becomes an empty string, which Fill reads as a free slot.
    return state ? state->FillItemID().value_or("") : std::string();
}

std::shared_ptr<const CharacterItemData> LevelOffLineGridItemModel::PutCharacterItemData() const
{
    const std::string id = FillItemID();
    if (id.empty()) return nullptr;
    return GameDataSet::Instance().GetCharacterItemData(id);
}

std::string LevelOffLineGridItemModel::PutCharacterIconName() const
{
    const auto row = PutCharacterItemData();
    return row ? row->IconName : std::string();
}

// Takes two lookups, car row and then the row of its quality; a miss in either gives an empty
// name.
std::string LevelOffLineGridItemModel::PutCharacterFrame() const
{
    const auto row = PutCharacterItemData();
    if (!row) return {};
    const auto quality = GameDataSet::Instance().GetCharacterItemQualityData(row->Quality);
    return quality ? quality->PutFrame : std::string();
}

OffLineRewardItemModel::OffLineRewardItemModel(const Reward& reward) : RewardItemModel(reward) {}

std::string OffLineRewardItemModel::RewardString() const
{
    const auto format = Localization::Instance().Get(TranslationID::SubLevel_OfflineRewardFormat).value_or("");
    // The icon is the first argument and the count the second, so translated formats depend on
    // this order.
    return Engine::Format::Composite(format, IconName(), Count());
}

namespace {
// Null until both the player message and its ranking part exist; a step then reads as neither
// reached nor claimed.
const PlayerEndlessRankingMessage* Ranking()
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->PlayerEndlessRankingState().get() : nullptr;
}
} // namespace

EndlessScoreRewardItemModel::EndlessScoreRewardItemModel(int32_t order, int32_t score, const Reward& reward)
    : RewardItemModel(reward), order(order), score(score)
{
    claimReward = std::make_shared<DataBinding::RelayCommand>([this] {
        // Checked again on execution, since the ranking may have changed since the button was
        // drawn. Nothing is marked as claimed here: Claimed turns true once the ranking's flag
        // carries the bit.
        if (!CanClaim()) return;
        auto& client = ClientService::Instance();
        if (client.HasServerService()) client.ServerService().ClaimEndlessScoreReward(this->order);
    });
}

bool EndlessScoreRewardItemModel::ScoreDone() const
{
    const auto* ranking = Ranking();
    // An equal score counts: with a score of 500, a MaxScore of 500 is enough and 499 is not.
    return ranking && ranking->MaxScore() >= score;
}

bool EndlessScoreRewardItemModel::Claimed() const
{
    const auto* ranking = Ranking();
    if (!ranking) return false;
    // The claim bit of an order is the order mod 32, the bit the server sets.
    const uint32_t bit = uint32_t{1} << (static_cast<uint32_t>(order) % 32u);
    // For example, order 35 gives 35 % 32 = 3, so the mask is 8.
    return (ranking->RewardClaimFlag() & bit) != 0;
}

RewardState EndlessScoreRewardItemModel::RewardState() const
{
    // Tested before the score, because a claimed step normally still has its score reached and
    // would otherwise show as CanClaim.
    if (Claimed()) return RewardState::Claimed;
    return ScoreDone() ? RewardState::CanClaim : RewardState::NonReward;
}

} // namespace Corvane::Zandrel
