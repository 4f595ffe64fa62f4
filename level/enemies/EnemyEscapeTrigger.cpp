/*
 * Filters colliders entering the volume by tag, distance and car settings, and passes the
 * remaining cars to EnemyCar::Escape, which itself acts only in some states.
 */
#include "level/enemies/EnemyEscapeTrigger.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/enemies/EnemyCar.h"
#include "level/enemies/EnemyCarCommonProperty.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT(EnemyEscapeTrigger, Engine::MonoBehaviour) {}

void EnemyEscapeTrigger::OnTriggerEnter(Engine::Collider& other)
{
    if (!other.gameObject().CompareTag("Enemy")) return;
    auto player = PlayerController::Find();
    if (!player) return;
    // With the player at z 50, a car at 59 is ignored and one at 60 goes on.
    if (other.transform().position().z < player->transform().position().z + EscapeDistance) return;
    auto car = other.gameObject().GetComponent<EnemyCar>();
    if (!car) return;
    const EnemyCarCommonProperty& setting = car->Setting();
    if (setting.carType == Corvane::Zandrel::CarType::EnemyCar && setting.escapeOnTrigger) car->Escape();
}
