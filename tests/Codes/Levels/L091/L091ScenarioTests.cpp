// Level "L091" played headless: the countdown's texts and its one finish, the shake impulses and
// the wake window as tables, the sheet judging table, the tracing game's Active turned at once
// into Asleep (every listener locked), a sheet finished during sleep and replaced, the mended
// faults (a finished game that blocked waking or kept the tracing camera on the empty desk, a
// second finish report, a stale pending sleep, a sheet reporting again and again, a failed split,
// a second visit) and the three sheets written as pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/L091/AdamInStudioMainActorController.h"
#include "Codes/Levels/L091/Container/ViewController/CountdownController.h"
#include "Codes/Levels/L091/Container/ViewController/DeskPropControllers.h"
#include "Codes/Levels/L091/Container/ViewController/TracingGameController.h"
#include "Codes/Levels/L091/Container/ViewController/TracingHandControllers.h"
#include "Codes/Levels/L091/Container/ViewController/TracingPaperControllers.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "Codes/Levels/L091/L091LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/frame/FrameRender.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/tween/Tweens.h"
#include "support/TestPaths.h"

namespace {

using namespace Codes::Levels::L091;
using namespace Codes::Levels::L091::Container::ViewController;
using Codes::Levels::L091::Container::WaitInStudioContainer;
namespace Command = Codes::Levels::L091::Container::Command;

// The helpers look up the model and the controllers on each call instead of keeping them, because
// several tests load the level more than once in one body.
class L091ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The ASSERT macros return from the function they stand in, so this helper must return void. A
    // failed one ends the helper alone and the calling test runs on.
    void Load(const std::string& scene = "L091") {
        LoadLevel(scene);
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    // The live model is dereferenced unchecked, so a level has to be loaded before this or any
    // helper that reads the model is used.
    Container::Model::AdamInStudioModel& Model() { return *WaitInStudioContainer::LiveModel(); }
    TracingGameController& Game() { return Find<TracingGameController>(); }
    AdamInStudioMainActorController& Adam() { return Find<AdamInStudioMainActorController>(); }
    // This helper and the next three use the tracing game merely as a sender. The commands are the
    // same ones that the level's own controllers would issue.
    void SetAdam(EAdamState s) { Game().Send<Command::SwitchAdamStateCommand>(s); }
    void SetGame(ETracingGameState s) { Game().Send<Command::SwitchTracingGameStateCommand>(s); }
    void Report(bool completed) { Game().Send<Command::FinishTraceCommand>(completed); }
    // Each report names the bear sheet, so this fits tests whose live sheet is the bear. The other
    // sheets are filled by the moving hand instead.
    void Fill(EZoneType type) { Game().Send<Command::FillTracingZoneCommand>(type, EPattern::Bear); }
    ETracingGameState GameState() { return Model().TracingGameState.Value(); }
    // Shakes Adam with move inputs, `gaps` seconds apart.
    void Shakes(const std::vector<double>& gaps, engine::Vector2 direction = {1, 0}) {
        // The first shake comes before any gap, so there is one more shake than there are gaps:
        // four gaps make five shakes.
        Adam().OnPerformMove(direction);
        for (double gap : gaps) {
            StepSeconds(gap);
            Adam().OnPerformMove(direction);
        }
        StepSeconds(0.05);
    }
    // Wakes Adam and starts the game: Active with the bear sheet live.
    void StartTracing() {
        // Adam passes through Awake on his way to Tracing. The game then needs some seconds before
        // it is Active, so the wait is bounded at 8 s instead of being a fixed step.
        SetAdam(EAdamState::Awake);
        SetAdam(EAdamState::Tracing);
        ASSERT_TRUE(StepUntil([this] { return GameState() == ETracingGameState::Active; }, 8.0));
    }
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
    // Joined into a failed assertion's message, this shows the whole timed log, from which the
    // order of the state changes can be read.
    std::string Dump() const {
        std::string out;
        for (const auto& l : Lines()) out += std::to_string(l.time) + " " + l.text + "\n";
        return out;
    }
};

TEST_F(L091ScenarioTest, TheCountdownShowsWholeSecondsFinishesOnceAndTypesTheClosingText) {
    // LoadLevel is called directly because Load would run on to "Interaction", past the moment
    // when the text still shows the full minute.
    LoadLevel("L091");
    auto& countdown = Find<CountdownController>();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Introduction"); }, 2.0));
    StepSeconds(1.0 / 60);
    EXPECT_EQ(countdown.countdownText->text(), "60");
    EXPECT_EQ(countdown.newYearText->text(), "");
    // With 0.9 s or slightly less left the text still reads "1": the remaining time is rounded up,
    // so "0" appears when nothing is left.
    ASSERT_TRUE(StepUntil([&] { return countdown.countdownTimer <= 0.9f; }, 60.0));
    EXPECT_EQ(countdown.countdownText->text(), "1");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 2.0));
    const auto ends = LinesWith("enter End");
    ASSERT_EQ(ends.size(), 1u);
    // The finish is noticed on a frame, so it may be off by one frame of 1/60 s. The extra 0.001
    // absorbs rounding.
    EXPECT_NEAR(ends[0].time, 60.0, 1.0 / 60 + 1e-3);
    EXPECT_EQ(countdown.countdownText->text(), "0");
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::ForcedSleeping);
    // One character in the first frame after zero, then one each 0.2 s ("Exit" comes 3 s after).
    EXPECT_EQ(countdown.fullNewYearText, "Happy New Year!");
    const int first = countdown.newYearTextLength;
    EXPECT_LE(first, 1);
    StepSeconds(1.0);
    // One second at 0.2 s a character gives 5 more characters. The tolerance of 1 covers a
    // character that falls on either side of the measured frames.
    EXPECT_NEAR(countdown.newYearTextLength - first, 5, 1);
    // The text has 15 characters. After the first, the other 14 need 14 x 0.2 = 2.8 s, and 1.0 +
    // 1.85 = 2.85 s lies just past that and still before "Exit".
    StepSeconds(1.85);
    EXPECT_EQ(countdown.newYearText->text(), "Happy New Year!");
}

// The countdown's finish ends the level only from "Interaction": one that came during
// "Introduction" is let pass, and the level plays on.
TEST_F(L091ScenarioTest, AFinishBeforeInteractionDoesNotEndTheLevel) {
    LoadLevel("L091");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Introduction"); }, 2.0));
    auto& countdown = Find<CountdownController>();
    countdown.Send<Command::FinishCountdownCommand>();
    StepSeconds(0.1);
    EXPECT_TRUE(Flow()->IsInState("Introduction"));
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    // The second finish shows that the early one was not used up: the same command now works. The
    // state is checked without a step because the change happens while the command is sent.
    countdown.Send<Command::FinishCountdownCommand>();
    EXPECT_TRUE(Flow()->IsInState("End"));
}

TEST_F(L091ScenarioTest, ShakeImpulsesPushEveryPropAlongTheShakeAndHarderIntoTheDesk) {
    Load();
    struct Case {
        engine::Vector2 shake;
        engine::Vector2 velocity;
    };
    // The base speed is 2.0 and a straight push to the left gets 1.4 times that, 2.8. The diagonal
    // is normalised first, so each part is 2.0 / 1.4142 = 1.4142 and the total stays 2.0, without
    // the extra for the left.
    const Case cases[] = {{{-1, 0}, {-2.8f, 0}}, {{0, 1}, {0, 2.0f}}, {{1, 0}, {2.0f, 0}}, {{-1, -1}, {-1.4142f, -1.4142f}}};
    auto& prop = Find<ShakePropController>();
    auto& body = *prop.rb2d;
    EXPECT_TRUE(body.simulated());  // from "Interaction" on
    for (const auto& c : cases) {
        // The impulse adds to the speed the body already has. Without this reset the upward case
        // would still carry the -2.8 of the case before it.
        body.SetVelocity({0, 0});
        prop.Send<Command::ShakeCommand>(c.shake);
        EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-3f) << c.shake.x << "," << c.shake.y;
        EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-3f) << c.shake.x << "," << c.shake.y;
    }
    // A prop in a gravity area is pushed no more.
    prop.DisableShake();
    body.SetVelocity({0, 0});
    // This is the shake that gave -2.8 above, so a speed of exactly zero shows that it was ignored
    // and not merely weakened.
    prop.Send<Command::ShakeCommand>(engine::Vector2{-1, 0});
    EXPECT_EQ(body.velocity().x, 0.0f);
}

TEST_F(L091ScenarioTest, ShakesBeforeInteractionMoveNoProp) {
    LoadLevel("L091");
    auto& prop = Find<ShakePropController>();
    // The shake is sent straight after loading, while the body is not yet simulated. The strongest
    // direction is used, so any push that got through would show clearly.
    prop.Send<Command::ShakeCommand>(engine::Vector2{-1, 0});
    EXPECT_FALSE(prop.rb2d->simulated());
    EXPECT_EQ(prop.rb2d->velocity().x, 0.0f);
}

TEST_F(L091ScenarioTest, FiveShakesInsideTheWindowWakeAdamAPauseStartsTheCountAgain) {
    struct Case {
        const char* what;
        std::vector<double> gaps;
        EAdamState after;
    };
    // Both cases make five shakes. Gaps of 0.5 s keep the run alive and the fifth shake wakes
    // Adam, while 0.8 s breaks it, so the limit for a pause lies between the two.
    const Case cases[] = {{"0.5 s gaps", {0.5, 0.5, 0.5, 0.5}, EAdamState::Awake},
                          {"0.8 s after the fourth", {0.5, 0.5, 0.5, 0.8}, EAdamState::Sleeping}};
    for (const auto& c : cases) {
        // Loading again for each case gives Adam a count of zero and a sleeping state, so the
        // first case cannot help the second.
        Load();
        Shakes(c.gaps);
        EXPECT_EQ(Model().AdamState.Value(), c.after) << c.what;
        Adam().OnCancelMove({0, 0});
        // After the long pause the count is 1 and not 0, because the late shake is itself the
        // first of a new run. Ending the move beforehand does not clear the count.
        EXPECT_EQ(Adam().shakeCount, c.after == EAdamState::Awake ? 5 : 1) << c.what;
    }
}

TEST_F(L091ScenarioTest, SheetJudgingByZoneReports) {
    struct Case {
        const char* what;
        std::vector<EZoneType> fills;
        const char* line;
        bool completed;
    };
    using Z = EZoneType;
    // Four minor errors are the most a sheet bears, so this list stays just inside the limit and
    // the 12th drawn zone completes the sheet.
    std::vector<Z> good(4, Z::ShouldAvoidMinor);
    good.insert(good.end(), 12, Z::ShouldDraw);
    // Eleven drawn zones are one short of completion, so it is the fifth minor error that decides
    // the result, not the drawing.
    std::vector<Z> minor(11, Z::ShouldDraw);
    minor.insert(minor.end(), 5, Z::ShouldAvoidMinor);
    const Case cases[] = {{"4 minor then the 12th drawn", good, "Trace complete!", true},
                          {"the 5th minor", minor, "Minor error limit reached. Replacing paper...", false},
                          {"1 major", {Z::ShouldDraw, Z::ShouldAvoidMajor}, "Major error made. Replacing paper...", false}};
    for (const auto& c : cases) {
        Load();
        StartTracing();
        // The reports go out back to back with no frame between them, so the judging has to happen
        // as each one arrives.
        for (Z z : c.fills) Fill(z);
        EXPECT_EQ(Count(c.line), 1u) << c.what;
        EXPECT_EQ(GameState(), ETracingGameState::InAnimation) << c.what;
        // The game's answer once the hand is out: the next sheet, or this one laid fresh.
        StepSeconds(2.2);
        // A completed bear sheet gives way to the butterfly. A spoiled one keeps the bear pattern,
        // and the completed count stays at zero.
        EXPECT_EQ(Game().pattern, c.completed ? EPattern::Butterfly : EPattern::Bear) << c.what;
        EXPECT_EQ(Adam().numCompletedTraces, c.completed ? 1 : 0) << c.what;
    }
}

TEST_F(L091ScenarioTest, ASheetReportsItsFinishOncePerAttempt) {
    Load();
    StartTracing();
    auto& bear = *Game().bearPaper;
    // The 12th report completes the sheet and the last three come too late. They must add neither
    // a second log line nor a second completed trace.
    for (int i = 0; i < 15; ++i) Fill(EZoneType::ShouldDraw);
    EXPECT_EQ(Count("Trace complete!"), 1u);
    EXPECT_EQ(Adam().numCompletedTraces, 1);
    EXPECT_TRUE(bear.finishReported);
}

TEST_F(L091ScenarioTest, ActiveTurnedAtOnceIntoAsleepLeavesEveryListenerAsleep) {
    Load();
    StartTracing();
    auto& hand = Find<AdamTracingController>();
    auto& flow = Find<L091LevelFlow>();
    auto& head = Find<AdamHeadController>();
    // The animation state has to come first. Sleep ordered during it is held back until the game
    // is Active, which sets up the nested change this test is about.
    SetGame(ETracingGameState::InAnimation);
    SetAdam(EAdamState::ForcedSleeping);
    ASSERT_EQ(GameState(), ETracingGameState::InAnimation);
    // The game becomes Active while Adam is held asleep: it turns Asleep inside that delivery.
    SetGame(ETracingGameState::Active);
    // No time is stepped before these checks, so the change to Asleep must be finished by the time
    // SetGame returns.
    EXPECT_EQ(GameState(), ETracingGameState::Asleep);
    // A listener that heard Asleep first and the outer Active afterwards would end up unlocked, so
    // the lock proves that Asleep had the last word.
    EXPECT_TRUE(hand.lockout);
    EXPECT_TRUE(engine::tween::IsTweening(*hand.tracePoint));  // the streak
    StepSeconds(0.1);
    EXPECT_TRUE(head.headAnimator->GetCurrentAnimatorStateInfo(0).IsName("Impact"));
    // The tracing camera outlives the fall asleep for a while: it is still on after 0.1 s and must
    // be gone by 2.1 s.
    EXPECT_TRUE(flow.lockTracingCam->gameObject().activeSelf());
    StepSeconds(2.0);
    EXPECT_FALSE(flow.lockTracingCam->gameObject().activeSelf());
    // Moves and presses reach the locked hand in vain.
    hand.OnStartPerformInteraction(true);
    EXPECT_FALSE(hand.tracing);
}

TEST_F(L091ScenarioTest, ASheetFinishedDuringSleepIsReplacedWhenAdamTracesAgain) {
    Load("L091LongAwake");
    StartTracing();
    auto& bear = *Game().bearPaper;
    // One zone is drawn awake and eleven more during sleep, which makes the 12 that complete the
    // sheet while the game is Asleep.
    Fill(EZoneType::ShouldDraw);
    SetAdam(EAdamState::Sleeping);
    ASSERT_EQ(GameState(), ETracingGameState::Asleep);
    for (int i = 0; i < 11; ++i) Fill(EZoneType::ShouldDraw);  // the sleeping hand's streak
    // The replacement is put off and the trace is not credited to Adam, because a sheet finished
    // by the sleeping hand does not count as his work.
    EXPECT_TRUE(Game().bufferReplacePaper);
    EXPECT_EQ(Adam().numCompletedTraces, 0);
    EXPECT_EQ(GameState(), ETracingGameState::Asleep);
    SetAdam(EAdamState::Awake);
    SetAdam(EAdamState::Tracing);
    // On his return the game goes straight into the animation, where the postponed replacement is
    // carried out before the sheet may be traced again.
    EXPECT_EQ(GameState(), ETracingGameState::InAnimation);
    StepSeconds(2.1);  // 1 s wait, 1 s discard: the sheet is laid fresh
    EXPECT_EQ(bear.numCompletedZones, 0);
    EXPECT_FALSE(bear.finishReported);
    EXPECT_EQ(Game().pattern, EPattern::Bear);
    ASSERT_TRUE(StepUntil([this] { return GameState() == ETracingGameState::Active; }, 4.5)) << Dump();
    // Both lines were already logged once by StartTracing, so the last entry of each is compared.
    // The 6.2 s include the replacement of the old sheet.
    EXPECT_NEAR(LinesWith("Tracing game state became: Active").back().time - LinesWith("Adam state became: Tracing").back().time, 6.2,
                0.05);
}

TEST_F(L091ScenarioTest, ASecondReportDuringTheSlideOutLeavesTheFirstResult) {
    Load();
    StartTracing();
    Report(true);
    // If this report replaced the first, the bear would be laid out again. The butterfly shows
    // that the completed result was kept.
    Report(false);
    StepSeconds(2.2);
    EXPECT_EQ(Game().pattern, EPattern::Butterfly);
}

TEST_F(L091ScenarioTest, AdamWokenBeforeTheAnimationEndsKeepsTracingOnceActive) {
    Load();
    StartTracing();
    SetGame(ETracingGameState::InAnimation);
    SetAdam(EAdamState::Sleeping);
    // Sleep during the animation is only noted here, and waking must clear the note. Otherwise it
    // would put the game to sleep as soon as it became Active.
    EXPECT_TRUE(Game().bufferSleep);
    SetAdam(EAdamState::Awake);
    EXPECT_FALSE(Game().bufferSleep);
    SetAdam(EAdamState::Tracing);
    ASSERT_TRUE(StepUntil([this] { return GameState() == ETracingGameState::Active; }, 4.0));
    // The extra time gives a leftover sleep the chance to act, since the wait above ends as soon
    // as Active is seen.
    StepSeconds(0.1);
    EXPECT_EQ(GameState(), ETracingGameState::Active);
}

TEST_F(L091ScenarioTest, AfterTheHeartAdamIsHandedBackAndCanBeWokenAgain) {
    Load("L091LongAwake");
    StartTracing();
    auto* frame = Find<L091LevelFlow>().cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->ClipValue(), L091LevelFlow::kSplitValue, 1e-3) << "split while tracing";
    // Setting the pattern by hand makes the next completed report count as the last sheet's,
    // without tracing the two before it.
    Game().pattern = EPattern::Heart;
    Report(true);
    ASSERT_TRUE(StepUntil([this] { return Logged("Achievement: L091_A2 is unlocked!"); }, 6.0));
    const double unlocked = Now();
    ASSERT_TRUE(StepUntil([this] { return Model().AdamState.Value() == EAdamState::Awake; }, 3.0));
    EXPECT_NEAR(Now() - unlocked, 2.0, 0.05) << "awake 2 s after the achievement";
    EXPECT_EQ(GameState(), ETracingGameState::Inactive);
    auto& flow = Find<L091LevelFlow>();
    // The two steps bracket the delay: the first stops 0.1 s before it ends and the second goes
    // 0.1 s past it.
    StepSeconds(flow.unlockCamDelay - 0.1);
    EXPECT_TRUE(flow.lockTracingCam->gameObject().activeSelf()) << "the tracing camera waits for the join";
    StepSeconds(0.2);
    EXPECT_NEAR(frame->ClipValue(), L091LevelFlow::kJoinValue, 1e-3) << "the screen joined again";
    // Then the studio is seen again, not the empty tracing desk: the screen Adam may watch now and,
    // later, the countdown's end.
    EXPECT_FALSE(flow.lockTracingCam->gameObject().activeSelf()) << "the tracing camera goes away after the last picture";
    StepSeconds(0.1);
    engine::CameraBrain* brain = nullptr;
    // Not every camera needs to carry a brain, so all of them are searched and the one found is
    // checked before use.
    for (auto* camera : engine::FindObjectsOfType<engine::Camera>())
        if (auto* b = camera->GetComponent<engine::CameraBrain>()) brain = b;
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), flow.awakeCam.get()) << "the view follows the awake camera";
    SetAdam(EAdamState::Sleeping);
    StepSeconds(2.1);  // the join's input lock
    // Five shakes at 0.3 s lie well inside the window. They must wake Adam although all the sheets
    // are done and the game is Inactive.
    Shakes({0.3, 0.3, 0.3, 0.3});
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Awake);
}

TEST_F(L091ScenarioTest, AFailedSplitLogsAndFreesTheSplit) {
    Load();
    auto& flow = Find<L091LevelFlow>();
    // A split that takes its time: a view slides with it.
    auto& view = engine::GameObject::Create("SplitView");
    // With a view to slide, the split is still running when the failure is reported. That is the
    // state the handler has to clear.
    flow.cutsceneControl.cutscene1 = &view.transform();
    flow.PlayScreenSplit(true).Forget();
    ASSERT_TRUE(flow.cutsceneControl.IsInSplittingAnimation());
    flow.OnSplitFailed(std::runtime_error("the frame is gone"));
    EXPECT_FALSE(flow.cutsceneControl.IsInSplittingAnimation());
    // This check is fatal because calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("L091LevelFlow: the screen's split failed: the frame is gone"), std::string::npos);
}

TEST_F(L091ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    // Both states are moved away from their starting values, so anything kept over from the first
    // visit would show after the second load.
    SetAdam(EAdamState::ForcedSleeping);
    SetGame(ETracingGameState::Asleep);
    Load();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Sleeping);
    EXPECT_EQ(GameState(), ETracingGameState::Inactive);
}

// The sheet's paint layer as a grey picture (white where the pen went), and how much is painted.
double WriteSheet(TracingPaperController& paper, const std::string& file) {
    auto texture = paper.scratchManager->canvas->GetScratchTexture();
    // The value -1 cannot be mistaken for a share of painted pixels, and it fails each of the
    // callers' checks, including the one for exactly 0.0.
    if (!texture) return -1;
    const int w = texture->width(), h = texture->height();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(w) * h);
    double painted = 0;
    // A PGM file starts with its top row, so the rows are written from the highest y down to 0 to
    // keep the picture upright.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const float v = texture->GetPixel(x, y).r;
            painted += v > 0.5f ? 1 : 0;
            // Values are clamped before the cast to a byte. For example 0.5 becomes 127, and
            // anything from 1 upwards becomes 255.
            bytes.push_back(static_cast<char>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255)));
        }
    // Beside the build's other test output, never in the directory the tests are run from.
    std::ofstream out(std::filesystem::path(MOMENTS_BUILD_DIR) / "tests" / file, std::ios::binary);
    // P5 is the binary grey format: a text header with width, height and the largest value, then
    // one byte for each pixel.
    out << "P5\n" << w << " " << h << "\n255\n" << bytes;
    return painted / (static_cast<double>(w) * h);
}

TEST_F(L091ScenarioTest, TheHandTracesTheThreeSheetsWrittenAsPictures) {
    Load("L091LongAwake");
    StartTracing();
    auto& hand = Find<AdamTracingController>();
    TracingPaperController* papers[] = {Game().bearPaper.get(), Game().butterflyPaper.get(), Game().heartPaper.get()};
    for (int i = 0; i < 3; ++i) {
        // The log keeps the lines of earlier sheets, so the wait looks for one more than there
        // were instead of for any such line.
        const size_t before = Count("Trace complete!");
        hand.OnStartPerformInteraction(true);
        hand.OnPerformMove({1, 0});
        ASSERT_TRUE(StepUntil([&] { return Count("Trace complete!") > before; }, 6.0)) << i;
        // Move and press are both let go before the next sheet, so each one starts with a new
        // press.
        hand.OnCancelMove({0, 0});
        hand.OnStartPerformInteraction(false);
        // The heart is the last sheet, so no further Active follows it and waiting for one would
        // fail.
        if (i < 2) {
            ASSERT_TRUE(StepUntil([this] { return GameState() == ETracingGameState::Active; }, 10.0)) << i;
        }
    }
    ASSERT_TRUE(StepUntil([this] { return Logged("Achievement: L091_A2 is unlocked!"); }, 6.0));
    const char* names[] = {"L091_bear.pgm", "L091_butterfly.pgm", "L091_heart.pgm"};
    for (int i = 0; i < 3; ++i) {
        const double painted = WriteSheet(*papers[i], names[i]);
        // The lower bound of 0.5% rules out an empty sheet and the upper one of 20% a sheet that
        // was flooded with paint.
        EXPECT_GT(painted, 0.005) << names[i];  // a stroke along the row of zones
        EXPECT_LT(painted, 0.2) << names[i];
    }
}

TEST_F(L091ScenarioTest, ThePenGoesDownAgainAfterALiftOverTheSheet) {
    Load("L091LongAwake");
    StartTracing();
    auto& hand = Find<AdamTracingController>();
    StepSeconds(0.1);
    ASSERT_TRUE(hand.inDrawZone);
    hand.OnStartPerformInteraction(true);
    StepSeconds(0.2);
    hand.OnStartPerformInteraction(false);
    StepSeconds(0.2);
    EXPECT_FALSE(hand.tracing);
    // The hand has not left the sheet, so no new entry into the draw zone will come. The second
    // press must work from this kept flag.
    EXPECT_TRUE(hand.inDrawZone);
    hand.OnStartPerformInteraction(true);
    StepSeconds(0.05);
    EXPECT_TRUE(hand.tracing);
}

TEST_F(L091ScenarioTest, ASpoiledSheetIsBlankAgainOnceLaidFresh) {
    Load("L091LongAwake");
    StartTracing();
    auto& hand = Find<AdamTracingController>();
    auto& bear = *Game().bearPaper;
    hand.OnStartPerformInteraction(true);
    hand.OnPerformMove({1, 0});
    StepSeconds(1.0);
    EXPECT_GT(WriteSheet(bear, "L091_bear_before_spoiling.pgm"), 0.0);
    // One major error is enough to spoil the sheet, whatever has been drawn on it so far.
    Fill(EZoneType::ShouldAvoidMajor);
    hand.OnCancelMove({0, 0});
    ASSERT_TRUE(StepUntil([this] { return GameState() == ETracingGameState::Active; }, 8.0));
    // Exactly zero is expected: not a single pixel may be left above the half-way mark that
    // WriteSheet counts as painted.
    EXPECT_EQ(WriteSheet(bear, "L091_bear_spoiled_then_reset.pgm"), 0.0);
}

// The drawn frame's pixels of the eyelids' skin (219, 158, 133, as the scene paints them).
int EyelidPixels() {
    // The frame is drawn here on purpose, so that the buffer shows the eyelids as they are at this
    // moment of the test.
    engine::FrameRender::Render();
    auto screen = engine::Graphics::ScreenBuffer();
    const int w = screen->width(), h = screen->height();
    std::vector<uint32_t> rows(static_cast<std::size_t>(w * h));
    // The row pitch is given in bytes, four for each 32-bit pixel.
    screen->CopyUpright(rows.data(), w * 4);
    int n = 0;
    for (uint32_t p : rows) {
        const int c[3] = {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
        // Either byte order: the skin's red and blue lie far apart, so neither reads as the other.
        const auto near = [&c](int a, int b, int d) { return std::abs(c[0] - a) <= 3 && std::abs(c[1] - b) <= 3 && std::abs(c[2] - d) <= 3; };
        // The condition takes in both comparisons, so a pixel adds at most 1. Each channel may
        // differ by up to 3.
        n += near(219, 158, 133) || near(133, 158, 219) ? 1 : 0;
    }
    return n;
}

// The warning blink is seen on Adam's head in the tracing view: open, the eyelids leave the eyes
// showing; 0.3 s into the blink they cover them; 0.1 s later they are open again.
TEST_F(L091ScenarioTest, TheWarningBlinkClosesTheEyelidsOnTheHeadAndOpensThemAgain) {
    // The limits of 20 and 500 pixels below hold for this picture size, so it is fixed before the
    // level is loaded.
    engine::Screen::SetResolution(640, 360, false);
    Load("L091LongAwake");
    StartTracing();
    StepSeconds(0.1);
    const int open = EyelidPixels();
    EXPECT_LT(open, 20) << "wide open: no eyelid shows";
    Game().Send<Command::WarningBlinkCommand>();
    StepSeconds(0.3);
    const int shut = EyelidPixels();
    EXPECT_GT(shut, 500) << "shut: the eyelids cover the eyes";
    // This ends 0.45 s after the blink began, a little past the 0.4 s at which the eyelids are
    // open again.
    StepSeconds(0.15);
    EXPECT_LT(EyelidPixels(), 20) << "open again";
}

// A plain TEST is enough, since the checks are free functions that need no loaded level.
TEST(L091States, ValuesOutsideTheEnumerationsAreRejectedByName) {
    try {
        CheckAdamState(static_cast<EAdamState>(9), "adamState");
        // This line is reached only if nothing was thrown. The try block is used instead of
        // EXPECT_THROW so that the message can be searched for the argument's name.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("adamState"), std::string::npos);
    }
    // The value -1 tests the lower end of the range, where a check against the upper limit alone
    // would let it through.
    EXPECT_THROW(CheckTracingGameState(static_cast<ETracingGameState>(-1), "tracingGameState"), std::out_of_range);
    EXPECT_NO_THROW(CheckPattern(EPattern::Heart, "pattern"));
}

}  // namespace
