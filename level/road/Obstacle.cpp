/*
 * Retires an obstacle through the road spawner's pool, or by deactivating it when there is no
 * spawner. `markedRecycled` records the deactivation, and ActiveInstance wakes only an object so
 * marked.
 */
#include "level/road/Obstacle.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/road/GameElementController.h"

ZANDREL_REFLECT(Obstacle, Engine::MonoBehaviour)
{
    setting("ignoreKillEvent", &Obstacle::ignoreKillEvent);
    setting("rootNode", &Obstacle::rootNode);
}

Engine::Ref<Engine::GameObject> Obstacle::Object() const
{
    return rootNode ? rootNode : Engine::Ref<Engine::GameObject>(&gameObject());
}

void Obstacle::Kill()
{
    if (ignoreKillEvent) return;
    auto spawner = GameElementController::Instance();
    if (!spawner) {
        DeActiveInstance();
        return;
    }
    // With a rootNode set, that object goes to the pool in place of the component's own.
    spawner->ReturnToPool(Object());
}

void Obstacle::DeActiveInstance()
{
    markedRecycled = true;
    Object()->SetActive(false);
}

void Obstacle::ActiveInstance()
{
    if (markedRecycled) Object()->SetActive(true);
}
