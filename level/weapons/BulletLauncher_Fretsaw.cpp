/*
 * Runs the blade's flight as a function of one clock, sawFlyTime, in the local space of the
 * blade's parent. Fire raises sawFly and picks the control point of the way back; UpdateLauncher
 * then advances the clock, places the blade and lowers the flag at the end. The reported status is
 * derived from the same flag and clock, so it needs no upkeep of its own.
 */
#include "level/weapons/BulletLauncher_Fretsaw.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/AttackBox.h"
#include "level/player/PlayerController.h"
#include "level/road/RoadHelper.h"
#include "level/weapons/Bullet_Saw.h"

ZANDREL_REFLECT(BulletLauncher_Fretsaw, BulletLauncher)
{
    setting("fretsaw", &BulletLauncher_Fretsaw::fretsaw);
    setting("rotateSpeed", &BulletLauncher_Fretsaw::rotateSpeed);
    setting("verticleDistanceCurve", &BulletLauncher_Fretsaw::verticleDistanceCurve);
    setting("flySwitchTime", &BulletLauncher_Fretsaw::flySwitchTime);
    setting("centerAmendPointDistance", &BulletLauncher_Fretsaw::centerAmendPointDistance);
    prop("CurFretsawFlyStatus", &BulletLauncher_Fretsaw::CurFretsawFlyStatus);
}

// The last key's time ends the flight. A curve without keys gives 0, so such a flight ends in its
// first update.
float BulletLauncher_Fretsaw::TerminalTime() const
{
    const auto& keys = verticleDistanceCurve.keys();
    return keys.empty() ? 0.0f : keys.back().time;
}

FretsawFlyStatus BulletLauncher_Fretsaw::CurFretsawFlyStatus() const
{
    if (!sawFly) return FretsawFlyStatus::Idle;
    return sawFlyTime.Elapsed() < flySwitchTime ? FretsawFlyStatus::FlyTo : FretsawFlyStatus::BackTo;
}

void BulletLauncher_Fretsaw::UpdateCenterAmendPos()
{
    const Engine::Vector3 m = OriginPos() + LimitPos();
    int32_t lane = 0;
    if (auto car = PlayerController::Find()) lane = RoadHelper::calculateLane(car->transform().position().x);
    // OriginPos and LimitPos have no x part, so the lane alone decides: lane 3 and up bends the
    // return to +x, lane 2 and below to -x. Without a car the lane counts as 0.
    const float x = m.x / 2.0f + static_cast<float>(lane) > 2.0f ? centerAmendPointDistance : -centerAmendPointDistance;
    CenterAmendPos = Engine::Vector3(x, m.y / 2.0f, m.z / 2.0f);
}

void BulletLauncher_Fretsaw::Fire()
{
    PlayShotFeedback();
    if (fretsaw) {
        // The blade gets its owner and damage before its hit box is enabled, so a hit already
        // carries this shot's values.
        fretsaw->InitBullet(owner, damageArgs, this);
        if (fretsaw->attackBox) fretsaw->attackBox->SetEnabled(true);
    }
    // The side is chosen at the shot; a lane change during the flight does not bend the path until
    // the next Fire.
    UpdateCenterAmendPos();
    sawFly = true;
}

void BulletLauncher_Fretsaw::UpdateLauncher()
{
    if (!sawFly) return;
    const float dt = Engine::Time::deltaTime();
    if (fretsaw && fretsaw->saw)
        fretsaw->saw->SetLocalRotation(fretsaw->saw->localRotation() *
                                       Engine::Quaternion::AngleAxis(rotateSpeed * dt, Engine::Vector3::up()));
    sawFlyTime.Update(dt);
    const float e = sawFlyTime.Elapsed();
    const float terminal = TerminalTime();
    Engine::Vector3 position;
    if (e < flySwitchTime) {
        position = OriginPos() + FireDirection() * verticleDistanceCurve.Evaluate(e);
    } else {
        const float span = terminal - flySwitchTime;
        // u runs from 0 at the switch to 1 at the last key: with a switch at 0.5 and an end at
        // 1.5, time 1.0 gives 0.5. The cap keeps a long frame from carrying the blade past the
        // mount.
        float u = span > 0.0f ? (e - flySwitchTime) / span : 1.0f;
        if (u > 1.0f) u = 1.0f;
        // At u = 0 this is LimitPos, where the outward way ends, so there is no jump; at u = 0.5
        // the three points weigh 0.25, 0.5 and 0.25.
        position =
            LimitPos() * ((1.0f - u) * (1.0f - u)) + CenterAmendPos * (2.0f * u * (1.0f - u)) + OriginPos() * (u * u);
    }
    if (fretsaw) fretsaw->transform().SetLocalPosition(position);
    // Tested after the blade is placed, so the last position is still written. The clock is reset
    // here because Fire does not do it.
    if (e >= terminal) {
        sawFly = false;
        sawFlyTime.Reset();
    }
}
