/*
 * Takes objects from and returns them to the road element spawner, choosing on each call between
 * the pool and plain creation or destruction by whether the scene has a spawner at that moment.
 */
#include "level/weapons/WeaponPool.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "level/road/GameElementController.h"

namespace WeaponPool {

Engine::Ref<Engine::GameObject> Take(const Engine::Ref<Engine::GameObject>& templateObject)
{
    if (!templateObject) return {};
    // The scene is searched first, so Instance() is asked for when a spawner is known to exist.
    if (auto spawner = Engine::Object::FindObjectOfType<GameElementController>())
        return GameElementController::Instance()->CreatFromPool(templateObject);
    return Engine::Object::Instantiate(templateObject);
}

void Return(const Engine::Ref<Engine::GameObject>& object)
{
    if (!object) return;
    if (auto spawner = Engine::Object::FindObjectOfType<GameElementController>()) {
        GameElementController::Instance()->ReturnToPool(object);
        return;
    }
    Engine::Object::Destroy(object);
}

} // namespace WeaponPool
