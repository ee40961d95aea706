#pragma once
// The wall clock: the current UTC time and the local offset from UTC. Code that reads the date
// or time of day goes through Clock::Current(), which tests can replace with a FixedClock.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // 100-ns ticks since 0001-01-01T00:00:00 UTC.
    virtual int64_t UtcNowTicks() const = 0;
    // Minutes east of UTC of local time at the UTC instant utcTicks (daylight saving included).
    virtual int LocalOffsetMinutesAt(int64_t utcTicks) const = 0;

    // Milliseconds since 1970-01-01T00:00:00 UTC (ticks divided by 10000, truncated).
    int64_t UtcNowMilliseconds() const;
    DateTime UtcNow() const;
    // Local kind, with the local offset.
    DateTime LocalNow() const;
    // The offset that applies to a local wall-clock time (ticks). When a zone change makes the
    // reading ambiguous (an hour repeated) or impossible (an hour skipped), the offset in force
    // before the change.
    int LocalOffsetMinutesForLocal(int64_t localTicks) const;

    // The clock in use; the system clock unless replaced.
    static std::shared_ptr<Clock> Current();
    // Replaces the clock in use; nullptr goes back to the system clock.
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

// Real time from the operating system, local offset from the C library's time zone.
class SystemClock final : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int LocalOffsetMinutesAt(int64_t utcTicks) const override;
};

// A clock that stands still until told otherwise, with a fixed local offset.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int64_t utcMilliseconds = 0, int offsetMinutes = 0);

    int64_t UtcNowTicks() const override { return utcTicks_; }
    int LocalOffsetMinutesAt(int64_t) const override { return offsetMinutes_; }

    void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
    void SetUtcMilliseconds(int64_t unixMilliseconds);
    // Sets the time from a local wall-clock reading and the offset it was taken with.
    void SetLocal(const DateTime& wallClock, int offsetMinutes);
    void SetOffsetMinutes(int offsetMinutes) { offsetMinutes_ = offsetMinutes; }
    void AdvanceTicks(int64_t ticks) { utcTicks_ += ticks; }
    void AdvanceMilliseconds(int64_t milliseconds) { utcTicks_ += milliseconds * DateTime::TicksPerMillisecond; }

private:
    int64_t utcTicks_;
    int offsetMinutes_;
};

// A clock for a run that steps fixed frames (a script, a headless run with an end): it starts
// at a fixed instant and goes on only as it is told the run's unscaled game time, so what a scene
// shows of the date or the time of day (a desk clock, a timer's date) comes out the same on every
// run, whenever and however fast it runs. It may be read from any thread.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(int64_t startUtcMilliseconds, int offsetMinutes = 0);

    int64_t UtcNowTicks() const override { return ticks_.load(std::memory_order_relaxed); }
    int LocalOffsetMinutesAt(int64_t) const override { return offsetMinutes_; }

    // The clock reads its start plus this much time (seconds of unscaled game time).
    void SetElapsedSeconds(double seconds);

private:
    int64_t startTicks_;
    std::atomic<int64_t> ticks_;
    int offsetMinutes_;
};

}  // namespace engine
