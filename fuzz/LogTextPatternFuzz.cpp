// Fuzz target: the patterns of wait-log and until texts. The input's first line is the text (its
// "*" and "{name}" as a script writes them), the rest, line breaks and all, the log line it is
// matched against (see LogTextPatternCheck.h).
#include <cstdint>
#include <string_view>

#include "LogTextPatternCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    if (eol == std::string_view::npos) {
        fuzz_check::CheckLogTextPattern(input, "");
        return 0;
    }
    fuzz_check::CheckLogTextPattern(input.substr(0, eol), input.substr(eol + 1));
    return 0;
}
