/*
 * Registers the recipes of two scenes with the scene manager and assembles "GameScene" when its
 * recipe runs. Each run begins with LevelContext::Begin() and passes that one context by reference
 * to nearly every builder, which is how the separately built parts share state.
 */
#include "level/LevelScenes.h"

#include "core/scene/SceneBuilderList.h"
#include "engine/SceneManager.h"
#include "level/camera/CameraScene.h"
#include "level/enemies/EnemiesScene.h"
#include "level/flow/FlowScene.h"
#include "level/flow/LevelContext.h"
#include "level/hud/HudScene.h"
#include "level/input/InputScene.h"
#include "level/items/ItemsScene.h"
#include "level/player/PlayerScene.h"
#include "level/render/RenderScene.h"
#include "level/road/RoadScene.h"
#include "level/screens/ScreensScene.h"
#include "level/weapons/WeaponsScene.h"

#include <utility>

namespace Corvane::Zandrel {

namespace {

// The list belongs to the process, not to a scene, so an added builder runs again at every build
// of "GameScene" until it is replaced or removed.
SceneBuilderList& AddedBuilders()
{
    static SceneBuilderList builders;
    return builders;
}

void BuildGameScene()
{
    // One context for the level: its run, its events and its controllers.
    LevelContext& context = LevelContext::Begin();
    BuildInputScene(context);
    BuildFlowScene(context);
    BuildHudScene(context);
    BuildScreensScene(context);
    RegisterRenderComponents(); // the camera's screen effects and their materials
    BuildCameraScene(context);
    BuildRenderScene(context);
    BuildBossSectionLight();
    BuildRoadScene(context);
    BuildEnemiesScene(context);
    BuildWeaponsScene(context);
    BuildItemsScene(context);
    BuildPlayerScene(context);
    // Runs last, so added builders can rely on the objects the fixed builders have made. They get
    // no context argument.
    AddedBuilders().Run();
}

} // namespace

void AddLevelSceneBuilder(const std::string& name, LevelSceneBuilder builder)
{
    AddedBuilders().Set(name, std::move(builder));
}

void RegisterLevelScenes()
{
    Engine::SceneManager::RegisterScene("GameScene", BuildGameScene);
    Engine::SceneManager::RegisterScene("LevelLoader", BuildLevelLoaderScene);
}

} // namespace Corvane::Zandrel
