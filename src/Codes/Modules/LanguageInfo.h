#pragma once
// LanguageInfo: one entry of the game's language lists.
#include "engine/platform/SystemLanguage.h"

namespace Codes::Modules {

struct LanguageInfo {
    engine::SystemLanguage languageType = engine::SystemLanguage::Unknown;
    friend bool operator==(const LanguageInfo&, const LanguageInfo&) = default;
};

}  // namespace Codes::Modules
