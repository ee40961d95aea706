/*
 * Turns raw SDL events into input system events in two stages. Push stores events as they are
 * taken from SDL, and Poll later applies them in arrival order to the InputSystem it is given.
 * Controller arrivals are the exception: Push opens the device at once and queues an event holding
 * its instance id. The map of pads, keyed by that id, links the SDL handle, the engine device and
 * the last stick positions, and Apply reads and updates it as it replays the queue.
 */
#include "engine/app/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace engine {

namespace {

// Dividing by 32767 makes full positive deflection exactly 1. The lowest value, -32768, would give
// about -1.00003, so the clamp brings it back to -1.
float Axis(int16_t v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Lookup table from SDL scan code to engine key. Scan codes name physical positions, so the layout
// the user has chosen does not change the result.
struct KeyMap {
    std::array<Key, SDL_NUM_SCANCODES> keys{};
    KeyMap() {
        // Positions not assigned below must read as None, whatever number that enumerator has.
        keys.fill(Key::None);
        // The loops rely on both enums keeping these runs consecutive: i = 2 maps SDL_SCANCODE_C
        // to the key two after Key::A. Reordering Key would break the mapping without a compile
        // error.
        for (int i = 0; i < 26; ++i) keys[SDL_SCANCODE_A + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<Key>(static_cast<int>(Key::Digit1) + i);
        // Set on its own because SDL places 0 after 9, not before 1.
        keys[SDL_SCANCODE_0] = Key::Digit0;
        for (int i = 0; i < 12; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        keys[SDL_SCANCODE_SPACE] = Key::Space;
        keys[SDL_SCANCODE_RETURN] = Key::Enter;
        // Both Enter keys give the same Key, so code reading the keyboard cannot tell them apart.
        keys[SDL_SCANCODE_KP_ENTER] = Key::Enter;
        keys[SDL_SCANCODE_TAB] = Key::Tab;
        keys[SDL_SCANCODE_GRAVE] = Key::Backquote;
        keys[SDL_SCANCODE_APOSTROPHE] = Key::Quote;
        keys[SDL_SCANCODE_SEMICOLON] = Key::Semicolon;
        keys[SDL_SCANCODE_COMMA] = Key::Comma;
        keys[SDL_SCANCODE_PERIOD] = Key::Period;
        keys[SDL_SCANCODE_SLASH] = Key::Slash;
        keys[SDL_SCANCODE_BACKSLASH] = Key::Backslash;
        keys[SDL_SCANCODE_LEFTBRACKET] = Key::LeftBracket;
        keys[SDL_SCANCODE_RIGHTBRACKET] = Key::RightBracket;
        keys[SDL_SCANCODE_MINUS] = Key::Minus;
        keys[SDL_SCANCODE_EQUALS] = Key::Equals;
        keys[SDL_SCANCODE_LSHIFT] = Key::LeftShift;
        keys[SDL_SCANCODE_RSHIFT] = Key::RightShift;
        keys[SDL_SCANCODE_LALT] = Key::LeftAlt;
        keys[SDL_SCANCODE_RALT] = Key::RightAlt;
        keys[SDL_SCANCODE_LCTRL] = Key::LeftCtrl;
        keys[SDL_SCANCODE_RCTRL] = Key::RightCtrl;
        keys[SDL_SCANCODE_ESCAPE] = Key::Escape;
        keys[SDL_SCANCODE_LEFT] = Key::LeftArrow;
        keys[SDL_SCANCODE_RIGHT] = Key::RightArrow;
        keys[SDL_SCANCODE_UP] = Key::UpArrow;
        keys[SDL_SCANCODE_DOWN] = Key::DownArrow;
        keys[SDL_SCANCODE_BACKSPACE] = Key::Backspace;
        keys[SDL_SCANCODE_PAGEDOWN] = Key::PageDown;
        keys[SDL_SCANCODE_PAGEUP] = Key::PageUp;
        keys[SDL_SCANCODE_HOME] = Key::Home;
        keys[SDL_SCANCODE_END] = Key::End;
        keys[SDL_SCANCODE_INSERT] = Key::Insert;
        keys[SDL_SCANCODE_DELETE] = Key::Delete;
        keys[SDL_SCANCODE_CAPSLOCK] = Key::CapsLock;
    }
};

// Names buttons by position rather than label. Buttons with no counterpart give nullopt, and Apply
// drops them. The triggers are absent because SDL reports them as axes.
std::optional<GamepadButton> ButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

// A controller's arrival as queued for the input update: `which` holds its instance id.
constexpr Uint32 kAddedController = SDL_CONTROLLERDEVICEADDED;

}  // namespace

SdlInputSource::~SdlInputSource() {
    // Pads registered through AddController alone have no SDL handle. The others must be closed
    // while SDL's controller subsystem is still running, which is why Window::Close lets go of the
    // source before it quits SDL.
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

Key SdlInputSource::KeyOf(int scancode) {
    // Built once, on the first call, and only read afterwards.
    static const KeyMap map;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return Key::None;
    return map.keys[static_cast<size_t>(scancode)];
}

int SdlInputSource::LoadControllerMappings(const std::string& path) {
    std::error_code ec;
    // exists() follows links, so a dangling link looks absent to it. The second test sends such a
    // link on to the read, which ends in a warning and -1 instead of a silent 0. The error code
    // overloads keep either test from throwing.
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) return 0;
    // Read here rather than by SDL, which would block on a pipe and read a device for ever.
    std::string text, why;
    if (!FileRead::Whole(path, kMaxControllerMappingBytes, text, why)) {
        Log::Warning("Controller mappings '" + path + "' could not be read: " + why);
        return -1;
    }
    // SDL reads straight from the string without copying it, so `text` must outlive the stream.
    // The size limit, 16 MiB, keeps the cast to int in range. SDL refuses a block of zero bytes,
    // so an empty file ends as -1.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // The 1 makes SDL free the stream, whether or not the mappings load.
    int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
    if (added < 0) Log::Warning("Controller mappings '" + path + "' could not be read: " + SDL_GetError());
    return added;
}

// Controller arrivals never enter the queue as SDL sent them, since their `which` is an index that
// can shift as devices come and go. Apply can therefore take `which` as an instance id in every
// arrival it sees.
void SdlInputSource::Push(const SDL_Event& event, Vector2 position) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a joystick index here: open the controller and keep its instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
            return;
        }
        int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL counts opens of the same controller, so this close only gives back the extra one and
        // the stored handle stays valid.
        if (pads_.count(instance)) {
            SDL_GameControllerClose(pad);  // already known (reported twice at start)
            return;
        }
        const char* name = SDL_GameControllerName(pad);
        // Must come before the handle is stored, as it creates the map entry. SDL may have no name
        // for a controller, hence the fallback.
        AddController(instance, name ? name : "Gamepad");
        pads_[instance].controller = pad;
        return;
    }
    pending_.push_back({event, position});
}

void SdlInputSource::AddController(int instanceId, const std::string& name) {
    // Creates the entry now, with device id 0, so that a second report before the next Poll is
    // recognised as a duplicate.
    pads_[instanceId];
    SDL_Event e{};
    e.type = kAddedController;
    e.cdevice.which = instanceId;
    pending_.push_back({e, {}});
    // An SDL_Event has no room for the name, so it waits here until Apply matches it by instance
    // id.
    toAdd_.emplace_back(instanceId, name);
}

// Queued rather than done at once, so button and stick events pushed earlier still reach the
// gamepad before it goes.
void SdlInputSource::RemoveController(int instanceId) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = instanceId;
    pending_.push_back({e, {}});
}

Gamepad* SdlInputSource::GamepadOf(int instanceId) const {
    auto it = pads_.find(instanceId);
    // Null before the first Poll, and for a controller whose arrival is still queued (device id
    // 0).
    if (it == pads_.end() || !system_ || it->second.deviceId == 0) return nullptr;
    return dynamic_cast<Gamepad*>(system_->FindDevice(it->second.deviceId));
}

void SdlInputSource::Poll(InputSystem& system) {
    system_ = &system;
    std::vector<Pending> events;
    // Taking the whole queue first means an event pushed while these are applied waits for the
    // next Poll instead of changing the vector being walked.
    events.swap(pending_);
    for (const Pending& p : events) Apply(system, p);
}

void SdlInputSource::Apply(InputSystem& system, const Pending& p) {
    const SDL_Event& e = p.event;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            Key key = KeyOf(e.key.keysym.scancode);
            if (key != Key::None) system.QueueKey(key, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events. Without this test, and the one for
            // buttons, a touch would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touch is handled as touch
            system.QueuePointer(system.mouse(), Mouse::kPointerId, InputEvent::PointerAction::Move, p.position);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Mouse& mouse = system.mouse();
            // Only the left button carries a position, as a pointer event. Right and middle are
            // plain 0 or 1 values, and further buttons are ignored.
            if (e.button.button == SDL_BUTTON_LEFT)
                system.QueuePointer(mouse, Mouse::kPointerId,
                                    down ? InputEvent::PointerAction::Down : InputEvent::PointerAction::Up, p.position);
            else if (e.button.button == SDL_BUTTON_RIGHT)
                system.QueueValue(mouse.rightButton(), down ? 1.0f : 0.0f);
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                system.QueueValue(mouse.middleButton(), down ? 1.0f : 0.0f);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Touchscreen* screen = system.touchscreen();
            if (!screen) screen = &system.AddTouchscreen();
            int64_t finger = e.tfinger.fingerId;
            auto it = fingers_.find(finger);
            if (it == fingers_.end()) {
                if (e.type != SDL_FINGERDOWN) return;  // a finger we never saw go down
                // Ids count up while any finger is down. Fingers 70 and 71 become 1 and 2; if 70
                // lifts and 72 lands, 72 becomes 3, and numbering restarts at 1 once all have
                // lifted.
                it = fingers_.emplace(finger, nextFinger_++).first;
            }
            int id = it->second;
            auto action = e.type == SDL_FINGERDOWN ? InputEvent::PointerAction::Down
                          : e.type == SDL_FINGERUP ? InputEvent::PointerAction::Up
                                                   : InputEvent::PointerAction::Move;
            system.QueuePointer(*screen, id, action, p.position);
            // Erased only after the Up event is queued, so the release carries the same id as the
            // press.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            if (fingers_.empty()) nextFinger_ = 1;
            return;
        }
        case kAddedController: {
            int instance = e.cdevice.which;
            std::string name = "Gamepad";
            for (auto it = toAdd_.begin(); it != toAdd_.end(); ++it) {
                if (it->first == instance) {
                    name = it->second;
                    toAdd_.erase(it);
                    break;
                }
            }
            Gamepad& pad = system.AddGamepad(name);
            // From here on GamepadOf finds the device, and button and axis events for this id take
            // effect.
            pads_[instance].deviceId = pad.deviceId();
            Log::Info("Gamepad connected: " + name);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            // A controller that failed to open, or is already removed, has no entry.
            if (it == pads_.end()) return;
            if (InputDevice* device = system.FindDevice(it->second.deviceId)) {
                // Logged first, because the name belongs to the device about to be removed.
                Log::Info("Gamepad disconnected: " + device->name());
                system.RemoveDevice(*device);
            }
            if (it->second.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
            pads_.erase(it);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Gamepad* pad = GamepadOf(e.cbutton.which);
            auto button = ButtonOf(e.cbutton.button);
            if (pad && button) system.QueueButton(*pad, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Gamepad* pad = GamepadOf(e.caxis.which);
            if (!pad) return;
            // SDL reports one axis per event while QueueStick takes both, so the other axis is
            // remembered here. With left.x at 0.5, a vertical value of -16384 queues about (0.5,
            // 0.5): SDL counts down as positive, so y is negated.
            Pad& state = pads_[e.caxis.which];
            float v = Axis(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: state.left.x = v; system.QueueStick(*pad, true, state.left); break;
                case SDL_CONTROLLER_AXIS_LEFTY: state.left.y = -v; system.QueueStick(*pad, true, state.left); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: state.right.x = v; system.QueueStick(*pad, false, state.right); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: state.right.y = -v; system.QueueStick(*pad, false, state.right); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers rest at 0 in SDL, so a negative reading is treated as released.
                    system.QueueValue((*pad)[GamepadButton::LeftTrigger], std::max(0.0f, v));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    system.QueueValue((*pad)[GamepadButton::RightTrigger], std::max(0.0f, v));
                    break;
                default: break;
            }
            return;
        }
        // The window forwards every event type it does not handle itself, so unrelated ones arrive
        // here and are dropped.
        default:
            return;
    }
}

}  // namespace engine
