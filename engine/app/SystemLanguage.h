#pragma once
// The languages a device can report as its system language (the ones the game knows of).
#include "engine/text/Format.h"

namespace engine {

enum class SystemLanguage {
    Unknown = 0,
    English,
    ChineseTraditional,
    ChineseSimplified,
    Japanese,
    Korean,
    Spanish,
    German,
    Portuguese,
    French,
};
ENGINE_ENUM_NAMES(SystemLanguage, "Unknown", "English", "ChineseTraditional", "ChineseSimplified", "Japanese", "Korean",
                  "Spanish", "German", "Portuguese", "French")

}  // namespace engine
