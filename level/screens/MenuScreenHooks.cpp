/*
 * Holds three lookup functions in function-local statics and hands each out by reference, so an
 * installer assigns through the accessor and a Find function calls whatever is stored at that
 * moment. The two actions at the end ask for the settings screen first and do the work through
 * level code when none answers.
 */
#include "level/screens/MenuScreenHooks.h"

#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"

std::function<IAdShopOffer*()>& AdShopOfferLookup()
{
    static std::function<IAdShopOffer*()> lookup;
    return lookup;
}

IAdShopOffer* FindAdShopOffer()
{
    const auto& lookup = AdShopOfferLookup();
    return lookup ? lookup() : nullptr;
}

std::function<IAdRewardMessage*()>& AdRewardMessageLookup()
{
    static std::function<IAdRewardMessage*()> lookup;
    return lookup;
}

IAdRewardMessage* FindAdRewardMessage()
{
    const auto& lookup = AdRewardMessageLookup();
    return lookup ? lookup() : nullptr;
}

std::function<IGameSettingScreen*()>& GameSettingScreenLookup()
{
    static std::function<IGameSettingScreen*()> lookup;
    return lookup;
}

IGameSettingScreen* FindGameSettingScreen()
{
    const auto& lookup = GameSettingScreenLookup();
    return lookup ? lookup() : nullptr;
}

void BackGameSettingMessagebox()
{
    // The return ends the function here, so the level's own resume runs only when no screen
    // answers.
    if (auto* screen = FindGameSettingScreen()) return screen->BackMessagebox();
    if (auto level = LevelController::Instance()) level->ResetPauseOnBattleState();
}

void ExitGameSceneToMainMenu()
{
    if (auto* screen = FindGameSettingScreen()) return screen->ExitGameScene();
    LevelLoaderManager::LoadScene("MainMenu");
}
