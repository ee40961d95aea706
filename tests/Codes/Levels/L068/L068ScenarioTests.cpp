// Level "L068" played headless and seeded: the replay of the stored operations (its timing at 30
// and 60 frames a second, the empty queue, a taskbar click during the replay, a menu click after
// the recovery), the ending chosen by an alert that was shown, the panels' order, the pop-ups'
// order and depth and their reopening, the text field, the click bursts, the trail copies and the
// colour check on hand-made pictures; and the faults mended: a second visit starts fresh, the
// replay stops with its flow, a pop-up among the manager's panels is refused, and bursts after
// the recovery open nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/Levels/L068/L068LevelFlow.h"
#include "Codes/Levels/L068/PhotoShopApp/PhotoShopApp.h"
#include "Codes/Levels/L068/SoftwareRespondingMainActor.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L068;
using namespace Codes::Levels::L068::PhotoShopApp;
using namespace Codes::Levels::L068::PhotoShopApp::CommandQueue;
using namespace Codes::Levels::L068::PhotoShopApp::Interactable;
using Container::WaitForPhotoShopContainer;
using Container::Model::PhotoShopAppModel;
using engine::Vector3;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

// Each test starts with a loaded level whose flow waits in "Interaction". The tests then call the
// click and pointer handlers, the commands and the flow's own methods directly, and read the
// results from the model, the scene objects and the log.
class L068ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L068");
        // A fatal failure here keeps the test body from running, so a level that does not reach
        // "Interaction" within 5 s of stepping gives one clear failure and not a chain of
        // misleading ones.
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    // The live model is looked up at each call, so a test that loads the level again reads the new
    // visit's model. Don't keep the returned reference across LoadLevel.
    PhotoShopAppModel& Model() { return *WaitForPhotoShopContainer::LiveModel(); }
    L068LevelFlow& FlowOfLevel() { return Find<L068LevelFlow>(); }
    // Finds an object by name and returns its component. gtest's ASSERT macros return void and
    // can't be used in a function that returns a reference, so a missing object is recorded with
    // EXPECT_NE and the throw ends the test before anything null is dereferenced.
    template <class T>
    T& Named(const char* name) {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        auto* c = go ? go->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string(name) + " has not the component");
        return *c;
    }
    // Puts an operation straight into the queue and hands over its ownership, without going
    // through a button's handler and the conditions that handler applies.
    void Store(std::unique_ptr<AbstractPhotoShopCommand> op) { Model().OperationQueue.push_back(std::move(op)); }
    // The game times of the replay's "Per Command" lines.
    std::vector<double> OperationTimes() const {
        std::vector<double> out;
        for (const auto& l : LinesWith("Per Command:")) out.push_back(l.time);
        return out;
    }
    // Ends the frozen time by hand, so no test has to wait for it. The flow runs the first stored
    // operation within this call, and with an empty queue it reaches its ending here as well.
    void Recover() { FlowOfLevel().OnFrozenTimeElapsed(); }
};

// ---------------------------------------------------------------- the replay

struct ReplayCase {
    const char* what;
    int menus, panels;
    double frame;
    // The bounds carry a margin of 1e-6 s, because the times are sums of frame lengths and need
    // not be exact.
    double minGap, maxGap;  // between two operations, in seconds
};

// Operations start on frame boundaries, so a wait is rounded up to whole frames. A menu's 0.1 s is
// six frames at 60 fps, and the upper bound leaves room for a seventh. For a panel one frame of
// 1/30 s is enough but one of 1/60 s is not, which gives a gap of about 0.033 s at both rates.
TEST_F(L068ScenarioTest, TheReplayRunsOneOperationAFrameAndWaitsEachOnesTime) {
    // Each case on a fresh queue of its own: the level is loaded once, so the cases run in turn,
    // each started by a recovery of its own (the flow's routine restarted by hand).
    const ReplayCase cases[] = {
        {"three menus at 60 fps: at least 0.1 s apart", 3, 0, 1.0 / 60, 0.1 - 1e-6, 0.1 + 1.0 / 60 + 1e-6},
        {"three panels at 30 fps: consecutive frames", 0, 3, 1.0 / 30, 1.0 / 30 - 1e-6, 1.0 / 30 + 1e-6},
        {"three panels at 60 fps: every second frame", 0, 3, 1.0 / 60, 2.0 / 60 - 1e-6, 2.0 / 60 + 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The index alternates 0, 1, 0, so neighbouring operations click different menus.
        for (int i = 0; i < c.menus; ++i) Store(std::make_unique<MenuButtonCommand>(i % 2));
        for (int i = 0; i < c.panels; ++i) Store(std::make_unique<PanelButtonCommand>(EPage::Layer));
        // The log keeps the lines of the earlier cases, so each case counts from here: 0 for the
        // first, 3 for the second, 6 for the third.
        const size_t before = OperationTimes().size();
        // The model is shared by the cases, so the frozen state is set again before each replay.
        Model().IsFrozen = true;
        engine::StartRoutine(FlowOfLevel(), FlowOfLevel().ReplayQueuedOperations());
        // The first operation runs inside the start.
        ASSERT_EQ(OperationTimes().size(), before + 1);
        // The limit of 30 frames ends the loop even if the replay never finishes. It is 0.5 s at
        // 60 fps, while three menus need a little over 0.2 s.
        for (int i = 0; i < 30 && FlowOfLevel().IsReplaying(); ++i) e.step(1, c.frame);
        auto times = OperationTimes();
        ASSERT_EQ(times.size(), before + 3);
        // Starting at before + 1 leaves out the gap between the last operation of one case and the
        // first of the next. In the second case before is 3, so the gaps measured are 3 to 4 and 4
        // to 5.
        for (size_t i = before + 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], c.minGap);
            EXPECT_LE(times[i] - times[i - 1], c.maxGap);
        }
        // A failed case ends the test, since the next one would start on whatever queue and
        // routine it left behind.
        if (HasFailure()) return;
    }
}

TEST_F(L068ScenarioTest, AnEmptyQueueEndsInSuccessOnTheFirstStep) {
    // The pointer is taken once, while the title is showing, so the checks before and after the
    // recovery look at the same object.
    auto* notResponding = engine::GameObject::Find("AppTitleNotResponding");
    ASSERT_NE(notResponding, nullptr);
    EXPECT_TRUE(notResponding->activeInHierarchy()) << "frozen: the title says so";
    Recover();
    EXPECT_FALSE(notResponding->activeInHierarchy()) << "it responds again";
    EXPECT_TRUE(Logged("Executing PhotoShop App:  0"));
    EXPECT_TRUE(Logged("Recover PhotoShop App"));
    EXPECT_FALSE(Logged("Per Command:"));
    // No frame has been stepped since Recover(), so the flow must have passed through the whole
    // recovery inside that call.
    EXPECT_TRUE(Flow()->IsInState("End"));
    // The saved banner pops in with the save button's click, an event of its animation.
    const size_t clicks = SoundTimes(SoundEvent::L068_Mouse_Click).size();
    // The click belongs to the animation and needs game time to be reached. The count taken before
    // it makes the check one of exactly one further click, whatever sounded earlier.
    StepSeconds(0.2);
    EXPECT_EQ(SoundTimes(SoundEvent::L068_Mouse_Click).size(), clicks + 1);
}

TEST_F(L068ScenarioTest, TheFrozenPointersHourglassTurnsOverTwoSecondsAfterItIsShown) {
    auto& actor = Find<SoftwareRespondingMainActor>();
    auto* glass = actor.hourGlass.get();
    ASSERT_NE(glass, nullptr);
    ASSERT_TRUE(glass->gameObject().activeInHierarchy()) << "frozen: the hourglass instead of the arrow";
    EXPECT_FALSE(actor.arrow->gameObject().activeInHierarchy());
    auto& turn = *glass->gameObject().GetComponent<HourGlassSelfRotate>();
    // The hourglass has already been running while the level loaded and reached "Interaction".
    // Without this reset the 1.9 s below would not be measured from the start of its wait.
    turn.elapsed = 0.0f;
    const float start = glass->transform().localEulerAngles().z;
    StepSeconds(1.9);
    EXPECT_NEAR(glass->transform().localEulerAngles().z, start, 1e-3f) << "still for the first 2 s";
    // This brings the total to 2.5 s: 2 s of waiting, 0.4 s of turning and 0.1 s to spare.
    StepSeconds(0.6);
    // The absolute difference accepts both ways round, since an angle read back as 0 to 360 may go
    // from 0 to 180 or from 180 to 0.
    EXPECT_NEAR(std::fabs(glass->transform().localEulerAngles().z - start), 180.0f, 0.5f) << "turned over in 0.4 s";
}

TEST_F(L068ScenarioTest, ATaskbarClickDuringTheReplayIsReplayedAndAMenuClickAfterTheRecoveryIsDropped) {
    // One stored menu operation keeps the replay busy for its 0.1 s wait, which leaves time for
    // the two clicks below to arrive while it is still running.
    Store(std::make_unique<MenuButtonCommand>(0));
    auto& taskbar = Named<PhotoShopClickableTaskbar>("TaskbarPhotoShop");
    auto& menu = Named<PhotoShopClickableMenu>("MenuEdit");
    auto& window = Find<PhotoShopAppManager>();
    Recover();
    ASSERT_TRUE(FlowOfLevel().IsReplaying());
    menu.OnAppButtonClicked({}, nullptr);  // dropped: the application responds
    taskbar.OnAppButtonClicked({}, nullptr);  // stored, frozen or not
    ASSERT_TRUE(StepUntil([this] { return Logged("Recover PhotoShop App"); }, 1.0));
    // The two are the stored File click and the taskbar click, which was added to the queue while
    // the replay was already reading it.
    EXPECT_EQ(LinesWith("Per Command:").size(), 2u);
    EXPECT_EQ(LinesWith("NotifyMenuButtonClickedEventArg: 0").size(), 3u) << "the stored File click, heard by both menus";
    EXPECT_TRUE(LinesWith("NotifyMenuButtonClickedEventArg: 1").empty()) << "the Edit click after the recovery was dropped";
    EXPECT_EQ(window.transform().localScale(), Vector3(0, 0, 0)) << "one replayed taskbar click minimises the window";
}

TEST_F(L068ScenarioTest, AnAlertShownAndClosedStillClosesTheApplication) {
    auto& actor = Find<SoftwareRespondingMainActor>();
    // Five clicks with no time between them make one burst, which is what opens the alert.
    for (int i = 0; i < 5; ++i) actor.CountClick(EPage::Other);
    ASSERT_TRUE(Model().hasAlertShown);
    // The alert must have finished opening first, because a close click during the opening is
    // ignored.
    StepSeconds(0.3);
    Named<PhotoShopClickableCloseButton>("CloseButtonAlertWindow").OnAppButtonClicked({}, nullptr);
    // The flag records that the alert was shown at some time, not that it is open now. Closing the
    // window leaves it set, and the flow chooses the closing ending by it.
    EXPECT_TRUE(Model().hasAlertShown);
    Recover();
    EXPECT_TRUE(Logged("Close PhotoShop App"));
    EXPECT_FALSE(Logged("Recover PhotoShop App"));
    EXPECT_EQ(Find<PhotoShopAppManager>().transform().localScale(), Vector3(0, 0, 0));
    // A short step comes before the lookup, so the button's removal need not be complete when
    // Recover() returns.
    StepSeconds(0.05);
    EXPECT_EQ(engine::GameObject::Find("TaskbarPhotoShop"), nullptr) << "the taskbar button goes at the Fail ending";
}

// ---------------------------------------------------------------- panels and pop-ups

TEST_F(L068ScenarioTest, APanelBroughtToTheFrontTakesTheTopOrderAndThoseAboveMoveDown) {
    auto& manager = Find<PhotoShopAppManager>();
    auto order = [this](const char* n) { return Named<PhotoShopPage>(n).GetSortGroupOrder(); };
    ASSERT_EQ(manager.photoShopPages.size(), 4u) << "the four panels, no pop-up";
    manager.OnPanelButtonClicked(EPage::ColorWheel);
    EXPECT_EQ(order("PanelLayer"), 0);
    // With four panels the orders run from 0 to 3. The clicked panel takes 3, Tab and Tool, which
    // lay above it, each drop one place to 1 and 2, and Layer below it keeps 0.
    EXPECT_EQ(order("PanelColorWheel"), 3);
    EXPECT_EQ(order("PanelTab"), 1);
    EXPECT_EQ(order("PanelTool"), 2);
    // Depth follows order at -0.1 per place, so order 3 lies at -0.3 and order 1 at -0.1. Sorting
    // and depth have to change together.
    EXPECT_NEAR(Named<PhotoShopPage>("PanelColorWheel").transform().localPosition().z, -0.3f, 1e-6f);
    EXPECT_NEAR(Named<PhotoShopPage>("PanelTab").transform().localPosition().z, -0.1f, 1e-6f);
    manager.OnPanelButtonClicked(EPage::ColorWheel);  // already on top: nothing moves
    EXPECT_EQ(order("PanelColorWheel"), 3);
    EXPECT_EQ(order("PanelTool"), 2);
    auto& layer = Named<PhotoShopPage>("PanelLayer");
    // Order 0 must give a depth of zero. The comparison also accepts a negative zero, which a
    // product such as -0.1 * 0 yields.
    layer.SetSortGroupOrder(0);
    EXPECT_EQ(layer.transform().localPosition().z, 0.0f);
}

// The active pop-up takes order -8 at depth 0 and the other one -10 at depth 0.2, so the active
// one wins by both measures. Both stay below the panels, whose orders start at 0.
TEST_F(L068ScenarioTest, PopUpsFollowTheActiveWindowInOrderAndDepth) {
    auto& alert = Named<PopUpPage>("AlertWindow");
    auto& report = Named<PopUpPage>("ReportWindow");
    struct Row {
        EPage active;
        int alertOrder, reportOrder;
        float alertZ, reportZ;
    } rows[] = {
        {EPage::Alert, -8, -10, 0.0f, 0.2f},
        {EPage::Report, -10, -8, 0.2f, 0.0f},
        {EPage::Other, -10, -8, 0.2f, 0.0f},  // kept as they were
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.active));
        // Setting the value notifies the pop-ups at once; no frame is stepped before the checks.
        Model().currentActiveWindow.SetValue(r.active);
        EXPECT_EQ(alert.popUpSortingGroup->sortingOrder(), r.alertOrder);
        EXPECT_EQ(report.popUpSortingGroup->sortingOrder(), r.reportOrder);
        EXPECT_FLOAT_EQ(alert.transform().localPosition().z, r.alertZ);
        EXPECT_FLOAT_EQ(report.transform().localPosition().z, r.reportZ);
    }
    EXPECT_TRUE(Logged("AlertWindow is inactive, remain order"));
}

TEST_F(L068ScenarioTest, TheAlertReopensAtItsPlaceWhenClosedAndACloseWhileOpeningDoesNothing) {
    auto& alert = Named<PopUpPage>("AlertWindow");
    auto& close = Named<PhotoShopClickableCloseButton>("CloseButtonAlertWindow");
    const Vector3 start = alert.transform().localPosition();
    Find<SoftwareRespondingMainActor>().Send<Container::Command::ChangePageVisibilityCommand>(EPage::Alert, true);
    // If this click were obeyed, the alert would not be visible after the 0.3 s and the assertion
    // below would stop the test.
    close.OnAppButtonClicked({}, nullptr);  // still opening
    StepSeconds(0.3);
    ASSERT_TRUE(alert.GetVisibility());
    // The window is moved away so that a return to its start can be told from never having moved.
    alert.transform().SetLocalPosition(start + Vector3(2, -1, 0));  // dragged
    const size_t opens = SoundTimes(SoundEvent::L068_PopUp_Open).size();
    close.OnAppButtonClicked({}, nullptr);
    EXPECT_FALSE(alert.GetVisibility());
    // The closing needs this time to finish. The position is put back only then, and the reopening
    // that follows needs no further command.
    StepSeconds(0.21);
    EXPECT_EQ(alert.transform().localPosition(), start) << "resetWhenClose: back at its place";
    StepSeconds(0.3);
    EXPECT_TRUE(alert.GetVisibility()) << "and open again";
    EXPECT_EQ(SoundTimes(SoundEvent::L068_PopUp_Open).size(), opens + 1);
}

TEST_F(L068ScenarioTest, TheTextFieldTakesAnEntryBelowSeventyCharactersAndAStarFromThere) {
    auto& field = Named<PhotoShopAppClickableTextField>("ReportTextField");
    // A list with a single entry makes the random choice predictable.
    field.randomStringList = {"abc"};
    // The length is tested before the entry is added, so 69 characters still take the whole "abc"
    // and grow to 72. Seventy is where entries stop, not a cap on the text; from there each call
    // adds one star.
    field.currentText = std::string(69, 'x');
    field.AddText();
    EXPECT_EQ(field.currentText, std::string(69, 'x') + "abc");
    field.currentText = std::string(70, 'x');
    field.AddText();
    EXPECT_EQ(field.currentText, std::string(70, 'x') + "*");
    field.ResetText();
    EXPECT_EQ(field.currentText, "");
}

TEST_F(L068ScenarioTest, AReplayedMenuClickTogglesItsDropDownAndClosesTheOthers) {
    auto& file = Named<PhotoShopClickableMenu>("MenuFile");
    auto& edit = Named<PhotoShopClickableMenu>("MenuEdit");
    // activeSelf reads the menu's own switch, whatever the state of its parents.
    auto open = [](PhotoShopClickableMenu& m) { return m.dropDownMenu->gameObject().activeSelf(); };
    ASSERT_FALSE(open(file));
    ASSERT_FALSE(open(edit));
    // File, Edit, Edit, File: File opens; Edit opens and closes File; Edit closes; File opens.
    struct Row {
        int index;
        bool fileOpen, editOpen;
    } rows[] = {{0, true, false}, {1, false, true}, {1, false, false}, {0, true, false}};
    for (const auto& r : rows) Store(std::make_unique<MenuButtonCommand>(r.index));
    Recover();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // The first operation ran inside Recover(), so only the later ones are waited for. The
        // wait ends with the frame that logs operation i + 1, and the 0.1 s between menu
        // operations leaves time to check its effect before the next one changes it.
        if (i > 0) { ASSERT_TRUE(StepUntil([&] { return LinesWith("Per Command:").size() == i + 1; }, 0.5)); }
        EXPECT_EQ(open(file), rows[i].fileOpen);
        EXPECT_EQ(open(edit), rows[i].editOpen);
        EXPECT_EQ(file.spriteRenderer->color(), rows[i].fileOpen ? file.activeColor : file.inactiveColor);
        EXPECT_EQ(edit.spriteRenderer->color(), rows[i].editOpen ? edit.activeColor : edit.inactiveColor);
    }
}

TEST_F(L068ScenarioTest, ATitleBarDragsItsPopUpOnlyWhenOpenHeldAndFrozen) {
    auto& alert = Named<PopUpPage>("AlertWindow");
    auto& bar = Named<PhotoShopClickableDragButton>("TitleBarAlertWindow");
    const Vector3 grabbedAt = alert.transform().position();
    // The drag adds the cursor's movement since the grab to the window's position at the grab: (3,
    // 0) - (1, 1) = (2, -1). Setting both by hand stands for a grab at (1, 1).
    bar.grabCursorPosition = Vector3(1, 1, 0);
    bar.grabPagePosition = grabbedAt;
    const Vector3 cursor(3, 0, 0);  // the window keeps its offset: 2 right, 1 down
    const Vector3 moved = grabbedAt + Vector3(2, -1, 0);
    auto show = [&] {
        Find<SoftwareRespondingMainActor>().Send<Container::Command::ChangePageVisibilityCommand>(EPage::Alert, true);
    };
    struct Row {
        const char* what;
        // opened sends the show command without waiting, so the drag comes during the opening;
        // waitOpen also lets the opening finish.
        bool opened, waitOpen, dragging;
        bool moves;
    } rows[] = {
        {"hidden: no drag", false, false, true, false},
        {"still opening: no drag", true, false, true, false},
        {"open but not held: no drag", false, true, false, false},
        {"open and held: the window follows", false, true, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.opened) show();
        if (r.waitOpen) {
            if (!alert.GetVisibility()) show();
            StepSeconds(0.3);
            ASSERT_TRUE(alert.GetVisibility());
        }
        // Each row starts from the grabbed position, so a move in one row can't affect the next.
        alert.transform().SetPosition(grabbedAt);
        bar.isDragging = r.dragging;
        bar.Drag(cursor);
        EXPECT_EQ(alert.transform().position(), r.moves ? moved : grabbedAt);
    }
    // The pointer drags only while the application is frozen.
    auto& actor = Find<SoftwareRespondingMainActor>();
    alert.transform().SetPosition(grabbedAt);
    bar.isDragging = true;
    // The last row left the window open, and the bar is marked as held again, so the frozen flag
    // is the condition changed here.
    Model().IsFrozen = false;
    actor.DragHoveredWindow();
    EXPECT_EQ(alert.transform().position(), grabbedAt);
}

TEST_F(L068ScenarioTest, TheReportUnlocksEachTimeItOpensAndIsRecordedOnce) {
    using Container::Command::ChangePageVisibilityCommand;
    auto& actor = Find<SoftwareRespondingMainActor>();
    auto unlockLines = [this] { return LinesWith("Achievement: L068_A1 is unlocked!").size(); };
    actor.Send<ChangePageVisibilityCommand>(EPage::Report, true);
    // The manager made by the first unlock keeps it for the end of its catalogue load (a frame),
    // and the line follows the kept unlock.
    StepUntil([&] { return unlockLines() >= 1; }, 0.3);
    EXPECT_EQ(unlockLines(), 1u);
    EXPECT_TRUE(Model().isReportVisible);
    // The report gets time to finish opening before it is hidden, and the same again for closing
    // before it is shown a second time.
    StepSeconds(0.3);
    actor.Send<ChangePageVisibilityCommand>(EPage::Report, false);
    EXPECT_FALSE(Model().isReportVisible);
    StepSeconds(0.3);
    actor.Send<ChangePageVisibilityCommand>(EPage::Report, true);
    // The second line is expected straight after the command, with no step: only the first unlock
    // had to wait for the catalogue.
    EXPECT_EQ(unlockLines(), 2u) << "every showing";
    // The unlocked state is polled separately from the log line, since it may be set some frames
    // later.
    EXPECT_TRUE(StepUntil([] { return Unlocked("L068_A1"); }, 1.0));
    EXPECT_FALSE(Model().hasAlertShown) << "the report is not the alert";
}

// The pointer steered into each corner of its range shows whole inside the frame (its arrow or
// hourglass hangs below and right of its tip).
TEST_F(L068ScenarioTest, ThePointerStaysWholeInsideTheFrameAtEveryCorner) {
    // The resolution is fixed because the pointer's range and the frame it is checked against
    // depend on the view's shape.
    engine::Screen::SetResolution(1280, 720, false);
    auto& actor = Find<SoftwareRespondingMainActor>();
    for (const engine::Vector2 corner : {engine::Vector2(-1, 1), engine::Vector2(1, 1), engine::Vector2(-1, -1), engine::Vector2(1, -1)}) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        actor.OnPerformMove(corner);
        // The direction is held for 8 s so that the pointer crosses the whole range, even between
        // opposite corners, and ends up pressed against its limits.
        StepSeconds(8.0);
        actor.OnCancelMove(engine::Vector2(0, 0));
        StepSeconds(0.1);
        // The geometry check covers the whole level view, so only findings about the pointer's own
        // object count as failures.
        for (const auto& f : Codes::Debugger::CheckViewGeometry(Codes::Debugger::ReadLevelView(), true))
            if (f.object == actor.gameObject().name()) ADD_FAILURE() << f.what;
    }
}

// ---------------------------------------------------------------- click bursts

TEST_F(L068ScenarioTest, ClickBurstsOpenTheAlertAtTheFifthAndTheReportAtTheFifteenthAfterIt) {
    auto& actor = Find<SoftwareRespondingMainActor>();
    // Each click is followed by 0.1 s, short enough to stay in one burst. The pause below adds 0.4
    // s to the last of these.
    auto fast = [&](int n, EPage on = EPage::Other) {
        for (int i = 0; i < n; ++i) {
            actor.CountClick(on);
            StepSeconds(0.1);
        }
    };
    fast(4);
    StepSeconds(0.4);
    fast(1);
    // The click after the pause starts a new burst and counts as its first, so the count is 1 and
    // not 0. Four more then make the five that open the alert.
    EXPECT_EQ(actor.rapidClickCount, 1) << "a pause of 0.4 s ends the burst";
    EXPECT_FALSE(Model().hasAlertShown);
    fast(4);
    EXPECT_TRUE(Model().hasAlertShown) << "five fast clicks";
    EXPECT_EQ(actor.rapidClickCount, 0);
    EXPECT_EQ(Model().currentActiveWindow.Value(), EPage::Alert);
    fast(3, EPage::Alert);
    EXPECT_EQ(actor.rapidClickCount, 0) << "clicks on the alert do not count";
    // The alert has been shown, so the count now runs towards the report and five clicks no longer
    // have an effect. Fourteen must leave it closed.
    fast(14);
    EXPECT_FALSE(Model().isReportVisible);
    fast(1);
    EXPECT_TRUE(Model().isReportVisible) << "the fifteenth";
    fast(20);
    // The count reaches exactly 20 because it went back to 0 when the report opened at the
    // fifteenth click.
    EXPECT_EQ(actor.rapidClickCount, 20) << "with the report open the count goes on";
}

TEST_F(L068ScenarioTest, BurstsAfterTheRecoveryOpenNoAlert) {
    auto& actor = Find<SoftwareRespondingMainActor>();
    // Two stored menu operations keep the replay going while the clicks arrive, so the burst falls
    // between the recovery and the ending.
    Store(std::make_unique<MenuButtonCommand>(0));
    Store(std::make_unique<MenuButtonCommand>(1));
    Recover();
    // Six clicks are one more than the burst that opens the alert while the application is frozen.
    for (int i = 0; i < 6; ++i) actor.CountClick(EPage::Other);
    EXPECT_FALSE(Model().hasAlertShown);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 1.0));
    // A burst that set hasAlertShown here could turn this ending into the closing one.
    EXPECT_TRUE(Logged("Recover PhotoShop App"));
}

// ---------------------------------------------------------------- trails

TEST_F(L068ScenarioTest, AQuarterSecondOfMovementLeavesTwoCopiesAndTheTenthUnlocks) {
    auto& alert = Named<PopUpPage>("AlertWindow");
    auto& trail = *alert.duplicateWindow;
    auto* holder = trail.duplicatedFrameContainer.get();
    ASSERT_NE(holder, nullptr);
    trail.StartDuplicate();
    // Time alone leaves no copies; the window has to move while the trail is running.
    StepSeconds(0.5);  // still: no copy
    EXPECT_EQ(holder->childCount(), 0);
    auto move = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            alert.transform().SetPosition(alert.transform().position() + Vector3(0.05f, 0, 0));
            e.step(1, 1.0 / 60);
        }
    };
    // Fifteen frames at 60 fps are the quarter second, in which the window moves 0.75 units.
    move(15);
    ASSERT_EQ(holder->childCount(), 2);
    // A later copy sorts one place above the one before it, and all of these lie far below the
    // pop-ups at -8 and -10.
    EXPECT_EQ(holder->GetChild(0)->gameObject().GetComponent<DuplicatedWindowFrame>()->sortingGroup->sortingOrder(), -9999);
    EXPECT_EQ(holder->GetChild(1)->gameObject().GetComponent<DuplicatedWindowFrame>()->sortingGroup->sortingOrder(), -9998);
    // Together with the first 15 frames this makes 1.25 s of movement, enough to pass the tenth
    // copy.
    move(60);
    EXPECT_GE(Model().currentWindowDuplicateNumber, 11);
    // More than ten copies exist by now, yet each sound was played once: they are not repeated
    // with every copy.
    EXPECT_EQ(SoundTimes(SoundEvent::L068_Music_Frozen).size(), 1u);
    EXPECT_EQ(SoundTimes(SoundEvent::L068_Window_Trail).size(), 1u);
    EXPECT_TRUE(StepUntil([] { return Unlocked("L068_A0"); }, 1.0));
}

// ---------------------------------------------------------------- the colour check

TEST_F(L068ScenarioTest, TheColourCheckAveragesTheLitPixelsBelowTheTopRows) {
    auto& check = Find<ScreenColorCheckController>();
    // Whole steps of 1/255 survive storage in an 8-bit picture, so the differences of 9 and 10 in
    // the table stay exact.
    auto grey = [](int k) { return engine::Color(k / 255.0f, k / 255.0f, k / 255.0f, 1); };
    check.targetCheckColor = grey(128);
    // The dark colour of 0.02 lies under this limit of 0.1, so dark pixels are left out of the
    // average and do not pull it down.
    check.discardColorLimit = {0.1f, 0.1f, 0.1f, 1};
    const engine::Color dark(0.02f, 0.02f, 0.02f, 1);
    auto picture = [](int w, int h, const engine::Color& fill) {
        auto t = std::make_shared<engine::RenderTexture>(w, h);
        t->Clear(fill);
        return t;
    };
    struct Row {
        const char* what;
        engine::Color body, top;
        bool passes;
    } rows[] = {
        {"all dark never passes", dark, dark, false},
        {"the top 5 rows are ignored", dark, grey(128), false},
        {"exactly 10/255 away fails", grey(138), grey(128), false},
        {"9/255 away passes", grey(137), grey(255), true},
        {"9/255 below passes", grey(119), dark, true},
        {"alpha is not compared", engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 0.2f), dark, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Two columns of six rows: row 0 (the bottom) is counted, the five above it are the top rows.
        auto t = picture(2, 6, r.body);
        for (int x = 0; x < 2; ++x)
            for (int y = 1; y < 6; ++y) t->SetDevicePixel(x, y, r.top);
        EXPECT_EQ(check.CheckTexture(*t), r.passes);
        // A dark body must fail because no pixel was counted. The row that is 10/255 away fails
        // too, but with counted pixels, so it is left out here.
        if (!r.passes && r.body.r < 0.1f) { EXPECT_EQ(check.countedPixelCount, 0); }
    }
}

// ---------------------------------------------------------------- faults mended

TEST_F(L068ScenarioTest, ASecondVisitStartsFrozenWithNoAlertAndAnEmptyQueue) {
    // All three values are moved away from their starting state, so the checks after the reload
    // would catch any that was carried over.
    Store(std::make_unique<TaskbarButtonCommand>());
    Model().hasAlertShown = true;
    Model().IsFrozen = false;
    LoadLevel("L068");
    EXPECT_TRUE(Model().IsFrozen);
    EXPECT_FALSE(Model().hasAlertShown);
    EXPECT_TRUE(Model().OperationQueue.empty());
}

TEST_F(L068ScenarioTest, TheReplayStopsWithItsFlow) {
    for (int i = 0; i < 5; ++i) Store(std::make_unique<MenuButtonCommand>(0));
    Recover();
    ASSERT_EQ(LinesWith("Per Command:").size(), 1u);
    engine::Destroy(&FlowOfLevel().gameObject());
    // The four operations left would need about 0.4 s at 0.1 s each, so a replay that outlived its
    // flow would show up well within this second.
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Per Command:").size(), 1u) << "no operation runs once the flow is gone";
}

TEST_F(L068ScenarioTest, APopUpAmongTheManagersPanelsIsRefusedAtItsStart) {
    // The second argument changes the scene during the load, which lets the alert get into the
    // attached pages before the manager builds its list from them.
    LoadLevel("L068", [] {
        auto* manager = engine::FindObjectOfType<PhotoShopAppManager>();
        auto* alert = engine::GameObject::Find("AlertWindow")->GetComponent<PopUpPage>();
        manager->attachedPages.emplace_back(alert);
    });
    // The manager is looked up after the load, as the reload replaces the objects of the visit
    // made in SetUp.
    auto& manager = Find<PhotoShopAppManager>();
    EXPECT_EQ(manager.photoShopPages.size(), 4u);
    bool reported = false;
    for (const auto& line : Errors()) reported = reported || line.find("is not one of the application's panels") != std::string::npos;
    EXPECT_TRUE(reported);
    // After the recovery destroyed the pop-ups, a replayed panel click reads only live panels.
    Store(std::make_unique<PanelButtonCommand>(EPage::Layer));
    Recover();
    ASSERT_TRUE(StepUntil([this] { return Logged("Recover PhotoShop App"); }, 1.0));
    // Layer began at order 0, so 3 shows that the replayed click was carried out and that the list
    // still holds just four panels.
    EXPECT_EQ(Named<PhotoShopPage>("PanelLayer").GetSortGroupOrder(), 3);
}

}  // namespace
