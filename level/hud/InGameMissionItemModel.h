#pragma once
// InGameMissionItemModel: one in-level mission: a mission record with the KPI configuration of its
// type, its progress, its done and failed flags and the rich-text progress texts the HUD binds to.
// The completion function compares the progress p with the target m:
//   Never: never done, never failed       Less: done p < m, failed p >= m
//   LessEqual: done p <= m, failed p > m  Greater: done p > m
//   GreaterEqual: done p >= m             Equal: done p == m, failed p > m
//   NotEqual: done p != m                 Always: always done and failed
// A missing record gives a target of 0 and empty texts.
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::DataBinding {
class AnimatorTrigger;
template <class T> class ObservableList;
} // namespace Corvane::DataBinding
namespace Corvane::Zandrel {
struct KPIConfig;
struct MissionData;
class RewardItemModel;
} // namespace Corvane::Zandrel

class InGameMissionItemModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(InGameMissionItemModel)
    using RewardList = Corvane::DataBinding::ObservableList<std::shared_ptr<Corvane::Zandrel::RewardItemModel>>;

    InGameMissionItemModel();
    InGameMissionItemModel(std::shared_ptr<const Corvane::Zandrel::KPIConfig> config,
                           std::shared_ptr<const Corvane::Zandrel::MissionData> missionData);
    InGameMissionItemModel(std::shared_ptr<const Corvane::Zandrel::KPIConfig> config,
                           std::shared_ptr<const Corvane::Zandrel::MissionData> missionData, float currentValue);
    ~InGameMissionItemModel() override;

    // Called with the item when IsDone changes.
    std::function<void(InGameMissionItemModel&)> OnMissionComplateCallBack;
    // The KPI type whose posts move this mission.
    Corvane::Zandrel::KPIType DataType = Corvane::Zandrel::KPIType::None;
    std::string CampaignRequireModelName;

    const std::shared_ptr<const Corvane::Zandrel::MissionData>& NestData() const { return nestData; }
    Corvane::Zandrel::KPICompleteFunction CompleteFunction() const { return completeFunction; }

    bool CheckDone() const { return CheckDone(maxProgress); }
    bool CheckDone(float overrideTargetValue) const;
    bool CheckFail() const;
    // Sets the progress to data, or to the larger of the two when onlyApplyMax.
    void DataUpdateNotify(float data, bool onlyApplyMax);

    // ---- bindable ----
    bool IsDone() const { return isDone; }
    void SetIsDone(bool value);
    bool IsFail() const { return isFail; }
    void SetIsFail(bool value) { SetProperty(isFail, value, "IsFail"); }
    float CurrentDoneProgress() const { return currentDoneProgress; }
    void SetCurrentDoneProgress(float value);
    float MaxProgress() const { return maxProgress; }
    void SetMaxProgress(float value) { SetProperty(maxProgress, value, "MaxProgress"); }
    const std::string& ProgressDesc() const { return progressDesc; }
    void SetProgressDesc(const std::string& value) { SetProperty(progressDesc, value, "ProgressDesc"); }
    const std::string& CurrentValueDesc() const { return currentValueDesc; }
    // Also notifies "ValueFormat".
    void SetCurrentValueDesc(const std::string& value);
    const std::string& NpcIconName() const { return npcIconName; }
    void SetNpcIconName(const std::string& value) { SetProperty(npcIconName, value, "NpcIconName"); }
    const std::string& MissionIconName() const { return missionIconName; }
    void SetMissionIconName(const std::string& value) { SetProperty(missionIconName, value, "MissionIconName"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& MissionComplateTrigger() const
    {
        return missionComplateTrigger;
    }
    const std::shared_ptr<RewardList>& GetRewardList() const { return rewardList; }
    Corvane::Zandrel::MissionType InGameMissionType() const { return inGameMissionType; }
    void SetInGameMissionType(Corvane::Zandrel::MissionType value)
    {
        SetProperty(inGameMissionType, value, "InGameMissionType");
    }
    bool ValueGreaterZero() const { return valueGreaterZero; }
    void SetValueGreaterZero(bool value) { SetProperty(valueGreaterZero, value, "ValueGreaterZero"); }
    int32_t GroupMissionCurrentLevel() const { return groupMissionCurrentLevel; }
    void SetGroupMissionCurrentLevel(int32_t value)
    {
        SetProperty(groupMissionCurrentLevel, value, "GroupMissionCurrentLevel");
    }
    int32_t GroupMissionMaxLevel() const { return groupMissionMaxLevel; }
    void SetGroupMissionMaxLevel(int32_t value) { SetProperty(groupMissionMaxLevel, value, "GroupMissionMaxLevel"); }
    bool IsGetStar() const { return isGetStar; }
    void SetIsGetStar(bool value) { SetProperty(isGetStar, value, "IsGetStar"); }

    // ---- read-only ----
    int32_t TargetValue() const;
    std::string MissionName() const;
    std::string Description() const;
    std::string TaskIconName() const { return ""; }
    float CurrentDoneRatio() const { return currentDoneProgress / maxProgress; }
    std::string ValueFormat() const;
    // The localised description with TargetValue as {0} (a pattern that cannot be read shows as it
    // stands), then ProgressDesc.
    std::string MissionDetailString() const;
    std::string MissionLevelDesc() const;

private:
    bool Evaluate(float progress, float target, bool fail) const;

    std::shared_ptr<const Corvane::Zandrel::MissionData> nestData;
    Corvane::Zandrel::KPICompleteFunction completeFunction = Corvane::Zandrel::KPICompleteFunction::Never;
    bool isDone = false;
    bool isFail = false;
    float currentDoneProgress = -1.0f;
    float maxProgress = 0.0f;
    std::string progressDesc;
    std::string currentValueDesc;
    std::string npcIconName;
    std::string missionIconName;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> missionComplateTrigger;
    std::shared_ptr<RewardList> rewardList;
    Corvane::Zandrel::MissionType inGameMissionType = Corvane::Zandrel::MissionType::DailyPointMission;
    bool valueGreaterZero = false;
    int32_t groupMissionCurrentLevel = 0;
    int32_t groupMissionMaxLevel = 0;
    bool isGetStar = false;
};
