#pragma once
// Input devices and their controls: keyboard, gamepad, mouse and touch screen.
//
// A device keeps its state as a flat list of floats; each control reads part of it (a button,
// an axis, a 2D stick or d-pad, or a derived direction such as "leftStick/up"). State changes only
// through events processed by the input update (InputSystem), so every change is seen by the
// actions in the order it happened. Controls are named by paths inside their device ("w",
// "leftStick/up", "touch0/position"); binding paths put the device layout in front
// ("<Gamepad>/leftStick/up"). Names compare without regard to case.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class InputDevice;
class InputSystem;

enum class InputControlType { Button, Axis, Vector2 };

class InputControl {
public:
    InputDevice& device() const { return *device_; }
    // Path inside the device: "w", "leftStick/up".
    const std::string& path() const { return path_; }
    // "/Keyboard/w": the device name and the path, for messages.
    std::string fullPath() const;
    InputControlType type() const { return type_; }

    // A button or axis value; a 2D control gives its length.
    float ReadFloat() const;
    // A 2D value; a button or axis gives (value, 0).
    Vector2 ReadVector2() const;
    // How far the control is actuated: |value| or the 2D length.
    float magnitude() const;
    // Actuated at least to the press point (InputSettings::defaultButtonPressPoint).
    bool isPressed() const;
    // Went from not pressed to pressed (or back) in the latest input update, that is in this
    // frame: a press and release inside one update count for both.
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;

private:
    friend class InputDevice;
    friend class InputSystem;
    friend class VirtualControl;
    enum class Read { Raw, Positive, Negative, Pair, Dpad };
    InputDevice* device_ = nullptr;
    std::string path_;
    InputControlType type_ = InputControlType::Button;
    Read read_ = Read::Raw;
    std::array<int, 4> index_{0, 0, 0, 0};
    // The input update in which it last went pressed, or released (0: never).
    int pressedUpdate_ = 0;
    int releasedUpdate_ = 0;
    // Whether a write to `slot` can change what the control reads.
    bool ReadsSlot(int slot) const;
};

// One state change of a device, as queued by the device layer, scripts and on-screen controls.
struct InputEvent {
    enum class Kind { Write, Pointer, RemoveDevice };
    enum class PointerAction { Down, Up, Move };
    Kind kind = Kind::Write;
    int deviceId = 0;
    // Write: up to four state slots set at once (a 2D value is two).
    int writeCount = 0;
    std::array<int, 4> slots{};
    std::array<float, 4> values{};
    // Pointer: a press, release or move of one pointer (a touch finger id, or the mouse).
    int pointerId = 0;
    PointerAction pointerAction = PointerAction::Move;
    Vector2 position;

    void AddWrite(int slot, float value);
};

class InputDevice {
public:
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int deviceId() const { return deviceId_; }
    const std::string& name() const { return name_; }
    // The device's own layout ("Keyboard", "Gamepad", "Mouse", "Touchscreen").
    const std::string& layout() const { return layouts_.front(); }
    // Whether bindings to `layout` reach this device (a mouse is also a "Pointer").
    bool IsLayout(std::string_view layout) const;
    // Made by an on-screen control rather than by hardware or a script.
    bool isVirtual() const { return virtual_; }
    // Still part of the input system (not removed).
    bool added() const { return system_ != nullptr && !removed_; }

    const std::vector<std::unique_ptr<InputControl>>& allControls() const { return controls_; }
    // The control at `path` inside the device ("leftStick/up"), or null.
    InputControl* TryGetControl(std::string_view path) const;
    // Every control whose path matches `pattern` segment by segment; a segment ending in '*'
    // matches any name starting with what comes before the star ("touch*").
    std::vector<InputControl*> MatchControls(std::string_view pattern) const;

    // Raw state slot; engine input code only.
    float state(int slot) const { return state_[static_cast<size_t>(slot)]; }
    InputSystem* system() const { return system_; }

protected:
    InputDevice(std::string name, std::vector<std::string> layouts, int slots);
    InputControl& AddControl(std::string path, InputControlType type, int slot);
    InputControl& AddPair(std::string path, int slotX, int slotY);
    InputControl& AddDirection(std::string path, int slot, bool positive);
    InputControl& AddDpad(std::string path, int up, int down, int left, int right);
    // Adds "<path>" (2D) with "/x", "/y", "/up", "/down", "/left", "/right".
    void AddStick(const std::string& path, int slotX, int slotY);

    // Applies one event to the state; returns whether anything changed.
    virtual bool Apply(const InputEvent& event);
    void SetState(int slot, float value) { state_[static_cast<size_t>(slot)] = value; }

private:
    friend class InputSystem;
    InputSystem* system_ = nullptr;
    int deviceId_ = 0;
    bool virtual_ = false;
    bool removed_ = false;
    std::string name_;
    std::vector<std::string> layouts_;
    std::vector<float> state_;
    std::vector<std::unique_ptr<InputControl>> controls_;
};

// ---------------------------------------------------------------- keyboard

enum class Key {
    None = 0,
    Space, Enter, Tab, Backquote, Quote, Semicolon, Comma, Period, Slash, Backslash,
    LeftBracket, RightBracket, Minus, Equals,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    LeftShift, RightShift, LeftAlt, RightAlt, LeftCtrl, RightCtrl,
    Escape, LeftArrow, RightArrow, UpArrow, DownArrow,
    Backspace, PageDown, PageUp, Home, End, Insert, Delete, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// The control name of a key ("w", "escape", "upArrow", "1"); empty for Key::None.
std::string_view KeyName(Key key);
// The key of a control name, without regard to case; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

class Keyboard : public InputDevice {
public:
    // The keyboard of the running engine's input system (there is always one).
    static Keyboard& current();
    const InputControl& operator[](Key key) const;
    const InputControl& key(Key key) const { return (*this)[key]; }

    static constexpr const char* kLayout = "Keyboard";

private:
    friend class InputSystem;
    explicit Keyboard(std::string name);
    std::array<InputControl*, static_cast<size_t>(Key::Count)> keys_{};
};

// ---------------------------------------------------------------- gamepad

enum class GamepadButton {
    South, East, West, North, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Select, Start, LeftStickPress, RightStickPress, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// The control path of a gamepad button ("buttonSouth", "dpad/up").
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

class Gamepad : public InputDevice {
public:
    // The gamepad used or added last, or null when there is none.
    static Gamepad* current();

    const InputControl& leftStick() const { return *leftStick_; }
    const InputControl& rightStick() const { return *rightStick_; }
    const InputControl& dpad() const { return *dpad_; }
    const InputControl& operator[](GamepadButton button) const;

    static constexpr const char* kLayout = "Gamepad";
    // State slots, for events.
    enum Slot {
        kLeftX, kLeftY, kRightX, kRightY, kButtons,
        kSlotCount = kButtons + static_cast<int>(GamepadButton::Count)
    };
    static int SlotOf(GamepadButton button) { return kButtons + static_cast<int>(button); }

private:
    friend class InputSystem;
    explicit Gamepad(std::string name);
    InputControl* leftStick_ = nullptr;
    InputControl* rightStick_ = nullptr;
    InputControl* dpad_ = nullptr;
    std::array<InputControl*, static_cast<size_t>(GamepadButton::Count)> buttons_{};
};

// ---------------------------------------------------------------- pointers

// A device with a screen position and a press ("<Pointer>/position", "<Pointer>/press").
class Pointer : public InputDevice {
public:
    const InputControl& position() const { return *position_; }
    const InputControl& press() const { return *press_; }

protected:
    Pointer(std::string name, std::vector<std::string> layouts, int slots);
    InputControl* position_ = nullptr;
    InputControl* press_ = nullptr;
};

class Mouse : public Pointer {
public:
    // The mouse of the running engine's input system (there is always one).
    static Mouse& current();
    const InputControl& leftButton() const { return *left_; }
    const InputControl& rightButton() const { return *right_; }
    const InputControl& middleButton() const { return *middle_; }

    // The UI pointer id of the mouse's left button.
    static constexpr int kPointerId = -1;
    static constexpr const char* kLayout = "Mouse";
    enum Slot { kX, kY, kLeft, kRight, kMiddle, kSlotCount };

private:
    friend class InputSystem;
    explicit Mouse(std::string name);
    bool Apply(const InputEvent& event) override;
    InputControl* left_ = nullptr;
    InputControl* right_ = nullptr;
    InputControl* middle_ = nullptr;
};

// One finger on the touch screen.
struct TouchState {
    int touchId = 0;
    Vector2 position;
    Vector2 startPosition;
};

class Touchscreen : public Pointer {
public:
    // The touch screen of the running engine, or null when there is none.
    static Touchscreen* current();

    static constexpr int kMaxTouches = 10;
    static constexpr const char* kLayout = "Touchscreen";

    // The fingers down now, in the order of their slots ("touch0", "touch1", ...).
    std::vector<TouchState> touches() const;
    // Index among touches() of the finger with this id, or -1.
    int IndexOfTouch(int touchId) const;
    // Whether the finger with this id is down, and where.
    std::optional<TouchState> FindTouch(int touchId) const;

private:
    friend class InputSystem;
    explicit Touchscreen(std::string name);
    bool Apply(const InputEvent& event) override;
    void RefreshPrimary();
    // Per touch slot: id, press, x, y, start x, start y; then the primary touch (press, x, y, id).
    enum { kPerTouch = 6, kPrimary = kMaxTouches * kPerTouch };
    std::array<int, kMaxTouches> downOrder_{};  // press order of the slots (0: up)
    int nextOrder_ = 1;
};

}  // namespace engine
