/*
 * Answers whether a pickup template may drop now, from the configs and from what has been
 * collected and still lies on the road. BuildTable indexes the configs by template name on Awake;
 * TryDropItem only reads, while CollectDropItem and the two list methods change the state it
 * reads.
 */
#include "level/items/DropManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <algorithm>

ZANDREL_REFLECT_STRUCT(DropManager::DropConfig)
{
    setting("dropItem", &DropManager::DropConfig::dropItem);
    setting("dropTimeSpan", &DropManager::DropConfig::dropTimeSpan);
    setting("dropMaxCount", &DropManager::DropConfig::dropMaxCount);
}

ZANDREL_REFLECT(DropManager, Engine::MonoBehaviour)
{
    setting("configs", &DropManager::configs);
}

std::string DropManager::TemplateName(const std::string& objectName)
{
    static constexpr std::string_view clone = "(Clone)";
    std::string name = objectName;
    // Loops because a copy of a copy carries the ending more than once: "Coin(Clone)(Clone)"
    // becomes "Coin".
    while (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.resize(name.size() - clone.size());
    return name;
}

Engine::Ref<DropManager> DropManager::Find()
{
    return Engine::SceneInstance<DropManager>::Get();
}

Engine::Ref<DropManager> DropManager::Instance()
{
    return Engine::SceneInstance<DropManager>::Get({.name = "DropManager"});
}

void DropManager::Awake()
{
    Engine::SceneInstance<DropManager>::Register(this);
    BuildTable();
}

void DropManager::OnDisable()
{
    Engine::SceneInstance<DropManager>::Unregister(this);
}

void DropManager::BuildTable()
{
    dropConfigDictionary.clear();
    // The table stores positions in configs, so the order of configs must not change afterwards.
    // Of two configs with the same item name, the first is kept.
    for (size_t i = 0; i < configs.size(); ++i)
        if (configs[i].dropItem) dropConfigDictionary.emplace(configs[i].dropItem->name(), i);
    collectableList.clear();
}

const DropManager::DropConfig* DropManager::FindConfig(const std::string& templateName) const
{
    const auto it = dropConfigDictionary.find(TemplateName(templateName));
    return it == dropConfigDictionary.end() ? nullptr : &configs[it->second];
}

bool DropManager::TryDropItem(const Engine::Ref<Engine::GameObject>& templateObject) const
{
    if (!templateObject) return false;
    const DropConfig* config = FindConfig(templateObject->name());
    // A template without a config has no limits.
    if (!config) return true;
    const float now = Engine::Time::time();
    // The span runs from the last collection, not from the last spawn: with a span of 5 and a
    // pickup collected at 20, drops are refused until 25. The far negative start value lets the
    // first one through.
    if (now - config->lastDropTime < config->dropTimeSpan) return false;
    // A maximum of zero lifts only the count limits; the time span above still applies.
    if (config->dropMaxCount == 0) return true;
    return config->dropCount < config->dropMaxCount &&
           static_cast<int32_t>(collectableList.size()) < config->dropMaxCount;
}

void DropManager::CollectDropItem(const std::string& templateName)
{
    const auto it = dropConfigDictionary.find(TemplateName(templateName));
    if (it == dropConfigDictionary.end()) return;
    DropConfig& config = configs[it->second];
    ++config.dropCount;
    config.lastDropTime = Engine::Time::time();
}

void DropManager::AddDropItemInCollectableList(const Engine::Ref<Engine::GameObject>& object)
{
    if (!object || !FindConfig(object->name())) return;
    // An object that is already listed is not counted twice.
    if (std::find(collectableList.begin(), collectableList.end(), object) != collectableList.end()) return;
    collectableList.push_back(object);
}

void DropManager::RemoveDropItemInCollectableList(const Engine::GameObject& object)
{
    // References whose object is gone are cleared out on the same pass.
    std::erase_if(collectableList, [&object](const auto& o) { return !o || o.Get() == &object; });
}
