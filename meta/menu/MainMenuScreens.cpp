/*
 * Turns prefabs under one Resources folder into named screen objects for the menu. The Build
 * functions end in Copy, which loads, instantiates and renames, and which returns an empty
 * reference when the prefab cannot be loaded. Screens without their own layout share the "Panel"
 * prefab and differ by name alone. The two name lists at the top give callers the states and boxes
 * to build.
 */
#include "meta/menu/MainMenuScreens.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "ui/shell/ScreenPanelsContainer.h"

namespace Corvane::Zandrel::MainMenuScreens {

// The vector is filled during static initialisation, so another file's static initialiser must not
// read it: the order between files is not fixed.
const std::vector<std::string> StateNames = {
    ScreenPanelsContainer::HomeMessageBox,        ScreenPanelsContainer::GarageMessageBox,
    ScreenPanelsContainer::WingmanMessageBox,     ScreenPanelsContainer::StoryMessageBox,
    ScreenPanelsContainer::LevelMapMenu,          ScreenPanelsContainer::CarBoxMenu,
    ScreenPanelsContainer::WingmanBoxMenu,        ScreenPanelsContainer::LuckSpinMenu,
    ScreenPanelsContainer::MasterDefenseMapPanel, ScreenPanelsContainer::MasterDefense,
    ScreenPanelsContainer::ShopMessageBox,        PowerupMenu,
};

const std::vector<std::string> MessageBoxNames = {
    ScreenPanelsContainer::EnsureMessageBox,
    ScreenPanelsContainer::UnlockMessageBox,
    ScreenPanelsContainer::UnlockSimpleItemMessageBox,
    ScreenPanelsContainer::ExitGameMessageBox,
    ScreenPanelsContainer::PlayerInfoMessagebox,
    ScreenPanelsContainer::PlayerLevelUpMessageBox,
    ScreenPanelsContainer::BattleWinBossRewardMessageBox,
    ScreenPanelsContainer::DailyRewardMessageBox,
    ScreenPanelsContainer::MasterDefenseHintMessageBox,
    ScreenPanelsContainer::SettingMessageBox,
    ScreenPanelsContainer::BreakThroughMessageBox,
    ScreenPanelsContainer::MaskMessageBox,
    ScreenPanelsContainer::BossMessageBox,
    ScreenPanelsContainer::EndLessMessageBox,
    ScreenPanelsContainer::ChooseItemMessageBox,
    ScreenPanelsContainer::HomeBuildUpLevelMessageBox,
    ScreenPanelsContainer::MarketSellMessageBox,
    ScreenPanelsContainer::DispatchMessageBox,
    "PlayerOffLineMessageBox",
    ScreenPanelsContainer::DailyAndWeeklyMissionMessageBox,
};

Engine::Ref<Engine::GameObject> Copy(const std::string& prefab, const std::string& name, Engine::Transform& parent)
{
    const auto original = Engine::Resources::LoadPrefab(PrefabFolder + prefab);
    if (!original) {
        // PrefabFolder is wrapped in std::string because a literal and a char pointer cannot be
        // joined with +.
        Engine::Debug::LogError("Main menu: no prefab " + std::string(PrefabFolder) + prefab);
        return {};
    }
    auto copy = Engine::Object::Instantiate(original, Engine::Ref<Engine::Transform>(&parent), false);
    // Renaming is what tells copies of a shared prefab apart: BuildEmptyScreen(canvas,
    // "PowerupMenu") loads "UI/MainMenu/Panel" and names the copy "PowerupMenu".
    if (copy) copy->SetName(name);
    return copy;
}

Engine::Ref<Engine::GameObject> BuildHomeScreen(Engine::Transform& canvas)
{
    return Copy(ScreenPanelsContainer::HomeMessageBox, ScreenPanelsContainer::HomeMessageBox, canvas);
}

Engine::Ref<Engine::GameObject> BuildMainMenuBar(Engine::Transform& canvas)
{
    return Copy(MainMenuBar, MainMenuBar, canvas);
}

Engine::Ref<Engine::GameObject> BuildHeadPanel(Engine::Transform& canvas)
{
    return Copy(HeadPanel, HeadPanel, canvas);
}

Engine::Ref<Engine::GameObject> BuildToasts(Engine::Transform& canvas)
{
    return Copy("Toasts", "Toasts", canvas);
}

Engine::Ref<Engine::GameObject> BuildEmptyScreen(Engine::Transform& canvas, const std::string& name)
{
    return Copy("Panel", name, canvas);
}

Engine::Ref<Engine::GameObject> BuildMessageBox(Engine::Transform& canvas, const std::string& name)
{
    // Asking first keeps Copy from logging an error for a box that has no prefab of its own. If
    // the shared panel is missing too, the log names "UI/MainMenu/Panel", not the box.
    if (Engine::Resources::HasPrefab(PrefabFolder + name)) return Copy(name, name, canvas);
    return BuildEmptyScreen(canvas, name);
}

} // namespace Corvane::Zandrel::MainMenuScreens
