// Fuzz target: composite format strings (engine::Format), as level texts and debug lines build
// them: the input is the format, formatted with a fixed set of arguments of every kind. A format
// either gives a text or is refused with FormatError; nothing else may escape, crash or trip a
// sanitizer (a precision of 60 once overflowed a stack buffer).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string format(reinterpret_cast<const char*>(data), size);
    try {
        std::string text = engine::Format(format, 42, -7LL, 3.14159, 2.5f, std::numeric_limits<double>::denorm_min(),
                                          -1e308, 0.0f, std::string("text"), true, 'c', 18446744073709551615ULL);
        (void)text;
    } catch (const engine::FormatError&) {
    } catch (const std::exception&) {
        std::abort();  // only FormatError tells a bad format
    }
    return 0;
}
