/*
 * Writes the point as a + u * (c - a) + v * (b - a) and solves for both weights with dot products,
 * so a point off the triangle's plane is judged by its projection onto it.
 */
#include "core/numbers/MathUtility.h"

bool MathUtility::CheckPointInTriangle(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c)
{
    using Engine::Vector3;
    const Vector3 v0 = c - a;
    const Vector3 v1 = b - a;
    const Vector3 v2 = point - a;
    const float dot00 = Vector3::Dot(v0, v0);
    const float dot01 = Vector3::Dot(v0, v1);
    const float dot02 = Vector3::Dot(v0, v2);
    const float dot11 = Vector3::Dot(v1, v1);
    const float dot12 = Vector3::Dot(v1, v2);
    // Zero when an edge has no length or both are parallel, which would make the division below
    // meaningless.
    const float denom = dot00 * dot11 - dot01 * dot01;
    if (denom == 0.0f) return false;
    const float inv = 1.0f / denom;
    const float u = (dot11 * dot02 - dot01 * dot12) * inv;
    const float v = (dot00 * dot12 - dot01 * dot02) * inv;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && u + v <= 1.0f;
}
