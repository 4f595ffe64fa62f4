#include "level/flow/FlowScene.h"

#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationSetting.h"

#include "databinding/DataContext.h"
#include "databinding/DataContextRegister.h"
#include "databinding/PrefabTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Type.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WingmanContainer.h"
#include "level/flow/EventDrivenController.h"
#include "level/flow/GameLevelLoader.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/flow/TimeController.h"
#include "level/flow/TimeScaleController.h"
#include "level/flow/WingmanDropConfig.h"
#include "level/hud/GameEffectViewModel.h"
#include "level/hud/GameGUIInstance.h"
#include "level/road/RoadHelper.h"
#include "ui/localization/TextBinder.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"

#include <string>
#include <vector>

namespace Corvane::Zandrel {

namespace {

constexpr const char* PanelPrefab = "UI/Level/Panel";
constexpr const char* LoadingPanelPrefab = "UI/Level/LoadingPanel";
// The screen state of the running level (the HUD), and the states the level's screens push.
constexpr const char* GameMenuState = "GameMenu";

// The component types the level's panel files name, linked in with the builder.
void EnsurePanelTypes()
{
    Corvane::DataBinding::LinkPrefabTypes();
    (void)Engine::Type::Of<Corvane::DataBinding::TextBinder>();
    (void)Engine::Type::Of<CanvasSortingGroup>();
}

Engine::Ref<Engine::GameObject> CopyPanel(const char* prefab, const std::string& name, Engine::Transform& parent)
{
    const auto original = Engine::Resources::LoadPrefab(prefab);
    if (!original) {
        Engine::Debug::LogError(std::string("Level scene: no prefab ") + prefab);
        return {};
    }
    auto copy = Engine::Object::Instantiate(original, Engine::Ref<Engine::Transform>(&parent), false);
    if (copy) copy->SetName(name);
    return copy;
}

Engine::Ref<Engine::GameObject> MakeCanvas(const std::string& name)
{
    auto canvas = Engine::GameObject::Create(name);
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    return canvas;
}

// The time and pause machine: a curved pause slows the game to a stop in half a second.
void BuildTimeMachine()
{
    auto go = Engine::GameObject::Create("LevelStateMachine");
    go->AddComponent<TimeController>();
    auto slowMotion = go->AddComponent<TimeScaleController>();
    slowMotion->SetDuration(1.0f);
    slowMotion->scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    auto machine = go->AddComponent<LevelStateMachine>();
    machine->pauseCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    machine->curveDuration = 0.5f;
}

EventDrivenController::Action TimelineAction(EventDrivenController::Function function, float time, std::string value)
{
    EventDrivenController::Action action;
    action.function = function;
    action.time = time;
    action.stringValue = std::move(value);
    return action;
}

// The boss section's entrance: its four timelines (the boss hint, the camera on the boss and back,
// the boss's animator triggers, the camera moves) and the speed shapes of the cars.
void SetUpBossSection(LevelController& level)
{
    using F = EventDrivenController::Function;
    level.showBossEnterPrepareEffectControl.actionList = {
        TimelineAction(F::Coded, 0.0f, "DrivenDo_ShowBossIntroMessage"), TimelineAction(F::PlayAudio, 0.0f, "Alart")};
    level.showBossEnterAmendEffectControl.actionList = {TimelineAction(F::Coded, 0.5f, "DrivenDo_SetBossTargetMessage"),
                                                        TimelineAction(F::CameraEffect, 0.5f, "FovEffect")};
    level.showBossEnterAnimEffectControl.actionList = {TimelineAction(F::Coded, 0.0f, "DrivenDo_ShowBossUIAnimMessage"),
                                                       TimelineAction(F::CameraEffect, 2.0f, "ShakeCameraEffect"),
                                                       TimelineAction(F::PlayAudio, 2.0f, "Rush")};
    level.showBossEnterChaseEffectControl.actionList = {
        TimelineAction(F::Coded, 0.0f, "DrivenDo_ShowBossMoveAnimMessage"),
        TimelineAction(F::CameraEffect, 0.0f, "RotateCameraEffect")};
    // The player car closes in fast and settles at the battle speed; the boss pulls ahead while it
    // comes in.
    level.showBossBaseSpeed = level.battleBossSpeed;
    level.showBossPlayerCarSpeedCurve =
        Engine::AnimationCurve::EaseInOut(0.0f, 1.5f, level.showBossChaseDuration, 1.0f);
    level.showBossAICarSpeedCurve = Engine::AnimationCurve::Constant(0.0f, level.showBossEnterAmendDuration, 1.0f);
    level.showBossSpeedUpValueCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.5f, 0.25f);
    level.showBossSpeedUpValueCurve.AddKey(level.showBossChaseDuration, 0.0f);
    level.winAnimBaseSpeed = level.battleBossSpeed;
    level.winAnimPlayerSpeedCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 3.0f, 1.5f);
}

Engine::Ref<LevelController> BuildLevelController()
{
    auto go = Engine::GameObject::Create("LevelController");
    go->SetActive(false);
    auto level = go->AddComponent<LevelController>();
    auto child = [&go](const char* name) {
        auto node = Engine::GameObject::Create(name);
        node->transform().SetParent(&go->transform(), false);
        return node;
    };
    level->dynamicGroup = Engine::Ref<Engine::Transform>(&child("DynamicGroup")->transform());
    level->wingmanGroupNode = child("WingmanGroup");
    // One warning marker per road, carried along the road by the hint node.
    auto hints = child("MissileHint");
    level->missileHintNode = Engine::Ref<Engine::Transform>(&hints->transform());
    for (int32_t road = 0; road < 5; ++road) {
        auto marker = Engine::GameObject::Create("MissileHint_Road" + std::to_string(road + 1));
        marker->transform().SetParent(&hints->transform(), false);
        marker->transform().SetLocalPosition(Engine::Vector3(RoadHelper::calcuateXFromLane(road), 0.05f, 0.0f));
        marker->SetActive(false);
        level->onGroundMissileHintConfig.push_back({static_cast<RoadNumberID>(road), marker, -1.0f});
    }
    // Every shipped wingman may drop, all equally likely; only those the player owns count.
    for (const auto& [id, wingman] : GameDataSet::Instance().wingmanDictionary)
        if (wingman && !wingman->AssetName.empty())
            level->wingmanDropConfig.push_back({wingman->AssetName, 1.0f, 0.0f});
    go->SetActive(true);
    SetUpBossSection(*level);
    return level;
}

// The HUD's anchors on their canvas, the effect view model, and the boxes the level opens. The
// canvas goes into the context for the builders that put their objects on it.
void BuildHud(LevelContext& context)
{
    // Touches reach the HUD's buttons through the scene's event system (the input also switches it
    // off while a tutorial holds the screen).
    if (!Engine::Object::FindObjectOfType<Engine::EventSystem>())
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto canvas = MakeCanvas("GameGUICanvas");
    Engine::Transform& root = canvas->transform();
    std::vector<Engine::Ref<Engine::GameObject>> panels;
    auto hud = CopyPanel(PanelPrefab, GameMenuState, root);
    if (hud) panels.push_back(hud);
    std::vector<std::shared_ptr<ScreenManagerEx::ScreenState>> states;
    auto addState = [&states](const std::string& name, Engine::Ref<Engine::GameObject> panel) {
        auto state = std::make_shared<ScreenManagerEx::ScreenState>();
        state->name = name;
        if (panel) state->panels.push_back(panel);
        states.push_back(state);
    };
    addState(GameMenuState, hud);
    for (const char* name : {ScreenPanelsContainer::ReviveMenu, ScreenPanelsContainer::SettlementMenu}) {
        auto panel = CopyPanel(PanelPrefab, name, root);
        if (panel) panels.push_back(panel);
        addState(name, panel);
    }
    std::vector<Engine::Ref<Engine::GameObject>> boxes;
    for (const char* name :
         {ScreenPanelsContainer::StartGamePropMessageBox, ScreenPanelsContainer::SettingMessageBox,
          ScreenPanelsContainer::BattleWinKingMessageBox, ScreenPanelsContainer::ChooseChallengeKingMessageBox,
          ScreenPanelsContainer::ExitGameMessageBox})
        if (auto box = CopyPanel(PanelPrefab, name, root)) {
            panels.push_back(box);
            boxes.push_back(box);
        }

    auto screensGo = Engine::GameObject::Create("ScreenManager");
    screensGo->SetActive(false);
    auto screens = screensGo->AddComponent<ScreenManagerEx>();
    screens->panels = panels;
    screens->screenStates = states;
    screens->startState = GameMenuState;
    screensGo->SetActive(true);
    auto boxesGo = Engine::GameObject::Create("MessageBoxManager");
    boxesGo->SetActive(false);
    boxesGo->AddComponent<MessageBoxManager>()->messageBoxList = boxes;
    boxesGo->SetActive(true);

    auto anchorsGo = Engine::GameObject::Create("GameGUIInstance");
    anchorsGo->SetActive(false);
    anchorsGo->transform().SetParent(&root, false);
    auto anchors = anchorsGo->AddComponent<GameGUIInstance>();
    auto deadFx = Engine::GameObject::Create("DeadEffectPivot");
    deadFx->transform().SetParent(&anchorsGo->transform(), false);
    anchors->deadEffectPivot = deadFx;
    anchorsGo->SetActive(true);
    context.hudCanvas = Engine::Ref<Engine::Transform>(&root);
    Engine::GameObject::Create("GameEffectViewModel")->AddComponent<GameEffectViewModel>();
}

} // namespace

void BuildFlowScene(LevelContext& context)
{
    EnsurePanelTypes();
    // Haptic feedback of the level (an enemy's death, the car bouncing on the ground). The manager
    // keeps itself across scene loads: only the first level scene without one makes it.
    if (!Engine::Object::FindObjectOfType<VibrationManager>()) {
        auto vibration = Engine::GameObject::Create("VibrationManager");
        vibration->SetActive(false);
        vibration->AddComponent<VibrationManager>()->setting = VibrationSetting::Load();
        vibration->SetActive(true);
    }
    // The boxes start before the controller opens the start box.
    BuildHud(context);
    BuildTimeMachine();
    context.levelController = BuildLevelController();
}

void BuildBossSectionLight()
{
    auto level = LevelController::Instance();
    auto light = Engine::Object::FindObjectOfType<Engine::Light>();
    if (level && light) level->globalLight = Engine::Ref<Engine::Transform>(&light->transform());
}

void BuildLevelLoaderScene()
{
    EnsurePanelTypes();
    auto canvas = MakeCanvas("LevelLoaderCanvas");
    auto panel = CopyPanel(LoadingPanelPrefab, "LoadingPanel", canvas->transform());
    auto go = Engine::GameObject::Create("GameLevelLoader");
    go->SetActive(false);
    auto loader = go->AddComponent<GameLevelLoader>();
    loader->loadingPanel = panel;
    go->SetActive(true);
}

} // namespace Corvane::Zandrel
