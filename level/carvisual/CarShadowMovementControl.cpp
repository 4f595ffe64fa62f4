/*
 * Moves a shadow along with another object, taking over its position and yaw.
 */
#include "level/carvisual/CarShadowMovementControl.h"

#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(CarShadowMovementControl, Engine::MonoBehaviour)
{
    setting("followedTrans", &CarShadowMovementControl::followedTrans);
    method("DoCopyPosition", &CarShadowMovementControl::DoCopyPosition);
}

void CarShadowMovementControl::OnEnable()
{
    originalEuler = transform().eulerAngles();
}

void CarShadowMovementControl::LateUpdate()
{
    if (!followedTrans) return;
    transform().SetPosition(followedTrans->position());
    // Only y comes from the followed object, so its pitch and roll do not tip the shadow: kept
    // angles (90, 10, 0) and a yaw of 30 give (90, 30, 0).
    transform().SetRotation(
        Engine::Quaternion::Euler(originalEuler.x, followedTrans->eulerAngles().y, originalEuler.z));
}

void CarShadowMovementControl::DoCopyPosition()
{
    if (followedTrans) transform().SetPosition(followedTrans->position());
}
