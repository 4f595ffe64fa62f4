#pragma once
// DropController: a drop of pickups (the player car holds two, for a revive and for a won fever
// group; an enemy car one for its hits and one for its death). Drop() spawns, at the controller's
// position, every always-drop entry of the running kind of level and one random entry drawn by
// weight, which then drops with its own probability. Each unit is taken from the road element pool
// under the level's dynamic group, unless the pickup's drop condition or the DropManager's limits
// refuse it. Normal levels use drops/randomDrops; the other kinds the first levelTypeDropDatas entry
// of their kind (none: nothing drops). Random draws come from Engine::Random.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Corvane::Zandrel {
class IModifierController;
}

class DropController : public Engine::Cloneable<DropController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DropController)

    DropController();
    DropController(const DropController& other);
    ~DropController() override;

    // An entry that always drops: number plus a whole number in [-numberRandom, numberRandom).
    struct DropData {
        ZANDREL_TYPE(DropData)
        Engine::Ref<Engine::GameObject> dropItem;
        int32_t number = 1;
        int32_t numberRandom = 0;
        int32_t DrawCount() const;
    };
    // An entry of the random pool; normalizedWeight is the running share of the weights up to it.
    struct RandomDropData {
        ZANDREL_TYPE(RandomDropData)
        Engine::Ref<Engine::GameObject> dropItem;
        int32_t number = 1;
        int32_t numberRandom = 0;
        float probability = 1.0f;
        float weight = 1.0f;
        float normalizedWeight = 0.0f;
        int32_t DrawCount() const;
    };
    // The lists of one other kind of level; its normalizedWeight values come with the data.
    struct LevelTypeDropData {
        ZANDREL_TYPE(LevelTypeDropData)
        Corvane::Zandrel::StartLevelType startLevelType = Corvane::Zandrel::StartLevelType::None;
        std::vector<DropData> drops;
        std::vector<RandomDropData> randomDrops;
        bool enableClosePlayer = false; // not read: the controller's own flag applies
    };

    // ---- scene settings ----
    bool enableDebug = false;
    std::vector<DropData> drops;
    std::vector<RandomDropData> randomDrops;
    bool enableClosePlayer = false;
    std::vector<LevelTypeDropData> levelTypeDropDatas;
    // Handed to every spawned pickup.
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier;

    virtual void Drop();
    void TestDropItem() { Drop(); }
    // Turns the weights of randomDrops into running shares; all weights 0 logs "Invalid weight".
    void NormalizeWeights();

protected:
    void Start() override;

private:
    void Spawn(const Engine::Ref<Engine::GameObject>& templateObject, int32_t count);
    void DropRandom(const std::vector<RandomDropData>& pool);
    bool normalized = false;
};
