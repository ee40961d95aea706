/*
 * Turns a text script into a list of input events sorted by frame and feeds them into an
 * InputSystem as the frames come. Parse copies what it needs out of the text and throws
 * InputScriptError at the first malformed line, so a player starts with well-formed events.
 * InputScriptPlayer adds the devices the script needs when it is built; each Poll then moves one
 * index through the sorted list and queues what has fallen due. The queued events take effect when
 * the system works through its queue after polling.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/input/detail/InputText.h"
#include "engine/platform/FileRead.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

InputScriptError::InputScriptError(std::string source, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? source + ":" + std::to_string(line) + ": " + reason : source + ": " + reason),
      source_(std::move(source)),
      line_(line) {}

namespace {

constexpr int kMaxFrame = 100000000;

// The tokens are views into the line and live as long as the script text does. A '\r' counts as
// space, so lines ending in "\r\n" need no extra care.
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

// True when the whole token is an integer that fits. On failure out may still have been written:
// "12x" is refused but leaves 12 in it.
bool ParseWhole(std::string_view t, long long& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

// A number is the whole token, as std::from_chars reads it (an optional '+' is allowed, as
// scripts have always written "+0.5"): no hex, no "inf" or "nan", nothing after the digits.
bool ParseNumber(std::string_view t, double low, double high, float& out) {
    // from_chars takes no leading '+', so one is dropped here. "+-1" and "++1" keep theirs and are
    // refused, as is a lone "+".
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return false;
    // Compared as double, before rounding to float could move a value onto the limit: 1.00000001
    // is over 1, though as a float it is 1.
    if (v < low || v > high) return false;
    out = static_cast<float>(v);
    return true;
}

// The text of a token as an error shows it: printable text as it is; control bytes, bytes that
// are not UTF-8 and invisible marks (byte-order mark, zero-width and direction marks) escaped,
// so the message shows what is really in the file. Long tokens are cut.
std::string Shown(std::string_view t) {
    constexpr size_t kMaxShown = 120;
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    while (i < t.size()) {
        // Tested between pieces, so the cut splits neither an escape nor a UTF-8 sequence; the
        // result can run a few characters past the limit.
        if (out.size() >= kMaxShown) {
            out += "...";
            break;
        }
        auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x20 && b < 0x7F) {
            // A backslash is doubled, so a script that spells out \x00 looks different from an
            // escaped zero byte.
            if (b == '\\') out += '\\';
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, kept unless it is a control or an invisible mark.
        size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        char32_t cp = len == 4 ? (b & 0x07) : len == 3 ? (b & 0x0F) : (b & 0x1F);
        bool valid = len > 0 && i + len <= t.size();
        for (size_t k = 1; valid && k < len; ++k) {
            auto c = static_cast<unsigned char>(t[i + k]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (valid) {
            // Refuses encodings longer than the value needs, values over 0x10FFFF and surrogates.
            // None of them is valid UTF-8, so their bytes are shown in hex.
            valid = !(len == 3 && cp < 0x800) && !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                    !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            bool invisible = cp < 0xA0 || cp == 0xAD || cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) ||
                             (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F);
            if (!invisible) {
                out.append(t.substr(i, len));
            } else {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "\\u{%04X}", static_cast<unsigned>(cp));
                out += buffer;
            }
            i += len;
            continue;
        }
        // Just one byte is used up, so a sound character right after a broken one is still shown
        // as itself.
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
        ++i;
    }
    return out;
}

}  // namespace

// Events hold values, not views into text, so the script does not depend on text once this
// returns. Blank and comment lines are counted too, which keeps the line numbers in errors true to
// the source.
InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    script.source_ = std::string(sourceName);
    const std::string& src = script.source_;
    int lineNo = 0;
    size_t pos = 0;
    // A byte-order mark at the start is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // Cut before the line is split, so a '#' ends the event even within a word.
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
                       Shown(t[0]) + "'");
        e.frame = static_cast<int>(frame);
        if (t.size() < 2) throw fail("an event is missing after the frame number");
        std::string_view kind = t[1];
        // The count includes the frame and the kind: "5 key w down" has 4 tokens. Each branch
        // calls this before it reads t[2] and beyond.
        auto expect = [&](size_t count, const char* form) {
            if (t.size() < count) throw fail("'" + Shown(kind) + "' needs: " + form);
            if (t.size() > count)
                throw fail("unexpected '" + Shown(t[count]) + "' after the event (" + form + ")");
        };
        auto downUp = [&](std::string_view word) {
            if (EqualsIgnoreCase(word, "down")) return true;
            if (EqualsIgnoreCase(word, "up")) return false;
            throw fail("expected down or up, not '" + Shown(word) + "'");
        };
        // Parsed twice to tell two faults apart: "abc" is no number, while 2 for a stick's y is
        // one, but gives "y must be from -1 to 1, not 2". The limits are printed as whole numbers,
        // so pass whole ones.
        auto number = [&](std::string_view word, const char* what, float low, float high) {
            float v = 0;
            if (!ParseNumber(word, -HUGE_VAL, HUGE_VAL, v))
                throw fail(std::string(what) + " must be a number, not '" + Shown(word) + "'");
            if (!ParseNumber(word, low, high, v))
                throw fail(std::string(what) + " must be from " + std::to_string(static_cast<int>(low)) + " to " +
                           std::to_string(static_cast<int>(high)) + ", not " + Shown(word));
            return v;
        };
        if (EqualsIgnoreCase(kind, "key")) {
            expect(4, "<frame> key <name> down|up");
            auto key = KeyFromName(t[2]);
            if (!key) throw fail("unknown key '" + Shown(t[2]) + "' (for example w, space, escape, upArrow, 1)");
            e.kind = InputScriptEvent::Kind::Key;
            e.key = *key;
            e.down = downUp(t[3]);
        } else if (EqualsIgnoreCase(kind, "stick")) {
            expect(5, "<frame> stick left|right <x> <y>");
            if (EqualsIgnoreCase(t[2], "left")) e.leftStick = true;
            else if (EqualsIgnoreCase(t[2], "right")) e.leftStick = false;
            else throw fail("expected left or right, not '" + Shown(t[2]) + "'");
            e.kind = InputScriptEvent::Kind::Stick;
            // Braces evaluate left to right, so with both values wrong the error names x.
            e.value = {number(t[3], "x", -1, 1), number(t[4], "y", -1, 1)};
        } else if (EqualsIgnoreCase(kind, "button")) {
            expect(4, "<frame> button <name> down|up");
            auto button = GamepadButtonFromName(t[2]);
            if (!button)
                throw fail("unknown gamepad button '" + Shown(t[2]) +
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
            else throw fail("the pointer must be a touch id (0 or more) or mouse, not '" + Shown(t[2]) + "'");
            if (EqualsIgnoreCase(t[3], "down")) e.action = InputEvent::PointerAction::Down;
            else if (EqualsIgnoreCase(t[3], "up")) e.action = InputEvent::PointerAction::Up;
            else if (EqualsIgnoreCase(t[3], "move")) e.action = InputEvent::PointerAction::Move;
            else throw fail("expected down, up or move, not '" + Shown(t[3]) + "'");
            e.position = {number(t[4], "x", -1e7f, 1e7f), number(t[5], "y", -1e7f, 1e7f)};
        } else if (EqualsIgnoreCase(kind, "vstick")) {
            expect(4, "<frame> vstick <x> <y>");
            e.kind = InputScriptEvent::Kind::VirtualStick;
            e.value = {number(t[2], "x", -1, 1), number(t[3], "y", -1, 1)};
        } else {
            throw fail("unknown event '" + Shown(kind) + "' (key, stick, button, pointer or vstick)");
        }
        script.events_.push_back(e);
        if (eol == text.size()) break;
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::LoadFile(const std::filesystem::path& path) {
    std::string text, why;
    if (!FileRead::Whole(path, kMaxFileBytes, text, why)) {
        throw InputScriptError(path.string(), 0, "cannot read the input script: " + why);
    }
    return Parse(text, path.string());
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
    // Devices are added just for the kinds the script contains. They are kept by id, because one
    // can be removed while the script plays and a pointer would then dangle. system_ is weak
    // because the system may own this player as a source.
    if (script_.Uses(K::Stick) || script_.Uses(K::Button)) gamepadId_ = system.AddGamepad("ScriptedGamepad").deviceId();
    if (script_.UsesTouch()) touchscreenId_ = system.AddTouchscreen("ScriptedTouchscreen").deviceId();
    if (script_.Uses(K::VirtualStick)) stick_ = system.AcquireVirtualControl("<Gamepad>/leftStick");
}

Gamepad* InputScriptPlayer::gamepad() const {
    auto system = system_.lock();
    // FindDevice still returns a device whose removal is only queued, so added() is asked as well.
    auto* d = system ? dynamic_cast<Gamepad*>(system->FindDevice(gamepadId_)) : nullptr;
    return d && d->added() ? d : nullptr;
}

Touchscreen* InputScriptPlayer::touchscreen() const {
    auto system = system_.lock();
    auto* d = system ? dynamic_cast<Touchscreen*>(system->FindDevice(touchscreenId_)) : nullptr;
    return d && d->added() ? d : nullptr;
}

// Takes each event due by now, late ones included: a script started at frame 10 queues its events
// for frames 1 and 10 at once and leaves 11 for later.
void InputScriptPlayer::Poll(InputSystem& system) {
    const int frame = system.frameCount();
    const auto& events = script_.events();
    using K = InputScriptEvent::Kind;
    while (next_ < events.size() && events[next_].frame <= frame) {
        // The index moves before the event is queued, so an event whose queueing throws is passed
        // over, not tried again at the next Poll.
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

// The system shares ownership through its source list, so the script plays on when the caller
// drops the returned pointer.
std::shared_ptr<InputScriptPlayer> InputSystem::PlayScript(InputScript script) {
    auto player = std::make_shared<InputScriptPlayer>(*this, std::move(script));
    AddSource(player);
    return player;
}

}  // namespace engine
