// The steps of input scripts: waits on the log and the game's state, and the walk and aim
// helpers that steer through the script's gamepad until their condition holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- parsing

TEST(InputScriptSteps, ParsesStepsAndCountsLaterFramesFromThem) {
    auto script = InputScript::Parse(
        "10 key w down\n"
        "wait-log \"December 1 # not a comment\"   # a comment\n"
        "0 key w up\n"
        "wait-state Interaction within 300\n"
        "walk-to \"Bell: C\" within 90\n"
        "aim-at Jessi\n"
        "1 key e up\n"
        "2 key e down\n"
        "wait-log \"say \\\"hi\\\" \\\\ bye\"\n");
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 5u);
    using K = InputScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, K::WaitLog);
    EXPECT_EQ(steps[0].argument, "December 1 # not a comment");
    EXPECT_EQ(steps[0].limit, InputScriptStep::kDefaultLimit);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, K::WaitState);
    EXPECT_EQ(steps[1].argument, "Interaction");
    EXPECT_EQ(steps[1].limit, 300);
    EXPECT_EQ(steps[2].kind, K::WalkTo);
    EXPECT_EQ(steps[2].argument, "Bell: C");
    EXPECT_EQ(steps[2].limit, 90);
    EXPECT_EQ(steps[3].kind, K::AimAt);
    EXPECT_EQ(steps[4].argument, "say \"hi\" \\ bye");
    // Events sort within their block only: the frames after a step count from its end.
    const auto& ev = script.events();
    ASSERT_EQ(ev.size(), 4u);
    std::vector<std::pair<int, int>> blockAndFrame;
    for (auto& e : ev) blockAndFrame.push_back({e.block, e.frame});
    EXPECT_EQ(blockAndFrame, (std::vector<std::pair<int, int>>{{0, 10}, {1, 0}, {4, 1}, {4, 2}}));
    EXPECT_TRUE(script.UsesSteering());
}

struct BadStep {
    const char* name;
    const char* text;
    const char* reason;
};
void PrintTo(const BadStep& c, std::ostream* os) { *os << c.name; }
class MalformedStep : public ::testing::TestWithParam<BadStep> {};

TEST_P(MalformedStep, IsRefusedWithItsLine) {
    try {
        InputScript::Parse(std::string("1 key w down\n") + GetParam().text, "walk.txt");
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("walk.txt:2: ") + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedStep,
    ::testing::Values(
        BadStep{"NothingToWaitFor", "wait-state", "'wait-state' needs: wait-state <state> [within <frames> | at <frame>±<frames>]"},
        BadStep{"UnquotedLogText", "wait-log Door", "'wait-log' needs its text in double quotes: wait-log \"<text>\" [within <frames> | at <frame>±<frames>]"},
        BadStep{"UnclosedText", "wait-log \"Door", "the text after 'wait-log' has no closing \""},
        BadStep{"EmptyText", "wait-log \"\"", "'wait-log' needs a text that is not empty: wait-log \"<text>\" [within <frames> | at <frame>±<frames>]"},
        BadStep{"NoLimit", "walk-to Door within", "'within' needs a number of frames (1 to 100000000)"},
        BadStep{"ZeroLimit", "walk-to Door within 0", "'within' needs a number of frames (1 to 100000000), not '0'"},
        BadStep{"WordAfter", "aim-at Door soon", "unexpected 'soon' after the step (aim-at <object> [across] [within <frames>])"},
        BadStep{"WordAfterLimit", "aim-at Door within 5 more", "unexpected 'more' after the step (aim-at <object> [across] [within <frames>])"},
        BadStep{"AcrossOnAWalk", "walk-to Door across", "unexpected 'across' after the step (walk-to <object> [within <frames>])"},
        BadStep{"WithNoMover", "walk-onto Door with within 5",
                "'with' needs the name of the object the stick moves: walk-onto <object> [with <mover> [away-from <object> by <distance>]] [within <frames>]"},
        BadStep{"WithOnAWalkTo", "walk-to Door with Reticle", "unexpected 'with' after the step (walk-to <object> [within <frames>])"},
        BadStep{"AwayFromNothing", "walk-onto Ball with Fork away-from by 1",
                "'away-from' needs the name of the object to line up with: walk-onto <object> [with <mover> [away-from <object> by <distance>]] [within <frames>]"},
        BadStep{"AwayFromNoDistance", "walk-onto Ball with Fork away-from Hole within 9",
                "'away-from' needs how far past the object: by <distance> (more than 0), not 'within'"},
        BadStep{"AwayFromZero", "walk-onto Ball with Fork away-from Hole by 0", "'away-from' needs how far past the object: by <distance> (more than 0), not '0'"},
        BadStep{"AwayFromWithoutMover", "walk-onto Ball away-from Hole by 1",
                "unexpected 'away-from' after the step (walk-onto <object> [with <mover> [away-from <object> by <distance>]] [within <frames>])"},
        BadStep{"AcrossAfterTheLimit", "aim-at Door within 5 across", "unexpected 'across' after the step (aim-at <object> [across] [within <frames>])"},
        BadStep{"WordAfterQuit", "quit now", "unexpected 'now' after the step (quit)"},
        BadStep{"KeepUprightNothing", "keep-upright", "'keep-upright' needs: keep-upright <object> by <degrees> [late <frames>] | keep-upright off"},
        BadStep{"KeepUprightNoTilt", "keep-upright Chair late 3",
                "'keep-upright' needs the tilt it leans fully against: keep-upright <object> by <degrees> [late <frames>] | keep-upright off"},
        BadStep{"KeepUprightZeroTilt", "keep-upright Chair by 0", "'by' needs a tilt in degrees (more than 0, up to 180), not '0'"},
        BadStep{"KeepUprightWordAfter", "keep-upright Chair by 5 soon",
                "unexpected 'soon' after the step (keep-upright <object> by <degrees> [late <frames>] | keep-upright off)"},
        BadStep{"KeepUprightOffWordAfter", "keep-upright off now", "unexpected 'now' after the step (keep-upright off)"},
        BadStep{"KeepClearUnquoted", "keep-clear Shot by 1", "'keep-clear' needs its pattern in double quotes: keep-clear \"<pattern>\" by <distance> [with <mover>] [follow <object>] [late <frames>] | keep-clear off"},
        BadStep{"KeepClearNoDistance", "keep-clear \"Shot\" with Ship", "'keep-clear' needs how far it keeps: keep-clear \"<pattern>\" by <distance> [with <mover>] [follow <object>] [late <frames>] | keep-clear off"},
        BadStep{"KeepClearZeroDistance", "keep-clear \"Shot\" by 0", "'by' needs a distance (more than 0), not '0'"},
        BadStep{"KeepClearWordAfter", "keep-clear \"Shot\" by 1 follow Post soon", "unexpected 'soon' after the step (keep-clear \"<pattern>\" by <distance> [with <mover>] [follow <object>] [late <frames>] | keep-clear off)"},
        BadStep{"KeepClearFollowNothing", "keep-clear \"Shot\" by 1 follow", "'follow' needs the name of the object to stay by: keep-clear \"<pattern>\" by <distance> [with <mover>] [follow <object>] [late <frames>] | keep-clear off"},
        BadStep{"KeepClearOffAndMore", "keep-clear off now", "unexpected 'now' after the step (keep-clear off)"},
        BadStep{"WordAfterWaitMovesObject", "wait-move Hand soon", "unexpected 'soon' after the step (wait-move [<object> [by <steerer>]] [within <frames>])"},
        BadStep{"WordAfterWaitMovesLimit", "wait-move within 5 Hand", "unexpected 'Hand' after the step (wait-move [<object> [by <steerer>]] [within <frames>])"},
        BadStep{"ByWithNoSteerer", "wait-move Hand by within 5",
                "'by' needs the name of the object whose input steers it: wait-move [<object> [by <steerer>]] [within <frames>]"},
        BadStep{"ByWithNoObject", "wait-move by Hand", "unexpected 'Hand' after the step (wait-move [<object> [by <steerer>]] [within <frames>])"},
        BadStep{"UnknownStep", "run-to Door", "the line must start with a frame number (0 to 100000000), not 'run-to'"},
        BadStep{"WindowOnAWalk", "walk-to Door at 5±1", "unexpected 'at' after the step (walk-to <object> [within <frames>])"},
        BadStep{"WindowMissing", "wait-log \"End\" at", "'at' needs a frame and how many frames early or late it may come: at 3000±6"},
        BadStep{"ToleranceMissing", "wait-state End at 50±",
                "'at' needs a frame and how many frames early or late it may come: at 3000±6, not '50±'"},
        BadStep{"ToleranceBeforeTheStart", "wait-state End at 5±9",
                "'at' needs a frame and how many frames early or late it may come: at 3000±6 (0 to 100000000, no more "
                "early than the frame itself), not '5±9'"},
        BadStep{"WindowAndLimit", "wait-state End at 50±2 within 80",
                "'at' needs a frame and how many frames early or late it may come: at 3000±6 (0 to 100000000, no more "
                "early than the frame itself), not '50±2within80'"},
        BadStep{"NameNeverCaptured", "walk-to \"Bag_{tag}\"", "'{tag}' is not captured by an earlier wait-log"},
        BadStep{"NameCapturedTwice", "wait-log \"{a} and {a}\"", "'{a}' is captured twice in one text"},
        // A later line with a smaller frame would fire first, unseen: refused.
        BadStep{"BackwardsFrame", "0 key w up", "frame 0 comes before frame 1 of line 1: within a block the frames never go back (after a step they count from its end)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- playing

struct FakeWorld : InputScriptWorld {
    std::string state, watched;
    int entries = 0;
    GameObject* actor = nullptr;
    bool IsInState(std::string_view s) override { return s == state; }
    void WatchState(std::string_view s) override {
        watched = std::string(s);
        entries = 0;
    }
    int WatchedStateEntries() override { return entries; }
    void Enter(const std::string& s) {  // a state entered and left within one frame counts
        if (s == watched) ++entries;
    }
    GameObject* MainActor() override { return actor; }
    bool steered = true;  // the player steers the actor (its input on)
    bool MainActorSteered() override { return steered; }
    GameObject* objectSteered = nullptr;  // another object taking the direction by its own input
    bool ObjectSteered(GameObject& object) override { return &object == objectSteered; }
    Camera* aimCamera = nullptr;  // none: the main camera
    Camera* AimCamera() override { return aimCamera ? aimCamera : InputScriptWorld::AimCamera(); }
};

struct StepRun : ::testing::Test {
    HeadlessEngine e;
    std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
    std::shared_ptr<InputScriptPlayer> Play(const std::string& text, bool withWorld = true) {
        auto player = PlayScript(InputSystem::Current(), InputScript::Parse(text, "walk.txt"));
        if (withWorld) player->SetWorld(world);
        return player;
    }
    static bool W() { return Keyboard::current()[Key::W].isPressed(); }
};

TEST_F(StepRun, WaitLogHoldsTheEventsAfterItUntilTheLine) {
    auto player = Play("wait-log \"Door open\"\n0 key w down\n3 key w up");
    e.step(5);
    Log::Info("Door closed");
    e.step(5);
    EXPECT_FALSE(W());
    Log::Info("[Door] Door open!");  // logged after frame 10: seen by the input update of frame 11
    e.step(1);
    EXPECT_TRUE(W());
    EXPECT_EQ(player->stepsDone(), 1u);
    e.step(2);
    EXPECT_TRUE(W());
    e.step(1);  // frame 14 = 11 + 3
    EXPECT_FALSE(W());
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->failed());
    EXPECT_FALSE(e.engine().quitRequested());
}

// Lines logged together (one frame, one after the other) are waited for in turn by consecutive
// wait-logs, each capturing its own; a line before the one the step before waited for does not count.
TEST_F(StepRun, ConsecutiveWaitLogsTakeTheLinesOfOneFrameInTurn) {
    world->state = "Entry";
    auto player = Play(
        "wait-log \"Dylan hides at spot {d}\"\n"
        "wait-log \"Jessi hides at spot {j}\" within 3\n"
        "wait-log \"Peter hides at spot {p}\" within 3\n"
        "wait-state \"{d}{j}{p}\" within 3\n"
        "0 key w down\n");
    e.step(1);
    Log::Info("Peter hides at spot 1");
    Log::Info("Dylan hides at spot 0");
    Log::Info("Jessi hides at spot 1");
    world->state = "011";
    e.step(3);
    EXPECT_FALSE(player->failed());
    EXPECT_EQ(player->stepsDone(), 2u);  // Peter's line came before Dylan's: a later one is waited for
    EXPECT_FALSE(W());
    world->state = "010";
    Log::Info("Peter hides at spot 0");
    e.step(2);
    EXPECT_TRUE(W());
    EXPECT_TRUE(player->finished());
}

TEST_F(StepRun, ALineLoggedWhileTheEventsBeforeTheStepPlayCounts) {
    auto player = Play("1 key w down\n4 key w up\nwait-log \"pressed\" within 2\n0 key e down");
    e.step(2);
    Log::Info("pressed");  // before the step starts (frame 4)
    e.step(3);
    EXPECT_TRUE(Keyboard::current()[Key::E].isPressed());
    EXPECT_TRUE(player->finished());
}

struct FailCase {
    const char* name;
    const char* script;
    bool withWorld;
    int frames;  // frames stepped; the run is told to quit in the last one
    const char* error;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
class StepFailure : public StepRun, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StepFailure, EndsTheRunWithAClearError) {
    const FailCase& c = GetParam();
    LogCapture capture;
    auto player = Play(c.script, c.withWorld);
    e.step(c.frames - 1);
    EXPECT_FALSE(player->failed());
    EXPECT_FALSE(e.engine().quitRequested());
    e.step(1);
    EXPECT_TRUE(player->failed());
    EXPECT_TRUE(e.engine().quitRequested());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().type, LogType::Error);
    EXPECT_EQ(capture.Lines().back().text, c.error);
    EXPECT_FALSE(W());  // nothing after the failed step plays
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepFailure,
    ::testing::Values(
        FailCase{"LogNeverCame", "wait-log \"never\" within 5\n0 key w down", true, 6,
                 "walk.txt:1: wait-log \"never\" failed: no log line held the text within 5 frames"},
        FailCase{"StateNeverCame", "\n2 key a down\nwait-state End within 3\n0 key w down", true, 5,
                 "walk.txt:3: wait-state \"End\" failed: the running level's state machine was never in that state within 3 frames"},
        FailCase{"NoWorld", "wait-state End\n0 key w down", false, 1,
                 "walk.txt:1: wait-state \"End\" failed: the game's side of the steps (state, main actor) is not set"},
        FailCase{"NoSuchObject", "walk-to Nowhere within 4\n0 key w down", true, 5,
                 "walk.txt:1: walk-to \"Nowhere\" failed: no active object has that name within 4 frames"},
        FailCase{"NoMainActor", "wait-actor Eyes within 2\n0 key w down", true, 3,
                 "walk.txt:1: wait-actor \"Eyes\" failed: there was no main actor within 2 frames"},
        FailCase{"NoMainCamera", "aim-at Target within 2\n0 key w down", true, 3,
                 "walk.txt:1: aim-at \"Target\" failed: there is no main camera within 2 frames"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptSteps, ATimedStepKeepsItsWindowAndFramesStartAgainAfterASteps) {
    auto script = InputScript::Parse(
        "wait-state Interaction within 600\n"
        "wait-state End at 3000±6   # 50 s after Interaction, 0.1 s either way\n"
        "wait-log \"Exit\" at 120 +- 3\n"
        "wait-log \"later\" at 60\n"
        "5 key w down\n"
        "wait-state Exit\n"
        "0 key w up\n");
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_FALSE(steps[0].timed());
    EXPECT_EQ(steps[1].argument, "End");
    EXPECT_EQ(steps[1].at, 3000);
    EXPECT_EQ(steps[1].tolerance, 6);
    EXPECT_EQ(steps[2].at, 120);
    EXPECT_EQ(steps[2].tolerance, 3);
    EXPECT_EQ(steps[3].at, 60);
    EXPECT_EQ(steps[3].tolerance, 0);
    EXPECT_EQ(script.events().size(), 2u);  // frame 0 after frame 5: another block
}

// A timed wait: early, in its window (both edges), late, never.
struct WindowCase {
    const char* name;
    const char* script;
    int logAfter;       // the line is logged after this frame (0: never)
    int frames;         // frames stepped in all
    const char* error;  // null: the step passed and the key went down
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
class TimedStep : public StepRun, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TimedStep, PassesOnlyInItsWindow) {
    const WindowCase& c = GetParam();
    LogCapture capture;
    world->state = "Entry";
    auto player = Play(c.script);
    for (int f = 1; f <= c.frames; ++f) {
        e.step(1);
        if (f == c.logAfter) Log::Info("[Flow] End of the level");
    }
    if (!c.error) {
        EXPECT_FALSE(player->failed());
        EXPECT_TRUE(W());
        return;
    }
    EXPECT_TRUE(player->failed());
    EXPECT_TRUE(e.engine().quitRequested());
    EXPECT_FALSE(W());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().text, c.error);
}

// "1 key a down" is an event before the first step: the window counts from the run's start.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedStep,
    ::testing::Values(
        WindowCase{"Early", "1 key a down\nwait-log \"End of\" at 20±2\n0 key w down", 16, 20,
                   "walk.txt:2: wait-log \"End of\" failed: it came 17 frames after the step before, before its window 20±2 (18 to 22 frames)"},
        WindowCase{"FirstFrameOfTheWindow", "wait-log \"End of\" at 20±2\n0 key w down", 17, 20, nullptr},
        WindowCase{"LastFrameOfTheWindow", "wait-log \"End of\" at 20±2\n0 key w down", 21, 25, nullptr},
        WindowCase{"Late", "wait-log \"End of\" at 20±2\n0 key w down", 22, 30,
                   "walk.txt:1: wait-log \"End of\" failed: it came 23 frames after the step before, after its window 20±2 (18 to 22 frames)"},
        WindowCase{"Never", "wait-log \"End of\" at 20±2\n0 key w down", 0, 82,
                   "walk.txt:1: wait-log \"End of\" failed: no log line held the text within its window 20±2 (18 to 22 frames), nor 82 frames after the step before"},
        // Counted from the frame the step before ended (frame 1: its events count from there).
        WindowCase{"AfterAStep", "wait-state Entry\nwait-log \"End of\" at 10±0\n0 key w down", 10, 15, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepRun, ATimedWaitStateCountsFromTheStepBefore) {
    LogCapture capture;
    auto player = Play("wait-state Interaction\nwait-state End at 5±1\n0 key w down");
    e.step(2);
    world->state = "Interaction";
    e.step(1);  // frame 3: the first step ends
    e.step(2);
    world->state = "End";  // seen in frame 6: 3 frames after, 2 early
    e.step(1);
    EXPECT_TRUE(player->failed());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().text,
              "walk.txt:2: wait-state \"End\" failed: it came 3 frames after the step before, before its window 5±1 (4 to 6 frames)");
}

TEST_F(StepRun, AWaitLogCapturesANameTheLaterStepsHold) {
    LogCapture capture;
    world->state = "Entry";
    auto player = Play(
        "wait-log \"_{tag}(Clone) is on Slot\"\n"
        "wait-log \"Bag_suitcase_{tag}(Clone) * on Slot\" within 20\n"
        "wait-state {tag}\n"
        "0 key w down\n"
        "walk-to \"Bag_{tag}\" within 2\n");
    e.step(1);
    Log::Info("L034: Bag_cat_carrier_star(Clone) is on Slot 19");  // "star": a word, not "carrier_star"
    e.step(1);
    EXPECT_EQ(player->stepsDone(), 1u);
    Log::Info("L034: Bag_suitcase_rectangle(Clone) comes round on Slot 4");  // another tag
    Log::Info("L034: Bag_suitcase_star(Clone) is on CartSlot");             // not " on Slot"
    e.step(2);
    EXPECT_EQ(player->stepsDone(), 1u);
    Log::Info("L034: Bag_suitcase_star(Clone) comes round on Slot 4");
    e.step(1);
    EXPECT_EQ(player->stepsDone(), 2u);
    world->state = "star";  // the captured name as a state
    e.step(1);
    EXPECT_TRUE(W());
    e.step(3);
    ASSERT_TRUE(player->failed());
    EXPECT_EQ(capture.Lines().back().text,
              "walk.txt:5: walk-to \"Bag_star\" failed: no active object has that name within 2 frames");
}

// A text of many stars once hung the run in its first log line (a regular expression that
// backtracked for minutes): with 2000 it fails within its frames, and one that the line holds
// passes with its capture; an until of as many ends its block.
TEST_F(StepRun, AWaitLogOfManyStarsEndsWithinItsFrames) {
    const std::string stars(2000, '*');
    const auto start = std::chrono::steady_clock::now();
    {
        LogCapture capture;
        auto player = Play("wait-log \"" + stars + "never said\" within 5\n");
        for (int frame = 0; frame < 6; ++frame) {
            Log::Info(std::string(500, 'a') + " " + std::string(500, 'b'));
            e.step(1);
        }
        ASSERT_TRUE(player->failed());
        EXPECT_EQ(capture.Lines().back().text.rfind("walk.txt:1: wait-log \"" + stars + "never said\" failed: ", 0), 0u);
    }
    {
        auto player = Play("wait-log \"" + stars + "said {n}" + stars + "!\" within 5\n"
                           "repeat 3\n0 key w down\n1 key w up\nuntil \"" + stars + "said {n}" + stars + "\"\n"
                           "0 key e down\n");
        Log::Info(std::string(1000, '-') + " said 42 at last!");
        e.step(1);
        EXPECT_GE(player->stepsDone(), 1u);  // the wait-log passed: the block begins
        e.step(1);
        Log::Info("then said 42 again");
        e.step(3);
        EXPECT_TRUE(player->finished());
        EXPECT_FALSE(player->failed());
        EXPECT_TRUE(Keyboard::current()[Key::E].isPressed());
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
}

TEST_F(StepRun, WaitStateEndsInTheFrameTheStateIsThere) {
    auto player = Play("wait-state Interaction\n0 key w down");
    e.step(3);
    world->state = "Entry";
    e.step(3);
    EXPECT_FALSE(W());
    world->state = "Interaction";
    e.step(1);
    EXPECT_TRUE(W());
    EXPECT_TRUE(player->finished());

    // A state passed through between two polls is seen too.
    auto second = Play("wait-state Introduction\n0 key e down");
    e.step(2);
    EXPECT_FALSE(Keyboard::current()[Key::E].isPressed());
    EXPECT_EQ(world->watched, "Introduction");
    world->Enter("Introduction");
    world->state = "Interaction";
    e.step(1);
    EXPECT_TRUE(Keyboard::current()[Key::E].isPressed());
}

// wait-actor holds the events after it while the main actor is none, another object, or the named
// one parked inactive (a finished minigame's player that took over as main actor); it ends in the frame
// the named object is the active main actor, and times out naming what the main actor was.
TEST_F(StepRun, WaitActorEndsOnlyWhileTheNamedObjectIsTheActiveMainActor) {
    GameObject& eyes = GameObject::Create("Eyes");
    GameObject& ship = GameObject::Create("Ship");
    auto player = Play("wait-actor Eyes within 20\n0 key w down");
    e.step(2);  // no main actor
    EXPECT_FALSE(W());
    world->actor = &ship;
    e.step(2);
    EXPECT_FALSE(W());
    eyes.SetActive(false);
    world->actor = &eyes;
    e.step(2);
    EXPECT_FALSE(W());
    eyes.SetActive(true);
    e.step(1);
    EXPECT_TRUE(W());
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->failed());

    LogCapture capture;
    world->actor = &ship;
    auto second = Play("wait-actor Eyes within 3\n0 key e down");
    e.step(4);
    EXPECT_TRUE(second->failed());
    EXPECT_FALSE(Keyboard::current()[Key::E].isPressed());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().text, "walk.txt:1: wait-actor \"Eyes\" failed: the main actor was Ship within 3 frames");
}

// wait-move ends once the main actor stands or faces otherwise than when the player began to
// steer it: a move while its input is off (a scripted walk) does not count, and each time its
// input comes on (or another actor takes over) the place it stands then is the one to leave.
TEST_F(StepRun, WaitMoveEndsOnlyOnAMoveOrTurnWhileTheActorIsSteered) {
    struct Case {
        const char* name;
        bool steeredAtFirst;
        // What happens to the actor after two frames: moved while steered, moved while not and then
        // steered again standing still, turned while steered, jittered by less than the slack.
        enum { Moves, MovesWhileOff, Turns, Jitters, StandsStill } what;
        bool ends;
    };
    const Case cases[] = {
        {"a move while steered", true, Case::Moves, true},
        {"a move once steered", false, Case::Moves, true},
        {"a move while its input is off", true, Case::MovesWhileOff, false},
        {"a turn", true, Case::Turns, true},
        {"a physics jitter", true, Case::Jitters, false},
        {"standing still", true, Case::StandsStill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& hero = GameObject::Create("Hero");
        world->actor = &hero;
        world->steered = c.steeredAtFirst;
        LogCapture capture;
        auto player = Play("wait-move within 12\n0 key w down");
        e.step(2);
        world->steered = true;
        e.step(1);
        switch (c.what) {
            case Case::Moves: hero.transform().SetPosition({0.5f, 0, 0}); break;
            case Case::MovesWhileOff:
                world->steered = false;
                e.step(1);
                hero.transform().SetPosition({0.5f, 0, 0});
                e.step(1);
                world->steered = true;
                break;
            case Case::Turns: hero.transform().SetRotation(Quaternion::Euler(0, 0, 5)); break;
            case Case::Jitters: hero.transform().SetPosition({0.0001f, 0, 0}); break;
            case Case::StandsStill: break;
        }
        e.step(14);
        EXPECT_EQ(W(), c.ends);
        EXPECT_EQ(player->failed(), !c.ends);
        if (!c.ends) {
            ASSERT_FALSE(capture.Lines().empty());
            EXPECT_EQ(capture.Lines().back().text,
                      "walk.txt:1: wait-move failed: the main actor (Hero) did not move while its input was on within 12 frames");
        }
        InputSystem::Current().QueueKey(Key::W, false);
        e.step(1);
        Destroy(hero);
        e.step(1);
    }
}

// wait-move <object> watches the thing the player's direction steers (a hand the actor holds
// out, a camera it looks through) while the main actor is steered: the actor's own stillness
// does not hold it back, and the object moving while the actor's input is off does not count.
TEST_F(StepRun, WaitMoveOfAnObjectWatchesItWhileTheActorIsSteered) {
    struct Case {
        const char* name;
        bool steered;   // the main actor's input on through the run
        bool handMoves; // the hand moves after two frames
        bool ends;
        const char* why;
    };
    const Case cases[] = {
        {"the hand moves while the actor is steered", true, true, true, ""},
        {"the hand stands still", true, false, false,
         "walk.txt:1: wait-move \"Hand\" failed: it did not move while the main actor (Hero) had its input on within 12 frames"},
        {"the hand moves while the actor's input is off", false, true, false,
         "walk.txt:1: wait-move \"Hand\" failed: the main actor (Hero) never had its input on within 12 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& hero = GameObject::Create("Hero");
        GameObject& hand = GameObject::Create("Hand");
        world->actor = &hero;
        world->steered = c.steered;
        LogCapture capture;
        auto player = Play("wait-move Hand within 12\n0 key w down");
        e.step(2);
        if (c.handMoves) hand.transform().SetPosition({0.5f, 0, 0});
        e.step(14);
        EXPECT_EQ(W(), c.ends);
        EXPECT_EQ(player->failed(), !c.ends);
        if (!c.ends) {
            ASSERT_FALSE(capture.Lines().empty());
            EXPECT_EQ(capture.Lines().back().text, c.why);
        }
        InputSystem::Current().QueueKey(Key::W, false);
        e.step(1);
        Destroy(hero);
        Destroy(hand);
        e.step(1);
    }
}

// wait-move <object> by <steerer> watches the object while the steerer's own input takes the
// direction, whatever the main actor's input is: a hand in a car while Adam sits with his off.
// The object moving before that input comes on does not count.
TEST_F(StepRun, WaitMoveByASteererWatchesWhileItsOwnInputIsOn) {
    struct Case {
        const char* name;
        const char* script;
        bool steeredFromTheStart;  // the seat's input on from the first frame, else from frame 5
        bool handMovesAtFrame2;
        bool handMovesAtFrame8;
        bool ends;
        const char* why;
    };
    const Case cases[] = {
        {"the hand moves while the seat's input is on", "wait-move Hand by Seat within 12", true, true, false, true, ""},
        {"the hand moves once the seat's input comes on", "wait-move Hand by Seat within 12", false, false, true, true, ""},
        {"the hand moved only before the seat's input came on", "wait-move Hand by Seat within 12", false, true, false, false,
         "walk.txt:1: wait-move \"Hand\" failed: it did not move while Seat had its input on within 12 frames"},
        {"the hand stands still", "wait-move Hand by Seat within 12", true, false, false, false,
         "walk.txt:1: wait-move \"Hand\" failed: it did not move while Seat had its input on within 12 frames"},
        {"no steerer of that name", "wait-move Hand by Stool within 12", true, true, true, false,
         "walk.txt:1: wait-move \"Hand\" failed: no active object has the name Stool within 12 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& hero = GameObject::Create("Hero");
        GameObject& seat = GameObject::Create("Seat");
        GameObject& hand = GameObject::Create("Hand");
        world->actor = &hero;
        world->steered = false;  // the main actor's input stays off
        world->objectSteered = c.steeredFromTheStart ? &seat : nullptr;
        LogCapture capture;
        auto player = Play(std::string(c.script) + "\n0 key w down");
        e.step(2);
        if (c.handMovesAtFrame2) hand.transform().SetPosition({0.5f, 0, 0});
        e.step(3);
        world->objectSteered = &seat;
        e.step(3);
        if (c.handMovesAtFrame8) hand.transform().SetPosition({1.0f, 0, 0});
        e.step(10);
        EXPECT_EQ(W(), c.ends);
        EXPECT_EQ(player->failed(), !c.ends);
        if (!c.ends) {
            ASSERT_FALSE(capture.Lines().empty());
            EXPECT_EQ(capture.Lines().back().text, c.why);
        }
        InputSystem::Current().QueueKey(Key::W, false);
        e.step(1);
        Destroy(hero);
        Destroy(seat);
        Destroy(hand);
        e.step(1);
    }
    world->objectSteered = nullptr;
}

// quit ends the run where it comes, as a run out of frames does (exit status 0); what follows it
// never plays.
TEST_F(StepRun, QuitEndsTheRunWhereItComes) {
    auto player = Play("wait-log \"Shown\"\nquit\n0 key w down");
    e.step(3);
    EXPECT_FALSE(e.engine().quitRequested());
    Log::Info("Shown");
    e.step(2);
    EXPECT_TRUE(e.engine().quitRequested());
    EXPECT_EQ(e.engine().exitCode(), 0);
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(player->finished());
    e.step(2);
    EXPECT_FALSE(W());
}

// Something that moves by the script gamepad's left stick, as a level's mover would by the
// Move action: 3 units a second.
struct StickMover : Component {
    std::shared_ptr<InputScriptPlayer> player;
    Transform* moved = nullptr;
    std::vector<Vector2> sticks;
    float minX = -1e9f;  // a wall on the left
    void Update() override {
        Gamepad* pad = player ? player->gamepad() : nullptr;
        Vector2 v = pad ? pad->leftStick().ReadVector2() : Vector2();
        sticks.push_back(v);
        Vector3 p = moved->position() + Vector3(v.x, v.y, 0) * (3.0f * Time::deltaTime());
        moved->SetPosition({std::max(p.x, minX), p.y, p.z});
    }
};

GameObject& Box(const char* name, Vector3 at, Vector2 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider2D>().SetSize(size);
    return go;
}

TEST_F(StepRun, WalkToSteersTheMainActorUntilItsTriggerTouchesTheObject) {
    GameObject& actor = GameObject::Create("Adam");
    actor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    GameObject& feet = GameObject::Create("Feet", &actor.transform());
    auto& trigger = feet.AddComponent<CircleCollider2D>();
    trigger.SetRadius(0.25f);
    trigger.SetIsTrigger(true);
    actor.AddComponent<BoxCollider2D>().SetSize({0.5f, 2});  // solid: does not count
    Box("Door", {3, 1, 0}, {0.5f, 0.5f});
    world->actor = &actor;
    auto player = Play("walk-to Door within 200\n0 key w down");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &actor.transform();
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 200));
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(W());
    EXPECT_TRUE(trigger.IsTouching(*GameObject::Find("Door")->GetComponent<BoxCollider2D>()));
    // Towards the door, then let go.
    ASSERT_GT(mover.sticks.size(), 3u);
    Vector2 towards = mover.sticks[2];
    EXPECT_NEAR(towards.x, 3 / std::sqrt(10.0f), 0.05f);
    EXPECT_NEAR(towards.y, 1 / std::sqrt(10.0f), 0.05f);
    e.step(2);
    EXPECT_EQ(mover.sticks.back(), Vector2());
    EXPECT_LT(Vector3::Distance(actor.transform().position(), Vector3(3, 1, 0)), 0.75f);
}

// Something that drifts at a steady velocity, as a window that floats across a screen.
struct Drifter : Component {
    Vector3 velocity;
    void Update() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
};

// A press 15 frames after the walk ends, at a button that drifts away from the pointer at
// 0.8 units a second: walk-to stops on the button's rim and the press finds it gone; walk-onto
// goes on until the pointer's tip (off the pointer's own place) covers the button's middle,
// steering from the tip, and the press still finds the button under it.
struct DriftCase {
    const char* name;
    const char* step;
    bool stillTouching;
};
void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }
class WalkAtADriftingButton : public StepRun, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(WalkAtADriftingButton, KeepsItUnderThePointerOnlyWhenItWalksOntoItsMiddle) {
    GameObject& actor = GameObject::Create("Pointer");
    actor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    GameObject& tip = GameObject::Create("Tip", &actor.transform());
    tip.transform().SetLocalPosition({0.5f, 0, 0});
    auto& trigger = tip.AddComponent<CircleCollider2D>();
    trigger.SetRadius(0.12f);
    trigger.SetIsTrigger(true);
    GameObject& button = Box("Close", {4, 2, 0}, {1.0f, 0.8f});
    button.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    button.AddComponent<Drifter>().velocity = Vector3(0.8f, 0.8f, 0) * (1 / std::sqrt(2.0f));
    world->actor = &actor;
    auto player = Play(std::string(GetParam().step) + " Close within 300\n15 key w down");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &actor.transform();
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 300));
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(W());
    e.step(1);
    EXPECT_EQ(trigger.IsTouching(*button.GetComponent<BoxCollider2D>()), GetParam().stillTouching);
    EXPECT_EQ(mover.sticks.back(), Vector2());  // let go at the step's end
}

INSTANTIATE_TEST_SUITE_P(Steps, WalkAtADriftingButton,
                         ::testing::Values(DriftCase{"WalkTo", "walk-to", false}, DriftCase{"WalkOnto", "walk-onto", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepRun, WalkOntoSteersFromTheTriggerAndNeedsAColliderToStandOn) {
    GameObject& actor = GameObject::Create("Pointer");
    actor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    GameObject& tip = GameObject::Create("Tip", &actor.transform());
    tip.transform().SetLocalPosition({0.5f, 0, 0});
    auto& trigger = tip.AddComponent<CircleCollider2D>();
    trigger.SetRadius(0.12f);
    trigger.SetIsTrigger(true);
    world->actor = &actor;
    GameObject& close = Box("Close", {4, 2, 0}, {1.0f, 0.8f});
    close.GetComponent<BoxCollider2D>()->SetEnabled(false);  // a closed window's button
    LogCapture capture;
    auto player = Play("walk-onto Close within 20\n0 key w down");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &actor.transform();
    ASSERT_EQ(player->script().steps().front().kind, InputScriptStep::Kind::WalkOnto);
    EXPECT_TRUE(player->script().UsesSteering());
    e.step(20);
    EXPECT_FALSE(player->failed());
    e.step(1);
    ASSERT_TRUE(player->failed());
    EXPECT_EQ(capture.Lines().back().text, "walk.txt:1: walk-onto \"Close\" failed: it has no enabled collider to stand on within 20 frames");
    EXPECT_FALSE(W());
    // Towards the object's place from the tip, not from the pointer's own place.
    ASSERT_GT(mover.sticks.size(), 3u);
    EXPECT_NEAR(mover.sticks[2].x, 3.5f / std::sqrt(16.25f), 0.01f);
    EXPECT_NEAR(mover.sticks[2].y, 2.0f / std::sqrt(16.25f), 0.01f);
}

// A reticle the stick moves, with no collider and no main actor in the world: the walk steers
// from the reticle's place onto a target drifting away, and ends only once the reticle's place
// lies on the target's collider; a mover that is not there fails, naming it.
TEST_F(StepRun, WalkOntoWithAMoverSteersThatObjectOntoTheTarget) {
    GameObject& reticle = GameObject::Create("Reticle");
    reticle.transform().SetPosition({-2, -1, 0});
    GameObject& vice = Box("Vice", {3, 1, 0}, {0.6f, 0.6f});
    vice.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    vice.AddComponent<Drifter>().velocity = Vector3(0.5f, 0, 0);
    auto player = Play("walk-onto Vice with Reticle within 400\n0 key w down\nwalk-onto Vice with Cursor within 3\n");
    ASSERT_EQ(player->script().steps().front().mover, "Reticle");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &reticle.transform();
    LogCapture capture;
    ASSERT_TRUE(e.stepUntil([&] { return W(); }, 400));
    EXPECT_FALSE(player->failed());
    const Vector3 at = reticle.transform().position();
    EXPECT_TRUE(vice.GetComponent<BoxCollider2D>()->OverlapPoint({at.x, at.y}));
    ASSERT_GT(mover.sticks.size(), 3u);
    EXPECT_NEAR(mover.sticks[2].x, 5 / std::sqrt(29.0f), 0.05f);  // from the reticle, not from the origin
    EXPECT_NEAR(mover.sticks[2].y, 2 / std::sqrt(29.0f), 0.05f);
    ASSERT_TRUE(e.stepUntil([&] { return player->failed(); }, 10));
    EXPECT_EQ(capture.Lines().back().text, "walk.txt:3: walk-onto \"Vice\" failed: no active object has the name Cursor within 3 frames");
}

// A ball in a cup seen from above has only a 3D collider: the walk aims at its centre and stands
// on it once the mover lies on its disc (a sphere's, not its square bounds'); with away-from it
// goes to the place a given distance past the ball on the line from the hole, holds the stick
// still there, and names what is missing when the hole is not there.
TEST_F(StepRun, WalkOntoWithAMoverFindsBallsByTheir3DCollidersAndLinesUpAwayFromAnother) {
    GameObject& fork = GameObject::Create("Fork");
    fork.transform().SetPosition({-2, -1, 0});
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({3, 1, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    GameObject& hole = GameObject::Create("Hole");
    hole.transform().SetPosition({6, 5, 0});
    auto& pull = hole.AddComponent<SphereCollider>();
    pull.SetRadius(1.5f);
    pull.SetIsTrigger(true);
    auto player = Play("walk-onto Ball with Fork within 400\n0 key w down\n"
                       "walk-onto Ball with Fork away-from Hole by 1.0 within 400\n0 key w up\n"
                       "walk-onto Ball with Fork away-from Pocket by 1.0 within 3\n");
    const auto& steps = player->script().steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].awayFrom, "Hole");
    EXPECT_FLOAT_EQ(steps[1].distance, 1.0f);
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &fork.transform();
    LogCapture capture;
    ASSERT_TRUE(e.stepUntil([&] { return W(); }, 400));
    Vector3 at = fork.transform().position();
    // On the ball's disc (or a frame's move past its edge: the stick lets go the frame after).
    EXPECT_LE((Vector2(at.x, at.y) - Vector2(3, 1)).magnitude(), 0.5f + 3.0f / 60.0f);
    ASSERT_GT(mover.sticks.size(), 3u);
    EXPECT_NEAR(mover.sticks[2].x, 5 / std::sqrt(29.0f), 0.05f);
    EXPECT_NEAR(mover.sticks[2].y, 2 / std::sqrt(29.0f), 0.05f);
    // Past the ball, away from the hole: (3, 1) + (-0.6, -0.8).
    ASSERT_TRUE(e.stepUntil([&] { return !W(); }, 400));
    EXPECT_FALSE(player->failed());
    at = fork.transform().position();
    EXPECT_LE((Vector2(at.x, at.y) - Vector2(2.4f, 0.2f)).magnitude(), 0.1f + 3.0f / 60.0f);
    e.step(2);
    EXPECT_EQ(mover.sticks.back(), Vector2()) << "let go there";
    ASSERT_TRUE(e.stepUntil([&] { return player->failed(); }, 10));
    EXPECT_EQ(capture.Lines().back().text, "walk.txt:5: walk-onto \"Ball\" failed: no active object has the name Pocket within 3 frames");
}

// A ship the stick moves sideways, with shots falling past it: the rule steps it aside from a
// shot whose name the pattern matches (the nearer free side, past a second shot beside the
// first; an object named otherwise is no shot), lets the script's events play meanwhile, takes
// it back under the post it follows once no shot lies on the way, turns the other way at a
// wall, and ends with keep-clear off.
TEST_F(StepRun, KeepClearStepsAsideFromMatchingObjectsAndFollowsTheObjectOtherwise) {
    GameObject& ship = GameObject::Create("Ship");
    auto shot = [](float x) -> GameObject& {
        GameObject& go = GameObject::Create("AlienShot(Clone)");
        go.transform().SetPosition({x, 4, 0});
        return go;
    };
    GameObject* first = &shot(0.3f);
    GameObject* second = &shot(-0.5f);  // beside it: the left way ends past both, at -1.5
    GameObject::Create("AlienShot").transform().SetPosition({1.5f, 4, 0});  // not the whole name
    GameObject& post = GameObject::Create("Post");
    post.transform().SetPosition({0, 6, 0});
    auto player = Play("keep-clear \"*Shot(Clone)\" by 1 with Ship follow Post\n2 key w down\nwait-log \"off\"\nkeep-clear off\n");
    ASSERT_EQ(player->script().steps().front().kind, InputScriptStep::Kind::KeepClear);
    EXPECT_TRUE(player->script().UsesSteering());
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &ship.transform();
    auto x = [&] { return ship.transform().position().x; };
    // Right (1.3 away; left is 1.5), as if the object at 1.5 were not there.
    ASSERT_TRUE(e.stepUntil([&] { return x() >= 1.3f; }, 60));
    EXPECT_TRUE(W());  // the events went on
    EXPECT_EQ(mover.sticks[2], Vector2(1, 0));
    e.step(3);
    EXPECT_EQ(mover.sticks.back(), Vector2());
    EXPECT_LT(x(), 1.45f);  // the shot on the way back keeps it there
    // The shots gone: back under the post, within an eighth of 1; then after it, once it has
    // moved more than a quarter.
    Destroy(first);
    Destroy(second);
    ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back().x < 0; }, 5));
    ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back() == Vector2(); }, 60));
    EXPECT_LT(std::abs(x()), 0.125f);
    post.transform().SetPosition({-0.2f, 6, 0});
    e.step(5);
    EXPECT_EQ(mover.sticks.back(), Vector2());
    post.transform().SetPosition({-2, 6, 0});
    ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back().x < 0; }, 5));
    ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back() == Vector2(); }, 60));
    EXPECT_LT(std::abs(x() + 2), 0.125f);
    const float home = x();
    // The nearer way (left) shut by a wall: it turns and goes round the right.
    mover.minX = home - 0.05f;
    first = &shot(home + 0.4f);
    ASSERT_TRUE(e.stepUntil([&] { return x() >= home + 1.4f; }, 90));
    EXPECT_TRUE(std::find(mover.sticks.begin(), mover.sticks.end(), Vector2(-1, 0)) != mover.sticks.end());
    e.step(3);
    EXPECT_GE(x(), home + 1.4f);  // the shot lies on the way back to the post: it stays
    // Off: a shot on the ship moves it no more.
    Log::Info("off");
    e.step(2);
    shot(x());
    const float at = x();
    e.step(10);
    EXPECT_EQ(x(), at);
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(player->finished());
}

// Seeing 5 frames late: a shot that comes beside the ship is first answered 5 frames later, and
// one that has gone is still dodged for 5 frames; with no late it is answered in its own frame.
TEST_F(StepRun, KeepClearLateSeesTheObjectsThatManyFramesLater) {
    for (int late : {0, 5}) {
        SCOPED_TRACE(late);
        GameObject& ship = GameObject::Create("Ship");
        auto player = Play("keep-clear \"Shot\" by 1 with Ship late " + std::to_string(late) + "\nwait-log \"done\" within 1000\n");
        EXPECT_EQ(player->script().steps().front().late, late);
        auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
        mover.player = player;
        mover.moved = &ship.transform();
        e.step(3);
        GameObject& shot = GameObject::Create("Shot");
        shot.transform().SetPosition({0.5f, 4, 0});
        const size_t came = mover.sticks.size();
        ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back() != Vector2(); }, 20));
        EXPECT_EQ(mover.sticks.size() - came, static_cast<size_t>(late + 1));
        EXPECT_EQ(mover.sticks.back(), Vector2(-1, 0));
        Destroy(&shot);
        const size_t gone = mover.sticks.size();
        ASSERT_TRUE(e.stepUntil([&] { return mover.sticks.back() == Vector2(); }, 20));
        EXPECT_EQ(mover.sticks.size() - gone, static_cast<size_t>(late + 2));  // (gone at the next frame's end)
        Destroy(&ship);
        Destroy(&mover.gameObject());
        e.step(1);
    }
}

// A raised office chair that a thrown thing tips: the rule leans the stick's x against its tilt
// (fully at the given tilt, in proportion below it; a counter-clockwise tilt to the right), sees
// it `late` frames late, lets the stick go while the chair is not there, and hands the stick
// back at keep-upright off while the script's events play on.
TEST_F(StepRun, KeepUprightLeansTheStickAgainstTheTiltItSeesLate) {
    GameObject& chair = GameObject::Create("Chair");
    auto player = Play("keep-upright Chair by 5 late 3\nwait-log \"off\" within 1000\nkeep-upright off\nwait-log \"done\" within 1000\n");
    EXPECT_EQ(player->script().steps().front().kind, InputScriptStep::Kind::KeepUpright);
    EXPECT_TRUE(player->script().UsesSteering());
    GameObject& dummy = GameObject::Create("Dummy");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &dummy.transform();
    e.step(5);
    EXPECT_EQ(mover.sticks.back(), Vector2()) << "upright: nothing to lean against";
    struct Case {
        float tilt;
        float stick;
    };
    for (const Case c : {Case{2.5f, 0.5f}, Case{-10.0f, -1.0f}, Case{40.0f, 1.0f}, Case{-1.0f, -0.2f}}) {
        SCOPED_TRACE(c.tilt);
        chair.transform().SetEulerAngles({0, 0, c.tilt});
        const size_t tipped = mover.sticks.size();
        ASSERT_TRUE(e.stepUntil([&] { return std::fabs(mover.sticks.back().x - c.stick) < 1e-3f; }, 20));
        EXPECT_EQ(mover.sticks.size() - tipped, 4u) << "seen 3 frames late";
        EXPECT_EQ(mover.sticks.back().y, 0.0f);
    }
    chair.SetActive(false);
    e.step(2);
    EXPECT_NEAR(mover.sticks.back().x, -0.2f, 1e-3f) << "still seen where it was";
    e.step(3);
    EXPECT_EQ(mover.sticks.back(), Vector2()) << "no chair: the stick let go";
    chair.SetActive(true);
    e.step(6);
    EXPECT_NEAR(mover.sticks.back().x, -0.2f, 1e-3f);
    Log::Info("off");
    e.step(3);
    EXPECT_EQ(mover.sticks.back(), Vector2()) << "handed back";
    chair.transform().SetEulerAngles({0, 0, 20});
    e.step(6);
    EXPECT_EQ(mover.sticks.back(), Vector2());
    EXPECT_FALSE(player->failed());
}

// What the game's actions see of the script gamepad's left stick: every value it performs or
// cancels with, by frame.
struct StickValues {
    std::shared_ptr<InputActionAsset> asset = InputActionAsset::Create();
    std::vector<std::pair<int, Vector2>> seen;
    StickValues() {
        auto& move = asset->AddActionMap("m").AddAction("Move", InputActionType::Value, "Vector2");
        move.AddBinding("<Gamepad>/leftStick");
        auto note = [this](InputAction::CallbackContext& c) { seen.emplace_back(Time::frameCount(), c.ReadValue<Vector2>()); };
        move.performed += note;
        move.canceled += note;
        asset->Enable();
    }
    // The frames the game saw more than one stick value in.
    std::vector<int> FramesWithTwo() const {
        std::vector<int> frames;
        for (size_t i = 1; i < seen.size(); ++i)
            if (seen[i].first == seen[i - 1].first && (frames.empty() || frames.back() != seen[i].first)) frames.push_back(seen[i].first);
        return frames;
    }
};

// The script's main actor, with a trigger at its feet, moved by the script gamepad's stick.
struct SteeredActor {
    GameObject& actor = GameObject::Create("Adam");
    StickMover* mover = nullptr;
    SteeredActor(FakeWorld& world, std::shared_ptr<InputScriptPlayer> player) {
        actor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& trigger = GameObject::Create("Feet", &actor.transform()).AddComponent<CircleCollider2D>();
        trigger.SetRadius(0.25f);
        trigger.SetIsTrigger(true);
        world.actor = &actor;
        mover = &GameObject::Create("Mover").AddComponent<StickMover>();
        mover->player = std::move(player);
        mover->moved = &actor.transform();
    }
};

// The stick holds one value a frame, the last the steps and rules give it: keep-upright leaning
// against a tilt while a walk-to steers the other way hands the game the lean alone, never the
// step's own direction under it (a press of the stick to the left, let go in the same frame).
TEST_F(StepRun, KeepUprightUnderASteeringStepGivesTheGameTheLeanAlone) {
    GameObject& chair = GameObject::Create("Chair");
    chair.transform().SetEulerAngles({0, 0, 5});  // leant against at half the stick, to the right
    Box("Shelf", {-3, 0, 0}, {0.5f, 0.5f});
    StickValues stick;
    SteeredActor adam(*world, Play("keep-upright Chair by 10\nwalk-to Shelf within 1000\n"));
    e.step(10);
    EXPECT_EQ(stick.FramesWithTwo(), std::vector<int>{});
    ASSERT_FALSE(stick.seen.empty());
    for (const auto& [frame, value] : stick.seen) EXPECT_NEAR(value.x, 0.5f, 1e-3f) << "frame " << frame;
    EXPECT_GT(adam.actor.transform().position().x, 0.0f) << "leant to the right all along";
}

// A walk-to that ends where the next one steers on the same way at once: the stick is not
// centred between them (a release and a fresh press of the stick in one frame).
TEST_F(StepRun, OneWalkToAfterAnotherKeepsTheStickHeld) {
    Box("Near", {1, 0, 0}, {0.2f, 0.2f});
    Box("Far", {4, 0, 0}, {0.2f, 0.2f});
    StickValues stick;
    SteeredActor adam(*world, Play("walk-to Near within 200\nwalk-to Far within 200\n"));
    ASSERT_TRUE(e.stepUntil([&] { return adam.mover->player->finished() || adam.mover->player->failed(); }, 200));
    EXPECT_FALSE(adam.mover->player->failed());
    EXPECT_EQ(stick.FramesWithTwo(), std::vector<int>{});
    ASSERT_GE(stick.seen.size(), 2u);
    EXPECT_EQ(stick.seen.front().second, Vector2(1, 0));
    EXPECT_EQ(stick.seen.back().second, Vector2()) << "let go at the end";
    for (size_t i = 0; i + 1 < stick.seen.size(); ++i) EXPECT_NE(stick.seen[i].second, Vector2()) << "centred between the steps";
}

// The stick a step leaves comes before the script's events after it, in their order: the walk's
// let-go in the frame it ends does not undo the event's push in that frame.
TEST_F(StepRun, AnEventAfterAWalkToHoldsTheStickItGives) {
    Box("Near", {1, 0, 0}, {0.2f, 0.2f});
    StickValues stick;
    SteeredActor adam(*world, Play("walk-to Near within 200\n0 stick left -0.5 0\n"));
    ASSERT_TRUE(e.stepUntil([&] { return adam.mover->player->finished() || adam.mover->player->failed(); }, 200));
    EXPECT_FALSE(adam.mover->player->failed());
    e.step(2);
    ASSERT_FALSE(stick.seen.empty());
    EXPECT_EQ(stick.seen.back().second, Vector2(-0.5f, 0));
    EXPECT_EQ(adam.mover->sticks.back(), Vector2(-0.5f, 0));
}

TEST_F(StepRun, AimAtSteersTheViewUntilItsCentreIsOnTheObject) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& target = Box("Jessi", {-2, 2, 0}, {1, 1});
    Box("Cloud", {-1, 1, 0}, {0.2f, 0.2f});  // on the way: not the one aimed at
    auto player = Play("aim-at Jessi within 200\n0 key w down");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &cam.transform();
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 200));
    EXPECT_FALSE(player->failed());
    Vector3 c = cam.transform().position();
    EXPECT_LE(std::fabs(c.x - target.transform().position().x), 0.5f + 1e-3f);
    EXPECT_LE(std::fabs(c.y - target.transform().position().y), 0.5f + 1e-3f);
    EXPECT_TRUE(W());
}

// Something that turns a view by the script gamepad's left stick: 60 degrees a second of yaw
// (right) and pitch (up).
struct StickTurner : Component {
    std::shared_ptr<InputScriptPlayer> player;
    Transform* turned = nullptr;
    float yaw = 0, pitch = 0;
    std::vector<Vector2> sticks;
    void Update() override {
        Gamepad* pad = player ? player->gamepad() : nullptr;
        Vector2 v = pad ? pad->leftStick().ReadVector2() : Vector2();
        sticks.push_back(v);
        yaw += v.x * 60.0f * Time::deltaTime();
        pitch += v.y * 60.0f * Time::deltaTime();
        turned->SetRotation(Quaternion::Euler(-pitch, yaw, 0));
    }
};

// A perspective aiming camera (the world's: here the main actor's eyes) aims along its forward
// ray at 3D colliders: the step turns it to the object's collider (up and to the right here),
// through a nearer collider of another object that does not end it; the orthographic main
// camera is left alone.
TEST_F(StepRun, AimAtTurnsTheMainActorsPerspectiveCameraOntoTheObjectsCollider) {
    GameObject& main = GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    GameObject& actor = GameObject::Create("Adam");
    GameObject& eyes = GameObject::Create("Eyes", &actor.transform());
    auto& eyesCamera = eyes.AddComponent<Camera>();
    eyesCamera.SetOrthographic(false);
    world->actor = &actor;
    world->aimCamera = &eyesCamera;
    GameObject& cloud = GameObject::Create("Cloud");
    cloud.transform().SetPosition({10, 6, 20});
    GameObject& puff = GameObject::Create("Puff", &cloud.transform());
    puff.transform().SetLocalPosition({0, 1, 0});
    puff.AddComponent<SphereCollider>().SetRadius(0.5f);
    GameObject& bird = GameObject::Create("Bird");  // nearer, on the way
    bird.transform().SetPosition({5, 3.5f, 10});
    bird.AddComponent<SphereCollider>().SetRadius(0.8f);
    auto player = Play("aim-at Cloud within 300\n0 key w down");
    auto& turner = GameObject::Create("Turner").AddComponent<StickTurner>();
    turner.player = player;
    turner.turned = &eyes.transform();
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 300));
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(W());
    EXPECT_GT(turner.yaw, 0.0f);
    EXPECT_GT(turner.pitch, 0.0f);
    // The view's centre lies on the puff (centre (10, 7, 20)): within its radius.
    const Vector3 forward = eyes.transform().forward();
    const Vector3 toPuff = Vector3(10, 7, 20) - eyes.transform().position();
    EXPECT_LE(Vector3::Angle(forward, toPuff), std::asin(0.5f / toPuff.magnitude()) * Mathf::Rad2Deg + 0.5f);
    EXPECT_EQ(main.transform().position(), Vector3());
}


// "across" turns a raised perspective view only sideways, the shorter way round, until its
// upright centre line cuts the object's collider: the view keeps its height all the way (the
// stick's y stays 0), so it never sweeps down over what stands between.
struct AcrossCase {
    const char* name;
    Vector3 box;        // the collider's centre (the camera's eyes at the origin, facing +z)
    float turn;         // the box's own yaw
    float yawFrom, yawTo;  // where the turn must end, in degrees right of the start
};
void PrintTo(const AcrossCase& c, std::ostream* os) { *os << c.name; }
class AimAcross : public StepRun, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(AimAcross, TurnsOnlySidewaysTheShorterWayUntilTheCentreLineCutsTheObject) {
    const AcrossCase& c = GetParam();
    GameObject& actor = GameObject::Create("Adam");
    GameObject& eyes = GameObject::Create("Eyes", &actor.transform());
    auto& eyesCamera = eyes.AddComponent<Camera>();
    eyesCamera.SetOrthographic(false);
    world->actor = &actor;
    world->aimCamera = &eyesCamera;
    GameObject& bush = GameObject::Create("Bush");
    bush.transform().SetPosition(c.box);
    bush.transform().SetRotation(Quaternion::Euler(0, c.turn, 0));
    bush.AddComponent<BoxCollider>().SetSize({2, 2, 0.4f});
    auto player = Play("aim-at Bush across within 600\n0 key w down");
    auto& turner = GameObject::Create("Turner").AddComponent<StickTurner>();
    turner.player = player;
    turner.turned = &eyes.transform();
    turner.pitch = 30;  // looking up, over the bush
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 600));
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(W());
    EXPECT_GE(turner.yaw, c.yawFrom);
    EXPECT_LE(turner.yaw, c.yawTo);
    EXPECT_FLOAT_EQ(turner.pitch, 30.0f);
    for (const Vector2& v : turner.sticks) EXPECT_EQ(v.y, 0.0f);
}

// The bush 2 wide, 10 away: its edges lie about 5.7 degrees either side of its middle. Turned to
// face the view, the box counts as it stands, not by its wider world bounds (which reach 2.3
// degrees further out at 45 degrees).
INSTANTIATE_TEST_SUITE_P(
    Cases, AimAcross,
    ::testing::Values(AcrossCase{"RightAndBelow", {7.07f, -3, 7.07f}, 0, 37.0f, 46.0f},
                      AcrossCase{"TurnedToFaceTheView", {7.07f, -3, 7.07f}, 45, 38.8f, 46.0f},
                      AcrossCase{"BehindOnTheLeft", {-2.59f, 0, -9.66f}, 0, -172.0f, -158.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// With an orthographic camera "across" moves the view's centre only in x, until it lies between
// the 2D collider's left and right edges, however far above or below the object is.
TEST_F(StepRun, AimAcrossMovesAnOrthographicViewOnlyInX) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    Box("Jessi", {4, 5, 0}, {1, 1});
    auto player = Play("aim-at Jessi across within 200\n0 key w down");
    auto& mover = GameObject::Create("Mover").AddComponent<StickMover>();
    mover.player = player;
    mover.moved = &cam.transform();
    ASSERT_TRUE(e.stepUntil([&] { return player->finished() || player->failed(); }, 200));
    EXPECT_FALSE(player->failed());
    const Vector3 c = cam.transform().position();
    EXPECT_GE(c.x, 3.5f - 1e-3f);
    EXPECT_LE(c.x, 4.5f + 0.1f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_TRUE(W());
}

// ---------------------------------------------------------------- repeat blocks

struct RepeatParseCase {
    const char* name;
    const char* text;
    const char* error;  // null: accepted
};
void PrintTo(const RepeatParseCase& c, std::ostream* os) { *os << c.name; }
class RepeatBlockParse : public ::testing::TestWithParam<RepeatParseCase> {};

TEST_P(RepeatBlockParse, AcceptsAClosedBlockAndNamesTheLineOfAMalformedOne) {
    const RepeatParseCase& c = GetParam();
    try {
        auto script = InputScript::Parse(c.text, "shots.txt");
        if (c.error) FAIL() << "accepted";
        // A repeat and its until know each other.
        const auto& steps = script.steps();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind != InputScriptStep::Kind::Repeat) continue;
            ASSERT_GT(steps[i].partner, static_cast<int>(i));
            const auto& until = steps[static_cast<size_t>(steps[i].partner)];
            EXPECT_EQ(until.kind, InputScriptStep::Kind::Until);
            EXPECT_EQ(until.partner, static_cast<int>(i));
        }
    } catch (const InputScriptError& e) {
        if (!c.error) FAIL() << "refused: " << e.what();
        EXPECT_EQ(std::string(e.what()), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatBlockParse,
    ::testing::Values(
        RepeatParseCase{"StepsAndEvents", "wait-state Interaction\nrepeat 40   # a shot a pass\nwalk-to Cell\n0 key space down\n1 key space up\nuntil \"Adam loses!\"  # done\nwait-state End", nullptr},
        RepeatParseCase{"EventsOnly", "repeat 3\n0 key a down\n5 key a up\nuntil \"seen *!\"", nullptr},
        RepeatParseCase{"TwoBlocksInTurn", "repeat 2\nwait-log \"a\"\nuntil \"b\"\nrepeat 2\nwait-log \"c\"\nuntil \"d\"", nullptr},
        RepeatParseCase{"AnEarlierCaptureInTheUntil", "wait-log \"hides at {spot}\"\nrepeat 9\nwait-log \"x\"\nuntil \"{spot} peeks\"", nullptr},
        RepeatParseCase{"NoPasses", "repeat\nwait-log \"a\"\nuntil \"b\"", "shots.txt:1: 'repeat' needs the most passes it may play (1 to 10000): repeat 20"},
        RepeatParseCase{"ZeroPasses", "repeat 0\nwait-log \"a\"\nuntil \"b\"", "shots.txt:1: 'repeat' needs the most passes it may play (1 to 10000): repeat 20, not '0'"},
        RepeatParseCase{"TooManyPasses", "repeat 10001\nwait-log \"a\"\nuntil \"b\"", "shots.txt:1: 'repeat' needs the most passes it may play (1 to 10000): repeat 20, not '10001'"},
        RepeatParseCase{"WordAfterThePasses", "repeat 4 times\nwait-log \"a\"\nuntil \"b\"", "shots.txt:1: unexpected 'times' after the step (repeat <passes>)"},
        RepeatParseCase{"Unclosed", "wait-state Interaction\nrepeat 5\nwait-log \"a\"\n0 key a down", "shots.txt:2: the repeat block has no until line: repeat <passes>, its events and steps, until \"<text>\""},
        RepeatParseCase{"UntilAlone", "wait-log \"a\"\nuntil \"b\"", "shots.txt:2: 'until' closes no repeat block"},
        RepeatParseCase{"UntilWithoutText", "repeat 2\nwait-log \"a\"\nuntil", "shots.txt:3: 'until' needs: until \"<text>\""},
        RepeatParseCase{"UntilUnquoted", "repeat 2\nwait-log \"a\"\nuntil lost", "shots.txt:3: 'until' needs its text in double quotes: until \"<text>\""},
        RepeatParseCase{"UntilWithALimit", "repeat 2\nwait-log \"a\"\nuntil \"b\" within 9", "shots.txt:3: unexpected 'within' after the step (until \"<text>\")"},
        RepeatParseCase{"Nested", "repeat 2\nwait-log \"a\"\nrepeat 3\nwait-log \"b\"\nuntil \"c\"\nuntil \"d\"", "shots.txt:3: a repeat block cannot hold another one (the block of line 1 has no until yet)"},
        RepeatParseCase{"Empty", "repeat 2\n# nothing\nuntil \"d\"", "shots.txt:3: the repeat block of line 1 is empty"},
        // A name captured in the block changes every pass: the until cannot wait for it.
        RepeatParseCase{"ABlocksCaptureInTheUntil", "repeat 2\nwait-log \"at {cell}\"\nuntil \"{cell} sunk\"", "shots.txt:3: '{cell}' in an until must be captured before its repeat block"},
        RepeatParseCase{"BackwardsFrameInTheBlock", "repeat 2\n5 key a down\n2 key a up\nuntil \"d\"", "shots.txt:3: frame 2 comes before frame 5 of line 2: within a block the frames never go back (after a step they count from its end)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pass captures its own cell and presses A; the block ends as soon as the until's line
// comes, or fails after its last pass.
TEST_F(StepRun, ARepeatPlaysItsBlockAgainUntilTheLineAndCapturesAnewEachPass) {
    LogCapture capture;
    auto player = Play(
        "repeat 3\n"
        "wait-log \"shot at {cell}\" within 10\n"
        "0 key a down\n"
        "1 key a up\n"
        "until \"lost\"\n"
        "wait-log \"after {cell}\"\n"
        "0 key w down\n");
    auto a = [] { return Keyboard::current()[Key::A].isPressed(); };
    e.step(1);
    Log::Info("shot at A1");
    e.step(1);
    EXPECT_TRUE(a());
    e.step(1);
    EXPECT_FALSE(a());
    e.step(1);
    Log::Info("shot at B2");  // the second pass: a new cell, not A1 again
    e.step(1);
    EXPECT_TRUE(a());
    Log::Info("lost");  // the block ends at once: the rest of the pass is left, but A is let go
    e.step(1);
    EXPECT_FALSE(a());
    EXPECT_EQ(player->stepsDone(), 3u);  // past the until: waiting for "after {cell}"
    Log::Info("after A1");  // the last pass's cell holds after the block
    e.step(1);
    EXPECT_FALSE(W());
    Log::Info("after B2");
    e.step(1);
    EXPECT_TRUE(W());
    EXPECT_FALSE(player->failed());
    EXPECT_TRUE(player->finished());
}

// A block that ends in the middle of a pass lets go what that pass pressed and had not let go
// yet (keys, pad buttons, sticks, pointers), once each; what was let go already, or pressed
// before the block, stays as it is.
TEST_F(StepRun, ARepeatEndingInThePassLetsGoWhatThePassHolds) {
    LogCapture capture;
    auto player = Play(
        "0 key s down\n"
        "repeat 3\n"
        "0 key a down\n"
        "0 key d down\n"
        "0 button buttonSouth down\n"
        "0 stick left 1 0\n"
        "1 key d up\n"
        "wait-log \"turn\"\n"
        "0 key a up\n"
        "0 key a down\n"
        "1 key a up\n"
        "1 button buttonSouth up\n"
        "1 stick left 0 0\n"
        "1 key s up\n"
        "until \"lost\"\n"
        "wait-log \"after\"\n"
        "0 key w down\n");
    Gamepad* pad = player->gamepad();
    ASSERT_NE(pad, nullptr);
    auto held = [](Key k) { return Keyboard::current()[k].isPressed(); };
    e.step(3);
    EXPECT_TRUE(held(Key::A));
    EXPECT_FALSE(held(Key::D));
    EXPECT_TRUE((*pad)[GamepadButton::South].isPressed());
    EXPECT_GT(pad->leftStick().ReadVector2().x, 0.5f);
    int aPresses = 0;
    bool was = true;
    Log::Info("lost");
    for (int f = 0; f < 4; ++f) {
        e.step(1);
        if (held(Key::A) && !was) ++aPresses;
        was = held(Key::A);
    }
    EXPECT_FALSE(held(Key::A));
    EXPECT_EQ(aPresses, 0);  // let go once: the pass's later press of A is not played
    EXPECT_FALSE((*pad)[GamepadButton::South].isPressed());
    EXPECT_EQ(pad->leftStick().ReadVector2(), Vector2());
    EXPECT_TRUE(held(Key::S));  // pressed before the block: not the block's to let go
    EXPECT_EQ(player->stepsDone(), 3u);
    Log::Info("after");
    e.step(1);
    EXPECT_TRUE(W());
    EXPECT_FALSE(player->failed());
}

TEST_F(StepRun, ARepeatFailsNamingItsLineWhenItsPassesRunOut) {
    LogCapture capture;
    auto player = Play("wait-state Interaction\nrepeat 2\n1 key a down\n2 key a up\nuntil \"lost\"\n0 key w down\n");
    world->state = "Interaction";
    int presses = 0;
    bool was = false;
    for (int f = 0; f < 20 && !player->failed(); ++f) {
        e.step(1);
        if (Keyboard::current()[Key::A].isPressed() && !was) ++presses;
        was = Keyboard::current()[Key::A].isPressed();
    }
    ASSERT_TRUE(player->failed());
    EXPECT_TRUE(e.engine().quitRequested());
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(W());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().type, LogType::Error);
    EXPECT_EQ(capture.Lines().back().text,
              "walk.txt:2: repeat 2 failed: no log line held \"lost\" (the until of line 5) in 2 passes");
}

}  // namespace
