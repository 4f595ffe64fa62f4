#pragma once
// DailyAndWeeklyMissionViewModel (binding source "DailyAndWeeklyMissionViewModel"): the missions box
// "DailyAndWeeklyMissionMessageBox" with its daily panel (the points bar of the running points
// mission and the daily missions) and its weekly panel. The lists are the state mirror's models;
// their claim buttons are the models' own commands. A claim the server grants opens the
// confirmation box with the granted rewards (Yes flies them); a refused one shows nothing, so the
// points bar's requests for dots not reached yet stay silent. The home screen's MissionCommand
// opens the box.
//
// Entries are named for tests and scripts: "DailyPanel/Missions/<mission id>",
// "WeeklyPanel/Missions/<mission id>", "DailyPanel/PointsBar/Dots/<dot index>".
#include <cstdint>
#include <memory>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Reward.h"

namespace Corvane::DataBinding {
class ICommand;
}
namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class DailyPointMissionItemModel;
class DailyMissionItemModel;
class WeeklyMissionItemModel;

class DailyAndWeeklyMissionViewModel
    : public Engine::Cloneable<DailyAndWeeklyMissionViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(DailyAndWeeklyMissionViewModel)
    ZANDREL_NESTED_ENUM(DailyAndWeeklyPanelState, int32_t, (DailyMission, 0)(WeeklyMission, 1))
    using Command = std::shared_ptr<Corvane::DataBinding::ICommand>;
    template <class T> using List = DataBinding::ObservableList<std::shared_ptr<T>>;
    static constexpr const char* BindName = "DailyAndWeeklyMissionViewModel";
    static constexpr const char* MessageBoxName = "DailyAndWeeklyMissionMessageBox";

    DailyAndWeeklyMissionViewModel();
    DailyAndWeeklyMissionViewModel(const DailyAndWeeklyMissionViewModel& other);
    ~DailyAndWeeklyMissionViewModel() override;

    // Scene setting: the box whose entries are named by mission id and dot index.
    Engine::Ref<Engine::GameObject> missionBoxPanel;

    static Engine::Ref<DailyAndWeeklyMissionViewModel> Instance();

    // Builds the four commands.
    void Init();
    // False when the state is already shown.
    bool SwitchDailyAndWeeklyPanelState(DailyAndWeeklyPanelState state);

    DailyAndWeeklyPanelState GetDailyAndWeeklyPanelState() const { return panelState; }
    void SetDailyAndWeeklyPanelState(DailyAndWeeklyPanelState value);
    // The first running points mission; null when none runs.
    std::shared_ptr<Corvane::Zandrel::DailyPointMissionItemModel> DailyPointMissionItemModel() const;
    std::shared_ptr<List<DailyMissionItemModel>> DailyMissionItemModels() const;
    std::shared_ptr<List<WeeklyMissionItemModel>> WeeklyMissionItemModels() const;

    const Command& OpenCommand() const { return openCommand; }
    const Command& CloseCommand() const { return closeCommand; }
    const Command& SwitchDailyPanelCommand() const { return switchDailyPanelCommand; }
    const Command& SwitchWeeklyPanelCommand() const { return switchWeeklyPanelCommand; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnClaimReply(bool success, const std::vector<Reward>& rewards);

    DailyAndWeeklyPanelState panelState = DailyAndWeeklyPanelState::DailyMission;
    Command openCommand, closeCommand, switchDailyPanelCommand, switchWeeklyPanelCommand;
    Engine::Subscription pointReply, dailyReply, weeklyReply;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
