#pragma once
// A wait object for routines that counts steps: each step adds one, and the routine waits while
// fewer than waitFrame steps were taken. The first step runs when the routine yields it, so
// WaitFrame(n) holds its routine for n - 1 frames.
#include <cstdint>

#include "engine/Routine.h"

class WaitFrame : public Engine::IEnumerator {
public:
    explicit WaitFrame(int32_t waitFrame) : waitFrame(waitFrame) {}

    const Engine::YieldInstruction& Current() const override { return none_; }
    bool MoveNext() override;
    void Reset() override { frame = 0; }

    int32_t Frame() const { return frame; }
    int32_t Wait() const { return waitFrame; }

private:
    int32_t frame = 0;
    int32_t waitFrame = 0;
    Engine::YieldInstruction none_;
};
