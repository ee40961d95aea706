#include "MorvLib/Core/Base/FluentExtension/Standard/SystemFloatExtensions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Format.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

namespace {
// The duration in whole milliseconds, as a time span made from seconds holds it.
int64_t Milliseconds(float seconds) {
    double value = static_cast<double>(seconds);
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    double millis = value * 1000.0;
    millis += value >= 0 ? 0.5 : -0.5;
    // The largest tick count (int64 max) in milliseconds.
    constexpr double kMaxMillis = 922337203685477.0;
    if (millis > kMaxMillis || millis < -kMaxMillis)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return static_cast<int64_t>(millis);
}
}  // namespace

std::string SystemFloatExtensions::FormattedSeconds(float seconds) {
    int64_t ms = Milliseconds(seconds);
    // The custom format "mm\:ss" shows the minutes and seconds components without a sign.
    int64_t minutes = std::llabs((ms / 60000) % 60);
    int64_t secs = std::llabs((ms / 1000) % 60);
    return engine::Format("{0:00}:{1:00}", minutes, secs);
}

std::string SystemFloatExtensions::FormattedHourMinutesFromSeconds(float seconds) {
    int64_t ms = Milliseconds(seconds);
    auto hours = static_cast<int>((ms / 3600000) % 24);
    auto minutes = static_cast<int>((ms / 60000) % 60);
    return engine::Format("{0:D2}:{1:D2}", hours, minutes);
}

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
