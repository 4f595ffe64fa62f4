#include "level/road/GameElementPoint.h"

#include "level/player/PlayerController.h"

float GameElementPoint::Distance2Player() const
{
    auto player = PlayerController::Instance();
    return distanceToStart - (player ? player->calculatedDistance : 0.0f);
}

bool GameElementPoint::Compare(const Engine::Ref<GameElementPoint>& x, const Engine::Ref<GameElementPoint>& y)
{
    return x->totalDistance < y->totalDistance;
}
