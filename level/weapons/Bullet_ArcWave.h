#pragma once
// Bullet_ArcWave: a straight-line wave that widens as it flies and, every frame, hits each target
// inside an arc band in front of its centre: within half of damageAngle of its forward, nearer than
// the wave's radius and no nearer than the radius minus damageMaxWidth. The search is an overlap on
// the layer "Enemy" into the shared hit buffer (at most 10 colliders a frame, nothing allocated);
// targets get the hit box's record itself, whose damage follows damageRatioCurve over the flight.
// No per-target protection: a target in the band is offered a hit every frame and its own damage
// interval decides what counts.
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "level/weapons/BulletBase.h"

namespace Engine {
class Transform;
}

class Bullet_ArcWave : public Engine::Cloneable<Bullet_ArcWave, BulletBase_StraightLine> {
public:
    ZANDREL_OBJECT(Bullet_ArcWave)

    Engine::AnimationCurve damageRatioCurve;
    float damageAngle = 70.0f;
    float damageMaxWidth = 2.0f;
    // Curves are read at the seconds flown; otherwise at the fraction of lifeDuration flown.
    bool useValidTime = false;
    float baseRadius = 1.0f;
    Engine::AnimationCurve damageAreaRadiusRatioCurve;
    float baseOffsetValue = 1.0f;
    Engine::AnimationCurve centerPointOffsetCurve;
    float fxBaseSize = 1.0f;
    Engine::Ref<Engine::Transform> fxTarget;
    bool drawGizmos = false;

    float initialDamagePoint = 0.0f;
    float movingTime = 0.0f;
    Engine::Vector3 normalizedCenterPoint;
    float normalizedRadius = 0.0f;

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void InitBullet() override;
    void UpdateBulletMove() override;
    // Whether a point lies in the band: flat offset from the centre within half the angle of the
    // forward, shorter than the radius and at least the radius minus the width.
    bool InArc(Engine::Vector3 point) const;

private:
    void SetUpWave();
};
