#pragma once
// GameElementPoint: a marker point below a chunk template that says what is put on the road and
// where. totalDistance is its distance along the chunk's centre chain from the chunk's start
// (prepared with the template); distanceToStart is its road distance from the start of the chunk
// the player car is in, which the road keeps on the same base as the car's calculatedDistance.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <vector>

class Chunk;
namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

class GameElementPoint : public Engine::Cloneable<GameElementPoint, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameElementPoint)
    ZANDREL_NESTED_ENUM(PointType, int32_t, (NormalElement, 0)(TriggeredElement, 1)(EnemyElement, 2)(CollectElement, 3))

    PointType pointType = PointType::NormalElement;
    Engine::Ref<Engine::GameObject> template_;
    // Triggered points: the distance ahead of the car at which the element fires, or its own
    // trigger volume instead.
    float triggerDistance = 0.0f;
    bool usePhysicsTrigger = false;
    // Enemy points: their own spawn distance.
    bool overrideSpawnDistance = false;
    float spawnDistance = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> effectedObjects;
    float totalDistance = 0.0f;
    float distanceToStart = 0.0f;
    Engine::Ref<Chunk> owner;

    // distanceToStart minus the player car's calculatedDistance (the car at 0 when there is none).
    float Distance2Player() const;
    // The template an enemy point spawns: `template_`, unless a kind says otherwise.
    virtual Engine::Ref<Engine::GameObject> GetValidTemplate() const { return template_; }
    // The points found on effectedObjects.
    std::vector<Engine::Ref<GameElementPoint>> GetDynamicInstances() const;
    // Orders points by totalDistance ascending.
    static bool Compare(const Engine::Ref<GameElementPoint>& x, const Engine::Ref<GameElementPoint>& y);
};

class CampaignElementPoint : public Engine::Cloneable<CampaignElementPoint, GameElementPoint> {
public:
    ZANDREL_OBJECT(CampaignElementPoint)
    Engine::Ref<Engine::GameObject> nonCampaignReplaceTemplate;
    Engine::Ref<Engine::GameObject> GetValidTemplate() const override { return template_; }
};

class LevelExpElementPoint : public Engine::Cloneable<LevelExpElementPoint, GameElementPoint> {
public:
    ZANDREL_OBJECT(LevelExpElementPoint)
    Engine::Ref<Engine::GameObject> noLevelExpPackageReplaceTemplate;
    Engine::Ref<Engine::GameObject> GetValidTemplate() const override { return noLevelExpPackageReplaceTemplate; }
};

class FeverEnemyGroupPoint : public Engine::Cloneable<FeverEnemyGroupPoint, GameElementPoint> {
public:
    ZANDREL_OBJECT(FeverEnemyGroupPoint)
    float shootIntervalFactor = 0.5f;
    // Where the members stand (position, rotation and scale of each).
    std::vector<Engine::Ref<Engine::Transform>> feverEnemyPoints;
};
