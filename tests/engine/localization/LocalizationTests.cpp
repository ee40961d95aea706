/*
 * Drives the localisation system from end to end: JSON text is parsed into a language source, the
 * source is registered, Localize components turn terms into text, fonts and font materials, and a
 * language switch pushes the new values into the live texts. The fixture tests share one small
 * source and start from an unknown system language, so they begin in English. The plain tests
 * below them parse text directly to check error messages and repeated reads, or load sources from
 * a temporary folder on disk. The current language, sources, global parameters and simulated
 * system language are reached through static calls, so set-up and clean-up order matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// English and Simplified Chinese written out; Japanese falls back to English; Klingon is off.
const char* kSource = R"json({
  "format": "moments-localization", "version": 1,
  "languages": [
    {"name": "English", "code": "en"},
    {"name": "Chinese(Simplified)", "code": "zh-CN"},
    {"name": "Japanese", "code": "ja", "fallback": "English"},
    {"name": "Klingon", "code": "tlh", "enabled": false}
  ],
  "terms": [
    {"term": "Label/Title", "texts": {"en": "Breakfast", "zh-CN": "早餐"}},
    {"term": "Label/Hello", "texts": {"en": "Hello", "zh-CN": "你好", "ja": "こんにちは"}},
    {"term": "Label/Score", "texts": {"en": "{[NAME]} scored {[POINTS]} in {[PLACE]}", "zh-CN": "{[NAME]}在{[PLACE]}得了{[POINTS]}分"}},
    {"term": "Place/Park", "texts": {"en": "the park", "zh-CN": "公园"}},
    {"term": "Font/Body", "type": "Font", "texts": {"en": "DejaVu Serif", "zh-CN": "Noto Sans CJK SC"}},
    {"term": "Font/Glow", "type": "FontMaterial", "texts": {"en": "Glow", "zh-CN": "Shadow"}}
  ]
})json";

// Runs a headless engine with one canvas and kSource as the one source added. GoogleTest builds a
// new fixture for each test, so the engine is constructed before SetUp and destroyed after
// TearDown.
struct LocalizationTest : ::testing::Test {
    HeadlessEngine e;
    Canvas* canvas = nullptr;

    void SetUp() override {
        // Set before any source is added, so that the machine's own language can't decide which
        // language the tests start in.
        Application::SimulateSystemLanguage(SystemLanguage::Unknown);
        Screen::SetResolution(800, 600, false);
        canvas = &GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
        // Clearing first leaves kSource as the one source to search, which the exact language,
        // category and term lists below depend on.
        Localization::ClearSources();
        Localization::AddSource(LanguageSource::Parse(kSource, "test.json"));
    }
    // The simulated language is set through a static call and would otherwise carry over into
    // tests that run later in the same process.
    void TearDown() override { Application::ClearSimulatedSystemLanguage(); }

    UIText& MakeUIText(const char* name) {
        auto& go = GameObject::CreateWith<RectTransform>(name, &canvas->transform());
        return go.AddComponent<UIText>();
    }
    // Takes any Component, so the same helper serves UIText and WorldText: the Localize goes on
    // the object that holds the text. SetTerm applies the terms at once, so callers can check the
    // text right after this returns.
    static Localize& LocalizeOn(Component& text, std::string_view term, std::string_view secondary = {}) {
        auto& localize = text.gameObject().AddComponent<Localize>();
        localize.SetTerm(term, secondary);
        return localize;
    }
};

}  // namespace

// A language change re-applies every live localised text, on canvases and in the world, active
// or not, with the font of its font term; then the localise listeners hear it.
TEST_F(LocalizationTest, SwitchingTheLanguageRefreshesEveryLiveTextAndItsFont) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English") << "the first enabled language";
    UIText& title = MakeUIText("Title");
    LocalizeOn(title, "Label/Title", "Font/Body");
    // This object has no canvas and is hidden after its terms were applied, so the later switch
    // has to reach a text that is both in the world and inactive.
    auto& hidden = GameObject::Create("Hidden");
    auto& hello = hidden.AddComponent<WorldText>();
    LocalizeOn(hello, "Label/Hello", "Font/Body");
    hidden.SetActive(false);
    auto& gone = GameObject::Create("Gone");
    auto& goneText = gone.AddComponent<WorldText>();
    LocalizeOn(goneText, "Label/Hello");
    EXPECT_EQ(title.text(), "Breakfast");
    EXPECT_EQ(hello.text(), "Hello");
    EXPECT_EQ(title.font()->name, "DejaVu Serif");

    std::vector<std::string> heard;
    auto& listenerObject = GameObject::Create("Listener");
    auto& listener = listenerObject.AddComponent<WorldText>();
    // The handler reads title's text at the moment it is called. A listener run before the texts
    // were refreshed would record the old text instead of the Chinese one.
    Localization::AddLocalizeListener(LiveHandler<void()>::Bind(&listener, [&] { heard.push_back(title.text()); }));
    auto& deadObject = GameObject::Create("DeadListener");
    auto& dead = deadObject.AddComponent<WorldText>();
    Localization::AddLocalizeListener(LiveHandler<void()>::Bind(&dead, [&] { heard.push_back("dead listener"); }));
    Destroy(&gone);
    Destroy(&deadObject);
    // Runs a frame between the Destroy calls and the switch, so the switch meets objects whose
    // destruction has gone through: one held a localised text, the other a bound listener.
    e.step(1);

    // Text set by hand doesn't detach the Localize; the next switch writes the term's translation
    // over it.
    title.SetText("written over by hand");
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese(Simplified)"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "zh-CN");
    EXPECT_EQ(title.text(), "早餐");
    EXPECT_EQ(hello.text(), "你好") << "inactive texts are refreshed too";
    EXPECT_EQ(title.font()->name, "Noto Sans CJK SC");
    EXPECT_EQ(hello.font()->name, "Noto Sans CJK SC");
    EXPECT_EQ(heard, std::vector<std::string>{"早餐"}) << "listeners after the texts; none bound to a dead object";

    // The same language again changes nothing unless forced.
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese(Simplified)"));
    // Still the single entry from the first switch: choosing the current language again returns
    // true but calls no listener.
    EXPECT_EQ(heard.size(), 1u);
    ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese(Simplified)", true));
    EXPECT_EQ(heard.size(), 2u);

    // Japanese has its own text where there is one, English's elsewhere (texts and fonts).
    ASSERT_TRUE(Localization::SetCurrentLanguage("Japanese"));
    // Label/Hello has a Japanese text of its own, while Label/Title and Font/Body have none and go
    // through Japanese's fallback to English.
    EXPECT_EQ(hello.text(), "こんにちは");
    EXPECT_EQ(title.text(), "Breakfast");
    EXPECT_EQ(title.font()->name, "DejaVu Serif");

    // A language the sources do not offer leaves everything as it is.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon")) << "disabled";
    EXPECT_FALSE(Localization::SetCurrentLanguage("Korean"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
    // Three calls so far: the first switch to Chinese, the forced one and the switch to Japanese.
    // The two refused switches added none.
    EXPECT_EQ(heard.size(), 3u);

    // Showing the object again, or enabling the component, applies the terms once more.
    hidden.SetActive(true);
    // Overwritten after SetActive, so the check below can pass just by way of the component being
    // switched off and on.
    hello.SetText("stale");
    auto* localize = hidden.GetComponent<Localize>();
    localize->SetEnabled(false);
    localize->SetEnabled(true);
    EXPECT_EQ(hello.text(), "こんにちは");
}

// A secondary term of type FontMaterial picks a material of the text's font by name.
TEST_F(LocalizationTest, AFontMaterialTermPicksTheFontsMaterial) {
    auto font = FontAsset::Load("DejaVu Sans Mono");
    // Both materials have to exist before the terms are applied: Font/Glow names Glow in English
    // and Shadow in Chinese, and they are looked up on the font the text already has.
    font->AddMaterial("Glow");
    font->AddMaterial("Shadow");
    UIText& text = MakeUIText("Styled");
    text.SetFont(font);
    Localize& localize = LocalizeOn(text, "Label/Hello", "Font/Glow");
    EXPECT_EQ(text.fontSharedMaterial()->name, "Glow");
    Localization::SetCurrentLanguage("Chinese(Simplified)");
    EXPECT_EQ(text.fontSharedMaterial()->name, "Shadow");
    EXPECT_EQ(text.font(), font) << "the font stays";
    // translation() gives the text of the main term, not the material name of the secondary one.
    EXPECT_EQ(localize.translation(), "你好");
}

// A term the sources do not have shows itself; each such term is warned about once, however
// many texts show it and however often; secondary terms too.
TEST_F(LocalizationTest, AMissingTermShowsItselfAndIsWarnedOnce) {
    // Capturing starts before the first SetTerm, because that call already looks the terms up and
    // logs the warnings.
    LogCapture log;
    UIText& a = MakeUIText("A");
    UIText& b = MakeUIText("B");
    // The first text misses both its terms. The second repeats the missing main term and adds a
    // secondary term that exists but is plain text, which is a different warning.
    LocalizeOn(a, "Label/Nope", "Font/Nope");
    LocalizeOn(b, "Label/Nope", "Label/Hello");
    EXPECT_EQ(Localization::GetTranslation("Label/Nope"), "Label/Nope");
    std::string out = "untouched";
    // GetTranslation hands back the term itself when it is missing; TryGetTranslation returns
    // false instead and leaves the output string as it was.
    EXPECT_FALSE(Localization::TryGetTranslation("Label/Nope", out));
    EXPECT_EQ(out, "untouched");
    // Two switches apply all four terms again, so a warning that wasn't remembered would show up
    // more than once in the list below.
    Localization::SetCurrentLanguage("Chinese(Simplified)");
    Localization::SetCurrentLanguage("English");

    EXPECT_EQ(a.text(), "Label/Nope");
    EXPECT_EQ(b.text(), "Label/Nope");
    EXPECT_EQ(b.font(), FontAsset::Default()) << "a text term names no font";
    // The list is compared in order: for the first text the secondary term's warning comes before
    // the main term's, so changing the order of the lookups breaks this check.
    EXPECT_EQ(log.Texts(LogType::Warning),
              (std::vector<std::string>{
                  "Localization: missing term \"Font/Nope\"",
                  "Localization: missing term \"Label/Nope\"",
                  "Localization: \"Label/Hello\" is a text term; a secondary term names a font or a font material",
              }));
}

// "{[NAME]}" takes the text's own parameter, else the global one; a value that is a term is
// translated (unless asked not to); an unknown name stays as written; prefix and suffix wrap it.
TEST_F(LocalizationTest, ATermWithParametersIsFilled) {
    Localization::SetGlobalParameter("NAME", "Everyone");
    Localization::SetGlobalParameter("POINTS", "0");
    UIText& text = MakeUIText("Score");
    Localize& localize = LocalizeOn(text, "Label/Score");
    // Both global values are filled in without the text having parameters of its own. Nothing
    // defines PLACE yet, so its placeholder stays visible.
    EXPECT_EQ(text.text(), "Everyone scored 0 in {[PLACE]}");

    // Setting a parameter refreshes the text straight away; no switch or further call is needed
    // before the check.
    localize.SetParameter("NAME", "Adam");
    localize.SetParameter("PLACE", "Place/Park");
    // NAME now comes from the text's own value, POINTS still from the global 0, and Place/Park is
    // itself a term, so its English text is put in.
    EXPECT_EQ(text.text(), "Adam scored 0 in the park");
    localize.SetParameter("POINTS", "3");
    localize.SetTermPrefix("<b>");
    localize.SetTermSuffix("</b>");
    EXPECT_EQ(text.text(), "<b>Adam scored 3 in the park</b>");

    Localization::SetCurrentLanguage("Chinese(Simplified)");
    // The Chinese text has PLACE before POINTS, which works because placeholders are filled by
    // name and not by position.
    EXPECT_EQ(text.text(), "<b>Adam在公园得了3分</b>") << "the parameter's term follows the language";

    // With parameter translation off, the value Place/Park goes in as written. Adam and 3 look the
    // same either way, as they are not terms.
    localize.SetLocalizeParameters(false);
    EXPECT_EQ(text.text(), "<b>Adam在Place/Park得了3分</b>");

    // Both values have to go: with just one removed, the other would still fill NAME.
    Localization::RemoveGlobalParameter("NAME");
    localize.RemoveParameter("NAME");
    EXPECT_EQ(text.text(), "<b>{[NAME]}在Place/Park得了3分</b>");

    // The same filling for code that asks for a translation.
    std::vector<LocalizationParameter> parameters{{"NAME", "Eve"}, {"PLACE", "Place/Park"}};
    TranslateOptions options;
    // The options hold a pointer to the list, so the list has to outlive the calls that use them.
    options.parameters = &parameters;
    options.language = "English";
    // The language in the options is used for this call although Chinese is current. POINTS isn't
    // in the list, so the global 0 fills it.
    EXPECT_EQ(Localization::GetTranslation("Label/Score", options), "Eve scored 0 in the park");
    options.applyParameters = false;
    EXPECT_EQ(Localization::GetTranslation("Label/Score", options), "{[NAME]} scored {[POINTS]} in {[PLACE]}");
}

// Languages are found by name or code, exactly or without their region; disabled ones are not
// offered. Terms are listed by category.
TEST_F(LocalizationTest, LanguagesMatchByNameCodeOrWithoutTheRegion) {
    // Names come in the order the source lists them, without the disabled Klingon; passing false
    // below brings it back and makes four.
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Chinese(Simplified)", "Japanese"}));
    EXPECT_EQ(Localization::GetAllLanguages(false).size(), 4u);
    EXPECT_EQ(Localization::GetAllLanguagesCode(), (std::vector<std::string>{"en", "zh-CN", "ja"}));
    EXPECT_EQ(Localization::GetSupportedLanguage("Chinese"), "Chinese(Simplified)");
    EXPECT_EQ(Localization::GetSupportedLanguage("English (United Kingdom)"), "English");
    EXPECT_EQ(Localization::GetSupportedLanguage("japanese"), "Japanese");
    EXPECT_TRUE(Localization::HasLanguage("Chinese"));
    // The second argument turns off matching without the region, so Chinese no longer finds
    // Chinese(Simplified).
    EXPECT_FALSE(Localization::HasLanguage("Chinese", false));
    EXPECT_FALSE(Localization::HasLanguage("Klingon"));
    // The third argument set to false lets disabled languages count too.
    EXPECT_TRUE(Localization::HasLanguage("Klingon", true, false));
    EXPECT_EQ(Localization::GetLanguageCode("Japanese"), "ja");
    // The region may be missing on either side: zh finds the listed zh-CN, and en-GB finds the
    // listed en.
    EXPECT_EQ(Localization::GetLanguageFromCode("zh"), "Chinese(Simplified)");
    EXPECT_EQ(Localization::GetLanguageFromCode("en-GB"), "English");
    EXPECT_EQ(Localization::GetLanguageFromCode("ko"), "");
    ASSERT_TRUE(Localization::SetCurrentLanguageCode("zh-Hans"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese(Simplified)");

    EXPECT_EQ(Localization::GetSystemLanguageName(), "") << "an unknown system language";
    Application::SimulateSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Localization::GetSystemLanguageName(), "Japanese");
    // Korean is a known system language, but the source doesn't list it, so no name is offered.
    Application::SimulateSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Localization::GetSystemLanguageName(), "");

    // Categories come back sorted by name, though the source starts with Label. Terms inside a
    // category keep the order of the source: Title, Hello, Score.
    EXPECT_EQ(Localization::GetCategories(), (std::vector<std::string>{"Font", "Label", "Place"}));
    EXPECT_EQ(Localization::GetTermsList("Label"), (std::vector<std::string>{"Label/Title", "Label/Hello", "Label/Score"}));
    EXPECT_EQ(LanguageSource::KeyOf("Label/Title"), "Title");
    EXPECT_EQ(LanguageSource::CategoryOf("START"), "");
}

// A broken source is refused with the file, the term (or language entry) and the reason.
TEST(LanguageSourceTest, ErrorsNameTheFileAndTheTerm) {
    // Wraps two comma-joined lists of JSON objects in a valid header, so each case spells out just
    // the part it breaks.
    auto source = [](const std::string& languages, const std::string& terms) {
        return R"({"format": "moments-localization", "version": 1, "languages": [)" + languages +
               R"(], "terms": [)" + terms + "]}";
    };
    const std::string en = R"({"name": "English", "code": "en"})";
    // Needs the English entry beside it, because a fallback has to name a language of the same
    // source.
    const std::string ja = R"({"name": "Japanese", "code": "ja", "fallback": "English"})";
    const std::string ok = R"({"term": "Label/A", "texts": {"en": "A"}})";
    const std::pair<std::string, std::string> cases[] = {
        {"{", "src.json: not JSON"},
        // A number out of range once named no place, as a parse error does.
        {"\n\n" + source(en, ok).replace(source(en, ok).find("\"version\": 1"), 12, "\"version\": 1e400"),
         "src.json: not JSON: [json.exception.out_of_range.406] number overflow parsing '1e400' at line 3, column 47"},
        {"{\n \"a\": \"1e999\\\" 2e999\",\n \"b\": [1, -3e999]}", "src.json: not JSON: [json.exception.out_of_range.406] "
                                                                 "number overflow parsing '-3e999' at line 3, column 11"},
        {R"({"format": "other", "version": 1, "languages": [], "terms": []})", "src.json: \"format\" must be \"moments-localization\""},
        {source(en, ok).replace(source(en, ok).find("\"version\": 1"), 12, "\"version\": 2"), "src.json: \"version\" must be 1"},
        {source("", ok), "src.json: \"languages\" must be a list of at least one language"},
        {source(en + "," + en, ok), "src.json: languages[1]: the language \"English\" is listed twice"},
        {source(en + R"(,{"name": "British", "code": "en"})", ok), "src.json: languages[1]: the code \"en\" is listed twice"},
        {source(en + R"(,{"name": "Japanese", "code": "ja", "fallback": "Klingon"})", ok),
         "src.json: languages[1]: the fallback \"Klingon\" is not a language of this source"},
        {source(R"({"name": "A", "code": "a", "fallback": "B"},{"name": "B", "code": "b", "fallback": "A"})", "[]"),
         "src.json: languages[0]: the fallbacks of \"A\" go round in a loop"},
        {source(en + R"(,{"name": "Japanese", "code": "ja", "region": "JP"})", ok), "src.json: languages[1]: unknown member \"region\""},
        {source(en, ok + "," + ok), "src.json: term \"Label/A\": listed twice"},
        {source(en, R"({"term": "Label/B", "texts": {"en": "B", "fr": "Bé"}})"),
         "src.json: term \"Label/B\": \"fr\" is not a language code of this source"},
        {source(en + "," + ja, R"({"term": "Label/B", "texts": {"ja": "ビー"}})"),
         "src.json: term \"Label/B\": no text in \"English\" (en), which has no fallback"},
        {source(en, R"({"term": "Font/B", "type": "Sprite", "texts": {"en": "b"}})"),
         "src.json: term \"Font/B\": unknown type \"Sprite\" (Text, Font or FontMaterial)"},
        {source(en, R"({"term": "Label/B", "text": {"en": "B"}})"), "src.json: term \"Label/B\": unknown member \"text\""},
        {source(en, R"({"texts": {"en": "B"}})"), "src.json: terms[0]: \"term\" is missing"},
        {source(en, R"({"term": " Label/B", "texts": {"en": "B"}})"), "src.json: terms[0]: the term must be a name without outer blanks"},
        {source(en, R"({"term": "Label/B", "texts": {"en": 3}})"), "src.json: term \"Label/B\": the text in \"en\" must be a string"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LanguageSource::Parse(text, "src.json");
            // Reached when Parse returns without throwing, which means that a broken source was
            // taken.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LocalizationError& e) {
            // rfind with position 0 can match just at the start, so this is a prefix test: the
            // message may go on with further detail, as the one for "{" can.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what() << "\nexpected: " << message;
        }
    }
    // A fallback language needs no text of its own; a disabled one neither.
    auto fine = LanguageSource::Parse(source(en + "," + ja + R"(,{"name": "X", "code": "x", "enabled": false})", ok), "src.json");
    ASSERT_NE(fine->GetTermData("Label/A"), nullptr);
    // Japanese has no text for this term, so GetText follows its fallback and finds the English
    // one.
    EXPECT_EQ(*fine->GetText(*fine->GetTermData("Label/A"), "Japanese"), "A");
    // X has neither a text nor a fallback. Being disabled, it passes parsing, and asking for its
    // text gives null.
    EXPECT_EQ(fine->GetText(*fine->GetTermData("Label/A"), "X"), nullptr);
}

// A source read again is the same reading of the same text, as a source of its own; a changed
// text under the same file name is read anew, and a broken one fails every time it is read.
TEST(LocalizationSourceTest, ReadingTheSameTextAgainGivesItsOwnCopyAndAChangedTextIsReadAnew) {
    // Left open inside the terms list; each text below adds its terms and the closing brackets.
    const std::string head = R"({"format": "moments-localization", "version": 1,
        "languages": [{"name": "English", "code": "en"}], "terms": [)";
    const std::string one = head + R"({"term": "Label/A", "texts": {"en": "one"}}]})";
    const std::string two = head + R"({"term": "Label/A", "texts": {"en": "two"}}, {"term": "Label/B", "texts": {"en": "b"}}]})";
    auto first = LanguageSource::Parse(one, "again.json");
    auto again = LanguageSource::Parse(one, "again.json");
    // Compares the pointers: equal text under an equal name still has to give two separate
    // objects.
    ASSERT_NE(first, again);
    EXPECT_EQ(again->file(), "again.json");
    ASSERT_EQ(again->terms().size(), 1u);
    EXPECT_EQ(*again->GetText(*again->GetTermData("Label/A"), "English"), "one");
    // The same text under another name has to report that name, so a reading kept for reuse can't
    // bring its old file name along.
    EXPECT_EQ(LanguageSource::Parse(one, "other.json")->file(), "other.json");

    auto changed = LanguageSource::Parse(two, "again.json");
    ASSERT_EQ(changed->terms().size(), 2u);
    EXPECT_EQ(*changed->GetText(*changed->GetTermData("Label/A"), "English"), "two");
    EXPECT_NE(changed->GetTermData("Label/B"), nullptr);

    // Uses the name of files that were read well above, so neither pass may hand back one of those
    // earlier readings.
    const std::string broken = head + R"({"term": "Label/A", "texts": {"en": 3}}]})";
    for (int read = 0; read < 2; ++read)
        EXPECT_THROW(LanguageSource::Parse(broken, "again.json"), LocalizationError) << "read " << read;
}

// At first use the sources come from every resource root's Localization/Sources folder; a broken
// file is logged naming the file and the term and left out, and the others load. The language to
// start with is the system language's when the sources hold it.
TEST(LocalizationSourcesTest, SourcesAreReadFromTheResourceRoots) {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal below clears what an earlier run with the same id may have left.
    fs::path root = fs::temp_directory_path() / ("moments-localization-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / Localization::kSourceFolder);
    // The stream is a temporary, so the file is flushed and closed when the statement ends.
    // Writing a name again replaces its contents.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(root / Localization::kSourceFolder / name) << text;
    };
    write("a.json", kSource);
    write("b.json", R"({"format": "moments-localization", "version": 1, "languages": [{"name": "English", "code": "en"}],
                        "terms": [{"term": "Label/Broken", "texts": {}}]})");
    // Has to be passed over without a message: the check below expects one error, and that one is
    // about b.json.
    write("notes.txt", "not a source");
    Resources::Clear();
    Resources::AddFileRoot(root);
    // Has to come before the first lookup, which is when the sources are read and the starting
    // language is picked.
    Application::SimulateSystemLanguage(SystemLanguage::ChineseSimplified);
    {
        HeadlessEngine e;
        LogCapture log;
        // This first lookup is what loads the folder; Chinese comes from the simulated system
        // language.
        EXPECT_EQ(Localization::GetTranslation("Label/Title"), "早餐");
        EXPECT_EQ(Localization::Sources().size(), 1u);
        EXPECT_EQ(log.Texts(LogType::Error),
                  std::vector<std::string>{"Localization: b.json: term \"Label/Broken\": no text in \"English\" (en), which has no fallback"});

        // Mends the file on disk while the engine runs; UpdateSources below is what brings the new
        // term in.
        write("b.json", R"({"format": "moments-localization", "version": 1, "languages": [{"name": "English", "code": "en"}],
                            "terms": [{"term": "Label/Mended", "texts": {"en": "Mended"}}]})");
        UIText& text = GameObject::CreateWith<RectTransform>("Text").AddComponent<UIText>();
        text.gameObject().AddComponent<Localize>().SetTerm("Label/Title");
        // Differs from the system language on purpose: if the reload picked a starting language
        // again, it would be Chinese and the check below would fail.
        Localization::SetCurrentLanguage("English");
        EXPECT_TRUE(Localization::UpdateSources());
        EXPECT_EQ(Localization::Sources().size(), 2u);
        EXPECT_EQ(Localization::CurrentLanguage(), "English") << "kept across a reload";
        EXPECT_EQ(Localization::GetTranslation("Label/Mended"), "Mended");
        EXPECT_EQ(text.text(), "Breakfast");
    }
    // The engine is already gone at the end of the block above. What remains is shared by the
    // whole process, so the simulated language and the resource root are dropped before the folder
    // is deleted.
    Application::ClearSimulatedSystemLanguage();
    Resources::Clear();
    fs::remove_all(root);
}
