// The settings panel as the game loads it (its template under the persistent UI's canvas, opened
// through the UI manager): wrapping rows, the menu key's two presses, the held volume slider, the
// language and full-screen rows, the resolution list, the close tween, and the rows' edges.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameConst.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "UISystemFixture.h"
#include "engine/scene/Screen.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/text/TextElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace ui_test {
namespace {

using Codes::Modules::GameSettingManager;
using Codes::Modules::AudioSystem::AudioKit;
using Codes::Modules::Localization::Localized;

// Writing one of these keys to the store before OpenPanel seeds what the panel shows. Reading it
// after an input checks that the change was saved and not only held in memory.
constexpr const char* kMusicKey = "KEY_AUDIO_MANAGER_MUSIC_VOLUME";
constexpr const char* kLanguageKey = "PlayerPrefs_Language";

// Every test starts with cleared static settings, a 1600x900 full-screen display and no UI.
// OpenPanel builds the UI on its first call and fills `panel`. After that the tests call the
// panel's or a row's handlers, or send scripted keys and clicks, and use e.step to run the frames
// on which tweens and holds advance. A step is 1/60 s, so 15 steps are 0.25 s.
class ConfigSettingsTest : public UISystemFixture {
protected:
    void SetUp() override {
        UISystemFixture::SetUp();
        // The reset has to come before Init, or Init would start from values an earlier test in
        // the same process left in the static settings classes.
        ResetSettings();
        engine::Screen::SetSupportedResolutions({{1280, 720, 60}, {2560, 1440, 60}});
        // Set before Init, which stores the current size. 1600x900 is not among the two supported
        // modes above, yet the resolution row has to list it and show it as the stored choice.
        engine::Screen::SetResolution(1600, 900, true);
        GameSettingManager::Init();  // as the start-up does: the current size is the stored one
    }
    // The reverse order of SetUp: the settings are cleared while the base fixture's environment
    // still stands, and the base is torn down last.
    void TearDown() override {
        ResetSettings();
        UISystemFixture::TearDown();
    }
    // These three classes keep their state in statics, which outlive a fixture object. Running
    // this on both sides of a test keeps values from leaking in from the test before or out to the
    // next one.
    static void ResetSettings() {
        AudioKit::ResetForTests();
        GameSettingManager::ResetForTests();
        Localized::ResetForTests();
    }
    // The current store is looked up on each call, so no test keeps a reference to a store that
    // has since been replaced.
    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

    // The UI (no level) and the panel opened through the manager; its template arrives at the end
    // of the frame.
    void OpenPanel() {
        // Only the first call in a test builds the UI. A later call opens the same panel again
        // through the same manager, which the reopening tests rely on.
        if (!manager) {
            MakeUI();
            e.step(1);
        }
        manager->OpenConfigSettingsPanel();
        // On a first opening the panel does not exist until these frames have run, so the search
        // below must come after them.
        e.step(2);
        panel = engine::FindObjectOfType<ConfigSettingsController>();
        // The ASSERT macros need a function that returns void, and a failure leaves this helper
        // only: the calling test's body goes on from the next line.
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->isOpened);
    }
    // The enum's value is the row's index: Language is 2, Fullscreen 3, Resolution 4 and Return 5.
    // The result is null when the row at that index is not an option row, for example a slider.
    ConfigSettingsOptionClickItem* Option(EConfigSettingsItem row) {
        return dynamic_cast<ConfigSettingsOptionClickItem*>(panel->Item(static_cast<int>(row)));
    }
    // Row 0 is the music volume and row 1 the sound volume. The cast gives null if the row is of
    // another type.
    ConfigSettingsSliderItem* Music() { return dynamic_cast<ConfigSettingsSliderItem*>(panel->Item(0)); }
    // Sends the press and the release with no frame between them. A slider hold takes its steps on
    // frames, so a Press never moves a volume; a test of a hold calls the handler with true,
    // steps, and then calls it with false.
    void Press(void (ConfigSettingsController::*handler)(bool)) {
        (panel.get()->*handler)(true);
        (panel.get()->*handler)(false);
    }

    // Null until OpenPanel has run, and looked up again by each call. Closing hides the panel and
    // does not destroy it, so row pointers taken before a close still hold after the next opening.
    engine::Ref<ConfigSettingsController> panel;
};

TEST_F(ConfigSettingsTest, OpeningThroughTheManagerShowsTheRowsAndCoversThePauseMenu) {
    OpenPanel();
    // The model's flag goes up with the opening and comes down only once the close tween has
    // ended, so it covers a longer time than the panel's own isOpened.
    EXPECT_TRUE(Model().isConfigSettingOpen.Value());
    EXPECT_EQ(panel->transform().parent(), &canvas->transform()) << "made under the UI canvas";
    ASSERT_TRUE(panel->clickableItems);
    std::vector<int> indices;
    // The indices are compared below as an ordered list, so the container must yield its rows from
    // 0 upwards as well as hold exactly those six.
    for (const auto& [index, row] : *panel->clickableItems) {
        indices.push_back(index);
        EXPECT_EQ(dynamic_cast<ConfigSettingsResetDataClickItem*>(row.get()), nullptr)
            << "no hold row: no index of the panel gives it a defined action";
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(panel->CurrentSelection(), 0);
    EXPECT_TRUE(panel->Item(0)->selectedCircle->gameObject().activeSelf());
    EXPECT_FALSE(panel->Item(5)->selectedCircle->gameObject().activeSelf());
    // Half a second of frames, enough for the opening fade to reach its end value.
    e.step(30);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
    // The streamed message is evaluated only when the check fails, that is when there is at least
    // one error, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With rows 0 to 5, up from 0 gives 5, down from 5 gives 0, and two more downs give 2. The circles
// are checked on the new and on the old row, because a selection must also switch the former one
// off.
TEST_F(ConfigSettingsTest, UpAndDownWrapAroundTheRows) {
    OpenPanel();
    Press(&ConfigSettingsController::OnStartPerformUp);
    EXPECT_EQ(panel->CurrentSelection(), 5) << "up on row 0 selects the last row";
    EXPECT_TRUE(panel->Item(5)->selectedCircle->gameObject().activeSelf());
    EXPECT_FALSE(panel->Item(0)->selectedCircle->gameObject().activeSelf());
    Press(&ConfigSettingsController::OnStartPerformDown);
    EXPECT_EQ(panel->CurrentSelection(), 0) << "down on the last row selects row 0";
    Press(&ConfigSettingsController::OnStartPerformDown);
    Press(&ConfigSettingsController::OnStartPerformDown);
    EXPECT_EQ(panel->CurrentSelection(), 2);
}

TEST_F(ConfigSettingsTest, TheFirstMenuPressSelectsReturnAndTheSecondClosesAfterTheTween) {
    OpenPanel();
    // The script takes absolute frame numbers, so they are counted from the current frame. At
    // frame N the key goes down at N + 1 and up at N + 2, and the three steps below cover both.
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(
        std::to_string(engine::Time::frameCount() + 1) + " key escape down\n" +
            std::to_string(engine::Time::frameCount() + 2) + " key escape up\n",
        "menu once"));
    e.step(3);
    EXPECT_EQ(panel->CurrentSelection(), 5) << "the menu key highlights Return";
    EXPECT_TRUE(panel->isOpened);

    // The second press goes straight to the handler. Return is selected by now, so this press runs
    // its action instead of moving the selection.
    panel->OnPerformMenu(true);
    // Three states part here: isOpened falls at once, isClosing holds for the length of the tween,
    // and the model's flag and the active object change only when the tween ends.
    EXPECT_FALSE(panel->isOpened) << "input stops at once";
    EXPECT_TRUE(panel->isClosing);
    EXPECT_EQ(Count(infos, "Return back"), 1);
    panel->Close();  // a close during the close tween is ignored
    EXPECT_TRUE(Model().isConfigSettingOpen.Value()) << "the flag stays until the tween has finished";
    EXPECT_TRUE(panel->gameObject().activeSelf());
    e.step(30);
    EXPECT_FALSE(Model().isConfigSettingOpen.Value());
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->isClosing);
    EXPECT_EQ(Count(infos, "Return back"), 1);

    // The search with `true` also counts inactive panels, so a second hidden copy would show up
    // here. The selection is back on row 0 although the panel was closed on row 5.
    OpenPanel();  // the kept panel opens again
    EXPECT_EQ(engine::FindObjectsOfType<ConfigSettingsController>(true).size(), 1u);
    EXPECT_EQ(panel->CurrentSelection(), 0);
}

TEST_F(ConfigSettingsTest, TheInteractionPressOnReturnClosesThePanelButDoesNothingOnOtherRows) {
    OpenPanel();
    // The volume is compared with its value at the start and not with a constant, so the test does
    // not depend on the default volume.
    const float before = AudioKit::Settings().MusicVolume.Value();
    Press(&ConfigSettingsController::OnStartPerformInteraction);
    EXPECT_TRUE(panel->isOpened) << "nothing on the music slider";
    panel->SetCurrentSelection(2);
    Press(&ConfigSettingsController::OnStartPerformInteraction);
    EXPECT_TRUE(panel->isOpened) << "nothing on an option row";
    EXPECT_FLOAT_EQ(AudioKit::Settings().MusicVolume.Value(), before);
    panel->SetCurrentSelection(5);
    Press(&ConfigSettingsController::OnStartPerformInteraction);
    EXPECT_FALSE(panel->isOpened);
}

TEST_F(ConfigSettingsTest, HoldingRightStepsTheMusicByATenthPerIntervalUpToOneOnRealTime) {
    // Written before the panel opens, so that both the audio settings and the slider start from
    // 0.5.
    Store().SetFloat(kMusicKey, 0.5f);
    OpenPanel();
    // At time scale 0 scaled time stands still, so a step that waited on scaled time would not
    // come. The hold has to count real time.
    engine::Time::SetTimeScale(0.0f);  // as under the pause menu
    auto* music = Music();
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->slider->value(), 0.5f);
    // 0.25 s is 15 frames, which makes the steps countable: one on the frame after the press, then
    // one every 15 frames.
    music->valueChangeInterval = 0.25f;
    panel->OnStartPerformRight(true);
    EXPECT_FLOAT_EQ(AudioKit::Settings().MusicVolume.Value(), 0.5f) << "the press itself takes no step";
    e.step(1);
    EXPECT_NEAR(Store().GetFloat(kMusicKey), 0.6f, 1e-5f) << "the first step comes on the next frame";
    e.step(15);  // 0.25 s
    EXPECT_NEAR(Store().GetFloat(kMusicKey), 0.7f, 1e-5f);
    // Six more intervals would lead from 0.7 to 1.3 without the upper limit. The value at the
    // limit is compared exactly, while the sums of tenths before it need a small tolerance.
    e.step(15 * 6);
    EXPECT_FLOAT_EQ(Store().GetFloat(kMusicKey), 1.0f) << "it stops at 1";
    EXPECT_FLOAT_EQ(AudioKit::Settings().MusicVolume.Value(), 1.0f);
    EXPECT_FLOAT_EQ(music->slider->value(), 1.0f);

    // Right has not been released here. The later press takes over the direction, and its first
    // step comes on the next frame: 1.0 to 0.9.
    panel->OnStartPerformLeft(true);
    e.step(1);
    EXPECT_NEAR(Store().GetFloat(kMusicKey), 0.9f, 1e-5f);
    panel->OnStartPerformLeft(false);
    // One second would hold four more steps at this interval, so a hold that survived the release
    // could not go unnoticed.
    e.step(60);
    EXPECT_NEAR(Store().GetFloat(kMusicKey), 0.9f, 1e-5f) << "the release stops the stepping at once";
}

// A hold belongs to no row in particular: the release ends it even when the selection has moved
// on, and so do a change of selection and a close.
TEST_F(ConfigSettingsTest, AReleaseAChangeOfSelectionOrACloseEndsTheSliderHold) {
    Store().SetFloat(kMusicKey, 0.5f);
    OpenPanel();
    // The row pointers are kept for the whole test. They stay valid across the close and the
    // second opening because the panel is reused.
    auto* music = Music();
    auto* sound = dynamic_cast<ConfigSettingsSliderItem*>(panel->Item(1));
    // The sound volume is noted before anything is held, to show later that a release arriving at
    // this row changes nothing in it.
    const float soundBefore = AudioKit::Settings().SoundVolume.Value();

    // The hold starts on the music row, and one frame takes it from 0.5 to 0.6. From here on 0.6
    // is the value that must not move.
    panel->OnStartPerformRight(true);
    e.step(1);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.6f, 1e-5f);
    // This moves the selection to row 1 while right is down. Left and right go to the selected
    // row, so the music row will not see the release, and its hold has to end as the selection
    // leaves it.
    Press(&ConfigSettingsController::OnStartPerformDown);  // right still held
    EXPECT_EQ(music->holdDirection, ESliderHoldDirection::None) << "leaving the row ends its hold";
    e.step(60);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.6f, 1e-5f) << "music does not step on by itself";
    panel->OnStartPerformRight(false);  // the release reaches the sound row, which holds nothing
    e.step(60);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(AudioKit::Settings().SoundVolume.Value(), soundBefore);

    // A pointer that selects another row mid-hold, then the release.
    panel->OnStartPerformLeft(true);  // on the sound row
    e.step(1);
    // Read after the hold has taken its first step. What counts is that it does not change any
    // more, not how large it is.
    const float soundHeld = AudioKit::Settings().SoundVolume.Value();
    engine::PointerEvent event;
    // The pointer selects by another way than the up and down keys, and this way has to end the
    // hold of the row it leaves as well.
    panel->Item(4)->OnPointerEnter(event);
    EXPECT_EQ(sound->holdDirection, ESliderHoldDirection::None);
    e.step(60);
    EXPECT_FLOAT_EQ(AudioKit::Settings().SoundVolume.Value(), soundHeld);

    // Closed while held: the next opening starts with no hold.
    panel->SetCurrentSelection(0);
    // A new hold on the music row, this time ended by Close alone: no release is sent before the
    // panel goes away.
    panel->OnStartPerformRight(true);
    e.step(1);
    panel->Close();
    // Checked before any frame of the close tween has run, so the hold must be cleared by the call
    // to Close itself.
    EXPECT_EQ(music->holdDirection, ESliderHoldDirection::None);
    e.step(30);
    OpenPanel();
    // The volume has moved since 0.6 through the last hold, so the value to compare with is taken
    // after the reopening.
    const float reopened = AudioKit::Settings().MusicVolume.Value();
    e.step(60);
    EXPECT_FLOAT_EQ(AudioKit::Settings().MusicVolume.Value(), reopened) << "no hold carried into the next opening";
    EXPECT_EQ(music->holdDirection, ESliderHoldDirection::None);
}

// An interval of 0 or less means no waiting. With 0 the volume goes from 0.5 to 0.4 after one
// frame and to 0.2 after two more; with -1 three frames to the right bring it back to 0.5.
TEST_F(ConfigSettingsTest, ASliderWithoutAPositiveIntervalStepsEveryFrameInTheHeldDirection) {
    Store().SetFloat(kMusicKey, 0.5f);
    OpenPanel();
    auto* music = Music();
    music->valueChangeInterval = 0.0f;
    panel->OnStartPerformLeft(true);
    e.step(1);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.4f, 1e-5f) << "left lowers the volume";
    e.step(2);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.2f, 1e-5f) << "one step per frame";
    // The hold is released before the interval changes, so the next press starts a new hold with
    // the negative interval and no step is left over from the first.
    panel->OnStartPerformLeft(false);
    music->valueChangeInterval = -1.0f;
    panel->OnStartPerformRight(true);
    e.step(3);
    EXPECT_NEAR(AudioKit::Settings().MusicVolume.Value(), 0.5f, 1e-5f);
}

TEST_F(ConfigSettingsTest, SliderValuesAreAppliedAndNegativeOnesIgnored) {
    OpenPanel();
    // Another row is selected first, so that the jump to row 1 can only come from the slider's
    // change.
    panel->SetCurrentSelection(3);
    auto* sound = dynamic_cast<ConfigSettingsSliderItem*>(panel->Item(1));
    // Setting the value runs the slider's change handling, which selects the row and saves the
    // volume without any key handler taking part.
    sound->slider->SetValue(0.3f);  // a drag
    EXPECT_EQ(panel->CurrentSelection(), 1) << "a change of the slider selects its row";
    EXPECT_NEAR(Store().GetFloat("KEY_AUDIO_MANAGER_SOUND_VOLUME"), 0.3f, 1e-6f);
    // The action is called directly with a negative value. It must leave the 0.3 as it is: neither
    // clamped to 0 nor stored.
    panel->DoButtonAction(sound, -0.5f);
    EXPECT_NEAR(AudioKit::Settings().SoundVolume.Value(), 0.3f, 1e-6f);
}

TEST_F(ConfigSettingsTest, TheLanguageRowCyclesTheFourLanguagesInUseBothWays) {
    // English is option 0. Going right, the order is English, Chinese(Traditional),
    // Chinese(Simplified), Japanese, and then English again.
    Store().SetString(kLanguageKey, "English");
    OpenPanel();
    auto* language = Option(EConfigSettingsItem::Language);
    ASSERT_TRUE(language);
    EXPECT_EQ(language->optionCount, 4) << "Korean, Spanish, German, Portuguese and French are not offered";
    EXPECT_EQ(language->currentOptionIndex, 0);
    // The label is the localized text inside the row. The `true` lets the search reach inactive
    // children too.
    auto* choice = language->gameObject().GetComponentInChildren<Codes::Modules::Localization::LocTextMeshElement>(true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->GetMainTerm(), "Label/ConfigMenu_LanguageOption_English") << "the choice shows the language";
    panel->SetCurrentSelection(2);
    // An option row steps on the press itself, with no frame needed, unlike a slider. The release
    // below ends this press before the next one.
    panel->OnStartPerformRight(true);
    EXPECT_EQ(Store().GetString(kLanguageKey), "Chinese(Traditional)");
    EXPECT_EQ(choice->GetMainTerm(), "Label/ConfigMenu_LanguageOption_ChineseTraditional");
    panel->OnStartPerformRight(false);
    panel->OnStartPerformRight(true);
    EXPECT_EQ(Store().GetString(kLanguageKey), "Chinese(Simplified)");
    EXPECT_EQ(Localized::GetCurrentLanguage(), "Chinese(Simplified)");
    // The row's own arrow methods take the same steps as the keys: from index 2 two clicks lead to
    // 3 and then to 0, and one click to the left leads back to 3.
    language->OnRightButtonClick();
    language->OnRightButtonClick();
    EXPECT_EQ(Store().GetString(kLanguageKey), "English") << "right at the last option wraps to the first";
    language->OnLeftButtonClick();
    EXPECT_EQ(Store().GetString(kLanguageKey), "Japanese") << "left at the first option wraps to the last";
    EXPECT_EQ(choice->GetMainTerm(), "Label/ConfigMenu_LanguageOption_Japanese");
}

TEST_F(ConfigSettingsTest, LeftAndRightReachOnlyTheSelectedRowWhileTheArrowsSelectFirst) {
    Store().SetString(kLanguageKey, "English");
    OpenPanel();
    auto* language = Option(EConfigSettingsItem::Language);
    // The key handler is called on the row itself, past the panel. The row checks that it is the
    // selected one, so while row 0 has the selection nothing is stored.
    language->OnStartPerformRight(true);  // not selected: nothing
    EXPECT_EQ(Store().GetString(kLanguageKey), "English");
    EXPECT_EQ(panel->CurrentSelection(), 0);
    // The arrow's handler selects the row before it steps it, so one click both moves the
    // selection to 2 and changes the language.
    language->OnRightButtonClick();  // its on-screen arrow
    EXPECT_EQ(panel->CurrentSelection(), 2);
    EXPECT_EQ(Store().GetString(kLanguageKey), "Chinese(Traditional)");
    EXPECT_FALSE(panel->Item(0)->selectedCircle->gameObject().activeSelf());
    // A circle that is switched off must also be left at its stored scale, or it would come back
    // at another size the next time the row is selected.
    EXPECT_EQ(panel->Item(0)->selectedCircle->localScale(), panel->Item(0)->selectedCircleScale);
}

TEST_F(ConfigSettingsTest, ASavedLanguageThatIsNotOfferedFallsBackToEnglishAndThePanelWorks) {
    // A language that can be in the store but is not among the four options. The row falls back to
    // index 0 and must bring the saved value and the label along with it.
    Store().SetString(kLanguageKey, "Korean");
    OpenPanel();
    EXPECT_TRUE(Model().isConfigSettingOpen.Value());
    auto* language = Option(EConfigSettingsItem::Language);
    EXPECT_EQ(language->currentOptionIndex, 0);
    EXPECT_EQ(language->optionCount, 4);
    // The fallback is written back to the store, so the saved language and the shown one agree
    // from then on.
    EXPECT_EQ(Store().GetString(kLanguageKey), "English") << "the row's choice is what is applied";
    EXPECT_EQ(language->gameObject().GetComponentInChildren<Codes::Modules::Localization::LocTextMeshElement>(true)->GetMainTerm(),
              "Label/ConfigMenu_LanguageOption_English")
        << "and what is shown";
    EXPECT_EQ(Count(warnings, "\"Korean\" is not offered"), 1);
    // Row 4 is filled after row 2. A count of 0 here would mean that the refresh stopped at the
    // unknown language.
    EXPECT_NE(Option(EConfigSettingsItem::Resolution)->optionCount, 0) << "the rows after the language were refreshed";
    // Two presses, as with the menu key: the first selects Return and the second closes. The tween
    // then has to run before the model's flag falls.
    panel->OnPerformMenu(true);
    panel->OnPerformMenu(true);
    e.step(30);
    EXPECT_FALSE(Model().isConfigSettingOpen.Value()) << "the panel closes, so the menu key works again";
}

TEST_F(ConfigSettingsTest, TheFullScreenChoiceIsStoredAndApplied) {
    OpenPanel();
    auto* fullscreen = Option(EConfigSettingsItem::Fullscreen);
    auto* label = fullscreen->gameObject().GetComponentInChildren<Codes::Modules::Localization::LocTextMeshElement>(true);
    ASSERT_TRUE(label);
    // Option 0 is yes and option 1 is no, while the stored number is the other way round: 1 for
    // full screen and 0 for a window.
    EXPECT_EQ(fullscreen->currentOptionIndex, 0) << "the screen is in full-screen mode";
    EXPECT_EQ(label->GetMainTerm(), "Label/ConfigMenu_FullScreenOptionYes");
    EXPECT_FALSE(Store().HasKey(Codes::Modules::GameConst::SettingFullscreenKey)) << "showing the default saves no choice";

    // Right from option 0 selects option 1, which stores 0 and switches the screen to a window at
    // once.
    fullscreen->OnRightButtonClick();
    EXPECT_EQ(Store().GetInt(Codes::Modules::GameConst::SettingFullscreenKey), 0);
    EXPECT_EQ(label->GetMainTerm(), "Label/ConfigMenu_FullScreenOptionNo");
    EXPECT_FALSE(engine::Screen::fullScreen()) << "the choice changes the screen mode, it is not only recorded";

    panel->Close();
    e.step(30);
    // The window went back to full screen by other means (Alt+Enter): the next opening shows
    // the window's mode, leaves the window as it is and keeps the saved choice.
    engine::Screen::SetFullScreen(true);
    // The saved choice is still 0 while the screen is in full-screen mode. The row follows the
    // screen, and neither side is changed to match the other.
    OpenPanel();
    EXPECT_EQ(fullscreen->currentOptionIndex, 0) << "the window's mode, not the saved choice";
    EXPECT_EQ(label->GetMainTerm(), "Label/ConfigMenu_FullScreenOptionYes");
    EXPECT_EQ(Store().GetInt(Codes::Modules::GameConst::SettingFullscreenKey), 0) << "not overwritten";
    EXPECT_TRUE(engine::Screen::fullScreen()) << "opening the page does not switch the window";
}

// A fresh data dir opens in a window although nothing stored says "no": the page says so and
// opening it neither switches the window nor saves anything.
TEST_F(ConfigSettingsTest, TheFullScreenRowShowsAWindowedStartAsItIs) {
    // Set after the fixture's Init and before the panel opens, with no full-screen choice in the
    // store.
    engine::Screen::SetFullScreen(false);
    OpenPanel();
    auto* fullscreen = Option(EConfigSettingsItem::Fullscreen);
    auto* label = fullscreen->gameObject().GetComponentInChildren<Codes::Modules::Localization::LocTextMeshElement>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(fullscreen->currentOptionIndex, 1);
    EXPECT_EQ(label->GetMainTerm(), "Label/ConfigMenu_FullScreenOptionNo");
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_FALSE(Store().HasKey(Codes::Modules::GameConst::SettingFullscreenKey));
    // From option 1 the right arrow wraps to option 0: the screen goes to full screen and 1 is
    // stored. Only this click writes the key.
    fullscreen->OnRightButtonClick();  // the player's choice switches it
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(Store().GetInt(Codes::Modules::GameConst::SettingFullscreenKey), 1);
}

TEST_F(ConfigSettingsTest, TheResolutionListPutsTheLargestAndTheDefaultFirstOnceAndAppliesTheStoredOne) {
    OpenPanel();
    // The order matters as much as the content, since the row holds its choice as an index into
    // this list. The stored 1600x900 sits at 1, and 1920x1080 at 2 is one step to the right.
    const std::vector<std::string> expected{"2560x1440", "1600x900", "1920x1080", "1280x720"};
    EXPECT_EQ(panel->resolutionOptions, expected);
    auto* resolution = Option(EConfigSettingsItem::Resolution);
    EXPECT_EQ(resolution->optionCount, 4);
    EXPECT_EQ(resolution->currentOptionIndex, 1) << "the stored current size";
    auto* shown = resolution->gameObject().GetComponentInChildren<engine::TextElement>(true);
    EXPECT_EQ(shown->text(), "1600x900");

    // One step has to reach four places: the row's index, the store, the screen's size and the
    // shown text.
    resolution->OnRightButtonClick();
    EXPECT_EQ(Store().GetString(Codes::Modules::GameConst::SettingResolutionKey), "1920x1080");
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(shown->text(), "1920x1080");

    panel->Close();
    e.step(30);
    // A size the list holds, written in a text the list does not hold.
    GameSettingManager::SetValue(GameSettingManager::Catalog::Resolution, std::string("1280 x 720"));
    OpenPanel();
    // The kept panel still holds its list from the first opening. Building it again must not
    // append, so the log count below is the total for both openings.
    EXPECT_EQ(panel->resolutionOptions, expected) << "a second opening adds nothing twice";
    EXPECT_EQ(Count(infos, "Add resolution"), 2);
    // Sizes are matched as text: "1280 x 720" with spaces equals no entry although the same size
    // is listed. The row then takes index 0 and writes that entry to the store.
    EXPECT_EQ(resolution->currentOptionIndex, 0) << "a stored size not in the list shows the first entry";
    EXPECT_EQ(Store().GetString(Codes::Modules::GameConst::SettingResolutionKey), "2560x1440");
}

// The layout's pointer bindings: an option row's arrows select the row and step it, Return's
// click closes the panel.
TEST_F(ConfigSettingsTest, ClicksOnTheArrowsStepTheirRowAndAClickOnReturnCloses) {
    Store().SetString(kLanguageKey, "English");
    // Clicks go through the event system to whatever is under the pointer, so unlike the direct
    // handler calls they also test the layout and its bindings.
    AddEventSystem();
    OpenPanel();
    e.step(30);  // opened in full
    // Looks for a direct child of the row by name. Without a match it records a failure and
    // returns the row itself, so the reference is valid in every case.
    auto arrow = [&](EConfigSettingsItem row, const char* name) -> engine::Transform& {
        auto* item = panel->Item(static_cast<int>(row));
        for (int i = 0; i < item->transform().childCount(); ++i)
            if (item->transform().GetChild(i)->gameObject().name() == name) return *item->transform().GetChild(i);
        ADD_FAILURE() << "no " << name;
        return item->transform();
    };
    ClickOn(arrow(EConfigSettingsItem::Language, "RightArrow"));
    EXPECT_EQ(panel->CurrentSelection(), 2);
    EXPECT_EQ(Store().GetString(kLanguageKey), "Chinese(Traditional)") << "one step per click";
    // The first click on the left goes from option 1 to 0, and the second wraps from 0 to 3,
    // Japanese.
    ClickOn(arrow(EConfigSettingsItem::Language, "LeftArrow"));
    ClickOn(arrow(EConfigSettingsItem::Language, "LeftArrow"));
    EXPECT_EQ(Store().GetString(kLanguageKey), "Japanese");

    ClickOn(arrow(EConfigSettingsItem::Fullscreen, "RightArrow"));
    EXPECT_EQ(panel->CurrentSelection(), 3);
    EXPECT_EQ(Store().GetInt(Codes::Modules::GameConst::SettingFullscreenKey), 0);
    // The stored 1600x900 is option 1, so one step to the left gives option 0, the largest size.
    ClickOn(arrow(EConfigSettingsItem::Resolution, "LeftArrow"));
    EXPECT_EQ(panel->CurrentSelection(), 4);
    EXPECT_EQ(Store().GetString(Codes::Modules::GameConst::SettingResolutionKey), "2560x1440");
    EXPECT_TRUE(panel->isOpened);

    // A click needs no earlier selection: it runs Return's action at once, where the menu key
    // takes a first press to get there.
    ClickOn(panel->Item(static_cast<int>(EConfigSettingsItem::Return))->transform());
    EXPECT_EQ(Count(infos, "Return back"), 1);
    EXPECT_FALSE(panel->isOpened);
    e.step(30);
    EXPECT_FALSE(Model().isConfigSettingOpen.Value());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ConfigSettingsTest, PointerEnterSelectsARowAndAnUnknownRowIndexIsRefused) {
    OpenPanel();
    engine::PointerEvent event;
    panel->Item(4)->OnPointerEnter(event);
    EXPECT_EQ(panel->CurrentSelection(), 4);
    // A row outside the panel's own set, made by hand to give DoButtonAction an index that no
    // setting has.
    auto& stray = engine::GameObject::Create("Stray", &panel->transform());
    stray.AddComponent<engine::BoxCollider2D>();
    auto& row = stray.AddComponent<ConfigSettingsClickableItem>();
    // One past the last index, 5. An unknown index must throw, whereas a null row is ignored, so
    // the two cases stay apart.
    row.manualButtonIndex = 6;
    EXPECT_THROW(panel->DoButtonAction(&row, 0.0f), std::out_of_range);
    panel->DoButtonAction(nullptr, 0.0f);  // nothing for a missing row
    EXPECT_TRUE(panel->isOpened);
}

// The hold row on its own (the panel's layout has none): a hold of maxTimeToReset seconds runs
// its action, an early release drains the bar on real time and runs nothing.
TEST_F(ConfigSettingsTest, TheHoldRowDrainsOnRealTimeAndRunsItsActionOnlyWhenHeldToTheEnd) {
    OpenPanel();
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Hold", &panel->transform());
    go.AddComponent<engine::BoxCollider2D>();
    auto& bar = engine::GameObject::CreateWith<engine::RectTransform>("Bar", &go.transform());
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& hold = go.AddComponent<ConfigSettingsResetDataClickItem>();
    hold.slider = &slider;
    // With one second as the full hold, the bar's value equals the held time in seconds: 30 frames
    // fill it to 0.5.
    hold.maxTimeToReset = 1.0f;
    hold.manualButtonIndex = 5;  // the Return action, to see whether it runs
    // One frame for the new components to start before they get input.
    e.step(1);
    engine::Time::SetTimeScale(0.0f);

    hold.OnButtonClick();
    EXPECT_TRUE(panel->isOpened) << "a click alone does nothing";
    engine::PointerEvent event;
    // The press selects the row's index and starts the hold; the button's click by itself has no
    // effect on this kind of row.
    hold.OnPointerDown(event);
    EXPECT_EQ(panel->CurrentSelection(), 5);
    e.step(30);
    // The tolerance of 0.02 allows for a difference of one frame, which is about 0.017 of the bar.
    EXPECT_NEAR(slider.value(), 0.5f, 0.02f);
    hold.OnPointerUp(event);
    // Six frames are 0.1 s, half of the drain. With the ten that follow it is about 0.27 s, past
    // its end.
    e.step(6);
    EXPECT_GT(slider.value(), 0.0f) << "the bar drains over 0.2 s";
    e.step(10);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "drained while the game stands at time scale 0";
    EXPECT_TRUE(panel->isOpened) << "released early: nothing runs";

    // The second hold comes through the key handler instead of the pointer. Had the 30 frames of
    // the first hold been kept, the action would run halfway through this one.
    hold.OnStartPerformInteraction(true);
    e.step(59);
    EXPECT_TRUE(panel->isOpened) << "a second hold starts again from 0";
    // 59 frames fall just short of the second and 61 are past it, so the action has to run between
    // these two checks.
    e.step(2);
    EXPECT_FALSE(panel->isOpened) << "held to the end, the row's action runs";
    EXPECT_FALSE(hold.isHolding);
}

}  // namespace
}  // namespace ui_test
