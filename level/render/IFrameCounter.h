#pragma once
// A frame-rate display that the quality manager can be told about: frames counted in its current
// measuring interval.
#include <cstdint>

class IFrameCounter {
public:
    virtual ~IFrameCounter() = default;
    virtual int32_t Frames() const = 0;
};
