#include "level/road/Lane.h"

#include "engine/GameObject.h"

Engine::Ref<Lane> Lane::Of(const Engine::Ref<Engine::Spline>& spline)
{
    if (!spline) return {};
    return spline->GetComponent<Lane>();
}
