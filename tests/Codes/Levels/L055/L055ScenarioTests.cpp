// Level "L055" played headless and seeded: the line puzzle's piece switch, the line piece (the
// end click and its re-arming, the tolerance, the decay), the painting timeline, the painter's
// input by posture, lock and readiness, the stools (put down, take, swap, and the turn after),
// the locking bubble when a sequence is replaced, the curtain toggle dropped during a flip, the
// easel's sorting orders, the items by the window (and a fallen one that stays fallen), and the
// flow's end check and whole-second waits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L055/Container/Interaction/PainterInteractables.h"
#include "Codes/Levels/L055/Container/ViewController/PainterControllers.h"
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"
#include "Codes/Levels/L055/L055LevelFlow.h"
#include "Codes/Levels/L055/WaitForInspirationAgainMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using namespace Codes::Levels::L055;
using namespace Codes::Levels::L055::Container;
using namespace Codes::Levels::L055::Container::Interaction;
using namespace Codes::Levels::L055::Container::ViewController;
using engine::Vector2;

// Counts the level's events of interest.
class L055Probe : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(L055Probe)
    int lineActions = 0;
    int paintFalls = 0;
    int tryStands = 0;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyDoLineInspirationActionArgs>(*this, [this] { ++lineActions; });
        MorvLib::MVCContainer::Listen<Event::NotifyPaintFallArgs>(*this, [this] { ++paintFalls; });
        MorvLib::MVCContainer::Listen<Event::NotifyTryStandArgs>(*this, [this] { ++tryStands; });
    }
};

class L055ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L055", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L055LevelFlow>();
        adam = &Find<WaitForInspirationAgainMainActorController>();
        bubble = &Find<LockingScalableThinkingBubbleController>();
        curtain = &Find<CurtainController>();
        easel = &Find<AdamEaselController>();
        for (auto* p : engine::FindObjectsOfType<LineInspirationController>(true)) {
            if (p->inspirationType == EInspirationType::Rabbit) rabbit = p;
            if (p->inspirationType == EInspirationType::Duck) duck = p;
        }
        probe = &engine::GameObject::Create("L055Probe").AddComponent<L055Probe>();
        StepSeconds(0.02);
    }
    // "Interaction" with Adam thinking, free.
    void ToThinking() {
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8));
        ASSERT_TRUE(StepUntil([&] { return !adam->lockout; }, 3));
    }
    template <class C>
    void Send(C&& command) {
        WaitForInspirationAgainContainer::Container()->SendCommand(command);
    }
    EAdamState State() const { return WaitForInspirationAgainContainer::LiveModel()->AdamState.Value(); }
    double FirstTime(const std::string& fragment) const {
        auto lines = LinesWith(fragment);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    std::string Clip() const {
        auto* skeleton = adam->sittingSkeletonAnimation.get();
        auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
        return entry ? entry->animationName() : "";
    }
    // Opens a puzzle and lets its opening pass: its first piece takes input.
    void OpenPuzzle(EInspirationType type) {
        Send(Command::ToggleInspirationCommand(type, true));
        StepSeconds(2.05);
    }
    void Input(LineInspirationController& c, float x, float y) { c.OnLineInspirationAction(Event::NotifyDoLineInspirationActionArgs(x, y)); }

    engine::Ref<L055LevelFlow> flow;
    engine::Ref<WaitForInspirationAgainMainActorController> adam;
    engine::Ref<LockingScalableThinkingBubbleController> bubble;
    engine::Ref<CurtainController> curtain;
    engine::Ref<AdamEaselController> easel;
    engine::Ref<LineInspirationController> rabbit;
    engine::Ref<LineInspirationController> duck;
    engine::Ref<L055Probe> probe;
};

// ---------------------------------------------------------------- the piece switch

TEST_F(L055ScenarioTest, UpSelectsThePreviousPieceWithWrapOneSwitchUntilYIsZeroAndASinglePieceNeverSwitches) {
    Load();
    ToThinking();
    ASSERT_NE(duck.get(), nullptr);
    ASSERT_EQ(duck->lines.size(), 2u);
    OpenPuzzle(EInspirationType::Duck);
    ASSERT_TRUE(duck->doneWithOpening);
    struct Case {
        float y;
        int index;  // after the input
        bool locked;
    };
    // From the first piece up wraps to the last; held, nothing more; released, unlocked; down
    // from the last wraps to the first.
    const Case cases[] = {{1, 1, true}, {1, 1, true}, {0, 1, false}, {-1, 0, true}, {-1, 0, true}, {0, 0, false}, {-1, 1, true}};
    for (const auto& c : cases) {
        Input(*duck, 0, c.y);
        EXPECT_EQ(duck->activeLineIndex, c.index) << "y " << c.y;
        EXPECT_EQ(duck->lockLineSwitch, c.locked) << "y " << c.y;
    }
    // Only the active piece shows its tint.
    EXPECT_TRUE(duck->lines[1]->activeBackgroundFilter->gameObject().activeSelf());
    EXPECT_FALSE(duck->lines[0]->activeBackgroundFilter->gameObject().activeSelf());

    ASSERT_NE(rabbit.get(), nullptr);
    ASSERT_EQ(rabbit->lines.size(), 1u);
    OpenPuzzle(EInspirationType::Rabbit);
    for (float y : {1.0f, -1.0f, 0.0f, 1.0f}) {
        Input(*rabbit, 0, y);
        EXPECT_EQ(rabbit->activeLineIndex, 0);
        EXPECT_FALSE(rabbit->lockLineSwitch);
    }
}

TEST_F(L055ScenarioTest, InputBeforeTheOpeningOrAfterTheSolveChangesNothing) {
    Load();
    ToThinking();
    Send(Command::ToggleInspirationCommand(EInspirationType::Duck, true));
    StepSeconds(1.0);
    Input(*duck, 0, 1);
    EXPECT_EQ(duck->activeLineIndex, 0);
    EXPECT_FALSE(duck->lockLineSwitch);
    StepSeconds(1.1);
    for (auto& l : duck->lines) l->SetSegmentStart(l->segmentStartTarget);
    Input(*duck, 0, 0);
    EXPECT_TRUE(duck->closing);
    EXPECT_TRUE(adam->lockout);
    Input(*duck, 0, -1);
    EXPECT_EQ(duck->activeLineIndex, 0);
    // 3 s after the solve the inspiration closes; the puzzle hides 1 s later.
    StepSeconds(3.05);
    EXPECT_TRUE(Logged("L055: the Duck inspiration closes"));
    EXPECT_TRUE(duck->gameObject().activeSelf());
    StepSeconds(1.05);
    EXPECT_FALSE(duck->gameObject().activeSelf());
}

// ---------------------------------------------------------------- a line piece

TEST_F(L055ScenarioTest, AHoldToZeroClicksOnceAndTheReleaseReturnsTo0005In02s) {
    Load();
    ToThinking();
    OpenPuzzle(EInspirationType::Rabbit);
    auto& piece = *rabbit->lines[0];
    EXPECT_NEAR(piece.SegmentStart(), 0.005f, 1e-4f);
    piece.StartMove(true);
    StepSeconds(0.2);
    EXPECT_EQ(piece.SegmentStart(), 0.0f);
    EXPECT_TRUE(piece.hasPlayedClick);
    EXPECT_TRUE(piece.leftClick->isPlaying());
    piece.StartDecay();
    StepSeconds(0.1);
    EXPECT_TRUE(piece.hasPlayedClick);  // not re-armed while the reset runs
    StepSeconds(0.12);
    // Back at the margin (the last of the decay still creeps on while the reset ends), re-armed.
    EXPECT_NEAR(piece.SegmentStart(), 0.005f, 5e-4f);
    EXPECT_FALSE(piece.hasPlayedClick);

    // A press during the reset: the reset jumps to its end (re-armed) and the move starts there.
    piece.StartMove(true);
    StepSeconds(0.2);
    ASSERT_TRUE(piece.hasPlayedClick);
    piece.StartDecay();
    StepSeconds(0.05);
    piece.StartMove(false);
    EXPECT_NEAR(piece.SegmentStart(), 0.005f, 1e-6f);
    EXPECT_FALSE(piece.hasPlayedClick);
    EXPECT_EQ(piece.curSpeed, piece.maxSpeed);
}

TEST_F(L055ScenarioTest, ToleranceIsInclusiveAndTheDecayStopsIn03s) {
    Load();
    ToThinking();
    OpenPuzzle(EInspirationType::Rabbit);
    auto& piece = *rabbit->lines[0];
    piece.Deactivate();
    struct Case {
        float start;
        bool in;
    };
    for (const Case c : {Case{0.55f, true}, Case{0.45f, true}, Case{0.5f, true}, Case{0.551f, false}, Case{0.449f, false}}) {
        piece.SetSegmentStart(c.start);
        EXPECT_EQ(piece.InTolerance(), c.in) << c.start;
    }
    piece.SetSegmentStart(0.3f);
    piece.StartMove(false);
    StepSeconds(0.2);
    piece.StartDecay();
    StepSeconds(0.15);
    EXPECT_GT(piece.curSpeed, 0.0f);
    // A press in the middle of the decay starts again at full speed.
    piece.StartMove(false);
    EXPECT_EQ(piece.curSpeed, 0.2f);
    piece.StartDecay();
    StepSeconds(0.32);
    EXPECT_EQ(piece.curSpeed, 0.0f);
    EXPECT_EQ(piece.lineState, LinePuzzlePiece::LineState::Stopped);
    // Switching away stops a moving piece at once, with no decay.
    piece.StartMove(false);
    StepSeconds(0.1);
    piece.Deactivate();
    const float stoppedAt = piece.SegmentStart();
    StepSeconds(0.2);
    EXPECT_EQ(piece.SegmentStart(), stoppedAt);
}

// ---------------------------------------------------------------- the painting timeline

TEST_F(L055ScenarioTest, TheIntroPictureRunsItsTimelineAndSendsInteractionAt55s) {
    Load();
    auto* intro = easel->introPainting.get();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(adam->canStand);
    EXPECT_EQ(Clip(), "Paint");
    struct Step {
        double at;
        const char* clip;  // null: not checked
    };
    StepSeconds(0.95 - Now());
    EXPECT_EQ(intro->paintingRenderer->color().a, 0.0f);
    StepSeconds(1.35 - Now());
    EXPECT_GT(intro->paintingRenderer->color().a, 0.99f);
    for (const Step s : {Step{2.05, "Idle"}, Step{3.05, "RightHand_Transition_SwipePaper"}, Step{3.75, "RightHand_SwipePaper"},
                         Step{5.05, "Idle"}}) {
        StepSeconds(s.at - Now());
        EXPECT_EQ(Clip(), s.clip) << s.at;
    }
    EXPECT_NEAR(FirstTime("L055: the IntroPainting is set aside at order 10"), 4.5, 0.05);
    EXPECT_FALSE(adam->canStand);
    EXPECT_TRUE(flow->IsInState("Introduction"));
    StepSeconds(5.55 - Now());
    EXPECT_TRUE(adam->canStand);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_EQ(Clip(), "Think");
    // The intro picture is not counted; the Rabbit comes 8 s after the picture.
    EXPECT_EQ(flow->numPaintingsDone, 0);
    StepSeconds(13.45 - Now());
    EXPECT_FALSE(Logged("L055: the Rabbit inspiration opens"));
    StepSeconds(0.1);
    EXPECT_NEAR(FirstTime("L055: the Rabbit inspiration opens"), 13.5, 0.05);
}

// ---------------------------------------------------------------- input by posture

TEST_F(L055ScenarioTest, InputFollowsThePostureTheLockAndWhetherAdamMayStand) {
    Load();
    ToThinking();
    struct Case {
        EAdamState state;
        bool lockout;
        bool canStand;
        int lineActions;  // from one move
        int tryStands;    // from one interact press
        bool walks;
    };
    const Case cases[] = {
        {EAdamState::Sitting, false, true, 1, 1, false},  {EAdamState::Sitting, false, false, 1, 0, false},
        {EAdamState::Sitting, true, true, 0, 0, false},   {EAdamState::Standing, false, true, 0, 0, true},
        {EAdamState::Standing, true, true, 0, 0, false},  {EAdamState::HoldingItem, false, false, 0, 0, true},
        {EAdamState::HoldingItem, true, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        WaitForInspirationAgainContainer::LiveModel()->AdamState.SetValue(c.state);
        StepSeconds(0.5);
        adam->lockout = c.lockout;
        adam->canStand = c.canStand;
        probe->lineActions = probe->tryStands = 0;
        const float x0 = adam->transform().position().x;
        adam->PerformMove(Vector2(1, 0));
        StepSeconds(0.3);
        adam->PerformMove(Vector2(0, 0));
        const bool walked = std::abs(adam->transform().position().x - x0) > 0.05f;
        adam->PerformInteraction();
        const std::string what = std::string(EngineEnumName(c.state)) + (c.lockout ? " locked" : "") + (c.canStand ? " may stand" : "");
        EXPECT_EQ(probe->lineActions, c.lineActions * 2) << what;  // the move and its release
        EXPECT_EQ(probe->tryStands, c.tryStands) << what;
        EXPECT_EQ(walked, c.walks) << what;
        // Let a bubble sequence a stand request started run out.
        bubble->standBuffered = false;
        StepSeconds(1.5);
    }
}

// ---------------------------------------------------------------- the stools

TEST_F(L055ScenarioTest, StoolsTakePutDownAndSwapAndAdamTurnsByTheFacingPoint) {
    Load();
    ToThinking();
    auto& canStool = *dynamic_cast<StoolInteractable*>(engine::GameObject::Find("PaintCanStool")->GetComponent<StoolInteractable>());
    auto& windowStool = *engine::GameObject::Find("WindowStool")->GetComponent<WindowStoolInteractable>();
    auto* can = canStool.slottedItem.get();
    ASSERT_NE(can, nullptr);
    ASSERT_TRUE(canStool.hasItem);
    Send(Command::SwitchAdamStateCommand(EAdamState::Standing));
    StepSeconds(0.2);
    // Standing, empty-handed, at an empty stool: nothing, no turn.
    windowStool.UseWith(*adam);
    EXPECT_EQ(State(), EAdamState::Standing);
    EXPECT_FALSE(adam->facingBack);
    // Taking: the can in hand (Held); the facing point lies above Adam, but holding he only turns sideways.
    canStool.UseWith(*adam);
    EXPECT_EQ(State(), EAdamState::HoldingItem);
    EXPECT_EQ(adam->heldItem.get(), can);
    EXPECT_EQ(can->location, ELocation::Held);
    EXPECT_FALSE(canStool.hasItem);
    EXPECT_FALSE(adam->facingBack);
    // Putting down on an empty stool: the stool's place, Standing, and then his back turned.
    windowStool.UseWith(*adam);
    EXPECT_EQ(State(), EAdamState::Standing);
    EXPECT_EQ(can->location, ELocation::ByWindow);
    EXPECT_TRUE(windowStool.hasItem);
    EXPECT_EQ(windowStool.slottedItem.get(), can);
    EXPECT_TRUE(adam->facingBack);
    // A swap: Adam holds another item and touches the can's stool: he keeps holding (the can).
    auto& other = engine::GameObject::Create("TestPlant").AddComponent<ItemController>();
    adam->PickupItem(&other);
    EXPECT_EQ(State(), EAdamState::HoldingItem);
    windowStool.UseWith(*adam);
    EXPECT_EQ(State(), EAdamState::HoldingItem);
    EXPECT_EQ(adam->heldItem.get(), can);
    EXPECT_EQ(windowStool.slottedItem.get(), &other);
    EXPECT_EQ(other.location, ELocation::ByWindow);
}

// ---------------------------------------------------------------- the locking bubble

TEST_F(L055ScenarioTest, AReplacedSequenceNeverUnlocksTheReplacingOneDoesAndThenTheBufferedStand) {
    Load();
    ToThinking();
    bubble->CloseBubbles();
    ASSERT_TRUE(StepUntil([&] { return !adam->lockout; }, 3));
    bubble->OpenBubbles();
    StepSeconds(0.05);  // the sequence's first step locks
    EXPECT_TRUE(adam->lockout);
    StepSeconds(0.15);
    Send(Command::TryStandCommand());
    bubble->CloseBubbles();
    StepSeconds(1.2);  // past the opening's end: it was replaced, so it unlocks nothing
    double unlockedAt = -1;
    ASSERT_TRUE(StepUntil([&] { return !adam->lockout; }, 3));
    unlockedAt = Now();
    EXPECT_EQ(State(), EAdamState::Standing);
    EXPECT_GT(unlockedAt, 0);
    EXPECT_FALSE(bubble->standBuffered);
    // Enlarging and shrinking neither lock nor unlock.
    bubble->EnlargeBubble();
    bubble->ShrinkBubble();
    EXPECT_FALSE(adam->lockout);
}

// ---------------------------------------------------------------- the curtain

TEST_F(L055ScenarioTest, ACurtainToggleDuringAFlipIsDroppedOneBeforeTheFlipIsKept) {
    Load();
    auto* up = curtain->curtainUpTransform.get();
    auto* down = curtain->curtainDownTransform.get();
    ASSERT_FALSE(up->gameObject().activeSelf());
    curtain->OnToggleCurtain();
    EXPECT_TRUE(curtain->curtainUp);
    StepSeconds(0.3);  // the flip (0.25 s on) runs
    ASSERT_TRUE(curtain->inPunch);
    curtain->OnToggleCurtain();
    EXPECT_TRUE(curtain->curtainUp);
    StepSeconds(0.2);
    EXPECT_FALSE(curtain->inPunch);
    EXPECT_TRUE(up->gameObject().activeSelf());
    EXPECT_FALSE(down->gameObject().activeSelf());
    // Two toggles before the flip: both flips run, in order, and the pictures end down.
    curtain->OnToggleCurtain();  // down after 0.75 s
    EXPECT_FALSE(curtain->curtainUp);
    StepSeconds(0.1);
    curtain->OnToggleCurtain();  // up after 0.25 s
    StepSeconds(1.2);
    EXPECT_TRUE(curtain->curtainUp);
    EXPECT_TRUE(up->gameObject().activeSelf() != down->gameObject().activeSelf());
}

TEST_F(L055ScenarioTest, PaintFallingWithTheCurtainDownSplattersTheCurtainUpTheCanvasAndUnlocksA0) {
    Load();
    curtain->OnPaintFall();
    StepSeconds(0.35);
    EXPECT_TRUE(curtain->curtainSplatter->gameObject().activeSelf());
    EXPECT_FALSE(curtain->canvasSplatter->gameObject().activeSelf());
    StepSeconds(2.1);
    EXPECT_FALSE(Unlocked("L055_A0"));
    curtain->OnToggleCurtain();
    curtain->OnPaintFall();  // curtainUp already true: the picture is not up yet
    StepSeconds(0.35);
    EXPECT_TRUE(curtain->canvasSplatter->gameObject().activeSelf());
    StepSeconds(1.9);
    EXPECT_FALSE(Logged("Achievement: L055_A0 is unlocked!"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L055_A0"));
}

// ---------------------------------------------------------------- the easel

TEST_F(L055ScenarioTest, SetAsidePicturesTakeOrders10To13) {
    Load();
    const EInspirationType types[] = {EInspirationType::Intro, EInspirationType::Rabbit, EInspirationType::StillLife,
                                      EInspirationType::Duck};
    // The intro picture is set aside by the level itself at 4.5 s.
    StepSeconds(4.6);
    for (int i = 1; i < 4; ++i) Send(Command::SetAsidePaintingCommand(types[i]));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(easel->PaintingOf(types[i])->sortingGroup->sortingOrder(), 10 + i) << i;
    // Each lies over the one before; a picture never materialised stays transparent.
    EXPECT_EQ(easel->PaintingOf(EInspirationType::Duck)->paintingRenderer->color().a, 0.0f);
}

// ---------------------------------------------------------------- items and the window

TEST_F(L055ScenarioTest, ItemsFallOnlyOnOpeningOnlyByTheWindowAndOnlyOnce) {
    Load();
    auto& can = Find<PaintCanController>();
    struct Case {
        ELocation location;
        bool open;
        int falls;
    };
    for (const Case c : {Case{ELocation::AdamStool, true, 0}, Case{ELocation::Held, true, 0}, Case{ELocation::ByDestinationEasel, true, 0},
                         Case{ELocation::ByWindow, false, 0}, Case{ELocation::ByWindow, true, 1}}) {
        can.SetLocation(c.location);
        probe->paintFalls = 0;
        can.OnToggleWindow(Event::NotifyToggleWindowArgs(c.open));
        EXPECT_EQ(probe->paintFalls, c.falls) << EngineEnumName(c.location) << (c.open ? " open" : " close");
    }
    // A can that fell is gone from the window: closing and opening again brings no second fall.
    EXPECT_EQ(can.location, ELocation::Fallen);
    can.OnToggleWindow(Event::NotifyToggleWindowArgs(false));
    can.OnToggleWindow(Event::NotifyToggleWindowArgs(true));
    EXPECT_EQ(probe->paintFalls, 1);
}

TEST_F(L055ScenarioTest, OpeningTheWindowDropsTheStoolsItemAndLocksItsTouchFor2s) {
    Load();
    ToThinking();
    auto& windowStool = *engine::GameObject::Find("WindowStool")->GetComponent<WindowStoolInteractable>();
    auto& can = Find<PaintCanController>();
    windowStool.slottedItem = &can;
    windowStool.hasItem = true;
    can.SetLocation(ELocation::ByWindow);
    Send(Command::ToggleWindowCommand(true));
    EXPECT_FALSE(windowStool.hasItem);
    EXPECT_FALSE(windowStool.interactableTrigger->enabled());
    EXPECT_EQ(probe->paintFalls, 1);
    StepSeconds(1.9);
    EXPECT_FALSE(windowStool.interactableTrigger->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(windowStool.interactableTrigger->enabled());
}

// ---------------------------------------------------------------- the flow

TEST(L055Flow, TheEndingsWaitsAreWholeSeconds) {
    for (const auto& [seconds, ms] : {std::pair{2.0f, 2000}, std::pair{2.5f, 2000}, std::pair{2.9f, 2000}, std::pair{1.0f, 1000}, std::pair{0.5f, 0}})
        EXPECT_EQ(L055LevelFlow::WholeSecondsMs(seconds), ms) << seconds;
}

TEST_F(L055ScenarioTest, TheTimeUpWhilePaintingEndsTheLevelOnceAdamIsFree) {
    Load();
    ToThinking();
    adam->StartPainting(EInspirationType::Rabbit);
    flow->OnLevelTimeUp();
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_TRUE(flow->checkingEnd);
    // Not while he paints (5.5 s), nor while the bubble then opens (locked), but once he is free.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 9));
    EXPECT_GE(Now() - FirstTime("L055: the time is up"), 5.5);
    EXPECT_TRUE(flow->endTriggered);
    flow->TryEndLevel();
    EXPECT_EQ(LinesWith("[State Machine Log] - enter End").size(), 1u);
}

TEST_F(L055ScenarioTest, AnIntroToggleChangesNoCameraAndAnOffHidesANeverShownOne) {
    Load();
    ToThinking();
    Send(Command::ToggleInspirationCommand(EInspirationType::Intro, true));
    EXPECT_FALSE(flow->rabbitInspirationCam->activeSelf());
    flow->stillLifeInspirationCam->SetActive(true);
    Send(Command::ToggleInspirationCommand(EInspirationType::StillLife, false));
    EXPECT_FALSE(flow->stillLifeInspirationCam->activeSelf());
}

}  // namespace
