/*
 * Registers the enemy tuning fields as named settings and turns a stored range into one concrete
 * value. The record holds only limits, so cars sharing it can still differ, each using its own
 * draws.
 */
#include "level/enemies/EnemyCarCommonProperty.h"

#include "engine/Random.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(EnemyCarCommonProperty)
{
    using P = EnemyCarCommonProperty;
    setting("killScore", &P::killScore);
    setting("carType", &P::carType);
    setting("moveNearlyPlayer", &P::moveNearlyPlayer);
    setting("startMoveDistance", &P::startMoveDistance);
    setting("defaultSpeed", &P::defaultSpeed);
    setting("useGrowModel", &P::useGrowModel);
    setting("growModelTargetValueCurve", &P::growModelTargetValueCurve);
    setting("useChase", &P::useChase);
    setting("chaseSpeed", &P::chaseSpeed);
    setting("escapeOnSpecialState", &P::escapeOnSpecialState);
    setting("escapeOnTrigger", &P::escapeOnTrigger);
    setting("escapeSpeed", &P::escapeSpeed);
    setting("againstSpeed", &P::againstSpeed);
    setting("againstDurationRange", &P::againstDurationRange);
    setting("useAgainstDistance", &P::useAgainstDistance);
    setting("againstDistanceRange", &P::againstDistanceRange);
    setting("changeAgainstDistanceTime", &P::changeAgainstDistanceTime);
    // Compared with a chance, so 0.25 sends about one in four ordinary kills flying, and the
    // default 0 none.
    setting("agravicWeight", &P::agravicWeight);
    setting("agravicRotateXVelocityRange", &P::agravicRotateXVelocityRange);
    setting("agravicRotateYVelocityRange", &P::agravicRotateYVelocityRange);
    setting("agravicRotateZVelocityRange", &P::agravicRotateZVelocityRange);
    setting("agravicRotateVelocityCurve", &P::agravicRotateVelocityCurve);
    setting("agravicUpVelocityRange", &P::agravicUpVelocityRange);
    setting("agravicUpVelocityCurve", &P::agravicUpVelocityCurve);
    setting("agravicOnGroundBounceUpSpeeds", &P::agravicOnGroundBounceUpSpeeds);
    setting("agravicOnGroundDownAcceleration", &P::agravicOnGroundDownAcceleration);
}

// Nothing is stored here, so a caller that needs a steady value must keep the result. Equal ends
// give a constant: the default defaultSpeed (5, 5) yields 5, while againstDistanceRange (10, 20)
// yields anything from 10 to 20.
float EnemyCarCommonProperty::Draw(Engine::Vector2 range)
{
    return Engine::Random::Range(range.x, range.y);
}
