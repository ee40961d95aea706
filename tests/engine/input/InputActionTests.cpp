/*
 * Exercises the input action system end to end: it builds assets from JSON or in code, feeds them
 * key, button, stick and pointer events, and checks the callbacks that come out and the errors
 * that bad descriptions give. Most tests take the same path: make a HeadlessEngine, build an
 * asset, attach handlers, enable the asset, queue a script with Play, then run frames with step.
 * Results are mostly compared as text lines holding frame, action, phase and value, so the timing
 * and order of callbacks are pinned along with their content. Frame numbers count from the start
 * of the engine's run, not from the Play call. Each scripted case gets a fresh engine and asset,
 * so no held control leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/app/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "PlayerActions.h"

using namespace engine;
using namespace input_test;

namespace {

using Lines = std::vector<std::string>;

// Builds the asset without a HeadlessEngine, so constructing maps, actions and bindings must not
// depend on a running input system. The tests that enable an asset make an engine first.
TEST(InputActionAsset, PlayerDescriptionBuildsTheMapInOrder) {
    auto asset = BuildPlayer();
    EXPECT_EQ(asset->name(), "PlayerInputActions");
    InputActionMap* map = asset->FindActionMap("Player", true);
    ASSERT_NE(map, nullptr);
    std::vector<std::string> names;
    for (auto& a : map->actions()) names.push_back(a->name());
    // The order matters as well as the names: DisablingWhileKeysAreHeldCancels expects its cancels
    // in this same order. The parentheses around Lines{...} keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(names, (Lines{"Move", "PressUp", "PressDown", "PressLeft", "PressRight", "HoldUp", "HoldDown", "HoldLeft",
                            "HoldRight", "Menu", "HoldX", "Interact", "FigidContol", "DebugMenu"}));
    InputAction& move = (*map)["Move"];
    EXPECT_EQ(move.type(), InputActionType::Value);
    EXPECT_TRUE(move.wantsInitialStateCheck());
    EXPECT_EQ(move.bindings().size(), 7u);  // the composite, its four parts, the stick and the d-pad
    EXPECT_EQ((*map)["PressUp"].bindings().size(), 3u);
    EXPECT_FALSE((*map)["PressUp"].wantsInitialStateCheck());
    // A "map/action" path and a lookup within the map must reach the very same object, since the
    // pointers are compared and not the names.
    EXPECT_EQ(asset->FindAction("Player/HoldX"), map->FindAction("HoldX"));
    EXPECT_FALSE(asset->enabled());  // building does not enable
}

// A description read once builds assets of their own, each as FromJson builds it from the text:
// the same maps, actions and bindings, and actions apart (one enabled, the other not).
TEST(InputActionAsset, ADescriptionReadOnceBuildsAssetsOfTheirOwn) {
    // Both halves of the loader are compared with the one-step loader through a text summary, and
    // then the two built assets are checked for shared state by enabling just one of them.
    HeadlessEngine e;
    auto fromText = BuildPlayer();
    auto read = InputActionAsset::ReadJson(kPlayerActions, "PlayerInputActions");
    auto first = InputActionAsset::FromDescription(*read);
    auto second = InputActionAsset::FromDescription(*read);
    // Flattens an asset into comparable text: its name first, then one line per action with the
    // map name, the initial-state flag and the binding paths in order. A composite gets "+" after
    // its path and a part gets ".", so a binding that lost its role would show up even with the
    // right path. A part on the W key, for instance, adds " <Keyboard>/w.".
    auto shape = [](const InputActionAsset& asset) {
        Lines out{asset.name()};
        for (auto& map : asset.actionMaps())
            for (auto& action : map->actions()) {
                std::string line = map->name() + "/" + action->name() + (action->wantsInitialStateCheck() ? " check" : "");
                for (auto& binding : action->bindings())
                    line += " " + binding.path + (binding.isComposite ? "+" : binding.isPartOfComposite ? "." : "");
                out.push_back(line);
            }
        return out;
    };
    EXPECT_EQ(shape(*first), shape(*fromText));
    EXPECT_EQ(shape(*second), shape(*fromText));
    // Stops the test here if both assets hand out the same action, because the enable checks below
    // would then say nothing about two separate assets.
    ASSERT_NE(first->FindAction("Player/Move"), second->FindAction("Player/Move"));
    first->Enable();
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(second->FindAction("Player/Move", true)->enabled());
}

// Covers both styles of lookup: without the flag a missing name gives null, and with it
// std::out_of_range. The map's index operator has no null form and throws as well, so its result
// can be used as a reference directly.
TEST(InputActionAsset, MissingNamesAreErrors) {
    auto asset = BuildPlayer();
    InputActionMap& map = *asset->FindActionMap("Player");
    EXPECT_EQ(map.FindAction("Jump"), nullptr);
    try {
        // Caught by hand, unlike the lookups below, because the exact wording is checked: it has
        // to name both the missing action and the map that was searched.
        map.FindAction("Jump", true);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no action 'Jump' in input action map 'Player'");
    }
    EXPECT_THROW(map["Jump"], std::out_of_range);
    EXPECT_THROW(asset->FindActionMap("UI", true), std::out_of_range);
    EXPECT_THROW(asset->FindAction("Player/Jump", true), std::out_of_range);
    // A name without a map part goes through the same required lookup and must fail in the same
    // way as "Player/Jump".
    EXPECT_THROW(asset->FindAction("Jump", true), std::out_of_range);
}

// ---------------------------------------------------------------- behaviour by scripted input

struct ScriptCase {
    const char* name;
    // One event per line, led by the frame in whose update it is applied. Events of the same frame
    // are applied in the order written, and each can raise its own callbacks.
    const char* script;
    std::vector<const char*> actions;  // the ones recorded
    // How many frames to run from the start. An event with a higher frame number than this would
    // never be applied, so it has to reach the last line of the script.
    int frames;
    Lines expected;                    // performed and canceled, "<frame> <action> <phase> <value>"
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it exists so that the suites Interactions and MoveValues can feed the
// same test body from separate tables.
class PlayerScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PlayerScript, Callbacks) {
    const ScriptCase& c = GetParam();
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    // The required lookup makes a misspelt action name in a table throw, where the plain one would
    // give a null pointer to dereference.
    for (const char* name : c.actions) rec.Listen(*asset->FindAction(name, true));
    asset->Enable();
    Play(c.script);
    e.step(c.frames);
    // Started callbacks are dropped here to keep the tables short; StartedComesBeforePerformed
    // covers their place in the order.
    EXPECT_EQ(rec.WithoutStarted(), c.expected);
}

// The plain hold performs 24 frames after the press: down in frame 1, performed in 25. Let go in
// 24, it has only 23 frames behind it and cancels without performing. Press-and-release actions
// such as PressUp report the release as Performed false, while Interact and Menu report it as
// Canceled. With two bindings held, the action stays pressed until the last one lets go, so in
// TwoBindingsKeepOnePress releasing W in frame 3 is silent and the d-pad release in 4 counts. A
// press and release within one frame must both be heard.
INSTANTIATE_TEST_SUITE_P(
    Interactions, PlayerScript,
    ::testing::Values(
        ScriptCase{"ButtonWithoutInteraction", "1 key space down\n5 key space up", {"Interact"}, 8,
                   {"1 Interact Performed true", "5 Interact Canceled false"}},
        ScriptCase{"GamepadButtonOnTheSameAction", "2 button buttonSouth down\n3 button buttonSouth up", {"Interact"}, 4,
                   {"2 Interact Performed true", "3 Interact Canceled false"}},
        ScriptCase{"PressAndReleaseBothPerform", "1 key w down\n10 key w up", {"PressUp"}, 12,
                   {"1 PressUp Performed true", "10 PressUp Performed false"}},
        ScriptCase{"PressAndReleaseFromStickDirection", "1 stick left 0 0.9\n4 stick left 0 0", {"PressUp", "PressDown"}, 5,
                   {"1 PressUp Performed true", "4 PressUp Performed false"}},
        ScriptCase{"HoldPerformsAfterTheHoldTime", "1 key w down\n40 key w up", {"HoldUp"}, 45,
                   {"25 HoldUp Performed true", "40 HoldUp Canceled false"}},
        ScriptCase{"HoldReleasedEarlyCancels", "1 key w down\n24 key w up", {"HoldUp"}, 45, {"24 HoldUp Canceled false"}},
        ScriptCase{"HoldOnTheAction", "1 key a down\n30 key a up", {"HoldLeft"}, 31,
                   {"25 HoldLeft Performed true", "30 HoldLeft Canceled false"}},
        ScriptCase{"HoldFromGamepadButton", "1 button buttonWest down\n31 button buttonWest up", {"HoldX"}, 32,
                   {"25 HoldX Performed true", "31 HoldX Canceled false"}},
        ScriptCase{"PressOnlyPerformsOnPressCancelsOnRelease", "1 key escape down\n3 key escape up\n5 button select down",
                   {"Menu"}, 6, {"1 Menu Performed true", "3 Menu Canceled false", "5 Menu Performed true"}},
        ScriptCase{"PressOnlyFromGamepad", "1 button buttonEast down\n2 button buttonEast up", {"FigidContol"}, 3,
                   {"1 FigidContol Performed true", "2 FigidContol Canceled false"}},
        ScriptCase{"RightStickPress", "1 button rightStickPress down\n2 button rightStickPress up", {"DebugMenu"}, 3,
                   {"1 DebugMenu Performed true", "2 DebugMenu Canceled false"}},
        ScriptCase{"TwoBindingsKeepOnePress", "1 key w down\n2 button dpad/up down\n3 key w up\n4 button dpad/up up",
                   {"PressUp"}, 5, {"1 PressUp Performed true", "4 PressUp Performed false"}},
        ScriptCase{"PressAndReleaseInOneFrame", "1 key space down\n1 key space up", {"Interact"}, 2,
                   {"1 Interact Performed true", "1 Interact Canceled false"}},
        ScriptCase{"OneKeyDrivesSeveralActions", "1 key w down\n30 key w up", {"Move", "PressUp", "HoldUp", "PressDown"}, 31,
                   {"1 Move Performed (0,1)", "1 PressUp Performed true", "25 HoldUp Performed true",
                    "30 Move Canceled (0,0)", "30 PressUp Performed false", "30 HoldUp Canceled false"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Diagonals have length 1, so W and D give (0.7071,0.7071) and not (1,1). Opposite keys add up to
// zero, which cancels the action although both are down. Events are applied one by one, so S and A
// in the same frame give two callbacks. In the stick case (0.5,0) becomes (1,0), while (0.05,0.1)
// must count as zero although it is about 0.112 long, so comparing the plain length with 0.1 would
// fail it. Case names become part of the test names and so may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    MoveValues, PlayerScript,
    ::testing::Values(
        ScriptCase{"CompositeGivesUnitDiagonals", "1 key w down\n2 key d down\n3 key w up\n4 key d up", {"Move"}, 5,
                   {"1 Move Performed (0,1)", "2 Move Performed (0.7071,0.7071)", "3 Move Performed (1,0)",
                    "4 Move Canceled (0,0)"}},
        ScriptCase{"CompositeDownLeft", "1 key s down\n1 key a down\n2 key s up\n2 key a up", {"Move"}, 3,
                   {"1 Move Performed (0,-1)", "1 Move Performed (-0.7071,-0.7071)", "2 Move Performed (-1,0)",
                    "2 Move Canceled (0,0)"}},
        ScriptCase{"OppositeKeysGiveZero", "1 key a down\n2 key d down\n3 key a up", {"Move"}, 4,
                   {"1 Move Performed (-1,0)", "2 Move Canceled (0,0)", "3 Move Performed (1,0)"}},
        ScriptCase{"StickProcessorDeadZoneAndUnitLength",
                   "1 stick left 0.1 0\n2 stick left 0.5 0\n3 stick left 0.15 0.15\n4 stick left 0.05 0.1\n5 stick left 0 -0.3",
                   {"Move"}, 6,
                   {"2 Move Performed (1,0)", "3 Move Performed (0.7071,0.7071)", "4 Move Canceled (0,0)",
                    "5 Move Performed (0,-1)"}},
        ScriptCase{"DpadNormalised",
                   "1 button dpad/up down\n2 button dpad/right down\n3 button dpad/up up\n4 button dpad/right up",
                   {"Move"}, 5,
                   {"1 Move Performed (0,1)", "2 Move Performed (0.7071,0.7071)", "3 Move Performed (1,0)",
                    "4 Move Canceled (0,0)"}},
        ScriptCase{"MostActuatedBindingDrives", "1 key w down\n2 stick left -0.9 0\n3 key w up\n4 stick left 0 0",
                   {"Move"}, 5,
                   // the key and the stick both give length 1: the key keeps the action until it lets go
                   {"1 Move Performed (0,1)", "3 Move Performed (-1,0)", "4 Move Canceled (0,0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the full record, started lines included. Interact starts and performs on the same event,
// whereas HoldUp starts in frame 1 and performs in 25.
TEST(InputActions, StartedComesBeforePerformed) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("HoldUp"));
    rec.Listen(*asset->FindAction("Interact"));
    asset->Enable();
    Play("1 key space down\n1 key w down\n2 key space up\n30 key w up");
    e.step(30);
    // Space is scripted before W, so both Interact lines come before the HoldUp start, although
    // HoldUp stands earlier in the map. Callback order across actions follows the events here, not
    // the map.
    EXPECT_EQ(rec.lines, (Lines{"1 Interact Started true", "1 Interact Performed true", "1 HoldUp Started true",
                                "2 Interact Canceled false", "25 HoldUp Performed true", "30 HoldUp Canceled false"}));
}

// The hold must finish after the same 24 frames with game time stopped; if it were measured in
// scaled time, no time would pass and HoldUp would never perform in a paused game.
TEST(InputActions, HoldUsesUnscaledTime) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("HoldUp"));
    asset->Enable();
    Time::SetTimeScale(0.0f);  // paused game
    Play("1 key w down");
    e.step(30);
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"25 HoldUp Performed true"}));
}

// Gives interactions in both places they can stand: on the action, as the fourth argument of
// AddAction, and on a single binding, as the second argument of AddBinding.
TEST(InputActions, CustomHoldDurationAndPressPoint) {
    HeadlessEngine e;
    auto asset = InputActionAsset::Create("t");
    auto& map = asset->AddActionMap("m");
    // This reference is still used after "Deep" has been added to the map, so adding an action
    // must not move the ones already there.
    auto& longHold = map.AddAction("LongHold", InputActionType::Button, "", "Hold(duration=1)");
    longHold.AddBinding("<Keyboard>/x");
    auto& deep = map.AddAction("Deep", InputActionType::Button);
    deep.AddBinding("<Gamepad>/leftStick/right", "Press(pressPoint=0.8)");
    Recorder rec;
    rec.Listen(longHold);
    rec.Listen(deep);
    asset->Enable();
    Play("1 key x down\n2 stick left 0.7 0\n3 stick left 0.9 0\n4 stick left 0 0\n70 key x up");
    e.step(70);
    // At 0.7 the stick is below the press point of 0.8 and Deep does not perform; 0.9 in frame 3
    // does it. The one-second hold begins in frame 1 and performs in 61, which makes a step 1/60
    // of a second; the default hold's 24 frames are therefore about 0.4 seconds.
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"3 Deep Performed true", "4 Deep Canceled false",
                                           "61 LongHold Performed true", "70 LongHold Canceled false"}));
}

// With behavior=1 the press only starts the action and the release performs it, so the performed
// callback carries false. No canceled line follows: the release has completed the action instead
// of breaking it off.
TEST(InputActions, ReleaseOnlyPress) {
    HeadlessEngine e;
    auto asset = InputActionAsset::Create();
    auto& a = asset->AddActionMap("m").AddAction("Fire", InputActionType::Button, "", "Press(behavior=1)");
    a.AddBinding("<Keyboard>/space");
    Recorder rec;
    rec.Listen(a);
    asset->Enable();
    Play("2 key space down\n5 key space up");
    e.step(6);
    EXPECT_EQ(rec.lines, (Lines{"2 Fire Started true", "5 Fire Performed false"}));
}

// ---------------------------------------------------------------- enabling, disabling, initial state

TEST(InputActions, DisablingWhileKeysAreHeldCancels) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    // Listens to the whole asset so that a cancel from an action that was not in progress would
    // show up as an extra line.
    rec.ListenAll(*asset);
    asset->Enable();
    Play("1 key w down\n1 key d down");
    e.step(5);
    rec.lines.clear();
    asset->Disable();  // between frames, as a game switch does
    // The lines are read with no frame run in between, so Disable has to send the cancels itself,
    // before it returns. They carry frame 5, the last one run. HoldUp and HoldRight are cancelled
    // too, although they have only started: five frames are too few for a hold to perform.
    EXPECT_EQ(rec.lines, (Lines{"5 Move Canceled (0,0)", "5 PressUp Canceled false", "5 PressRight Canceled false",
                                "5 HoldUp Canceled false", "5 HoldRight Canceled false"}));
    EXPECT_EQ(asset->FindAction("PressUp")->phase(), InputActionPhase::Disabled);
    rec.lines.clear();
    // W and D are still down during these frames; a disabled action must not answer to them.
    e.step(3);
    EXPECT_TRUE(rec.lines.empty());
}

TEST(InputActions, EnablingWhileHeldChecksOnlyTheInitialStateActions) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("Move"));
    rec.Listen(*asset->FindAction("PressUp"));
    // Queued before the enable, so the press in frame 1 reaches the keyboard while every action of
    // the asset is still off.
    Play("1 key w down\n6 key w up\n8 key w down");
    e.step(3);
    asset->Enable();  // W is held now
    // Runs frames 4 to 9. The release in frame 6 cancels Move but gives nothing for PressUp, which
    // never took up the held key; its first callback is the new press in 8.
    e.step(6);
    // Move checks the state in the next update; PressUp waits for the key to change.
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"4 Move Performed (0,1)", "6 Move Canceled (0,0)", "8 Move Performed (0,1)",
                                           "8 PressUp Performed true"}));
}

// What an action makes of a control already held when it is switched on, by kind: a value action
// that checks the initial state (the game's "Move") acts on the held value in the next update; a
// button does not press for a key held before, unless it asks for the check too. The same for a
// key and for a stick, held before the first enable, pressed after it, held through an off and on
// again (a cut-scene), and let go while off.
TEST(InputActions, AControlHeldAsTheActionComesOnByKind) {
    enum Op { Press, Release, Enable, Disable };
    struct Step {
        int frame;  // ops run before that frame's update: a press applies in it, an enable checks in it
        Op op;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // One list per action, all fed by the same steps: a value action with the initial check, a
        // plain button, and a button that has asked for the check.
        Lines steer, push, pushChecked;  // the callbacks, started ones left out
    };
    // The three actions part ways only where a control is already down at an enable. In the third
    // case the Disable planned for frame 3 runs after frame 2, so the cancels carry 2. At the
    // enable before frame 5, Steer and PushChecked pick the held control up again, while Push
    // stays silent even for the release in 8. In the last case the control is up by the time of
    // the enable, so the check finds nothing to report.
    const Case cases[] = {
        {"held before the enable",
         {{1, Press}, {4, Enable}, {7, Release}},
         {"4 Steer Performed (1,0)", "7 Steer Canceled (0,0)"},
         {},
         {"4 PushChecked Performed true", "7 PushChecked Canceled false"}},
        {"pressed after the enable",
         {{1, Enable}, {3, Press}, {5, Release}},
         {"3 Steer Performed (1,0)", "5 Steer Canceled (0,0)"},
         {"3 Push Performed true", "5 Push Canceled false"},
         {"3 PushChecked Performed true", "5 PushChecked Canceled false"}},
        {"held through an off and on",
         {{1, Enable}, {1, Press}, {3, Disable}, {5, Enable}, {8, Release}},
         {"1 Steer Performed (1,0)", "2 Steer Canceled (0,0)", "5 Steer Performed (1,0)", "8 Steer Canceled (0,0)"},
         {"1 Push Performed true", "2 Push Canceled false"},
         {"1 PushChecked Performed true", "2 PushChecked Canceled false", "5 PushChecked Performed true",
          "8 PushChecked Canceled false"}},
        {"let go while off",
         {{1, Enable}, {1, Press}, {3, Disable}, {4, Release}, {6, Enable}},
         {"1 Steer Performed (1,0)", "2 Steer Canceled (0,0)"},
         {"1 Push Performed true", "2 Push Canceled false"},
         {"1 PushChecked Performed true", "2 PushChecked Canceled false"}},
    };
    // Every case runs twice with the same expected lines, once from the keyboard and once from the
    // stick, so the two kinds of device cannot drift apart in behaviour.
    for (const bool stick : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(stick ? "stick, " : "key, ") + c.name);
            HeadlessEngine e;
            auto asset = InputActionAsset::Create("Kinds");
            auto& map = asset->AddActionMap("Player");
            // D is the right part of the composite and (1,0) on the stick is the same direction,
            // so either source gives Steer the value (1,0).
            auto& steer = map.AddAction("Steer", InputActionType::Value, "Vector2");
            steer.SetInitialStateCheck(true);
            steer.AddCompositeBinding("2DVector")
                .With("up", "<Keyboard>/w")
                .With("down", "<Keyboard>/s")
                .With("left", "<Keyboard>/a")
                .With("right", "<Keyboard>/d");
            steer.AddBinding("<Gamepad>/leftStick");
            auto& push = map.AddAction("Push", InputActionType::Button, "Button");
            auto& pushChecked = map.AddAction("PushChecked", InputActionType::Button, "Button");
            pushChecked.SetInitialStateCheck(true);
            for (InputAction* a : {&push, &pushChecked}) {
                // The same key and stick direction that move Steer, so one queued event reaches
                // all three actions at once.
                a->AddBinding("<Keyboard>/d");
                a->AddBinding("<Gamepad>/leftStick/right");
            }
            Recorder rec;
            rec.ListenAll(*asset);
            InputSystem& input = InputSystem::Current();
            // Added in the key runs too, where it stays at rest, so both runs have the same set of
            // devices.
            Gamepad& pad = input.AddGamepad("Pad");
            int frame = 0;
            for (const Step& s : c.steps) {
                // Here frame is the number of updates already run. A step for frame N needs N-1 of
                // them behind it: going from frame 1 to frame 5 runs 5-1-0 = 4 updates, and the
                // operation then lands just before the fifth. Steps that share a frame run nothing
                // in between, so they apply in the order listed. The frames of a case must not
                // decrease.
                if (s.frame > frame + 1) e.step(s.frame - 1 - frame);
                frame = s.frame - 1;
                switch (s.op) {
                    case Press:
                    case Release:
                        // Queued events wait for the next update, while Enable and Disable below
                        // act straight away.
                        if (stick) input.QueueStick(pad, true, {s.op == Press ? 1.0f : 0.0f, 0.0f});
                        else input.QueueKey(Key::D, s.op == Press);
                        break;
                    case Enable: asset->Enable(); break;
                    case Disable: asset->Disable(); break;
                }
            }
            // Runs the update that the last step was meant for, and a few more to catch callbacks
            // that should not come.
            e.step(4);
            Lines steerLines, pushLines, checkedLines;
            for (const auto& line : rec.WithoutStarted()) {
                // The spaces on both sides matter: without them "Push" would also match the lines
                // of PushChecked. Whatever matches neither name falls to the third list, so an
                // unexpected line fails the test instead of being lost.
                if (line.find(" Steer ") != std::string::npos) steerLines.push_back(line);
                else if (line.find(" Push ") != std::string::npos) pushLines.push_back(line);
                else checkedLines.push_back(line);
            }
            EXPECT_EQ(steerLines, c.steer);
            EXPECT_EQ(pushLines, c.push);
            EXPECT_EQ(checkedLines, c.pushChecked);
        }
    }
}

// Turning an action off and on in one go between frames must not look like a new press. W is still
// down in frame 3 and gives nothing, the release in 4 gives nothing, and only the fresh press in 5
// performs.
TEST(InputActions, ReenableAfterDisableStartsAfresh) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("PressUp"));
    asset->Enable();
    Play("1 key w down\n4 key w up\n5 key w down");
    e.step(2);
    asset->Disable();
    asset->Enable();
    e.step(4);
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"1 PressUp Performed true", "2 PressUp Canceled false", "5 PressUp Performed true"}));
}

// A switched-off action must not keep what its controls held when it went off: switched on
// again it reads the devices as they are now. Keys (the Move composite and a plain button) and
// the stick, each released while off, then a stick still held while off (re-read at once).
TEST(InputActions, AControlReleasedWhileOffIsReleasedWhenOnAgain) {
    struct Case {
        const char* name;
        // When this is set, release must be set as well, since both are joined into one script.
        const char* press;    // keys pressed in frame 1; null: the gamepad's left stick pushed right
        const char* release;  // the keys let go in frame 4, while off
        bool stickReleasedWhileOff;
        Lines expectedAfter;  // callbacks once switched on again
        // Also decides the button checks below: a positive x means that the stick is still pushed
        // right.
        Vector2 moveAfter;
    };
    const Case cases[] = {
        {"key d", "1 key d down", "4 key d up", false, {}, {0, 0}},
        {"keys w and d", "1 key w down\n1 key d down", "4 key w up\n4 key d up", false, {}, {0, 0}},
        {"stick", nullptr, nullptr, true, {}, {0, 0}},
        {"stick held", nullptr, nullptr, false, {"8 Move Performed (1,0)"}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine e;
        auto asset = BuildPlayer();
        Recorder rec;
        rec.Listen(*asset->FindAction("Move"));
        rec.Listen(*asset->FindAction("PressRight"));
        rec.Listen(*asset->FindAction("HoldRight"));
        asset->Enable();
        InputSystem& input = InputSystem::Current();
        Gamepad* pad = nullptr;
        if (c.press) {
            // Both parts are queued at the start; the release carries frame 4 and so waits in the
            // script until the asset is off.
            Play(std::string(c.press) + "\n" + c.release);
        } else {
            pad = &input.AddGamepad("Pad");
            input.QueueStick(*pad, true, {1.0f, 0.0f});
        }
        e.step(2);
        // Makes sure the Disable below hits an action in progress; otherwise the test would pass
        // without any held state to forget.
        ASSERT_TRUE(asset->FindAction("Move")->inProgress());
        asset->Disable();  // between frames, as a game switch does
        if (c.stickReleasedWhileOff) input.QueueStick(*pad, true, {0.0f, 0.0f});
        e.step(5);  // the release (if any) arrives while off
        // Drops the cancels from the Disable, leaving only what the second enable brings. Seven
        // frames have run by now, so the first update after it is frame 8.
        rec.lines.clear();
        asset->Enable();
        e.step(3);
        EXPECT_EQ(rec.WithoutStarted(), c.expectedAfter);
        InputAction& move = *asset->FindAction("Move");
        EXPECT_EQ(move.ReadValue<Vector2>().x, c.moveAfter.x);
        EXPECT_EQ(move.ReadValue<Vector2>().y, c.moveAfter.y);
        // For the button, IsPressed and phase are checked apart: with the stick still held,
        // PressRight reads as pressed while its phase stays Waiting, because no change has started
        // it since the enable.
        EXPECT_EQ(move.IsPressed(), c.moveAfter.x != 0.0f);
        // A held control counts for a button only once it changes (no initial check there).
        EXPECT_EQ(asset->FindAction("PressRight")->IsPressed(), c.moveAfter.x > 0.0f);
        EXPECT_EQ(asset->FindAction("PressRight")->phase(), InputActionPhase::Waiting);
        if (!pad) {
            // The keys answer again: a new press moves, and the stick is not ignored either.
            rec.lines.clear();
            Play("11 key a down\n13 key a up");  // frames of the run: 10 have passed
            e.step(4);
            EXPECT_EQ(rec.WithoutStarted(), (Lines{"11 Move Performed (-1,0)", "13 Move Canceled (0,0)"}));
        }
    }
}

// The copies listen to the same key but keep their own state. Disabling the first in frame 3
// cancels its press at once, while the second keeps its press and reports the real release in
// frame 6 as performed.
TEST(InputActions, TwoCopiesActIndependently) {
    HeadlessEngine e;
    auto first = BuildPlayer();
    auto second = BuildPlayer();
    Recorder a, b;
    a.Listen(*first->FindAction("PressUp"));
    b.Listen(*second->FindAction("PressUp"));
    first->Enable();
    second->Enable();
    Play("1 key w down\n6 key w up");
    e.step(3);
    first->Disable();
    e.step(4);
    EXPECT_EQ(a.WithoutStarted(), (Lines{"1 PressUp Performed true", "3 PressUp Canceled false"}));
    EXPECT_EQ(b.WithoutStarted(), (Lines{"1 PressUp Performed true", "6 PressUp Performed false"}));
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());
    // Disabling stops the callbacks but does not remove the handlers: the recorder's one
    // subscription is still there.
    EXPECT_EQ(first->FindAction("PressUp")->performed.count(), 1u);
}

// ---------------------------------------------------------------- processors

struct Scale : InputProcessor {
    float factor = 1.0f;
    ValueType valueType() const override { return ValueType::Float; }
    float Process(float v, const InputControl*) override { return v * factor; }
    // Ties the name "factor" in the binding text to the field, so "Scale(factor=0.5)" overwrites
    // the default of 1. A name not listed here could not be set from text.
    void DescribeParameters(InputParameters& p) override { p.Field("factor", factor); }
};

TEST(InputProcessors, RegisteredProcessorTakesItsParameter) {
    HeadlessEngine e;
    InputProcessors::Register<TestStickMove>("StickMove");
    InputProcessors::Register<Scale>("Scale");
    auto asset = InputActionAsset::Create();
    auto& map = asset->AddActionMap("m");
    auto& wide = map.AddAction("Wide", InputActionType::Value, "Vector2");
    // The third argument holds processors and the second interactions, hence the empty string
    // between them.
    wide.AddBinding("<Gamepad>/leftStick", "", "StickMove(deadZoneValue=0.6)");
    auto& plain = map.AddAction("Plain", InputActionType::Value, "Vector2");
    plain.AddBinding("<Gamepad>/leftStick", "", "StickMove");  // the processor's own default, 0.1
    auto& trigger = map.AddAction("Trigger", InputActionType::Value, "Axis");
    trigger.AddBinding("<Gamepad>/leftTrigger", "", "Scale(factor=0.5)");
    Recorder rec;
    rec.Listen(wide);
    rec.Listen(plain);
    // Starts at a value the trigger cannot give, so a callback that never comes fails the check
    // below.
    float lastTrigger = -1;
    trigger.performed += [&](InputAction::CallbackContext& c) { lastTrigger = c.ReadValue<float>(); };
    asset->Enable();
    Play("1 stick left 0.5 0\n2 stick left 0 0.7\n3 button leftTrigger down");
    e.step(3);
    // The same stick feeds both actions through separate processor settings. At 0.5 it is inside
    // the dead zone of 0.6 and beyond the one of 0.1, so only Plain performs; at 0.7 it is beyond
    // both.
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"1 Plain Performed (1,0)", "2 Wide Performed (0,1)", "2 Plain Performed (0,1)"}));
    // The trigger is fully down at 1, and 1 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(lastTrigger, 0.5f);
    // The registry is not tied to this asset, so a name stays known after the test unless it is
    // removed.
    InputProcessors::Unregister("Scale");
    EXPECT_FALSE(InputProcessors::Has("Scale"));
}

// ---------------------------------------------------------------- description errors

struct BadDescription {
    const char* name;
    const char* json;
    // A fragment is enough because the full message also has to carry the source name, which is
    // checked separately.
    const char* message;  // a fragment of the error
};

void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.name; }

class DescriptionErrors : public ::testing::TestWithParam<BadDescription> {};

// Read and built in one go, and in two halves (the text read once, then built from twice): the
// same error each time.
TEST_P(DescriptionErrors, AreRefusedWithAReason) {
    // The table has cases for StickMove's parameters; if the name were unknown, they would fail
    // with the wrong reason.
    InputProcessors::Register<TestStickMove>("StickMove");
    // Runs one way of loading and demands std::invalid_argument whose text has both the source
    // name and the expected fragment. An exception of another type is not caught here and fails
    // the test. The lambda can call GetParam without a capture because it is a static member.
    auto refused = [](auto build, const char* how) {
        try {
            build();
            ADD_FAILURE() << how << ": accepted";
        } catch (const std::invalid_argument& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("broken.inputactions"), std::string::npos) << how << ": " << what;
            EXPECT_NE(what.find(GetParam().message), std::string::npos) << how << ": " << what;
        }
    };
    refused([] { InputActionAsset::FromJson(GetParam().json, "broken.inputactions"); }, "FromJson");
    std::shared_ptr<const InputActionAsset::Description> read;
    try {
        read = InputActionAsset::ReadJson(GetParam().json, "broken.inputactions");
    } catch (const std::invalid_argument&) {
        // The reading half has already refused this text. It is run again only to check the
        // message, and with no description to build from, the test ends here.
        refused([] { InputActionAsset::ReadJson(GetParam().json, "broken.inputactions"); }, "ReadJson");
        return;
    }
    // Text that reads well may still fail to build. The second round shows that a failed build
    // leaves the shared description as it was and gives the same error again.
    for (int time = 0; time < 2; ++time) refused([&] { InputActionAsset::FromDescription(*read); }, "FromDescription");
}

// Wraps bindings in a map that has the actions Move and Fire, so each case below spells out only
// the part that is wrong. The pieces are joined by literal concatenation, so the argument must be
// a string literal and not a variable. The j in the raw strings is needed because values such as
// "StickMove(deadZone=0.2)" contain a parenthesis followed by a quote, which would end a plain raw
// string early.
#define ONE_ACTION(bindings) \
    R"j({"maps":[{"name":"Player","actions":[{"name":"Move","type":"Value"},{"name":"Fire","type":"Button"}],"bindings":[)j" bindings "]}]}"

// Positions in messages count from one: the sole binding is "binding 1". NumberOutOfRange is
// well-formed JSON, but 1e400 does not fit a double, so it is reported as invalid too. The binding
// cases name actions that exist, except BindingToMissingAction, so that the fault meant by the
// case is the one reported. Both halves of a wrong parameter are covered: an unknown name and a
// value that is not a number.
INSTANTIATE_TEST_SUITE_P(
    InputActionAsset, DescriptionErrors,
    ::testing::Values(
        BadDescription{"NotJson", "{\"maps\": [", "not valid JSON"},
        BadDescription{"NumberOutOfRange", R"j({"maps":[], "version": 1e400})j", "not valid JSON"},
        BadDescription{"MapWithoutName", R"j({"maps":[{"actions":[]}]})j", "map 1: 'name' is missing"},
        BadDescription{"UnknownActionType", R"j({"maps":[{"name":"P","actions":[{"name":"A","type":"PassThrough"}]}]})j",
                       "action 'A': action type 'PassThrough' is not supported"},
        BadDescription{"DuplicateAction", R"j({"maps":[{"name":"P","actions":[{"name":"A"},{"name":"A"}]}]})j",
                       "already has an action 'A'"},
        BadDescription{"BindingToMissingAction", ONE_ACTION(R"j({"path":"<Keyboard>/w","action":"Jump"})j"),
                       "binding 1 ('<Keyboard>/w' of 'Jump'): the map has no action 'Jump'"},
        BadDescription{"UnknownLayout", ONE_ACTION(R"j({"path":"<Joystick>/trigger","action":"Fire"})j"),
                       "unknown device layout 'Joystick'"},
        BadDescription{"UnknownControl", ONE_ACTION(R"j({"path":"<Keyboard>/pedal","action":"Fire"})j"),
                       "a Keyboard has no control 'pedal'"},
        BadDescription{"MalformedPath", ONE_ACTION(R"j({"path":"Keyboard/w","action":"Fire"})j"),
                       "is not of the form <Device>/control"},
        BadDescription{"UnknownProcessor", ONE_ACTION(R"j({"path":"<Gamepad>/leftStick","action":"Move","processors":"Wobble"})j"),
                       "unknown processor 'Wobble'"},
        BadDescription{"UnknownProcessorParameter",
                       ONE_ACTION(R"j({"path":"<Gamepad>/leftStick","action":"Move","processors":"StickMove(deadZone=0.2)"})j"),
                       "'StickMove' has no parameter 'deadZone'"},
        BadDescription{"BadProcessorValue",
                       ONE_ACTION(R"j({"path":"<Gamepad>/leftStick","action":"Move","processors":"StickMove(deadZoneValue=wide)"})j"),
                       "needs a number, not 'wide'"},
        BadDescription{"UnknownInteraction", ONE_ACTION(R"j({"path":"<Keyboard>/w","action":"Fire","interactions":"Tap"})j"),
                       "unknown interaction 'Tap'"},
        BadDescription{"BadPressBehavior",
                       ONE_ACTION(R"j({"path":"<Keyboard>/w","action":"Fire","interactions":"Press(behavior=3)"})j"),
                       "behavior must be 0, 1 or 2"},
        BadDescription{"UnclosedParameters", ONE_ACTION(R"j({"path":"<Keyboard>/w","action":"Fire","interactions":"Hold(duration=1"})j"),
                       "is not closed"},
        BadDescription{"PartWithoutComposite",
                       ONE_ACTION(R"j({"name":"up","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true})j"),
                       "part 'up' does not follow a composite"},
        BadDescription{"UnknownCompositePart",
                       ONE_ACTION(R"j({"path":"2DVector","action":"Move","isComposite":true},{"name":"forward","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true})j"),
                       "2DVector has no part 'forward'"},
        BadDescription{"UnknownComposite", ONE_ACTION(R"j({"path":"3DVector","action":"Move","isComposite":true})j"),
                       "unknown composite '3DVector'"},
        BadDescription{"PathNotText", ONE_ACTION(R"j({"path":7,"action":"Move"})j"), "'path' must be text"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- where callbacks run

class UpdateProbe : public Component {
public:
    // Has to be set before the first frame runs, since Update uses it without a null check.
    std::vector<std::string>* trace = nullptr;
    void Update() override { trace->push_back("Update " + std::to_string(Time::frameCount())); }
};

// Both sides write to one trace, so their order within a frame can be compared. In frame 1 there
// is no input and only the component writes; in frame 2 the callback comes first, which lets a
// component's Update see the result of the input of that same frame.
TEST(InputActions, CallbacksRunInTheInputUpdateBeforeComponentUpdates) {
    HeadlessEngine e;
    std::vector<std::string> trace;
    auto& go = GameObject::Create("probe");
    go.AddComponent<UpdateProbe>().trace = &trace;
    auto asset = BuildPlayer();
    bool inUpdate = false;
    asset->FindAction("Interact")->performed += [&](InputAction::CallbackContext&) {
        // Asks the input system itself, which separates a callback run inside the input update
        // from one that merely happens to come before the components.
        inUpdate = InputSystem::Current().inUpdate();
        trace.push_back("Interact " + std::to_string(Time::frameCount()));
    };
    asset->Enable();
    Play("2 key space down");
    e.step(2);
    EXPECT_TRUE(inUpdate);
    EXPECT_EQ(trace, (Lines{"Update 1", "Interact 2", "Update 2"}));
}

TEST(InputActions, ACallbackMayDisableOrDropItsOwnAsset) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    std::vector<std::string> seen;
    InputAction* menu = asset->FindAction("Menu");
    menu->performed += [&](InputAction::CallbackContext&) {
        seen.push_back("performed");
        // The handler below was added to the same event and must not run any more: once the action
        // is off, the remaining performed handlers are skipped.
        asset->Disable();  // the pause menu opens and switches this input off
    };
    menu->performed += [&](InputAction::CallbackContext&) { seen.push_back("second performed"); };
    menu->canceled += [&](InputAction::CallbackContext& c) {
        seen.push_back(std::string("canceled ") + (c.ReadValueAsButton() ? "true" : "false"));
        // Captured by reference, so this empties the test's own pointer while the system is still
        // inside one of that asset's callbacks. The dispatch must cope with its asset being let go
        // there.
        asset.reset();  // and the owner lets go of its actions
    };
    asset->Enable();
    Play("1 key escape down\n2 key escape up");
    e.step(3);
    // The key release in frame 2 adds nothing, because the action was cancelled when the first
    // handler switched it off.
    EXPECT_EQ(seen, (Lines{"performed", "canceled false"}));
    EXPECT_EQ(asset, nullptr);
}

// A release that a press interaction reports as performed has already ended the press: a
// callback switching the input off there (a throw let go) hears that release once, not once
// more as a cancel. Disabling while the key is still down cancels it as before.
TEST(InputActions, ACallbackDisablingOnItsOwnReleaseHearsTheReleaseOnce) {
    struct Case {
        const char* name;
        const char* interactions;
        bool disableOnPress;
        Lines expected;
    };
    const Case cases[] = {
        {"press and release, off on the release", "Press(behavior=2)", false,
         {"performed true", "performed false"}},
        {"release only, off on the release", "Press(behavior=1)", false, {"performed false"}},
        {"press and release, off on the press", "Press(behavior=2)", true, {"performed true", "canceled false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine e;
        auto asset = InputActionAsset::Create();
        auto& a = asset->AddActionMap("m").AddAction("Fire", InputActionType::Button, "", c.interactions);
        a.AddBinding("<Keyboard>/space");
        Lines seen;
        a.performed += [&](InputAction::CallbackContext& ctx) {
            const bool down = ctx.ReadValueAsButton();
            seen.push_back(std::string("performed ") + (down ? "true" : "false"));
            // One condition serves both moments, as down is true on a press and false on a
            // release. With disableOnPress false the asset goes off when the release is performed;
            // with it true, as soon as the press is.
            if (down == c.disableOnPress) asset->Disable();
        };
        a.canceled += [&](InputAction::CallbackContext& ctx) {
            seen.push_back(std::string("canceled ") + (ctx.ReadValueAsButton() ? "true" : "false"));
        };
        asset->Enable();
        Play("2 key space down\n5 key space up");
        e.step(7);
        EXPECT_EQ(seen, c.expected);
        // By frame 7 the key is up again in every case, so the press in frame 9 below is a real
        // change.
        EXPECT_EQ(a.phase(), InputActionPhase::Disabled);
        asset->Enable();  // on again, the next press is heard afresh
        seen.clear();
        Play("9 key space down");
        e.step(3);
        // A release-only press performs nothing on the way down, so there the list must stay
        // empty, while the other cases must hear the new press. The std::string makes this a
        // comparison of text and not of pointers.
        EXPECT_EQ(seen.empty(), std::string(c.interactions) == "Press(behavior=1)");
    }
}

// The handler that throws is attached first, so the count shows that dispatch goes on to the next
// one, and the log shows that the exception is recorded and not lost.
TEST(InputActions, AThrowingCallbackIsLoggedAndTheOthersRun) {
    HeadlessEngine e;
    LogCapture log;
    auto asset = BuildPlayer();
    int calls = 0;
    InputAction* interact = asset->FindAction("Interact");
    interact->performed += [](InputAction::CallbackContext&) { throw std::runtime_error("handler broke"); };
    interact->performed += [&](InputAction::CallbackContext&) { ++calls; };
    asset->Enable();
    Play("1 key space down");
    e.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "handler broke"));
}

TEST(InputActions, ReadingTheWrongTypeThrows) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    std::string error;
    asset->FindAction("Interact")->performed += [&](InputAction::CallbackContext& c) {
        // Caught inside the handler, since an exception leaving a callback is logged by the system
        // and would not reach the test.
        try {
            c.ReadValue<Vector2>();
        } catch (const std::logic_error& ex) {
            error = ex.what();
        }
    };
    asset->Enable();
    Play("1 key space down");
    e.step(1);
    EXPECT_EQ(error, "input action 'Interact' gives a float, not a Vector2");
    EXPECT_THROW(asset->FindAction("Move")->ReadValue<float>(), std::logic_error);
    // Move has had no input at all, and reading it with the right type gives zero instead of an
    // error.
    EXPECT_EQ(asset->FindAction("Move")->ReadValue<Vector2>(), Vector2::zero());
}

// Reads the actions between frames, with no handler attached, to show that their state can be
// polled. With W and A down, Move is at (-0.7071,0.7071).
TEST(InputActions, ActionStateBetweenCallbacks) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    InputAction& move = *asset->FindAction("Move");
    InputAction& up = *asset->FindAction("PressUp");
    asset->Enable();
    Play("1 key w down\n1 key a down\n3 key w up\n3 key a up");
    e.step(1);
    EXPECT_EQ(move.phase(), InputActionPhase::Performed);
    EXPECT_NEAR(move.ReadValue<Vector2>().x, -0.70710678f, 1e-5);
    EXPECT_TRUE(up.IsPressed());
    ASSERT_NE(up.activeControl(), nullptr);
    EXPECT_EQ(up.activeControl()->fullPath(), "/Keyboard/w");
    e.step(2);
    // Waiting means enabled but idle. After the release the action also forgets which control
    // drove it.
    EXPECT_EQ(move.phase(), InputActionPhase::Waiting);
    EXPECT_FALSE(up.IsPressed());
    EXPECT_EQ(up.activeControl(), nullptr);
}

// PressLeft performs on press and on release, so each control appears twice. The release must
// still name the control that was let go, although the action is no longer held by it.
TEST(InputActions, ContextCarriesTheDrivingControl) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    std::vector<std::string> paths;
    asset->FindAction("PressLeft")->performed += [&](InputAction::CallbackContext& c) {
        paths.push_back(c.control() ? c.control()->fullPath() : "none");
    };
    asset->Enable();
    Play("1 button dpad/left down\n2 button dpad/left up\n3 stick left -1 0\n4 stick left 0 0");
    e.step(4);
    EXPECT_EQ(paths, (Lines{"/ScriptedGamepad/dpad/left", "/ScriptedGamepad/dpad/left", "/ScriptedGamepad/leftStick/left",
                            "/ScriptedGamepad/leftStick/left"}));
}

TEST(InputActions, PointerActionsReadTheirDevicePosition) {
    // The bindings an on-screen stick makes for itself when it reads pointers directly.
    HeadlessEngine e;
    auto asset = InputActionAsset::Create("isolated");
    auto& map = asset->AddActionMap("Stick");
    auto& press = map.AddAction("press", InputActionType::Button);
    press.AddBinding("<Mouse>/leftButton")
        .AddBinding("<Pen>/tip")
        .AddBinding("<Touchscreen>/touch*/press")
        .AddBinding("<XRController>/trigger");
    auto& move = map.AddAction("move", InputActionType::Value, "Vector2");
    move.AddBinding("<Mouse>/position").AddBinding("<Pen>/position").AddBinding("<Touchscreen>/touch*/position");
    std::vector<std::string> seen;
    press.started += [&](InputAction::CallbackContext& c) {
        // Goes from the control that started the press back to its device, which is how one
        // handler can serve mouse and touch. If the device were not a pointer, (-1,-1) would show
        // in the result.
        auto* pointer = dynamic_cast<Pointer*>(&c.control()->device());
        Vector2 p = pointer ? pointer->position().ReadVector2() : Vector2(-1, -1);
        seen.push_back("press " + c.control()->path() + " (" + Num(p.x) + "," + Num(p.y) + ")");
    };
    press.canceled += [&](InputAction::CallbackContext&) { seen.push_back("release"); };
    asset->Enable();
    Play("1 pointer 2 down 40 50\n2 pointer 2 up 40 50\n3 pointer mouse down 7 8\n4 pointer mouse up 7 8");
    e.step(4);
    // The position already holds the place of the press when started is raised, so it has to be
    // updated before the button. Pointer 2 lands in touch0: the slot is not the pointer's id.
    EXPECT_EQ(seen, (Lines{"press touch0/press (40,50)", "release", "press leftButton (7,8)", "release"}));
    // The touch* wildcard resolves to one position control per touch slot, and the mouse adds one
    // more.
    EXPECT_EQ(move.controls().size(), 1u + Touchscreen::kMaxTouches);  // no pen here
}

// ---------------------------------------------------------------- devices

TEST(InputDevices, DirectPollingOfKeysAndButtons) {
    HeadlessEngine e;
    Play("2 key w down\n2 button start down\n4 key w up");
    e.step(1);
    EXPECT_FALSE(Keyboard::current()[Key::W].isPressed());
    e.step(1);
    EXPECT_TRUE(Keyboard::current()[Key::W].isPressed());
    EXPECT_FALSE(Keyboard::current()[Key::S].isPressed());
    // The test adds no gamepad itself; the scripted button line brings one in.
    ASSERT_NE(Gamepad::current(), nullptr);
    EXPECT_TRUE((*Gamepad::current())[GamepadButton::Start].isPressed());
    e.step(2);
    EXPECT_FALSE(Keyboard::current()[Key::W].isPressed());
}

TEST(InputDevices, KeyNamesRoundTrip) {
    // Starts at 1, leaving out the key with value zero. A name that KeyFromName does not know
    // gives an empty optional, which never equals a key, so a gap in either direction fails.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Names are matched without regard to case, and the plain digit is accepted for Digit1.
    EXPECT_EQ(KeyFromName("ESCAPE"), Key::Escape);
    EXPECT_EQ(KeyFromName("upArrow"), Key::UpArrow);
    EXPECT_EQ(KeyFromName("1"), Key::Digit1);
    EXPECT_FALSE(KeyFromName("hyper").has_value());
}

// Taking away a device that holds actions down must release them, or they would stay pressed with
// nothing left to let them go. The cancels come in the next input update, frame 3, not from
// RemoveDevice itself.
TEST(InputDevices, RemovingAHeldGamepadCancelsItsActions) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("Move"));
    rec.Listen(*asset->FindAction("Interact"));
    asset->Enable();
    Gamepad& pad = InputSystem::Current().AddGamepad("Pad");
    InputSystem::Current().QueueStick(pad, true, {0.0f, -1.0f});
    InputSystem::Current().QueueButton(pad, GamepadButton::South, true);
    e.step(2);
    InputSystem::Current().RemoveDevice(pad);
    EXPECT_TRUE(rec.WithoutStarted().size() == 2u);  // nothing until the next input update
    e.step(1);
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"1 Move Performed (0,-1)", "1 Interact Performed true", "3 Move Canceled (0,0)",
                                           "3 Interact Canceled false"}));
    EXPECT_EQ(Gamepad::current(), nullptr);
    // The keyboard is a fixed part of the system: removing it is refused with an error.
    EXPECT_THROW(InputSystem::Current().RemoveDevice(InputSystem::Current().keyboard()), std::logic_error);
}

// The asset is already enabled when the gamepad appears, and it is not enabled again. Its bindings
// have to pick up the new device on their own, in time for an event queued before the very next
// update.
TEST(InputDevices, AGamepadAddedLaterIsBoundAtOnce) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("Interact"));
    asset->Enable();
    e.step(2);
    Gamepad& pad = InputSystem::Current().AddGamepad();
    InputSystem::Current().QueueButton(pad, GamepadButton::South, true);
    e.step(1);
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"3 Interact Performed true"}));
}

}  // namespace
