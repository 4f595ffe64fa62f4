/*
 * Counts and draws the integers between two ends that may come in either order, and gives both
 * range types their JSON and reflection entries. The integer work widens to 64 bits wherever a
 * difference or sum of 32-bit ends could overflow.
 */
#include "gamedata/model/Range.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

int32_t Range::Amount() const
{
    // Ends 5 and 2 give |2 - 5| + 1 = 4. Widening comes before the subtraction, as the full 32-bit
    // range counts 4294967296 and is then capped to 2147483647.
    const int64_t count = std::llabs(int64_t{MaxValue} - int64_t{MinValue}) + 1;
    return count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(count);
}

int32_t Range::GetRandomValue() const
{
    const int32_t low = MinValue <= MaxValue ? MinValue : MaxValue;
    const int32_t high = MinValue <= MaxValue ? MaxValue : MinValue;
    if (high < std::numeric_limits<int32_t>::max()) return Engine::Random::Range(low, high + 1);
    // The exclusive end would not fit: draw the offset from the full width instead.
    const uint64_t span = uint64_t(int64_t{high} - int64_t{low}) + 1;
    // Only the full 32-bit range has a span of 2^32, which the cast below would turn into 0. Every
    // 32-bit pattern is a valid result there, so a raw draw serves.
    if (span > std::numeric_limits<uint32_t>::max()) return static_cast<int32_t>(Engine::Random::NextUInt());
    // Ends 2147483640 and 2147483647 give a span of 8, and offset 7 lands on the high end. The sum
    // stays in 64 bits because an offset from a negative low end can exceed the int32_t maximum.
    return static_cast<int32_t>(int64_t{low} + Engine::Random::NextUInt(static_cast<uint32_t>(span)));
}

float Range::GetRandomPercentValue() const
{
    // A draw of 25 gives about 0.25; results move in whole percents, since the draw is an integer.
    return static_cast<float>(GetRandomValue()) * 0.01f;
}

using ModelJson::ReadMember;

void to_json(nlohmann::json& j, const Range& value)
{
    j = nlohmann::json{{"MinValue", value.MinValue}, {"MaxValue", value.MaxValue}};
}

void from_json(const nlohmann::json& j, Range& value)
{
    ReadMember(j, "MinValue", value.MinValue);
    ReadMember(j, "MaxValue", value.MaxValue);
}

void to_json(nlohmann::json& j, const FloatRange& value)
{
    j = nlohmann::json{{"MinValue", value.MinValue}, {"MaxValue", value.MaxValue}};
}

void from_json(const nlohmann::json& j, FloatRange& value)
{
    ReadMember(j, "MinValue", value.MinValue);
    ReadMember(j, "MaxValue", value.MaxValue);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::Range)
{
    prop("MinValue", &Corvane::Zandrel::Range::MinValue);
    prop("MaxValue", &Corvane::Zandrel::Range::MaxValue);
    method("Amount", &Corvane::Zandrel::Range::Amount);
    method("GetRandomValue", &Corvane::Zandrel::Range::GetRandomValue);
    method("GetRandomPercentValue", &Corvane::Zandrel::Range::GetRandomPercentValue);
}

ZANDREL_REFLECT(Corvane::Zandrel::FloatRange)
{
    prop("MinValue", &Corvane::Zandrel::FloatRange::MinValue);
    prop("MaxValue", &Corvane::Zandrel::FloatRange::MaxValue);
}
