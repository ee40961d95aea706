#pragma once
// TimeHelper: the millisecond clocks of the timer system. The frame clock is read once per frame
// by the game's time singleton (TesskUtil's TimeInfo), which installs its reader when the program
// starts; a read while none is installed logs a Warning once and gives the wall clock.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace MorvLib::Module::Time {

struct TimeHelper {
    // The frame clock: milliseconds since 1970-01-01 UTC as read at the start of this frame.
    static int64_t FrameTime();
    // Milliseconds since 1970-01-01 UTC now (the engine's clock), truncated.
    static int64_t NowMilliseconds();
    static engine::DateTime LocalNow();

    using FrameClock = int64_t (*)();
    static void SetFrameClock(FrameClock clock);
};

}  // namespace MorvLib::Module::Time
