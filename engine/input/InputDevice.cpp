/*
 * Stores device input as float slots and computes control values from those slots whenever they
 * are read. Device constructors lay out the controls, several of which may share a slot, and the
 * system then feeds events to Apply, which writes the slots. Keyboard and Gamepad use the base
 * Apply, while Mouse and Touchscreen handle pointer events themselves and hand other kinds to the
 * base. Presses within a frame are told by comparing update numbers kept in the control with the
 * system's update count.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/InputSystem.h"
#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;
using input_detail::SegmentMatches;
using input_detail::Split;

// ---------------------------------------------------------------- controls

std::string InputControl::fullPath() const { return "/" + device_->name() + "/" + path_; }

Vector2 InputControl::ReadVector2() const {
    const InputDevice& d = *device_;
    switch (read_) {
        case Read::Raw: return {d.state(index_[0]), 0.0f};
        case Read::Positive: return {std::clamp(d.state(index_[0]), 0.0f, 1.0f), 0.0f};
        case Read::Negative: return {std::clamp(-d.state(index_[0]), 0.0f, 1.0f), 0.0f};
        case Read::Pair: return {d.state(index_[0]), d.state(index_[1])};
        case Read::Dpad:
            // The indices run up, down, left, right, so x is right minus left and y is up minus
            // down. Up and right together give (1, 1), whose length is about 1.41; opposite
            // directions cancel to 0.
            return {d.state(index_[3]) - d.state(index_[2]), d.state(index_[0]) - d.state(index_[1])};
    }
    return {};
}

float InputControl::ReadFloat() const {
    if (type_ == InputControlType::Vector2) return ReadVector2().magnitude();
    return ReadVector2().x;
}

float InputControl::magnitude() const {
    if (type_ == InputControlType::Vector2) return ReadVector2().magnitude();
    return std::fabs(ReadVector2().x);
}

// Uses the press point of the system's settings, or the built-in default when the device has no
// system. A value exactly at the press point counts as pressed.
bool InputControl::isPressed() const {
    float point = device_->system() ? device_->system()->settings().defaultButtonPressPoint
                                    : InputSettings{}.defaultButtonPressPoint;
    return magnitude() >= point;
}

bool InputControl::wasPressedThisFrame() const {
    const InputSystem* system = device_->system();
    // A stamp of 0 means never, so it is ruled out first; otherwise a control never pressed would
    // match an update count of 0.
    return system && pressedUpdate_ != 0 && pressedUpdate_ == system->updateCount();
}

bool InputControl::wasReleasedThisFrame() const {
    const InputSystem* system = device_->system();
    return system && releasedUpdate_ != 0 && releasedUpdate_ == system->updateCount();
}

// Looks only at the indices that the read mode uses. Unused entries of index_ stay 0, so searching
// all four for a single-slot control on slot 1 would wrongly report that it reads slot 0 too.
bool InputControl::ReadsSlot(int slot) const {
    switch (read_) {
        case Read::Raw:
        case Read::Positive:
        case Read::Negative: return index_[0] == slot;
        case Read::Pair: return index_[0] == slot || index_[1] == slot;
        case Read::Dpad: return std::find(index_.begin(), index_.end(), slot) != index_.end();
    }
    return false;
}

void InputEvent::AddWrite(int slot, float value) {
    // Checked before anything is stored, so a fifth write throws and leaves the event as it was.
    if (writeCount >= static_cast<int>(slots.size())) throw std::logic_error("an input event holds at most four writes");
    slots[static_cast<size_t>(writeCount)] = slot;
    values[static_cast<size_t>(writeCount)] = value;
    ++writeCount;
}

// ---------------------------------------------------------------- devices

InputDevice::InputDevice(std::string name, std::vector<std::string> layouts, int slots)
    : name_(std::move(name)), layouts_(std::move(layouts)), state_(static_cast<size_t>(slots), 0.0f) {}

InputDevice::~InputDevice() = default;

bool InputDevice::IsLayout(std::string_view layout) const {
    for (const auto& l : layouts_)
        if (EqualsIgnoreCase(l, layout)) return true;
    return false;
}

// Returns the first match or null. The device owns the control, which lives at the same address as
// long as the device does.
InputControl* InputDevice::TryGetControl(std::string_view path) const {
    for (const auto& c : controls_)
        if (EqualsIgnoreCase(c->path(), path)) return c.get();
    return nullptr;
}

std::vector<InputControl*> InputDevice::MatchControls(std::string_view pattern) const {
    std::vector<InputControl*> out;
    auto want = Split(pattern, '/');
    for (const auto& c : controls_) {
        auto have = Split(c->path(), '/');
        if (have.size() != want.size()) continue;
        bool match = true;
        for (size_t i = 0; i < want.size() && match; ++i) match = SegmentMatches(want[i], have[i]);
        if (match) out.push_back(c.get());
    }
    return out;
}

// Common base of the other Add helpers: it makes a plain one-slot control, and they then change
// the read mode and fill in further indices.
InputControl& InputDevice::AddControl(std::string path, InputControlType type, int slot) {
    auto c = std::make_unique<InputControl>();
    c->device_ = this;
    c->path_ = std::move(path);
    c->type_ = type;
    c->read_ = InputControl::Read::Raw;
    c->index_[0] = slot;
    // The list holds pointers, so references and members such as keys_ or press_ stay valid as
    // more controls are added.
    controls_.push_back(std::move(c));
    return *controls_.back();
}

InputControl& InputDevice::AddPair(std::string path, int slotX, int slotY) {
    InputControl& c = AddControl(std::move(path), InputControlType::Vector2, slotX);
    c.read_ = InputControl::Read::Pair;
    c.index_[1] = slotY;
    return c;
}

InputControl& InputDevice::AddDirection(std::string path, int slot, bool positive) {
    InputControl& c = AddControl(std::move(path), InputControlType::Button, slot);
    c.read_ = positive ? InputControl::Read::Positive : InputControl::Read::Negative;
    return c;
}

InputControl& InputDevice::AddDpad(std::string path, int up, int down, int left, int right) {
    InputControl& c = AddControl(std::move(path), InputControlType::Vector2, up);
    c.read_ = InputControl::Read::Dpad;
    // ReadVector2 relies on this exact order.
    c.index_ = {up, down, left, right};
    return c;
}

// All seven controls read the same two slots, so one write to slotY can change the stick itself,
// "/y", "/up" and "/down" together. Down and left take the negative half of their axis.
void InputDevice::AddStick(const std::string& path, int slotX, int slotY) {
    AddPair(path, slotX, slotY);
    AddControl(path + "/x", InputControlType::Axis, slotX);
    AddControl(path + "/y", InputControlType::Axis, slotY);
    AddDirection(path + "/up", slotY, true);
    AddDirection(path + "/down", slotY, false);
    AddDirection(path + "/left", slotX, false);
    AddDirection(path + "/right", slotX, true);
}

// Takes write events only. Writes are applied in order, so the last one to a slot wins, and the
// result is true only if some slot received a different value.
bool InputDevice::Apply(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Write) return false;
    bool changed = false;
    for (int i = 0; i < event.writeCount; ++i) {
        int slot = event.slots[static_cast<size_t>(i)];
        // A write to a slot this device does not have is skipped, and the rest of the event still
        // applies.
        if (slot < 0 || slot >= static_cast<int>(state_.size())) continue;
        float v = event.values[static_cast<size_t>(i)];
        if (state_[static_cast<size_t>(slot)] != v) {
            state_[static_cast<size_t>(slot)] = v;
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------- keyboard

namespace {
// Indexed by the value of Key, so the order must follow the enum exactly. The first entry stands
// for Key::None.
constexpr std::string_view kKeyNames[] = {
    "",
    "space", "enter", "tab", "backquote", "quote", "semicolon", "comma", "period", "slash", "backslash",
    "leftBracket", "rightBracket", "minus", "equals",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "leftShift", "rightShift", "leftAlt", "rightAlt", "leftCtrl", "rightCtrl",
    "escape", "leftArrow", "rightArrow", "upArrow", "downArrow",
    "backspace", "pageDown", "pageUp", "home", "end", "insert", "delete", "capsLock",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// Compares the number of entries only; two names swapped by mistake would still compile.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count), "a name for every key");

// Indexed by GamepadButton in enum order. The names double as control paths, which is why the
// d-pad entries contain a slash.
constexpr std::string_view kGamepadButtonNames[] = {
    "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
    "leftTrigger", "rightTrigger", "select", "start", "leftStickPress", "rightStickPress",
    "dpad/up", "dpad/down", "dpad/left", "dpad/right",
};
static_assert(std::size(kGamepadButtonNames) == static_cast<size_t>(GamepadButton::Count));
}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    // A value outside the table, a negative one included since the cast makes it huge, gives an
    // empty name.
    return i < std::size(kKeyNames) ? kKeyNames[i] : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1, so Key::None is never returned as a match.
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

Keyboard::Keyboard(std::string name)
    : InputDevice(std::move(name), {kLayout}, static_cast<int>(Key::Count)) {
    // The slot number of a key is its enum value: Key::Space is 1 and reads slot 1. Key::None gets
    // no control, so slot 0 goes unread and keys_[0] stays null.
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        keys_[i] = &AddControl(std::string(kKeyNames[i]), InputControlType::Button, static_cast<int>(i));
}

const InputControl& Keyboard::operator[](Key key) const {
    auto i = static_cast<size_t>(key);
    // Key::None must be refused here because its entry in keys_ is null.
    if (key == Key::None || i >= keys_.size()) throw std::out_of_range("the keyboard has no such key");
    return *keys_[i];
}

Keyboard& Keyboard::current() { return InputSystem::Current().keyboard(); }

// ---------------------------------------------------------------- gamepad

std::string_view GamepadButtonName(GamepadButton button) {
    auto i = static_cast<size_t>(button);
    return i < std::size(kGamepadButtonNames) ? kGamepadButtonNames[i] : std::string_view();
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kGamepadButtonNames); ++i)
        if (EqualsIgnoreCase(kGamepadButtonNames[i], name)) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

Gamepad::Gamepad(std::string name) : InputDevice(std::move(name), {kLayout}, kSlotCount) {
    AddStick("leftStick", kLeftX, kLeftY);
    AddStick("rightStick", kRightX, kRightY);
    // AddStick returns nothing, so the 2D controls are looked up by path once they exist.
    leftStick_ = TryGetControl("leftStick");
    rightStick_ = TryGetControl("rightStick");
    using B = GamepadButton;
    // The 2D d-pad and the four "dpad/..." buttons added below read the same slots. Buttons follow
    // the four stick slots: South is slot 4 and DpadUp, number 12 in the enum, is slot 16.
    dpad_ = &AddDpad("dpad", SlotOf(B::DpadUp), SlotOf(B::DpadDown), SlotOf(B::DpadLeft), SlotOf(B::DpadRight));
    for (size_t i = 0; i < static_cast<size_t>(B::Count); ++i)
        buttons_[i] = &AddControl(std::string(kGamepadButtonNames[i]), InputControlType::Button,
                                  SlotOf(static_cast<B>(i)));
}

const InputControl& Gamepad::operator[](GamepadButton button) const {
    auto i = static_cast<size_t>(button);
    if (i >= buttons_.size()) throw std::out_of_range("the gamepad has no such button");
    return *buttons_[i];
}

Gamepad* Gamepad::current() { return InputSystem::Current().gamepad(); }

// ---------------------------------------------------------------- pointers

Pointer::Pointer(std::string name, std::vector<std::string> layouts, int slots)
    : InputDevice(std::move(name), std::move(layouts), slots) {}

Mouse::Mouse(std::string name) : Pointer(std::move(name), {kLayout, "Pointer"}, kSlotCount) {
    position_ = &AddPair("position", kX, kY);
    AddControl("position/x", InputControlType::Axis, kX);
    AddControl("position/y", InputControlType::Axis, kY);
    // "press" and "leftButton" share a slot, so bindings to a generic pointer follow the left
    // button.
    press_ = &AddControl("press", InputControlType::Button, kLeft);
    left_ = &AddControl("leftButton", InputControlType::Button, kLeft);
    right_ = &AddControl("rightButton", InputControlType::Button, kRight);
    middle_ = &AddControl("middleButton", InputControlType::Button, kMiddle);
}

bool Mouse::Apply(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Pointer) return InputDevice::Apply(event);
    // Must be compared before the slots are overwritten, or a move would never be reported as a
    // change.
    bool changed = state(kX) != event.position.x || state(kY) != event.position.y;
    SetState(kX, event.position.x);
    SetState(kY, event.position.y);
    // A move leaves the button slot alone, so a drag keeps the press it began with.
    if (event.pointerAction != InputEvent::PointerAction::Move) {
        float press = event.pointerAction == InputEvent::PointerAction::Down ? 1.0f : 0.0f;
        changed = changed || state(kLeft) != press;
        SetState(kLeft, press);
    }
    return changed;
}

Mouse& Mouse::current() { return InputSystem::Current().mouse(); }

// Ten touches of six slots fill 0 to 59, and the primary touch takes 60 to 63. The data of touch2,
// for example, starts at slot 12.
Touchscreen::Touchscreen(std::string name)
    : Pointer(std::move(name), {kLayout, "Pointer"}, kPrimary + 4) {
    for (int i = 0; i < kMaxTouches; ++i) {
        std::string t = "touch" + std::to_string(i);
        int base = i * kPerTouch;
        AddControl(t + "/touchId", InputControlType::Axis, base + 0);
        AddControl(t + "/press", InputControlType::Button, base + 1);
        AddPair(t + "/position", base + 2, base + 3);
        AddPair(t + "/startPosition", base + 4, base + 5);
    }
    AddControl("primaryTouch/press", InputControlType::Button, kPrimary + 0);
    AddPair("primaryTouch/position", kPrimary + 1, kPrimary + 2);
    AddControl("primaryTouch/touchId", InputControlType::Axis, kPrimary + 3);
    // The generic pointer controls read the primary touch, so bindings to "<Pointer>" follow a
    // single finger.
    press_ = &AddControl("press", InputControlType::Button, kPrimary + 0);
    position_ = &AddPair("position", kPrimary + 1, kPrimary + 2);
}

// Finds the slot of the event's finger, or claims a free one on a press, then updates it and the
// primary touch. A second press of a finger already down only moves it: its start position and
// press order stay.
bool Touchscreen::Apply(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Pointer) return InputDevice::Apply(event);
    int slot = -1;
    for (int i = 0; i < kMaxTouches; ++i)
        if (downOrder_[static_cast<size_t>(i)] != 0 && static_cast<int>(state(i * kPerTouch)) == event.pointerId) {
            slot = i;
            break;
        }
    using A = InputEvent::PointerAction;
    if (slot < 0) {
        if (event.pointerAction != A::Down) return false;  // a move or release of a finger that is not down
        for (int i = 0; i < kMaxTouches && slot < 0; ++i)
            if (downOrder_[static_cast<size_t>(i)] == 0) slot = i;
        if (slot < 0) return false;  // every slot is taken
        int base = slot * kPerTouch;
        // Numbers start at 1, since 0 marks a free slot.
        downOrder_[static_cast<size_t>(slot)] = nextOrder_++;
        SetState(base + 0, static_cast<float>(event.pointerId));
        SetState(base + 1, 1.0f);
        SetState(base + 4, event.position.x);
        SetState(base + 5, event.position.y);
    }
    int base = slot * kPerTouch;
    // Written for releases too, so the slot keeps the place where the finger was lifted.
    SetState(base + 2, event.position.x);
    SetState(base + 3, event.position.y);
    if (event.pointerAction == A::Up) {
        SetState(base + 1, 0.0f);
        downOrder_[static_cast<size_t>(slot)] = 0;
    }
    RefreshPrimary();
    return true;
}

// The primary touch is the finger pressed earliest among those still down. If finger 7 goes down
// before finger 9, 7 is primary; when 7 lifts, 9 takes over and the press stays at 1 while the
// position jumps.
void Touchscreen::RefreshPrimary() {
    int best = -1;
    for (int i = 0; i < kMaxTouches; ++i) {
        int order = downOrder_[static_cast<size_t>(i)];
        if (order != 0 && (best < 0 || order < downOrder_[static_cast<size_t>(best)])) best = i;
    }
    if (best < 0) {
        // Only the press is cleared; position and id keep their last values, so they can still be
        // read after the release.
        SetState(kPrimary + 0, 0.0f);
        return;
    }
    int base = best * kPerTouch;
    SetState(kPrimary + 0, 1.0f);
    SetState(kPrimary + 1, state(base + 2));
    SetState(kPrimary + 2, state(base + 3));
    SetState(kPrimary + 3, state(base + 0));
}

// Free slots are left out, so a place in the list need not equal the slot number: with touch0 up
// and touch1 down, touch1 is at index 0.
std::vector<TouchState> Touchscreen::touches() const {
    std::vector<TouchState> out;
    for (int i = 0; i < kMaxTouches; ++i) {
        if (downOrder_[static_cast<size_t>(i)] == 0) continue;
        int base = i * kPerTouch;
        out.push_back({static_cast<int>(state(base)), {state(base + 2), state(base + 3)},
                       {state(base + 4), state(base + 5)}});
    }
    return out;
}

// The index holds only until a finger goes down or up, as either can shift the list.
int Touchscreen::IndexOfTouch(int touchId) const {
    auto list = touches();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].touchId == touchId) return static_cast<int>(i);
    return -1;
}

// Returns a copy, which does not follow the finger afterwards.
std::optional<TouchState> Touchscreen::FindTouch(int touchId) const {
    for (const auto& t : touches())
        if (t.touchId == touchId) return t;
    return std::nullopt;
}

Touchscreen* Touchscreen::current() { return InputSystem::Current().touchscreen(); }

}  // namespace engine
