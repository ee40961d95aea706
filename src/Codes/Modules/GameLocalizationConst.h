#pragma once
// GameLocalizationConst: the languages the game offers (in the order the configuration screen
// lists them) and the system languages it accepts as the first-run default.
#include <vector>

#include "Codes/Modules/LanguageInfo.h"

namespace Codes::Modules {

struct GameLocalizationConst {
    static const std::vector<LanguageInfo>& SupportedLanguages();
    static const std::vector<engine::SystemLanguage>& AcceptedSystemLanguages();
    // The languages the game is played in (the settings' language row offers these, in the order
    // of SupportedLanguages): English, Traditional Chinese, Simplified Chinese, Japanese.
    static const std::vector<LanguageInfo>& LanguagesInUse();
};

}  // namespace Codes::Modules
