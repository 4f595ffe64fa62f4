#pragma once
// HomeViewModel (binding source "HomeViewModel"): the home base on the main menu's home panel. It
// holds the seven building models of the inventory mirror (one property per kind), the building the
// player has chosen and the up-level box "HomeBuildUpLevelMessageBox" that shows it, and answers the
// upgrade and workshop-claim replies with toasts and effects. While the home panel is shown it
// refreshes the workshop's progress once a second (scaled time) and runs the chosen market's or
// radar station's per-frame update.
//
// Other screens open a building's up-level box through it:
//   auto home = InstanceManager::Instance()->homeViewModel;
//   home->SetCurChooseBuild(HomeBuildType::Garage);
//   home->SwitchUpLevelPanel(true);
//
// The building models reach it through ScreenHooks (choose, up-level box, profit ratios, the sell
// box's tutorial call, the add-currency offers), which it installs while it exists. A new home
// screen starts with none of the market's panels open and takes the market's slot-purchase answers
// again; the sell box closed from outside (back key, scene change) gives its panel bit back.
#include <memory>
#include <string>

#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class HomeBuildItemModel;
class HomeDefBuildItemModel;
class HomeMarketItemModel;
class HomeWorkshopItemModel;
class HomeRadarStationItemModel;
class PlayerMessage;
template <class M> class WatchedEntry;

class HomeViewModel : public Engine::Cloneable<HomeViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(HomeViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::ICommand>;
    static constexpr const char* BindName = "HomeViewModel";
    static constexpr float refreshPassTimeInterval = 1.0f;

    HomeViewModel();
    HomeViewModel(const HomeViewModel& other);
    ~HomeViewModel() override;

    // Scene setting: the sell box, whose valuables are named by instance id, orders by item id and
    // slots "Slot<index>".
    Engine::Ref<Engine::GameObject> sellBoxPanel;

    // The stored screen, else the first one in the loaded scenes; empty when there is none.
    static Engine::Ref<HomeViewModel> Instance();

    // Whether the main menu shows its home panel.
    bool InHomePanel() const;
    const std::shared_ptr<HomeBuildItemModel>& HomeHeadquarters() const { return homeHeadquarters; }
    const std::shared_ptr<HomeBuildItemModel>& HomeGarage() const { return homeGarage; }
    const std::shared_ptr<HomeBuildItemModel>& HomeUAVResearch() const { return homeUAVResearch; }
    const std::shared_ptr<HomeMarketItemModel>& HomeMarket() const { return homeMarket; }
    const std::shared_ptr<HomeDefBuildItemModel>& HomeDefBuild() const { return homeDefBuild; }
    const std::shared_ptr<HomeWorkshopItemModel>& HomeWorkshop() const { return homeWorkshop; }
    const std::shared_ptr<HomeRadarStationItemModel>& HomeRadarStation() const { return homeRadarStation; }
    // The building of a kind; null for None or a kind the mirror lacks.
    std::shared_ptr<HomeBuildItemModel> BuildOf(HomeBuildType type) const;

    const std::shared_ptr<HomeBuildItemModel>& CurChooseBuild() const { return curChooseBuild; }
    HomeBuildType CurChooseBuildType() const;
    // Chooses the building of that kind (None or an unknown kind: nothing chosen).
    void SetCurChooseBuild(HomeBuildType homeBuildType);
    // Opens or closes "HomeBuildUpLevelMessageBox" (it shows CurChooseBuild).
    void SwitchUpLevelPanel(bool open);

    // Opens the daily and weekly missions box.
    const Command& MissionCommand() const { return missionCommand; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PickBuildings();
    void InstallHooks();
    void RemoveHooks();
    void OnGoldChanged();
    void OnUpLevelReply(InventoryResult result, const std::string& itemID);
    void OnAccumulateRewardReply(HomeBuildType type, InventoryResult result);
    void OnSellBoxOpened() {}
    void OnSellBoxClosed();

    float refreshPassTimer = 0.0f;
    std::shared_ptr<HomeBuildItemModel> homeHeadquarters;
    std::shared_ptr<HomeBuildItemModel> homeGarage;
    std::shared_ptr<HomeBuildItemModel> homeUAVResearch;
    std::shared_ptr<HomeMarketItemModel> homeMarket;
    std::shared_ptr<HomeDefBuildItemModel> homeDefBuild;
    std::shared_ptr<HomeWorkshopItemModel> homeWorkshop;
    std::shared_ptr<HomeRadarStationItemModel> homeRadarStation;
    std::shared_ptr<HomeBuildItemModel> curChooseBuild;
    Command missionCommand;
    bool lastInHomePanel = false;

    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    Engine::Subscription upLevelReply;
    Engine::Subscription claimReply;
    bool sellBoxWatched = false;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
