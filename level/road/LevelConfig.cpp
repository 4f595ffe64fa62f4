#include "level/road/LevelConfig.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "level/road/Chunk.h"

#include <algorithm>

void LevelConfig::LoadFileName(const std::string& pathName, const Engine::Ref<Engine::GameObject>& templateInstance,
                               const std::string& sceneStyle, bool isChunk)
{
    auto it = std::find_if(sceneStyleList.begin(), sceneStyleList.end(),
                           [&](const SceneStyle& s) { return s.sceneStyle == sceneStyle; });
    if (it == sceneStyleList.end()) {
        sceneStyleList.push_back(SceneStyle{sceneStyle, {}, {}});
        it = std::prev(sceneStyleList.end());
    }
    const std::string name = templateInstance ? templateInstance->name() : std::string();
    if (isChunk && (!templateInstance || !templateInstance->GetComponent<Chunk>()))
        Engine::Debug::LogError("Template without Chunk in style " + pathName + "/" + sceneStyle + ": " + name);
    if (std::find(it->chunkNameList.begin(), it->chunkNameList.end(), name) != it->chunkNameList.end())
        Engine::Debug::LogError("Duplicate template " + name);
    it->chunkNameList.push_back(name);
    it->levelTemplateList.push_back(templateInstance);
}
