#pragma once
// Lane: the component on a lane spline object. It names the lanes beside it, so that code on one
// lane finds the next lane over; a side without a lane has its link missing. The lane's own spline
// is the Spline on the same object.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/motion/Spline.h"

class Lane : public Engine::Cloneable<Lane, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Lane)
    Lane() = default;

    Engine::Ref<Engine::Spline> leftSpline;
    Engine::Ref<Engine::Spline> rightSpline;

    // The spline on this lane's object (none when the object has no spline).
    Engine::Ref<Engine::Spline> spline() const { return GetComponent<Engine::Spline>(); }
    // The Lane on a spline's object; none for a missing spline or one without a Lane.
    static Engine::Ref<Lane> Of(const Engine::Ref<Engine::Spline>& spline);
};
