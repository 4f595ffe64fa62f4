#pragma once
// Small models of the level map:
//   LevelOffLineGridItemModel   one offline car slot of a level: the car in it (icon, quality frame)
//                               and the click that opens the level's car chooser. A pushed change of
//                               the slot's car re-announces every property.
//   OffLineRewardItemModel      a sub-level's income per offline minute (a reward entry whose text is
//                               the "per minute" format).
//   EndlessScoreRewardItemModel one step of the endless score ladder: reached when today's best
//                               endless score is at least its score, claimed once (bit Order mod 32
//                               of the player's claim flag). Reads the player mirror on every read.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/RewardItemModel.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct LevelOffLineGridData;
struct CharacterItemData;
class LevelOffLineGridState;
class Reward;

class LevelOffLineGridItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(LevelOffLineGridItemModel)

    // `state` may be null (the slot then reads as free).
    LevelOffLineGridItemModel(std::shared_ptr<const LevelOffLineGridData> data,
                              std::shared_ptr<LevelOffLineGridState> state);

    const std::shared_ptr<const LevelOffLineGridData>& NestData() const { return data; }
    const std::shared_ptr<LevelOffLineGridState>& NestMsg() const { return state.Get(); }
    int32_t ItemID() const;
    std::string FillItemID() const;
    bool Fill() const { return !FillItemID().empty(); }
    // The car row of the slot's car; null for a free slot or a car without a row.
    std::shared_ptr<const CharacterItemData> PutCharacterItemData() const;
    std::string PutCharacterIconName() const;
    std::string PutCharacterFrame() const;

    // Set by the level map to the level's chooser command.
    std::shared_ptr<DataBinding::ICommand> ClickCommand;

private:
    std::shared_ptr<const LevelOffLineGridData> data;
    WatchedEntry<LevelOffLineGridState> state;
};

class OffLineRewardItemModel : public RewardItemModel {
public:
    ZANDREL_OBJECT(OffLineRewardItemModel)
    explicit OffLineRewardItemModel(const Reward& reward);
    // The localised "per minute" format with the icon and the count.
    std::string RewardString() const override;
};

class EndlessScoreRewardItemModel : public RewardItemModel {
public:
    ZANDREL_OBJECT(EndlessScoreRewardItemModel)
    EndlessScoreRewardItemModel(int32_t order, int32_t score, const Reward& reward);

    int32_t Order() const { return order; }
    int32_t Score() const { return score; }
    bool ScoreDone() const;
    bool Claimed() const;
    bool CanClaim() const { return ScoreDone() && !Claimed(); }
    Corvane::Zandrel::RewardState RewardState() const;
    // Sends ClaimEndlessScoreReward(Order) only while the step can be claimed.
    const std::shared_ptr<DataBinding::ICommand>& ClaimReward() const { return claimReward; }

private:
    int32_t order = 0;
    int32_t score = 0;
    std::shared_ptr<DataBinding::ICommand> claimReward;
};

} // namespace Corvane::Zandrel
