#pragma once
// TraditionalTraceMissile: a homing missile. When fired it looks for an enemy (tag "Enemy", layer
// "Enemy", an ITraceTarget that is alive) in a box ahead covering the flight times
// tranceTimeRangeForFindTarget at its speed, takes the nearest or a random one (impact missiles skip
// targets another missile has chosen) and flies to it in exactly the time the distance takes at
// its speed, following the target every frame and swinging sideways by moveXCurve. A target that
// dies makes it search again from where it is. Without a target it flies straight ahead. A player
// missile adds the player car's speed to tranceDefaultSpeed; a hostile one (its sender is not the
// player car) flies straight ahead at tranceDefaultSpeed.
#include "core/tasks/Timer.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "level/weapons/BulletBase.h"

class ITraceTarget;

class TraditionalTraceMissile : public Engine::Cloneable<TraditionalTraceMissile, BulletBase> {
public:
    ZANDREL_OBJECT(TraditionalTraceMissile)

    // ---- settings ----
    Engine::Vector2 tranceTimeRangeForFindTarget{1.0f, 3.0f};
    float tranceDefaultSpeed = 10.0f;
    Engine::Vector2 moveXOffset;
    Engine::AnimationCurve moveXCurve;
    bool findClosestTarget = false;

    // ---- state ----
    Timer traceTimer;
    float xOffsetScale = 0.0f;
    Engine::Ref<ITraceTarget> target;
    Engine::Vector3 targetPosition;
    Engine::Vector3 initPosation;
    Engine::Vector3 prePosation;
    float realTraceSpeed = 0.0f;
    float realTraceTime = 0.0f;
    int32_t flag = 1;
    Engine::Vector3 findTargetBoxCenter;
    Engine::Vector3 findTargetBoxSize;

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void InitBullet() override;
    void UpdateBulletMove() override;

private:
    void SetUpTrace();
    Engine::Ref<ITraceTarget> FindTarget(bool hostile);
};
