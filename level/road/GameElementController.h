#pragma once
// GameElementController: the level's road element spawner and the owner of its shared ObjectPool.
//
// Placed chunks hand over their marker points; each kind waits in its own FIFO queue until the
// point is close enough ahead of the player car (normal and triggered points within
// visibleDistance, enemy points within enemyVisibleDistance or their own spawnDistance; enemy
// points nearer than abandonEnemyDistance are dropped), then its object is taken from the pool and
// put at the point. One spawn task runs per frame, rotating Enemy, GPE, TriggerGPE; the effect
// steps (chunk effects, effects lent to road decorations, their recycling) run every frame after
// it. Spawned triggered elements fire once their point is within its triggerDistance.
//
// Objects taken with CreatFromPool are tracked and handed back once they are more than 40 behind,
// 300 ahead or 5 to either side of the car; at most 21 are examined per frame.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/road/Chunk.h"

#include <cstdint>
#include <deque>
#include <vector>

class GameElementPoint;
class GfxController;
class ITriggeredGameElement;
class ObjectPool;
namespace Engine {
class GameObject;
class Spline;
class Transform;
} // namespace Engine

class GameElementController : public Engine::Cloneable<GameElementController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameElementController)
    enum class TaskName : int32_t { Collect = 0, GPE = 1, Enemy = 2, Particle = 3, TriggerGPE = 4 };
    struct PreloadConfig {
        ZANDREL_TYPE(PreloadConfig)
        Engine::Ref<Engine::GameObject> template_;
        int32_t count = 1;
    };
    struct TriggerItem {
        Engine::Ref<GameElementPoint> elementPoint;
        Engine::Ref<Engine::Object> triggerObject; // the component that implements the element
        ITriggeredGameElement* triggerElement = nullptr;
    };
    struct ParticleProxyItem {
        Engine::Ref<GfxController> owner;
        Engine::Ref<Engine::GameObject> template_;
        bool overrideDistance = false;
        float distance = 0.0f;
    };

    static constexpr int32_t ParticleSystemCapacity = 3;
    static constexpr int32_t kTrackedPerFrame = 21;

    GameElementController() = default;
    GameElementController(const GameElementController&) = delete;

    // The stored instance, else the one in the scene (stored); none logs
    // "Can not find GameElementController instance".
    static Engine::Ref<GameElementController> Instance();

    // Settings.
    bool disableSpawn = false;
    float visibleDistance = 100.0f;
    float enemyVisibleDistance = 75.0f;
    float abandonEnemyDistance = 10.0f;
    float fxVisibleDistance = 80.0f;
    float fxDisableDistance = 10.0f;
    float particleMaxLifeTime = 5.0f;
    Engine::Ref<ObjectPool> pool;
    std::vector<PreloadConfig> generalTemplates;
    std::vector<PreloadConfig> preloadTemplates;

    // State.
    std::deque<Engine::Ref<GameElementPoint>> nomalElementQueue;
    std::deque<Engine::Ref<GameElementPoint>> triggeredSpawnQueue;
    std::deque<Engine::Ref<GameElementPoint>> enemySpawnQueue;
    std::deque<Engine::Ref<GameElementPoint>> collectSpawnQueue;
    std::deque<TaskName> taskQueue;
    std::vector<Engine::Ref<Engine::GameObject>> roadObjectList;
    int32_t lastIndex = 0;
    std::vector<TriggerItem> triggerItemList;
    std::deque<Chunk::ChunkManagedParticle> particleCreateQueue;
    std::deque<ParticleProxyItem> particleProxyQueue;
    std::deque<Engine::Ref<Engine::GameObject>> particleRecycleQueue;
    float timer = 0.0f;

    void AddGameElementPoint(const std::vector<Engine::Ref<GameElementPoint>>& points);
    void AddParticleElementPoint(const std::vector<Chunk::ChunkManagedParticle>& points,
                                 const Engine::Ref<Chunk>& owner);
    // A tracked instance (a new copy without a pool).
    Engine::Ref<Engine::GameObject> CreatFromPool(const Engine::Ref<Engine::GameObject>& templateObject);
    // An untracked instance.
    Engine::Ref<Engine::GameObject> GetFreeObject(const Engine::Ref<Engine::GameObject>& templateObject);
    // Forgets a tracked object and hands it back (destroys it without a pool).
    void ReturnToPool(const Engine::Ref<Engine::GameObject>& object);
    // A pooled effect (at most ParticleSystemCapacity per template) played under parentNode; none
    // when the template is missing or all its instances are in use.
    Engine::Ref<Engine::GameObject> PlayParticle(const Engine::Ref<Engine::GameObject>& templateObject,
                                                 const Engine::Ref<Engine::Transform>& parentNode);
    void StopParticle(const Engine::Ref<Engine::GameObject>& effect);
    // As PlayParticle; the effect is also recycled by distance and lifetime.
    Engine::Ref<Engine::GameObject> PlayParticleStaticNumber(const Engine::Ref<Engine::GameObject>& templateObject,
                                                             const Engine::Ref<Engine::Transform>& parentNode);
    // A road decoration asks for an effect once the car comes within reach.
    void RegisterParticle(const Engine::Ref<Engine::GameObject>& templateObject, GfxController& owner,
                          bool overrideDistance, float distance);
    void RemoveTriggerItem(const Engine::Ref<GameElementPoint>& point);
    bool HasBlockOnRoad() const;
    bool CheckContainsInGeneral(const Engine::Ref<Engine::GameObject>& templateObject) const;
    // The pool frees nothing of its own accord, so there is nothing to release.
    void DeleteUnusedResource() {}
    // The chunk's spline that passes nearest to a world position (none when no spline is ready).
    static Engine::Ref<Engine::Spline> LaneSplineAt(const Chunk& chunk, Engine::Vector3 position);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Register(const Engine::Ref<Engine::GameObject>& templateObject, int32_t preload, bool grow, int32_t capacity);
    void UpdateRecycleTask();
    void SpawnNormal();
    void SpawnEnemy();
    // An enemy point's object: a fever group (untracked, its members spawned) or an enemy car
    // (tracked, given its level attributes).
    void SpawnEnemyAt(const GameElementPoint& point);
    void SpawnTriggered();
    void UpdateTigger();
    void UpdateChunkParticles();
    void UpdateParticleProxies();
    void UpdateParticleRecycle();
    void Place(Engine::GameObject& instance, const GameElementPoint& point,
               const Engine::Ref<Engine::Transform>& parent);
};
