#include "MorvLib/Module/Time/TimeHelper.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace MorvLib::Module::Time {

namespace {
TimeHelper::FrameClock g_frameClock = nullptr;
bool g_warnedNoFrameClock = false;
}  // namespace

void TimeHelper::SetFrameClock(FrameClock clock) {
    g_frameClock = clock;
    g_warnedNoFrameClock = false;
}

int64_t TimeHelper::FrameTime() {
    if (g_frameClock) return g_frameClock();
    if (!g_warnedNoFrameClock) {
        g_warnedNoFrameClock = true;
        engine::Log::Warning("TimeHelper: no frame clock is installed; timers read the wall clock");
    }
    return NowMilliseconds();
}

int64_t TimeHelper::NowMilliseconds() { return engine::Clock::Current()->UtcNowMilliseconds(); }

engine::DateTime TimeHelper::LocalNow() { return engine::Clock::Current()->LocalNow(); }

}  // namespace MorvLib::Module::Time
