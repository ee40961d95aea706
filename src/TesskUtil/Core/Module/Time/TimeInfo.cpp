#include "TesskUtil/Core/Module/Time/TimeInfo.h"

#include "engine/time/Clock.h"

namespace TesskUtil::Core::Module::Time {

TimeInfo::TimeInfo()
    : epochForNow(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc),
      epochForDates(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc),
      frameTime(NowMilliseconds()) {}

int64_t TimeInfo::NowMilliseconds() { return engine::Clock::Current()->UtcNowMilliseconds(); }

}  // namespace TesskUtil::Core::Module::Time

namespace MorvLib::Module::Time {

int64_t TimeHelper::FrameTime() { return TesskUtil::Core::Module::Time::TimeInfo::Instance()->frameTime; }
int64_t TimeHelper::NowMilliseconds() { return TesskUtil::Core::Module::Time::TimeInfo::NowMilliseconds(); }
engine::DateTime TimeHelper::LocalNow() { return engine::Clock::Current()->LocalNow(); }

}  // namespace MorvLib::Module::Time
