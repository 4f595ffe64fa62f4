#pragma once
// DropManager: the level's limits on how often a pickup template drops, and the list of drops
// lying on the road. What the pickups use so far: the collection counts (CollectDropItem), the
// live list (added by drops, removed when a pickup is disabled) and TryDropItem.
//
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

class DropManager : public Engine::Cloneable<DropManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DropManager)

    struct DropConfig {
        ZANDREL_TYPE(DropConfig)
        Engine::Ref<Engine::GameObject> dropItem;
        float dropTimeSpan = 0.0f;
        int32_t dropMaxCount = 0;
        float lastDropTime = -1.0e9f;
        int32_t dropCount = 0;
    };

    static Engine::Ref<DropManager> Instance();
    // The same without the log line.
    static Engine::Ref<DropManager> Find();

    std::vector<DropConfig> configs;

    bool TryDropItem(const Engine::Ref<Engine::GameObject>& templateObject) const;
    void CollectDropItem(const std::string& templateName);
    void AddDropItemInCollectableList(const Engine::Ref<Engine::GameObject>& object);
    void RemoveDropItemInCollectableList(const Engine::GameObject& object);
    const std::vector<Engine::Ref<Engine::GameObject>>& CollectableList() const { return collectableList; }
    // Names of objects and of their pooled copies ("(Clone)" ends are left out) find one config.
    const DropConfig* FindConfig(const std::string& templateName) const;
    static std::string TemplateName(const std::string& objectName);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void BuildTable();
    std::map<std::string, size_t> dropConfigDictionary;
    std::vector<Engine::Ref<Engine::GameObject>> collectableList;
};
