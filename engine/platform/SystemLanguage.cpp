/*
 * Maps locale names to system languages and language numbers to the names used for localisation.
 * SystemLanguageFromEnvironment picks the first variable with a value and hands it to
 * SystemLanguageFromLocale, which splits it into lower-case parts and looks the first one up in a
 * table. Only Chinese goes on to examine the script and region parts. SystemLanguageName is
 * independent of that path and works from the number alone.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace engine {

std::string_view SystemLanguageName(int number) {
    // The upper bound is the last real language, so Unknown falls outside it and is named
    // "English" like a stray number.
    if (number < 0 || number > static_cast<int>(SystemLanguage::ChineseTraditional)) return "English";
    auto language = static_cast<SystemLanguage>(number);
    // These two names carry brackets that an enum member's name cannot have, so they are given
    // before the general lookup.
    if (language == SystemLanguage::ChineseSimplified) return "Chinese(Simplified)";
    if (language == SystemLanguage::ChineseTraditional) return "Chinese(Traditional)";
    return EngineEnumName(language);
}

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char above 0x7F can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct CodeLanguage {
    // Lower case, because it is compared with a part that has been through Lower. Several codes
    // may share one language, as "he" and "iw" do.
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes (and the old ones some systems still report).
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},       {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},    {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},        {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},      {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},      {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},        {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},    {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},   {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},       {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},    {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},       {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},      {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},         {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the character set and the modifier: "pt_BR.UTF-8@euro" -> "pt_BR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Parts split at '_' or '-': the language, then an optional script (four letters) and region.
    std::vector<std::string> parts;
    size_t start = 0;
    // The `<=` lets an empty locale yield one empty part, which the check after the loop turns
    // into Unknown. For "zh_TW" the parts end at 2 and 5, start becomes 6, and the loop stops with
    // "zh" and "tw".
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    if (parts.empty() || parts[0].empty()) return SystemLanguage::Unknown;
    const std::string& code = parts[0];
    if (code == "c" || code == "posix") return SystemLanguage::Unknown;

    SystemLanguage language = SystemLanguage::Unknown;
    for (const auto& entry : kCodes)
        if (code == entry.code) language = entry.language;
    // A code not in the table leaves Unknown, which is returned here too; region and script change
    // the answer for Chinese only.
    if (language != SystemLanguage::Chinese) return language;

    // The first part that decides wins. In "zh-Hant-CN" the script comes before the region, so the
    // result is Traditional although CN alone would mean Simplified.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == "hans" || part == "cn" || part == "sg") return SystemLanguage::ChineseSimplified;
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

// The lookup is passed in, so a caller can supply values without changing the process's
// environment.
SystemLanguage SystemLanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // The first non-empty value ends the search whatever it maps to: with LC_ALL "C" and LANG
        // "ja_JP.UTF-8" the result is Unknown, not Japanese.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
