#pragma once
// Chunk: the component on every road piece template; instances are pooled. It holds the piece's
// nodes, its five lanes (the centre lane's pieces in driving order; the left and right lanes hang
// off each piece through their Lane links), its marker points, the trigger that tells the road
// that the player car has entered it, and the joining of its lane splines to the previous chunk.
//
// A placed chunk joins its centre lane to the previous chunk on its first frame whose splines are
// initialised (LagacySplineConnect, every frame until done). Entering: a trigger contact with an
// object tagged "Player" (on the chunk's object, or relayed by a ChunkTrigger on the trigger's
// collider) while the chunk is in use and not yet entered.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "level/road/GameElementPoint.h"

#include <cstdint>
#include <string>
#include <vector>

class Lane;
class GameElementPoint;
namespace Engine {
class Collider;
class GameObject;
class Spline;
class SplineControlPoint;
class Transform;
} // namespace Engine

class Chunk : public Engine::Cloneable<Chunk, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Chunk)
    static constexpr int32_t LaneCount = 5;

    // A pooled effect placed with the chunk at a marker position.
    struct ChunkManagedParticle {
        Engine::Ref<Engine::Spline> spline;
        Engine::Ref<Engine::Transform> parentNode;
        Engine::Ref<Engine::GameObject> particleTemplate;
        Engine::Vector3 localPosition;
        Engine::Vector3 localScale = Engine::Vector3(1, 1, 1);
        Engine::Quaternion localRotation = Engine::Quaternion::identity();
        float totalDistance = 0.0f;
        float distanceToStart = 0.0f;
        Engine::Ref<Chunk> owner;

        // Same template under the same parent node.
        bool operator==(const ChunkManagedParticle& other) const
        {
            return particleTemplate == other.particleTemplate && parentNode == other.parentNode;
        }
        float Distance2Player() const { return 0.0f; }
        // Authoring: spline and totalDistance from the nearest spline of the centre chain.
        void FindNearnestSpline(const Engine::Ref<Engine::Spline>& startSpline,
                                const std::vector<Engine::Ref<Engine::Spline>>& nextSplines);
        void SetupTransform(Engine::Transform& target) const;
    };
    // Orders records by totalDistance ascending.
    struct ParticleComparer {
        bool operator()(const ChunkManagedParticle& x, const ChunkManagedParticle& y) const
        {
            return x.totalDistance < y.totalDistance;
        }
    };
    struct ConnectPointsPeer {
        Engine::Ref<Engine::SplineControlPoint> firstNode;
        Engine::Ref<Engine::SplineControlPoint> nextNode;
    };

    Chunk() = default;

    // Template settings.
    Engine::Ref<Engine::Transform> chunkModelNode;
    Engine::Ref<Engine::Transform> startNode;
    Engine::Ref<Engine::Transform> endNode;
    // The first piece of the centre lane; further centre pieces follow in `extraLanes`.
    Engine::Ref<Lane> centerLane;
    std::vector<Engine::Ref<Lane>> extraLanes;
    std::vector<ConnectPointsPeer> connectPointsPeer;
    Engine::Ref<Engine::Transform> trigger;
    float distance = 0.0f;
    float startTriggerDistance = 0.0f;
    std::vector<Engine::Ref<GameElementPoint>> elementsPoints;
    std::vector<ChunkManagedParticle> particleList;
    // Every spline of the chunk; filled from the chunk's children when a template leaves it empty.
    std::vector<Engine::Ref<Engine::Spline>> splines;
    std::vector<Engine::Ref<Engine::GameObject>> artRenders;
    bool isTutorialChunk = false;

    // Placement state.
    std::string style;
    Engine::Ref<Chunk> lastChunk;
    Engine::Ref<Chunk> nextChunk;
    bool markInUse = false;
    bool markedNeedConnect = false;
    bool isInitialized = false;
    bool triggered = false;
    std::string templateName;
    Engine::Ref<Engine::Transform> dynamicGroup;
    Engine::Ref<Engine::Spline> startSpline;
    std::vector<Engine::Ref<Engine::Spline>> nextSplines;

    float Distance() const { return distance; }
    const Engine::Ref<Engine::GameObject>& ChunkModel() const { return chunkModel_; }
    void SetChunkModel(Engine::Ref<Engine::GameObject> model) { chunkModel_ = std::move(model); }

    // Per placement.
    void Init(const Engine::Ref<Chunk>& pLastChunk);
    // Puts the start node on the anchor, turned by the anchor's rotation.
    void SetPosition(Engine::Vector3 position, Engine::Quaternion rotation);
    void AddGameElementDistance(float generateDistance);
    void PushSpawnPointToController();
    void RecycleChunk();
    void LagacySplineConnect();
    // A trigger contact: entering when the other object is tagged "Player".
    void HandleTriggerEnter(Engine::Collider& other);
    // The player car has entered the chunk.
    void OnPlayerEnter();

    // Authoring: run on a template before it is used.
    void InitChunk();
    void CalculateDistance();
    void GetElementsPoints();
    void DisableRecycleItem();
    void ReplaceLanePoint();
    void CaculateLanePoint(const Lane& lane);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::GameObject> chunkModel_;
};

// Relays the trigger contacts of a chunk's trigger collider to the chunk above it.
class ChunkTrigger : public Engine::Cloneable<ChunkTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ChunkTrigger)

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};
