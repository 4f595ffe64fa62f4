#pragma once
// InGameMissionViewModel (binding source "InGameMissionViewModel"): the level's KPI container. From
// its start until it is destroyed it is registered with InGameKPIManager; it keeps one value per KPI
// type posted in the run (kpiValueDic, what the level end sends) and applies each post to the
// in-level missions (totalMissionList) before the dictionary:
//   UpdateKPIData: every mission of the type takes the value, done or not; the entry becomes it.
//   UpdateKPIDataWithMax: missions of the type not done and not above the value take it; the entry
//     (created at 0) keeps the larger, so it never goes below 0.
//   AddKPIData: missions of the type not done add the value; the entry (created at 0) adds it.
// A type never posted has no entry. Posts made before the start change nothing.
#include "databinding/BindableComponent.h"
#include "gamedata/model/Enums.h"
#include "level/flow/IKPIDataContainer.h"

#include <map>
#include <memory>
#include <vector>

namespace Corvane::DataBinding {
template <class T> class ObservableList;
}
class InGameMissionItemModel;

class InGameMissionViewModel
    : public Engine::Cloneable<InGameMissionViewModel, Corvane::DataBinding::BindableComponent>,
      public IKPIDataContainer {
public:
    ZANDREL_OBJECT(InGameMissionViewModel)
    static constexpr const char* BindName = "InGameMissionViewModel";
    using MissionList = Corvane::DataBinding::ObservableList<std::shared_ptr<InGameMissionItemModel>>;

    InGameMissionViewModel();
    InGameMissionViewModel(const InGameMissionViewModel& other);
    ~InGameMissionViewModel() override;

    void UpdateKPIData(int32_t value, Corvane::Zandrel::KPIType type) override;
    void UpdateKPIDataWithMax(int32_t value, Corvane::Zandrel::KPIType type) override;
    void AddKPIData(int32_t value, Corvane::Zandrel::KPIType type) override;

    // Every mission of the level; the HUD list; the value per KPI type.
    std::vector<std::shared_ptr<InGameMissionItemModel>> totalMissionList;
    std::map<Corvane::Zandrel::KPIType, int32_t> kpiValueDic;

    // Adds a mission to the level's missions and to the HUD list.
    void AddMission(const std::shared_ptr<InGameMissionItemModel>& mission);

    // ---- bindable ----
    const std::shared_ptr<MissionList>& MissionItemList() const { return missionItemList; }
    const std::shared_ptr<InGameMissionItemModel>& MainStarMission() const { return mainStarMission; }
    void SetMainStarMission(const std::shared_ptr<InGameMissionItemModel>& value);
    const std::shared_ptr<InGameMissionItemModel>& MinorStarOneMission() const { return minorStarOneMission; }
    void SetMinorStarOneMission(const std::shared_ptr<InGameMissionItemModel>& value);
    const std::shared_ptr<InGameMissionItemModel>& MinorStarTwoMission() const { return minorStarTwoMission; }
    void SetMinorStarTwoMission(const std::shared_ptr<InGameMissionItemModel>& value);
    bool MainStarMissionDone() const;
    bool MainStarGet() const;
    bool MinorStarOneMissionDone() const;
    bool MinorStarOneGet() const;
    bool MinorStarTwoMissionDone() const;
    bool MinorStarTwoGet() const;

    bool Registered() const { return registered; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<MissionList> missionItemList;
    std::shared_ptr<InGameMissionItemModel> mainStarMission;
    std::shared_ptr<InGameMissionItemModel> minorStarOneMission;
    std::shared_ptr<InGameMissionItemModel> minorStarTwoMission;
    bool registered = false;
};
