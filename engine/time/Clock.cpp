/*
 * Turns tick counts and offsets into UTC and local times, holds the clock the process shares, and
 * implements the system, fixed and stepped clocks. The base class builds its readings on two
 * virtual calls, the tick count and the offset at an instant. Current and SetCurrent reach the
 * shared slot under one mutex.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Clock>& CurrentSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Floor division for the negative tick counts before 1970.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division truncates toward zero, so an inexact negative quotient is one too high: -1 / 10
    // gives 0 and becomes -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

int64_t Clock::UtcNowMilliseconds() const {
    return (UtcNowTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
}

DateTime Clock::UtcNow() const { return DateTime::FromTicks(UtcNowTicks(), DateTimeKind::Utc); }

DateTime Clock::LocalNow() const {
    // One reading serves both the offset and the sum; two could fall on either side of a zone
    // change.
    int64_t utc = UtcNowTicks();
    int offset = LocalOffsetMinutesAt(utc);
    return DateTime::LocalWithOffset(utc + offset * DateTime::TicksPerMinute, offset);
}

int Clock::LocalOffsetMinutesForLocal(int64_t localTicks) const {
    // The offsets in force a day before and a day after (no zone changes twice within two days).
    int before = LocalOffsetMinutesAt(localTicks - DateTime::TicksPerDay);
    int after = LocalOffsetMinutesAt(localTicks + DateTime::TicksPerDay);
    // An offset fits when the UTC instant it yields has that same offset in force. If clocks go
    // from 60 to 120 at 01:00 UTC, local 02:30 fits neither, and the earlier 60 is returned.
    auto fits = [&](int offset) { return LocalOffsetMinutesAt(localTicks - offset * DateTime::TicksPerMinute) == offset; };
    if (fits(before)) return before;
    if (fits(after)) return after;
    return before;
}

std::shared_ptr<Clock> Clock::Current() {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    // Returns a copy, so a caller's clock stays alive if another thread replaces it.
    return CurrentSlot();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    CurrentSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t SystemClock::UtcNowTicks() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(since).count();
    return DateTime::UnixEpochTicks + ticks;
}

int SystemClock::LocalOffsetMinutesAt(int64_t utcTicks) const {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

FixedClock::FixedClock(int64_t utcMilliseconds, int offsetMinutes)
    : utcTicks_(DateTime::UnixEpochTicks + utcMilliseconds * DateTime::TicksPerMillisecond),
      offsetMinutes_(offsetMinutes) {}

void FixedClock::SetUtcMilliseconds(int64_t unixMilliseconds) {
    utcTicks_ = DateTime::UnixEpochTicks + unixMilliseconds * DateTime::TicksPerMillisecond;
}

void FixedClock::SetLocal(const DateTime& wallClock, int offsetMinutes) {
    offsetMinutes_ = offsetMinutes;
    // Local time is UTC plus the offset, so 14:00 taken at 120 minutes is stored as 12:00 UTC.
    utcTicks_ = wallClock.Ticks() - offsetMinutes * DateTime::TicksPerMinute;
}

SteppedClock::SteppedClock(int64_t startUtcMilliseconds, int offsetMinutes)
    : startTicks_(DateTime::UnixEpochTicks + startUtcMilliseconds * DateTime::TicksPerMillisecond),
      ticks_(startTicks_),
      offsetMinutes_(offsetMinutes) {}

void SteppedClock::SetElapsedSeconds(double seconds) {
    const double ticks = seconds > 0 ? seconds * static_cast<double>(DateTime::TicksPerSecond) : 0.0;
    // Counts from the start instead of adding to the last value, so repeated calls gather no
    // rounding error.
    ticks_.store(startTicks_ + static_cast<int64_t>(ticks), std::memory_order_relaxed);
}

}  // namespace engine
