/*
 * Cleans a clip's numbers on construction: a negative or NaN length becomes 0, a frequency below 1
 * becomes 1.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, float length, int32_t frequency)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), frequency_(std::max(frequency, 1))
{
}

int32_t AudioClip::samples() const
{
    return static_cast<int32_t>(std::lround(static_cast<double>(length_) * frequency_));
}

} // namespace Engine
