// Fuzz target: the localisation sources (engine::LanguageSource::Parse), read at start-up from
// every resource root. A source either reads or is refused with a LocalizationError naming the
// file; nothing else may escape (a number out of range once did), crash or trip a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/localization/LanguageSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto source = engine::LanguageSource::Parse(text, "fuzz.json");
        if (!source) std::abort();
    } catch (const engine::LocalizationError& e) {
        if (std::string_view(e.what()).rfind("fuzz.json: ", 0) != 0) std::abort();  // the file is named
    } catch (const std::exception&) {
        std::abort();
    }
    return 0;
}
