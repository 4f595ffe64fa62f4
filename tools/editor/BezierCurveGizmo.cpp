/*
 * Computes the control points of a cubic curve in world space and draws it as short straight
 * segments, followed by a line from each end to its handle.
 */
#include "tools/editor/BezierCurveGizmo.h"

#include "engine/Transform.h"
#include "engine/imgui/GUI.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(BezierCurveGizmo, Engine::MonoBehaviour)
{
    setting("source", &BezierCurveGizmo::source);
    setting("target", &BezierCurveGizmo::target);
    setting("handleIn", &BezierCurveGizmo::handleIn);
    setting("handleOut", &BezierCurveGizmo::handleOut);
    setting("handleInScale", &BezierCurveGizmo::handleInScale);
}

void BezierCurveGizmo::OnDrawGizmos()
{
    if (!source || !target) return;
    const Engine::Vector3 p0 = source->position();
    const Engine::Vector3 p3 = target->position();
    // The handles are local offsets, so they follow the rotation and scale of their transforms.
    const Engine::Vector3 p1 = source->TransformPoint(handleIn);
    const Engine::Vector3 p2 = target->TransformPoint(handleOut);
    auto at = [&](float t) {
        const float u = 1 - t;
        // The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    Engine::Gizmos::SetColor(Engine::Color::cyan());
    Engine::Vector3 last = p0;
    // Starts at 1 because last already holds p0; the final step has t = 1 and ends on p3.
    for (int32_t i = 1; i <= Segments; ++i) {
        const Engine::Vector3 next = at(static_cast<float>(i) / Segments);
        Engine::Gizmos::DrawLine(last, next);
        last = next;
    }
    Engine::Gizmos::DrawLine(p0, p1);
    Engine::Gizmos::DrawLine(p3, p2);
}
