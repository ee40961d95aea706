// The level selection as the game loads it (preloaded hidden under the persistent UI's canvas,
// opened through the UI manager) over a level table whose exits run L000 -> L001 ... L005 ->
// "L000GameStart": the list and the last played level, the clamped grid with its locked cells,
// the held key's repeat on real time, the buttons above the grid, the reset hold, entering a
// level, the cells' numbers and markers, and the chain's ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "UISystemFixture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"

namespace ui_test {
namespace {

using Codes::Modules::LinkingSystem::LevelStatus;

// Stands for the start menu's manager.
class RecordingIsbnText : public engine::Component, public IStartMenuIsbnText {
public:
    ENGINE_TYPE_NAME(RecordingIsbnText)
    std::vector<bool> calls;
    // Keeps the flag of every call in order, so a test can check the number of calls as well as
    // their values.
    void FadeIsbnText(bool flag) override { calls.push_back(flag); }
};

// Every test starts with the seven-row level table, a clock that moves only when told to, and no
// UI. Start marks levels as played, OpenPanel shows the panel over them, and the tests then drive
// the panel's handlers or click its cells. Levels have to be marked before the opening for the
// list, the selection and the locks to take them in.
class LevelChoosePanelTest : public UISystemFixture {
protected:
    void SetUp() override {
        UISystemFixture::SetUp();
        LevelAchievementHelper::ResetForTests();
        Codes::Modules::Loader::AssetsLoader::IsInitialized = true;  // the level table is read
        // With a fixed clock the start times of the levels depend on the test alone. Under a real
        // clock two levels marked in quick succession could share a time and leave no clear last
        // one.
        clock = std::make_shared<engine::FixedClock>(1700000000000LL);
        engine::Clock::SetCurrent(clock);
        // Each row is an id, a scene and the scene its exit leads to. The list follows the exits:
        // L000 leads to L001 and so on to L005, whose exit goes back to the start. L000 has the id
        // 11000; for the others here the id is 10000 plus the scene's number.
        UseLevelTable({{10000, "L000GameStart", "L000"},
                       {11000, "L000", "L001"},
                       {10001, "L001", "L002"},
                       {10002, "L002", "L003"},
                       {10003, "L003", "L004"},
                       {10004, "L004", "L005"},
                       {10005, "L005", "L000GameStart"}});
    }
    void TearDown() override {
        // The current clock is global, so it is taken out again before the next test runs.
        engine::Clock::SetCurrent(nullptr);
        LevelAchievementHelper::ResetForTests();
        UISystemFixture::TearDown();
    }
    // The order of the ids is the order of play. The clock goes on by a second before each mark,
    // so the last id has the latest time: {10001, 10005, 10002} makes L002 the level played last,
    // while L005 stays the furthest one started.
    void Start(std::initializer_list<int> levelIds) {
        for (int id : levelIds) {
            clock->AdvanceMilliseconds(1000);
            LevelStatus::MarkLevelStarted(id);
        }
    }
    void OpenPanel() {
        // A test that needs a loaded level calls MakeUI itself beforehand, and this guard keeps
        // that UI.
        if (!manager) {
            MakeUI();
            e.step(2);
        }
        // The panel exists before it is opened but is inactive, so the search has to include
        // inactive objects.
        panel = engine::FindObjectOfType<LevelChoosePanelController>(true);
        ASSERT_TRUE(panel) << "preloaded";
        manager->OpenLevelChoosePanel();
        e.step(1);
        ASSERT_TRUE(panel->isOpened);
    }
    // The scene ids in the order of the list, so a comparison checks the chain's order and its
    // length at once.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const auto& item : *panel->levelItems) out.push_back(item->sceneId);
        return out;
    }
    // The cell showing the level at that list position, among the list's views.
    LevelChooseViewItem* Cell(int index) {
        // A cell view can be given another level, so it is found by the item it shows now and not
        // by its place in the hierarchy. Views without data are skipped, and the result is null
        // when no view shows that position.
        for (auto* cell : engine::FindObjectsOfType<LevelChooseViewItem>())
            if (cell->data && cell->data->index == index) return cell;
        return nullptr;
    }
    // A press and its release with no frame between them: it makes the one move of the press and
    // leaves no time for the repeat.
    void Press(void (LevelChoosePanelController::*handler)(bool)) {
        (panel.get()->*handler)(true);
        (panel.get()->*handler)(false);
    }
    ESelectedStates State() const { return panel->selectedState.Value(); }

    // The same object as the engine's current clock, so advancing it here moves the time the game
    // code reads.
    std::shared_ptr<engine::FixedClock> clock;
    engine::Ref<LevelChoosePanelController> panel;
};

TEST_F(LevelChoosePanelTest, TheListFollowsTheExitsAndSelectsTheLevelPlayedLast) {
    // Played last and furthest started are two different levels here: the selection must go to
    // L002 at index 1, while the limit of the grid is L005 at index 4.
    Start({10001, 10005, 10002});
    OpenPanel();
    EXPECT_TRUE(Model().isLevelChooseOpen.Value());
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"L001", "L002", "L003", "L004", "L005"}));
    EXPECT_EQ((*panel->levelItems)[4]->levelId, 10005);
    EXPECT_EQ(panel->maxSelectableIndex, 4) << "the position of the last started level";
    EXPECT_EQ(State(), ESelectedStates::LevelItems);
    EXPECT_EQ(panel->currentIndex, 1) << "L002 was played last";
    EXPECT_EQ(Count(infos, "Most recently completed level is: 10002"), 1);
    EXPECT_TRUE((*panel->levelItems)[1]->isSelected);
    EXPECT_FALSE((*panel->levelItems)[0]->isSelected);

    auto* description = panel->levelDescriptionItem.get();
    ASSERT_TRUE(description && description->titleLocElement);
    EXPECT_EQ(description->titleLocElement->GetMainTerm(), "LevelTitle/L002") << "the level table's title";
    EXPECT_TRUE(description->enterButton->gameObject().activeSelf());

    // The grid shows three levels in a row, so five levels need two rows. The scroller counts
    // rows, and a row's name gives its full range, even where the last one has no level at
    // position 5.
    EXPECT_EQ(panel->GetNumberOfCells(*panel->scroller), 2);
    ASSERT_NE(Cell(0), nullptr);
    EXPECT_EQ(Cell(0)->transform().parent()->gameObject().name(), "Cell 0 to 2");
    EXPECT_EQ(Cell(4)->transform().parent()->gameObject().name(), "Cell 3 to 5");
    EXPECT_EQ(Cell(4)->title->text(), "5");
    // Being below the limit does not unlock a level. L003 at index 2 lies before the started L005
    // but was not started itself, so its cell shows the locked sprite, colour and note.
    EXPECT_TRUE(Cell(2)->isLocked) << "L003 was never started";
    EXPECT_EQ(Cell(2)->containerImage->sprite(), Cell(2)->lockedLevelSprite);
    EXPECT_EQ(Cell(2)->containerImage->color(), Cell(2)->lockedFaceColor);
    ASSERT_TRUE(Cell(2)->lockNote && Cell(2)->levelTitle);
    EXPECT_TRUE(Cell(2)->lockNote->gameObject().activeSelf());
    EXPECT_EQ(Cell(2)->lockNote->GetMainTerm(), LevelChooseViewItem::kLockedTerm);
    EXPECT_EQ(Cell(2)->levelTitle->GetMainTerm(), "LevelTitle/L003");
    EXPECT_FALSE(Cell(1)->isLocked);
    EXPECT_EQ(Cell(1)->containerImage->color(), Cell(1)->faceColor);
    EXPECT_FALSE(Cell(1)->lockNote->gameObject().activeSelf());
    EXPECT_TRUE(Cell(1)->selectedCircle->gameObject().activeSelf());
    EXPECT_FALSE(Cell(0)->selectedCircle->gameObject().activeSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelChoosePanelTest, TheGridClampsToTheLastStartedLevelAndALockedCellIgnoresInteract) {
    // L001, L002 and L005 are started, which leaves indices 2 and 3 as locked cells inside the
    // range the keys can reach.
    Start({10001, 10002, 10005});
    OpenPanel();
    EXPECT_EQ(panel->currentIndex, 4) << "L005 was played last";
    Press(&LevelChoosePanelController::OnStartPerformRight);
    EXPECT_EQ(panel->currentIndex, 4) << "not past the last started level";
    Press(&LevelChoosePanelController::OnStartPerformLeft);
    // From 4 over 3 to 2. The keys may stop on a locked cell, unlike a click, which refuses to
    // select one.
    Press(&LevelChoosePanelController::OnStartPerformLeft);
    EXPECT_EQ(panel->currentIndex, 2) << "a locked level below it can be selected";
    Press(&LevelChoosePanelController::OnStartPerformInteraction);
    EXPECT_EQ(State(), ESelectedStates::LevelItems) << "the locked cell ignores the interaction";
    // With a locked level selected the description offers no enter button.
    EXPECT_FALSE(panel->levelDescriptionItem->enterButton->gameObject().activeSelf());
    // This cell is already selected, so the click on the started cell that follows shows that a
    // refused click leaves the grid usable.
    Cell(2)->OnItemClick();
    Cell(0)->OnItemClick();
    EXPECT_EQ(panel->currentIndex, 0) << "a click on a started cell selects it";
    Cell(2)->OnItemClick();
    EXPECT_EQ(panel->currentIndex, 0) << "a click on a locked cell does nothing";
    // From 0 to 3, which is L004: locked, but within the limit of 4, so the move is allowed.
    Press(&LevelChoosePanelController::OnStartPerformDown);
    EXPECT_EQ(panel->currentIndex, 3) << "a row down is three cells on";
    Press(&LevelChoosePanelController::OnStartPerformRight);
    EXPECT_EQ(panel->currentIndex, 4);
    // While the list is being dragged the keys must not move the selection. The state is set back
    // afterwards so that the panel takes keys again.
    panel->ChangeScrollerState(true);
    Press(&LevelChoosePanelController::OnStartPerformLeft);
    EXPECT_EQ(panel->currentIndex, 4) << "no moves while the list is dragged";
    panel->ChangeScrollerState(false);
}

TEST_F(LevelChoosePanelTest, AHeldRightRepeatsEveryHalfSecondOfRealTime) {
    Start({10001, 10002, 10003, 10004, 10005});
    clock->AdvanceMilliseconds(1000);
    // Marking L001 again gives it the latest time without lowering the limit. The selection starts
    // at 0 with four cells to the right of it, which leaves room for the repeats.
    LevelStatus::MarkLevelStarted(10001);  // played last
    OpenPanel();
    ASSERT_EQ(panel->currentIndex, 0);
    // With scaled time stopped, the repeats below can only come from real time.
    engine::Time::SetTimeScale(0.0f);
    panel->OnStartPerformRight(true);
    EXPECT_EQ(panel->currentIndex, 1) << "the press moves at once";
    // Half a second is 30 frames. After 29 there is no repeat yet and after 31 there is one; 59
    // frames in all still show index 2, and 61 show index 3.
    e.step(29);
    EXPECT_EQ(panel->currentIndex, 1);
    e.step(2);
    EXPECT_EQ(panel->currentIndex, 2) << "once half a second has passed";
    e.step(28);
    EXPECT_EQ(panel->currentIndex, 2);
    e.step(2);
    EXPECT_EQ(panel->currentIndex, 3);
    panel->OnStartPerformRight(false);
    // A repeat that went on would have moved to index 4 within this second, so the unchanged 3
    // shows that the release ended it.
    e.step(60);
    EXPECT_EQ(panel->currentIndex, 3) << "the release stops the repeat";
}

TEST_F(LevelChoosePanelTest, TheButtonsAboveTheGridAndTheMenuKey) {
    // Both levels are in the top row, so up has no cell to go to and leaves the grid for the
    // Return button.
    Start({10001, 10002});
    OpenPanel();
    ASSERT_EQ(panel->currentIndex, 1);
    Press(&LevelChoosePanelController::OnStartPerformUp);
    EXPECT_EQ(State(), ESelectedStates::Return) << "up from the top row";
    EXPECT_TRUE(panel->clickableItem->selectedCircle->gameObject().activeSelf());
    EXPECT_FALSE(Cell(1)->selectedCircle->gameObject().activeSelf()) << "no cell shows its circle";
    // Return and the reset button lie side by side above the grid, and right leads from the first
    // to the second.
    Press(&LevelChoosePanelController::OnStartPerformRight);
    EXPECT_EQ(State(), ESelectedStates::ResetLevelData);
    EXPECT_FALSE(panel->clickableItem->selectedCircle->gameObject().activeSelf());
    // The grid keeps its index while a button has the selection, so down comes back to the same
    // level and not to the first.
    Press(&LevelChoosePanelController::OnStartPerformDown);
    EXPECT_EQ(State(), ESelectedStates::LevelItems);
    EXPECT_EQ(panel->currentIndex, 1) << "back on the same level";
    Press(&LevelChoosePanelController::OnStartPerformInteraction);
    EXPECT_EQ(State(), ESelectedStates::LevelDescription);
    // The menu key goes back one stage per press: from the description to the grid, from the grid
    // to Return, and on Return it closes the panel.
    panel->OnPerformMenu(true);
    EXPECT_EQ(State(), ESelectedStates::LevelItems);
    panel->OnPerformMenu(true);
    EXPECT_EQ(State(), ESelectedStates::Return);
    EXPECT_EQ(Count(infos, "[LevelChoosePanelController] On Esc Pressed"), 2);
    panel->OnPerformMenu(true);
    EXPECT_FALSE(panel->isOpened) << "Return closes";
    // The panel stops taking input at once, but the model's flag and the active object wait for
    // the close to finish.
    e.step(20);
    EXPECT_FALSE(Model().isLevelChooseOpen.Value());
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(LevelChoosePanelTest, WithoutAStartedLevelTheReturnButtonKeepsTheSelection) {
    OpenPanel();
    EXPECT_EQ(State(), ESelectedStates::Return);
    // -1 stands for no started level. Nothing in the grid can be selected then, and the selection
    // stays on a button.
    EXPECT_EQ(panel->maxSelectableIndex, -1);
    EXPECT_TRUE(panel->clickableItem->selectedCircle->gameObject().activeSelf());
    Press(&LevelChoosePanelController::OnStartPerformDown);
    EXPECT_EQ(State(), ESelectedStates::Return) << "down does not enter a grid of locked levels";
}

TEST_F(LevelChoosePanelTest, HoldingResetWipesBothMapsAndLocksEveryLevel) {
    Start({10001, 10002, 10005});
    OpenPanel();
    auto& store = engine::SettingsStore::Current();
    auto* reset = panel->resetLevelItem.get();
    ASSERT_TRUE(reset);
    // The state is set directly, so the test does not depend on the way the keys take to the reset
    // button.
    panel->ChangeSelectionStates(ESelectedStates::ResetLevelData);
    // A third saved map with known content, to show that the reset empties the two it is meant for
    // and leaves this one alone.
    store.SetString("GameLinkStatusMap", "{\"kept\":1}");

    panel->OnStartPerformInteraction(true);
    // One second is shorter than the full hold, so the release must cancel it and send the bar
    // back to where it started.
    e.step(60);
    panel->OnStartPerformInteraction(false);
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10005)) << "released early: nothing is reset";
    e.step(20);
    EXPECT_NEAR(reset->pressBarRect->offsetMax().x, reset->rightMax, 1e-3f) << "the bar slides back";

    panel->OnStartPerformInteraction(true);
    // The full hold time in frames, with two frames on top so that the rounding down of the cast
    // cannot leave the hold short.
    e.step(static_cast<int>(reset->maxTimeToReset * 60) + 2);
    // The maps are written back as empty objects and their keys are not removed. The started
    // state, the limit and the locks all have to follow from that.
    EXPECT_EQ(store.GetString("LevelStatusMap"), "{}");
    EXPECT_EQ(store.GetString("AchievementStatusMap"), "{}");
    EXPECT_EQ(store.GetString("GameLinkStatusMap"), "{\"kept\":1}") << "the links between levels are not part of the reset";
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10005));
    EXPECT_EQ(panel->maxSelectableIndex, -1);
    EXPECT_FLOAT_EQ(panel->levelDescriptionItem->canvasGroup->alpha, 0.0f) << "the description is hidden";
    EXPECT_EQ(State(), ESelectedStates::ResetLevelData);
    // The content fades out and in again after the reset. The cells are checked after both fades,
    // when the list is visible once more.
    e.step(120);  // both fades
    EXPECT_FLOAT_EQ(panel->contextCanvasGroup->alpha, 1.0f);
    for (int i = 0; i < 5; ++i) {
        // The fatal check comes first because the next line uses the pointer.
        ASSERT_NE(Cell(i), nullptr);
        EXPECT_TRUE(Cell(i)->isLocked) << i;
    }
    Press(&LevelChoosePanelController::OnStartPerformDown);
    EXPECT_EQ(State(), ESelectedStates::ResetLevelData) << "down does not enter the grid until a level is started";
}

TEST_F(LevelChoosePanelTest, EnteringALevelEndsTheStartMenuFlowAndStartsTheTransition) {
    // The UI, a level and the flow up to the interaction state must be there before the panel
    // opens, since entering a level ends that flow. OpenPanel then finds a manager and builds no
    // second UI.
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    // Added to the scene before the level is entered, so that it is there to receive the call.
    auto& isbn = engine::GameObject::Create("GameStartMenuManager").AddComponent<RecordingIsbnText>();
    Start({10001, 10002});
    OpenPanel();
    panel->levelDescriptionItem->mangaTransitionData = nullptr;  // the hand-over is asked, not played
    Press(&LevelChoosePanelController::OnStartPerformLeft);
    ASSERT_EQ(panel->currentIndex, 0);
    // The first interaction goes from the grid to the description and the second one there enters
    // the level. One press alone must not leave the menu.
    Press(&LevelChoosePanelController::OnStartPerformInteraction);
    ASSERT_EQ(State(), ESelectedStates::LevelDescription);
    Press(&LevelChoosePanelController::OnStartPerformInteraction);
    EXPECT_EQ(Count(infos, "Enter the level: L001"), 1);
    EXPECT_TRUE(flow->IsInState("End"));
    auto* transition = Codes::Modules::Transition::LevelTransitionManager::Instance();
    // The transition is told to leave the start menu for the chosen level, whatever level config
    // the test has loaded.
    EXPECT_EQ(transition->lastCurrentSceneId, "L000GameStart");
    EXPECT_EQ(transition->lastNextSceneId, "L001");
    // Exactly one call, with true: the fade is asked for once, although the interaction was
    // pressed twice.
    EXPECT_EQ(isbn.calls, (std::vector<bool>{true}));
    EXPECT_FALSE(panel->isOpened);
    e.step(20);
    EXPECT_FALSE(Model().isLevelChooseOpen.Value());
}

// A level the table lists whose scene the game does not have (L090 here, a page the story skips) shows locked with the
// "not built" notes, even once the saved status says it was started, and is never entered: not by
// the grid's interaction, not by the enter button's click.
TEST_F(LevelChoosePanelTest, ALevelWhoseSceneIsNotBuiltShowsLockedAndIsRefused) {
    // The test depends on this. If the game gained a scene L090, the case below would no longer be
    // about a level that is not built.
    ASSERT_FALSE(engine::SceneRegistry::Has("L090"));
    // Replaces the fixture's table before the panel opens. L001 is a scene the game has, and L090
    // follows it in the chain.
    UseLevelTable({{11000, "L000", "L001"}, {10001, "L001", "L090"}, {10090, "L090", "L000GameStart"}});
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    Start({10001, 10090});
    OpenPanel();
    // A level without a scene stays in the list; it is marked as not built instead of being left
    // out.
    ASSERT_EQ(Scenes(), (std::vector<std::string>{"L001", "L090"}));
    EXPECT_TRUE((*panel->levelItems)[0]->isBuilt);
    EXPECT_FALSE((*panel->levelItems)[1]->isBuilt);
    // It was started last and sets the limit, so it is selected in spite of its lock. All ways to
    // enter it have to refuse on their own.
    ASSERT_EQ(panel->currentIndex, 1) << "played last, it is selected";
    auto* cell = Cell(1);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isLocked);
    // The lock note has two texts: this one for a level that has no scene, and another for one
    // that was not started yet.
    EXPECT_EQ(cell->lockNote->GetMainTerm(), LevelChooseViewItem::kNotBuiltTerm);
    EXPECT_TRUE(cell->lockNote->gameObject().activeSelf());
    auto* description = panel->levelDescriptionItem.get();
    EXPECT_FALSE(description->enterButton->gameObject().activeSelf());
    ASSERT_TRUE(description->lockNote);
    EXPECT_TRUE(description->lockNote->gameObject().activeSelf());
    EXPECT_EQ(description->lockNote->GetMainTerm(), LevelDescriptionItem::kNotBuiltNoteTerm);

    Press(&LevelChoosePanelController::OnStartPerformInteraction);
    EXPECT_EQ(State(), ESelectedStates::LevelItems) << "the grid does not open it";
    cell->OnItemClick();
    // The enter button is hidden here, so its handler is called directly: the refusal must not
    // rest on the button being out of sight.
    description->DoEnterLevelClick();
    // The interaction, the click on the cell and the enter handler together leave one warning.
    EXPECT_EQ(Count(warnings, "The level L090 is not built: it is not entered"), 1);
    EXPECT_EQ(Count(infos, "Enter the level"), 0);
    EXPECT_FALSE(flow->IsInState("End"));
    EXPECT_NE(Codes::Modules::Transition::LevelTransitionManager::Instance()->lastNextSceneId, "L090");
    EXPECT_TRUE(panel->isOpened);

    // The built level before it is entered as ever.
    Press(&LevelChoosePanelController::OnStartPerformLeft);
    // Going back to L001 switches the description from the note to the button, so nothing of the
    // refusal sticks.
    ASSERT_EQ(panel->currentIndex, 0);
    EXPECT_FALSE(description->lockNote->gameObject().activeSelf());
    EXPECT_TRUE(description->enterButton->gameObject().activeSelf());
}

// The layout's pointer bindings: a click on a cell selects its level (not a locked one), on the
// enter button enters it, on the return button closes the panel.
TEST_F(LevelChoosePanelTest, ClicksOnTheCellsTheEnterAndTheReturnButton) {
    MakeUI();
    LoadLevel(Config("L999PauseMenu", kRecordingMenu));
    PlayToInteraction();
    // The clicks below are sent through the event system, so they reach a cell or a button by its
    // place on the screen.
    AddEventSystem();
    Start({10001, 10002, 10005});
    OpenPanel();
    panel->levelDescriptionItem->mangaTransitionData = nullptr;  // the hand-over is asked, not played
    e.step(30);
    ASSERT_EQ(panel->currentIndex, 4);

    // Each click needs the cell's view to exist, and the grid is settled after the steps above.
    // L001 was started and can be selected; L003 at index 2 was not.
    ClickOn(Cell(0)->transform());
    EXPECT_EQ(panel->currentIndex, 0) << "a click on a started cell selects it";
    EXPECT_EQ(State(), ESelectedStates::LevelItems);
    ClickOn(Cell(2)->transform());
    EXPECT_EQ(panel->currentIndex, 0) << "a click on a locked cell does nothing";
    ClickOn(panel->clickableItem->transform());
    EXPECT_FALSE(panel->isOpened) << "the return button closes the panel";
    e.step(20);
    EXPECT_FALSE(Model().isLevelChooseOpen.Value());

    // The manager is called directly because `panel` still refers to the same preloaded object.
    // The selection made before does not matter, as the next click sets it.
    manager->OpenLevelChoosePanel();
    e.step(30);
    ASSERT_TRUE(panel->isOpened);
    ClickOn(Cell(1)->transform());
    ASSERT_EQ(panel->currentIndex, 1);
    e.step(30);  // the description fades in
    // The button enters the level straight from the grid: with the pointer there is no need to
    // move into the description first.
    ClickOn(*panel->levelDescriptionItem->enterButton.get());
    EXPECT_EQ(Count(infos, "Enter the level: L002"), 1);
    EXPECT_EQ(Codes::Modules::Transition::LevelTransitionManager::Instance()->lastNextSceneId, "L002");
    EXPECT_FALSE(panel->isOpened);
}

// These are static functions of the text alone, so the test needs neither the fixture nor a UI.
TEST(LevelChooseCellTest, TheNumberOfACellDropsTheLevelPrefix) {
    struct Case {
        const char* scene;
        const char* title;
    };
    // Leading zeros go as well as the letter, but one digit always remains: "L010" gives "10" and
    // "L000" gives "0", not an empty text.
    for (const Case& c : {Case{"L001", "1"}, Case{"L010", "10"}, Case{"L100", "100"}, Case{"L099", "99"}, Case{"L000", "0"}})
        EXPECT_EQ(LevelChooseViewItem::CellTitle(c.scene), c.title) << c.scene;
    struct IdCase {
        const char* scene;
        int id;
    };
    // The id is 10000 plus the three digits after the L: "L012" gives 10012 and "L105" gives
    // 10105. Text without three digits there, such as "Lx12" or "L1", gives the plain 10000 and
    // does not throw.
    for (const IdCase& c : {IdCase{"L012", 10012}, IdCase{"L000GameStart", 10000}, IdCase{"Lx12", 10000}, IdCase{"L1", 10000},
                            IdCase{"L105", 10105}})
        EXPECT_EQ(LevelChoosePanelController::GetLevelIdFromSceneId(c.scene), c.id) << c.scene;
}

TEST_F(LevelChoosePanelTest, TheChainStopsAtALevelAlreadyListedAndAtAGapInTheTable) {
    // The exit of L002 leads back to L001. Without a check for levels already listed, following
    // the exits would not end.
    UseLevelTable({{11000, "L000", "L001"}, {10001, "L001", "L002"}, {10002, "L002", "L001"}});
    OpenPanel();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"L001", "L002"})) << "a chain back to a listed level stops";
    EXPECT_TRUE(errors.empty()) << errors.front();
    panel->Close();
    // The close has to finish before the panel is opened again with the new table.
    e.step(20);

    // The list is built anew at each opening. L002 now leads to L007, which has no row, so the
    // list ends at L002 and one error names the missing level.
    UseLevelTable({{11000, "L000", "L001"}, {10001, "L001", "L002"}, {10002, "L002", "L007"}});
    manager->OpenLevelChoosePanel();
    e.step(1);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"L001", "L002"})) << "the list stops before a level without a row";
    EXPECT_EQ(Count(errors, "L007"), 1);
}

// A level with more achievements than its cell has markers gets copies of the first marker;
// markers and stickers show which achievements are unlocked.
TEST_F(LevelChoosePanelTest, MarkersAndStickersFollowTheAchievements) {
    auto& achievements = engine::GameObject::Create("Achievements").AddComponent<Codes::Modules::AchievementSystem::AchievementManager>();
    // The keys begin with the scene's id, which ties all five achievements to L005. Its cell has
    // only four markers of its own.
    for (const char* key : {"L005_A0", "L005_A1", "L005_A2", "L005_A3", "L005_A4"}) {
        auto item = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem>();
        item->key = key;
        item->stickerTexture = std::make_shared<engine::Texture2D>(4, 4);
        item->stickerOutlineTexture = std::make_shared<engine::Texture2D>(4, 4);
        achievements.achievementInfoDictionary[key] = item;
        // The status is the stored object itself, so setting its flag is enough. Only the first
        // and the third achievement are unlocked, which makes a shift by one visible in the
        // colours.
        auto status = Codes::Modules::AchievementSystem::DataModel::AchievementStatus::EnsureStatus(key);
        status->achieved = std::string(key) == "L005_A0" || std::string(key) == "L005_A2";
    }
    // As the one started level, L005 is both the selected cell at index 4 and the level the
    // description shows, so markers and stickers can be checked together.
    Start({10005});
    OpenPanel();
    auto* cell = Cell(4);
    ASSERT_TRUE(cell);
    auto& markers = *cell->stickerRoot;
    ASSERT_EQ(markers.childCount(), 5) << "a fifth marker, copied from the first of the layout's four";
    auto colour = [&](int i) { return markers.GetChild(i)->gameObject().GetComponent<engine::Image>()->color(); };
    EXPECT_EQ(colour(0), LevelChooseViewItem::kAchievedColor);
    EXPECT_EQ(colour(1), LevelChooseViewItem::kNotAchievedColor);
    EXPECT_EQ(colour(2), LevelChooseViewItem::kAchievedColor);
    // Refreshing the same cell again recolours the markers, the copied fifth one included, without
    // changing which achievement each stands for.
    cell->RefreshCellView();
    EXPECT_EQ(colour(3), LevelChooseViewItem::kNotAchievedColor);
    EXPECT_EQ(colour(4), LevelChooseViewItem::kNotAchievedColor) << "the copy gets its colour at the next refresh";

    auto& stickers = *panel->levelDescriptionItem->stickerRoot;
    auto sticker = [&](int i) { return stickers.GetChild(i)->gameObject().GetComponent<engine::Image>(); };
    // An unlocked sticker is drawn in its full colours and a locked one darkened to 0.35. They
    // also use different sprites, chosen by the flag given to the helper.
    EXPECT_EQ(sticker(0)->color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(sticker(1)->color(), engine::Color(0.35f, 0.35f, 0.35f, 1));
    // This holds only if the helper gives an equal sprite when asked again for the same key and
    // flag.
    EXPECT_EQ(sticker(0)->sprite(), LevelAchievementHelper::GetStickerSprite("L005_A0", true));
    EXPECT_EQ(sticker(1)->sprite(), LevelAchievementHelper::GetStickerSprite("L005_A1", false));

    // A cell that now shows a level with fewer achievements hides the markers past them.
    cell->SetData((*panel->levelItems)[0]);
    // L001 has no achievements, so all five markers are hidden. They stay children of the cell,
    // the copy too, and are there for the next level it shows.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(markers.GetChild(i)->gameObject().activeSelf()) << i;
}

}  // namespace
}  // namespace ui_test
