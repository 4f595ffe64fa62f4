#pragma once
// ItemDropping: the drop motion of a dropped pickup. A pickup laid on the road lies still; a drop
// (DropController) throws it with Init() once it is placed: sideways and upward by baseForceValue, forward with the car's backed-up speed, falling by
// fallAcceleration, kept within positionRange across the road and never below the ground found
// under it. A collider tagged "Ground" entering its trigger makes it bounce (it stops moving forward)
// with the upSpeed entries in turn; once they are used up, or after maxDuration seconds, it lies
// still (Droped). A magnet taking it stops it at once (StopDroping). With enableClosePlayer it
// drifts toward the car's lane. An optional rotatePivot spins all the while.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Transform;
}

class ItemDropping : public Engine::Cloneable<ItemDropping, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemDropping)
    ZANDREL_NESTED_ENUM(MoveState, int32_t, (Explode, 0)(Bounce, 1)(Droped, 2))

    static constexpr const char* GroundTag = "Ground";

    // ---- scene settings (ranges are min, max) ----
    float maxDuration = 4.0f;
    float baseForceValue = 5.0f;
    Engine::Vector2 xForce{-0.1f, 0.1f};
    Engine::Vector2 yForce{1.5f, 1.6f};
    Engine::Vector2 zSpeedRatio{1.03f, 1.03f};
    float fallAcceleration = -10.0f;
    Engine::Vector2 positionRange{-3.0f, 3.0f};
    std::vector<float> upSpeed;
    Engine::Vector2 rotateSpeedRange{3.0f, 10.0f};
    Engine::Ref<Engine::Transform> rotatePivot;
    float closeSpeed = 10.0f;
    bool enableClosePlayer = false;

    // ---- run-time ----
    MoveState State = MoveState::Explode;
    Engine::Vector3 currentVelocity;
    int32_t currentBounceCount = 0;
    float rotateSpeed = 0.0f;
    float raycastHintPointY = -0.1f;
    float timer = 0.0f;

    // A new throw.
    void Init();
    void StopDroping() { State = MoveState::Droped; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void FindGround();
};
