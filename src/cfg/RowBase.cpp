/*
 * Formats a float through std::to_chars, falling back to "?" if the conversion reports an error.
 */
#include "cfg/RowBase.h"

#include <charconv>

namespace cfg::detail {

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace cfg::detail
