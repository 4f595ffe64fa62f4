#pragma once
// Clock: the wall clock that DateTime::Now/UtcNow read.
//
// Two modes:
//  - system (the default): the machine's clock, plus an offset that Advance adds to;
//  - manual (after Set): a fixed instant that moves only through Advance, and, when
//    SetFollowFrames(true), through AdvanceFrame, which the engine's step calls with each frame's
//    real (unscaled) time. So tests can jump days ahead, and the runner's "--clock" start time can
//    either stand still or run along with the simulated frames.
// Thread-safe: a worker thread may read the clock while the main thread moves it.
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace Engine {

class Clock {
public:
    static DateTime UtcNow();

    // Manual mode at the given instant. Utc is taken as is, Local is converted to UTC, and
    // Unspecified is read as UTC.
    static void Set(DateTime time);
    // Moves the clock by `delta` (negative goes back); in system mode it shifts the offset.
    static void Advance(TimeSpan delta);
    // The engine's per-frame hook: advances a manual clock by the frame's real time when the clock
    // follows frames; does nothing otherwise.
    static void AdvanceFrame(TimeSpan realDelta);
    static void SetFollowFrames(bool follow);
    static bool FollowsFrames();
    // Back to the machine's clock with no offset; following frames is switched off.
    static void UseSystemTime();
    static bool IsManual();
};

} // namespace Engine
