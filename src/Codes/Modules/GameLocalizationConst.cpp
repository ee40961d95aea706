/*
 * Holds three fixed language lists, each built on first use and returned by reference, so callers
 * share one copy that lasts for the program. Nothing in the code links the lists, so a language
 * added to one does not appear in the others.
 */
#include "Codes/Modules/GameLocalizationConst.h"

namespace Codes::Modules {

using engine::SystemLanguage;

const std::vector<LanguageInfo>& GameLocalizationConst::SupportedLanguages() {
    static const std::vector<LanguageInfo> languages = {
        {SystemLanguage::English},   {SystemLanguage::ChineseTraditional}, {SystemLanguage::ChineseSimplified},
        {SystemLanguage::Japanese},  {SystemLanguage::Korean},             {SystemLanguage::Spanish},
        {SystemLanguage::German},    {SystemLanguage::Portuguese},         {SystemLanguage::French},
    };
    return languages;
}

// Holds plain language values, not LanguageInfo entries; today they are the same four as in
// LanguagesInUse.
const std::vector<SystemLanguage>& GameLocalizationConst::AcceptedSystemLanguages() {
    static const std::vector<SystemLanguage> languages = {SystemLanguage::English, SystemLanguage::ChineseTraditional,
                                                          SystemLanguage::ChineseSimplified, SystemLanguage::Japanese};
    return languages;
}

const std::vector<LanguageInfo>& GameLocalizationConst::LanguagesInUse() {
    // These match the first four entries of SupportedLanguages, and the order must be kept in step
    // by hand.
    static const std::vector<LanguageInfo> languages = {{SystemLanguage::English},
                                                        {SystemLanguage::ChineseTraditional},
                                                        {SystemLanguage::ChineseSimplified},
                                                        {SystemLanguage::Japanese}};
    return languages;
}

}  // namespace Codes::Modules
