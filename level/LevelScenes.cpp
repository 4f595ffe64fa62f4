#include "level/LevelScenes.h"

#include "engine/SceneManager.h"
#include "level/camera/CameraScene.h"
#include "level/enemies/EnemiesScene.h"
#include "level/flow/FlowScene.h"
#include "level/render/RenderScene.h"
#include "level/road/RoadScene.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Corvane::Zandrel {

namespace {

std::vector<std::pair<std::string, LevelSceneBuilder>>& AddedBuilders()
{
    static std::vector<std::pair<std::string, LevelSceneBuilder>> builders;
    return builders;
}

void BuildGameScene()
{
    BuildFlowScene();
    BuildCameraScene();
    BuildRenderScene();
    BuildRoadScene();
    BuildEnemiesScene();
    // A builder may add or remove builders: run a copy.
    const auto added = AddedBuilders();
    for (const auto& [name, builder] : added) builder();
}

} // namespace

void AddLevelSceneBuilder(const std::string& name, LevelSceneBuilder builder)
{
    auto& builders = AddedBuilders();
    auto it = std::find_if(builders.begin(), builders.end(), [&](const auto& entry) { return entry.first == name; });
    if (!builder) {
        if (it != builders.end()) builders.erase(it);
        return;
    }
    if (it != builders.end())
        it->second = std::move(builder);
    else
        builders.emplace_back(name, std::move(builder));
}

void RegisterLevelScenes()
{
    Engine::SceneManager::RegisterScene("GameScene", BuildGameScene);
}

} // namespace Corvane::Zandrel
