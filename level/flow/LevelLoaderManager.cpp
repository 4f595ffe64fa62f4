/*
 * Carries the names of the scenes to load across a scene switch: LoadScene stores them in a static
 * that outlives the scenes, and SceneSequence reads them back.
 */
#include "level/flow/LevelLoaderManager.h"

#include "engine/SceneManager.h"

namespace {
std::vector<std::string>& Sequence()
{
    static std::vector<std::string> sequence;
    return sequence;
}
} // namespace

void LevelLoaderManager::LoadScene(const std::string& sceneName)
{
    LoadScene(std::vector<std::string>{sceneName});
}

void LevelLoaderManager::LoadScene(const std::vector<std::string>& sceneNames)
{
    Sequence() = sceneNames;
    Engine::SceneManager::LoadScene(LoaderSceneName);
}

const std::vector<std::string>& LevelLoaderManager::SceneSequence()
{
    return Sequence();
}
