#pragma once
// Scripted input for headless runs and tests: a plain text script, one event a line.
//
//   <frame> key <name> down|up               a keyboard key ("w", "space", "escape", "upArrow", "1")
//   <frame> stick left|right <x> <y>         a stick of the script's gamepad, x and y from -1 to 1
//   <frame> button <name> down|up            a gamepad button ("buttonSouth", "start", "select",
//                                            "rightStickPress", "dpad/up", ...)
//   <frame> pointer <id> down|up|move <x> <y> a finger (touch id 0 or more) or "mouse", at screen pixels
//   <frame> vstick <x> <y>                   the on-screen stick's control ("<Gamepad>/leftStick" of the
//                                            virtual gamepad), x and y from -1 to 1
//   # a comment (also after an event); blank lines are ignored
//
// Frames count like Time::frameCount(): the first frame of the run is 1. An event is applied in the
// input update of its frame (an event for a frame already past is applied in the next update);
// events of one frame apply in the order of their lines. The script's gamepad and touch screen are
// devices of its own, added when it starts playing; the "vstick" events write the same virtual
// control an on-screen stick writes, claimed for as long as the script plays.
//
// A leading UTF-8 byte-order mark is skipped. Numbers are read whole ("0.5", "-1", "+0.25",
// "1e-3"; no hex, no "inf"). A malformed line is refused when the script is read, before
// anything plays: InputScriptError names the source, the line number and what is wrong
// ("input.txt:3: unknown key 'qq'"), showing control bytes and invisible marks escaped
// ("\x00", "\u{FEFF}").
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

class InputScriptError : public std::runtime_error {
public:
    InputScriptError(std::string source, int line, const std::string& reason);
    const std::string& source() const { return source_; }
    int line() const { return line_; }  // 0 when the file itself could not be read

private:
    std::string source_;
    int line_;
};

struct InputScriptEvent {
    enum class Kind { Key, Stick, Button, Pointer, VirtualStick };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Key;
    bool down = false;                  // key, button
    Key key = Key::None;                // key
    GamepadButton button = GamepadButton::South;  // button
    bool leftStick = true;              // stick
    Vector2 value;                      // stick, vstick
    bool mouse = false;                 // pointer: the mouse, else a finger
    int pointerId = 0;                  // pointer: the finger's touch id
    InputEvent::PointerAction action = InputEvent::PointerAction::Move;  // pointer
    Vector2 position;                   // pointer
};

class InputScript {
public:
    // Throws InputScriptError on the first malformed line.
    static InputScript Parse(std::string_view text, std::string_view source = "<input script>");
    // Reads a regular file of at most kMaxFileBytes; anything else (a directory, a device, a
    // pipe, a larger file) is refused with InputScriptError (line 0) naming the file and why.
    static InputScript LoadFile(const std::filesystem::path& path);
    static constexpr size_t kMaxFileBytes = 64u << 20;

    const std::string& source() const { return source_; }
    // In the order they apply (by frame, then by line).
    const std::vector<InputScriptEvent>& events() const { return events_; }
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    bool Uses(InputScriptEvent::Kind kind) const;
    bool UsesTouch() const;

private:
    std::string source_;
    std::vector<InputScriptEvent> events_;
};

// Plays a script into an input system (InputSystem::PlayScript makes one).
class InputScriptPlayer : public InputDeviceSource {
public:
    InputScriptPlayer(InputSystem& system, InputScript script);
    void Poll(InputSystem& system) override;

    const InputScript& script() const { return script_; }
    bool finished() const { return next_ >= script_.events().size(); }
    size_t applied() const { return next_; }
    // The script's own devices (null when it needs none, or they were removed).
    Gamepad* gamepad() const;
    Touchscreen* touchscreen() const;

private:
    std::weak_ptr<InputSystem> system_;
    InputScript script_;
    size_t next_ = 0;
    int gamepadId_ = 0;
    int touchscreenId_ = 0;
    VirtualControl stick_;
};

}  // namespace engine
