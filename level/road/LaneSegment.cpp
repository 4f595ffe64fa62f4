/*
 * Resolves the neighbour splines of one stretch of lane: each side answers from the segment itself
 * when `type` names it and from the parent lane otherwise.
 */
#include "level/road/LaneSegment.h"

#include "engine/GameObject.h"
#include "level/road/Lane.h"

void LaneSegment::Awake()
{
    if (auto cp = GetComponent<Engine::SplineControlPoint>()) parentLane = Lane::Of(cp->spline());
}

void LaneSegment::OnEnable()
{
    if (!savedOverrideType) {
        savedType = type;
        savedOverrideType = true;
    } else {
        type = savedType;
    }
}

Engine::Ref<Engine::Spline> LaneSegment::LeftSpline() const
{
    // An overridden side whose own spline is unset gives none rather than the lane's neighbour, so
    // that side counts as not switchable.
    if (OverridesLeft(type)) return leftSpline;
    return parentLane ? parentLane->leftSpline : Engine::Ref<Engine::Spline>();
}

Engine::Ref<Engine::Spline> LaneSegment::RightSpline() const
{
    if (OverridesRight(type)) return rightSpline;
    return parentLane ? parentLane->rightSpline : Engine::Ref<Engine::Spline>();
}

Engine::Ref<LaneSegment> LaneSegment::Of(const Engine::Ref<Engine::SplineControlPoint>& controlPoint)
{
    if (!controlPoint) return {};
    return controlPoint->GetComponent<LaneSegment>();
}
