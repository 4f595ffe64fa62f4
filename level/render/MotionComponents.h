#pragma once
// Designers' motion components:
//   Rotate                   spins its object about y by 100 degrees per second of game time.
//   Rotator                  turns its local rotation by rotateSpeed degrees per second (game or real).
//   WiggleBall               swings a pivot about one axis by limitAngle x angleCurve, back and forth,
//                            in a loop or once; restarted when it starts and each time its pool hands
//                            it out.
//   FollowMoveControl        takes the target's world position (and rotation) each frame.
//   FollowBendTargetControl  its settings only.
#include "core/pools/IPooledObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

class Rotate : public Engine::Cloneable<Rotate, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Rotate)

    static constexpr float DegreesPerSecond = 100.0f;
    Engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

class Rotator : public Engine::Cloneable<Rotator, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Rotator)

    Engine::Vector3 rotateSpeed;
    bool unScaleTime = false;

protected:
    void Update() override;
};

class WiggleBall : public Engine::Cloneable<WiggleBall, Engine::MonoBehaviour>, public IPooledObject {
public:
    ZANDREL_OBJECT(WiggleBall)

    ZANDREL_NESTED_ENUM(AxisType, int32_t, (X, 0)(Y, 1)(Z, 2))
    ZANDREL_NESTED_ENUM(WiggleType, int32_t, (PingPong, 0)(Loop, 1)(Once, 2))

    Engine::Ref<Engine::Transform> rotatePivot;
    AxisType axisType = AxisType::X;
    WiggleType wiggleType = WiggleType::PingPong;
    float duration = 1.0f;
    float startTime = 0.0f;
    float limitAngle = 0.0f;
    Engine::AnimationCurve angleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    float timer = 0.0f;
    float wiggleTimer = 0.0f;
    bool activeWiggle = false;
    float signFlag = 1.0f;

    Engine::Ref<IObjectPool> Pool() const override { return pool; }
    void SetPool(Engine::Ref<IObjectPool> p) override { pool = std::move(p); }
    void InitInstance() override { Restart(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Restart();
    void SetAngle(float time);
    Engine::Ref<IObjectPool> pool;
};

class FollowMoveControl : public Engine::Cloneable<FollowMoveControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(FollowMoveControl)

    Engine::Ref<Engine::Transform> target;
    bool useAngleFollow = false;

protected:
    void Update() override;
};

class FollowBendTargetControl : public Engine::Cloneable<FollowBendTargetControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(FollowBendTargetControl)

    Engine::Ref<Engine::Transform> target;
    bool useAngleFollow = false;
};
