#include <gtest/gtest.h>

#include <cstdint>

#include "core/util/IdGenerater.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"

using Engine::Clock;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

class IdGeneraterTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystemTime(); }
};

TEST_F(IdGeneraterTest, IdsForAFixedClock)
{
    Clock::Set(DateTime(2024, 1, 31, 16, 0, 0, DateTimeKind::Utc));
    const int64_t seconds = 1706716800;
    const int64_t first = Corvane::IdGenerater::GenerateId();
    const int64_t second = Corvane::IdGenerater::GenerateId();
    const int64_t high = (int64_t{1001} << 48) + (seconds << 16);
    // The counter has no other reset than wrapping: read where it stands from the first id.
    const uint16_t counter = static_cast<uint16_t>(first - high);
    EXPECT_EQ(first, high + counter);
    EXPECT_EQ(second, high + static_cast<uint16_t>(counter + 1));
    EXPECT_NE(first & 0xFFFF, second & 0xFFFF);

    int64_t id = second;
    for (int i = 2; i < 65536; ++i) id = Corvane::IdGenerater::GenerateId();
    EXPECT_EQ(id, high + static_cast<uint16_t>(counter + 65535)); // just before wrapping back
    EXPECT_EQ(Corvane::IdGenerater::GenerateId(), first);         // the 65,536th after the first repeats it

    Clock::Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Corvane::IdGenerater::GenerateId(), high + (int64_t{1} << 16) + static_cast<uint16_t>(counter + 1));
}

} // namespace
