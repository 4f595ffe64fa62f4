/*
 * Lets tests compare vectors axis by axis, so a failure shows which component differs; the
 * tolerance is 1e-4 unless given.
 */
#pragma once
// Component-wise comparison of vectors within a tolerance.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

inline void ExpectNear(Engine::Vector2 a, Engine::Vector2 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
