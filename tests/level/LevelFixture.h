#pragma once
// A bare level scene for the time tests: frames stepped at a fixed real time that sums exactly
// (0.25 s unless told).
#include "engine/Time.h"
#include "tests/support/SceneFixture.h"

class LevelFixture : public SceneFixture {
protected:
    static constexpr float Frame = 0.25f;

    static void Frames(int count, float dt = Frame) { StepFrames(count, dt); }
};
