/*
 * Checks on each update whether the player car has left this object behind, then gives the object
 * up by the first route available: the spawner's pool, the spawner itself, or plain deactivation.
 */
#include "level/road/AutoRecycleObjectByDistance.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"

ZANDREL_REFLECT(AutoRecycleObjectByDistance, Engine::MonoBehaviour)
{
    setting("recyleDistanceToPlayer", &AutoRecycleObjectByDistance::recyleDistanceToPlayer);
}

void AutoRecycleObjectByDistance::Update()
{
    auto player = PlayerController::Find();
    // With the object at z 100 and a distance of 20, it stays while the player's z is at most 120
    // and goes once it is beyond that.
    if (player && player->transform().position().z <= transform().position().z + recyleDistanceToPlayer) return;
    auto spawner = GameElementController::Instance();
    Engine::Ref<Engine::GameObject> self(&gameObject());
    if (spawner && spawner->pool)
        spawner->pool->SetFreeObject(self);
    else if (spawner)
        spawner->ReturnToPool(self);
    else
        gameObject().SetActive(false);
}
