/*
 * Turns a mission's raw progress number into done and fail flags and the display texts bound to
 * them. Progress enters through the constructor or DataUpdateNotify, and both end in
 * SetCurrentDoneProgress, which refreshes everything derived from it. Evaluate holds the
 * comparison rules for both flags. Texts such as ValueFormat are built on each read, so the
 * setters of their inputs must announce them by name.
 */
#include "level/hud/InGameMissionItemModel.h"

#include "client/models/RewardItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ObservableList.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/text/Localization.h"

#include <cmath>

ZANDREL_REFLECT(InGameMissionItemModel, Corvane::DataBinding::BindableObject)
{
    using C = InGameMissionItemModel;
    prop("IsDone", &C::IsDone, &C::SetIsDone);
    prop("IsFail", &C::IsFail, &C::SetIsFail);
    prop("CurrentDoneProgress", &C::CurrentDoneProgress, &C::SetCurrentDoneProgress);
    prop("MaxProgress", &C::MaxProgress, &C::SetMaxProgress);
    prop("ProgressDesc", &C::ProgressDesc, &C::SetProgressDesc);
    prop("CurrentValueDesc", &C::CurrentValueDesc, &C::SetCurrentValueDesc);
    prop("NpcIconName", &C::NpcIconName, &C::SetNpcIconName);
    prop("MissionIconName", &C::MissionIconName, &C::SetMissionIconName);
    prop("MissionComplateTrigger", &C::MissionComplateTrigger);
    prop("RewardList", &C::GetRewardList);
    prop("InGameMissionType", &C::InGameMissionType, &C::SetInGameMissionType);
    prop("ValueGreaterZero", &C::ValueGreaterZero, &C::SetValueGreaterZero);
    prop("GroupMissionCurrentLevel", &C::GroupMissionCurrentLevel, &C::SetGroupMissionCurrentLevel);
    prop("GroupMissionMaxLevel", &C::GroupMissionMaxLevel, &C::SetGroupMissionMaxLevel);
    prop("IsGetStar", &C::IsGetStar, &C::SetIsGetStar);
    // The properties from here on have no setter, and a change to what they are computed from has
    // to be announced with NotifyPropertyChanged.
    prop("TargetValue", &C::TargetValue);
    prop("MissionName", &C::MissionName);
    prop("Description", &C::Description);
    prop("TaskIconName", &C::TaskIconName);
    prop("CurrentDoneRatio", &C::CurrentDoneRatio);
    prop("ValueFormat", &C::ValueFormat);
    prop("MissionDetailString", &C::MissionDetailString);
    prop("MissionLevelDesc", &C::MissionLevelDesc);
}

using namespace Corvane::Zandrel;

// The other constructors delegate here, so SetIsDone can fire the trigger without a null check.
InGameMissionItemModel::InGameMissionItemModel()
    : missionComplateTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>()),
      rewardList(std::make_shared<RewardList>())
{
}

// Progress starts at the mission's InitialValue, or at 0 without mission data.
InGameMissionItemModel::InGameMissionItemModel(std::shared_ptr<const KPIConfig> config,
                                               std::shared_ptr<const MissionData> missionData)
    : InGameMissionItemModel(config, missionData, missionData ? static_cast<float>(missionData->InitialValue) : 0.0f)
{
}

InGameMissionItemModel::InGameMissionItemModel(std::shared_ptr<const KPIConfig> config,
                                               std::shared_ptr<const MissionData> missionData, float currentValue)
    : InGameMissionItemModel()
{
    // Without a config the mission data is dropped too, so TargetValue stays 0 and the texts taken
    // from it stay empty.
    if (!config) return;
    nestData = std::move(missionData);
    completeFunction = config->Function;
    const KPIType base =
        nestData ? GameDataSet::Instance().GetAccumulativeKpiRequireType(nestData->Type) : KPIType::None;
    // An accumulative mission type listens to the KPI it is built on; otherwise the config's own
    // type is used.
    DataType = base != KPIType::None ? base : config->Type;
    // Seeds the flag directly, without trigger or callback, from a progress of -1 against 0: Less,
    // LessEqual and NotEqual start as done, Greater, GreaterEqual and Equal do not.
    isDone = Evaluate(-1.0f, 0.0f, false);
    // Must precede the progress, because CheckFail compares against maxProgress.
    SetMaxProgress(static_cast<float>(TargetValue()));
    SetCurrentDoneProgress(currentValue);
}

InGameMissionItemModel::~InGameMissionItemModel() = default;

// Compares progress p with target m, for completion or, with fail set, for failure. Not done is
// not the same as failed: Equal with m = 3 is open at 2, done at 3 and failed at 4, while Greater,
// GreaterEqual and NotEqual cannot fail, since later progress may still meet them.
bool InGameMissionItemModel::Evaluate(float p, float m, bool fail) const
{
    switch (completeFunction) {
    case KPICompleteFunction::Never: return false;
    case KPICompleteFunction::Less: return fail ? p >= m : p < m;
    case KPICompleteFunction::LessEqual: return fail ? p > m : p <= m;
    case KPICompleteFunction::Greater: return fail ? false : p > m;
    case KPICompleteFunction::GreaterEqual: return fail ? false : p >= m;
    case KPICompleteFunction::Equal: return fail ? p > m : p == m;
    case KPICompleteFunction::NotEqual: return fail ? false : p != m;
    case KPICompleteFunction::Always: return true;
    }
    return false;
}

bool InGameMissionItemModel::CheckDone(float overrideTargetValue) const
{
    return Evaluate(currentDoneProgress, overrideTargetValue, false);
}

bool InGameMissionItemModel::CheckFail() const
{
    return Evaluate(currentDoneProgress, maxProgress, true);
}

// With onlyApplyMax the best value is kept: at progress 5, a report of 3 leaves 5 and nothing is
// refreshed.
void InGameMissionItemModel::DataUpdateNotify(float data, bool onlyApplyMax)
{
    SetCurrentDoneProgress(onlyApplyMax ? std::max(data, currentDoneProgress) : data);
}

void InGameMissionItemModel::SetIsDone(bool value)
{
    // Trigger and callback run on a change in either direction, so a listener has to read IsDone.
    if (!SetProperty(isDone, value, "IsDone")) return;
    missionComplateTrigger->SetTrigger();
    if (OnMissionComplateCallBack) OnMissionComplateCallBack(*this);
}

void InGameMissionItemModel::SetCurrentValueDesc(const std::string& value)
{
    if (SetProperty(currentValueDesc, value, "CurrentValueDesc")) NotifyPropertyChanged("ValueFormat");
}

void InGameMissionItemModel::SetCurrentDoneProgress(float value)
{
    // An unchanged value stops here, leaving flags and texts as they were.
    if (!SetProperty(currentDoneProgress, value, "CurrentDoneProgress")) return;
    // The mission callback can run inside this call, when the progress is new but IsFail and the
    // texts still belong to the previous value.
    SetIsDone(CheckDone());
    SetIsFail(CheckFail());
    // Only the display is rounded; the flags above used the exact value. Under the default
    // rounding mode halves go to the even number, so 0.5 shows as a red 0 and 1.5 as 2.
    const auto n = static_cast<int64_t>(std::nearbyint(static_cast<double>(value)));
    SetValueGreaterZero(n > 0);
    SetCurrentValueDesc(Engine::Format::Composite(n == 0 ? "<color=red>{0}</color>" : "<color=#FFFFFF>{0}</color>", n));
    // Reads currentValueDesc, so it must follow SetCurrentValueDesc; progress 3 of 10 reads
    // (3/10), with the 3 coloured.
    SetProgressDesc(Engine::Format::Composite("({0}/{1})", currentValueDesc, TargetValue()));
    NotifyPropertyChanged("CurrentDoneRatio");
    // Comes last because MissionDetailString appends progressDesc.
    NotifyPropertyChanged("MissionDetailString");
}

int32_t InGameMissionItemModel::TargetValue() const
{
    return nestData ? nestData->TargetValue : 0;
}

// A missing mission or a missing translation gives an empty string.
std::string InGameMissionItemModel::MissionName() const
{
    return nestData ? Localization::Instance().Get(std::string_view(nestData->MissionName)).value_or("") : "";
}

std::string InGameMissionItemModel::Description() const
{
    return nestData ? Localization::Instance().Get(std::string_view(nestData->Description)).value_or("") : "";
}

std::string InGameMissionItemModel::ValueFormat() const
{
    return Engine::Format::Composite("<size=75>{0}</size>/{1}", currentValueDesc, TargetValue());
}

std::string InGameMissionItemModel::MissionDetailString() const
{
    // The localised text is the pattern here: Composite never throws and gives back a pattern it
    // cannot read unchanged.
    return Engine::Format::Composite(Description(), TargetValue()) + progressDesc;
}

std::string InGameMissionItemModel::MissionLevelDesc() const
{
    // Red while levels remain, blue once the maximum is reached: 2/3 is red, 3/3 is blue.
    const char* pattern = groupMissionCurrentLevel < groupMissionMaxLevel
                              ? "<size=100><color=red>{0}</color></size>/{1}"
                              : "<size=100><color=#155CA5FF>{0}</color></size>/{1}";
    return Engine::Format::Composite(pattern, groupMissionCurrentLevel, groupMissionMaxLevel);
}
