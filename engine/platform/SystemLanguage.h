#pragma once
// The device's system language: the languages a device can report, numbered as the game stores
// and compares them (English is 10, Simplified Chinese 40, Traditional Chinese 41; Unknown, 42,
// is a language that could not be determined).
//
// On this platform the system language comes from the locale of the environment: LC_ALL, else
// LC_MESSAGES, else LANG (the first that is set and not empty), read as "ll_CC.charset@modifier"
// or "ll-Script-CC" (SystemLanguageFromLocale). Application::systemLanguage() gives the running
// process's; tests simulate another with Application::SimulateSystemLanguage.
#include <functional>
#include <string_view>

#include "engine/core/Format.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,  // 10
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,  // 20
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,  // 30
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,   // 40
    ChineseTraditional,  // 41
    Unknown,             // 42
};
ENGINE_ENUM_NAMES(SystemLanguage, "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese",
                  "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
                  "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
                  "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",
                  "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
                  "ChineseTraditional", "Unknown")

// The name localisation sources give the language of a system-language number: the member's
// name, but "Chinese(Simplified)" for 40 and "Chinese(Traditional)" for 41; any number outside
// 0..41 (Unknown included) gives "English".
std::string_view SystemLanguageName(int number);
inline std::string_view SystemLanguageName(SystemLanguage language) { return SystemLanguageName(static_cast<int>(language)); }

// The language of a locale name ("ja_JP.UTF-8", "zh_TW", "zh-Hans-CN", "pt_BR@euro"). Chinese
// is Simplified for the script Hans or the regions CN and SG, Traditional for Hant, TW, HK and
// MO, plain Chinese otherwise. "C", "POSIX", an empty name or an unknown language is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of the environment's locale, looked up with `getenv` (LC_ALL, LC_MESSAGES, LANG).
SystemLanguage SystemLanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
