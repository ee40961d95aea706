/*
 * Drives the GameInput, UIInput and DebugInput components, the stick processor and the generated
 * action set, mostly through a headless engine, and checks what registered actors hear. A typical
 * test starts a component, registers recording actors, turns the switches on, queues scripted keys
 * by absolute frame number, steps the engine and compares the shared log line by line. Starting an
 * input uses up one frame, so a test with one input is at frame 1 when it queues its script. The
 * expected logs hold frame numbers and call order, so an added step or a reordered registration
 * changes them.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/StickMoveProcessor.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "InputTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace game_input_test;
using Codes::Modules::InputSystem::DebugInput;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InputSystem::PlayerInputActions;
using Codes::Modules::InputSystem::StickMoveProcessor;
using Codes::Modules::InputSystem::UIInput;
using engine::GameObject;
using engine::HeadlessEngine;

namespace {

// A started input component with its switches on.
GameInput& StartedInput(HeadlessEngine& e, const char* name = "Actor") {
    // Neither switch is set here: the tests do that themselves, so they can choose whether
    // registration comes before or after it. A second call in the same test ends at frame 2.
    auto& input = GameObject::Create(name).AddComponent<GameInput>();
    e.step(1);  // Start subscribes the switches
    return input;
}

}  // namespace

// One key feeds three actions: W is bound to Move, PressUp and HoldUp, and each actor hears its
// own. The press falls on frame 3 and the hold is reported on frame 27, 24 frames or 0.4 s later.
// The release on frame 39, 0.6 s after the press, ends all three.
TEST(GameInput, HoldingWForSixTenthsOfASecond) {
    HeadlessEngine e;
    Log log;
    MoveActor move(log, "move");
    PressUpActor up(log, "up");
    HoldUpActor hold(log, "hold");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(move);
    input.RegisterCommand(up);
    input.RegisterCommand(hold);
    SwitchOn(input);
    ASSERT_TRUE(Live(input));

    Play("3 key w down\n39 key w up");  // 36 frames of 1/60 s
    e.step(2);
    // The flags are sampled while the key is down and checked after the run, because both are
    // false again by frame 40.
    bool pressingAfterPress = input.IsPressingUp();
    e.step(25);  // frame 28
    bool holdingAfterHoldTime = input.IsHoldingUp();
    e.step(12);  // frame 40
    EXPECT_TRUE(pressingAfterPress);
    EXPECT_TRUE(holdingAfterHoldTime);
    EXPECT_FALSE(input.IsPressingUp());
    EXPECT_FALSE(input.IsHoldingUp());
    EXPECT_EQ(log.lines, (Lines{"3 move OnPerformMove (0,1)", "3 up OnStartPerformUp true", "27 hold OnPerformHoldingUp true",
                                "39 move OnCancelMove (0,0)", "39 up OnStartPerformUp false",
                                "39 hold OnPerformHoldingUp false"}));
}

// Switching off cancels the actions in progress, and the actors of Move, PressUp and HoldUp hear
// that cancel. The PressRight actor learns of a release through a perform, which a cancel is not,
// so no false reaches it although its flag is cleared.
TEST(GameInput, DisablingWhileKeysAreHeldCancelsAllButPressRight) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(actor);
    SwitchOn(input);
    Play("3 key d down\n3 key w down\n8 key d up\n8 key w up");
    e.step(3);  // frame 4
    EXPECT_TRUE(input.IsPressingRight());
    EXPECT_TRUE(input.IsPressingUp());
    // Drops the presses logged at frame 3, so that the comparison below holds just what the
    // disable causes.
    log.lines.clear();

    input.SwitchInputEnabled(false);
    EXPECT_FALSE(input.IsPressingRight()) << "cleared by the status change, not by a call";
    EXPECT_FALSE(input.IsPressingUp());
    // HoldUp was waiting for its hold time: its cancel says false too.
    const Lines onDisable{"4 a OnCancelMove (0,0)", "4 a OnStartPerformUp false", "4 a OnPerformHoldingUp false"};
    EXPECT_EQ(log.lines, onDisable);

    e.step(6);  // the releases come while the actions are off
    // D and W went up at frame 8 and it is now frame 10, so nothing is held when the actions come
    // back and the log must not grow.
    input.SwitchInputEnabled(true);
    e.step(2);
    EXPECT_EQ(log.lines, onDisable);
}

// Both sources of PressRight behave alike: D and then the stick pushed right by 0.9 each give one
// true on the way in and one false on the way out.
TEST(GameInput, PressRightHearsPressAndReleaseAsPerformed) {
    HeadlessEngine e;
    Log log;
    PressRightActor right(log, "right");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(right);
    SwitchOn(input);
    Play("3 key d down\n5 key d up\n7 stick left 0.9 0\n8 stick left 0 0");
    e.step(8);
    EXPECT_EQ(log.lines, (Lines{"3 right OnStartPerformRight true", "5 right OnStartPerformRight false",
                                "7 right OnStartPerformRight true", "8 right OnStartPerformRight false"}));
}

TEST(GameInput, StickGivesNothingInsideTheDeadZoneAndAUnitVectorBeyond) {
    HeadlessEngine e;
    Log log;
    MoveActor move(log, "move");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(move);
    SwitchOn(input);
    // The stick binding uses a dead zone of 0.2, so 0.19 is silent at frame 3 and cancels the
    // running move at frame 5. At frame 7 the stick (0.3,-0.4) has length 0.5 and becomes
    // (0.6,-0.8). The two dpad buttons of frame 9 are separate events, so Move performs twice:
    // first straight up, then the diagonal with parts of 1/sqrt(2), about 0.7071.
    Play("3 stick left 0.19 0\n4 stick left 0.5 0\n5 stick left 0.19 0\n6 stick left 0 0.5\n7 stick left 0.3 -0.4\n"
         "8 stick left 0 0\n9 button dpad/up down\n9 button dpad/left down");
    e.step(8);
    EXPECT_EQ(log.lines, (Lines{"4 move OnPerformMove (1,0)", "5 move OnCancelMove (0,0)", "6 move OnPerformMove (0,1)",
                                "7 move OnPerformMove (0.6,-0.8)", "8 move OnCancelMove (0,0)",
                                "9 move OnPerformMove (0,1)", "9 move OnPerformMove (-0.7071,0.7071)"}));
}

// Calls the processor directly, with no engine, since its result depends on the dead zone and the
// vector alone in these cases.
TEST(StickMoveProcessor, UnitDirectionOrNothing) {
    struct Case {
        float dead, x, y, ex, ey;
    };
    // A length equal to the dead zone already counts as a push: 0.2 against 0.2 gives (1,0). With
    // a dead zone of 0 a length of 0.000001 still gives nothing, so a vector too short to
    // normalise is not blown up to full length.
    for (const Case& c : {Case{0.2f, 0.0f, 0.0f, 0, 0}, Case{0.2f, 0.19f, 0.0f, 0, 0}, Case{0.2f, 0.2f, 0.0f, 1, 0},
                          Case{0.2f, 0.3f, 0.4f, 0.6f, 0.8f}, Case{0.2f, -1.0f, 0.0f, -1, 0},
                          Case{0.0f, 0.000001f, 0.0f, 0, 0}, Case{0.1f, 0.0f, -0.15f, 0, -1}}) {
        StickMoveProcessor p;
        p.deadZoneValue = c.dead;
        engine::Vector2 r = p.Process(engine::Vector2(c.x, c.y), nullptr);
        EXPECT_NEAR(r.x, c.ex, 1e-5f) << c.x << "," << c.y << " dead zone " << c.dead;
        EXPECT_NEAR(r.y, c.ey, 1e-5f) << c.x << "," << c.y << " dead zone " << c.dead;
    }
    // This default differs from the 0.2 that the stick binding of Move sets for itself, so
    // changing one does not change the other.
    EXPECT_EQ(StickMoveProcessor().deadZoneValue, 0.1f);
}

// The enabled state is worked out when a switch changes, not when an actor registers. Code that
// registers late therefore has to toggle a switch before its actor hears anything.
TEST(GameInput, ActorRegisteredAfterTheSwitchesStaysOffUntilASwitchChanges) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    SwitchOn(input);
    EXPECT_EQ(input.PlayerInputActions(), nullptr) << "no action set before the first registration";
    input.RegisterCommand(actor);
    ASSERT_NE(input.PlayerInputActions(), nullptr);
    EXPECT_FALSE(Live(input));

    Play("3 key space down\n4 key space up");
    // Frames 2 to 5 pass with both switches on but the new set disabled, so the space press at
    // frame 3 goes unheard.
    e.step(4);
    input.SwitchInputEnabled(true);  // the value it already has: no change
    input.OnGamePauseValueChange(false);
    EXPECT_FALSE(Live(input));
    EXPECT_TRUE(log.lines.empty());

    // Going to false and back to true is a real change, unlike the two calls above, and the second
    // half of it enables the set.
    input.SetInputInternalState(false);
    EXPECT_FALSE(Live(input));
    input.SetInputInternalState(true);
    EXPECT_TRUE(Live(input));
    // Script frames are absolute: the engine stands at frame 5 here, so the second script has to
    // name later frames.
    Play("7 key space down\n8 key space up");
    e.step(4);
    EXPECT_EQ(log.lines, (Lines{"7 a OnStartPerformInteraction true", "8 a OnStartPerformInteraction false"}));
}

// Registration does not look for an actor that is already there, so the one registered twice hears
// each event twice. Handlers of one action run in registration order, which gives first, second,
// first for PressUp. W is still down at the end, so frame 4 holds releases of space alone.
TEST(GameInput, EveryRegistrationAddsHandlers) {
    HeadlessEngine e;
    Log log;
    FullActor first(log, "first");
    PressUpActor second(log, "second");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(first);
    input.RegisterCommand(second);
    input.RegisterCommand(first);
    SwitchOn(input);
    Play("3 key space down\n3 key w down\n4 key space up");
    e.step(3);
    EXPECT_EQ(log.lines, (Lines{"3 first OnStartPerformInteraction true", "3 first OnStartPerformInteraction true",
                                "3 first OnPerformMove (0,1)", "3 first OnPerformMove (0,1)", "3 first OnStartPerformUp true",
                                "3 second OnStartPerformUp true", "3 first OnStartPerformUp true",
                                "4 first OnStartPerformInteraction false", "4 first OnStartPerformInteraction false"}));
}

TEST(GameInput, RegistrationWithoutActorInterfacesOnlyBuildsTheSet) {
    HeadlessEngine e;
    GameInput& input = StartedInput(e);
    // A null command offers none of the actor interfaces, yet the call still creates the action
    // set.
    input.RegisterCommand(nullptr);
    ASSERT_NE(input.PlayerInputActions(), nullptr);
    // Looks at both events of each action, because a handler left on either one would be called
    // with no actor behind it.
    for (engine::InputAction* a : input.PlayerInputActions()->actions()) {
        EXPECT_EQ(a->performed.count(), 0u) << a->name();
        EXPECT_EQ(a->canceled.count(), 0u) << a->name();
    }
    // Getting through this call is the check: the status is evaluated on a set that has no
    // handlers.
    input.OnGameInputStatusChanged();
}

TEST(GameInput, StatusBeforeAnyRegistrationDoesNothing) {
    HeadlessEngine e;
    GameInput& input = StartedInput(e);
    SwitchOn(input);
    // Both switches are on but there is no set to enable, so the evaluation has to return without
    // building one.
    input.OnGameInputStatusChanged();
    EXPECT_EQ(input.PlayerInputActions(), nullptr);
}

TEST(GameInput, HoldButtonsMenuAndToyTap) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(actor);
    SwitchOn(input);
    // a short tap of s cancels its hold without a perform; escape and tab press and release
    Play("3 key s down\n5 key s up\n6 key escape down\n7 key tab down\n8 key escape up\n9 key tab up\n"
         "10 key x down\n40 key x up\n41 key backslash down\n42 key backslash up");
    e.step(6);  // frame 7
    // At frame 7 escape has been down since frame 6 and tab has just gone down, and neither has
    // been released yet.
    EXPECT_TRUE(input.IsPressingMenu());
    EXPECT_TRUE(input.IsPressingToyTap());
    e.step(35);
    Lines holdsAndPresses;
    // S also drives PressDown and Move, whose lines are left out. The text "PerformDown" is found
    // in OnStartPerformDown but not in OnPerformHoldingDown, so the false of the cancelled hold
    // stays in the list.
    for (auto& l : log.lines)
        if (l.find("PerformDown") == std::string::npos && l.find("Move") == std::string::npos) holdsAndPresses.push_back(l);
    // X goes down at frame 10 and its hold performs 24 frames later, at frame 34. S was down for
    // two frames, too short for a hold, so its actor hears a false with no true before it.
    EXPECT_EQ(holdsAndPresses, (Lines{"5 a OnPerformHoldingDown false", "6 a OnPerformMenu true", "7 a OnPerformTap true",
                                  "8 a OnPerformMenu false", "9 a OnPerformTap false", "34 a OnPerformHoldingX true",
                                  "40 a OnPerformHoldingX false", "41 a OnPerformDebugButton true",
                                  "42 a OnPerformDebugButton false"}))
        << ::testing::PrintToString(log.lines);
    EXPECT_FALSE(input.IsPressingMenu());
    EXPECT_FALSE(input.IsPressingToyTap());
}

TEST(GameInput, ResetPressingStatusLeavesHoldXAndDebug) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(actor);
    SwitchOn(input);
    Play("3 key x down\n3 key backslash down\n3 key space down\n3 key w down");
    // This ends at frame 31, past frame 27, where a hold begun at frame 3 performs. Stopping
    // earlier would fail the hold assertions below.
    e.step(30);
    ASSERT_TRUE(input.IsHoldingX());
    ASSERT_TRUE(input.IsPressingInteraction());
    ASSERT_TRUE(input.IsHoldingUp());
    // The keys are still down here: the call clears flags while the actions go on being held,
    // which is why the later pause still has something to cancel.
    input.ResetPressingStatus();
    EXPECT_TRUE(input.IsHoldingX());
    EXPECT_FALSE(input.IsPressingInteraction());
    EXPECT_FALSE(input.IsPressingUp());
    EXPECT_FALSE(input.IsHoldingUp());

    // A status change cancels the held actions; only the canceled handlers reset X and debug.
    log.lines.clear();
    input.OnGamePauseValueChange(true);
    EXPECT_FALSE(Live(input));
    EXPECT_FALSE(input.IsHoldingX());
    // The lines are searched for, not compared as a whole, because the pause also cancels the
    // other held actions and they log at the same frame.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "31 a OnPerformHoldingX false"), log.lines.end());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "31 a OnPerformDebugButton false"), log.lines.end());
    // Pause is a third condition beside the two switches. Lifting it makes the actions live again
    // with no further switch call.
    input.OnGamePauseValueChange(false);
    EXPECT_TRUE(Live(input));
}

TEST(GameInput, StartEvaluatesTheSwitchesSetBeforeIt) {
    HeadlessEngine e;
    auto& input = GameObject::Create("Early").AddComponent<GameInput>();
    Log log;
    FullActor actor(log, "a");
    input.RegisterCommand(actor);
    SwitchOn(input);
    EXPECT_FALSE(Live(input)) << "not started: nothing evaluates the switches yet";
    // The first step runs Start, which picks up the switches as they stand. If it waited for a
    // change instead, an input switched on this early would stay dead.
    e.step(1);
    EXPECT_TRUE(Live(input));
}

// After Clean neither a new registration nor a switch change brings the action set back, so a
// cleaned input cannot be reused.
TEST(GameInput, CleanIsFinal) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(actor);
    SwitchOn(input);
    input.ClearOnSceneUnloaded();
    EXPECT_EQ(input.PlayerInputActions(), nullptr);
    // The set is already gone at this point, so Clean has to cope with having nothing left to
    // drop.
    input.Clean();
    input.RegisterCommand(actor);
    EXPECT_EQ(input.PlayerInputActions(), nullptr);
    // Each condition goes through a real change, the kind that would enable the actions if a set
    // still existed.
    input.SetInputInternalState(false);
    input.SetInputInternalState(true);
    input.OnGamePauseValueChange(true);
    input.OnGamePauseValueChange(false);
    Play("3 key space down\n4 key space up");
    e.step(4);
    EXPECT_TRUE(log.lines.empty());
}

// Space is held when the object is destroyed at frame 3. The log ends with the press, so the actor
// hears neither a cancel from the teardown nor the release at frame 5.
TEST(GameInput, DestroyingTheComponentCleansIt) {
    HeadlessEngine e;
    Log log;
    FullActor actor(log, "a");
    GameInput& input = StartedInput(e);
    input.RegisterCommand(actor);
    SwitchOn(input);
    Play("3 key space down\n5 key space up");
    e.step(2);
    // The reference to the input must not be used after this, so the rest of the test reads the
    // log alone.
    engine::Destroy(input.gameObject());
    e.step(4);
    EXPECT_EQ(log.lines, (Lines{"3 a OnStartPerformInteraction true"}));
}

TEST(GameInput, DestroyedActorIsNoLongerCalled) {
    HeadlessEngine e;
    Log log;
    GameInput& input = StartedInput(e);
    auto& actor = GameObject::Create("Actor").AddComponent<InteractionComponent>();
    // The engine creates the component without arguments, so the log is handed over afterwards and
    // has to be set before the first event for that event to be recorded.
    actor.log = &log;
    input.RegisterCommand(actor);
    SwitchOn(input);
    Play("3 key space down\n4 key space up\n6 key space down\n7 key space up");
    e.step(3);
    // It is frame 4, and the first press and release have been delivered. The input lives on with
    // its handlers in place, so the press at frame 6 must notice that the actor is gone before
    // calling it.
    engine::Destroy(actor.gameObject());
    e.step(5);
    EXPECT_EQ(log.lines, (Lines{"3 component OnStartPerformInteraction true", "4 component OnStartPerformInteraction false"}));
    // By frame 9 the release at frame 7 has passed, so no press is left behind in the flag.
    EXPECT_FALSE(input.IsPressingInteraction());
}

TEST(GameInput, CleaningFromInsideAHandlerIsSafe) {
    HeadlessEngine e;
    Log log;
    GameInput& input = StartedInput(e);
    auto& actor = GameObject::Create("Actor").AddComponent<InteractionComponent>();
    actor.log = &log;
    // The level ends from the interaction: the input is switched off and cleaned in the call.
    actor.onInteraction = [&](bool pressed) {
        // Switching off calls this same function again with false, from within the first call.
        // Without this return the nested call would clear the set in the middle of the cancel.
        if (!pressed) return;
        input.SwitchInputEnabled(false);
        input.ClearOnSceneUnloaded();
    };
    input.RegisterCommand(actor);
    // The second registration gives the press a second handler, which shows whether the event goes
    // on after the first one has switched the action off.
    input.RegisterCommand(actor);
    SwitchOn(input);
    Play("3 key space down\n4 key space up");
    e.step(4);
    EXPECT_EQ(input.PlayerInputActions(), nullptr);
    // The disable inside the first handler cancels the press for both registrations; the
    // press itself reaches no further handler of the switched-off action.
    EXPECT_EQ(log.lines, (Lines{"3 component OnStartPerformInteraction true", "3 component OnStartPerformInteraction false",
                                "3 component OnStartPerformInteraction false"}));
}

// Three input components sit on one object and hear the same keyboard, but each builds a separate
// action asset. Enabling one therefore leaves the others as they were.
TEST(GameInput, EachComponentHasItsOwnActions) {
    HeadlessEngine e;
    Log log;
    FullActor plainActor(log, "plain");
    FullActor uiActor(log, "ui");
    FullActor debugActor(log, "debug");
    auto& go = GameObject::Create("Inputs");
    auto& plain = go.AddComponent<GameInput>();
    auto& ui = go.AddComponent<UIInput>();
    auto& debug = go.AddComponent<DebugInput>();
    e.step(1);
    plain.RegisterCommand(plainActor);
    ui.RegisterCommand(uiActor);
    debug.RegisterCommand(debugActor);
    EXPECT_NE(plain.PlayerInputActions()->asset, ui.PlayerInputActions()->asset);
    EXPECT_NE(ui.PlayerInputActions()->asset, debug.PlayerInputActions()->asset);
    // The UI input is registered but not switched on, so the same space press must leave both its
    // actor and its flag untouched.
    SwitchOn(plain);
    SwitchOn(debug);
    Play("3 key space down");
    e.step(2);
    EXPECT_EQ(log.lines, (Lines{"3 plain OnStartPerformInteraction true", "3 debug OnStartPerformInteraction true"}));
    EXPECT_TRUE(plain.IsPressingInteraction());
    EXPECT_FALSE(ui.IsPressingInteraction());
}

// Two figures sharing the keys, one input on at a time: a press and release of D heard by the
// seated one leaves nothing held for the walking one when its input comes back, with the stick
// answering at once; a D still held then moves it, and its release stops it.
TEST(GameInput, AKeyReleasedWhileAnInputIsOffIsNotHeldWhenItComesBack) {
    HeadlessEngine e;
    Log log;
    MoveActor walkingActor(log, "walking");
    PressRightActor seatedActor(log, "seated");
    // Starting two inputs takes two frames, so the script is queued at frame 2 and the ten steps
    // below end at frame 12.
    GameInput& walking = StartedInput(e, "Walking");
    GameInput& seated = StartedInput(e, "Seated");
    walking.RegisterCommand(walkingActor);
    seated.RegisterCommand(seatedActor);
    // This is one of the two switches, so the walking input stays off until its other one is
    // turned on below.
    walking.SetInputInternalState(true);
    SwitchOn(seated);
    Play("5 key d down\n9 key d up\n16 stick left 0.9 0\n18 stick left 0 0\n20 key d down\n24 key d up");
    e.step(10);  // frame 12
    // The seated input goes off before the walking one comes on, so the two are not live together
    // and a key cannot move both.
    seated.SwitchInputEnabled(false);
    walking.SwitchInputEnabled(true);
    e.step(3);  // frame 15: the initial check found nothing held
    EXPECT_FALSE(walking.PlayerInputActions()->m_Player_Move->IsPressed());
    e.step(10);  // frame 25
    EXPECT_EQ(log.lines, (Lines{"5 seated OnStartPerformRight true", "9 seated OnStartPerformRight false",
                                "16 walking OnPerformMove (1,0)", "18 walking OnCancelMove (0,0)",
                                "20 walking OnPerformMove (1,0)", "24 walking OnCancelMove (0,0)"}));
}

// ResumeHeldMove hands the direction held now to the move actors, as a move: a key or a stick
// held, nothing when nothing is held or the input is off (its actions disabled).
TEST(GameInput, ResumeHeldMoveHandsTheHeldDirectionToTheMoveActors) {
    struct Case {
        const char* name;
        const char* script;  // played from frame 2
        bool switchedOff;    // the game switch off before the resume
        Lines resumed;       // what the actors hear from the resume (frame 6)
        engine::Vector2 held;
    };
    const Case cases[] = {
        {"a key held", "2 key d down", false, {"6 a OnPerformMove (1,0)", "6 b OnPerformMove (1,0)"}, {1, 0}},
        {"a stick held", "2 stick left 0 -0.9", false, {"6 a OnPerformMove (0,-1)", "6 b OnPerformMove (0,-1)"}, {0, -1}},
        {"a key let go", "2 key d down\n4 key d up", false, {}, {0, 0}},
        {"the input off", "2 key d down", true, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine e;
        Log log;
        // Two move actors show that a resume reaches both of them, in the order they registered.
        MoveActor a(log, "a"), b(log, "b");
        GameInput& input = StartedInput(e);
        input.RegisterCommand(a);
        input.RegisterCommand(b);
        SwitchOn(input);
        Play(c.script);
        e.step(5);  // frame 6
        if (c.switchedOff) input.SwitchInputEnabled(false);
        // This has to follow the optional switch-off, which cancels the held move and would
        // otherwise leave OnCancelMove lines among the resumed ones.
        log.lines.clear();
        EXPECT_EQ(input.HeldMove(), c.held);
        input.ResumeHeldMove();
        EXPECT_EQ(log.lines, c.resumed);
    }
}

TEST(GameInput, DefaultCharacterActorGetsMoveAndInteraction) {
    // One interface carries both the move and the interaction operations, so a single registration
    // connects the character to two actions.
    struct Character : Codes::Modules::InputSystem::Actor::IDefaultCharacterActor {
        Log* log;
        void OnPerformMove(engine::Vector2 v) override { log->Add("c", "move " + Num(v.x)); }
        void OnCancelMove(engine::Vector2) override { log->Add("c", "cancel"); }
        void OnStartPerformInteraction(bool v) override { log->Add("c", "interact " + B(v)); }
    };
    HeadlessEngine e;
    Log log;
    Character c;
    c.log = &log;
    GameInput& input = StartedInput(e);
    input.RegisterCommand(c);
    SwitchOn(input);
    // A is the left part of the move composite, hence x = -1. Space is not released in the script,
    // so no false for the interaction is expected.
    Play("3 key a down\n3 key space down\n4 key a up");
    e.step(3);
    EXPECT_EQ(log.lines, (Lines{"3 c move -1", "3 c interact true", "4 c cancel"}));
}

// The action set is the "Player" map exactly as the game defines it.
TEST(PlayerInputActions, BuildsTheFullPlayerMap) {
    HeadlessEngine e;
    PlayerInputActions actions;
    EXPECT_EQ(actions.asset->name(), "PlayerInputActions");
    ASSERT_EQ(actions.asset->actionMaps().size(), 1u);
    EXPECT_EQ(actions.m_Player->name(), "Player");
    EXPECT_FALSE(actions.enabled());
    EXPECT_TRUE(actions.m_PlayerActionsCallbackInterfaces.empty());

    using engine::InputActionType;
    // The columns are field, name, type, control type, interactions set on the action itself, and
    // initial state check, which Move alone asks for. HoldLeft and HoldRight carry Hold here as
    // well as on their bindings, while Menu and FigidContol carry Press here and nothing on
    // theirs. Names are compared letter by letter, so they must match the spelling in the action
    // set.
    const std::vector<std::tuple<engine::InputAction*, const char*, InputActionType, const char*, const char*, bool>> expected{
        {actions.m_Player_Move, "Move", InputActionType::Value, "Vector2", "", true},
        {actions.m_Player_PressUp, "PressUp", InputActionType::Button, "Button", "", false},
        {actions.m_Player_PressDown, "PressDown", InputActionType::Button, "Button", "", false},
        {actions.m_Player_PressLeft, "PressLeft", InputActionType::Button, "Button", "", false},
        {actions.m_Player_PressRight, "PressRight", InputActionType::Button, "Button", "", false},
        {actions.m_Player_HoldUp, "HoldUp", InputActionType::Button, "Button", "", false},
        {actions.m_Player_HoldDown, "HoldDown", InputActionType::Button, "Button", "", false},
        {actions.m_Player_HoldLeft, "HoldLeft", InputActionType::Button, "Button", "Hold", false},
        {actions.m_Player_HoldRight, "HoldRight", InputActionType::Button, "Button", "Hold", false},
        {actions.m_Player_Menu, "Menu", InputActionType::Button, "Button", "Press", false},
        {actions.m_Player_HoldX, "HoldX", InputActionType::Button, "Button", "", false},
        {actions.m_Player_Interact, "Interact", InputActionType::Button, "Button", "", false},
        {actions.m_Player_FigidContol, "FigidContol", InputActionType::Button, "Button", "Press", false},
        {actions.m_Player_DebugMenu, "DebugMenu", InputActionType::Button, "Button", "", false},
    };
    // Stops the test on a mismatch, because the loop below indexes the actions by the length of
    // this table and could read past their end.
    ASSERT_EQ(actions.actions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto [field, name, type, control, interactions, check] = expected[i];
        SCOPED_TRACE(name);
        // Compares pointers, so the named field and the list entry must be the same action and the
        // list order must match the table.
        EXPECT_EQ(actions.actions()[i], field);
        EXPECT_EQ(field->name(), name);
        EXPECT_EQ(field->type(), type);
        EXPECT_EQ(field->expectedControlType(), control);
        EXPECT_EQ(field->interactions(), interactions);
        EXPECT_EQ(field->wantsInitialStateCheck(), check);
    }

    // Every binding: action, path, interactions, processors.
    auto bindings = [&](engine::InputAction* a) {
        // Flattens each binding into one line so that a whole list can be compared at once. A
        // composite parent shows its name and path, as in "composite 2D Vector 2DVector", and its
        // parts follow as "up <Keyboard>/w". Interactions and processors are added only when
        // present.
        Lines out;
        for (auto& b : a->bindings()) {
            std::string text = b.path;
            if (b.isComposite) text = "composite " + b.name + " " + b.path;
            if (b.isPartOfComposite) text = b.name + " " + b.path;
            if (!b.interactions.empty()) text += " i:" + b.interactions;
            if (!b.processors.empty()) text += " p:" + b.processors;
            EXPECT_TRUE(b.groups.empty());
            out.push_back(text);
        }
        return out;
    };
    // This suffix is shared by all bindings of the four Press directions.
    const std::string p2 = " i:Press(behavior=2)";
    EXPECT_EQ(bindings(actions.m_Player_Move),
              (Lines{"composite 2D Vector 2DVector", "up <Keyboard>/w", "down <Keyboard>/s", "left <Keyboard>/a",
                     "right <Keyboard>/d", "<Gamepad>/leftStick p:StickMove(deadZoneValue=0.2)",
                     "<Gamepad>/dpad p:NormalizeVector2"}));
    EXPECT_EQ(bindings(actions.m_Player_PressUp), (Lines{"<Keyboard>/w" + p2, "<Gamepad>/leftStick/up" + p2, "<Gamepad>/dpad/up" + p2}));
    EXPECT_EQ(bindings(actions.m_Player_PressDown),
              (Lines{"<Keyboard>/s" + p2, "<Gamepad>/leftStick/down" + p2, "<Gamepad>/dpad/down" + p2}));
    EXPECT_EQ(bindings(actions.m_Player_PressLeft),
              (Lines{"<Keyboard>/a" + p2, "<Gamepad>/leftStick/left" + p2, "<Gamepad>/dpad/left" + p2}));
    EXPECT_EQ(bindings(actions.m_Player_PressRight),
              (Lines{"<Keyboard>/d" + p2, "<Gamepad>/leftStick/right" + p2, "<Gamepad>/dpad/right" + p2}));
    // The Hold directions have no dpad binding, unlike the Press ones, so holding the dpad moves
    // and presses but does not count as a hold.
    EXPECT_EQ(bindings(actions.m_Player_HoldUp), (Lines{"<Keyboard>/w i:Hold", "<Gamepad>/leftStick/up i:Hold"}));
    EXPECT_EQ(bindings(actions.m_Player_HoldDown), (Lines{"<Keyboard>/s i:Hold", "<Gamepad>/leftStick/down i:Hold"}));
    EXPECT_EQ(bindings(actions.m_Player_HoldRight), (Lines{"<Keyboard>/d i:Hold", "<Gamepad>/leftStick/right i:Hold"}));
    EXPECT_EQ(bindings(actions.m_Player_HoldLeft), (Lines{"<Keyboard>/a i:Hold", "<Gamepad>/leftStick/left i:Hold"}));
    EXPECT_EQ(bindings(actions.m_Player_HoldX), (Lines{"<Keyboard>/x i:Hold", "<Gamepad>/buttonWest i:Hold"}));
    EXPECT_EQ(bindings(actions.m_Player_Menu), (Lines{"<Keyboard>/escape", "<Gamepad>/select"}));
    EXPECT_EQ(bindings(actions.m_Player_FigidContol), (Lines{"<Keyboard>/tab", "<Gamepad>/buttonEast"}));
    EXPECT_EQ(bindings(actions.m_Player_Interact), (Lines{"<Keyboard>/space", "<Gamepad>/buttonSouth"}));
    EXPECT_EQ(bindings(actions.m_Player_DebugMenu), (Lines{"<Keyboard>/backslash", "<Gamepad>/rightStickPress"}));

    // Disposing clears the action fields as well as the lookup, so a caller must not keep using
    // them. After it a plain lookup gives null, and one that requires the action throws.
    actions.Dispose();
    EXPECT_TRUE(actions.IsDisposed());
    EXPECT_EQ(actions.m_Player_Move, nullptr);
    EXPECT_EQ(actions.FindAction("Move"), nullptr);
    EXPECT_THROW(actions.FindAction("Move", true), std::out_of_range);
}
