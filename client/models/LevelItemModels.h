#pragma once
// The level map's item models: LevelItemModel (a story level of the level table with its pushed
// state and its sub-level models in the level's order) and SubLevelItemModel (one sub-level with its
// pushed state). A sub-level keeps its level weakly; the level owns its sub-level list.
#include <cstdint>
#include <memory>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"

namespace Corvane::Zandrel {

struct LevelData;
struct SubLevelData;
class LevelState;
class SubLevelState;
class SubLevelItemModel;

class LevelItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(LevelItemModel)

    explicit LevelItemModel(std::shared_ptr<const LevelData> data);

    // Attaches the level's state and follows it; a null state is ignored.
    void SetLevelStateMsg(std::shared_ptr<LevelState> message);

    const std::shared_ptr<const LevelData>& NestLevelData() const { return data; }
    const std::shared_ptr<LevelState>& LevelStateMsg() const { return state.Get(); }
    int32_t LevelID() const;
    DataBinding::ObservableList<std::shared_ptr<SubLevelItemModel>>& SubLevelModelList() { return subLevels; }
    const DataBinding::ObservableList<std::shared_ptr<SubLevelItemModel>>& SubLevelModelList() const
    {
        return subLevels;
    }
    const std::shared_ptr<SubLevelItemModel>& MasterSubLevelModel() const { return masterSubLevel; }
    void SetMasterSubLevelModel(std::shared_ptr<SubLevelItemModel> value);
    bool IsLastLevel() const { return isLastLevel; }
    void SetIsLastLevel(bool value);

private:
    std::shared_ptr<const LevelData> data;
    WatchedEntry<LevelState> state;
    DataBinding::ObservableList<std::shared_ptr<SubLevelItemModel>> subLevels;
    std::shared_ptr<SubLevelItemModel> masterSubLevel;
    bool isLastLevel = false;
};

class SubLevelItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(SubLevelItemModel)

    SubLevelItemModel(std::shared_ptr<const SubLevelData> data, const std::shared_ptr<LevelItemModel>& level);

    // Attaches the sub-level's state and follows it; a null state is ignored.
    void SetMessage(std::shared_ptr<SubLevelState> message);

    const std::shared_ptr<const SubLevelData>& NestSubLevelData() const { return data; }
    const std::shared_ptr<SubLevelState>& NestMessage() const { return state.Get(); }
    std::shared_ptr<LevelItemModel> LevelModel() const { return level.lock(); }
    int32_t SubLevelID() const;
    bool HasMaster() const;
    // The 1-based position in its main level's sub-level list.
    int32_t SubLevelOrder() const;
    int32_t IndexOfList() const { return indexOfList; }
    void SetIndexOfList(int32_t value);

private:
    std::shared_ptr<const SubLevelData> data;
    std::weak_ptr<LevelItemModel> level;
    WatchedEntry<SubLevelState> state;
    int32_t indexOfList = 0;
};

} // namespace Corvane::Zandrel
