#pragma once
// SplineMoveItem: the component on an object that GameElementSplineMove flies to the HUD. It moves
// its object after all per-frame work while the level is not paused, over the mover's lerpTime:
// the path is worked out in screen space (the height follows a spherical interpolation between the
// start and target screen points, the sideways position one of the mover's easing curves) and each
// frame's screen point is turned back into a world point through the mover's trail camera, plus
// its screenPositionOffset. A coin flight shrinks from the mover's startScale to its targetScale.
// When the time is up it runs MoveOver, tells the mover, puts the scale back to one and disables
// itself; the next flight of the same object reuses it.
//
// Without the cameras it needs (the HUD's UI camera, the trail camera and, for a coin, the main
// camera) the flight takes the straight path between the two world points instead.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace Engine {
class Camera;
}
class GameElementSplineMove;

class SplineMoveItem : public Engine::Cloneable<SplineMoveItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SplineMoveItem)
    SplineMoveItem() = default;
    // A copy starts idle.
    SplineMoveItem(const SplineMoveItem&) : SplineMoveItem() {}

    Engine::Ref<GameElementSplineMove> owner;
    std::function<void()> MoveOver;
    // A HUD-space flight (its start is already a screen point); a coin flight otherwise.
    bool moveInFxCamera = false;
    Engine::AnimationCurve xAxisCurve;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Vector3 targetScreenPosition;
    Engine::Vector3 startPosition;
    bool startMove = false;
    float lerpTimer = 0.0f;

    // Fixes the start (a world point of a coin, a screen point of a HUD-space flight) and the
    // target (a world point on the HUD).
    void SetupPosition(Engine::Vector3 first, Engine::Vector3 last);
    void StartMove();
    // Runs MoveOver and stops.
    void DisableMove();
    // Whether the path goes through screen space (all its cameras were there).
    bool ScreenSpacePath() const { return screenSpace; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Finish();
    Engine::Vector3 WorldPoint(float t) const;

    bool screenSpace = false;
    Engine::Vector3 startWorld;
    Engine::Vector3 targetWorld;
};
