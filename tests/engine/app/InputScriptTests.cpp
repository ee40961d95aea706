/*
 * Feeds short text scripts of timed input events to the parser, then plays such scripts against a
 * headless engine and checks what its devices and actions report. The parsing tests need no
 * engine: they check the events, or the source, line and wording of the error that is thrown. The
 * playing tests create the engine first, attach a script to its current input system, and then
 * step frames, because an event reaches a device during a step. The last tests replace the script
 * with a component that writes to a virtual gamepad, and count the virtual devices as components
 * are switched on and off.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/input/OnScreenControl.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/input/PlayerActions.h"

using namespace engine;
using namespace input_test;

namespace {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- parsing

TEST(InputScript, ParsesEveryEventKind) {
    auto script = InputScript::Parse(
        "# a walk\n"
        "\n"
        "120 key w down\n"
        "156 key W up   # keys ignore case\n"
        "200 stick left 0.5 0\n"
        "201 stick right -1 1\n"
        "210 button buttonSouth down\n"
        "211 button dpad/up up\n"
        "240 pointer 0 down 400 300\n"
        "241 pointer mouse move 10.5 -2\n"
        "250 vstick 0 -0.25\n");
    const auto& ev = script.events();
    // Eleven lines give nine events. This is an ASSERT because the indexing below would read past
    // the end of a shorter list.
    ASSERT_EQ(ev.size(), 9u);
    EXPECT_EQ(ev[0].frame, 120);
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_EQ(ev[0].kind, InputScriptEvent::Kind::Key);
    EXPECT_EQ(ev[0].key, Key::W);
    EXPECT_TRUE(ev[0].down);
    EXPECT_FALSE(ev[1].down);
    EXPECT_EQ(ev[2].kind, InputScriptEvent::Kind::Stick);
    EXPECT_TRUE(ev[2].leftStick);
    EXPECT_EQ(ev[2].value, Vector2(0.5f, 0.0f));
    EXPECT_FALSE(ev[3].leftStick);
    EXPECT_EQ(ev[4].button, GamepadButton::South);
    EXPECT_EQ(ev[5].button, GamepadButton::DpadUp);
    EXPECT_EQ(ev[6].kind, InputScriptEvent::Kind::Pointer);
    EXPECT_FALSE(ev[6].mouse);
    EXPECT_EQ(ev[6].pointerId, 0);
    EXPECT_EQ(ev[6].action, InputEvent::PointerAction::Down);
    EXPECT_EQ(ev[6].position, Vector2(400, 300));
    EXPECT_TRUE(ev[7].mouse);
    EXPECT_EQ(ev[7].action, InputEvent::PointerAction::Move);
    EXPECT_EQ(ev[8].kind, InputScriptEvent::Kind::VirtualStick);
    EXPECT_EQ(ev[8].value, Vector2(0.0f, -0.25f));
    EXPECT_EQ(script.lastFrame(), 250);
    // One touch pointer is enough for this answer, even though the script also moves the mouse.
    EXPECT_TRUE(script.UsesTouch());
}

TEST(InputScript, EventsOfAFrameKeepTheirLineOrder) {
    auto script = InputScript::Parse("2 key b down\n2 key d down\n5 key a down\n5 key c up\n5 key a up\n");
    std::vector<int> lines;
    for (auto& e : script.events()) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5}));
}

// One refused script. The line is counted from 1 and includes blank and comment lines, so the bad
// third line of "\n\n7" is reported as 3.
struct BadLine {
    const char* name;
    const char* text;
    int line;
    const char* reason;  // the whole message after "<source>:<line>: " starts with this
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, IsRefusedWithItsLineNumber) {
    const BadLine& c = GetParam();
    try {
        InputScript::Parse(c.text, "walk.txt");
        // FAIL records the failure and returns from the test, so a script that is wrongly accepted
        // does not reach the checks in the handler.
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.source(), "walk.txt");
        EXPECT_EQ(e.line(), c.line);
        std::string prefix = "walk.txt:" + std::to_string(c.line) + ": " + c.reason;
        // Cutting the message to the length of the prefix makes this a "starts with" check. A
        // message shorter than the prefix is kept whole and so compares unequal.
        EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(
        BadLine{"UnknownKey", "1 key w down\n2 key qq down", 2, "unknown key 'qq'"},
        BadLine{"FrameGoesBack", "5 key a down\n# a comment\n\n2 key b down", 4, "frame 2 comes before frame 5 of line 1"},
        BadLine{"NoFrame", "key w down", 1, "the line must start with a frame number"},
        BadLine{"NegativeFrame", "# c\n-3 key w down", 2, "the line must start with a frame number"},
        BadLine{"FractionalFrame", "1.5 key w down", 1, "the line must start with a frame number"},
        BadLine{"OnlyAFrame", "\n\n7   # nothing", 3, "an event is missing after the frame number"},
        BadLine{"UnknownEvent", "1 jump", 1, "unknown event 'jump'"},
        BadLine{"KeyWithoutState", "1 key w", 1, "'key' needs: <frame> key <name> down|up"},
        BadLine{"TrailingWord", "1 key w down now", 1, "unexpected 'now' after the event"},
        BadLine{"BadKeyState", "1 key w pressed", 1, "expected down or up, not 'pressed'"},
        BadLine{"BadStickSide", "1 stick middle 0 0", 1, "expected left or right, not 'middle'"},
        BadLine{"StickOutOfRange", "1 stick left 1.5 0", 1, "x must be from -1 to 1, not 1.5"},
        BadLine{"StickNotANumber", "1 stick left 0 up", 1, "y must be a number, not 'up'"},
        BadLine{"StickNan", "1 stick left nan 0", 1, "x must be a number, not 'nan'"},
        BadLine{"UnknownButton", "1 button buttonZ down", 1, "unknown gamepad button 'buttonZ'"},
        BadLine{"BadPointerId", "1 pointer -1 down 1 2", 1, "the pointer must be a touch id (0 or more) or mouse"},
        BadLine{"BadPointerAction", "1 pointer 0 press 1 2", 1, "expected down, up or move, not 'press'"},
        BadLine{"PointerWithoutPosition", "1 pointer 0 down 5", 1, "'pointer' needs"},
        BadLine{"ShortVstick", "1 vstick 0.5", 1, "'vstick' needs: <frame> vstick <x> <y>"},
        BadLine{"CarriageReturnsAreFine", "1 key w down\r\n2 key w upp\r\n", 2, "expected down or up, not 'upp'"},
        // A number is the whole token: nothing may follow it, not even after a NUL byte, and
        // control bytes and invisible marks are shown escaped.
        BadLine{"HexNumber", "1 vstick 0x1p-1 0", 1, "x must be a number, not '0x1p-1'"},
        BadLine{"Infinity", "1 pointer 0 down inf 2", 1, "x must be a number, not 'inf'"},
        BadLine{"DoubleSign", "1 vstick +-0.5 0", 1, "x must be a number, not '+-0.5'"},
        BadLine{"BomInsideALine", "1 key w\xEF\xBB\xBF down", 1, "unknown key 'w\\u{FEFF}'"},
        BadLine{"ControlByte", "1 key \x1B[31mw down", 1, "unknown key '\\x1B[31mw'"},
        BadLine{"NotUtf8", "1 key \xFF\xFEw down", 1, "unknown key '\\xFF\\xFEw'"},
        BadLine{"BomThenBadLine", "\xEF\xBB\xBF" "1 key qq down", 1, "unknown key 'qq'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, NumbersAreReadWholeAndALeadingByteOrderMarkIsSkipped) {
    // The byte order mark is a literal of its own because a hex escape swallows every hex digit
    // that follows: written together, \xBF and the frame number 1 would become one escape.
    auto script = InputScript::Parse(
        "\xEF\xBB\xBF" "1 vstick 1e-40 -1e-310\n"  // tiny numbers are numbers, not errors
        "2 stick left +0.25 -0\n"
        "3 pointer mouse move 1e3 .5\n"
        "4 key w down # \xE6\x97\xA5\n");
    ASSERT_EQ(script.events().size(), 4u);
    EXPECT_EQ(script.events()[0].frame, 1);
    // 1e-40 fits a float only as a subnormal, and -1e-310 is too small for any float and ends as
    // zero. Both must parse, though some number readers report such values as out of range.
    EXPECT_EQ(script.events()[0].value, Vector2(1e-40f, 0.0f));
    EXPECT_EQ(script.events()[1].value, Vector2(0.25f, 0.0f));
    EXPECT_EQ(script.events()[2].position, Vector2(1000.0f, 0.5f));

    // "0.5", a NUL byte and junk once read as 0.5.
    using namespace std::string_literals;
    try {
        // The s suffix builds a std::string with its full length. As a plain C string the text
        // would end at the NUL byte, and the junk after it would never reach the parser.
        InputScript::Parse("1 stick left 0.5\0junk 0"s, "walk.txt");
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "walk.txt:1: x must be a number, not '0.5\\x00junk'");
    }
}

TEST(InputScript, UnprintableTextInAnErrorIsEscaped) {
    try {
        // No source name is passed here, so the check below searches inside the message instead of
        // fixing how it begins.
        InputScript::Parse("1 key \xE6\x97\xA5\xE2\x80\xAE\\ down");
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        // Printable UTF-8 stays, a direction mark is escaped, a backslash is doubled.
        EXPECT_NE(std::string(e.what()).find("unknown key '\xE6\x97\xA5\\u{202E}\\\\'"), std::string::npos) << e.what();
    }
    try {
        // Quoted in full, this token alone would make the message longer than 5000 characters.
        InputScript::Parse("1 key " + std::string(5000, 'q') + " down");
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_LT(std::string(e.what()).size(), 400u) << "a long token is cut";
    }
}

// Only a regular file is read: a directory once played as an empty script, /dev/zero grew
// memory without end, and a pipe with no writer blocked for ever.
TEST(InputScript, AnythingButARegularFileIsRefusedAtOnce) {
    // The process id gives runs at the same time separate folders. That matters because mkfifo
    // fails on a path that already exists.
    auto dir = std::filesystem::temp_directory_path() / ("moments_input_kinds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {dir, "not a regular file (a directory)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {fifo, "not a regular file (a pipe)"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::LoadFile(c.path);
            // ADD_FAILURE lets the loop go on to the next case and the folder be removed, where
            // FAIL would return at once.
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), 0);
            EXPECT_EQ(std::string(e.what()), c.path.string() + ": cannot read the input script: " + c.reason);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(InputScript, AMissingFileIsNamed) {
    try {
        InputScript::LoadFile("/nonexistent/dir/walk.txt");
        FAIL() << "loaded";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        // rfind with position 0 can match only at the very start, so it returns 0 for a message
        // with this prefix and npos otherwise. What follows the prefix is left open.
        EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/dir/walk.txt: cannot read the input script", 0), 0u) << e.what();
    }
}

TEST(InputScript, LoadsAFileAndNamesItInErrors) {
    auto dir = std::filesystem::temp_directory_path() / "moments_input_script_test";
    std::filesystem::create_directories(dir);
    auto good = dir / "good.txt";
    auto bad = dir / "bad.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(good) << "1 key space down\n3 key space up\n";
    std::ofstream(bad) << "1 key space down\n\n3 key spaec up\n";
    EXPECT_EQ(InputScript::LoadFile(good).events().size(), 2u);
    try {
        InputScript::LoadFile(bad);
        FAIL() << "loaded";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(bad.string() + ":3: unknown key 'spaec'", 0), 0u) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- playing

TEST(InputScript, EventsApplyInTheFrameTheyName) {
    HeadlessEngine e;
    Play("3 key w down\n5 key w up");
    std::vector<bool> held;
    for (int i = 0; i < 6; ++i) {
        e.step(1);
        held.push_back(Keyboard::current()[Key::W].isPressed());
    }
    // Entry i is read after step i + 1. Down in frame 3 and up in frame 5 therefore give true at
    // indexes 2 and 3: the key is held in frames 3 and 4 and already free in frame 5.
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST(InputScript, EventsOfPastFramesApplyInTheNextUpdate) {
    HeadlessEngine e;
    e.step(10);
    // Ten frames have passed, so the events of frames 0 and 4 are both late. They apply together
    // in frame 11, while the release named for frame 12 waits for its own frame.
    auto player = PlayScript(InputSystem::Current(), InputScript::Parse("0 key x down\n4 key z down\n12 key x up"));
    EXPECT_FALSE(player->finished());
    e.step(1);
    EXPECT_TRUE(Keyboard::current()[Key::X].isPressed());
    EXPECT_TRUE(Keyboard::current()[Key::Z].isPressed());
    // Two of the three events have been applied, so the late ones were neither dropped nor run
    // together with the one still to come.
    EXPECT_EQ(player->applied(), 2u);
    e.step(1);
    EXPECT_FALSE(Keyboard::current()[Key::X].isPressed());
    EXPECT_TRUE(player->finished());
}

TEST(InputScript, TouchFingersKeepTheirIds) {
    HeadlessEngine e;
    auto player = PlayScript(InputSystem::Current(), InputScript::Parse(
        "1 pointer 3 down 10 20\n2 pointer 5 down 30 40\n3 pointer 3 up 10 20\n4 pointer 5 move 35 45\n5 pointer 5 up 35 45"));
    // Runs frames 1 and 2, after which both fingers are down.
    e.step(2);
    Touchscreen* screen = Touchscreen::current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen, player->touchscreen());
    auto touches = screen->touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].touchId, 3);
    EXPECT_EQ(touches[1].touchId, 5);
    // IndexOfTouch returns a place in the list of current touches, not an id: finger 5 is second,
    // so 1.
    EXPECT_EQ(screen->IndexOfTouch(5), 1);
    EXPECT_TRUE(screen->press().isPressed());
    EXPECT_EQ(screen->position().ReadVector2(), Vector2(10, 20));  // the first finger is the primary touch
    // Frame 3 lifts finger 3 and frame 4 moves finger 5. Finger 5 slides to index 0 and becomes
    // the primary touch, so the screen's own position now follows it.
    e.step(2);
    EXPECT_EQ(screen->IndexOfTouch(3), -1);
    EXPECT_EQ(screen->IndexOfTouch(5), 0);
    EXPECT_EQ(screen->FindTouch(5)->position, Vector2(35, 45));
    // The start stays where the finger went down, whatever moves come later.
    EXPECT_EQ(screen->FindTouch(5)->startPosition, Vector2(30, 40));
    EXPECT_EQ(screen->position().ReadVector2(), Vector2(35, 45));
    e.step(1);
    EXPECT_TRUE(screen->touches().empty());
    EXPECT_FALSE(screen->press().isPressed());
}

TEST(InputScript, MouseMovesAndPresses) {
    HeadlessEngine e;
    Play("1 pointer mouse move 100 50\n2 pointer mouse down 110 60\n3 pointer mouse up 120 70");
    // The press in frame 2 carries its own position, so the mouse is at (110,60) without a
    // separate move event.
    e.step(2);
    EXPECT_EQ(Mouse::current().position().ReadVector2(), Vector2(110, 60));
    EXPECT_TRUE(Mouse::current().leftButton().isPressed());
    e.step(1);
    EXPECT_FALSE(Mouse::current().leftButton().isPressed());
}

TEST(InputScript, VirtualStickFeedsTheMoveAction) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    // The recorder listens before the asset is enabled and the script plays, so no change of
    // either action is missed.
    rec.Listen(*asset->FindAction("Move"));
    rec.Listen(*asset->FindAction("PressRight"));
    asset->Enable();
    Play("2 vstick 0.5 0\n4 vstick 0 0");
    e.step(5);
    // Each entry reads frame, action, phase and value. The half push of 0.5 comes out of Move as
    // (1,0), and frame 3 has no entry because the stick is held unchanged.
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"2 Move Performed (1,0)", "2 PressRight Performed true", "4 Move Canceled (0,0)",
                                           "4 PressRight Performed false"}));
}

// ---------------------------------------------------------------- on-screen controls

class TestStick : public OnScreenControl {
public:
    // This name is what the log shows for the component; the bad path test below expects
    // "TestStick on 'stick'".
    ENGINE_TYPE_NAME(TestStick)
    std::string path = "<Gamepad>/leftStick";
    void Send(Vector2 v) { SendValueToControl(v); }
    void Reset() { SentDefaultValueToControl(); }

protected:
    // Returns a reference, so the path has to live in the object and not in a temporary.
    const std::string& controlPathInternal() const override { return path; }
    void SetControlPathInternal(std::string p) override { path = std::move(p); }
};

// Checks added() as well as isVirtual(), so a virtual device that is not in the system at that
// moment does not count.
int VirtualDevices() {
    int n = 0;
    for (InputDevice* d : InputSystem::Current().devices())
        if (d->isVirtual() && d->added()) ++n;
    return n;
}

TEST(OnScreenControl, KeepsAVirtualDeviceWhileEnabled) {
    HeadlessEngine e;
    auto asset = BuildPlayer();
    Recorder rec;
    rec.Listen(*asset->FindAction("Move"));
    asset->Enable();
    auto& go = GameObject::Create("stick");
    auto& stick = go.AddComponent<TestStick>();
    // Adding the component is enough to bind its control; no frame has run yet.
    ASSERT_NE(stick.control(), nullptr);
    // The component's path names a layout, <Gamepad>, while the full path names the device made
    // for it, OnScreenGamepad.
    EXPECT_EQ(stick.control()->fullPath(), "/OnScreenGamepad/leftStick");
    EXPECT_EQ(VirtualDevices(), 1);
    stick.Send({0.0f, 0.8f});
    e.step(1);
    stick.Send({-0.6f, 0.0f});
    e.step(1);
    stick.SetEnabled(false);  // the device goes in the next input update; a held value is let go
    e.step(1);
    EXPECT_EQ(VirtualDevices(), 0);
    EXPECT_EQ(stick.control(), nullptr);
    EXPECT_EQ(rec.WithoutStarted(), (Lines{"1 Move Performed (0,1)", "2 Move Performed (-1,0)", "3 Move Canceled (0,0)"}));
    stick.SetEnabled(true);
    // Unlike removal, which waited for an update, the device is back at once: no step runs between
    // enabling and this check.
    EXPECT_EQ(VirtualDevices(), 1);
}

TEST(OnScreenControl, ControlsShareOneDevicePerLayout) {
    HeadlessEngine e;
    auto& go = GameObject::Create("pad");
    auto& left = go.AddComponent<TestStick>();
    auto& button = go.AddComponent<TestStick>();
    // The component was already bound to the default leftStick when it was added, so this also
    // covers moving a live control to another path.
    button.SetControlPath("<Gamepad>/buttonSouth");
    // Compares addresses: both controls must belong to the very same device object, not to two
    // alike.
    EXPECT_EQ(&left.control()->device(), &button.control()->device());
    EXPECT_EQ(button.control()->path(), "buttonSouth");
    left.SetEnabled(false);
    e.step(1);
    EXPECT_EQ(VirtualDevices(), 1);  // the button still holds it
    button.SetEnabled(false);
    button.SetEnabled(true);  // off and on in one frame keeps the device
    e.step(1);
    EXPECT_EQ(VirtualDevices(), 1);
}

TEST(OnScreenControl, ABadPathIsLoggedAndWritesNothing) {
    HeadlessEngine e;
    // Has to exist before the paths are set, since the errors are logged during SetControlPath.
    LogCapture log;
    auto& go = GameObject::Create("stick");
    auto& stick = go.AddComponent<TestStick>();
    stick.SetControlPath("<Gamepad>/leftStick/up");
    // The good default path was bound first, so a bad path must also let go of the control held
    // before.
    EXPECT_EQ(stick.control(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "TestStick on 'stick': on-screen control path '<Gamepad>/leftStick/up' names no control"));
    stick.SetControlPath("<Joystick>/x");
    EXPECT_TRUE(log.Contains(LogType::Error, "no virtual device of layout 'Joystick'"));
    stick.Send({1, 0});  // nothing to write to
    e.step(2);
    // Neither bad path leaves a device behind, and the one made for the default path is gone after
    // the steps.
    EXPECT_EQ(VirtualDevices(), 0);
}

}  // namespace
