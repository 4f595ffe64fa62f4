#include "meta/menu/MetaScenes.h"

#include "client/mirrors/BagManager.h"
#include "databinding/DataContext.h"
#include "databinding/DataContextRegister.h"
#include "databinding/binders/ButtonBinder.h"
#include "databinding/binders/CustomDataContextBinder.h"
#include "databinding/binders/FillAmountBinder.h"
#include "databinding/binders/ImageBinder.h"
#include "databinding/binders/InputFieldBinder.h"
#include "databinding/binders/PlayerLevelExpProgressBarBinder.h"
#include "databinding/views/ListDynamicBinder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/screens/MenuScreenHooks.h"
#include "databinding/binders/Selectors.h"
#include "databinding/views/CollectionBinder.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuSceneController.h"
#include "meta/menu/MainMenuScreens.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/AdvertisementViewModel.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/menu/PlayerLevelExpProgressBar.h"
#include "meta/menu/PlayerViewModel.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/WeaponViewModel.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/levelmap/LevelViewModel.h"
#include "meta/levelmap/MasterMapViewModel.h"
#include "meta/levelmap/SubLevelMapCanvas.h"
#include "meta/levelmap/OffLineCarsCollectPlayFx.h"
#include "databinding/PrefabTypes.h"
#include "meta/home/HomeViewModel.h"
#include "meta/garage/DecorateViewModel.h"
#include "meta/garage/GarageViewModel.h"
#include "meta/garage/WingmanViewModel.h"
#include "meta/menu/GameSettingViewModel.h"
#include "meta/menu/PlayerOffLineViewModel.h"
#include "meta/shop/LuckSpinViewModel.h"
#include "meta/shop/PowerupViewModel.h"
#include "databinding/binders/SliderBinder.h"
#include "engine/ui/Slider.h"
#include "ui/localization/LanguageController.h"
#include "meta/shop/ShopViewModel.h"
#include "meta/missions/DailyAndWeeklyMissionViewModel.h"
#include "meta/missions/DailyRewardViewModel.h"
#include "meta/missions/DispatchBoxView.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIFlyItemBinder.h"
#include "meta/tutorial/TutorialAlphaRaycastImage.h"
#include "meta/tutorial/TutorialButton.h"
#include "meta/tutorial/TutorialCombineAnimator.h"
#include "meta/tutorial/TutorialHintConfig.h"
#include "meta/tutorial/TutorialMaskHollowBase.h"
#include "meta/tutorial/TutorialSceneObjects.h"
#include "meta/tutorial/TutorialScenes.h"
#include "ui/effects/UIItemFlyManager.h"
#include "ui/localization/TextBinder.h"
#include "ui/localization/TextLocalize.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/RedPointManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

#include <map>
#include <memory>

namespace Corvane::Zandrel {

namespace {

using Panels = std::vector<Engine::Ref<Engine::GameObject>>;

std::shared_ptr<ScreenManagerEx::ScreenState> State(const std::string& name, Panels panels)
{
    auto state = std::make_shared<ScreenManagerEx::ScreenState>();
    state->name = name;
    state->tag = ScreenManagerEx::ScreenStateTag::Storable;
    state->panels = std::move(panels);
    return state;
}

// The component types the menu's prefab files name, so that their tables are linked in.
void EnsurePrefabTypes()
{
    Corvane::DataBinding::LinkPrefabTypes();
    (void)Engine::Type::Of<Engine::HorizontalScrollSnap>();
    (void)Engine::Type::Of<Corvane::DataBinding::TextBinder>();
    (void)Engine::Type::Of<TextLocalize>();
    (void)Engine::Type::Of<CanvasSortingGroup>();
    (void)Engine::Type::Of<UIItemFlyManager>();
    (void)Engine::Type::Of<Engine::HorizontalLayoutGroup>();
    (void)Engine::Type::Of<Engine::VerticalLayoutGroup>();
    (void)Engine::Type::Of<ToastController>();
    (void)Engine::Type::Of<MainMenuSceneController>();
    (void)Engine::Type::Of<Engine::GridLayoutGroup>();
    (void)Engine::Type::Of<Engine::RectMask2D>();
    (void)Engine::Type::Of<Engine::ScrollRect>();
    (void)Engine::Type::Of<Engine::InputField>();
    (void)Engine::Type::Of<PlayerLevelExpProgressBarBinder>();
    (void)Engine::Type::Of<PlayerLevelExpProgressBar>();
    (void)Engine::Type::Of<ADButtonHide>();
    (void)Engine::Type::Of<OffLineCarsCollectPlayFx>();
    (void)Engine::Type::Of<LuckySpin>();
    (void)Engine::Type::Of<Engine::Slider>();
    // The level maps' canvases.
    (void)Engine::Type::Of<CanvasPrinter>();
    (void)Engine::Type::Of<UIScrollRectAssist>();
    (void)Engine::Type::Of<SubLevelMapCanvasController>();
    (void)Engine::Type::Of<SubLevelMapNodeMetadata>();
    (void)Engine::Type::Of<SubLevelMapTargetNode>();
    (void)Engine::Type::Of<LevelCanvasController>();
    (void)Engine::Type::Of<LevelNodeMetadata>();
    (void)Engine::Type::Of<MasterMapTargetNode>();
    (void)Engine::Type::Of<UIScrollRectAssistRollingBinder>();
    (void)Engine::Type::Of<Corvane::Mirovet::CustomDataContextBinder>();
    (void)Engine::Type::Of<Corvane::DataBinding::UIFlyItemBinder>();
    (void)Engine::Type::Of<UIFlyItem>();
    // The tutorial's overlay and registering components.
    (void)Engine::Type::Of<TutorialAlphaRaycastImage>();
    (void)Engine::Type::Of<TutorialCombineAnimator>();
    (void)Engine::Type::Of<TutorialHintConfig>();
    (void)Engine::Type::Of<TutorialButton>();
    (void)Engine::Type::Of<TutorialCollectionBinderItemButton>();
    (void)Engine::Type::Of<TutorialOnPointDownButton>();
    (void)Engine::Type::Of<TutorialMaskHollowBase>();
    (void)Engine::Type::Of<TutorialMaskHollowButton>();
    (void)Engine::Type::Of<TutorialCollectionBinderItemMaskHollow>();
    (void)Engine::Type::Of<TutorialCollectionBinderItemMaskHollowButton>();
    (void)Engine::Type::Of<TutorialTankItemMaskHollowButton>();
    (void)Engine::Type::Of<TutorialBaseDisplayObject>();
    (void)Engine::Type::Of<TutorialModel>();
    (void)Engine::Type::Of<TutorialDisplayObjectEffect>();
    (void)Engine::Type::Of<DuringTutorialItemAnim>();
    (void)Engine::Type::Of<TutorialTrigger>();
    (void)Engine::Type::Of<NewUserPaintingAnalyticsSender>();
}

// The languages the settings box offers, in its order.
void AddLanguages()
{
    auto go = Engine::GameObject::Create("LanguageController");
    go->SetActive(false);
    go->AddComponent<LanguageController>()->languages = {Language::ENU, Language::CHS, Language::CHT, Language::JPN,
                                                         Language::FRA, Language::DEU, Language::SPA, Language::POR};
    go->SetActive(true);
}

// The red dots: one node per category, each lighting the icon of the same name (the views bind
// "RedPointManager.<Category>Icon"). Set before the manager wakes, which reads them once.
void AddRedPoints()
{
    auto go = Engine::GameObject::Create("RedPointManager");
    go->SetActive(false);
    auto manager = go->AddComponent<RedPointManager>();
    for (int32_t type = static_cast<int32_t>(BaseNodeType::Mission);
         type <= static_cast<int32_t>(BaseNodeType::ShopFreeItem); ++type) {
        auto item = std::make_shared<RedPointManager::RedNodeItem>();
        item->category = static_cast<BaseNodeType>(type);
        item->observerNodes = {static_cast<ObserverType>(type)};
        manager->itemArray.push_back(item);
        auto observer = std::make_shared<RedPointManager::RedNodeObserverItem>();
        observer->observer = static_cast<ObserverType>(type);
        manager->observerArray.push_back(observer);
    }
    go->SetActive(true);
}

// The menu's panels, in drawing order: the home panel, the other states' panels, the two bars,
// then the boxes (drawn on top).
struct MenuPanels {
    std::map<std::string, Engine::Ref<Engine::GameObject>> statePanels;
    Panels allPanels;
    Engine::Ref<Engine::GameObject> head;
    Engine::Ref<Engine::GameObject> bar;
    Panels boxes;
};

MenuPanels BuildMenuPanels(Engine::Transform& root)
{
    namespace Screens = MainMenuScreens;
    MenuPanels built;
    auto keep = [&built](Engine::Ref<Engine::GameObject> panel) {
        if (panel) built.allPanels.push_back(panel);
        return panel;
    };
    built.statePanels[ScreenPanelsContainer::HomeMessageBox] = keep(Screens::BuildHomeScreen(root));
    for (const std::string& name : Screens::StateNames)
        if (!built.statePanels.count(name)) built.statePanels[name] = keep(Screens::BuildMessageBox(root, name));
    built.head = keep(Screens::BuildHeadPanel(root));
    built.bar = keep(Screens::BuildMainMenuBar(root));
    for (const std::string& name : Screens::MessageBoxNames)
        if (auto box = keep(Screens::BuildMessageBox(root, name))) built.boxes.push_back(box);
    return built;
}

// The screen states over the panels, and the boxes' manager.
void BuildMenuScreenStack(MenuPanels& panels)
{
    namespace Screens = MainMenuScreens;
    auto screens = Engine::GameObject::Create("ScreenManager")->AddComponent<ScreenManagerEx>();
    screens->panels = panels.allPanels;
    screens->startState = ScreenPanelsContainer::HomeMessageBox;
    for (const std::string& name : Screens::StateNames) {
        Panels shown = {panels.statePanels[name]};
        // The bars show over the three panels the bar switches between.
        if (name == ScreenPanelsContainer::HomeMessageBox || name == ScreenPanelsContainer::GarageMessageBox ||
            name == ScreenPanelsContainer::WingmanMessageBox)
            shown.insert(shown.end(), {panels.head, panels.bar});
        // The shop and the power-ups show the counters their purchases fly to.
        else if (name == ScreenPanelsContainer::ShopMessageBox || name == Screens::PowerupMenu)
            shown.push_back(panels.head);
        screens->screenStates.push_back(State(name, shown));
    }
    Engine::GameObject::Create("MessageBoxManager")->AddComponent<MessageBoxManager>()->messageBoxList = panels.boxes;
}

// The main view model and the registry of the screens, the small boxes other screens open and the
// back key, the rewarded videos and the player's corner with the add-currency shortcuts.
Engine::Ref<InstanceManager> BuildMenuShell(const Engine::Ref<Engine::GameObject>& eventSystem,
                                            const MenuPanels& panels)
{
    auto menu = Engine::GameObject::Create("MainMenuViewModel")->AddComponent<MainMenuViewModel>();
    auto registry = Engine::GameObject::Create("InstanceManager")->AddComponent<InstanceManager>();
    registry->inputEventObject = eventSystem;
    registry->mainMenu = menu;
    registry->ensureViewModel = Engine::GameObject::Create("EnsureViewModel")->AddComponent<EnsureViewModel>();
    registry->unlockItem = Engine::GameObject::Create("UnlockItemViewModel")->AddComponent<UnlockItemViewModel>();
    Engine::GameObject::Create("UnlockSimpleItemViewModel")->AddComponent<UnlockSimpleItemViewModel>();
    Engine::GameObject::Create("ExitGameViewModel")->AddComponent<ExitGameViewModel>();
    registry->advertisementViewModel =
        Engine::GameObject::Create("AdvertisementViewModel")->AddComponent<AdvertisementViewModel>();
    auto avatars = Engine::GameObject::Create("HeadController")->AddComponent<HeadController>();
    avatars->headTable = "UI/MainMenu";
    avatars->headNameList = GameDataSet::Instance().headNameList;
    auto player = Engine::GameObject::Create("PlayerViewModel")->AddComponent<PlayerViewModel>();
    for (const auto& box : panels.boxes)
        if (box && box->name() == ScreenPanelsContainer::PlayerInfoMessagebox)
            if (const auto field = box->transform().Find("Frame/NameField"))
                player->NameFieldComponent = field->gameObject().GetComponent<Engine::InputField>();
    registry->playerViewModel = player;
    return registry;
}

// The garage: its car page, weapons, tabs, colour tab, and the wingman screen.
void BuildGarageViewModels(MenuPanels& panels, InstanceManager& registry)
{
    // The car page's carousel is the state panel's "CarCarousel" when the panel has one.
    auto cars = Engine::GameObject::Create("CharacterViewModel")->AddComponent<CharacterViewModel>();
    if (const auto garage = panels.statePanels[ScreenPanelsContainer::GarageMessageBox])
        if (const auto carousel = garage->transform().Find("CarCarousel"))
            cars->SetScrollSnap(carousel->gameObject().GetComponent<Engine::HorizontalScrollSnap>());
    registry.characterViewModel = cars;
    Engine::GameObject::Create("WeaponViewModel")->AddComponent<WeaponViewModel>();
    // The garage's tabs and car box, and its colour tab (both read the car page's selection).
    Engine::GameObject::Create("GarageViewModel")->AddComponent<GarageViewModel>();
    Engine::GameObject::Create("DecorateViewModel")->AddComponent<DecorateViewModel>()->colorPanel =
        panels.statePanels[ScreenPanelsContainer::GarageMessageBox];
    // The wingman screen; the chooser reads its list, so it starts first.
    Engine::GameObject::Create("WingmanViewModel")->AddComponent<WingmanViewModel>()->wingmanPanel =
        panels.statePanels[ScreenPanelsContainer::WingmanMessageBox];
}

// The level map and the master map, the shop, the power-ups and the luck spin.
void BuildMapAndShopViewModels(MenuPanels& panels, InstanceManager& registry)
{
    namespace Screens = MainMenuScreens;
    // The level map: its pages are the state panel's "LevelPages"; the chooser serves its offline slots.
    registry.chooseItemViewModel =
        Engine::GameObject::Create("ChooseItemViewModel")->AddComponent<ChooseItemViewModel>();
    auto levels = Engine::GameObject::Create("LevelViewModel")->AddComponent<LevelViewModel>();
    if (const auto map = panels.statePanels[ScreenPanelsContainer::LevelMapMenu])
        if (const auto pages = map->transform().Find("LevelPages"))
            levels->SetScrollSnap(pages->gameObject().GetComponent<Engine::HorizontalScrollSnap>());
    registry.levelViewModel = levels;
    Engine::GameObject::Create("LevelMapViewModel")->AddComponent<LevelMapViewModel>();
    // The master map over the same level models.
    Engine::GameObject::Create("MasterMapViewModel")->AddComponent<MasterMapViewModel>();
    // The shop (its entries named in its state panel) and the power-up panel.
    auto shop = Engine::GameObject::Create("ShopViewModel")->AddComponent<ShopViewModel>();
    if (const auto panel = panels.statePanels[ScreenPanelsContainer::ShopMessageBox]) {
        shop->shopPanel = panel;
        if (const auto gifts = panel->transform().Find("Gift/Items"))
            shop->verticalLayoutGroup = gifts->gameObject().GetComponent<Engine::VerticalLayoutGroup>();
    }
    registry.shopViewModel = shop;
    auto powerups = Engine::GameObject::Create("PowerupViewModel")->AddComponent<PowerupViewModel>();
    powerups->powerupPanel = panels.statePanels[Screens::PowerupMenu];
    // The luck spin: its wheel is the state panel's "Wheel".
    auto spin = Engine::GameObject::Create("LuckSpinViewModel")->AddComponent<LuckSpinViewModel>();
    if (const auto panel = panels.statePanels[ScreenPanelsContainer::LuckSpinMenu])
        if (const auto wheel = panel->transform().Find("Wheel")) spin->SetDrawView(Engine::Ref<Engine::GameObject>(&wheel->gameObject()));
}

// The settings box with its languages, the offline reward panel, the home base, the missions box,
// the seven-day sign-in and the radar station's dispatch box.
void BuildHomeAndMissionViewModels(const MenuPanels& panels, InstanceManager& registry)
{
    AddLanguages();
    Engine::GameObject::Create("GameSettingViewModel")->AddComponent<GameSettingViewModel>();
    Engine::GameObject::Create("PlayerOffLineViewModel")->AddComponent<PlayerOffLineViewModel>();
    // The home base: its buildings on the home panel, the up-level box and the market's sell box.
    auto home = Engine::GameObject::Create("HomeViewModel")->AddComponent<HomeViewModel>();
    for (const auto& box : panels.boxes)
        if (box && box->name() == ScreenPanelsContainer::MarketSellMessageBox) home->sellBoxPanel = box;
    registry.homeViewModel = home;
    auto missions = Engine::GameObject::Create("DailyAndWeeklyMissionViewModel")->AddComponent<DailyAndWeeklyMissionViewModel>();
    auto signIn = Engine::GameObject::Create("DailyRewardViewModel")->AddComponent<DailyRewardViewModel>();
    auto dispatch = Engine::GameObject::Create("DispatchBoxView")->AddComponent<DispatchBoxView>();
    for (const auto& box : panels.boxes) {
        if (!box) continue;
        if (box->name() == DailyAndWeeklyMissionViewModel::MessageBoxName) missions->missionBoxPanel = box;
        if (box->name() == ScreenPanelsContainer::DailyRewardMessageBox) signIn->dailyRewardPanel = box;
        if (box->name() == ScreenPanelsContainer::DispatchMessageBox) dispatch->dispatchBoxPanel = box;
    }
    registry.dailyAndWeeklyMissionViewModel = missions;
    registry.dailyRewardViewModel = signIn;
}

void BuildMainMenu()
{
    EnsurePrefabTypes();
    namespace Screens = MainMenuScreens;
    auto eventSystem = Engine::GameObject::Create("EventSystem");
    eventSystem->AddComponent<Engine::EventSystem>();

    auto canvas = Engine::GameObject::Create("MainMenuCanvas");
    canvas->AddComponent<Engine::Canvas>();
    // Laid out for a 1080 x 1920 screen; other screens (the window) scale it to their width.
    auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Engine::Vector2(1080, 1920);
    Engine::Transform& root = canvas->transform();

    MenuPanels panels = BuildMenuPanels(root);
    BuildMenuScreenStack(panels);
    Screens::BuildToasts(root);
    AddRedPoints();

    if (const auto backdrops = Engine::Resources::LoadPrefab(std::string(Screens::PrefabFolder) + "MainMenuScene"))
        Engine::Object::Instantiate(backdrops)->SetName("MainMenuScene");

    const auto registry = BuildMenuShell(eventSystem, panels);
    BuildGarageViewModels(panels, *registry);
    BuildMapAndShopViewModels(panels, *registry);
    BuildHomeAndMissionViewModels(panels, *registry);
}

// The settings box of a level scene: the menu's box content moved into the level's empty
// "SettingMessageBox" and "ExitGameMessageBox" panels, and the in-run view model.
void BuildLevelSettings()
{
    const auto boxes = Engine::Object::FindObjectOfType<MessageBoxManager>();
    if (boxes) {
        for (const auto& panel : boxes->messageBoxList) {
            if (!panel) continue;
            const std::string& name = panel->name();
            if (name != ScreenPanelsContainer::SettingMessageBox && name != ScreenPanelsContainer::ExitGameMessageBox)
                continue;
            const auto prefab = Engine::Resources::LoadPrefab(std::string(MainMenuScreens::PrefabFolder) + name);
            if (!prefab) continue;
            const auto copy = Engine::Object::Instantiate(prefab);
            if (const auto frame = copy->transform().Find("Frame")) frame->SetParent(&panel->transform(), false);
            Engine::Object::DestroyImmediate(copy);
        }
    }
    AddLanguages();
    auto setting = Engine::GameObject::Create("GameSettingViewModel");
    setting->SetActive(false);
    setting->AddComponent<GameSettingViewModel>()->inGameSetting = true;
    setting->SetActive(true);
}

// The level's settings box as the level reaches it.
class LevelSettingScreen final : public IGameSettingScreen {
public:
    void BackMessagebox() override
    {
        if (auto setting = GameSettingViewModel::Instance()) setting->BackMessagebox();
    }
    void ExitGameScene() override { GameSettingViewModel::ExitGameScene(); }
};

// The level's ad-reward panel.
void BuildLevelAdReward()
{
    Engine::GameObject::Create("AdRewardViewModel")->AddComponent<AdRewardViewModel>();
}

} // namespace

void RegisterMetaScenes()
{
    // The overlay prefab names the tutorial's components: link them in before any start scene.
    EnsurePrefabTypes();
    Engine::SceneManager::RegisterScene("MainMenu", BuildMainMenu);
    TutorialScenes::RegisterTutorialScenes();
    // A shop purchase waits behind the menu's mask until its reply (or the time-out) ends it.
    // The level reaches the menu's ad offer and its own ad-reward panel through these lookups.
    AdShopOfferLookup() = []() -> IAdShopOffer* {
        const auto screen = AdvertisementViewModel::Instance();
        return screen ? screen.Get() : nullptr;
    };
    AdRewardMessageLookup() = []() -> IAdRewardMessage* {
        const auto panel = AdRewardViewModel::Instance();
        return panel ? panel.Get() : nullptr;
    };
    GameSettingScreenLookup() = []() -> IGameSettingScreen* {
        static LevelSettingScreen screen;
        return Engine::Object::FindObjectOfType<GameSettingViewModel>() ? &screen : nullptr;
    };
    AddLevelSceneBuilder("AdReward", BuildLevelAdReward);
    AddLevelSceneBuilder("GameSetting", BuildLevelSettings);
    // The avatar names of the menu's HeadController, when the tables load with one.
    GameDataSet::Instance().SetHeadNameSource([]() -> std::optional<std::vector<std::string>> {
        const auto head = HeadController::Find();
        if (!head) return std::nullopt;
        return head->headNameList;
    });
    BagManager::SetStartMainMenuMask([] {
        if (auto menu = MainMenuViewModel::Instance()) menu->StartMask();
    });
}

} // namespace Corvane::Zandrel
