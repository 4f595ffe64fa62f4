#pragma once
// Frame time as game code reads it. The engine loop (Engine::Step) is the only writer; tests set
// the time scale and fixed step through the setters. Three clocks advance separately:
//  - real time (realtimeSinceStartup): by the frame's dt, always;
//  - unscaled time: by the frame's dt, always;
//  - game time (time): by dt * timeScale, so it stands still while timeScale is 0.
// Inside FixedUpdate, deltaTime() answers the fixed step and time() the fixed time.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float timeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale);
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int32_t frameCount();
    static float fixedDeltaTime();
    // Non-positive steps are refused (the old value stays).
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static float fixedUnscaledTime();
    // Longest game-time slice the fixed steps catch up in one frame (default 1/3 s).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float v);
    static bool inFixedTimeStep();

    // Engine side.
    struct State {
        float timeScale = 1.0f;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        int32_t frameCount = 0;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0.0;
        double fixedUnscaledTime = 0.0;
        float maximumDeltaTime = 1.0f / 3.0f;
        bool inFixedStep = false;
    };
    static State& Mutable();
    // Back to the start state (tests).
    static void Reset();
};

} // namespace Engine
