#pragma once
// GameElementSplineMove: the level's mover of collected coins to their HUD counters. At most
// maxSplineMoveCount coin flights run at once; a further coin is recycled at once (its grant has
// been made). A flight moves the coin from where it was collected to the HUD target over lerpTime
// seconds of scaled time, shrinking from startScale to targetScale, freezes while the level is
// paused, and ends by running the coin's recycle action with its scale back to one. A HUD-space
// flight (energy) moves a copy of a template the same way, is destroyed at its end, runs its end
// action and shows a copy of its end object at the target; it does not count as a coin flight.
// The fly targets come from the HUD anchors' collectItemFlyConfig when the mover starts.
//
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "level/items/GameElementSplineMoveToGUIConfig.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

class GameElementSplineMove : public Engine::Cloneable<GameElementSplineMove, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameElementSplineMove)

    static constexpr int32_t maxSplineMoveCount = 5;

    GameElementSplineMove() = default;
    GameElementSplineMove(const GameElementSplineMove& other);
    ~GameElementSplineMove() override;

    // The stored mover, else the one in the scene; none logs "Can not find GameElementSplineMove instance".
    static Engine::Ref<GameElementSplineMove> Instance();
    // The same without the log line.
    static Engine::Ref<GameElementSplineMove> Find();

    // ---- scene settings ----
    float lerpTime = 0.8f;
    Engine::Vector3 startScale = Engine::Vector3::one();
    Engine::Vector3 targetScale{0.2f, 0.2f, 0.2f};
    Engine::Ref<Engine::Transform> fxParent;

    int32_t currentSplineMoveItemCount = 0;

    Engine::Ref<Engine::Transform> GetCollectItemFlyPoint(GameElementSplineMoveItemType type) const;
    void OnCollectItem(const Engine::Ref<Engine::Transform>& moveItem, std::function<void()> recycle,
                       Engine::Vector3 targetPosition, bool ignoreMaxCount);
    void CreateSplineMoveItemInGUISpace(const Engine::Ref<Engine::GameObject>& templateObject,
                                        Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                        std::function<void()> moveOver, const Engine::Ref<Engine::GameObject>& moveOverFx);
    // A coin burst at the car: it has no visible effect.
    void ApplyCoinExplode(Engine::Vector3 offset, const Engine::Ref<Engine::Transform>& target, bool ignoreTimeScale,
                          bool moveToTrackTarget)
    {
        (void)offset, (void)target, (void)ignoreTimeScale, (void)moveToTrackTarget;
    }
    // The flights under way (coins and HUD-space ones).
    size_t FlightCount() const { return flights.size(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Flight {
        Engine::Ref<Engine::Transform> item;
        std::function<void()> moveOver;
        Engine::Vector3 start;
        Engine::Vector3 target;
        float timer = 0.0f;
        bool coin = true;
        Engine::Ref<Engine::GameObject> moveOverFx;
    };
    bool Over(const Flight& flight) const;
    std::map<GameElementSplineMoveItemType, Engine::Ref<Engine::Transform>> splineToGUIConfigDic;
    std::vector<Flight> flights;
};
