#pragma once
// A wait object for routines: keeps its routine waiting until the real time since start reaches
// a moment, whatever the time scale is. The moment is kept in double precision: after hours of
// running, a short wait in single precision would round to no wait at all.
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class WaitForRealSeconds : public Engine::CustomYieldInstruction {
public:
    // Ends `seconds` of real time from now.
    explicit WaitForRealSeconds(float seconds);
    bool keepWaiting() override;
    double End() const { return end; }

private:
    double end = 0.0;
};

} // namespace Corvane::Zandrel
