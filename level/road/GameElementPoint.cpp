/*
 * Registers the point kinds' settings and answers the spawner's questions about a point: how far
 * ahead of the car it lies, how it sorts within its chunk and which other points it refers to. Two
 * distances are in play: totalDistance is a stored setting used for sorting, while distanceToStart
 * is not a setting and feeds the distance to the car.
 */
#include "level/road/GameElementPoint.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"
#include "level/road/Chunk.h"

ZANDREL_REFLECT(GameElementPoint, Engine::MonoBehaviour)
{
    setting("pointType", &GameElementPoint::pointType);
    setting("template", &GameElementPoint::template_);
    setting("triggerDistance", &GameElementPoint::triggerDistance);
    setting("usePhysicsTrigger", &GameElementPoint::usePhysicsTrigger);
    setting("overrideSpawnDistance", &GameElementPoint::overrideSpawnDistance);
    setting("spawnDistance", &GameElementPoint::spawnDistance);
    setting("effectedObjects", &GameElementPoint::effectedObjects);
    setting("totalDistance", &GameElementPoint::totalDistance);
}
ZANDREL_REFLECT(CampaignElementPoint, GameElementPoint)
{
    setting("nonCampaignReplaceTemplate", &CampaignElementPoint::nonCampaignReplaceTemplate);
}
ZANDREL_REFLECT(LevelExpElementPoint, GameElementPoint)
{
    setting("noLevelExpPackageReplaceTemplate", &LevelExpElementPoint::noLevelExpPackageReplaceTemplate);
}
ZANDREL_REFLECT(FeverEnemyGroupPoint, GameElementPoint)
{
    setting("shootIntervalFactor", &FeverEnemyGroupPoint::shootIntervalFactor);
    setting("feverEnemyPoints", &FeverEnemyGroupPoint::feverEnemyPoints);
}

float GameElementPoint::Distance2Player() const
{
    auto player = PlayerController::Find();
    // Positive means ahead of the car, negative behind: distanceToStart 120 with
    // calculatedDistance 45 gives 75.
    return distanceToStart - (player ? player->calculatedDistance : 0.0f);
}

bool GameElementPoint::Compare(const Engine::Ref<GameElementPoint>& x, const Engine::Ref<GameElementPoint>& y)
{
    // Neither reference is checked, so a list must hold no missing points before it is sorted.
    return x->totalDistance < y->totalDistance;
}

std::vector<Engine::Ref<GameElementPoint>> GameElementPoint::GetDynamicInstances() const
{
    std::vector<Engine::Ref<GameElementPoint>> out;
    // Missing entries and objects without a point are skipped; an object listed twice yields its
    // point twice.
    for (const auto& o : effectedObjects)
        if (o)
            if (auto p = o->GetComponent<GameElementPoint>()) out.push_back(p);
    return out;
}
