// The pause menu's right-side options on the game's notebook over the test level: the clamped
// list, the options covered by the settings panel and asleep once the page is closed, the
// restart that reloads the level and hands it "Introduction", and a switch that cannot start.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "UISystemFixture.h"
#include "engine/ui/Graphic.h"

namespace ui_test {
namespace {

// Runs the menu's right-side options inside a loaded level and checks what each press leaves
// behind. OpenPauseMenu has to run first in a test, since it fills `options`, which the helpers
// and all later checks read. A test then calls the controller's press handlers directly, steps the
// engine so that fades and async work advance, and reads the outcome from the shared UI model, the
// filter's alpha and the circle's position.
class MenuRightOptionsTest : public UISystemFixture {
protected:
    // The level with the game's notebook, in "Interaction", its page open.
    void OpenPauseMenu() {
        MakeUI();
        LoadLevel(Config("LTestLevelPauseMenuConfig", "DefaultStickersPauseMenu.prefab"));
        PlayToInteraction();
        e.step(2);
        ASSERT_NE(Notebook(), nullptr);
        options = Notebook()->gameObject().GetComponentInChildren<MenuRightOptionsController>(true);
        ASSERT_TRUE(options);
        EXPECT_FALSE(options->isOptionsEnabled) << "the half-open debut does not open the options";
        // The debut leaves the options disabled, so a menu press is needed to open the page fully.
        // The two steps let the model and the options follow before they are asserted.
        manager->OnPerformMenu(true);
        e.step(2);
        ASSERT_TRUE(Model().isPauseMenuOpen.Value());
        ASSERT_TRUE(options->isOptionsEnabled);
    }
    float FilterAlpha() const { return options->screenFilter->color().a; }
    engine::Vector3 CirclePosition() const { return options->selectCircle->transform().localPosition(); }

    engine::Ref<MenuRightOptionsController> options;
};

TEST_F(MenuRightOptionsTest, UpAndDownAreClampedAndTheCircleFollowsTheHighlight) {
    OpenPauseMenu();
    EXPECT_EQ(options->currentIndex, 0);
    options->OnStartPerformUp(true);
    EXPECT_EQ(Model().menuRightOptionIndex.Value(), 0) << "up on the first option stays";
    // Five presses are more than the list can take: 0, 1, 2, 3, and the last two leave the index
    // at 3.
    for (int i = 0; i < 5; ++i) options->OnStartPerformDown(true);
    EXPECT_EQ(Model().menuRightOptionIndex.Value(), 3) << "the hidden wish list is not reached";
    EXPECT_EQ(options->currentIndex, 3);
    // Both sides are local positions compared exactly, so the circle has to land on the button
    // itself, not merely near it.
    EXPECT_EQ(CirclePosition(), options->buttonExit->transform().localPosition());
    EXPECT_FALSE(options->buttonGroupAddToWishlist->activeSelf());
    options->OnStartPerformDown(false);
    EXPECT_EQ(options->currentIndex, 3) << "releases do nothing";

    // The hover handler is called directly, so the event needs no position. The index is 3 at this
    // point, so a hover that did nothing could not pass for the expected 1.
    engine::PointerEvent event;
    options->buttonRestart->GetComponent<MenuRightOptionClickableItem>()->OnPointerEnter(event);
    EXPECT_EQ(options->currentIndex, 1) << "hovering highlights";
    EXPECT_EQ(CirclePosition(), options->buttonRestart->transform().localPosition());
    EXPECT_THROW(options->GetOptionButton(5), std::out_of_range);

    options->CallOption(0);  // resume
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    // Gives the closing page a second to finish before it is opened again. The highlight was last
    // seen on 1, so the 0 below shows that it was reset.
    e.step(60);
    manager->OnPerformMenu(true);
    e.step(2);
    EXPECT_EQ(options->currentIndex, 0) << "a reopened menu starts on resume";
    EXPECT_EQ(CirclePosition(), options->buttonResume->transform().localPosition());
}

TEST_F(MenuRightOptionsTest, TheSettingsPanelCoversTheOptionsOnlyWhileThePageIsOpen) {
    OpenPauseMenu();
    // Two presses take the highlight from 0 to 2, the settings option.
    options->OnStartPerformDown(true);
    options->OnStartPerformDown(true);
    options->OnStartPerformInteraction(true);  // settings
    e.step(2);
    ASSERT_TRUE(Model().isConfigSettingOpen.Value());
    EXPECT_FALSE(options->isOptionsEnabled) << "covered";
    options->OnStartPerformInteraction(true);
    EXPECT_TRUE(Model().isPauseMenuOpen.Value()) << "a covered option does nothing";
    manager->CloseConfigSettingsPanel();
    e.step(30);
    EXPECT_FALSE(Model().isConfigSettingOpen.Value());
    EXPECT_TRUE(options->isOptionsEnabled) << "uncovered";

    options->CallOption(0);  // the page closes
    e.step(60);
    ASSERT_FALSE(Model().isPauseMenuOpen.Value());
    EXPECT_FALSE(options->isOptionsEnabled);
    // The settings opened and closed elsewhere (the start menu) leave the closed page's options
    // asleep: an interaction press would otherwise resume into a paused menu.
    ConfigSettingShowCommand show(true), hide(false);
    // Closing the panel enabled the options earlier in this test. Here the page is already closed,
    // so the same hide must leave them disabled.
    UISystemContainer::Instance()->SendCommand(show);
    UISystemContainer::Instance()->SendCommand(hide);
    EXPECT_FALSE(options->isOptionsEnabled);
    options->OnStartPerformInteraction(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MenuRightOptionsTest, RestartReloadsTheLevelAndHandsItIntroductionThreeFramesAndATickLater) {
    OpenPauseMenu();
    options->OnStartPerformDown(true);
    options->OnStartPerformInteraction(true);
    options->CallOption(1);  // a second request during the fade starts nothing
    // The reference turns false once the old level's flow is destroyed, which is how the reload is
    // noticed below. It must be taken before the switch gets that far.
    engine::Ref<LTestLevelFlow> oldFlow = flow;
    EXPECT_TRUE(options->isSwitchingScene);
    e.step(3);
    EXPECT_GT(FilterAlpha(), 0.0f);
    EXPECT_LT(FilterAlpha(), 1.0f) << "the fade runs on real time while the game is paused";
    ASSERT_TRUE(e.stepUntil([&] { return !Model().isPauseMenuOpen.Value(); }, 60)) << "the menu closes after the fade";
    // Read in the very frame the menu is seen closed, so the page may only disappear behind a
    // fully opaque filter.
    EXPECT_FLOAT_EQ(FilterAlpha(), 1.0f);

    ASSERT_TRUE(e.stepUntil([&] { return !oldFlow; }, 120)) << "the level is reloaded";
    // Taken in the first frame without the old flow, so the difference computed below counts
    // frames since the reload.
    const int loadedAt = engine::Time::frameCount();
    engine::Ref<LTestLevelFlow> reloaded = engine::FindObjectOfType<LTestLevelFlow>();
    ASSERT_TRUE(reloaded);
    // Either state is accepted because the flow may already have moved on to "Interaction" when it
    // is looked at. The reference is tested first, as it is dereferenced right after.
    ASSERT_TRUE(e.stepUntil([&] { return reloaded && (reloaded->IsInState("Introduction") || reloaded->IsInState("Interaction")); }, 60));
    const int frames = engine::Time::frameCount() - loadedAt;
    // One frame lasts about 0.0167 s, short of 0.02 s, so the tick takes two: 3 + 2 = 5. The upper
    // bound leaves one frame of slack.
    EXPECT_GE(frames, 5) << "3 frames and 0.02 s of game time (2 frames at 60 per second)";
    EXPECT_LE(frames, 6);
    // This also covers the second CallOption(1): had it started its own switch, the line would be
    // logged twice.
    EXPECT_EQ(Count(infos, "to level scene LTestLevel"), 1) << "reloaded by its own name, once";
    EXPECT_EQ(Count(errors, "CurrScene is null"), 0);
    e.step(30);
    EXPECT_FLOAT_EQ(FilterAlpha(), 0.0f) << "the screen fades back";
    EXPECT_TRUE(options->transform().parent()->gameObject().activeSelf()) << "the page is active again";
    EXPECT_FALSE(options->isSwitchingScene);
}

TEST_F(MenuRightOptionsTest, ASwitchThatCannotStartLogsAndUncoversTheScreen) {
    OpenPauseMenu();
    struct Case {
        engine::Scene scene;
        std::string name;
        const char* error;
    };
    // Each case spoils one argument and keeps the other usable, so the logged text tells which
    // check refused the switch.
    for (const Case& c : {Case{engine::Scene(), "LTestLevel", "CurrScene is null, Scene buildIndex"},
                          Case{engine::SceneManager::GetActiveScene(), "", "LoadSceneName is null"}}) {
        SCOPED_TRACE(c.error);
        errors.clear();
        // The filter starts opaque so that the 0 expected later proves a fade back. Starting from
        // 0, a filter that was never touched would pass too.
        auto color = options->screenFilter->color();
        color.a = 1.0f;
        options->screenFilter->SetColor(color);
        // No step runs before the error is counted, so the refusal has to be logged within the
        // call itself.
        options->SwitchSceneAsync(c.scene, c.name).Forget();
        EXPECT_EQ(Count(errors, c.error), 1);
        e.step(30);
        EXPECT_FLOAT_EQ(FilterAlpha(), 0.0f) << "the filter fades back (real time) rather than staying opaque";
        EXPECT_TRUE(flow) << "nothing was loaded";
    }
}

}  // namespace
}  // namespace ui_test
