/*
 * Computes the current UTC time from either a stored instant or the system clock plus an offset.
 * Every public method takes the same mutex around the shared state, so mode and value are read and
 * changed together. Sums are formed in 128 bits and then clamped, so extreme deltas stop at the
 * limits instead of overflowing.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Engine {
namespace {
struct ClockState {
    std::mutex mutex;
    bool manual = false;
    bool followFrames = false;
    int64_t manualTicks = 0; // UTC ticks in manual mode
    int64_t offsetTicks = 0; // added to the system clock in system mode
};
ClockState& State()
{
    static ClockState* s = new ClockState(); // never destroyed: static teardown may still read time
    return *s;
}

int64_t SystemUtcTicks()
{
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds, so 1.5 seconds after the epoch adds 15,000,000 ticks.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    return DateTime::UnixEpochTicks + ticks.count();
}

int64_t Clamp(__int128 ticks)
{
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return static_cast<int64_t>(ticks);
}
} // namespace

DateTime Clock::UtcNow()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual) return DateTime(s.manualTicks, DateTimeKind::Utc);
    // SystemUtcTicks takes no lock, which matters because the mutex is held here and is not
    // recursive.
    return DateTime(Clamp(static_cast<__int128>(SystemUtcTicks()) + s.offsetTicks), DateTimeKind::Utc);
}

void Clock::Set(DateTime time)
{
    int64_t ticks = time.Kind() == DateTimeKind::Local ? time.ToUniversalTime().Ticks() : time.Ticks();
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The follow-frames setting is left as it was, so it may be chosen before or after Set.
    s.manual = true;
    s.manualTicks = ticks;
}

void Clock::Advance(TimeSpan delta)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual)
        s.manualTicks = Clamp(static_cast<__int128>(s.manualTicks) + delta.Ticks());
    else
        s.offsetTicks = static_cast<int64_t>(std::max<__int128>(
            -DateTime::MaxTicks,
            std::min<__int128>(DateTime::MaxTicks, static_cast<__int128>(s.offsetTicks) + delta.Ticks())));
}

void Clock::AdvanceFrame(TimeSpan realDelta)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual && s.followFrames) s.manualTicks = Clamp(static_cast<__int128>(s.manualTicks) + realDelta.Ticks());
}

void Clock::SetFollowFrames(bool follow)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.followFrames = follow;
}

bool Clock::FollowsFrames()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.followFrames;
}

void Clock::UseSystemTime()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = false;
    s.followFrames = false;
    // The manual instant may stay behind, because only Set turns manual mode on and it overwrites
    // the value.
    s.offsetTicks = 0;
}

bool Clock::IsManual()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.manual;
}

} // namespace Engine
