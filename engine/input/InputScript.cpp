#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/input/detail/InputText.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

InputScriptError::InputScriptError(std::string source, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? source + ":" + std::to_string(line) + ": " + reason : source + ": " + reason),
      source_(std::move(source)),
      line_(line) {}

namespace {

constexpr int kMaxFrame = 100000000;

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool ParseWhole(std::string_view t, long long& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

bool ParseNumber(std::string_view t, float& out) {
    std::string s(t);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    script.source_ = std::string(sourceName);
    const std::string& src = script.source_;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        auto t = Tokens(line);
        if (t.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& reason) { return InputScriptError(src, lineNo, reason); };
        InputScriptEvent e;
        e.line = lineNo;
        long long frame = 0;
        if (!ParseWhole(t[0], frame) || frame < 0 || frame > kMaxFrame)
            throw fail("the line must start with a frame number (0 to " + std::to_string(kMaxFrame) + "), not '" +
                       std::string(t[0]) + "'");
        e.frame = static_cast<int>(frame);
        if (t.size() < 2) throw fail("an event is missing after the frame number");
        std::string_view kind = t[1];
        auto expect = [&](size_t count, const char* form) {
            if (t.size() < count) throw fail(std::string("'") + std::string(kind) + "' needs: " + form);
            if (t.size() > count)
                throw fail("unexpected '" + std::string(t[count]) + "' after the event (" + form + ")");
        };
        auto downUp = [&](std::string_view word) {
            if (EqualsIgnoreCase(word, "down")) return true;
            if (EqualsIgnoreCase(word, "up")) return false;
            throw fail("expected down or up, not '" + std::string(word) + "'");
        };
        auto number = [&](std::string_view word, const char* what, float low, float high) {
            float v = 0;
            if (!ParseNumber(word, v)) throw fail(std::string(what) + " must be a number, not '" + std::string(word) + "'");
            if (v < low || v > high)
                throw fail(std::string(what) + " must be from " + std::to_string(static_cast<int>(low)) + " to " +
                           std::to_string(static_cast<int>(high)) + ", not " + std::string(word));
            return v;
        };
        if (EqualsIgnoreCase(kind, "key")) {
            expect(4, "<frame> key <name> down|up");
            auto key = KeyFromName(t[2]);
            if (!key) throw fail("unknown key '" + std::string(t[2]) + "' (for example w, space, escape, upArrow, 1)");
            e.kind = InputScriptEvent::Kind::Key;
            e.key = *key;
            e.down = downUp(t[3]);
        } else if (EqualsIgnoreCase(kind, "stick")) {
            expect(5, "<frame> stick left|right <x> <y>");
            if (EqualsIgnoreCase(t[2], "left")) e.leftStick = true;
            else if (EqualsIgnoreCase(t[2], "right")) e.leftStick = false;
            else throw fail("expected left or right, not '" + std::string(t[2]) + "'");
            e.kind = InputScriptEvent::Kind::Stick;
            e.value = {number(t[3], "x", -1, 1), number(t[4], "y", -1, 1)};
        } else if (EqualsIgnoreCase(kind, "button")) {
            expect(4, "<frame> button <name> down|up");
            auto button = GamepadButtonFromName(t[2]);
            if (!button)
                throw fail("unknown gamepad button '" + std::string(t[2]) +
                           "' (buttonSouth, buttonEast, buttonWest, buttonNorth, select, start, leftStickPress, "
                           "rightStickPress, leftShoulder, rightShoulder, leftTrigger, rightTrigger, dpad/up, "
                           "dpad/down, dpad/left, dpad/right)");
            e.kind = InputScriptEvent::Kind::Button;
            e.button = *button;
            e.down = downUp(t[3]);
        } else if (EqualsIgnoreCase(kind, "pointer")) {
            expect(6, "<frame> pointer <id>|mouse down|up|move <x> <y>");
            e.kind = InputScriptEvent::Kind::Pointer;
            long long id = 0;
            if (EqualsIgnoreCase(t[2], "mouse")) e.mouse = true;
            else if (ParseWhole(t[2], id) && id >= 0 && id <= 1000000) e.pointerId = static_cast<int>(id);
            else throw fail("the pointer must be a touch id (0 or more) or mouse, not '" + std::string(t[2]) + "'");
            if (EqualsIgnoreCase(t[3], "down")) e.action = InputEvent::PointerAction::Down;
            else if (EqualsIgnoreCase(t[3], "up")) e.action = InputEvent::PointerAction::Up;
            else if (EqualsIgnoreCase(t[3], "move")) e.action = InputEvent::PointerAction::Move;
            else throw fail("expected down, up or move, not '" + std::string(t[3]) + "'");
            e.position = {number(t[4], "x", -1e7f, 1e7f), number(t[5], "y", -1e7f, 1e7f)};
        } else if (EqualsIgnoreCase(kind, "vstick")) {
            expect(4, "<frame> vstick <x> <y>");
            e.kind = InputScriptEvent::Kind::VirtualStick;
            e.value = {number(t[2], "x", -1, 1), number(t[3], "y", -1, 1)};
        } else {
            throw fail("unknown event '" + std::string(kind) + "' (key, stick, button, pointer or vstick)");
        }
        script.events_.push_back(e);
        if (eol == text.size()) break;
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path.string(), 0, std::string("cannot read the input script: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw InputScriptError(path.string(), 0, "cannot read the input script");
    return Parse(text.str(), path.string());
}

bool InputScript::Uses(InputScriptEvent::Kind kind) const {
    return std::any_of(events_.begin(), events_.end(), [kind](const InputScriptEvent& e) { return e.kind == kind; });
}

bool InputScript::UsesTouch() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const InputScriptEvent& e) { return e.kind == InputScriptEvent::Kind::Pointer && !e.mouse; });
}

// ---------------------------------------------------------------- playing

InputScriptPlayer::InputScriptPlayer(InputSystem& system, InputScript script)
    : system_(system.weak_from_this()), script_(std::move(script)) {
    using K = InputScriptEvent::Kind;
    if (script_.Uses(K::Stick) || script_.Uses(K::Button)) gamepadId_ = system.AddGamepad("ScriptedGamepad").deviceId();
    if (script_.UsesTouch()) touchscreenId_ = system.AddTouchscreen("ScriptedTouchscreen").deviceId();
    if (script_.Uses(K::VirtualStick)) stick_ = system.AcquireVirtualControl("<Gamepad>/leftStick");
}

Gamepad* InputScriptPlayer::gamepad() const {
    auto system = system_.lock();
    auto* d = system ? dynamic_cast<Gamepad*>(system->FindDevice(gamepadId_)) : nullptr;
    return d && d->added() ? d : nullptr;
}

Touchscreen* InputScriptPlayer::touchscreen() const {
    auto system = system_.lock();
    auto* d = system ? dynamic_cast<Touchscreen*>(system->FindDevice(touchscreenId_)) : nullptr;
    return d && d->added() ? d : nullptr;
}

void InputScriptPlayer::Poll(InputSystem& system) {
    const int frame = system.frameCount();
    const auto& events = script_.events();
    using K = InputScriptEvent::Kind;
    while (next_ < events.size() && events[next_].frame <= frame) {
        const InputScriptEvent& e = events[next_++];
        switch (e.kind) {
            case K::Key: system.QueueKey(e.key, e.down); break;
            case K::Stick:
                if (Gamepad* g = gamepad()) system.QueueStick(*g, e.leftStick, e.value);
                break;
            case K::Button:
                if (Gamepad* g = gamepad()) system.QueueButton(*g, e.button, e.down);
                break;
            case K::Pointer:
                if (e.mouse) system.QueuePointer(system.mouse(), Mouse::kPointerId, e.action, e.position);
                else if (Touchscreen* t = touchscreen()) system.QueuePointer(*t, e.pointerId, e.action, e.position);
                break;
            case K::VirtualStick: stick_.Write(e.value); break;
        }
    }
}

std::shared_ptr<InputScriptPlayer> InputSystem::PlayScript(InputScript script) {
    auto player = std::make_shared<InputScriptPlayer>(*this, std::move(script));
    AddSource(player);
    return player;
}

}  // namespace engine
