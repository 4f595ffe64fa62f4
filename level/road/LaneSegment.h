#pragma once
// LaneSegment: sits on a control point of a lane spline and overrides the lane's neighbours for
// the stretch that starts at that control point, on the sides that `type` names. Pooled chunks
// change `type` at run time; every enable after the first puts back the type of the first enable.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/motion/Spline.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

class Lane;

class LaneSegment : public Engine::Cloneable<LaneSegment, Engine::MonoBehaviour> {
public:
    // Which neighbours a segment overrides; as a lock (LaneLocomotion::triggerOverrideControl)
    // which sides are locked.
    ZANDREL_NESTED_ENUM(SegmentType, int32_t, (None, 0)(OverrideLeft, 1)(OverrideRight, 2)(OverrideBoth, 3))
    static bool OverridesLeft(SegmentType t)
    {
        return t == SegmentType::OverrideLeft || t == SegmentType::OverrideBoth;
    }
    static bool OverridesRight(SegmentType t)
    {
        return t == SegmentType::OverrideRight || t == SegmentType::OverrideBoth;
    }

    LaneSegment() = default;

    SegmentType type = SegmentType::OverrideBoth;
    Engine::Ref<Engine::Spline> leftSpline;
    Engine::Ref<Engine::Spline> rightSpline;
    bool savedOverrideType = false;
    SegmentType savedType = SegmentType::None;
    // The Lane of the spline that owns this control point, found when the component is created.
    Engine::Ref<Lane> parentLane;

    Engine::Ref<Engine::Spline> LeftSpline() const;
    Engine::Ref<Engine::Spline> RightSpline() const;
    bool LeftLaneSwitchable() const { return static_cast<bool>(LeftSpline()); }
    bool RightLaneSwitchable() const { return static_cast<bool>(RightSpline()); }

    // The LaneSegment on a control point's object; none for a missing point or one without it.
    static Engine::Ref<LaneSegment> Of(const Engine::Ref<Engine::SplineControlPoint>& controlPoint);

protected:
    void Awake() override;
    void OnEnable() override;
};
