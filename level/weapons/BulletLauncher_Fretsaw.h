#pragma once
// BulletLauncher_Fretsaw: throws its blade forward along verticleDistanceCurve until flySwitchTime,
// then brings it back to the mount along a quadratic curve through a control point on the side of
// the player car's half of the road, until the curve's last key; the blade spins while it flies.
// Each shot sets the blade up as a bullet of this launcher and switches its hit box on; a shot
// during a flight continues that flight.
#include "core/tasks/Timer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "level/weapons/BulletLauncher.h"

class Bullet_Saw;

ZANDREL_ENUM(FretsawFlyStatus, int32_t, (Idle, 0)(FlyTo, 1)(BackTo, 2))
ZANDREL_ENUM(FretsawRotateStatus, int32_t, (Idle, 0)(Rotate, 1))

class BulletLauncher_Fretsaw : public Engine::Cloneable<BulletLauncher_Fretsaw, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Fretsaw)

    Engine::Ref<Bullet_Saw> fretsaw;
    float rotateSpeed = 0.0f;
    Engine::AnimationCurve verticleDistanceCurve;
    float flySwitchTime = 0.0f;
    float centerAmendPointDistance = 0.0f;

    bool sawFly = false;
    Timer sawFlyTime;
    Engine::Vector3 CenterAmendPos;

    Engine::Vector3 FireDirection() const { return Engine::Vector3::forward(); }
    Engine::Vector3 OriginPos() const { return Engine::Vector3::zero(); }
    Engine::Vector3 LimitPos() const
    {
        return OriginPos() + FireDirection() * verticleDistanceCurve.Evaluate(flySwitchTime);
    }
    float TerminalTime() const;
    FretsawFlyStatus CurFretsawFlyStatus() const;
    FretsawRotateStatus CurFretsawRotateStatus() const
    {
        return sawFly ? FretsawRotateStatus::Rotate : FretsawRotateStatus::Idle;
    }

    void Fire() override;

protected:
    void UpdateLauncher() override;

private:
    void UpdateCenterAmendPos();
};
