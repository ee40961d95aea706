// The persistent UI's manager on the test level: the pause menu's debut, load and reuse, the
// menu and fidget keys and their gates, an open asked during the debut load, the half-open
// unlock that silences the UI keys, the canvas modes and the query keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "UISystemFixture.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace ui_test {
namespace {

// An input whose actions object does not exist yet counts as dead, so the check can be made before
// it has started.
bool InputLive(Codes::Modules::InputSystem::GameInput& input) {
    return input.PlayerInputActions() && input.PlayerInputActions()->enabled();
}

// Only queues the events; they take effect as the test steps through the frames they name.
void Play(const std::string& script) {
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "ui script"));
}
// Script lines begin with an absolute frame number, and this gives the one n frames ahead. At
// frame 100, In(1) + " key escape down" reads "101 key escape down". The number is fixed when the
// string is built, so do not step between building a script and playing it.
std::string In(int n) { return std::to_string(engine::Time::frameCount() + n); }

using UISystemManagerTest = UISystemFixture;

// Follows one debut by time. The sound warnings count openings and closings, and the locator's y
// shows where the page has come to rest.
TEST_F(UISystemManagerTest, LeavingIntroductionLoadsTheMenuOnceHalfOpensItAndClosesItFiveSecondsLater) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu, {"L999_A0", "L999_A1", "L999_A2", "L999_A3"}));
    PlayToInteraction();
    // Two more frames let the load that began on leaving "Introduction" finish.
    e.step(2);
    ASSERT_EQ(MenusUnderRoot(), 1);
    ASSERT_NE(Notebook(), nullptr);
    EXPECT_EQ(Notebook()->gameObject().name(), "L999PauseMenu") << "the instance is named after its configuration";
    // Comparing the whole list also rules out a second create or an extra debut, and fixes the
    // order: both creates, then the refresh, then the debut.
    EXPECT_EQ(Stickers().calls, (std::vector<std::string>{"menu Create L999_A0,L999_A1,L999_A2,L999_A3",
                                                          "top Create L999_A0,L999_A1,L999_A2,L999_A3", "menu Refresh",
                                                          "top OnDebuted"}))
        << "the sticker debut sent while the load ran found no stickers; the load's own debut follows";
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kOpenSoundId)), 1);
    EXPECT_FALSE(Model().isPauseMenuHalfShown.Value()) << "the debut is not an unlock";
    // Sixty steps are one second, enough for the slide to end, while the five seconds before the
    // close have not yet passed.
    e.step(60);
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, -500.0f, 1e-3f) << "half open";
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kCloseSoundId)), 0);

    // With the 2 and 60 frames above this makes 302 since "Interaction", just over the 300 frames
    // of five seconds.
    e.step(4 * 60);  // five seconds after the debut the flow closes the page
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kCloseSoundId)), 1);
    e.step(60);
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, -1000.0f, 1e-3f);
    // Closing only hides the page; the instance stays under the root for the next opening.
    EXPECT_EQ(MenusUnderRoot(), 1);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Takes one level through its states and tries the menu in each. The refusals call the handler
// directly, while the opening and closing in "Interaction" use a real key and so cover the input
// path too.
TEST_F(UISystemManagerTest, TheMenuKeyOpensThePausedMenuOnlyInInteractionAndClosesItAgain) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    e.step(2);
    ASSERT_TRUE(flow->IsInState("Entry"));
    manager->OnPerformMenu(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "Entry";
    flow->TriggerState("Introduction");
    // No frame has run since the trigger, so this press comes before the flow can reach
    // "Interaction".
    manager->OnPerformMenu(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "Introduction";
    // One frame brings the flow to "Interaction" and two more finish the debut load, so the
    // notebook exists when the key is pressed.
    e.step(3);
    ASSERT_TRUE(flow->IsInState("Interaction"));
    ASSERT_TRUE(InputLive(*uiInput));

    // The key goes down on the next frame and up on the one after; the three steps below cover
    // both and leave one to spare.
    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_TRUE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    e.step(90);  // the notebook moves on real time while the game stands still
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, 0.0f, 1e-3f);
    // The first opening sound came from the debut's half-open, the second from the key.
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kOpenSoundId)), 2);

    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Model().isPauseMenuHalfShown.Value());
    e.step(90);
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, -1000.0f, 1e-3f);
    // Exactly one line for each real switch: the presses refused in "Entry" and "Introduction"
    // logged none.
    EXPECT_EQ(Count(infos, " SwitchPauseMenu True"), 1);
    EXPECT_EQ(Count(infos, " SwitchPauseMenu False"), 1);

    flow->TriggerState("End");
    // Pressed before the step, so the refusal must hold from the moment the end is triggered and
    // not only once "Exit" is reached.
    manager->OnPerformMenu(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "End";
    e.step(1);
    ASSERT_TRUE(flow->IsInState("Exit"));
    manager->OnPerformMenu(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "Exit";
}

// One row of the gate table: three switches set before the key event, whether that event is a
// press or a release, and whether the menu must be open afterwards.
struct MenuGateCase {
    const char* name;
    bool settingsOpen, tutorial, tutorialMenuEnabled, pressed;
    bool toggles;
};

class UISystemMenuGateTest : public UISystemFixture, public ::testing::WithParamInterface<MenuGateCase> {};

TEST_P(UISystemMenuGateTest, TheMenuKeyInInteraction) {
    const MenuGateCase& c = GetParam();
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    e.step(2);
    // Set after the level has reached "Interaction", so the flow's state already allows the menu
    // and only these switches can decide.
    Model().isConfigSettingOpen.SetValue(c.settingsOpen);
    Module().SetTutorialMode(c.tutorial);
    Module().SetEnableTutorialPauseMenu(c.tutorialMenuEnabled);
    manager->OnPerformMenu(c.pressed);
    // The menu is closed at the start of each row, so being open now means that this one call
    // toggled it.
    EXPECT_EQ(Model().isPauseMenuOpen.Value(), c.toggles);
}

// In the tutorial the enabling flag decides: without it the press is refused, with it the menu
// opens. Outside the tutorial the flag changes nothing, as "press" and "enabledOutsideTheTutorial"
// both open. An open settings panel blocks the press. The names become part of the test names, so
// keep them unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Gates, UISystemMenuGateTest,
                         ::testing::Values(MenuGateCase{"press", false, false, false, true, true},
                                           MenuGateCase{"release", false, false, false, false, false},
                                           MenuGateCase{"settingsOpen", true, false, false, true, false},
                                           MenuGateCase{"tutorialBeforeTheGuide", false, true, false, true, false},
                                           MenuGateCase{"tutorialAfterTheGuide", false, true, true, true, true},
                                           MenuGateCase{"enabledOutsideTheTutorial", false, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without LoadLevel the manager has no flow to ask for a state or a configuration. Both requests
// must end quietly, with no load left running.
TEST_F(UISystemManagerTest, WithoutALevelFlowTheMenuKeyAndThePauseMenuRequestsDoNothing) {
    MakeUI();
    e.step(2);
    manager->OnPerformMenu(true);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    manager->DebutedPauseMenu();
    e.step(2);
    EXPECT_FALSE(manager->isLoadingPauseMenu());
    // 0 and not -1: the root exists and is empty.
    EXPECT_EQ(MenusUnderRoot(), 0);
}

struct LateOpenCase {
    const char* name;
    bool closedBeforeTheLoadEnds;
    // The locator's resting y once the load and the movement are over: 0 is open, -500 half open.
    float expectedY;
};

class UISystemLateOpenTest : public UISystemFixture, public ::testing::WithParamInterface<LateOpenCase> {};

// A menu press during the debut load sets the menu open and pauses the game; the page opens
// when the load completes (unless the player closed it again meanwhile).
TEST_P(UISystemLateOpenTest, AMenuPressDuringTheDebutLoad) {
    const LateOpenCase& c = GetParam();
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    // Guards the premise: no frame has run since PlayToInteraction, so the debut load must still
    // be under way.
    ASSERT_TRUE(manager->isLoadingPauseMenu());
    manager->OnPerformMenu(true);
    EXPECT_TRUE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The second press closes the menu again before a frame has run, so only the debut's half-open
    // is left when the load ends.
    if (c.closedBeforeTheLoadEnds) manager->OnPerformMenu(true);
    // In the case that stays open the time scale is 0 here, so the load has to finish without game
    // time.
    e.step(2);
    ASSERT_FALSE(manager->isLoadingPauseMenu());
    // Two seconds are enough for the movement but less than the five after which the flow closes
    // the debut's page, so -500 can still be seen in the second case.
    e.step(120);
    ASSERT_NE(Notebook(), nullptr);
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, c.expectedY, 1e-3f);
    EXPECT_EQ(MenusUnderRoot(), 1) << "loaded once";
}

INSTANTIATE_TEST_SUITE_P(Fault, UISystemLateOpenTest,
                         ::testing::Values(LateOpenCase{"opensWhenLoaded", false, 0.0f},
                                           LateOpenCase{"closedMeanwhileStaysHalfOpen", true, -500.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads three levels under one manager: a first configuration, a second object with the same name
// and menu, then one that differs in both.
TEST_F(UISystemManagerTest, ALevelWithTheSameConfigurationReusesTheMenuAndAnotherOneReplacesIt) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    e.step(2);
    // Held as a Ref so that the later destruction shows: it must equal the current menu while that
    // is reused and test false once it is replaced.
    engine::Ref<AbstractPauseMenuController> first = manager->pauseMenu();
    ASSERT_TRUE(first);
    manager->OpenPauseMenu();
    manager->OpenPauseMenu();
    e.step(2);
    EXPECT_EQ(manager->pauseMenu(), first.get()) << "opening twice loads once";

    // From here the journal holds only what the second level causes.
    Stickers().calls.clear();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    e.step(2);
    EXPECT_EQ(manager->pauseMenu(), first.get()) << "the same configuration asset shows the same instance";
    // There is no create entry, so the stickers made for the first level are kept.
    EXPECT_EQ(Stickers().calls, (std::vector<std::string>{"menu Refresh", "top OnDebuted", "top OnDebuted"}))
        << "a loaded menu debuts at once, and the sticker debut runs a second time";

    LoadLevel(Config("OtherPauseMenu", kOtherMenu));
    PlayToInteraction();
    e.step(2);
    EXPECT_FALSE(first) << "the old menu is destroyed";
    ASSERT_NE(manager->pauseMenu(), nullptr);
    EXPECT_EQ(manager->pauseMenu()->gameObject().name(), "OtherPauseMenu");
    EXPECT_EQ(MenusUnderRoot(), 1);
    EXPECT_EQ(manager->topStickers(), nullptr) << "a menu without a top sticker bar works without one";
    EXPECT_EQ(manager->GetTopStickerUnit("L999_A0"), nullptr);
    // Nothing is asserted after these two calls; they pass by returning although there is no top
    // sticker controller to forward to.
    manager->DebutPauseStickers();
    manager->ClosePauseStickers();
}

// After a failed load the manager has to stay usable: the loading flag is cleared, lookups give
// null, and a corrected configuration loads without a new level.
TEST_F(UISystemManagerTest, AMissingMenuAssetIsNamedAndLaterRequestsStillWork) {
    MakeUI();
    LoadLevel(Config("Broken", "Test/NoSuchNotebook.prefab"));
    PlayToInteraction();
    e.step(2);
    // The text holds the full path, which shows that the menu folder was put in front of the
    // configured address. One line means that the failure was reported once.
    ASSERT_EQ(Count(errors, " Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/Test/NoSuchNotebook.prefab not found!"), 1);
    EXPECT_FALSE(manager->isLoadingPauseMenu());
    EXPECT_EQ(manager->pauseMenu(), nullptr);
    EXPECT_EQ(manager->GetPauseMenuStickerUnit("L999_A0"), nullptr);
    // These calls meet a manager without a menu. The option index must arrive all the same,
    // because it is kept in the model and not in the page.
    manager->UnlockAchievementInPauseMenu();
    manager->ClosePauseMenu();
    manager->CallMenuRightOption(2);
    EXPECT_EQ(Model().menuRightOptionIndex.Value(), 2);

    // Replaced on the running flow, so the next request has to read the flow's configuration again
    // and not hold on to the failed one.
    flow->pauseMenuConfig = Config("L999PauseMenu", kRecordingMenu);
    manager->ForceInitializePauseMenu();
    e.step(2);
    ASSERT_NE(Notebook(), nullptr);
    EXPECT_EQ(Stickers().calls, (std::vector<std::string>{"menu Create L999_A0,L999_A1", "top Create L999_A0,L999_A1"}))
        << "initialising only builds the stickers and shows nothing";
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kOpenSoundId)), 0);
    // The recorders answer null, so the journal's last entry is what proves that the lookup
    // reached them.
    manager->GetPauseMenuStickerUnit("L999_A1");
    manager->GetTopStickerUnit("L999_A1");
    EXPECT_EQ(Stickers().calls.back(), "top Get L999_A1");
}

TEST_F(UISystemManagerTest, AnUnlockHalfOpensTheMenuAndSilencesTheUIKeysUntilThePageCloses) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    e.step(2);
    // A second input that the manager was never given, brought to its live state by hand. It shows
    // that the silencing reaches beyond the manager's own inputController.
    auto& other = engine::GameObject::Create("OtherUI").AddComponent<Codes::Modules::InputSystem::UIInput>();
    other.RegisterCommand(nullptr);
    other.SwitchInputEnabled(true);
    other.SetInputInternalState(true);
    e.step(1);
    ASSERT_TRUE(InputLive(*uiInput));

    // Sent through the level's container, so the test covers the path from a level to the manager
    // and not just the manager's method.
    PausePanelPageCommand unlock(PageOption::Unlock);
    flow->Container()->SendCommand(unlock);
    EXPECT_TRUE(Model().isPauseMenuHalfShown.Value());
    EXPECT_FALSE(InputLive(*uiInput));
    EXPECT_FALSE(InputLive(other)) << "every UI input present";
    // The 60 frames play the key and also let the slide finish. Had the press got through, the
    // page would stand at 0 and not at -500.
    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(60);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "the menu key is dead while half-shown";
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, -500.0f, 1e-3f);

    PausePanelPageCommand close(PageOption::Close);
    flow->Container()->SendCommand(close);
    EXPECT_FALSE(Model().isPauseMenuHalfShown.Value());
    // Both inputs must be back as soon as the command returns; no frame is stepped in between.
    EXPECT_TRUE(InputLive(*uiInput));
    EXPECT_TRUE(InputLive(other));
}

// While the settings panel covers the page, a close leaves the page where it is but still ends the
// unlock's half-open state: the UI inputs come back (they once stayed off for good).
TEST_F(UISystemManagerTest, WhileTheSettingsPanelIsOpenThePageStaysButTheUIKeysComeBack) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    e.step(2);
    // Half-opens the page and switches the UI inputs off, which is the state the close below has
    // to end.
    manager->UnlockAchievementInPauseMenu();
    ASSERT_FALSE(InputLive(*uiInput));
    e.step(60);  // the notebook half-opens
    // Only the flag is set and no panel is loaded, so the flag alone makes the manager treat the
    // page as covered.
    Model().isConfigSettingOpen.SetValue(true);
    // Read after the slide has ended; taken earlier, the page's own movement would look like a
    // reaction to the close.
    const float y = Notebook()->menuLocator->anchoredPosition3D().y;
    manager->ClosePauseMenu();
    EXPECT_FALSE(Model().isPauseMenuHalfShown.Value());
    EXPECT_TRUE(InputLive(*uiInput));
    e.step(60);
    EXPECT_NEAR(Notebook()->menuLocator->anchoredPosition3D().y, y, 1e-3f) << "the covered page does not move";
    // With the flag cleared, a second close takes the uncovered path. The half-open state has
    // already ended and must stay ended, with the keys still live.
    Model().isConfigSettingOpen.SetValue(false);
    manager->ClosePauseMenu();
    EXPECT_FALSE(Model().isPauseMenuHalfShown.Value());
    EXPECT_TRUE(InputLive(*uiInput));
}

// Sends the canvas commands one after another on the same canvas, so each expectation also depends
// on the mode the command before it left.
TEST_F(UISystemManagerTest, TheCanvasRendersThroughTheLevelCameraOrAsAnOverlay) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    e.step(2);  // leaving "Entry" is still to come; send the command as the flow would
    auto* levelCamera = engine::FindObjectOfType<engine::Camera>();
    ASSERT_NE(levelCamera, nullptr);
    // The manager finds the camera by this name, as the renaming further down shows.
    ASSERT_EQ(levelCamera->gameObject().name(), "Level Main Camera");

    UpdateUICanvasRenderCameraCommand toCamera(ECanvasRenderMode::ScreenSpaceCamera);
    flow->Container()->SendCommand(toCamera);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(manager->GetCanvasSpaceCamera(), levelCamera);

    UpdateUICanvasRenderCameraCommand world(ECanvasRenderMode::WorldSpace);
    flow->Container()->SendCommand(world);
    // The mode is still the one set by the command before.
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera) << "world space is ignored";

    UpdateUICanvasRenderCameraCommand overlay(ECanvasRenderMode::ScreenSpaceOverlay);
    flow->Container()->SendCommand(overlay);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(manager->GetCanvasSpaceCamera(), nullptr);

    // Renaming hides the camera from the lookup while the object itself lives on.
    levelCamera->gameObject().SetName("Another Camera");
    flow->Container()->SendCommand(toCamera);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(manager->GetCanvasSpaceCamera(), nullptr) << "no camera of that name: camera mode without a camera";
    // Four commands were sent: camera, world space, overlay and camera again. The ignored one is
    // logged as well.
    EXPECT_EQ(Count(infos, "UpdateUICanvasRenderCameraCommand"), 4);

    // With no canvas assigned, the setter must report one error and return.
    manager->uiCanvas = nullptr;
    manager->SetCanvasRenderModeToScreenSpaceCamera(levelCamera);
    EXPECT_EQ(Count(errors, "uiCanvas is null"), 1);
}

// No level is loaded here: unlike the menu key, the fidget key does not need a flow in
// "Interaction". What counts is the press, the tutorial mode and the toy panel's own flag.
TEST_F(UISystemManagerTest, TheFidgetKeyOpensThePanelUnderItsGates) {
    MakeUI();
    e.step(2);
    manager->OnPerformTap(false);
    EXPECT_FALSE(Model().isFidgetPanelOpen.Value()) << "a release";
    Module().SetTutorialMode(true);
    manager->OnPerformTap(true);
    EXPECT_FALSE(Model().isFidgetPanelOpen.Value()) << "the tutorial before its toy guide";
    Module().SetEnableTutorialToyPanel(true);
    manager->OnPerformTap(true);
    EXPECT_TRUE(Model().isFidgetPanelOpen.Value());
    manager->CloseFidgetPanel();
    EXPECT_FALSE(Model().isFidgetPanelOpen.Value());
    // This UI object has no fidget-toy system: said once, not passed over in silence.
    manager->OnPerformTap(true);
    // The panel was opened twice, before and after the close, yet the warning appears once.
    EXPECT_EQ(Count(warnings, "has no fidget-toy system; the toy panel is not shown"), 1);
}

// Moves the highlighted option and confirms it in separate steps: the keys change
// queryOptionIndex, and the selected index follows only when the command is sent.
TEST_F(UISystemManagerTest, UpAndDownMoveTheQueryOptionAndTheConfirmationIsReadBack) {
    MakeUI();
    e.step(2);
    // -1 stands for no choice, because 0 is a real option.
    EXPECT_EQ(manager->SelectedOptionIndex(), -1) << "none confirmed at first";
    ConfirmQuerySelectionCommand confirm;
    UISystemContainer::Instance()->SendCommand(confirm);
    EXPECT_EQ(manager->SelectedOptionIndex(), 0) << "nothing highlighted confirms the first option";

    // Both ends belong to the range, so 0 to 2 gives three options.
    Module().SetQueryOptionRange(0, 2);
    Module().SetQueryOptionIndex(0);
    manager->OnStartPerformDown(true);
    manager->OnStartPerformDown(false);
    manager->OnStartPerformDown(true);
    manager->OnStartPerformDown(true);
    // From 0 the first press gives 1, the release changes nothing, the second press gives 2 and
    // the third is held at 2. The up key below then goes back to 1, which is what the confirmation
    // stores.
    EXPECT_EQ(Model().queryOptionIndex.Value(), 2) << "releases do nothing; the range holds";
    manager->OnStartPerformUp(true);
    UISystemContainer::Instance()->SendCommand(confirm);
    EXPECT_EQ(manager->SelectedOptionIndex(), 1);
    EXPECT_EQ(Count(infos, "ConfirmQuerySelectionCommand"), 2);
    // Writing -1 returns the selection to its unconfirmed state.
    manager->SetSelectedQueryOption(-1);
    EXPECT_EQ(manager->SelectedOptionIndex(), -1);
}

TEST_F(UISystemManagerTest, ThePanelsAreLoadedOnceAndKeptWhileAMissingQueryServiceIsSaidOnce) {
    // Set before the manager's first frame, so the table is in place when the level selection is
    // preloaded.
    UseLevelTable({{11000, "L000", "L001"}, {10001, "L001", "L000GameStart"}});
    MakeUI();
    e.step(2);
    // The argument makes the search include inactive objects; the preloaded panel is hidden and
    // would otherwise be missed.
    auto* levelChoose = engine::FindObjectOfType<LevelChoosePanelController>(true);
    ASSERT_TRUE(levelChoose) << "the level selection is preloaded";
    EXPECT_FALSE(levelChoose->gameObject().activeSelf()) << "hidden";
    // The requests follow one another without a frame between them, so the second settings request
    // meets the first one's load.
    manager->OpenLevelChoosePanel();
    manager->OpenConfigSettingsPanel();
    manager->OpenConfigSettingsPanel();  // dropped while the first load runs
    manager->OpenQueryPanel();
    manager->OpenTimerPanel(3);
    e.step(2);
    // Inactive objects are counted too, so a hidden duplicate would show up here.
    EXPECT_EQ(engine::FindObjectsOfType<ConfigSettingsController>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelChoosePanelController>(true).size(), 1u);
    EXPECT_TRUE(levelChoose->gameObject().activeSelf());
    EXPECT_TRUE(manager->GetLevelChooseProperty().Value());
    EXPECT_TRUE(manager->GetConfigSettingOpenProperty().Value());
    // The query and the timer both need the missing service: two requests, one warning.
    EXPECT_EQ(Count(warnings, "has no QueryService; queries and countdowns are not shown"), 1);
    manager->CloseLevelChoosePanel();
    manager->CloseConfigSettingsPanel();
    // Gives the panels half a second to close before the properties are read.
    e.step(30);
    EXPECT_FALSE(manager->GetLevelChooseProperty().Value());
    EXPECT_FALSE(manager->GetConfigSettingOpenProperty().Value());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// The real persistent scene with the test level: the UI object is wired as the game has it.
TEST_F(UISystemManagerTest, ThePersistentSceneCarriesTheManagerAndTheTestLevelItsNotebook) {
    // MakeUI is not called, so the manager and its input are taken from the scene. The fixture's
    // canvas and pauseMenuRoot stay empty, and MenusUnderRoot would give -1.
    engine::SceneManager::LoadSceneNow("_Persistent");
    auto* persistentManager = UISystemManager::Instance();
    ASSERT_NE(persistentManager, nullptr);
    manager = persistentManager;
    uiInput = manager->inputController.get();
    engine::SceneManager::LoadSceneNow("LTestLevel");
    flow = engine::FindObjectOfType<LTestLevelFlow>();
    // The manager is held in a Ref, so this also checks that its object still exists after the
    // level load.
    ASSERT_TRUE(flow && manager) << "the UI outlives the level load";
    PlayToInteraction();
    e.step(2);
    ASSERT_NE(Notebook(), nullptr);
    // LoadLevel is bypassed, so this is the configuration the level scene brings with it and not
    // one made by Config.
    EXPECT_EQ(Notebook()->gameObject().name(), "LTestLevelPauseMenuConfig");
    EXPECT_EQ(Notebook()->transform().parent(), manager->pauseMenuRoot.get());
    EXPECT_EQ(Count(warnings, Sound(DefaultStickersPauseMenuController::kOpenSoundId)), 1);

    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_TRUE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // One second, longer than the half second for which the UI keys are held after a pause; an
    // earlier press could be lost.
    e.step(60);
    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Count(errors, "not found!"), 0);
}

}  // namespace
}  // namespace ui_test

#include <filesystem>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/resources/Resources.h"
#include "support/TestPaths.h"

namespace ui_test {
namespace {

// With the game's achievement data: an unlock while the menu is open at time scale 0 half-opens
// the notebook, silences the UI keys while the sticker flies, closes the page after it landed
// and gives the keys back, so the menu key then resumes the game.
TEST_F(UISystemManagerTest, AnUnlockWhilePausedLandsItsStickerAndGivesTheKeysBack) {
    // Added before the persistent scene is loaded, so the achievement data can be found when its
    // managers start.
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::SceneManager::LoadSceneNow("_Persistent");
    manager = UISystemManager::Instance();
    ASSERT_TRUE(manager);
    uiInput = manager->inputController.get();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    engine::SceneManager::LoadSceneNow("LTestLevel");
    flow = engine::FindObjectOfType<LTestLevelFlow>();
    ASSERT_TRUE(flow);
    // Names the game's own notebook, so real sticker controllers replace the recorders and the
    // journal plays no part in this test.
    flow->pauseMenuConfig = Config("L001PauseMenu", "DefaultStickersPauseMenu.prefab", {"L001_A0", "L001_A1", "L001_A2", "L001_A3"});
    // The catalogue loads over several frames and the unlock below depends on it. The limit turns
    // a load that never ends into a failure and not a hang.
    ASSERT_TRUE(e.stepUntil([&] { return !achievements->IsLoadingCatalogue(); }, 60));
    PlayToInteraction();
    e.step(2);
    ASSERT_NE(Notebook(), nullptr);
    // Both stickers must exist before the unlock, so a failure further down cannot come from a
    // missing one.
    ASSERT_NE(manager->GetTopStickerUnit("L001_A0"), nullptr);
    ASSERT_NE(manager->GetPauseMenuStickerUnit("L001_A0"), nullptr);
    // Six seconds, one more than the debut page stays, so the menu is opened from its hidden
    // position.
    e.step(60 * 6);  // the debut's page closes again

    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    // Forty frames are two thirds of a second, past the half-second hold on the UI keys.
    e.step(40);
    ASSERT_TRUE(Model().isPauseMenuOpen.Value());
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    EXPECT_TRUE(achievements->Unlock("L001_A0"));
    EXPECT_FALSE(achievements->Unlock("L001_A0")) << "achieved already";
    ASSERT_TRUE(e.stepUntil([&] { return Model().isPauseMenuHalfShown.Value(); }, 60));
    EXPECT_FALSE(InputLive(*uiInput)) << "the UI keys are dead while the sticker flies";
    // A negative result means that the limit of 600 frames ran out, hence the check for at least 0
    // and not for a true value.
    const int frames = e.framesUntil([&] { return !Model().isPauseMenuHalfShown.Value(); }, 60 * 10);
    ASSERT_GE(frames, 0) << "the queue closed the page although the game stands still";
    EXPECT_TRUE(InputLive(*uiInput));
    // Closing the page does not resume the game: the menu still counts as open, so the next press
    // of the menu key closes it.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The soft lock: the settings panel opened from the paused menu by its keys, then an achievement
// unlocked. The unlock half-opens the notebook and silences the UI keys; when its sticker has
// landed the queue's close cannot close the covered page, but the keys come back, so the
// settings panel closes and the menu key resumes the game.
TEST_F(UISystemManagerTest, AnUnlockUnderTheOpenSettingsPanelGivesTheKeysBack) {
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::SceneManager::LoadSceneNow("_Persistent");
    manager = UISystemManager::Instance();
    ASSERT_TRUE(manager);
    uiInput = manager->inputController.get();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    engine::SceneManager::LoadSceneNow("LTestLevel");
    flow = engine::FindObjectOfType<LTestLevelFlow>();
    ASSERT_TRUE(flow);
    flow->pauseMenuConfig = Config("L001PauseMenu", "DefaultStickersPauseMenu.prefab", {"L001_A0", "L001_A1", "L001_A2", "L001_A3"});
    ASSERT_TRUE(e.stepUntil([&] { return !achievements->IsLoadingCatalogue(); }, 60));
    PlayToInteraction();
    // One wait covers the menu's load as well as the debut's five seconds.
    e.step(60 * 6);  // the debut's page closes again

    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(40);  // the UI keys are held for 0.5 s after the pause
    ASSERT_TRUE(Model().isPauseMenuOpen.Value());
    // Down twice to the settings option, then the interaction key.
    Play(In(1) + " key s down\n" + In(2) + " key s up\n" + In(4) + " key s down\n" + In(5) + " key s up\n" + In(7) +
         " key space down\n" + In(8) + " key space up\n");
    // The limit leaves room for the scripted keys, the last of which is released on the eighth
    // frame, and for the panel's own load.
    ASSERT_TRUE(e.stepUntil([&] { return Model().isConfigSettingOpen.Value(); }, 120)) << "the settings panel opens";

    EXPECT_TRUE(achievements->Unlock("L001_A0"));
    ASSERT_TRUE(e.stepUntil([&] { return Model().isPauseMenuHalfShown.Value(); }, 60));
    EXPECT_FALSE(InputLive(*uiInput));
    // Only the flag is awaited, since the covered page is not moved by the close.
    ASSERT_GE(e.framesUntil([&] { return !Model().isPauseMenuHalfShown.Value(); }, 60 * 10), 0)
        << "the half-open state outlives the sticker's flight";
    EXPECT_TRUE(InputLive(*uiInput)) << "the UI keys come back under the settings panel";
    // The menu is still open in the model, so the menu key at the end will close it and not open
    // it anew.
    EXPECT_TRUE(Model().isPauseMenuOpen.Value());

    // The panel has to go first: while it is open the menu key is refused, as the "settingsOpen"
    // gate case shows.
    manager->CloseConfigSettingsPanel();
    ASSERT_TRUE(e.stepUntil([&] { return !Model().isConfigSettingOpen.Value(); }, 120));
    e.step(2);
    Play(In(1) + " key escape down\n" + In(2) + " key escape up\n");
    e.step(3);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "the menu key resumes the game";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ui_test
