// The language choice's operations, the refresh of the game's localised elements, the styled font
// materials and the per-language font presets.
#include <gtest/gtest.h>

#include "Codes/Modules/Localization/AbstractLocalizeElement.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "Codes/Modules/Localization/LocTextMeshFontMaterial.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/Localization/StylePresetConfig.h"
#include "MorvLib/Core/Game.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "support/TestPaths.h"

namespace {

using namespace Codes::Modules::Localization;
using engine::Localization;
using engine::SystemLanguage;

// Counts the UpdateText calls that reach it, so a test can read how many refreshes it was given
// and tell a skipped element from a refreshed one.
class CountingElement : public AbstractLocalizeElement {
public:
    ENGINE_TYPE_NAME(CountingElement)
    int updates = 0;
    void UpdateText() override { ++updates; }
};

// Each test starts with one source of four languages and a single term, and with English current.
// The settings, the service and the font loader are reached through static calls, so their state
// outlives a test and has to be reset around it.
class LocalizedElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before the test as well as after it, so that state left by a test outside this
        // fixture does not count either.
        Reset();
        Localization::ClearSources();
        Localization::AddSource(engine::LanguageSource::Parse(R"json({
            "format": "moments-localization", "version": 1,
            "languages": [{"name": "English", "code": "en"}, {"name": "Chinese(Simplified)", "code": "zh-CN"},
                          {"name": "Japanese", "code": "ja"}, {"name": "Korean", "code": "ko"}],
            "terms": [{"term": "T", "texts": {"en": "Hello", "zh-CN": "你好", "ja": "こんにちは", "ko": "안녕"}}]})json",
                                                              "test.json"));
        // Goes to Localization directly rather than through Localized, whose setters also write
        // the name to the settings store.
        Localization::SetCurrentLanguage("English");
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        MorvLib::Core::Game::Close();
        LocalizationService::ResetForTests();
        Localized::ResetForTests();
        LocStylishFontConfigLoader::ResetForTests();
        engine::SettingsStore::Current().DeleteAll();
        // The service's awakening loads the game's stylish fonts from the resources: none are
        // there unless a test adds them (a root another test left would join its fonts).
        engine::Resources::Clear();
    }
    static std::string Stored() { return engine::SettingsStore::Current().GetString(Localized::LanguagePrefsKey); }

    // As a member it is built before SetUp and destroyed after TearDown, so both Reset calls run
    // while the engine exists.
    engine::HeadlessEngine e;
};

TEST_F(LocalizedElementsTest, LanguageNamesAreTheSourcesNames) {
    // 40 and 41 give the bracketed spelling that the sources use, which is what lets the name be
    // found there. 42 and 99 have no name of their own and fall back to English, the same answer
    // as 10.
    const std::pair<int, const char*> cases[] = {{0, "Afrikaans"},  {6, "Chinese"},   {10, "English"},
                                                 {22, "Japanese"},  {31, "SerboCroatian"},
                                                 {40, "Chinese(Simplified)"}, {41, "Chinese(Traditional)"},
                                                 {42, "English"},   {99, "English"}};
    for (auto [number, name] : cases) EXPECT_EQ(Localized::GetLanguageName(number), name) << number;
}

TEST_F(LocalizedElementsTest, SettingALanguageStoresItsNameAndSwitchesWhenTheSourcesHoldIt) {
    // 40 becomes "Chinese(Simplified)", which the source in SetUp holds, so the name is stored and
    // the switch happens too.
    Localized::SetLanguageByIndex(40);
    EXPECT_EQ(Stored(), "Chinese(Simplified)") << "not the enumeration's name";
    // The setter saves the store itself; a caller need not do it to keep the choice.
    EXPECT_FALSE(engine::SettingsStore::Current().hasPendingChanges());
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese(Simplified)");
    EXPECT_EQ(Localized::GetTranslation("T"), "你好");

    // No source holds this name. It is stored and reported by Localized all the same, while
    // Localization stays on the last language it could switch to, so the two can disagree.
    Localized::SetLanguage("Klingon");
    EXPECT_EQ(Stored(), "Klingon");
    EXPECT_EQ(Localized::GetCurrentLanguage(), "Klingon");
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese(Simplified)") << "kept";
    // The list comes from the source, in its order; the stored but unknown name does not join it.
    EXPECT_EQ(Localized::GetAllLanguages(), (std::vector<std::string>{"English", "Chinese(Simplified)", "Japanese", "Korean"}));
}

TEST_F(LocalizedElementsTest, TheServiceRefreshesEveryElementInactiveOnesIncludedByDefault) {
    auto& service = MorvLib::Core::Game::AddSingleton<LocalizationService>();
    auto& active = engine::GameObject::Create("Active").AddComponent<CountingElement>();
    auto& hiddenObject = engine::GameObject::Create("Hidden");
    auto& hidden = hiddenObject.AddComponent<CountingElement>();
    // Deactivated after the component was added, so the element exists but a search limited to
    // active objects would miss it.
    hiddenObject.SetActive(false);

    LocalizationService::SetLanguage("Japanese");
    EXPECT_EQ(service.currentLanguage, "Japanese");
    EXPECT_EQ(Stored(), "Japanese");
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
    // One language change means one UpdateText per element. The counters are running totals, which
    // is why the second change below expects 2 for the active element and still 1 for the hidden
    // one.
    EXPECT_EQ(active.updates, 1);
    EXPECT_EQ(hidden.updates, 1);

    // The flag is read at each refresh, so changing it on a running service takes effect with the
    // next language change.
    service._alsoUpdateInactiveLocalizeUI = false;
    LocalizationService::SetLanguage("English");
    EXPECT_EQ(active.updates, 2);
    EXPECT_EQ(hidden.updates, 1);
}

// Builds one entry of the stylish font list. A material's place in `names` becomes the index that
// GetMaterial takes, and since the material is added to the font itself, FindMaterial can later
// fetch the same object by name for comparison.
std::shared_ptr<LocStylishFont> StylishFont(const std::shared_ptr<engine::FontAsset>& font, std::vector<std::string> names) {
    auto entry = std::make_shared<LocStylishFont>();
    entry->fontAsset = font;
    for (const auto& name : names) entry->materials.push_back(font->AddMaterial(name));
    return entry;
}

TEST_F(LocalizedElementsTest, StylishMaterialsByPositionTheFirstEntryOfAFontWinning) {
    auto serif = engine::FontAsset::Load("DejaVu Serif");
    auto sans = engine::FontAsset::Load("DejaVu Sans");
    {
        engine::LogCapture log;
        // A lookup before any configuration is loaded answers null instead of throwing.
        EXPECT_EQ(LocStylishFontConfigLoader::GetMaterial(serif, 1), nullptr) << "not loaded";
        // A configuration with an empty list counts as a failed load: the loader stays unloaded,
        // and a later Init with entries still works.
        LocStylishFontConfigLoader::Init(std::make_shared<LocStylishFontConfig>());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, LocStylishFontConfigLoader::kLoadError));
        EXPECT_FALSE(LocStylishFontConfigLoader::IsLoaded());
    }
    auto config = std::make_shared<LocStylishFontConfig>();
    // Both entries name the same font. Index 1 must give "Serif Ink" and not "Other 1", and index
    // 2 exists in the second entry alone, so a null there shows that the lookup does not go on
    // past the first match.
    config->locStylishFontList = {StylishFont(serif, {"Serif Base", "Serif Ink"}), StylishFont(serif, {"Other 0", "Other 1", "Other 2"})};
    LocStylishFontConfigLoader::Init(config);
    ASSERT_TRUE(LocStylishFontConfigLoader::IsLoaded());
    auto& service = MorvLib::Core::Game::AddSingleton<LocalizationService>();
    // The service answers from the configuration given to the loader above; its awakening in
    // between has not replaced it.
    EXPECT_EQ(service.GetStylishMaterial(serif, 1), serif->FindMaterial("Serif Ink"));
    EXPECT_EQ(service.GetStylishMaterial(serif, 2), nullptr) << "past the end of the first entry's list";
    EXPECT_EQ(service.GetStylishMaterial(sans, 1), nullptr) << "no entry";
    EXPECT_EQ(service.GetStylishMaterial(nullptr, 1), nullptr);
}

TEST_F(LocalizedElementsTest, TheGameConfigurationLoadsFromItsResource) {
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    // Opened before Init, so the error count at the end covers both the load and the lookup.
    engine::LogCapture log;
    LocStylishFontConfigLoader::Init();
    ASSERT_TRUE(LocStylishFontConfigLoader::IsLoaded());
    auto sans = engine::FontAsset::Load("DejaVu Sans");
    auto ink = LocStylishFontConfigLoader::GetMaterial(sans, 1);
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->name, "DejaVu Sans Ink");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << ::testing::PrintToString(log.Texts());
    engine::Resources::Clear();
}

// A face colour channel is a fraction from 0 to 1: one far outside it (99999999, -2) is clamped
// with one warning naming the material's key and the file; a colour inside gives no word, and a
// channel that is no number refuses the config naming the key.
TEST_F(LocalizedElementsTest, FaceColourChannelsOutsideZeroToOneAreClampedWithOneWarning) {
    // Puts the given text in as the colour, so malformed values can be tried too. The plain string
    // "Base" takes index 0, which leaves the tinted material at index 1, where `tint` reads it.
    auto load = [](const char* faceColor) {
        return LocStylishFontConfig::FromJson(nlohmann::json::parse(
            std::string(R"({"locStylishFontList": [{"fontAsset": "DejaVu Sans", "materials": ["Base", {"name": "Tinted Test", "faceColor": )") +
            faceColor + "}]}]}"));
    };
    auto tint = [](const std::shared_ptr<LocStylishFontConfig>& config) {
        return config->locStylishFontList.at(0)->materials.at(1)->GetColor("_FaceColor");
    };
    {
        engine::LogCapture log;
        // 99999999 becomes 1 and -2 becomes 0, while 0.16 is kept. Two channels are wrong, yet
        // they share a single warning.
        auto config = load("[99999999, 0.16, -2, 1]");
        EXPECT_EQ(tint(config), engine::Color(1, 0.16f, 0, 1));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                                 "Localization/LocStylishFontConfig: locStylishFontList[0] \"Tinted Test\" \"faceColor\" "
                                 "[99999999, 0.16, -2, 1] has channels outside 0..1; [1, 0.16, 0, 1] is used"))
            << ::testing::PrintToString(log.Texts());
    }
    {
        engine::LogCapture log;
        // 0 and 1 themselves are inside the range, so the bounds are inclusive.
        EXPECT_EQ(tint(load("[0, 0.16, 0.2, 1]")), engine::Color(0, 0.16f, 0.2f, 1));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << ::testing::PrintToString(log.Texts());
    }
    // A number written as a string, a missing fourth channel and a null are each refused with the
    // same message, not clamped or filled in.
    for (const char* refused : {R"(["1", 0, 0, 1])", "[0, 0, 1]", "[0, null, 0, 1]"}) {
        try {
            load(refused);
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << refused << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"Tinted Test\" \"faceColor\" is [r, g, b, a]"), std::string::npos)
                << refused << ": " << e.what();
        }
    }
}

// A text with English and Japanese presets follows the language through the localise event,
// together with the text linked after it; a language without a preset leaves the last style.
TEST_F(LocalizedElementsTest, TheFontPresetFollowsTheLanguageOnTheLocaliseEvent) {
    auto serif = engine::FontAsset::Load("DejaVu Serif");
    auto cjk = engine::FontAsset::Load("Noto Sans CJK JP");
    auto config = std::make_shared<LocStylishFontConfig>();
    config->locStylishFontList = {StylishFont(serif, {"Serif Base", "Serif Ink"}), StylishFont(cjk, {"Cjk Base", "Cjk Ink"})};
    LocStylishFontConfigLoader::Init(config);

    auto presets = std::make_shared<StylePresetConfig>();
    // For fills in the language name and the defaults; the font and the material index are set by
    // hand afterwards.
    StylePreset english = StylePreset::For(SystemLanguage::English);
    english.fontAsset = serif;
    english.materialIndex = 1;
    StylePreset japanese = StylePreset::For(SystemLanguage::Japanese);
    japanese.fontAsset = cjk;
    japanese.materialIndex = 1;
    EXPECT_EQ(japanese.languageName, "Japanese");
    EXPECT_EQ(StylePreset::For(SystemLanguage::Korean).materialName, "Default");
    presets->stylePresetList = {english, japanese};

    auto& object = engine::GameObject::Create("Label");
    auto& text = object.AddComponent<engine::WorldText>();
    auto& next = engine::GameObject::Create("Overflow").AddComponent<engine::WorldText>();
    text.SetOverflowMode(engine::TextOverflowMode::Linked);
    text.SetLinkedTextComponent(&next);
    auto& style = object.AddComponent<LocTextMeshFontMaterial>();
    style.stylePresetConfig = presets;
    style.enableUpdateFont = true;
    // Chosen before the first step, so the component finds English when it starts and applies that
    // preset without a language change.
    Localized::SetLanguage("English");
    e.step(1);  // starts: the English preset
    EXPECT_EQ(text.font(), serif);
    EXPECT_EQ(next.font(), serif);
    EXPECT_EQ(text.fontSharedMaterial(), serif->FindMaterial("Serif Ink"));
    EXPECT_EQ(next.fontSharedMaterial(), serif->FindMaterial("Serif Ink"));

    // There is no step between this call and the checks: the component must have handled the event
    // before SetLanguage returned.
    Localized::SetLanguage("Japanese");
    EXPECT_EQ(text.font(), cjk) << "at once, on the localise event";
    EXPECT_EQ(next.font(), cjk);
    EXPECT_EQ(text.fontSharedMaterial(), cjk->FindMaterial("Cjk Ink"));
    EXPECT_EQ(style.updateMaterial, cjk->FindMaterial("Cjk Ink"));

    // The source holds Korean, so the language does switch. The texts keep their font and
    // material, but updateMaterial goes back to null, so it tells of the last change and not of
    // what the text shows.
    Localized::SetLanguage("Korean");
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(text.font(), cjk) << "no Korean preset: the last style stays";
    EXPECT_EQ(text.fontSharedMaterial(), cjk->FindMaterial("Cjk Ink"));
    EXPECT_EQ(style.updateMaterial, nullptr);

    // An index past the end of the font's list gives no material; the font still changes (and
    // brings its own material).
    presets->stylePresetList[0].materialIndex = 2;
    // The component shares the config object, so the edit counts from this change on. The serif
    // list has indices 0 and 1, which makes 2 the first one past its end.
    Localized::SetLanguage("English");
    EXPECT_EQ(text.font(), serif);
    EXPECT_EQ(style.updateMaterial, nullptr);
    EXPECT_EQ(text.fontSharedMaterial(), serif->material());

    // Destroyed, it hears no more changes.
    engine::Destroy(&style);
    e.step(1);
    // The Japanese preset is still in the config and would bring the CJK font, so the serif font
    // staying shows that the component no longer reacts.
    Localized::SetLanguage("Japanese");
    EXPECT_EQ(text.font(), serif);
}

TEST_F(LocalizedElementsTest, LocalizedFontsLookUpByExactLanguageName) {
    LocalizedFonts fonts;
    fonts.defaultFont = engine::FontAsset::Load("DejaVu Sans");
    fonts.defaultTextMeshProFont = engine::FontAsset::Load("DejaVu Serif");
    auto cjk = engine::FontAsset::Load("Noto Sans CJK JP");
    // Korean has no plain font but does have a TextMesh one, which tells the lookups apart:
    // GetFont falls back to the default, while GetTextMeshProFont finds the entry's own.
    fonts.fontsForLanguages = {{"Japanese", cjk, cjk, 1.2f}, {"Korean", nullptr, cjk, 3.0f}};
    EXPECT_EQ(fonts.GetFont("Japanese"), cjk);
    // The case differs, so the Japanese entry does not match and the default is returned.
    EXPECT_EQ(fonts.GetFont("japanese"), fonts.defaultFont);
    EXPECT_EQ(fonts.GetFont("Korean"), fonts.defaultFont);
    EXPECT_EQ(fonts.GetTextMeshProFont("Korean"), cjk);
    EXPECT_EQ(fonts.GetTextMeshProFont("English"), fonts.defaultTextMeshProFont);
    EXPECT_FLOAT_EQ(fonts.GetScaleRelativeToInitialFont("Japanese"), 1.2f);
    // The entry's 3.0 is passed over: without a plain font of its own the language uses the
    // default one, at scale 1.
    EXPECT_FLOAT_EQ(fonts.GetScaleRelativeToInitialFont("Korean"), 1.0f);
}

}  // namespace
