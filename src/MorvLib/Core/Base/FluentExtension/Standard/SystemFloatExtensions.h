#pragma once
// Texts of a number of seconds: "mm:ss" (hours not shown) and "HH:MM" (days not shown). The
// seconds are first rounded to whole milliseconds (halves away from zero). NaN throws
// std::invalid_argument, a duration beyond the range of a 64-bit tick count std::overflow_error.
#include <string>

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct SystemFloatExtensions {
    // 65.4 -> "01:05"; 3725 -> "02:05".
    static std::string FormattedSeconds(float seconds);
    // 3725 -> "01:02".
    static std::string FormattedHourMinutesFromSeconds(float seconds);
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
