/*
 * Keeps one bit for each reason to block input, and holds the input object active only while no
 * bit is set. Awake raises the WaitInit bit and starts a routine that lowers it some frames later;
 * other code adds and removes its own reasons through the same mask. Every change of the mask is
 * followed by RefreshInputObject, which alone switches the object. The view model references are
 * scene settings that this code stores and copies but does not otherwise use.
 */
#include "meta/menu/InstanceManager.h"

#include "meta/garage/CharacterViewModel.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/levelmap/LevelViewModel.h"

#include "meta/menu/AdvertisementViewModel.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/shop/ShopViewModel.h"
#include "meta/home/HomeViewModel.h"
#include "meta/missions/DailyAndWeeklyMissionViewModel.h"
#include "meta/missions/DailyRewardViewModel.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/tutorial/ITutorialManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::InstanceManager, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::InstanceManager;
    setting("inputEventObject", &C::inputEventObject);
    setting("mainMenu", &C::mainMenu);
    setting("ensureViewModel", &C::ensureViewModel);
    setting("unlockItem", &C::unlockItem);
    setting("playerViewModel", &C::playerViewModel);
    setting("characterViewModel", &C::characterViewModel);
    setting("advertisementViewModel", &C::advertisementViewModel);
    setting("levelViewModel", &C::levelViewModel);
    setting("chooseItemViewModel", &C::chooseItemViewModel);
    setting("shopViewModel", &C::shopViewModel);
    setting("homeViewModel", &C::homeViewModel);
    setting("dailyAndWeeklyMissionViewModel", &C::dailyAndWeeklyMissionViewModel);
    setting("dailyRewardViewModel", &C::dailyRewardViewModel);
}

namespace Corvane::Zandrel {

// The block mask and the tutorial subscriptions are not copied; they belong to the running
// instance, and Awake sets them up for the copy.
InstanceManager::InstanceManager(const InstanceManager& other)
    : Cloneable(other), inputEventObject(other.inputEventObject), mainMenu(other.mainMenu),
      ensureViewModel(other.ensureViewModel), unlockItem(other.unlockItem),
      playerViewModel(other.playerViewModel), characterViewModel(other.characterViewModel),
      advertisementViewModel(other.advertisementViewModel), levelViewModel(other.levelViewModel),
      chooseItemViewModel(other.chooseItemViewModel), shopViewModel(other.shopViewModel),
      homeViewModel(other.homeViewModel), dailyAndWeeklyMissionViewModel(other.dailyAndWeeklyMissionViewModel),
      dailyRewardViewModel(other.dailyRewardViewModel)
{
}

Engine::Ref<InstanceManager> InstanceManager::Instance()
{
    return Engine::SceneInstance<InstanceManager>::Get();
}

void InstanceManager::Awake()
{
    Engine::SceneInstance<InstanceManager>::Register(this);
    // The bit must be up before the routine starts, because the routine ends by clearing it.
    // Or-ing it in keeps any reason already set.
    inputBlockState |= static_cast<uint32_t>(IgnoreTouchType::WaitInit);
    RefreshInputObject();
    StartCoroutine(WaitInitRoutine());
    if (auto* tutorial = ITutorialManager::Current()) {
        tutorialStage = tutorial->InTutorialStageCallBack.Subscribe([](bool) {});
        tutorialStep = tutorial->InTutorialStepCallBack.Subscribe([](bool) {});
    }
}

void InstanceManager::OnDestroy()
{
    Engine::SceneInstance<InstanceManager>::Unregister(this);
    tutorialStage.Reset();
    tutorialStep.Reset();
}

Engine::Routine InstanceManager::WaitInitRoutine()
{
    // Each yield of null waits one frame.
    for (int32_t frame = 0; frame < WaitInitFrames; ++frame) co_yield nullptr;
    RemoveInputBlockState(IgnoreTouchType::WaitInit);
}

// Reasons are bits, not counters: setting a type twice still takes a single removal. With two
// types of bits 1 and 2, setting both gives 3; removing the first leaves 2 and input stays
// blocked, and removing the second gives 0 and frees it.
void InstanceManager::SetInputBlockState(IgnoreTouchType type)
{
    inputBlockState |= static_cast<uint32_t>(type);
    RefreshInputObject();
}

void InstanceManager::RemoveInputBlockState(IgnoreTouchType type)
{
    inputBlockState &= ~static_cast<uint32_t>(type);
    RefreshInputObject();
}

void InstanceManager::RefreshInputObject()
{
    // Without an input object the mask is still kept, but nothing is switched.
    if (!inputEventObject) return;
    // This is the object's own flag, whatever its parents' state, and SetActive is called only
    // when that flag disagrees with the mask.
    const bool active = inputEventObject->activeSelf();
    if (inputBlockState == 0 && !active)
        inputEventObject->SetActive(true);
    else if (inputBlockState != 0 && active)
        inputEventObject->SetActive(false);
}

} // namespace Corvane::Zandrel
