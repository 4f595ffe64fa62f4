#pragma once
// The frame loop. Engine::Step(dt) runs one frame (see engine/README.md for the full order):
//   time advances (real and unscaled by dt, game time by dt * timeScale)
//   input            per-frame key and touch states roll over
//   FrameBegin       callbacks (async loads, the network pump)
//   Start            for behaviours enabled since the last flush
//   fixed steps      0..n of them, each: FixedUpdate, the physics step (bodies move, trigger
//                    events), FixedStep callbacks, then routines waiting for WaitForFixedUpdate
//   Start, PreUpdate callbacks, Update, routines, tweens (engine/motion/Tween.h), LateUpdate,
//   PostLateUpdate callbacks,
//   end-of-frame     routines waiting for WaitForEndOfFrame
//   destruction      objects whose Destroy came due
//   scene loads      requested during the frame
//   FrameEnd         callbacks
// No exception escapes a frame: every callback is called under a catch that logs.
#include "engine/Event.h"

#include <functional>

namespace Engine {

enum class FramePhase { FrameBegin, FixedStep, PreUpdate, PostLateUpdate, FrameEnd };

class EngineLoop {
public:
    // Runs one frame of dt seconds (negative dt counts as 0). Ignored, with an error, when called
    // from inside a frame.
    static void Step(float dt);
    // Runs frames of dt until `seconds` of real time have passed (at least one frame).
    static void Run(float seconds, float dt);
    static bool InFrame();
    // Registers fn to run at that phase of every frame while the subscription lives.
    [[nodiscard]] static Subscription AddFrameCallback(FramePhase phase, std::function<void()> fn);
    // Destroys every scene and object, stops every routine, kills every tween, clears the callbacks' frame state and
    // resets Time (tests call it between cases; frame callbacks stay registered).
    static void Reset();
};

inline void Step(float dt)
{
    EngineLoop::Step(dt);
}
[[nodiscard]] inline Subscription AddFrameCallback(FramePhase phase, std::function<void()> fn)
{
    return EngineLoop::AddFrameCallback(phase, std::move(fn));
}

} // namespace Engine
