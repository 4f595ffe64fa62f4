/*
 * Feeds atan2 the cross product's share along n and the dot product; a correct angle needs a
 * unit-length n.
 */
#include "core/numbers/FastTriangle.h"

#include <cmath>

namespace Corvane {

float FastTriangle::AngleSigned(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 n)
{
    using Engine::Vector3;
    return std::atan2(Vector3::Dot(n, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * 57.29578f;
}

} // namespace Corvane
