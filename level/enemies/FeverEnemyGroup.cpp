#include "level/enemies/FeverEnemyGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/flow/LevelController.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"

ZANDREL_REFLECT(FeverEnemyGroup, Engine::MonoBehaviour)
{
    setting("enemyTemplate", &FeverEnemyGroup::enemyTemplate);
}

void FeverEnemyGroup::InitFeverGroupOnSpawnChunk(const FeverEnemyGroupPoint& point)
{
    feverItemCount = 0;
    auto spawner = GameElementController::Instance();
    if (enemyTemplate && spawner) {
        auto level = LevelController::Instance();
        auto ai = AISpawnerManager::Instance();
        for (const auto& node : point.feverEnemyPoints) {
            if (!node) continue;
            auto member = spawner->CreatFromPool(enemyTemplate);
            if (!member) continue;
            if (level && level->dynamicGroup) member->transform().SetParent(level->dynamicGroup, true);
            member->transform().SetPositionAndRotation(node->position(), node->rotation());
            member->transform().SetLocalScale(node->localScale());
            if (ai) ai->InitElementSpawnEnemyData(member);
            ++feverItemCount;
        }
    }
    shootIntervalFactor = point.shootIntervalFactor;
}
