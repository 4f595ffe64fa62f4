/*
 * Registers a lane's two side links as settings and finds the Lane beside a spline, tolerating a
 * missing spline.
 */
#include "level/road/Lane.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Lane, Engine::MonoBehaviour)
{
    setting("leftSpline", &Lane::leftSpline);
    setting("rightSpline", &Lane::rightSpline);
}

Engine::Ref<Lane> Lane::Of(const Engine::Ref<Engine::Spline>& spline)
{
    if (!spline) return {};
    return spline->GetComponent<Lane>();
}
