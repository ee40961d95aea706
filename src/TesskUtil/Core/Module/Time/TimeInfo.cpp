#include "TesskUtil/Core/Module/Time/TimeInfo.h"

#include "MorvLib/Module/Time/TimeHelper.h"
#include "engine/time/Clock.h"

namespace TesskUtil::Core::Module::Time {

TimeInfo::TimeInfo()
    : epochForNow(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc),
      epochForDates(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc),
      frameTime(NowMilliseconds()) {}

int64_t TimeInfo::NowMilliseconds() { return engine::Clock::Current()->UtcNowMilliseconds(); }

}  // namespace TesskUtil::Core::Module::Time

// The timer system's frame clock is this singleton's frame time (made on the first read, as
// any singleton), installed before main. The game library asks the linker to keep this file in
// every program (src/CMakeLists.txt: --undefined=tesskutil_frame_clock_installed).
extern "C" {
extern const bool tesskutil_frame_clock_installed;
const bool tesskutil_frame_clock_installed = [] {
    MorvLib::Module::Time::TimeHelper::SetFrameClock(
        [] { return TesskUtil::Core::Module::Time::TimeInfo::Instance()->frameTime; });
    return true;
}();
}
