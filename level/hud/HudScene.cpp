#include "level/hud/HudScene.h"

#include "databinding/PrefabTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Layout.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/flow/LevelContext.h"
#include "level/hud/ComboController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/hud/ScoreAddController.h"
#include "ui/localization/TextBinder.h"

namespace Corvane::Zandrel {

namespace {
// Counts shown from this many kills on, and the shipped title image of each milestone.
constexpr int32_t MinComboNumber = 3;
constexpr float ComboWaitTime = 3.0f;
const ComboController::ComboTitleConfig ComboTitles[] = {
    {5, "TNT_jili_1"},  {10, "TNT_jili_2"}, {20, "TNT_jili_3"},
    {30, "TNT_jili_4"}, {50, "TNT_jili_5"}, {100, "TNT_jili_6"},
};
// Where the pop-ups appear on the HUD canvas (screen units, lower left).
constexpr float PopUpX = 420.0f;
constexpr float PopUpY = 900.0f;
constexpr const char* HudPanelPrefab = "UI/Level/HudPanel";
// The HUD's screen state panel, made by the flow builder.
constexpr const char* GameMenuPanel = "GameMenu";

Engine::Ref<Engine::GameObject> Child(const char* name, Engine::Transform* parent)
{
    auto go = Engine::GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

// The component types the HUD panel file names, linked in with the builder (the level runs without
// the menus, which link most of them).
void EnsureHudTypes()
{
    Corvane::DataBinding::LinkPrefabTypes();
    namespace Binding = Corvane::DataBinding;
    (void)Engine::Type::Of<Binding::TextBinder>();
    (void)Engine::Type::Of<Engine::VerticalLayoutGroup>();
    (void)Engine::Type::Of<Engine::LayoutElement>();
}
} // namespace

void BuildHudScene(LevelContext& context)
{
    EnsureHudTypes();
    auto anchors = GameGUIInstance::Instance();
    Engine::Transform* canvas = context.hudCanvas.Get();
    // The kill combo, and the run's missions: the sub-levels name no missions of their own, so the
    // list starts empty and only the KPI values of the run count.
    auto combo = Engine::GameObject::Create("ComboController")->AddComponent<ComboController>();
    auto missions = Engine::GameObject::Create("InGameMissionViewModel")->AddComponent<InGameMissionViewModel>();
    if (anchors) {
        anchors->comboController = combo;
        anchors->inGameMissionViewModel = missions;
    }

    auto menu = Child("GameMenuViewModel", canvas);
    menu->AddComponent<GameMenuViewModel>();

    auto pops = Child("ScoreAddController", canvas);
    pops->SetActive(false);
    auto controller = pops->AddComponent<ScoreAddController>();
    controller->screenOffset = Engine::Vector3(PopUpX, PopUpY, 0.0f);
    pops->SetActive(true);

    if (!anchors) return;
    // The HUD's texts go on the running level's panel, shown with its screen state.
    Engine::Transform* panel = nullptr;
    if (canvas)
        for (int32_t i = 0; i < canvas->childCount(); ++i)
            if (canvas->GetChild(i).gameObject().name() == GameMenuPanel) panel = &canvas->GetChild(i);
    if (const auto prefab = Engine::Resources::LoadPrefab(HudPanelPrefab); prefab && panel)
        Engine::Object::Instantiate(prefab, Engine::Ref<Engine::Transform>(panel), false);
    else
        Engine::Debug::LogError(std::string("Level scene: no HUD panel ") + HudPanelPrefab);
    combo->minComboNumber = MinComboNumber;
    combo->maxWaitTime = ComboWaitTime;
    combo->comboTitleConfig.assign(std::begin(ComboTitles), std::end(ComboTitles));
    if (canvas) combo->transform().SetParent(canvas, false);
    if (canvas) missions->transform().SetParent(canvas, false);
}

} // namespace Corvane::Zandrel
