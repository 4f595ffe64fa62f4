#pragma once
// GameElementSplineMove: the level's mover of collected coins to their HUD counters. At most
// maxSplineMoveCount coin flights run at once; a further coin is recycled at once (its grant has
// been made). A flight (a SplineMoveItem on the coin) moves the coin from where it was collected to
// the HUD target over lerpTime seconds of scaled time along a curved screen-space path, shrinking
// from startScale to targetScale, freezes while the level is paused, and ends by running the coin's
// recycle action with its scale back to one. A HUD-space flight (energy) moves a copy of a template
// the same way, is destroyed at its end, runs its end action and shows a copy of its end object at
// the target; it neither raises nor lowers the count of coin flights. A coin taken back elsewhere
// during its flight (the road's clean-up) ends its flight.
// The fly targets come from the HUD anchors' collectItemFlyConfig when the mover starts; the main
// camera, when not set, is the object tagged "MainCamera".
//
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "level/hud/GameElementSplineMoveToGUIConfig.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Transform;
} // namespace Engine
class SplineMoveItem;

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
    // Easing curves of the sideways movement over 0..1; each flight picks one (none: linear).
    std::vector<Engine::AnimationCurve> xAxisCurve;
    // Added to every world point worked out from a screen point.
    Engine::Vector3 screenPositionOffset{0.0f, -4.24f, 4.59f};
    // Turns the flights' screen points into world points.
    Engine::Ref<Engine::Camera> trailCamera;
    // The game camera (coins' start points); found by the tag "MainCamera" when not set.
    Engine::Ref<Engine::Camera> mainCamera;
    // Flights run on real time instead of scaled time.
    bool ignoreTimeScale = false;

    int32_t currentSplineMoveItemCount = 0;

    Engine::Ref<Engine::Transform> GetCollectItemFlyPoint(GameElementSplineMoveItemType type) const;
    void OnCollectItem(const Engine::Ref<Engine::Transform>& moveItem, std::function<void()> recycle,
                       Engine::Vector3 targetPosition, bool ignoreMaxCount);
    void CreateSplineMoveItemInGUISpace(const Engine::Ref<Engine::GameObject>& templateObject,
                                        Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                        std::function<void()> moveOver,
                                        const Engine::Ref<Engine::GameObject>& moveOverFx);
    // A coin burst at the car: it has no visible effect.
    void ApplyCoinExplode(Engine::Vector3 offset, const Engine::Ref<Engine::Transform>& target, bool ignoreTimeScale,
                          bool moveToTrackTarget)
    {
        (void)offset, (void)target, (void)ignoreTimeScale, (void)moveToTrackTarget;
    }
    // The flights under way (coins and HUD-space ones).
    size_t FlightCount() const;
    // A uniformly random entry of xAxisCurve (linear without one).
    Engine::AnimationCurve RandomCurve() const;
    // A flight ended; only a coin flight lowers the count.
    void OnSplineMoveOver(bool coinFlight);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::map<GameElementSplineMoveItemType, Engine::Ref<Engine::Transform>> splineToGUIConfigDic;
    std::vector<Engine::Ref<SplineMoveItem>> flights;
};
