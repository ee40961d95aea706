#pragma once
// The input system of one engine: its devices, the queue of device events, the sources that feed
// it (the window's device layer, scripted input), the enabled actions, and the UI pointer events.
//
// Everything happens in the input update, which the engine runs at the start of each frame
// (FramePhase::Input, right after the clock): sources are polled, actions enabled since the last
// update get their initial-state check, queued events are applied one at a time (after each one,
// the actions bound to that device are evaluated and their callbacks run, then a pointer device's
// UI pointer events are dispatched), and hold interactions whose time has come perform. Events
// queued while the update runs (an on-screen stick written from a pointer event) are applied in
// the same update; events queued later wait for the next frame.
//
// Time in the input system is unscaled time, so input works while the game is paused.
// Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"

namespace engine {

class Engine;
class InputAction;
class PointerEventSystem;

struct InputSettings {
    float defaultButtonPressPoint = 0.5f;  // a button counts as pressed from this actuation on
    float buttonReleaseThreshold = 0.75f;  // ... and as released below press point x this
    float defaultHoldTime = 0.4f;          // seconds a "Hold" waits before it performs
};

// A producer of device events, polled at the start of every input update (the window's device
// layer, a scripted-input player).
class InputDeviceSource {
public:
    virtual ~InputDeviceSource() = default;
    virtual void Poll(InputSystem& system) = 0;
};

// A claim on one control of a virtual device, as an on-screen control holds it. The device (one
// per layout, shared by every claim on it) exists while at least one claim is held.
class VirtualControl {
public:
    VirtualControl() = default;
    ~VirtualControl() { Release(); }
    VirtualControl(VirtualControl&& other) noexcept;
    VirtualControl& operator=(VirtualControl&& other) noexcept;
    VirtualControl(const VirtualControl&) = delete;
    VirtualControl& operator=(const VirtualControl&) = delete;

    explicit operator bool() const { return control() != nullptr; }
    // The claimed control, or null when released (or the engine is gone).
    InputControl* control() const;
    // Queue a new value for the control (applied in the input update).
    void Write(Vector2 value);
    void Write(float value);
    void WriteDefault();
    // Resets the control and gives up the claim; the device goes when no claim is left.
    void Release();

private:
    friend class InputSystem;
    std::weak_ptr<InputSystem> system_;
    InputControl* control_ = nullptr;
};

class InputSystem : public std::enable_shared_from_this<InputSystem> {
public:
    // The input system of Engine::Current(), made (with its input hook) on first use.
    static InputSystem& Current();
    // The same, or null when there is no engine or it has no input system yet.
    static InputSystem* CurrentOrNull();

    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputSettings& settings() { return settings_; }
    // Unscaled time of the engine, the clock of every input timestamp.
    double now() const;
    // The engine's frame count (Time::frameCount()).
    int frameCount() const;

    // ---- devices
    // A keyboard and a mouse are always there; gamepads and touch screens come from the device
    // layer or a script.
    Keyboard& keyboard();
    Mouse& mouse();
    Gamepad* gamepad();          // the gamepad changed or added last, or null
    Touchscreen* touchscreen();  // the touch screen changed or added last, or null
    Gamepad& AddGamepad(std::string name = "Gamepad");
    Touchscreen& AddTouchscreen(std::string name = "Touchscreen");
    Keyboard& AddKeyboard(std::string name = "Keyboard");
    Mouse& AddMouse(std::string name = "Mouse");
    // Removes the device in the next input update (its held controls release first). The
    // built-in keyboard and mouse stay.
    void RemoveDevice(InputDevice& device);
    // The devices in the order they came, a list kept as they come and go (valid until then).
    const std::vector<InputDevice*>& devices() const { return deviceList_; }
    InputDevice* FindDevice(int deviceId) const;

    // ---- events
    void QueueEvent(const InputEvent& event);
    void QueueValue(const InputControl& control, float value);
    void QueueValue(const InputControl& control, Vector2 value);
    void QueueKey(Key key, bool down);
    void QueueButton(Gamepad& gamepad, GamepadButton button, bool down);
    void QueueStick(Gamepad& gamepad, bool left, Vector2 value);
    // A press, release or move of a pointer: a finger id on a touch screen, anything on a mouse.
    void QueuePointer(Pointer& device, int pointerId, InputEvent::PointerAction action, Vector2 position);

    // ---- sources
    int AddSource(std::shared_ptr<InputDeviceSource> source);
    void RemoveSource(int id);

    // ---- on-screen controls
    // Claims the control at `controlPath` ("<Gamepad>/leftStick") on the virtual device of that
    // layout; throws std::invalid_argument when the path names no writable control.
    VirtualControl AcquireVirtualControl(std::string_view controlPath);

    // ---- UI pointer events
    PointerEventSystem& pointerEvents() { return *pointerEvents_; }

    // ---- the update (the engine's Input hook calls it)
    void Update();
    bool inUpdate() const { return inUpdate_; }
    int updateCount() const { return updateCount_; }

    // Whether `path` ("<Keyboard>/w", "<Gamepad>/leftStick/up") names at least one control of a
    // known layout; sets `why` when not.
    static bool IsValidBindingPath(std::string_view path, std::string* why = nullptr);
    // Splits "<Layout>/rest"; false when the text has another form.
    static bool SplitBindingPath(std::string_view path, std::string& layout, std::string& rest);

    // ---- engine input internals
    struct ActionLink {
        InputAction* action = nullptr;
    };
    void RegisterAction(const std::shared_ptr<ActionLink>& link);
    void UnregisterAction(const std::shared_ptr<ActionLink>& link);
    void RequestInitialCheck(const std::shared_ptr<ActionLink>& link);
    // Bumped whenever devices come or go; actions re-resolve their bindings on a change.
    int deviceGeneration() const { return deviceGeneration_; }

private:
    explicit InputSystem(Engine& engine);
    template <class D>
    D& Add(std::string name, bool isVirtual);
    void AddDeviceInternal(std::unique_ptr<InputDevice> device, bool isVirtual);
    void ProcessQueue();
    void RunInitialChecks();
    void TickActions();
    void RemoveNow(InputDevice& device);
    void ReleaseVirtual(InputControl* control);
    std::vector<std::shared_ptr<ActionLink>> LiveActions() const;

    Engine* engine_;
    InputSettings settings_;
    std::vector<std::unique_ptr<InputDevice>> devices_;
    std::vector<InputDevice*> deviceList_;  // devices_ as plain pointers
    int nextDeviceId_ = 1;
    int deviceGeneration_ = 1;
    Keyboard* keyboard_ = nullptr;
    Mouse* mouse_ = nullptr;
    InputDevice* lastGamepad_ = nullptr;
    InputDevice* lastTouchscreen_ = nullptr;
    std::deque<InputEvent> queue_;
    struct Source {
        int id;
        std::shared_ptr<InputDeviceSource> source;
    };
    std::vector<Source> sources_;
    int nextSource_ = 1;
    std::vector<std::shared_ptr<ActionLink>> actions_;
    std::vector<std::weak_ptr<ActionLink>> initialChecks_;
    struct VirtualDevice {
        std::string layout;
        int deviceId = 0;
        int users = 0;
    };
    std::vector<VirtualDevice> virtualDevices_;
    std::unique_ptr<PointerEventSystem> pointerEvents_;
    bool inUpdate_ = false;
    int updateCount_ = 0;
    // Scratch of ProcessQueue: the controls one write reaches and their press before it.
    std::vector<std::pair<InputControl*, bool>> pressScratch_;
    friend class VirtualControl;
};

}  // namespace engine
