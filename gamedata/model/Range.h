#pragma once
// Inclusive integer range of the configuration tables, and its float twin (which no record uses).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/reflection/IReflectable.h"

namespace Corvane::Zandrel {

class Range {
public:
    ZANDREL_TYPE(Range)
    // |MaxValue - MinValue| + 1: the count of integers in the range (capped at the 32-bit maximum).
    int32_t Amount() const;
    // Uniform from MinValue to MaxValue, both included, from the engine's random source (asked for
    // MinValue inclusive to MaxValue + 1 exclusive). A range given the wrong way round draws from
    // MaxValue to MinValue.
    int32_t GetRandomValue() const;
    // GetRandomValue() * 0.01: a range written in percent gives a fraction.
    float GetRandomPercentValue() const;

    int32_t MinValue = 0;
    int32_t MaxValue = 0;
};

class FloatRange {
public:
    ZANDREL_TYPE(FloatRange)
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
};

void to_json(nlohmann::json& j, const Range& value);
void from_json(const nlohmann::json& j, Range& value);
void to_json(nlohmann::json& j, const FloatRange& value);
void from_json(const nlohmann::json& j, FloatRange& value);

} // namespace Corvane::Zandrel
