#pragma once
// DispatchBoxView: the main menu's side of the radar station's dispatch missions. It staffs the
// current mission through the item chooser when the radar station opens it (ScreenHooks::
// dispatchStaff), answers the mission models' questions for the wingman screen's models, opens the
// confirmation box for granted dispatch rewards, names the dispatch box's slots by mission id
// ("DispatchMessageBox/Slots/<mission id>"), and gives the radar station's panel bits back when its
// boxes close from outside; a new menu starts with none of them set.
//
// Staffing: the chooser offers the idle unlocked wingmen that have an entry; a put remembers the
// wingman, a take-out forgets it, and confirming sends ClaimStartDispatchMission with the wingman
// chosen last, or nothing when none is chosen.
#include <memory>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class HomeRadarStationItemModel;

class DispatchBoxView : public Engine::Cloneable<DispatchBoxView, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DispatchBoxView)
    DispatchBoxView() = default;
    DispatchBoxView(const DispatchBoxView& other);
    ~DispatchBoxView() override;

    // Scene setting: the dispatch box.
    Engine::Ref<Engine::GameObject> dispatchBoxPanel;

    // Opens the chooser for the radar station's current mission.
    void StaffCurrentMission();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void InstallHooks();
    void RemoveHooks();
    void OnDispatchBoxOpened() {}
    void OnDispatchBoxClosed();
    void OnChooserOpened() {}
    void OnChooserClosed();

    std::shared_ptr<HomeRadarStationItemModel> radar;
    bool boxesWatched = false;
};

} // namespace Corvane::Zandrel
