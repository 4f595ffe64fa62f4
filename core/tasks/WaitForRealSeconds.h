#pragma once
// A wait object for routines: keeps its routine waiting until the real time since start reaches
// a moment, whatever the time scale is.
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class WaitForRealSeconds : public Engine::CustomYieldInstruction {
public:
    // Ends `seconds` of real time from now.
    explicit WaitForRealSeconds(float seconds);
    bool keepWaiting() override;
    float End() const { return end; }

private:
    float end = 0.0f;
};

} // namespace Corvane::Zandrel
