/*
 * Keeps one engine's input devices, queues what happens to them, and brings actions and pointer
 * handling up to date in Update. Sources are polled first and fill the queue; ProcessQueue then
 * applies one event at a time and tells the actions, and for pointers the pointer event system,
 * before it takes the next. Removal goes through the same queue: RemoveDevice flags the device,
 * and the object is destroyed when its event comes up. On-screen controls write through
 * VirtualControl handles, which share one virtual device per layout, counted by users. Callbacks
 * may change the lists, so loops that call out walk copies.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

namespace {

// Events applied in one update at most; the rest wait, so a feedback loop cannot hang a frame.
constexpr int kMaxEventsPerUpdate = 100000;

// The per-engine slot of the input system; the engine frees it with its other module states.
struct InputModule {
    std::shared_ptr<InputSystem> system;
};

}  // namespace

// Created on the first call, together with the frame hook that drives it. The hook holds a weak
// pointer, so it does not keep the system alive once the module slot is freed.
InputSystem& InputSystem::Current() {
    Engine& engine = Engine::Current();
    auto& module = engine.ModuleState<InputModule>();
    if (!module.system) {
        module.system = std::shared_ptr<InputSystem>(new InputSystem(engine));
        std::weak_ptr<InputSystem> weak = module.system;
        engine.AddHook(FramePhase::Input, [weak] {
            if (auto system = weak.lock()) system->Update();
        });
    }
    return *module.system;
}

// Does not create the system: null without an engine, and null before the first Current().
InputSystem* InputSystem::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ModuleState<InputModule>().system.get() : nullptr;
}

template <class D>
D& InputSystem::Add(std::string name, bool isVirtual) {
    auto device = std::unique_ptr<D>(new D(std::move(name)));
    D& ref = *device;
    AddDeviceInternal(std::move(device), isVirtual);
    return ref;
}

// The two pointers need no null test later, because RemoveDevice refuses these two devices.
InputSystem::InputSystem(Engine& engine) : engine_(&engine) {
    pointerEvents_ = std::make_unique<PointerEventSystem>(*this);
    keyboard_ = &Add<Keyboard>("Keyboard", false);
    mouse_ = &Add<Mouse>("Mouse", false);
}

InputSystem::~InputSystem() {
    // Links are shared and can outlive the system. Clearing action stops a later holder from
    // reaching an action through one.
    for (auto& link : actions_) link->action = nullptr;
}

double InputSystem::now() const { return engine_->time().unscaledTime; }
int InputSystem::frameCount() const { return engine_->time().frameCount; }

// ---------------------------------------------------------------- devices

void InputSystem::AddDeviceInternal(std::unique_ptr<InputDevice> device, bool isVirtual) {
    device->system_ = this;
    // The id is set before the name check, which uses it: a second "Gamepad" that gets id 5
    // becomes "Gamepad5".
    device->deviceId_ = nextDeviceId_++;
    device->virtual_ = isVirtual;
    for (const auto& d : devices_)
        if (d->name_ == device->name_) {
            device->name_ += std::to_string(device->deviceId_);
            break;
        }
    InputDevice* raw = device.get();
    devices_.push_back(std::move(device));
    deviceList_.push_back(raw);
    if (raw->IsLayout(Gamepad::kLayout)) lastGamepad_ = raw;
    if (raw->IsLayout(Touchscreen::kLayout)) lastTouchscreen_ = raw;
    ++deviceGeneration_;
    // A new device holds nothing yet, so no action changes phase here.
    for (auto& link : LiveActions())
        if (InputAction* a = link->action) {
            auto keep = a->KeepAsset();
            a->OnDevicesChanged();
        }
}

Keyboard& InputSystem::keyboard() { return *keyboard_; }
Mouse& InputSystem::mouse() { return *mouse_; }
Gamepad* InputSystem::gamepad() { return static_cast<Gamepad*>(lastGamepad_); }
Touchscreen* InputSystem::touchscreen() { return static_cast<Touchscreen*>(lastTouchscreen_); }
Gamepad& InputSystem::AddGamepad(std::string name) { return Add<Gamepad>(std::move(name), false); }
Touchscreen& InputSystem::AddTouchscreen(std::string name) { return Add<Touchscreen>(std::move(name), false); }
Keyboard& InputSystem::AddKeyboard(std::string name) { return Add<Keyboard>(std::move(name), false); }
Mouse& InputSystem::AddMouse(std::string name) { return Add<Mouse>(std::move(name), false); }

// Also finds a device flagged as removed, until RemoveNow takes it out; ProcessQueue needs that to
// carry out the removal.
InputDevice* InputSystem::FindDevice(int deviceId) const {
    for (const auto& d : devices_)
        if (d->deviceId_ == deviceId) return d.get();
    return nullptr;
}

namespace {
InputDevice* LatestOf(const std::vector<std::unique_ptr<InputDevice>>& devices, const char* layout,
                      const InputDevice* except) {
    // Walks back from the newest device, real ones first and virtual ones in a second pass. With
    // pad A, an on-screen pad and pad B added in that order, removing B makes A current.
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        if (it->get() != except && !(*it)->isVirtual() && (*it)->added() && (*it)->IsLayout(layout)) return it->get();
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        if (it->get() != except && (*it)->added() && (*it)->IsLayout(layout)) return it->get();
    return nullptr;
}
}  // namespace

// First half of a removal. The device is flagged and loses its place as current at once, but the
// object stays until ProcessQueue reaches the event, so references held by running callbacks
// remain good. A second call finds the flag and does nothing.
void InputSystem::RemoveDevice(InputDevice& device) {
    if (&device == keyboard_ || &device == mouse_)
        throw std::logic_error("the input system's own keyboard and mouse stay; remove only added devices");
    if (device.system_ != this || device.removed_) return;
    device.removed_ = true;
    if (lastGamepad_ == &device) lastGamepad_ = LatestOf(devices_, Gamepad::kLayout, &device);
    if (lastTouchscreen_ == &device) lastTouchscreen_ = LatestOf(devices_, Touchscreen::kLayout, &device);
    InputEvent e;
    e.kind = InputEvent::Kind::RemoveDevice;
    e.deviceId = device.deviceId_;
    queue_.push_back(e);
}

void InputSystem::RemoveNow(InputDevice& device) {
    auto it = std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d.get() == &device; });
    if (it == devices_.end()) return;
    // Keeps the device alive to the end of this function, while the actions and the pointer events
    // let go of it. It leaves both lists before they are told, so a fresh lookup no longer finds
    // it.
    std::unique_ptr<InputDevice> gone = std::move(*it);
    devices_.erase(it);
    std::erase(deviceList_, &device);
    ++deviceGeneration_;
    // Actions that read the device let go of what it held (a held stick cancels its action).
    for (auto& link : LiveActions())
        if (InputAction* a = link->action) {
            auto keep = a->KeepAsset();
            a->OnDevicesChanged();
        }
    pointerEvents_->OnDeviceRemoved(device);
    // With the entry gone, the next claim on this layout builds a new virtual device.
    std::erase_if(virtualDevices_, [&](const VirtualDevice& v) { return v.deviceId == device.deviceId_; });
    if (lastGamepad_ == &device) lastGamepad_ = LatestOf(devices_, Gamepad::kLayout, &device);
    if (lastTouchscreen_ == &device) lastTouchscreen_ = LatestOf(devices_, Touchscreen::kLayout, &device);
    gone->system_ = nullptr;
}

// ---------------------------------------------------------------- events

void InputSystem::QueueEvent(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::QueueValue(const InputControl& control, float value) {
    // A two-axis control written this way gets y = 0, as both its slots are written.
    QueueValue(control, Vector2(value, 0.0f));
}

// The event carries the device id and slot numbers, not the control, so it can wait in the queue
// after the device has gone and is then dropped. The value shows once ProcessQueue has applied it.
void InputSystem::QueueValue(const InputControl& control, Vector2 value) {
    if (control.device().system_ != this) throw std::invalid_argument("control " + control.fullPath() + " is not a control of this input system");
    InputEvent e;
    e.deviceId = control.device().deviceId();
    switch (control.read_) {
        case InputControl::Read::Raw: e.AddWrite(control.index_[0], value.x); break;
        case InputControl::Read::Pair:
            e.AddWrite(control.index_[0], value.x);
            e.AddWrite(control.index_[1], value.y);
            break;
        default:
            throw std::invalid_argument("control " + control.fullPath() + " is derived from others and cannot be written");
    }
    queue_.push_back(e);
}

void InputSystem::QueueKey(Key key, bool down) { QueueValue(keyboard()[key], down ? 1.0f : 0.0f); }

void InputSystem::QueueButton(Gamepad& gamepad, GamepadButton button, bool down) {
    QueueValue(gamepad[button], down ? 1.0f : 0.0f);
}

void InputSystem::QueueStick(Gamepad& gamepad, bool left, Vector2 value) {
    QueueValue(left ? gamepad.leftStick() : gamepad.rightStick(), value);
}

void InputSystem::QueuePointer(Pointer& device, int pointerId, InputEvent::PointerAction action, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.deviceId = device.deviceId();
    e.pointerId = pointerId;
    e.pointerAction = action;
    e.position = position;
    queue_.push_back(e);
}

// ---------------------------------------------------------------- sources

int InputSystem::AddSource(std::shared_ptr<InputDeviceSource> source) {
    if (!source) throw std::invalid_argument("an input source must not be null");
    int id = nextSource_++;
    sources_.push_back({id, std::move(source)});
    return id;
}

// An update under way polls from its own copy of the list, so a source removed in the middle of
// one may still be polled once.
void InputSystem::RemoveSource(int id) {
    std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

// ---------------------------------------------------------------- actions

void InputSystem::RegisterAction(const std::shared_ptr<ActionLink>& link) {
    // A link is listed once however often it is registered, so its action is not called twice for
    // one event.
    if (std::find(actions_.begin(), actions_.end(), link) == actions_.end()) actions_.push_back(link);
}

void InputSystem::UnregisterAction(const std::shared_ptr<ActionLink>& link) {
    std::erase(actions_, link);
}

void InputSystem::RequestInitialCheck(const std::shared_ptr<ActionLink>& link) { initialChecks_.push_back(link); }

// Returns a copy: callbacks may register or unregister actions without upsetting the loop that
// runs them. A link in the copy can have lost its action by its turn, so callers test link->action
// just before use.
std::vector<std::shared_ptr<InputSystem::ActionLink>> InputSystem::LiveActions() const { return actions_; }

void InputSystem::RunInitialChecks() {
    while (!initialChecks_.empty()) {
        // Takes the whole list before running it: checks requested meanwhile collect in the
        // emptied list and get the next turn. The loop ends when a turn brings no new request.
        auto pending = std::move(initialChecks_);
        initialChecks_.clear();
        for (auto& weak : pending)
            if (auto link = weak.lock())
                if (InputAction* a = link->action) {
                    auto keep = a->KeepAsset();
                    a->RunInitialCheck();
                }
    }
}

void InputSystem::TickActions() {
    // The actions as the tick began (callbacks may add or remove some), in a list kept between
    // ticks (main thread only); a tick from inside a tick copies into one of its own.
    static std::vector<std::shared_ptr<ActionLink>> kept;
    static bool ticking = false;
    std::vector<std::shared_ptr<ActionLink>> nested;
    const bool outer = !ticking;
    auto& live = outer ? kept : nested;
    // Runs on a throw from OnTick as well; otherwise the static list would keep links alive and
    // ticking would stay set. A nested tick clears its own list and leaves the flag to the outer
    // one.
    struct Done {
        std::vector<std::shared_ptr<ActionLink>>& live;
        bool outer;
        ~Done() {
            live.clear();  // the links go, the capacity stays
            if (outer) ticking = false;
        }
    } done{live, outer};
    ticking = true;
    live.assign(actions_.begin(), actions_.end());
    for (auto& link : live)
        if (InputAction* a = link->action) {
            auto keep = a->KeepAsset();
            a->OnTick();
        }
}

// ---------------------------------------------------------------- update

void InputSystem::ProcessQueue() {
    int applied = 0;
    while (!queue_.empty()) {
        // Tested before the event is taken out, so the one over the limit stays at the head of the
        // queue. Events that are dropped count too.
        if (++applied > kMaxEventsPerUpdate) {
            Log::Error("input: more than " + std::to_string(kMaxEventsPerUpdate) +
                       " events in one update; the rest wait for the next frame");
            return;
        }
        InputEvent e = queue_.front();
        queue_.pop_front();
        InputDevice* d = FindDevice(e.deviceId);
        if (!d) continue;
        if (e.kind == InputEvent::Kind::RemoveDevice) {
            // AcquireVirtualControl may have claimed the device again since the event was queued
            // and cleared the flag; then the device stays.
            if (d->removed_) RemoveNow(*d);
            continue;
        }
        // Writes queued before RemoveDevice was called are dropped too, because the flag is set at
        // once.
        if (d->removed_) continue;
        // The controls this write reaches, with whether each was pressed before it.
        pressScratch_.clear();
        // Has to run before Apply, while isPressed still tells the old state. The break lists a
        // control once even if the event writes two of its slots, as for a stick. For other kinds
        // of event the list stays empty and no press marks are set.
        if (e.kind == InputEvent::Kind::Write)
            for (auto& control : d->controls_)
                for (int i = 0; i < e.writeCount; ++i)
                    if (control->ReadsSlot(e.slots[static_cast<size_t>(i)])) {
                        pressScratch_.push_back({control.get(), control->isPressed()});
                        break;
                    }
        if (!d->Apply(e)) continue;
        for (auto& [control, wasPressed] : pressScratch_) {
            bool pressed = control->isPressed();
            // Only a change of state is stamped. A key pressed and released within update 7 gets 7
            // in both fields, so a tap shorter than a frame still leaves its mark.
            if (pressed && !wasPressed) control->pressedUpdate_ = updateCount_;
            if (!pressed && wasPressed) control->releasedUpdate_ = updateCount_;
        }
        if (d->IsLayout(Gamepad::kLayout)) lastGamepad_ = d;
        if (d->IsLayout(Touchscreen::kLayout)) lastTouchscreen_ = d;
        // The device stays valid through these callbacks: RemoveDevice just queues, and the object
        // goes when this loop reaches that event.
        for (auto& link : LiveActions())
            if (InputAction* a = link->action) {
                auto keep = a->KeepAsset();
                a->OnDeviceEvent(*d);
            }
        if (auto* pointer = dynamic_cast<Pointer*>(d)) pointerEvents_->OnPointerEvent(*pointer, e);
        // Checks asked for by these callbacks run now, before the next event changes a device.
        RunInitialChecks();
    }
}

void InputSystem::Update() {
    // A call from inside a running update returns at once, so a callback cannot start a second
    // pass over the queue.
    if (inUpdate_) return;
    inUpdate_ = true;
    // Raised before events are applied, so the press marks set in this update carry the new
    // number.
    ++updateCount_;
    // The sources as the update began (a poll may add or remove some), in a list kept between
    // updates (main thread only; updates do not nest).
    static std::vector<Source> kept;
    auto& sources = kept;
    sources.assign(sources_.begin(), sources_.end());
    struct Drop {
        std::vector<Source>& list;
        ~Drop() { list.clear(); }
    } drop{sources};
    for (auto& s : sources) {
        // A source that throws is logged and loses the rest of its turn; the others are still
        // polled.
        try {
            s.source->Poll(*this);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    // Checks asked for before this point see the devices as they were before this update's events.
    // The queue runs again after the tick, so events queued by tick callbacks are applied in the
    // same update.
    RunInitialChecks();
    ProcessQueue();
    TickActions();
    ProcessQueue();
    RunInitialChecks();
    inUpdate_ = false;
}

// ---------------------------------------------------------------- virtual controls

VirtualControl InputSystem::AcquireVirtualControl(std::string_view controlPath) {
    std::string layout, rest;
    if (!SplitBindingPath(controlPath, layout, rest))
        throw std::invalid_argument("on-screen control path '" + std::string(controlPath) +
                                    "' is not of the form <Device>/control");
    // One virtual device serves a whole layout: "<Gamepad>/leftStick" and "<Gamepad>/buttonSouth"
    // are two users of the same pad.
    VirtualDevice* entry = nullptr;
    for (auto& v : virtualDevices_)
        if (EqualsIgnoreCase(v.layout, layout)) entry = &v;
    bool created = false;
    if (!entry) {
        std::unique_ptr<InputDevice> device;
        if (EqualsIgnoreCase(layout, Gamepad::kLayout)) device.reset(new Gamepad("OnScreenGamepad"));
        else if (EqualsIgnoreCase(layout, Keyboard::kLayout)) device.reset(new Keyboard("OnScreenKeyboard"));
        else if (EqualsIgnoreCase(layout, Mouse::kLayout)) device.reset(new Mouse("OnScreenMouse"));
        else
            throw std::invalid_argument("on-screen control path '" + std::string(controlPath) +
                                        "': no virtual device of layout '" + layout + "' (Gamepad, Keyboard or Mouse)");
        // Read before the call, because AddDeviceInternal gives out this id and moves the counter
        // on, and callbacks it runs may add further devices.
        int id = nextDeviceId_;
        AddDeviceInternal(std::move(device), true);
        virtualDevices_.push_back({layout, id, 0});
        entry = &virtualDevices_.back();
        created = true;
    }
    InputDevice* device = FindDevice(entry->deviceId);
    InputControl* control = device ? device->TryGetControl(rest) : nullptr;
    if (!control || (control->read_ != InputControl::Read::Raw && control->read_ != InputControl::Read::Pair)) {
        // A device made just for this claim goes again when the path names nothing writable; one
        // that was there before stays.
        if (created && device) RemoveDevice(*device);
        throw std::invalid_argument("on-screen control path '" + std::string(controlPath) + "' names no control an on-screen control can write");
    }
    if (device->removed_) {
        // Released earlier in this frame and claimed again: the device stays.
        device->removed_ = false;
        if (device->IsLayout(Gamepad::kLayout)) lastGamepad_ = device;
    }
    // Counted after the last check that can throw, so a refused claim leaves the count alone.
    ++entry->users;
    VirtualControl handle;
    handle.system_ = weak_from_this();
    handle.control_ = control;
    return handle;
}

void InputSystem::ReleaseVirtual(InputControl* control) {
    InputDevice& device = control->device();
    // Lets go of the control while other users keep the device. For the last user the device is
    // flagged below, and ProcessQueue drops this write unless the device is claimed again first.
    QueueValue(*control, Vector2::zero());
    for (auto& v : virtualDevices_)
        if (v.deviceId == device.deviceId()) {
            if (--v.users <= 0) {
                v.users = 0;
                RemoveDevice(device);
            }
            return;
        }
}

VirtualControl::VirtualControl(VirtualControl&& other) noexcept
    : system_(std::move(other.system_)), control_(other.control_) {
    // The moved-from handle ends up with no system and no control, so calls on it do nothing.
    other.control_ = nullptr;
}

VirtualControl& VirtualControl::operator=(VirtualControl&& other) noexcept {
    if (this != &other) {
        // The old claim is given back before the new one is taken. Without the test for
        // self-assignment this would give up the very claim being moved.
        Release();
        system_ = std::move(other.system_);
        control_ = other.control_;
        other.control_ = nullptr;
    }
    return *this;
}

// The control belongs to a device of the system, so the pointer is handed out just while the
// system exists.
InputControl* VirtualControl::control() const { return system_.expired() ? nullptr : control_; }

// Does nothing after Release or once the system is gone. The value is queued, not written at once.
void VirtualControl::Write(Vector2 value) {
    if (auto sys = system_.lock())
        if (control_) sys->QueueValue(*control_, value);
}

void VirtualControl::Write(float value) {
    if (auto sys = system_.lock())
        if (control_) sys->QueueValue(*control_, value);
}

void VirtualControl::WriteDefault() { Write(Vector2::zero()); }

// May be called again: the first call clears both members, so the user count drops once per claim.
void VirtualControl::Release() {
    if (auto sys = system_.lock())
        if (control_) sys->ReleaseVirtual(control_);
    control_ = nullptr;
    system_.reset();
}

// ---------------------------------------------------------------- binding paths

bool InputSystem::SplitBindingPath(std::string_view path, std::string& layout, std::string& rest) {
    if (path.size() < 4 || path.front() != '<') return false;
    size_t close = path.find('>');
    if (close == std::string_view::npos || close == 1) return false;
    if (close + 1 >= path.size() || path[close + 1] != '/') return false;
    std::string_view r = path.substr(close + 2);
    if (r.empty() || r.back() == '/' || r.find("//") != std::string_view::npos) return false;
    for (char c : path)
        if (c == ' ' || c == '\t') return false;
    layout = std::string(path.substr(1, close - 1));
    rest = std::string(r);
    return true;
}

namespace {
// Layouts that bindings may name though this platform has no such device: they never actuate.
class PenLayout : public Pointer {
public:
    // tip and press share slot 2, two names for one value. The pen also answers to the layout name
    // Pointer.
    PenLayout() : Pointer("Pen", {"Pen", "Pointer"}, 4) {
        AddPair("position", 0, 1);
        AddControl("tip", InputControlType::Button, 2);
        AddControl("press", InputControlType::Button, 2);
        AddControl("eraser", InputControlType::Button, 3);
    }
};
class XRControllerLayout : public InputDevice {
public:
    XRControllerLayout() : InputDevice("XRController", {"XRController"}, 2) {
        AddControl("trigger", InputControlType::Axis, 0);
        AddControl("triggerPressed", InputControlType::Button, 1);
    }
};
}  // namespace

bool InputSystem::IsValidBindingPath(std::string_view path, std::string* why) {
    std::string layout, rest;
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!SplitBindingPath(path, layout, rest))
        return fail("binding path '" + std::string(path) + "' is not of the form <Device>/control");
    // These prototypes are added to no system, so a path is judged by what its layout offers,
    // whether or not such a device is present. They are built once, on the first call.
    static const Keyboard keyboard("Keyboard");
    static const Gamepad gamepad("Gamepad");
    static const Mouse mouse("Mouse");
    static const Touchscreen touch("Touchscreen");
    static const PenLayout pen;
    static const XRControllerLayout xr;
    const InputDevice* prototypes[] = {&keyboard, &gamepad, &mouse, &touch, &pen, &xr};
    bool knownLayout = false;
    for (const InputDevice* p : prototypes) {
        if (!p->IsLayout(layout)) continue;
        knownLayout = true;
        // A missing control does not end the search: several prototypes can answer to one layout
        // name, and a later one may have it.
        if (!p->MatchControls(rest).empty()) return true;
    }
    if (!knownLayout)
        return fail("binding path '" + std::string(path) + "': unknown device layout '" + layout +
                    "' (Keyboard, Gamepad, Mouse, Touchscreen, Pointer, Pen, XRController)");
    return fail("binding path '" + std::string(path) + "': a " + layout + " has no control '" + rest + "'");
}

}  // namespace engine
