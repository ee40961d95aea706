#pragma once
// TimeHelper: the millisecond clocks of the timer system. The frame clock is read once per frame
// by the game's time singleton (TesskUtil's TimeInfo), which installs its reader when the program
// starts; a read while none is installed logs a Warning once and gives the wall clock.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace MorvLib::Module::Time {

struct TimeHelper {
    // The frame clock: milliseconds since 1970-01-01 UTC as read at the start of this frame.
    static int64_t FrameTime();
    // Milliseconds since 1970-01-01 UTC now (the engine's clock), truncated.
    static int64_t NowMilliseconds();
    static engine::DateTime LocalNow();

    using FrameClock = int64_t (*)();
    static void SetFrameClock(FrameClock clock) {
        frameClock_ = clock;
        warnedNoFrameClock_ = false;
    }

private:
    static inline FrameClock frameClock_ = nullptr;
    static inline bool warnedNoFrameClock_ = false;
};

inline int64_t TimeHelper::FrameTime() {
    if (frameClock_) return frameClock_();
    if (!warnedNoFrameClock_) {
        warnedNoFrameClock_ = true;
        engine::Log::Warning("TimeHelper: no frame clock is installed; timers read the wall clock");
    }
    return NowMilliseconds();
}

inline int64_t TimeHelper::NowMilliseconds() { return engine::Clock::Current()->UtcNowMilliseconds(); }

inline engine::DateTime TimeHelper::LocalNow() { return engine::Clock::Current()->LocalNow(); }

}  // namespace MorvLib::Module::Time
