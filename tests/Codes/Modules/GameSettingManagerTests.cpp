/*
 * Checks the path of a game setting from the persistent store through Init to the screen, the
 * physics step, the debug tools and the localised texts, and back to the store through SetValue.
 * The settings manager keeps its state in statics, so the fixture resets it and empties the store
 * around each test, and loops that call Init several times reset it per round. The usual order is
 * to fill the store, place the screen in a known state, start a log capture, call Init and then
 * compare screen, store and log. Stored values, values held in memory and modes given by a launch
 * are told apart by checking the store separately from GetValue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "Codes/Debugger/GameplayDebugger.h"
#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/GameConst.h"
#include "Codes/Modules/GameSettingManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/localization/Localization.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"

namespace {

namespace fs = std::filesystem;
using Codes::GameInit;
using Codes::Debugger::GameplayDebugger;
using Codes::Debugger::SimplifiedGameplayDebugger;
using Codes::Modules::Localization::LocTextMeshElement;
using Codes::Modules::Localization::Localized;
using Codes::Modules::GameConst;
using Codes::Modules::GameSettingManager;
using Catalog = GameSettingManager::Catalog;
using EDebugMode = GameSettingManager::EDebugMode;
using MorvLib::Core::Logger::D;

// The current store is looked up at each call and not cached, so the helper follows the engine in
// use. The test with a nested engine relies on this to reach the store in its temporary directory.
engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

// Gives each test an empty store, reset statics and a windowed 800 x 600 screen, the size that
// several tests read as "nothing was applied".
class GameSettingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store().DeleteAll();
        GameSettingManager::ResetForTests();
        GameInit::ResetForTests();
        engine::Screen::SetResolution(800, 600, false);
    }
    // Static state outlives the fixture, so whatever a test may have changed is put back here.
    // That includes the simulated platform and the log switch, which one test turns off on
    // purpose.
    void TearDown() override {
        GameSettingManager::ResetForTests();
        GameInit::ResetForTests();
        engine::Application::ClearSimulatedPlatform();
        D::isDebugOpen = true;
        Store().DeleteAll();
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so both can use the
    // store and the screen.
    engine::HeadlessEngine engine_;
};

TEST_F(GameSettingManagerTest, InitAppliesTheSavedResolutionText) {
    struct Case {
        const char* saved;
        int width, height;  // the screen afterwards (800 x 600 when not applied)
        bool keyKept;
        bool errorLogged;
        bool warned = false;  // a text that is no size, or has more than two parts
    };
    // The rows fall into groups. A usable size is applied and its key kept, a text that is no size
    // or a size that is refused leaves the screen alone but keeps the key, and a part that cannot
    // be taken as a screen dimension logs an error and deletes the key. For example, "319x600"
    // keeps its key with a warning, while "-1280x720" loses it with an error.
    const Case cases[] = {
        {"1280x720", 1280, 720, true, false},
        {"1280 x 720", 1280, 720, true, false},  // blanks around the numbers are allowed
        {"1600x900x60", 1600, 900, true, false, true}, // split at every x, the first two parts count
        {"+1024x768", 1024, 768, true, false},
        {"1280X720", 800, 600, true, false, true},     // no lower-case x: ignored, kept
        {"Klingon", 800, 600, true, false, true},
        {"", 800, 600, true, false},
        {"abcx720", 800, 600, false, true},      // not an integer: logged, key deleted
        {"1280x", 800, 600, false, true},
        {"1280x7.5", 800, 600, false, true},
        {"0x720", 800, 600, false, true},        // a size the screen cannot take counts as unparsable
        {"-1280x720", 800, 600, false, true},
        {"1280x0", 800, 600, false, true},
        {"20000x720", 800, 600, false, true},
        {"99999999999x1", 800, 600, false, true},
        {"1x1", 800, 600, true, false, true},    // below the smallest usable size: refused, kept
        {"319x600", 800, 600, true, false, true},
        {"320x240", 320, 240, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A second Init does nothing until the manager is reset, so without this call the rows
        // after the first would test nothing.
        GameSettingManager::ResetForTests();
        // Starts each row at 800 x 600 so that a size applied by the row before cannot pass for
        // this one's result. Full screen is on here, unlike in SetUp, so that a switch to windowed
        // would show.
        engine::Screen::SetResolution(800, 600, true);
        Store().SetString(GameConst::SettingResolutionKey, c.saved);
        engine::LogCapture log;
        GameSettingManager::Init();
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.height);
        EXPECT_TRUE(engine::Screen::fullScreen()) << "the full-screen state is kept";
        EXPECT_EQ(Store().HasKey(GameConst::SettingResolutionKey), c.keyKept);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errorLogged ? 1u : 0u);
        // The warning has to quote both the key and the saved text, and rows that expect none must
        // not contain it.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, std::string("setting_resolution \"") + c.saved + "\""), c.warned);
        // No row applies a width of 800, so a different width marks exactly the rows in which a
        // size was set and reported.
        if (c.width != 800) {
            EXPECT_TRUE(log.Contains(engine::Format("<color=#7F7F7F>Resolution set to：({0}, {1})</color>", c.width, c.height)));
        }
    }
}

TEST_F(GameSettingManagerTest, UnparsableResolutionNamesTheKeyAndTheText) {
    Store().SetString(GameConst::SettingResolutionKey, "widex720");
    engine::LogCapture log;
    GameSettingManager::Init();
    auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The error quotes the whole saved text and then the part that failed, here the "wide" before
    // the x.
    EXPECT_EQ(errors[0], "setting_resolution \"widex720\": \"wide\" is not an integer");
}

// The saved full-screen choice is applied at start-up, whatever mode the window is in (with none
// saved the screen stays as it opened), and a later choice is applied at once.
TEST_F(GameSettingManagerTest, InitAppliesTheSavedFullScreenModeAndSetValueSwitchesIt) {
    struct Case {
        const char* what;
        int saved;  // -1: nothing saved yet
        bool windowFull;
        bool full;  // the mode afterwards
    };
    const Case cases[] = {
        {"saved windowed over a full-screen window", 0, true, false},
        {"saved full screen over a window", 1, false, true},
        {"nothing saved: a window stays a window", -1, false, false},
        {"nothing saved: a full screen stays full", -1, true, true},
        {"an unknown number is windowed", 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSettingManager::ResetForTests();
        // Clears the choice saved by the row before; otherwise a "nothing saved" row would find
        // the earlier 1 and be switched by it.
        Store().DeleteAll();
        if (c.saved >= 0) Store().SetInt(GameConst::SettingFullscreenKey, c.saved);
        engine::Screen::SetResolution(1280, 720, c.windowFull);
        GameSettingManager::Init();
        EXPECT_EQ(engine::Screen::fullScreen(), c.full);
        EXPECT_EQ(engine::Screen::width(), 1280) << "the size is kept";
        // The default of -1 makes a missing key equal to the -1 in the table, so one comparison
        // covers both cases. In the last row the store must still hold 7, although that number was
        // treated as windowed.
        EXPECT_EQ(Store().GetInt(GameConst::SettingFullscreenKey, -1), c.saved)
            << "the saved choice is not rewritten from the window, and no choice is not saved as one";
    }
    // The last row left the screen windowed and Init has subscribed the full-screen listener, so
    // both calls cause a visible change.
    GameSettingManager::SetValue(Catalog::Fullscreen, 1);
    EXPECT_TRUE(engine::Screen::fullScreen());
    GameSettingManager::SetValue(Catalog::Fullscreen, 0);
    EXPECT_FALSE(engine::Screen::fullScreen());
}

// A launch that asks for a mode (--window, --fullscreen) plays that run in it: the stored choice
// is neither applied nor rewritten, the run's value is the launch's mode (what the settings
// screen shows), and a choice made in the run is saved as the player's.
TEST_F(GameSettingManagerTest, ALaunchModeHoldsForItsRunAndIsNotSavedAsTheChoice) {
    struct Case {
        int launch;  // 1 --fullscreen, 0 --window
        int saved;   // -1: nothing saved
    };
    // Where a choice is stored it is the opposite of the launch mode, so applying it by mistake
    // would change the screen. The other two pairs show that a launch mode does not create a key.
    for (const Case& c : {Case{0, 1}, Case{0, -1}, Case{1, 0}, Case{1, -1}}) {
        SCOPED_TRACE(std::to_string(c.launch) + " over " + std::to_string(c.saved));
        GameSettingManager::ResetForTests();
        Store().DeleteAll();
        if (c.saved >= 0) Store().SetInt(GameConst::SettingFullscreenKey, c.saved);
        engine::Screen::SetResolution(1280, 720, c.launch == 1);
        // The launch mode has to be known before Init, because Init is where a stored choice would
        // be applied.
        GameSettingManager::SetLaunchScreenMode(c.launch);
        GameSettingManager::Init();
        EXPECT_EQ(engine::Screen::fullScreen(), c.launch == 1) << "the run plays in the launch's mode";
        // GetValue returns a pointer to the held std::any, and the cast throws unless an int is
        // inside, so this checks the type as well as the number.
        EXPECT_EQ(std::any_cast<int>(*GameSettingManager::GetValue(Catalog::Fullscreen)), c.launch);
        EXPECT_EQ(Store().GetInt(GameConst::SettingFullscreenKey, -1), c.saved) << "the stored choice stays as it was";
    }
    // The last round ended in full screen with no key stored, so the screen alone would not show
    // an effect. The key going from missing to 1 does.
    GameSettingManager::SetValue(Catalog::Fullscreen, 1);
    EXPECT_EQ(Store().GetInt(GameConst::SettingFullscreenKey, -1), 1) << "the player's choice is saved";
    EXPECT_TRUE(engine::Screen::fullScreen());
    GameSettingManager::ResetForTests();
}

// A launch that asks for a size (--window WxH) plays that run at it and stores nothing: a fresh
// store stays without a size, a stored one is neither applied nor rewritten, and only a choice in
// the settings is saved.
TEST_F(GameSettingManagerTest, ALaunchSizeHoldsForItsRunAndIsNotSavedAsTheChoice) {
    for (const char* saved : {"", "1600x900"}) {
        SCOPED_TRACE(saved);
        GameSettingManager::ResetForTests();
        Store().DeleteAll();
        if (*saved) Store().SetString(GameConst::SettingResolutionKey, saved);
        // The screen is put at the launch size first, as if the window had opened that way, and
        // Init must then leave it there even when 1600x900 is stored.
        engine::Screen::SetResolution(1024, 640, false);
        GameSettingManager::SetLaunchResolution(1024, 640);
        GameSettingManager::Init();
        EXPECT_EQ(engine::Screen::width(), 1024);
        EXPECT_EQ(engine::Screen::height(), 640);
        EXPECT_EQ(std::any_cast<std::string>(*GameSettingManager::GetValue(Catalog::Resolution)), "1024x640");
        // The key must exist after Init exactly when the round stored one before it.
        EXPECT_EQ(Store().HasKey(GameConst::SettingResolutionKey), *saved != 0) << "the launch's size is not stored";
        if (*saved) {
            EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), saved);
        }
    }
    // The last round still holds 1600x900 in the store, so this also shows that a choice made
    // during the run replaces the older one.
    GameSettingManager::SetValue(Catalog::Resolution, std::string("1280x720"));
    EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), "1280x720") << "the player's choice is saved";
}

// A stored size larger than the screen's largest mode is refused with a warning; one it holds is
// applied.
TEST_F(GameSettingManagerTest, AStoredSizeTheScreenCannotHoldIsRefused) {
    engine::Screen::SetSupportedResolutions({{1280, 720}, {1920, 1080}});
    // Each side is compared on its own: 1920x1200 fits in width but is refused because 1200
    // exceeds 1080. 1920x1080 equals the largest mode and is still accepted.
    for (auto [saved, width] : {std::pair{"2560x1440", 800}, std::pair{"1920x1200", 800}, std::pair{"1920x1080", 1920}}) {
        SCOPED_TRACE(saved);
        GameSettingManager::ResetForTests();
        engine::Screen::SetResolution(800, 600, false);
        Store().SetString(GameConst::SettingResolutionKey, saved);
        engine::LogCapture log;
        GameSettingManager::Init();
        EXPECT_EQ(engine::Screen::width(), width);
        // An expected width of 800 means that the size was refused, so the same number also tells
        // whether the warning is due.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "larger than the screen's largest mode 1920x1080"), width == 800);
        EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), saved) << "the stored choice is kept";
    }
}

TEST_F(GameSettingManagerTest, InitAppliesDebugModePhysicsStepAndSubscribesInOrder) {
    auto& go = engine::GameObject::Create("GameInit");
    // The start-up object must exist before Init, which attaches the debugger to it.
    go.AddComponent<GameInit>();
    engine::LogCapture log;
    GameSettingManager::Init();

    // at every start the Simplified debugger joins the start-up object, and only it
    EXPECT_EQ(go.GetComponents<SimplifiedGameplayDebugger>().size(), 1u);
    EXPECT_EQ(go.GetComponent<GameplayDebugger>(), nullptr);
    EXPECT_TRUE(D::isDebugOpen);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    std::vector<std::string> subscribes;
    for (const auto& text : log.Texts(engine::LogType::Info)) {
        if (text.find("subscribe") != std::string::npos) subscribes.push_back(text);
    }
    // Comparing whole vectors fixes the order and the number of subscriptions, so a new listener
    // or a changed order has to be entered here too.
    EXPECT_EQ(subscribes, (std::vector<std::string>{
                              "<color=#FFFF00>GameSettingManager >> subscribe DebugMode</color>",
                              "<color=#FFFF00>GameSettingManager >> subscribe Resolution</color>",
                              "<color=#FFFF00>GameSettingManager >> subscribe Fullscreen</color>",
                              "<color=#FFFF00>GameSettingManager >> subscribe Physics</color>",
                              "<color=#FFFF00>GameSettingManager >> subscribe Language</color>"}));
    EXPECT_EQ(log.Texts(engine::LogType::Info).front(), "<color=#7F7F7F> Game Setting Init!</color>");
    EXPECT_EQ(log.Texts(engine::LogType::Info).back(), "<color=#7F7F7F> Game Setting End!</color>");

    // the values held, and the defaults stored for keys that were missing
    EXPECT_EQ(std::any_cast<float>(*GameSettingManager::GetValue(Catalog::Volume)), 1.0f);
    EXPECT_EQ(std::any_cast<int>(*GameSettingManager::GetValue(Catalog::Fullscreen)), 0) << "no choice saved: the window's mode";
    EXPECT_EQ(std::any_cast<std::string>(*GameSettingManager::GetValue(Catalog::Resolution)), "800x600");
    EXPECT_EQ(GameSettingManager::GetValue(Catalog::Language), nullptr);
    EXPECT_EQ(GameSettingManager::GetValue(Catalog::MobileMoveMode), nullptr);
    // With no default key and no saved size, the default comes from the 800 x 600 screen of SetUp
    // and is written under the setting key.
    EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), "800x600");
    EXPECT_FALSE(Store().HasKey(GameConst::DefaultResolutionKey)) << "read only";

    // a second Init does nothing
    log.Clear();
    GameSettingManager::Init();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(go.GetComponents<SimplifiedGameplayDebugger>().size(), 1u);

    // the full mode adds the full debugger; Off adds nothing and leaves the log on
    GameSettingManager::SetValue(Catalog::DebugMode, EDebugMode::Full);
    EXPECT_NE(go.GetComponent<GameplayDebugger>(), nullptr);
    // One of each debugger is still there after Off, so switching modes neither removes the
    // existing ones nor adds duplicates.
    GameSettingManager::SetValue(Catalog::DebugMode, EDebugMode::Off);
    EXPECT_EQ(go.GetComponents<SimplifiedGameplayDebugger>().size(), 1u);
    EXPECT_EQ(go.GetComponents<GameplayDebugger>().size(), 1u);
    EXPECT_TRUE(D::isDebugOpen);
}

// The language listener re-applies the saved language: a live localised text (inactive ones
// too) shows its term in it, with its font, and nothing runs at start-up, when there is no
// language value.
TEST_F(GameSettingManagerTest, ALanguageValueReappliesTheSavedLanguageToLiveTexts) {
    engine::Localization::ClearSources();
    // The second term is of type Font: its texts are font names per language, which lets the font
    // change together with the wording.
    engine::Localization::AddSource(engine::LanguageSource::Parse(R"json({
        "format": "moments-localization", "version": 1,
        "languages": [{"name": "English", "code": "en"}, {"name": "Japanese", "code": "ja"}],
        "terms": [{"term": "LevelTitle/L001", "texts": {"en": "Being Born", "ja": "誕生"}},
                  {"term": "Font/Title", "type": "Font", "texts": {"en": "DejaVu Serif", "ja": "Noto Sans CJK JP"}}]})json",
                                                                  "test.json"));
    engine::Localization::SetCurrentLanguage("English");
    auto& title = engine::GameObject::Create("Title");
    auto& mesh = title.AddComponent<engine::WorldText>();
    auto& element = title.AddComponent<LocTextMeshElement>();
    // The object is switched off so that the listener has to find texts that are not active in the
    // scene.
    title.SetActive(false);
    GameSettingManager::Init();
    EXPECT_EQ(mesh.text(), "");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");

    // Setting a term shows it at once in the current language, here English, without any language
    // value being set.
    element.SetTerm("LevelTitle/L001", "Font/Title");
    EXPECT_EQ(mesh.text(), "Being Born");
    // Replaces the shown text so that a listener that skipped this element would leave these words
    // behind.
    mesh.SetText("changed by hand");
    // Saved before the value is set, because the listener applies the saved language as soon as
    // SetValue notifies it.
    Store().SetString(Localized::LanguagePrefsKey, "Japanese");
    GameSettingManager::SetValue(Catalog::Language, std::string("Japanese"));
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Japanese");
    EXPECT_EQ(mesh.text(), "誕生") << "shown again, in the new language";
    EXPECT_EQ(mesh.font()->name, "Noto Sans CJK JP");
}

// No size has been saved, so the default text is what Init applies. It takes precedence over the
// current 800 x 600 and is then stored as the player's setting.
TEST_F(GameSettingManagerTest, DefaultResolutionKeyWinsWhenPresent) {
    Store().SetString(GameConst::DefaultResolutionKey, "1366x768");
    EXPECT_EQ(GameSettingManager::GetDefaultResolutionText(), "1366x768");
    GameSettingManager::Init();
    EXPECT_EQ(engine::Screen::width(), 1366);
    EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), "1366x768");
}

TEST_F(GameSettingManagerTest, SetValueStoresSavesAndNotifies) {
    // The process id in the name keeps test processes that run at the same time apart, and the
    // removal below clears anything left by an earlier run with the same id.
    const fs::path dir = fs::temp_directory_path() / ("moments-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        engine::EngineConfig config;
        config.dataDir = dir.string();
        // This engine gets a data directory so that its store writes to disk. The enclosing block
        // ends its life before the directory is opened again.
        engine::HeadlessEngine withStore(config);
        GameSettingManager::Init();
        std::vector<float> heard;
        // The last argument asks for an immediate call with the held value, so the listener hears
        // 1.0 before any change is made.
        GameSettingManager::Subscribe(Catalog::Volume, [&](const std::any& v) { heard.push_back(std::any_cast<float>(v)); }, true);
        EXPECT_EQ(heard, std::vector<float>{1.0f}) << "invoke-now with the value held";

        GameSettingManager::SetValue(Catalog::Volume, 0.5f);
        EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.5f}));
        EXPECT_EQ(Store().GetFloat(GameConst::SettingVolumeKey), 0.5f);
        // No explicit save is made in the test, so SetValue itself must have written the change
        // out.
        EXPECT_FALSE(Store().hasPendingChanges()) << "saved at once";

        GameSettingManager::SetValue(Catalog::SoundEffect, 0.25f);
        GameSettingManager::SetValue(Catalog::Fullscreen, 0);
        // The text is passed as a plain literal here and as a std::string in other tests; SetValue
        // takes both and the store receives a string.
        GameSettingManager::SetValue(Catalog::Resolution, "1024x768");
        EXPECT_FALSE(Store().hasPendingChanges());
        EXPECT_EQ(Store().GetFloat(GameConst::SettingSoundEffectKey), 0.25f);
        EXPECT_EQ(Store().GetInt(GameConst::SettingFullscreenKey), 0);
        EXPECT_EQ(Store().GetString(GameConst::SettingResolutionKey), "1024x768");
        EXPECT_EQ(engine::Screen::width(), 1024) << "the resolution listener applies it";

        // other catalogs live in memory only
        GameSettingManager::SetValue(Catalog::MobileMoveMode, 2);
        EXPECT_EQ(std::any_cast<int>(*GameSettingManager::GetValue(Catalog::MobileMoveMode)), 2);

        // a value of the wrong type for a stored catalog changes nothing
        EXPECT_THROW(GameSettingManager::SetValue(Catalog::Volume, 0.75), std::invalid_argument);
        EXPECT_EQ(std::any_cast<float>(*GameSettingManager::GetValue(Catalog::Volume)), 0.5f);
        EXPECT_EQ(heard.size(), 2u);
    }
    // A fresh store object on the same directory can know these values only from disk, which
    // proves that they were persisted.
    engine::SettingsStore reopened(dir);
    EXPECT_EQ(reopened.GetFloat(GameConst::SettingVolumeKey), 0.5f);
    EXPECT_EQ(reopened.GetString(GameConst::SettingResolutionKey), "1024x768");
    fs::remove_all(dir);
}

TEST_F(GameSettingManagerTest, ListenersReportValuesOfTheWrongType) {
    // Turned off first so that Init visibly has to turn it on.
    D::isDebugOpen = false;
    GameSettingManager::Init();
    EXPECT_TRUE(D::isDebugOpen) << "logging is on at every start";
    engine::LogCapture log;
    // The int 5 and the double 0.05 reach listeners that expect EDebugMode and float. These
    // catalogs do not throw as the volume does; the listener logs an error and keeps the old
    // setting, so the physics step stays at 0.02.
    GameSettingManager::SetValue(Catalog::DebugMode, 5);
    GameSettingManager::SetValue(Catalog::Physics, 0.05);
    // A string is the type the language listener expects, so this call adds no third error.
    GameSettingManager::SetValue(Catalog::Language, std::string("French"));
    auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "<color=#ff0015> SetDebugMode: The parameter must be EDebugMode. </color>");
    EXPECT_EQ(errors[1], "<color=#ff0015> SetFixedUpdate: The argument must be float. </color>");
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);

    GameSettingManager::SetValue(Catalog::Physics, 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    GameSettingManager::SetValue(Catalog::DebugMode, EDebugMode::Off);
    EXPECT_TRUE(D::isDebugOpen) << "Off hides the tools, not the log";
}

TEST_F(GameSettingManagerTest, ResolutionTextFitsToSixteenByNineOnWindowsOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        int width, height;
        const char* text;
    };
    using P = engine::RuntimePlatform;
    // Below 16:9 the width is kept and the height recomputed, above it the height is kept and the
    // width recomputed. So 1280x1024 gives 1280 * 0.5625 = 720, and 3440x1440 gives 1440 / 9 * 16
    // = 2560. A ratio within 0.1 of 16:9 is left alone, as 1366 / 768 = 1.7786 is.
    const Case cases[] = {
        {P::WindowsPlayer, 1920, 1200, "1920x1080"},  // height becomes the 16:9 height
        {P::WindowsPlayer, 2560, 1080, "1920x1080"},  // width becomes 1080 / 9 * 16
        {P::WindowsPlayer, 3440, 1440, "2560x1440"},
        {P::WindowsPlayer, 1280, 1024, "1280x720"},
        {P::WindowsPlayer, 1001, 1000, "1001x562"},   // 1001 * 0.5625 = 563, lowest bit cleared
        {P::WindowsPlayer, 1366, 768, "1366x768"},    // close enough to 16:9
        {P::WindowsPlayer, 1280, 800, "1280x720"},    // 1.6 is more than 0.1 away
        {P::Android, 1920, 1200, "1920x1200"},
        {P::LinuxPlayer, 1920, 1200, "1920x1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The platform decides whether fitting happens, so the same 1920 x 1200 screen gives
        // different texts on Windows and Linux.
        engine::Application::SimulatePlatform(c.platform);
        engine::Screen::SetResolution(c.width, c.height, false);
        engine::LogCapture log;
        EXPECT_EQ(GameSettingManager::GetResolutionText(false), c.text);
        // Both lines are logged even where no fitting takes place; they then show the same size
        // twice.
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{engine::Format("Default resolution: {0}x{1}", c.width, c.height),
                                                         std::string("New resolution: ") + c.text}));
    }
    engine::Application::SimulatePlatform(P::LinuxPlayer);
    // With true the text comes from the supported modes and not from the current screen, which the
    // last row left at 1920 x 1200.
    engine::Screen::SetSupportedResolutions({{800, 600, 60}, {3840, 2160, 60}});
    EXPECT_EQ(GameSettingManager::GetResolutionText(true), "3840x2160");
}

// Volumes outside 0..1 in the store (hand-edited, damaged) are clamped and stored back, with one
// warning naming the key; a volume inside the range is taken as it is.
TEST_F(GameSettingManagerTest, StoredVolumesOutsideZeroToOneAreClampedWithOneWarning) {
    struct Case {
        float stored, read;
    };
    // Negative infinity and 1e38 show that extreme values are clamped like ordinary ones. The last
    // row is the upper bound itself, which counts as inside the range and gives no warning.
    for (const Case& c : {Case{-std::numeric_limits<float>::infinity(), 0}, Case{1e38f, 1}, Case{100, 1}, Case{-0.5f, 0},
                          Case{0.25f, 0.25f}, Case{1, 1}}) {
        SCOPED_TRACE(c.stored);
        // Init is not called here, because the getters read the store themselves.
        Store().SetFloat(GameConst::SettingVolumeKey, c.stored);
        Store().SetFloat(GameConst::SettingSoundEffectKey, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(GameSettingManager::GetVolume(), c.read);
        EXPECT_EQ(GameSettingManager::GetSoundEffect(), c.read);
        // The second read of the volume finds the corrected value that the first one stored back.
        // Without that write the warnings would number three and not two.
        EXPECT_EQ(GameSettingManager::GetVolume(), c.read);
        const bool clamped = c.read != c.stored;
        EXPECT_EQ(log.Count(engine::LogType::Warning), clamped ? 2u : 0u) << "once per key";
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "the stored \"setting_volume\""), clamped);
        // The raw store is read here, not the getter, to show that the clamped number really
        // replaced the old one.
        EXPECT_EQ(Store().GetFloat(GameConst::SettingSoundEffectKey), c.read);
    }
}

}  // namespace
