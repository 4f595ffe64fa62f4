#pragma once
// Draws, as gizmo lines, the cubic Bezier curve between two transforms with their handles.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

class BezierCurveGizmo : public Engine::Cloneable<BezierCurveGizmo, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BezierCurveGizmo)
    static constexpr int32_t Segments = 100;

    Engine::Ref<Engine::Transform> source;
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 handleIn;  // in the source's frame
    Engine::Vector3 handleOut; // in the target's frame
    float handleInScale = 1;   // kept as a setting; the drawing does not use it

    // What the editor calls when it draws gizmos.
    void OnDrawGizmos();
};
