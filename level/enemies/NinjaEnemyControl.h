#pragma once
// NinjaEnemyControl: an add-on of an enemy car. A hit while it keeps pace makes the car invincible
// and sends it ahead of the player car (SpeedUp); far enough ahead it rests and recovers HP to
// 0.7^dashes of its maximum (never lowering it), then falls back vulnerable (SpeedDown) until it is
// close enough to keep pace again (Against).
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

class EnemyCar;
class PlayerController;
namespace Engine {
class GameObject;
}

class NinjaEnemyControl : public Engine::Cloneable<NinjaEnemyControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NinjaEnemyControl)
    ZANDREL_NESTED_ENUM(MoveState, int32_t, (Against, 0)(SpeedUp, 1)(SpeedDown, 2)(Rest, 3))
    // The speed change of a dash and of the fall-back.
    static constexpr float SpeedStep = 10.0f;

    NinjaEnemyControl();
    NinjaEnemyControl(const NinjaEnemyControl& other);
    ~NinjaEnemyControl() override;

    // Distances ahead of the player car: the first ends the fall-back, the second the dash.
    Engine::Vector2 againstRange = Engine::Vector2(15.0f, 25.0f);
    // Range of a rest's duration, seconds.
    Engine::Vector2 restTime = Engine::Vector2(0.0f, 2.0f);
    Engine::Ref<Engine::GameObject> invinceFx;
    Engine::Ref<EnemyCar> ownerCar;
    Engine::Ref<PlayerController> player;
    MoveState curMoveState = MoveState::Against;
    float restTimer = 0.0f;
    int32_t restCount = 0;
    float againstDefaultSpeed = 15.0f;

    bool InvinceState() const { return invinceState_; }
    void SetInvinceState(bool value);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDamaged(float damagePoint);
    void RecoverHP();
    bool invinceState_ = false;
    Engine::Subscription damaged_;
};
