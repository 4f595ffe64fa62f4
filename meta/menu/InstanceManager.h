#pragma once
// InstanceManager: the main menu's registry of its view models, through which screens reach each
// other, and the owner of the touch block: a set of reasons (IgnoreTouchType bits). While any reason
// is set the scene's input event object (the EventSystem's object) is inactive and no touch reaches
// the menu; touch returns when the last reason is cleared. Touch starts blocked for the first 10
// frames of the scene (WaitInit).
//
//   InstanceManager::Instance()->SetInputBlockState(InstanceManager::IgnoreTouchType::LukySpineRolling);
//   ...
//   InstanceManager::Instance()->RemoveInputBlockState(InstanceManager::IgnoreTouchType::LukySpineRolling);
//
// The registry holds the screens this scene has; later screens add their reference here.
#include <cstdint>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class MainMenuViewModel;
class EnsureViewModel;
class UnlockItemViewModel;
class PlayerViewModel;
class CharacterViewModel;
class AdvertisementViewModel;
class LevelViewModel;
class ChooseItemViewModel;
class ShopViewModel;
class HomeViewModel;
class DailyAndWeeklyMissionViewModel;
class DailyRewardViewModel;

class InstanceManager : public Engine::Cloneable<InstanceManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(InstanceManager)
    ZANDREL_NESTED_FLAGS_ENUM(IgnoreTouchType, uint32_t,
                              (None, 0)(StartGameHeartFly, 2)(LukySpineRolling, 4)(MainMenuMapAnim,
                                                                                   8)(MainMenuAnimation,
                                                                                      16)(WaitInit, 32)(Tutorial, 64))

    // The number of frames touch stays blocked after the registry is created.
    static constexpr int32_t WaitInitFrames = 10;

    InstanceManager() = default;
    InstanceManager(const InstanceManager& other);

    // Scene settings.
    Engine::Ref<Engine::GameObject> inputEventObject;
    Engine::Ref<MainMenuViewModel> mainMenu;
    Engine::Ref<EnsureViewModel> ensureViewModel;
    Engine::Ref<UnlockItemViewModel> unlockItem;
    Engine::Ref<PlayerViewModel> playerViewModel;
    Engine::Ref<CharacterViewModel> characterViewModel;
    Engine::Ref<AdvertisementViewModel> advertisementViewModel;
    Engine::Ref<LevelViewModel> levelViewModel;
    Engine::Ref<ChooseItemViewModel> chooseItemViewModel;
    Engine::Ref<ShopViewModel> shopViewModel;
    Engine::Ref<HomeViewModel> homeViewModel;
    Engine::Ref<DailyAndWeeklyMissionViewModel> dailyAndWeeklyMissionViewModel;
    Engine::Ref<DailyRewardViewModel> dailyRewardViewModel;

    // The stored registry, else the first one in the loaded scenes (stored); empty when none.
    static Engine::Ref<InstanceManager> Instance();

    // Sets the reasons' bits, then refreshes the input object (also when nothing changed).
    void SetInputBlockState(IgnoreTouchType type);
    // Clears the reasons' bits, then refreshes the input object (also when nothing changed).
    void RemoveInputBlockState(IgnoreTouchType type);
    uint32_t InputBlockState() const { return inputBlockState; }
    // Whether touch reaches the menu (no reason set).
    bool TouchEnabled() const { return inputBlockState == 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshInputObject();
    Engine::Routine WaitInitRoutine();

    uint32_t inputBlockState = 0;
    Engine::Subscription tutorialStage;
    Engine::Subscription tutorialStep;
};

} // namespace Corvane::Zandrel
