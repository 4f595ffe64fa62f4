#include "level/road/GameElementPoint.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "level/player/PlayerController.h"

float GameElementPoint::Distance2Player() const
{
    auto player = PlayerController::Find();
    return distanceToStart - (player ? player->calculatedDistance : 0.0f);
}

bool GameElementPoint::Compare(const Engine::Ref<GameElementPoint>& x, const Engine::Ref<GameElementPoint>& y)
{
    return x->totalDistance < y->totalDistance;
}

std::vector<Engine::Ref<GameElementPoint>> GameElementPoint::GetDynamicInstances() const
{
    std::vector<Engine::Ref<GameElementPoint>> out;
    for (const auto& o : effectedObjects)
        if (o)
            if (auto p = o->GetComponent<GameElementPoint>()) out.push_back(p);
    return out;
}
