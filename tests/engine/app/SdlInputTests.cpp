/*
 * Pushes hand-made SDL events into an input source and checks the engine's devices after a step,
 * with no window or hardware involved. Pushed events wait in the source until the input update of
 * the next step passes them on, so the source is added to the input system before the first step.
 * The remaining tests run tables of cases through static functions: SDL scan codes to keys, colour
 * tags to terminal escapes, the choice whether to colour at all, and the finished log line.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/Console.h"
#include "engine/app/SdlInput.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {
// Only the scan code is filled in and the key symbol stays zero, so the source has to identify
// keys by scan code.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The event's own coordinates stay zero; a test that needs a position passes it to Push beside the
// event.
SDL_Event MouseButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}
// Down, up and motion share SDL's tfinger data, so the caller chooses the type.
SDL_Event Finger(Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    return e;
}
// For button events SDL's which field holds the controller's instance id, the same number the test
// gives to AddController.
SDL_Event PadButton(int instance, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instance;
    e.cbutton.button = button;
    return e;
}
// SDL reports an axis as a signed 16-bit number, with the vertical stick axis growing downwards.
SDL_Event PadAxis(int instance, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instance;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
}  // namespace

// SDL's events reach the input module's devices in the next input update.
TEST(SdlInput, KeysMouseTouchAndGamepadsReachTheDevices) {
    HeadlessEngine e;
    auto& input = InputSystem::Current();
    auto source = std::make_shared<SdlInputSource>();
    input.AddSource(source);

    source->Push(KeyEvent(SDL_SCANCODE_W, true));
    source->Push(KeyEvent(SDL_SCANCODE_SPACE, true));
    source->Push(KeyEvent(SDL_SCANCODE_SPACE, true, true));  // a repeat changes nothing
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    source->Push(motion, {100, 50});
    // Comes after the motion in the same update, so its position (120,60) replaces (100,50).
    source->Push(MouseButton(SDL_BUTTON_LEFT, true), {120, 60});
    // Has no position, and the check below shows that the mouse stays at (120,60).
    source->Push(MouseButton(SDL_BUTTON_RIGHT, true));
    e.step(1);
    EXPECT_TRUE(input.keyboard()[Key::W].isPressed());
    EXPECT_TRUE(input.keyboard()[Key::Space].isPressed());
    EXPECT_EQ(input.mouse().position().ReadVector2(), Vector2(120, 60));
    EXPECT_TRUE(input.mouse().leftButton().isPressed());
    EXPECT_TRUE(input.mouse().rightButton().isPressed());
    source->Push(KeyEvent(SDL_SCANCODE_W, false));
    source->Push(MouseButton(SDL_BUTTON_LEFT, false), {120, 60});
    e.step(1);
    EXPECT_FALSE(input.keyboard()[Key::W].isPressed());
    EXPECT_FALSE(input.mouse().leftButton().isPressed());

    // Fingers: a touch screen appears with the first touch; SDL's finger ids become 1, 2...
    source->Push(Finger(SDL_FINGERDOWN, 9001), {10, 20});
    source->Push(Finger(SDL_FINGERDOWN, 42), {30, 40});
    e.step(1);
    ASSERT_NE(input.touchscreen(), nullptr);
    auto touches = input.touchscreen()->touches();
    ASSERT_EQ(touches.size(), 2u);
    // Ids follow the order of going down: 9001 becomes 1 and 42 becomes 2, whatever the size of
    // SDL's numbers.
    EXPECT_EQ(touches[0].touchId, 1);
    EXPECT_EQ(touches[1].position, Vector2(30, 40));
    source->Push(Finger(SDL_FINGERUP, 9001), {10, 20});
    source->Push(Finger(SDL_FINGERMOTION, 7), {0, 0});  // never went down: ignored
    e.step(1);
    // Only the finger SDL calls 42 is left. Had the motion of finger 7 opened a touch, there would
    // be two.
    EXPECT_EQ(input.touchscreen()->touches().size(), 1u);

    // A controller plugged in becomes a gamepad; its buttons, sticks (up positive) and
    // triggers reach it; unplugged, it goes.
    source->AddController(5, "Test Pad");
    source->Push(PadButton(5, SDL_CONTROLLER_BUTTON_A, true));
    source->Push(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // Full negative in SDL is fully up, which the gamepad reports as +1.
    source->Push(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -32767));
    source->Push(PadAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    e.step(1);
    Gamepad* pad = source->GamepadOf(5);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->name(), "Test Pad");
    EXPECT_TRUE((*pad)[GamepadButton::South].isPressed());
    // Each axis is scaled on its own, 32767 to 1. The diagonal is not shortened to length 1, which
    // would read about (0.71,0.71).
    EXPECT_EQ(pad->leftStick().ReadVector2(), Vector2(1, 1));
    EXPECT_FLOAT_EQ((*pad)[GamepadButton::RightTrigger].ReadFloat(), 1.0f);
    // Id 6 was never added, so this event must not create a gamepad; the last check below would
    // find one.
    source->Push(PadButton(6, SDL_CONTROLLER_BUTTON_A, true));  // an unknown controller
    source->RemoveController(5);
    e.step(2);
    EXPECT_EQ(source->GamepadOf(5), nullptr);
    EXPECT_EQ(input.gamepad(), nullptr);
}

TEST(SdlInput, ScanCodesMapToKeys) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Samples both ends of the letters, the digits and a few special keys. F13 stands for a key
    // with no counterpart, which must give None.
    const Case cases[] = {{SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},
                          {SDL_SCANCODE_1, Key::Digit1},    {SDL_SCANCODE_0, Key::Digit0},
                          {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_RETURN, Key::Enter},
                          {SDL_SCANCODE_UP, Key::UpArrow},  {SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_RCTRL, Key::RightCtrl}, {SDL_SCANCODE_F13, Key::None}};
    for (const Case& c : cases) EXPECT_EQ(SdlInputSource::KeyOf(c.code), c.key) << SDL_GetScancodeName(c.code);
    // A number below SDL's range must give None as well.
    EXPECT_EQ(SdlInputSource::KeyOf(-1), Key::None);
}

TEST(ConsoleColors, TagsBecomeTerminalColoursAndTheRestStays) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The sequence 38;2;R;G;B sets a 24-bit text colour, so FF8000 becomes 255;128;0, and 39
    // returns to the terminal's default. Closing an inner tag restores the outer colour, not the
    // default, so open colours have to be remembered as a stack. The alpha digits CC have no
    // effect, and a colour still open at the end is closed so that it cannot run into later
    // output.
    const Case cases[] = {
        {"plain", "plain"},
        {"<color=#FF8000>warm</color> after", "\x1b[38;2;255;128;0mwarm\x1b[39m after"},
        {"<color=#00FF00>a<color=#0000FFCC>b</color>c</color>",
         "\x1b[38;2;0;255;0ma\x1b[38;2;0;0;255mb\x1b[38;2;0;255;0mc\x1b[39m"},
        {"<color=red>named</color>", "<color=red>named</color>"},
        {"<color=#12345>short</color>", "<color=#12345>short</color>"},
        {"<color=#FF0000>never closed", "\x1b[38;2;255;0;0mnever closed\x1b[39m"},
        // White and near-white read as the terminal's own colour (readable on light backgrounds);
        // one channel under 0xE0 keeps the colour.
        {"<color=#FFFFFF>white</color>", "\x1b[39mwhite\x1b[39m"},
        {"<color=#e0e0e0ff>grey</color>", "\x1b[39mgrey\x1b[39m"},
        {"<color=#FFDFFF>pink</color>", "\x1b[38;2;255;223;255mpink\x1b[39m"},
        {"<color=#FF0000>a<color=#FFFFFF>b</color>c</color>", "\x1b[38;2;255;0;0ma\x1b[39mb\x1b[38;2;255;0;0mc\x1b[39m"},
        {"</color> alone", "</color> alone"},
        {"<b>bold</b>", "<b>bold</b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Console::ToTerminalColors(c.text), c.shown) << c.text;
}

TEST(ConsoleColors, OnlyATerminalWithoutNoColorOrDumbTermGetsColours) {
    struct Case {
        bool terminal;
        const char* noColor;
        const char* term;
        bool colors;
    };
    // A null pointer means the variable is unset. Any text in NO_COLOR turns colours off, even
    // "0", and TERM is compared as a whole word, so "dumber" still gets colours.
    const Case cases[] = {
        {true, nullptr, "xterm-256color", true}, {true, nullptr, nullptr, true},
        {true, "", "xterm", true},  // an empty NO_COLOR does not count
        {true, "1", "xterm", false},             {true, "0", "xterm", false},
        {true, nullptr, "dumb", false},          {true, nullptr, "dumber", true},
        {false, nullptr, "xterm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Console::ColorsWanted(c.terminal, c.noColor, c.term), c.colors)
            << c.terminal << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)") << " TERM=" << (c.term ? c.term : "(unset)");
}

TEST(ConsoleColors, PrintedLinesAreExactWithoutColoursAndColourTheSeverityWhenTheTextHasNone) {
    struct Case {
        LogType type;
        const char* text;
        bool colors;
        const char* line;
    };
    // Code 31 is red and 33 is yellow. The prefix takes its colour only for errors and warnings
    // whose text has no colour tag that is understood; Info and Exception keep a plain prefix.
    // With colours off, the tags are printed as written.
    const Case cases[] = {
        {LogType::Error, "<color=#ff0015> broken </color>", false, "[Error] <color=#ff0015> broken </color>"},
        {LogType::Info, "plain", false, "[Info] plain"},
        {LogType::Info, "plain", true, "[Info] plain"},
        {LogType::Error, "no table", true, "\x1b[31m[Error]\x1b[39m no table"},
        {LogType::Warning, "late", true, "\x1b[33m[Warning]\x1b[39m late"},
        {LogType::Exception, "thrown", true, "[Exception] thrown"},
        // The text's own colour wins; the prefix stays plain.
        {LogType::Error, "<color=#ff0015>red</color>", true, "[Error] \x1b[38;2;255;0;21mred\x1b[39m"},
        {LogType::Warning, "<color=#FFFFFF>white</color>", true, "[Warning] \x1b[39mwhite\x1b[39m"},
        // A tag that is no colour of ours is text: the severity takes its colour.
        {LogType::Warning, "<color=red>x</color>", true, "\x1b[33m[Warning]\x1b[39m <color=red>x</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Console::FormatLine(c.type, c.text, c.colors), c.line) << c.text;
}
