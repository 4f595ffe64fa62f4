/*
 * Turns a JSON text resource into lists of loaded prefabs grouped by style. Load walks the styles
 * and their template paths in file order and hands each prefab to LoadFileName, which finds or
 * adds the style and appends to its two lists.
 */
#include "level/road/LevelConfig.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/road/Chunk.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::shared_ptr<LevelConfig> LevelConfig::Load(const std::string& path, bool isChunk)
{
    const auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Debug::LogError("LevelConfig " + path + ": not found");
        return nullptr;
    }
    auto config = std::make_shared<LevelConfig>();
    try {
        // parse() throws on bad syntax, at() on a missing key and get() on a wrong type, so the
        // one handler below covers them all; entries gathered before the throw are dropped with
        // the config.
        const auto json = nlohmann::json::parse(*text);
        for (const auto& style : json.at("sceneStyleList")) {
            const auto name = style.at("sceneStyle").get<std::string>();
            for (const auto& templatePath : style.at("levelTemplateList")) {
                const auto prefab = templatePath.get<std::string>();
                config->LoadFileName(path, Engine::Resources::LoadPrefab(prefab), name, isChunk);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        Engine::Debug::LogError("LevelConfig " + path + ": " + e.what());
        return nullptr;
    }
    return config;
}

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
    // Both lists grow together, so an index means the same template in each. Templates that failed
    // to load share the empty name, so a second one in a style also logs as a duplicate.
    it->chunkNameList.push_back(name);
    it->levelTemplateList.push_back(templateInstance);
}
