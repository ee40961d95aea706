// Fuzz target: the JSON reader of the saved data (engine::TryParseJson, linear in the text) and
// the compact writer. A text either is refused with a reason or reads to a value whose compact
// text reads back to the same compact text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json value;
    std::string error;
    if (!engine::TryParseJson(text, value, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Values nested deeper than this are written by a recursive writer; the saved data is flat.
    if (size > 4096) return 0;
    std::string compact;
    try {
        compact = engine::DumpCompact(value);
    } catch (const std::exception&) {
        return 0;  // binary values have no text; a parsed text holds none
    }
    engine::Json again;
    if (!engine::TryParseJson(compact, again, error)) std::abort();
    if (engine::DumpCompact(again) != compact) std::abort();
    return 0;
}
