// The game's language choice and localised texts over the engine's localisation, with the
// game's own sources as the build wrote them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "MorvLib/Core/Game.h"
#include "engine/scene/Application.h"
#include "engine/core/Log.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Codes::Modules::Localization::LocalizationService;
using Codes::Modules::Localization::LocTextMeshElement;
using Codes::Modules::Localization::Localized;
using Codes::Modules::Localization::LocStylishFontConfigLoader;
using engine::Localization;
using engine::SystemLanguage;

const fs::path kBuildDir = MOMENTS_BUILD_DIR;
const fs::path kSourceDir = MOMENTS_SOURCE_DIR;

class GameLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        engine::Resources::AddFileRoot(kBuildDir / "Resources");
    }
    void TearDown() override { ResetProcessState(); }
    static void ResetProcessState() {
        MorvLib::Core::Game::Close();
        LocalizationService::ResetForTests();
        Localized::ResetForTests();
        LocStylishFontConfigLoader::ResetForTests();
        Store().DeleteAll();
        engine::Application::ClearSimulatedSystemLanguage();
        engine::Resources::Clear();
    }
    static engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
};

// A first run stores the device's language when the game accepts it and the sources hold its
// texts, else English; the name is the sources' name, and the localisation switches to it. Later
// runs keep the stored name. Japanese is accepted, but the game's sources only fall back to English
// for it, so a Japanese device plays in English.
TEST_F(GameLocalizationTest, TheFirstRunTakesAnAcceptedSystemLanguageElseEnglish) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Japanese, "English"},  // accepted, but no text of its own in the sources
        {SystemLanguage::ChineseSimplified, "Chinese(Simplified)"},
        {SystemLanguage::ChineseTraditional, "Chinese(Traditional)"},
        {SystemLanguage::English, "English"},
        {SystemLanguage::Korean, "English"},   // known, but not accepted at first start
        {SystemLanguage::Chinese, "English"},  // no script: not one of the accepted ones
        {SystemLanguage::Unknown, "English"},
    };
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(expected);
        engine::HeadlessEngine e;
        ResetProcessState();
        engine::Resources::AddFileRoot(kBuildDir / "Resources");
        engine::Application::SimulateSystemLanguage(device);
        engine::LogCapture log;
        auto& service = MorvLib::Core::Game::AddSingleton<LocalizationService>();
        EXPECT_EQ(Store().GetString(Localized::LanguagePrefsKey), expected);
        EXPECT_FALSE(Store().hasPendingChanges()) << "saved at once";
        EXPECT_EQ(Localization::CurrentLanguage(), expected);
        EXPECT_EQ(service.currentLanguage, expected);
        EXPECT_EQ(LocalizationService::Instance(), &service);
        EXPECT_TRUE(LocStylishFontConfigLoader::IsLoaded()) << "the game's stylish-font configuration";
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << ::testing::PrintToString(log.Texts());

        // The device changes: within the run the first choice holds even without a stored name,
        // and in a later run the stored name does.
        engine::Application::SimulateSystemLanguage(SystemLanguage::ChineseTraditional);
        EXPECT_EQ(Localized::GetCurrentLanguage(), expected);
        Store().DeleteAll();
        EXPECT_EQ(Localized::GetCurrentLanguage(), expected) << "the run's system language is read once";
        EXPECT_EQ(Localized::GetLanguageName(Localized::GetSystemLanguage()), expected);
        Localized::ResetForTests();
        EXPECT_EQ(Localized::GetCurrentLanguage(), expected);
        MorvLib::Core::Game::Close();
    }
}

// A source that holds Japanese texts of its own makes a Japanese device's first run Japanese.
TEST_F(GameLocalizationTest, AJapaneseDevicePlaysInJapaneseOnceASourceHoldsItsTexts) {
    engine::HeadlessEngine e;
    engine::Application::SimulateSystemLanguage(SystemLanguage::Japanese);
    EXPECT_FALSE(Localized::HasOwnTexts("Japanese")) << "the game's sources fall back to English";
    EXPECT_TRUE(Localized::HasOwnTexts("Chinese(Simplified)"));
    EXPECT_FALSE(Localized::HasOwnTexts("Klingon"));
    Localization::AddSource(engine::LanguageSource::Parse(R"({"format": "moments-localization", "version": 1,
        "languages": [{"name": "English", "code": "en"}, {"name": "Japanese", "code": "ja", "fallback": "English"}],
        "terms": [{"term": "Label/Hello", "texts": {"en": "Hello", "ja": "こんにちは"}}]})",
                                                          "japanese.json"));
    ASSERT_TRUE(Localized::HasOwnTexts("Japanese"));
    MorvLib::Core::Game::AddSingleton<LocalizationService>();
    EXPECT_EQ(Store().GetString(Localized::LanguagePrefsKey), "Japanese");
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
    EXPECT_EQ(Localized::GetTranslation("Label/Hello"), "こんにちは");
}

// A stored name the sources do not have is kept, and the localisation keeps its language.
TEST_F(GameLocalizationTest, AStoredLanguageTheSourcesLackIsKeptButNotApplied) {
    engine::HeadlessEngine e;
    Store().DeleteAll();
    Store().SetString(Localized::LanguagePrefsKey, "Japanese");
    Localized::ApplyCurrentLanguage();
    ASSERT_EQ(Localization::CurrentLanguage(), "Japanese");
    Store().SetString(Localized::LanguagePrefsKey, "Klingon");
    Localized::ApplyCurrentLanguage();
    EXPECT_EQ(Localized::GetCurrentLanguage(), "Klingon");
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
}

// A level title set through the element follows the language with its title font; an element
// without a Localize component gets one with the default font term.
TEST_F(GameLocalizationTest, ALocalisedTitleFollowsTheLanguageWithItsFont) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Localized::ApplyLanguage("English");
    auto& title = engine::GameObject::Create("Title");
    auto& text = title.AddComponent<engine::WorldText>();
    auto& element = title.AddComponent<LocTextMeshElement>();
    EXPECT_EQ(element.GetSecondaryTerm(), LocTextMeshElement::kDefaultSecondaryTerm);
    EXPECT_EQ(text.font()->name, "DejaVu Sans");

    element.SetTerm("LevelTitle/L003", "Font/LevelTitle_DefaultFont");
    EXPECT_EQ(text.text(), "Waiting for the Bus");
    EXPECT_EQ(text.font()->name, "DejaVu Serif");
    Localized::ApplyLanguage("Chinese(Traditional)");
    EXPECT_EQ(text.text(), "等公車");
    EXPECT_EQ(text.font()->name, "Noto Serif CJK TC");
    EXPECT_EQ(element.GetTranslation(), "等公車");
    Localized::ApplyLanguage("Chinese(Simplified)");
    EXPECT_EQ(text.text(), "等公交");
    EXPECT_EQ(text.font()->name, "Noto Serif CJK SC");
    Localized::ApplyLanguage("Japanese");
    EXPECT_EQ(text.text(), "Waiting for the Bus") << "Japanese falls back to English";

    // A computed text (the title screen's countdown) is written as it is.
    element.SetTerm("Label/GameTitle_StartWaiting");
    std::string label = element.GetTranslation();
    label.replace(label.find("{START_WAIT_TIME}"), 17, "9");
    element.UpdateUI(label);
    EXPECT_EQ(text.text(), "START (9)");
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0u) << log.Texts().front();
}

// The game's sources as built: they load without a fault, offer the game's languages by the
// names the language choice uses, write English and both Chinese out for every term, let every
// other offered language fall back to English, and name installed fonts.
TEST_F(GameLocalizationTest, TheGameSourcesHoldEveryTermInTheOfferedLanguages) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    ASSERT_EQ(Localization::LoadSources(), 0);
    EXPECT_EQ(Localization::GetAllLanguages(),
              (std::vector<std::string>{"English", "Chinese(Traditional)", "Chinese(Simplified)", "Japanese", "Korean",
                                        "Spanish", "German", "Portuguese", "French"}));
    for (const auto& source : Localization::Sources())
        for (const auto& language : source->languages())
            EXPECT_EQ(language.fallback, (language.name == "English" || language.name.rfind("Chinese", 0) == 0) ? "" : "English")
                << source->file() << " " << language.name;

    // Terms the code sets.
    for (const char* term : {"Label/ConfigMenu_FullScreenOptionYes", "Label/ConfigMenu_FullScreenOptionNo",
                             "Label/Tutorial_Tutorial4", "Label/Tutorial_MobileTutorial4", "START", "Label/LevelTitle_L001",
                             "Font/TMPFont", "Font/LevelTitle_DefaultFont", "Font/LevelSticker_DefaultFont"})
        EXPECT_NE(Localization::GetTermData(term), nullptr) << term;

    // Every term: its own text in English and both Chinese, English's in every other language.
    for (const std::string& term : Localization::GetTermsList()) {
        engine::TranslateOptions options;
        options.applyParameters = false;
        std::string english, traditional, simplified, other;
        options.language = "English";
        ASSERT_TRUE(Localization::TryGetTranslation(term, english, options)) << term;
        options.language = "Chinese(Traditional)";
        ASSERT_TRUE(Localization::TryGetTranslation(term, traditional, options)) << term;
        options.language = "Chinese(Simplified)";
        ASSERT_TRUE(Localization::TryGetTranslation(term, simplified, options)) << term;
        for (const char* language : {"Japanese", "Korean", "Spanish", "German", "Portuguese", "French"}) {
            options.language = language;
            ASSERT_TRUE(Localization::TryGetTranslation(term, other, options)) << term;
            EXPECT_EQ(other, english) << term << " in " << language;
        }
        const engine::TermData* data = Localization::GetTermData(term);
        if (data->type == engine::TermType::Font) {
            for (const std::string& family : {english, traditional, simplified}) {
                auto font = engine::FontAsset::Load(family);
                EXPECT_EQ(font->familyName(), family) << term << " names a font that is not installed";
            }
        }
    }

    // The level table's title terms and the level selection's titles, for every level.
    std::ifstream in(kSourceDir / "assets/tables/level_tblevelconfig.json");
    for (const auto& row : nlohmann::json::parse(in)) {
        std::string scene = row["SceneId"];
        EXPECT_NE(Localization::GetTermData(row["title"].get<std::string>()), nullptr) << scene;
        EXPECT_NE(Localization::GetTermData("Label/LevelTitle_" + scene), nullptr) << scene;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
