#pragma once
// The menu screens a level reaches, each found through a lookup that the menu layer installs. An
// empty lookup, or one that answers null, means the screen is not there: no ad offer (the caller
// shows its own "not enough" toast), no ad-reward message, and the settings box's two actions
// done by the level itself (BackGameSettingMessagebox, ExitGameSceneToMainMenu). Callers use the
// answer at once and never keep it across frames.
#include <cstdint>
#include <functional>

#include "gamedata/model/Enums.h"

// The rewarded-ad offer for a missing currency (the menu's ad screen).
class IAdShopOffer {
public:
    virtual ~IAdShopOffer() = default;
    // Prepares the offer's reward list and answers whether the offer can be made now (the categories
    // FreeDiamond, FreeStamina, FreeGold and FreeTicket whose ad can still be viewed). Opens no panel.
    virtual bool PopAdShopView(Corvane::Zandrel::AdCategory category, int64_t deltaCurrency) = 0;
};

// The level's ad-reward message.
class IAdRewardMessage {
public:
    virtual ~IAdRewardMessage() = default;
    virtual void ShowAdRewardMessage() = 0;
};

std::function<IAdShopOffer*()>& AdShopOfferLookup();
IAdShopOffer* FindAdShopOffer();
std::function<IAdRewardMessage*()>& AdRewardMessageLookup();
IAdRewardMessage* FindAdRewardMessage();

// The settings box of a level.
class IGameSettingScreen {
public:
    virtual ~IGameSettingScreen() = default;
    // The box's back button: the run resumes.
    virtual void BackMessagebox() = 0;
    // Leaves the level for "MainMenu" through the loading scene.
    virtual void ExitGameScene() = 0;
};

std::function<IGameSettingScreen*()>& GameSettingScreenLookup();
IGameSettingScreen* FindGameSettingScreen();
// The installed settings box's back button; without one the level resumes its run itself
// (LevelController::ResetPauseOnBattleState).
void BackGameSettingMessagebox();
// The installed settings box's exit; without one "MainMenu" is loaded through LevelLoaderManager.
void ExitGameSceneToMainMenu();
