// Level "L097" played headless and seeded: the season clock (where it stands, the 1 s per take,
// one step per large frame, Winter3 last), the delivery close-up and the camera's shake, the
// deliveries (paused while reading, queued, a read-only view), the table, the newspaper's touch,
// the sudoku's cells, notes and completion wave, the pen's delays, the number bubble, the season
// cross-fades and particle alphas, the ambulance and Julia's car, and a second visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L097/ChooseNumberThinkingBubbleController.h"
#include "Codes/Levels/L097/Container/ViewController/DeliveryController.h"
#include "Codes/Levels/L097/Container/ViewController/SudokuControllers.h"
#include "Codes/Levels/L097/Container/ViewController/TableGroupController.h"
#include "Codes/Levels/L097/Container/ViewController/WindowOutsideController.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Levels/L097/Interaction/NewspaperInteractable.h"
#include "Codes/Levels/L097/L097LevelFlow.h"
#include "Codes/Levels/L097/SudokuPenController.h"
#include "Codes/Levels/L097/WaitJuliaVisitMainActorController.h"
#include "Codes/Levels/L097/L097Fixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L097;
using namespace Codes::Levels::L097::Container::ViewController;
using Codes::Levels::L097::Interaction::NewspaperInteractable;
using Container::WaitJuliaVisitContainer;
using Container::Model::WaitJuliaVisitModel;
using Bubble = ChooseNumberThinkingBubbleController;

// Used for the tolerances of timing checks, so that 2 * kFrame allows about 0.033 s of slip
// between an event and the frame that shows it.
constexpr double kFrame = 1.0 / 60.0;

// Drives the level through its live model, its commands and direct calls to its components'
// handlers, and reads the outcome from the model, the scene objects and the log. Model changes and
// commands take effect at once, so many checks follow them without a step; delayed effects are
// checked by stepping to just before and just after their time.
class L097ScenarioTest : public Tests::Levels::L097::L097Fixture {
protected:
    L097LevelFlow& LevelFlow() { return Find<L097LevelFlow>(); }
    // Goes through Named, which throws when the object or its component is absent, so a wrong
    // index fails the test with the object's name instead of dereferencing null.
    SudokuNumberInteractable& Cell(int i) { return Named<SudokuNumberInteractable>("SudokuCell" + std::to_string(i)); }
    void Deliver(std::vector<ETableItemType> items) {
        // The command carries only a span, so the list is kept in a member that lives as long as
        // the test. When delivered_ grows, its inner vectors are moved and their buffers stay
        // where they are, so spans of earlier deliveries remain valid.
        delivered_.push_back(std::move(items));
        Send(Container::Command::ReceiveDeliveryCommand(std::span<const ETableItemType>(delivered_.back())));
    }
    template <class C>
    void Send(C&& command) {
        LevelFlow().SendWhileLive(std::forward<C>(command));
    }
    // Opens the reading as the newspaper's touch does and waits for the pen.
    void StartReading() {
        // Only HandPickUp is set here; the level itself goes on to PenMove and turns the pen's
        // input on. An ASSERT in a helper returns from the helper alone, so on a timeout the
        // failure is recorded but the calling test runs on.
        Model().SudokuState.SetValue(ESudokuState::HandPickUp);
        ASSERT_TRUE(StepUntil([this] { return Find<SudokuPenController>().IsInputOn(); }, 5.0));
    }
    // Selects the cell as the pen's touch does and confirms `number` with `mode` in the bubble.
    void Answer(int cell, int number, Bubble::EToolMode mode) {
        // The selection comes first because the confirm acts on the selected cell, and a cell
        // accepts it only in PenMove. Number and mode are set before the confirm, which reads both
        // and brings the state back to PenMove, so calls to Answer can follow one another without
        // a step.
        Cell(cell).InteractWith(engine::RaycastHit2D{}, nullptr);
        auto& bubble = Find<Bubble>();
        bubble.currentNumber.SetValue(number);
        bubble.currentMode.SetValue(mode);
        bubble.OnStartPerformInteraction(true);
    }
    std::vector<std::vector<ETableItemType>> delivered_;
};

// The -1 for a missing renderer lies outside the range of an alpha, so a check against 0 or 1
// fails plainly instead of crashing.
float Alpha(const engine::SpriteRenderer* r) { return r ? r->color().a : -1.0f; }

// ---------------------------------------------------------------- the season clock

TEST_F(L097ScenarioTest, TheSeasonClockRunsOnlyInInteractionAndStandsWhileTheHandIsBusy) {
    // LoadLevel is used rather than Load, which would step past the "Introduction" this test has
    // to look at.
    LoadLevel("L097");
    auto& flow = LevelFlow();
    StepSeconds(1.5);  // "Introduction"
    ASSERT_TRUE(flow.IsInState("Introduction"));
    EXPECT_FLOAT_EQ(flow.seasonTimer, flow.seasonTimerMax);
    ASSERT_TRUE(StepUntil([&] { return flow.IsInState("Interaction"); }, 1.0));
    StepSeconds(1.0);
    // The 0.05 s leaves room for a few frames, since the state may change part of a frame away
    // from where the stepping begins.
    EXPECT_NEAR(flow.seasonTimer, flow.seasonTimerMax - 1.0f, 0.05f);
    // Taking the newspaper and opening the photo board each give 1 s; neither lets the clock run.
    const float before = flow.seasonTimer;
    // With the timer at max - 1, the newspaper brings it to max and the photo board to max + 1, so
    // the gift is not capped at seasonTimerMax. The steps of 3 s and 2 s in between would show a
    // clock that still ran.
    Model().HandState.SetValue(EHandState::Newspaper);
    EXPECT_NEAR(flow.seasonTimer, before + 1.0f, 1e-4f);
    StepSeconds(3.0);
    EXPECT_NEAR(flow.seasonTimer, before + 1.0f, 1e-4f);
    Model().HandState.SetValue(EHandState::PhotoBoard);
    EXPECT_NEAR(flow.seasonTimer, before + 2.0f, 1e-4f);
    StepSeconds(2.0);
    EXPECT_NEAR(flow.seasonTimer, before + 2.0f, 1e-4f);
    // Emptying the hand gives no second of its own: before + 2 less the 1 s stepped is before + 1.
    Model().HandState.SetValue(EHandState::Empty);
    StepSeconds(1.0);
    EXPECT_NEAR(flow.seasonTimer, before + 1.0f, 0.05f);
    EXPECT_EQ(Model().Season.Value(), ESeason::Spring1);
}

TEST_F(L097ScenarioTest, ALargeFrameAdvancesOneSeasonAndWinter3IsTheLast) {
    Load();
    auto& flow = LevelFlow();
    // A frame of 5 s with 0.01 s left: one step, and the next season starts full.
    flow.seasonTimer = 0.01f;
    // At this scale a frame of 1/60 s lasts 5 s of game time. The 2.5 s asked for below is half of
    // that, so a single frame covers it. The scale is global and is put back before anything else
    // is stepped.
    engine::Time::SetTimeScale(300.0f);
    StepSeconds(kFrame * 300.0 * 0.5);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Model().Season.Value(), ESeason::Summer1);
    // The roughly 4.99 s by which the frame overshot are dropped, not taken off the new season;
    // carrying them over would leave the timer well below its maximum.
    EXPECT_NEAR(flow.seasonTimer, flow.seasonTimerMax, 0.05f);
    // Fall3 to Winter3: the clock is not reset and nothing follows it.
    Model().Season.SetValue(ESeason::Fall3);
    flow.seasonTimer = 0.01f;
    StepSeconds(0.1);
    EXPECT_EQ(Model().Season.Value(), ESeason::Winter3);
    const float left = flow.seasonTimer;
    // The timer stays at the small negative value it reached when Fall3 ran out. The later
    // equality with `left` shows that it neither counts on nor refills in Winter3.
    EXPECT_LT(left, 0.0f);
    StepSeconds(4.5);  // (Julia's car ends the level 5 s in)
    EXPECT_EQ(Model().Season.Value(), ESeason::Winter3);
    EXPECT_FLOAT_EQ(flow.seasonTimer, left);
    EXPECT_EQ(LinesWith("L097: the season turns to Winter3").size(), 1u);
}

TEST_F(L097ScenarioTest, ADeliveryOpensItsCloseUpAndClosesIt2Point5sLater) {
    Load();
    auto& flow = LevelFlow();
    Deliver({});  // an empty delivery still runs every timing
    // No step lies between the delivery and these checks, so the split target, the groups' places
    // and the hand's input must change within the command itself.
    EXPECT_FLOAT_EQ(flow.LastSplitTarget(), flow.deliveryClipValue);
    EXPECT_FLOAT_EQ(flow.deliveryGroup->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(flow.sudokuGroup->localPosition().x, L097LevelFlow::kGroupOutX);
    EXPECT_FLOAT_EQ(flow.photoBoardGroup->localPosition().x, L097LevelFlow::kGroupOutX);
    auto& hand = Find<WaitJuliaVisitMainActorController>();
    EXPECT_FALSE(hand.IsInputOn());
    // The steps add up from the delivery: 2.45 s and 2.55 s enclose the close-up's end at 2.5 s,
    // then 3.95 s and 4.05 s enclose the return of the hand's input at 4 s.
    StepSeconds(2.45);
    EXPECT_FLOAT_EQ(flow.LastSplitTarget(), flow.deliveryClipValue);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(flow.LastSplitTarget(), 1.0f);
    StepSeconds(1.4);  // the hand's input is off for 4 s
    EXPECT_FALSE(hand.IsInputOn());
    StepSeconds(0.1);
    EXPECT_TRUE(hand.IsInputOn());
}

TEST_F(L097ScenarioTest, TheCameraShakesAfterHalfASecondAndStandsExactlyWhereItStoodAfter) {
    Load();
    auto& cam = LevelFlow().virtualCamera->transform();
    // A copy, not a reference, so it still holds the resting place while the camera moves.
    const auto rest = cam.localPosition();
    Model().PhotoBoardCondition.SetValue(EPhotoBoardCondition::Shake);
    StepSeconds(0.45);
    EXPECT_EQ(cam.localPosition(), rest) << "the shake waits 0.5 s";
    bool moved = false;
    // The condition stores its result in `moved` and stops the stepping at the first displaced
    // frame, so a shake that returns to rest later still counts as seen.
    StepUntil([&] { return moved = !(cam.localPosition() == rest); }, 1.0);
    EXPECT_TRUE(moved);
    StepSeconds(2.6);
    // The comparison is exact, without a tolerance: the shake has to put the stored position back,
    // since adding and subtracting offsets could leave a rounding error that grows with each
    // shake.
    EXPECT_EQ(cam.localPosition(), rest);
}

// ---------------------------------------------------------------- the deliveries and the table

TEST_F(L097ScenarioTest, DeliveriesWaitWhileReadingAndQueueInsteadOfReplacingEachOther) {
    LoadLevel("L097");
    auto& deliveries = Find<DeliveryController>();
    ASSERT_TRUE(deliveries.isDeliveryPending) << "Spring1's delivery is pending from the start";
    // Taking the newspaper before that moment would be undone by the hand's own Empty, and nothing
    // would hold the delivery back.
    StepSeconds(0.5);  // (the hand's first None sends Empty 0.25 s in)
    Model().HandState.SetValue(EHandState::Newspaper);
    StepSeconds(8.0);
    EXPECT_TRUE(deliveries.isDeliveryPending) << "the newspaper in the hand holds the handover";
    EXPECT_FALSE(Logged("L097: a delivery of"));
    // Summer1's delivery comes while Spring1's still waits: it queues.
    Model().Season.SetValue(ESeason::Summer1);
    // The count covers what waits behind the pending delivery, so Spring1's own is not part of it.
    EXPECT_EQ(deliveries.QueuedCount(), 1);
    Model().HandState.SetValue(EHandState::Empty);
    // Both handovers must come by themselves once the hand is empty. Their order and size are then
    // read from the log: one item for Spring1, two for Summer1, at least kMinWait apart.
    ASSERT_TRUE(StepUntil([&] { return LinesWith("L097: a delivery of").size() == 2; }, 11.0));
    const auto lines = LinesWith("L097: a delivery of");
    EXPECT_NE(lines[0].text.find("of 1 items"), std::string::npos) << "Spring1's newspaper first";
    EXPECT_NE(lines[1].text.find("of 2 items"), std::string::npos) << "then Summer1's two things";
    EXPECT_GE(lines[1].time - lines[0].time, DeliveryController::kMinWait - 0.05);
    // The event's items are a read-only view of the delivery's own list.
    using Items = decltype(Container::Event::NotifyReceiveDeliveryArgs::items);
    // Checked at compile time: a handler of the event that tried to write through the span would
    // not build.
    static_assert(std::is_const_v<typename Items::element_type>);
}

TEST_F(L097ScenarioTest, TheTableStartsBareAndShowsADeliveryFourSecondsOnTheNewspaperAlone) {
    Load();
    // Left pending, that delivery could arrive during the steps below and light the newspaper or
    // turn on its collider, spoiling the checks.
    Find<DeliveryController>().isDeliveryPending = false;  // Spring1's own newspaper stays away
    auto& table = Find<TableGroupController>();
    auto& paper = Find<NewspaperInteractable>();
    for (auto& pair : table.typeSpritePairs) EXPECT_FLOAT_EQ(Alpha(pair.spriteRenderer.get()), 0.0f);
    EXPECT_FALSE(paper.newsCollider->enabled()) << "the newspaper cannot be touched before it came";
    // Gives -1 for a type that has no pair in the table, so a missing entry fails both the check
    // for hidden and the check for shown.
    auto alphaOf = [&](ETableItemType t) {
        for (auto& pair : table.typeSpritePairs)
            if (pair.tableItemType == t) return Alpha(pair.spriteRenderer.get());
        return -1.0f;
    };
    Deliver({ETableItemType::PhotoKimono, ETableItemType::SouvenirDaruma});
    // Nothing shows at 3.95 s. At 5.05 s, after the 4 s wait and a 1 s fade, both delivered things
    // are fully visible, while PhotoParty, which was not delivered, stays at 0.
    StepSeconds(3.95);
    EXPECT_FLOAT_EQ(alphaOf(ETableItemType::PhotoKimono), 0.0f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(alphaOf(ETableItemType::PhotoKimono), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(ETableItemType::SouvenirDaruma), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(ETableItemType::PhotoParty), 0.0f);
    // The newspaper with other things: the newspaper alone; its touch after its 1 s fade.
    Deliver({ETableItemType::PhotoEatIce, ETableItemType::Newspaper});
    // At 4.5 s the newspaper is still fading in and cannot be touched; at 5.1 s the fade is over
    // and the collider is on. PhotoEatIce came in the same delivery and stays hidden.
    StepSeconds(4.5);
    EXPECT_FALSE(paper.newsCollider->enabled());
    StepSeconds(0.6);
    EXPECT_TRUE(paper.newsCollider->enabled());
    EXPECT_FLOAT_EQ(alphaOf(ETableItemType::PhotoEatIce), 0.0f);
}

TEST_F(L097ScenarioTest, TheNewspaperIsTakenOnlyWithAnEmptyHandNoSudokuAndBeforeWinter3) {
    struct Case {
        EHandState hand;
        ESudokuState sudoku;
        ESeason season;
        bool taken;
    };
    // The first row meets every condition; each further row breaks just one of them, so a refusal
    // can be traced to that condition.
    const Case cases[] = {
        {EHandState::Empty, ESudokuState::None, ESeason::Spring1, true},
        {EHandState::Duster, ESudokuState::None, ESeason::Spring1, false},
        {EHandState::Empty, ESudokuState::HandPutDown, ESeason::Spring1, false},
        {EHandState::Empty, ESudokuState::None, ESeason::Winter3, false},
    };
    Load();
    auto& paper = Find<NewspaperInteractable>();
    for (const auto& c : cases) {
        // The sudoku state goes first because it can change the hand as well: HandPickUp puts the
        // newspaper in it. Set in the other order, the row's hand could be overwritten.
        Model().SudokuState.SetValue(c.sudoku);
        Model().HandState.SetValue(c.hand);
        Model().Season.SetValue(c.season);
        paper.InteractWith(engine::RaycastHit2D{}, nullptr);
        EXPECT_EQ(Model().SudokuState.Value() == ESudokuState::HandPickUp, c.taken) << static_cast<int>(c.hand) << " " << static_cast<int>(c.season);
        // Puts back what a successful touch changed, so the next row does not start in HandPickUp.
        // No time is stepped inside the loop, so delayed reactions cannot mix the rows.
        Model().SudokuState.SetValue(ESudokuState::None);
        Model().HandState.SetValue(EHandState::Empty);
    }
}

// ---------------------------------------------------------------- the sudoku

TEST(L097SudokuCell, ReadsOneDigitAsItsSolutionAndPlacesNotesLikeAKeypad) {
    // Spaces around the digit are ignored and 0 stands for "no solution", which is why "0" itself,
    // two digits, a sign, a letter and an empty label all give 0.
    const std::pair<const char*, int> labels[] = {{"3", 3}, {" 7 ", 7}, {"9", 9}, {"0", 0}, {"10", 0}, {"x", 0}, {"", 0}, {"-1", 0}};
    for (const auto& [text, digit] : labels) EXPECT_EQ(SudokuNumberInteractable::ParseSolution(text), digit) << '"' << text << '"';
    // The digits fill a 3 by 3 grid from the top left with a spacing of 0.5: for 7 the column is
    // (7 - 1) % 3 = 0 and the row (7 - 1) / 3 = 2, which gives x = -0.5 and y = -0.5; 5 falls on
    // the centre.
    const std::pair<int, engine::Vector3> notes[] = {{1, {-0.5f, 0.5f, 0}}, {5, {0, 0, 0}}, {9, {0.5f, -0.5f, 0}}, {3, {0.5f, 0.5f, 0}}, {7, {-0.5f, -0.5f, 0}}};
    for (const auto& [n, at] : notes) EXPECT_EQ(SudokuNumberInteractable::NotePosition(n), at) << n;
}

TEST_F(L097ScenarioTest, ACellLabelThatIsNoDigitIsRefusedAtLoadWithAnErrorNamingTheCell) {
    // The label is changed in the callback given to LoadLevel because the cell reads and then
    // clears its label at set-up; a change made later would not reach the solution.
    LoadLevel("L097", [] {
        auto* go = engine::GameObject::Find("SudokuCell0");
        ASSERT_TRUE(go);
        go->GetComponent<engine::WorldText>()->SetText("x");
    });
    StepSeconds(0.5);
    auto& cell = Cell(0);
    EXPECT_FALSE(cell.HasSolution());
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find("SudokuCell0"), std::string::npos) << Errors().front();
    // With its collider off, a cell without a solution cannot be picked by touch.
    EXPECT_FALSE(cell.gameObject().GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(Cell(1).HasSolution()) << "the other cell is untouched";
}

TEST_F(L097ScenarioTest, CellsTakeDigitsNotesAndErasesOnlyWhenSelected) {
    Load();
    StartReading();
    auto& c0 = Cell(0);
    EXPECT_EQ(c0.correctNumber, 3);
    EXPECT_EQ(c0.numberText->text(), "") << "the label is cleared at set-up";
    // Not in PenMove: a touch does nothing.
    Model().SudokuState.SetValue(ESudokuState::ChooseNumber);
    Model().SudokuState.SetValue(ESudokuState::PenMove);
    Model().SudokuState.SetValue(ESudokuState::HandPutDown);
    c0.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_FALSE(c0.isSelected);
    Model().SudokuState.SetValue(ESudokuState::PenMove);
    // The right digit, then a note makes it wrong; notes stack; an erase clears both.
    Answer(0, 3, Bubble::EToolMode::ChooseNumber);
    EXPECT_TRUE(c0.IsCorrectNumber());
    EXPECT_EQ(c0.numberText->text(), "3");
    // The same note twice gives two note objects; a repeat is neither ignored nor taken as a
    // switch that removes the first.
    Answer(0, 5, Bubble::EToolMode::AddNote);
    Answer(0, 5, Bubble::EToolMode::AddNote);
    EXPECT_FALSE(c0.IsCorrectNumber());
    EXPECT_EQ(c0.numberText->text(), "");
    ASSERT_EQ(c0.noteObjects.size(), 2u);
    EXPECT_EQ(c0.noteObjects[0]->transform().localPosition(), engine::Vector3(0, 0, 0));
    Answer(0, 4, Bubble::EToolMode::ChooseNumber);
    EXPECT_FALSE(c0.IsCorrectNumber());
    EXPECT_TRUE(c0.noteObjects.empty()) << "a written digit drops the notes";
    // The number passed along with Erase has no effect: 1 is not written.
    Answer(0, 1, Bubble::EToolMode::Erase);
    EXPECT_EQ(c0.numberText->text(), "");
    EXPECT_FALSE(c0.isSelected);
    // A choice with no selected cell changes nothing.
    Find<Bubble>().currentMode.SetValue(Bubble::EToolMode::ChooseNumber);
    // Sent past the bubble, with no cell selected since the erase. It carries cell 0's right
    // digit, so a write to the last used cell would show in its text.
    Send(Container::Command::ChooseSudokuNumberCommand(3));
    EXPECT_EQ(c0.numberText->text(), "");
    EXPECT_FALSE(Logged("L097: the sudoku is solved"));
}

TEST_F(L097ScenarioTest, TheCompletionWaveRunsOverTheCellsThenTheCrowdsCheerAndSettle) {
    Load();
    StartReading();
    auto& page = Find<SudokuGroupController>();
    const std::size_t n = page.numbers.size();
    ASSERT_EQ(n, 2u);
    Answer(0, 3, Bubble::EToolMode::ChooseNumber);
    EXPECT_FALSE(Logged("L097: the sudoku is solved")) << "one right cell of two plays nothing";
    // The cheer may change the crowds' sprites, so the present ones are kept to compare with after
    // the crowds have settled.
    std::vector<std::shared_ptr<engine::Sprite>> before;
    for (auto& c : page.crowds) before.push_back(c->crowdRenderer->sprite());
    // 7 is cell 1's solution, and with cell 0 already right this answer completes the page; the
    // log line is there before any frame is stepped.
    Answer(1, 7, Bubble::EToolMode::ChooseNumber);
    ASSERT_TRUE(Logged("L097: the sudoku is solved"));
    const double solved = LinesWith("L097: the sudoku is solved").front().time;
    // The first check mark at once; the second one wait later (at least a frame).
    StepSeconds(kFrame);
    EXPECT_GT(Alpha(page.numbers[0]->checkMarkRenderer.get()), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(page.numbers[1]->checkMarkRenderer.get()), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Logged("L097: the newspaper's crowds cheer"); }, 1.0));
    const double cheer = LinesWith("L097: the newspaper's crowds cheer").front().time;
    // Two cells at 0.02 s each make 0.04 s, but a wait ends only on a frame, so up to two frames
    // more are allowed. The next check sets the lower bound: one whole frame per cell, about 0.033
    // s, so the waits cannot collapse into a single frame.
    EXPECT_NEAR(cheer - solved, static_cast<double>(n) * 0.02, 2 * kFrame);
    EXPECT_GE(cheer - solved, static_cast<double>(n) * kFrame);
    StepSeconds(0.3);
    for (auto& c : page.crowds) EXPECT_GT(c->transform().localScale().y, 1.0f);
    // By about 1.6 s after the cheer's start, scale, rotation and sprite must be back where they
    // were, and the check marks faded out again.
    StepSeconds(1.3);
    for (std::size_t i = 0; i < page.crowds.size(); ++i) {
        auto& t = page.crowds[i]->transform();
        EXPECT_NEAR(t.localScale().y, 1.0f, 1e-4f);
        EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f);
        EXPECT_EQ(page.crowds[i]->crowdRenderer->sprite(), before[i]);
    }
    for (auto& cell : page.numbers) EXPECT_NEAR(Alpha(cell->checkMarkRenderer.get()), 0.0f, 1e-4f);
}

TEST_F(L097ScenarioTest, ThePenTakesTheInputAfterItsDelaysAndStartsFromHomeOnEveryReading) {
    Load();
    auto& pen = Find<SudokuPenController>();
    const auto home = pen.startLocalPosition;
    // Moves the pen away on purpose; otherwise a pen that was never sent home would pass the check
    // as well.
    pen.transform().SetLocalPosition({3, 3, 0});
    Model().SudokuState.SetValue(ESudokuState::HandPickUp);
    Model().SudokuState.SetValue(ESudokuState::PenMove);
    EXPECT_EQ(pen.transform().localPosition(), home);
    struct Case {
        const char* what;
        bool touched;
        double delay;
    };
    StepSeconds(1.45);
    EXPECT_FALSE(pen.IsInputOn());
    StepSeconds(0.1);
    EXPECT_TRUE(pen.IsInputOn()) << "1.5 s after the newspaper was taken up";
    // The order matters: lastTouchedItem stays set once it has been assigned, so the row that
    // needs it empty has to run first. With no item touched the pen waits 0.5 s, after a touched
    // one 0.3 s.
    const Case answers[] = {{"no item ever touched", false, 0.5}, {"after a touched cell's wiggle", true, 0.3}};
    for (const auto& c : answers) {
        if (c.touched) pen.lastTouchedItem = &Cell(0);
        Model().SudokuState.SetValue(ESudokuState::ChooseNumber);
        EXPECT_FALSE(pen.IsInputOn()) << c.what;
        Model().SudokuState.SetValue(ESudokuState::PenMove);
        // Each delay is enclosed by 0.05 s on both sides: for 0.3 s, the input is off at 0.25 s
        // and on at 0.35 s.
        StepSeconds(c.delay - 0.05);
        EXPECT_FALSE(pen.IsInputOn()) << c.what;
        StepSeconds(0.1);
        EXPECT_TRUE(pen.IsInputOn()) << c.what;
    }
    // A second tap during the wiggle starts it again from a zero rotation.
    pen.PerformInteraction(true);
    StepSeconds(0.05);
    pen.PerformInteraction(true);
    EXPECT_NEAR(pen.handPivot->localEulerAngles().z, 0.0f, 1e-4f);
    StepSeconds(0.25);
    EXPECT_NEAR(pen.handPivot->localEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(L097ScenarioTest, TheBubbleWrapsTheNumberNotTheToolAndItsFirstConfirmAddsNoteOne) {
    Load();
    StartReading();
    auto& bubble = Find<Bubble>();
    EXPECT_FALSE(bubble.IsInputOn()) << "closed, the bubble takes no press";
    Cell(0).InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_TRUE(bubble.IsInputOn());
    // The first confirm without changes: the note 1.
    bubble.OnStartPerformInteraction(true);
    ASSERT_EQ(Cell(0).noteObjects.size(), 1u);
    EXPECT_EQ(Cell(0).noteObjects[0]->GetComponentInChildren<engine::WorldText>()->text(), "1");
    EXPECT_EQ(Model().SudokuState.Value(), ESudokuState::PenMove);
    struct Case {
        int from;
        bool up;
        int to;
    };
    // The number runs in a ring from 1 to 9: up from 9 gives 1 and down from 1 gives 9, so 0 and
    // 10 are never offered. The display must follow each change.
    const Case numbers[] = {{9, true, 1}, {1, false, 9}, {4, true, 5}, {4, false, 3}};
    for (const auto& c : numbers) {
        bubble.currentNumber.SetValue(c.from);
        c.up ? bubble.OnStartPerformUp(true) : bubble.OnStartPerformDown(true);
        EXPECT_EQ(bubble.currentNumber.Value(), c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(bubble.numberDisplay->text(), std::to_string(c.to));
    }
    // The tools stand in a row, AddNote, ChooseNumber, Erase, and stop at its ends: right of Erase
    // stays Erase, left of AddNote stays AddNote. One step right from AddNote is ChooseNumber,
    // whose circle alone of the two checked is then active.
    bubble.currentMode.SetValue(Bubble::EToolMode::Erase);
    bubble.OnStartPerformRight(true);
    EXPECT_EQ(bubble.currentMode.Value(), Bubble::EToolMode::Erase);
    bubble.currentMode.SetValue(Bubble::EToolMode::AddNote);
    bubble.OnStartPerformLeft(true);
    EXPECT_EQ(bubble.currentMode.Value(), Bubble::EToolMode::AddNote);
    bubble.OnStartPerformRight(true);
    EXPECT_EQ(bubble.currentMode.Value(), Bubble::EToolMode::ChooseNumber);
    EXPECT_TRUE(bubble.writeCircle->gameObject().activeSelf());
    EXPECT_FALSE(bubble.noteCircle->gameObject().activeSelf());
}

TEST_F(L097ScenarioTest, TheHandReadsAtItsPlaceUntilTheNewspaperIsBackAndThenGetsTheInput) {
    Load();
    auto& hand = Find<WaitJuliaVisitMainActorController>();
    // The hand takes the newspaper as soon as the sudoku state changes, with no frame between.
    Model().SudokuState.SetValue(ESudokuState::HandPickUp);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Newspaper);
    StepSeconds(2.1);
    EXPECT_EQ(Model().SudokuState.Value(), ESudokuState::PenMove);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, hand.readNewspaperX);
    EXPECT_NEAR(hand.transform().localEulerAngles().z, 0.0f, 1e-4f) << "no tilt while reading";
    Model().SudokuState.SetValue(ESudokuState::HandPutDown);
    ASSERT_TRUE(StepUntil([&] { return Model().SudokuState.Value() == ESudokuState::None; }, 2.5));
    // Counted from the return to None, 0.2 s and 0.3 s enclose the emptying of the hand at 0.25 s.
    // The input comes back later: it is still off at 1.7 s and on at 1.85 s.
    StepSeconds(0.2);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Newspaper);
    StepSeconds(0.1);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Empty) << "0.25 s after the newspaper is back";
    StepSeconds(1.4);
    EXPECT_FALSE(hand.IsInputOn());
    StepSeconds(0.15);
    EXPECT_TRUE(hand.IsInputOn());
}

// ---------------------------------------------------------------- the window

TEST_F(L097ScenarioTest, TheSeasonPicturesStartAtOnceAndCrossFadeOverOneSecond) {
    // No time is stepped before the first checks, so the starting season's picture must be set
    // outright, not faded in.
    LoadLevel("L097");
    auto& window = Find<WindowOutsideController>();
    auto spriteAlpha = [](SeasonalSpritesFade* f) { return Alpha(f->spriteRenderers.front().get()); };
    EXPECT_FLOAT_EQ(spriteAlpha(window.springSprites.get()), 1.0f);
    for (auto* f : {window.summerSprites.get(), window.fallSprites.get(), window.winterSprites.get()}) EXPECT_FLOAT_EQ(spriteAlpha(f), 0.0f);
    Model().Season.SetValue(ESeason::Summer1);
    StepSeconds(0.5);
    const float in = spriteAlpha(window.summerSprites.get()), out = spriteAlpha(window.springSprites.get());
    // The bounds are wide so that an eased fade passes too; the sum of 1 is the strict part, as it
    // holds at every moment only if both pictures follow the same curve.
    EXPECT_GT(in, 0.2f);
    EXPECT_LT(in, 0.9f);
    EXPECT_NEAR(in + out, 1.0f, 1e-3f) << "the same fade in and out";
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(spriteAlpha(window.summerSprites.get()), 1.0f);
    EXPECT_FLOAT_EQ(spriteAlpha(window.springSprites.get()), 0.0f);
}

TEST_F(L097ScenarioTest, TheLivingParticlesOfAShownPictureKeepTheirFullAlpha) {
    LoadLevel("L097");
    auto& window = Find<WindowOutsideController>();
    StepSeconds(3.0);  // snow is alive; the start's 1 s fade to spring has ended
    Model().Season.SetValue(ESeason::Winter1);
    StepSeconds(0.5);
    auto& snow = *window.winterSprites->particleSystems.front();
    // Sized to the system's own maximum, so that GetParticles has room for all living particles.
    std::vector<engine::Particle> particles(static_cast<std::size_t>(snow.main.maxParticles));
    StepSeconds(0.55);  // the fade has reached 1
    const int count = snow.GetParticles(particles);
    ASSERT_GT(count, 0);
    // Counts the particles that have become visible, so that the loop below cannot pass on an
    // empty set.
    int older = 0;
    for (int i = 0; i < count; ++i)
        if (particles[static_cast<std::size_t>(i)].startColor.a > 0.0f) ++older;
    ASSERT_GT(older, 0);
    for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(particles[static_cast<std::size_t>(i)].startColor.a, 1.0f) << i;
    // The start colour must reach full alpha too, or particles emitted after the fade would be
    // born transparent.
    EXPECT_FLOAT_EQ(snow.main.startColor.color().a, 1.0f);
    // The faded-out spring's particles are at 0, their colour bytes kept.
    auto& blossom = *window.springSprites->particleSystems.front();
    const int bc = blossom.GetParticles(particles);
    for (int i = 0; i < bc; ++i) EXPECT_FLOAT_EQ(particles[static_cast<std::size_t>(i)].startColor.a, 0.0f);
}

TEST_F(L097ScenarioTest, TheAmbulanceComesFromSummer2After3FreeSecondsOnlyWithTheBoardOnTheWall) {
    Load();
    auto& window = Find<WindowOutsideController>();
    // Longer than the 3 s the ambulance needs, so a count that began before Summer2 would already
    // be over.
    StepSeconds(4.0);
    EXPECT_FALSE(window.AmbulanceWatching()) << "nothing before Summer2";
    Model().Season.SetValue(ESeason::Summer2);
    // Only time with a free hand counts: 1.5 s here, none of the 5 s with the newspaper, then 1.4
    // s more make 2.9 s and the last 0.2 s pass the 3 s mark.
    StepSeconds(1.5);
    Model().HandState.SetValue(EHandState::Newspaper);
    StepSeconds(5.0);
    EXPECT_FALSE(window.AmbulanceDriven()) << "the count waits while Adam reads";
    Model().HandState.SetValue(EHandState::Empty);
    StepSeconds(1.4);
    EXPECT_FALSE(window.AmbulanceDriven());
    StepSeconds(0.2);
    EXPECT_TRUE(window.AmbulanceDriven()) << "1.5 s + 1.5 s of free time";
    // The ambulance's drive is also what sets the photo board shaking.
    EXPECT_EQ(Model().PhotoBoardCondition.Value(), EPhotoBoardCondition::Shake);
}

TEST_F(L097ScenarioTest, TheAmbulanceNeverDrivesWhenTheBoardIsOffTheWallAtSummer2) {
    Load();
    auto& window = Find<WindowOutsideController>();
    // Set before the season changes, because the board's place is looked at when Summer2 begins.
    // The 6 s that follow are twice the ambulance's wait.
    Model().PhotoBoardCondition.SetValue(EPhotoBoardCondition::OnDesk);
    Model().Season.SetValue(ESeason::Summer2);
    StepSeconds(6.0);
    EXPECT_FALSE(window.AmbulanceDriven());
}

TEST_F(L097ScenarioTest, JuliasCarArrives5sAfterWinter3AndEndComesAfterTheWheelsStop) {
    Load();
    auto& window = Find<WindowOutsideController>();
    Model().Season.SetValue(ESeason::Winter3);
    StepSeconds(4.9);
    EXPECT_FALSE(Flow()->IsInState("End"));
    for (auto& w : window.juliaCarWheelRotateControls) EXPECT_TRUE(w->enabled());
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 0.3));
    // Measured from the log line of the car's start to the present moment, which is the frame in
    // which "End" was reached.
    EXPECT_NEAR(Now() - LinesWith("L097: Julia's car drives up").front().time, 5.0, 2 * kFrame);
    // Wheels that still turned at the end would spin under a standing car, so they must be off by
    // the time "End" is seen.
    for (auto& w : window.juliaCarWheelRotateControls) EXPECT_FALSE(w->enabled());
    EXPECT_FLOAT_EQ(window.juliaCar->localPosition().x, window.juliaCarTargetX);
}

// ---------------------------------------------------------------- the duster's strokes

// The dust canvas over the family photo joins the scene with the duster; here a scratch set stands
// for it, so that the hand's strokes with the duster held can be seen.
TEST_F(L097ScenarioTest, WithTheDusterHeldAPressStartsAStrokeAndAReleaseOrADeliveryEndsIt) {
    LoadLevel("L097", [] {
        auto& module = engine::GameObject::Create("TestDustCanvas");
        module.SetActive(false);  // awake once its parts are set, as a built scene's objects are
        auto& surface = Scenes::Templates::Place("TestDustSurface", &module.transform(), {5.0f, 4.5f, 0});
        surface.AddComponent<engine::SpriteRenderer>();
        auto paint = [](int, int, int, int) { return engine::Color(0.6f, 0.6f, 0.6f, 1); };
        auto dust = engine::Sprite::Create(Scenes::Templates::PaintedPicture("test_dust_grey", 50, 38, paint), {0, 0, 50, 38}, {0.5f, 0.5f}, 20.0f);
        auto& manager = Scenes::Templates::SpriteScratchSet(module, surface, engine::Camera::main(),
                                                            Codes::Modules::ScratchPaint::Core::ScratchQuality::Low, false);
        manager.scratchSurfaceSprite = dust;
        manager.eraseTexture = Scenes::Templates::PaintedPicture("test_dust_brush", 16, 16, paint);
        module.SetActive(true);
    });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3.0));
    // A delivery ends a stroke and turns the hand's input off, so Spring1's must not arrive in the
    // middle of the presses below.
    Find<DeliveryController>().isDeliveryPending = false;
    auto& hand = Find<WaitJuliaVisitMainActorController>();
    ASSERT_TRUE(hand.scratchManager) << "the hand finds the scene's scratch painter";
    auto& painter = *hand.scratchManager;
    // Counts a missing canvas as not stroking, so it can be asked before a first stroke has begun.
    auto stroking = [&painter] { return painter.canvas && painter.canvas->isPainting; };
    auto& swing = *hand.handPivotSwingControl;
    EXPECT_FALSE(swing.enabled());
    hand.transform().SetLocalPosition({5.0f, 3.6f, 0});  // the duster's tip over the photo
    StepSeconds(kFrame);
    hand.PerformInteraction(true);
    EXPECT_FALSE(stroking()) << "an empty hand does not draw";
    // Taking the duster starts nothing by itself; the earlier press was made with an empty hand,
    // so a new one is needed.
    Model().HandState.SetValue(EHandState::Duster);
    EXPECT_EQ(hand.handRenderer->sprite(), hand.dusterHandSprite);
    hand.PerformInteraction(true);
    EXPECT_TRUE(stroking()) << (Errors().empty() ? std::string() : Errors().front());
    EXPECT_TRUE(swing.enabled());
    StepSeconds(0.3);
    hand.PerformInteraction(false);
    EXPECT_FALSE(stroking());
    // Gives the swing time to turn back, since the release ends the stroke at once but not the
    // tilt.
    StepSeconds(0.5);
    EXPECT_NEAR(swing.transform().localEulerAngles().z, 0.0f, 1e-3f) << "the swing is turned back after the release";
    // A delivery during a stroke ends it.
    hand.PerformInteraction(true);
    ASSERT_TRUE(stroking());
    // Even with no items, a delivery stops the stroke and shuts off the hand's input within the
    // command, without waiting for a release.
    Deliver({});
    EXPECT_FALSE(stroking());
    EXPECT_FALSE(hand.IsInputOn());
    // Putting the duster back: the plain hand, the swing off.
    Model().HandState.SetValue(EHandState::Empty);
    EXPECT_EQ(hand.handRenderer->sprite(), hand.defaultHandSprite);
    EXPECT_FALSE(swing.enabled());
}

// ---------------------------------------------------------------- a second visit

TEST_F(L097ScenarioTest, ASecondVisitStartsFromAFreshModelNotFromTheThirdWinter) {
    Load();
    Model().Season.SetValue(ESeason::Winter3);
    Model().HandState.SetValue(EHandState::Duster);
    // Loads the level again within the same test, so anything kept from the first visit outside
    // its scene would show in the season and the hand read before any step.
    LoadLevel("L097");
    EXPECT_EQ(Model().Season.Value(), ESeason::Spring1);
    EXPECT_EQ(Model().HandState.Value(), EHandState::Empty);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3.0));
    // Longer than the 5 s after which Julia's car would end the level, so a Winter3 left over from
    // the first visit would have reached "End" by now.
    StepSeconds(6.0);
    EXPECT_FALSE(Flow()->IsInState("End"));
    EXPECT_TRUE(Find<NewspaperInteractable>().gameObject().activeInHierarchy());
}

}  // namespace
