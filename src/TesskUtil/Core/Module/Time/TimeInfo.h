#pragma once
// TimeInfo: a millisecond wall clock read once per frame (in the registry's update pass).
#include <cstdint>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/time/DateTime.h"

namespace TesskUtil::Core::Module::Time {

class TimeInfo : public MorvLib::Core::Singleton::Singleton<TimeInfo>,
                 public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(TimeInfo)
    TimeInfo();

    void Update() override { frameTime = NowMilliseconds(); }
    // Milliseconds since 1970-01-01 UTC, truncated.
    static int64_t NowMilliseconds();
    int64_t OffsetFrameTime() const { return frameTime + timeOffset; }

    engine::DateTime epochForNow;
    engine::DateTime epochForDates;
    int64_t frameTime = 0;
    int64_t timeOffset = 0;
};

}  // namespace TesskUtil::Core::Module::Time
