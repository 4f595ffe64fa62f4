/*
 * Keeps the level's missions in two lists, a plain vector that the KPI posts walk and an
 * observable list that the HUD binds to. Start empties both along with the dictionary before it
 * registers for posts, so a mission added earlier is lost. The star missions are separate
 * pointers: a post reaches one only if it is in totalMissionList too, and the star flags are read
 * from it on demand.
 */
#include "level/hud/InGameMissionViewModel.h"

#include "databinding/BindUtility.h"
#include "databinding/ObservableList.h"
#include "engine/reflection/Type.h"
#include "level/flow/InGameKPIManager.h"
#include "level/hud/InGameMissionItemModel.h"

#include <algorithm>

ZANDREL_REFLECT(InGameMissionViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = InGameMissionViewModel;
    prop("MissionItemList", &C::MissionItemList);
    prop("MainStarMission", &C::MainStarMission, &C::SetMainStarMission);
    prop("MinorStarOneMission", &C::MinorStarOneMission, &C::SetMinorStarOneMission);
    prop("MinorStarTwoMission", &C::MinorStarTwoMission, &C::SetMinorStarTwoMission);
    prop("MainStarMissionDone", &C::MainStarMissionDone);
    prop("MainStarGet", &C::MainStarGet);
    prop("MinorStarOneMissionDone", &C::MinorStarOneMissionDone);
    prop("MinorStarOneGet", &C::MinorStarOneGet);
    prop("MinorStarTwoMissionDone", &C::MinorStarTwoMissionDone);
    prop("MinorStarTwoGet", &C::MinorStarTwoGet);
}

using Corvane::Zandrel::KPIType;

InGameMissionViewModel::InGameMissionViewModel() : missionItemList(std::make_shared<MissionList>()) {}

// A copy starts with its own empty list, no star missions, no KPI values and registered false, so
// destroying a copy that was never started does not touch the manager.
InGameMissionViewModel::InGameMissionViewModel(const InGameMissionViewModel& other)
    : Cloneable(other), missionItemList(std::make_shared<MissionList>())
{
}

InGameMissionViewModel::~InGameMissionViewModel()
{
    // Covers an object that goes away after Start without OnDestroy; OnDestroy clears the flag, so
    // the container is not taken off twice.
    if (registered) InGameKPIManager::Instance().UnRegisterContainer(this);
}

void InGameMissionViewModel::Start()
{
    totalMissionList.clear();
    missionItemList = std::make_shared<MissionList>();
    kpiValueDic.clear();
    InGameKPIManager::Instance().RegisterContainer(this);
    registered = true;
    BindUtility::AddSource(*this, BindName);
}

void InGameMissionViewModel::OnDestroy()
{
    // The missions are shared and may outlive this component; without this, a later change of
    // IsDone would still run a callback set for this level.
    for (const auto& mission : totalMissionList)
        if (mission) mission->OnMissionComplateCallBack = nullptr;
    InGameKPIManager::Instance().UnRegisterContainer(this);
    registered = false;
    BindUtility::RemoveSource(*this);
}

void InGameMissionViewModel::AddMission(const std::shared_ptr<InGameMissionItemModel>& mission)
{
    // Null is dropped here because the KPI loops dereference the entries unchecked. Duplicates are
    // kept: a mission added twice takes an added value twice unless the first makes it done.
    if (!mission) return;
    totalMissionList.push_back(mission);
    missionItemList->Add(mission);
}

void InGameMissionViewModel::UpdateKPIData(int32_t value, KPIType type)
{
    for (const auto& mission : totalMissionList)
        if (mission->DataType == type) mission->SetCurrentDoneProgress(static_cast<float>(value));
    kpiValueDic[type] = value;
}

void InGameMissionViewModel::UpdateKPIDataWithMax(int32_t value, KPIType type)
{
    const auto v = static_cast<float>(value);
    // An equal value passes as well. From a progress of -1 a post of 0 sets 0; from 5 a post of 3
    // changes nothing.
    for (const auto& mission : totalMissionList)
        if (mission->DataType == type && !mission->IsDone() && !(mission->CurrentDoneProgress() > v))
            mission->SetCurrentDoneProgress(v);
    int32_t& entry = kpiValueDic[type]; // created at 0
    if (value > entry) entry = value;
}

void InGameMissionViewModel::AddKPIData(int32_t value, KPIType type)
{
    // The done test comes before the add, so the post that completes a mission counts in full: 8
    // and a post of 5 give 13. Later posts skip that mission, while the dictionary entry goes on
    // counting.
    for (const auto& mission : totalMissionList)
        if (mission->DataType == type && !mission->IsDone())
            mission->SetCurrentDoneProgress(mission->CurrentDoneProgress() + static_cast<float>(value));
    kpiValueDic[type] += value;
}

void InGameMissionViewModel::SetMainStarMission(const std::shared_ptr<InGameMissionItemModel>& value)
{
    SetProperty(mainStarMission, value, "MainStarMission");
}
void InGameMissionViewModel::SetMinorStarOneMission(const std::shared_ptr<InGameMissionItemModel>& value)
{
    SetProperty(minorStarOneMission, value, "MinorStarOneMission");
}
void InGameMissionViewModel::SetMinorStarTwoMission(const std::shared_ptr<InGameMissionItemModel>& value)
{
    SetProperty(minorStarTwoMission, value, "MinorStarTwoMission");
}
bool InGameMissionViewModel::MainStarMissionDone() const
{
    // With no main star mission set, this reads as not done instead of failing.
    return mainStarMission && mainStarMission->IsDone();
}
bool InGameMissionViewModel::MainStarGet() const
{
    return mainStarMission && mainStarMission->IsGetStar();
}
bool InGameMissionViewModel::MinorStarOneMissionDone() const
{
    return minorStarOneMission && minorStarOneMission->IsDone();
}
bool InGameMissionViewModel::MinorStarOneGet() const
{
    return minorStarOneMission && minorStarOneMission->IsGetStar();
}
bool InGameMissionViewModel::MinorStarTwoMissionDone() const
{
    return minorStarTwoMission && minorStarTwoMission->IsDone();
}
bool InGameMissionViewModel::MinorStarTwoGet() const
{
    return minorStarTwoMission && minorStarTwoMission->IsGetStar();
}
