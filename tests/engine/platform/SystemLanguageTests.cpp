/*
 * Checks the mapping from language numbers to names, from locale strings to languages, and from
 * the environment to a language, and then the value Application reports. The environment lookup
 * takes its getter as a parameter, so most cases run on a made-up map instead of the process's own
 * variables. Only the last test touches shared state, the simulated language, and it clears that
 * again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Application.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;

// The language names of the system-language numbers: the member's name, the two Chinese
// scripts by their sources' names, and English for anything outside the list.
TEST(SystemLanguageTest, NumbersGiveTheSourcesLanguageNames) {
    // 42 is Unknown's own number, while 43, 1000 and -1 belong to no language here; all four are
    // expected to read as English.
    const std::pair<int, const char*> cases[] = {
        {0, "Afrikaans"},   {6, "Chinese"},     {10, "English"},           {14, "French"},
        {15, "German"},     {22, "Japanese"},   {23, "Korean"},            {28, "Portuguese"},
        {31, "SerboCroatian"}, {34, "Spanish"}, {39, "Vietnamese"},        {40, "Chinese(Simplified)"},
        {41, "Chinese(Traditional)"}, {42, "English"}, {43, "English"},    {1000, "English"},
        {-1, "English"},
    };
    for (const auto& [number, name] : cases) EXPECT_EQ(SystemLanguageName(number), name) << number;
    // These pin the enum's values: a member inserted in the middle would shift the later numbers
    // and fail here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "English");
}

TEST(SystemLanguageTest, LocalesGiveTheirLanguage) {
    // Encoding and modifier are expected not to matter, nor is letter case (DE_de). For Chinese
    // the territory or script decides: CN, SG and Hans give simplified, TW, HK and Hant
    // traditional, and a bare zh plain Chinese. "japanese" must not match merely because it begins
    // with "ja".
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"ko_KR.eucKR", SystemLanguage::Korean},
        {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese},
        {"DE_de", SystemLanguage::German},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"japanese", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << "\"" << locale << "\"";
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; unset and empty variables are skipped.
TEST(SystemLanguageTest, TheEnvironmentIsReadInLocaleOrder) {
    auto with = [](std::map<std::string, std::string> env) {
        // Behaves like getenv: null for a variable that is not in the map, an empty string for one
        // set to nothing. The returned pointer stays valid because `env` outlives the lookup.
        return SystemLanguageFromEnvironment([&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(with({{"LANG", "ja_JP.UTF-8"}}), SystemLanguage::Japanese);
    EXPECT_EQ(with({{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}}), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(with({{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}}), SystemLanguage::Korean);
    EXPECT_EQ(with({{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}}), SystemLanguage::Japanese);
    // C names no language, yet it ends the search: LANG's Japanese is not used, unlike with the
    // empty LC_ALL above.
    EXPECT_EQ(with({{"LC_ALL", "C"}, {"LANG", "ja_JP"}}), SystemLanguage::Unknown) << "LC_ALL=C is a choice";
    EXPECT_EQ(with({}), SystemLanguage::Unknown);
}

TEST(SystemLanguageTest, TheApplicationsLanguageCanBeSimulated) {
    Application::SimulateSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    // Without this the simulated language would carry over into later tests of the same process.
    Application::ClearSimulatedSystemLanguage();
    // The expected value is worked out from the real environment, so the check holds whatever
    // locale the machine has.
    EXPECT_EQ(Application::systemLanguage(),
              SystemLanguageFromEnvironment([](const char* name) { return std::getenv(name); }));
}
