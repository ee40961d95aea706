#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/scene/Application.h"
#include "engine/core/Log.h"
#include "engine/input/detail/InputText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/platform/FileRead.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

using input_detail::EqualsIgnoreCase;

InputScriptError::InputScriptError(std::string source, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? source + ":" + std::to_string(line) + ": " + reason : source + ": " + reason),
      source_(std::move(source)),
      line_(line) {}

namespace {

constexpr int kMaxFrame = 100000000;
// wait-move: what counts as a move (world units) or a turn (degrees), not a physics body's jitter.
constexpr float kMoveSlack = 1e-3f;
constexpr float kTurnSlack = 0.1f;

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

// A number is the whole token, as std::from_chars reads it (an optional '+' is allowed, as
// scripts have always written "+0.5"): no hex, no "inf" or "nan", nothing after the digits.
bool ParseNumber(std::string_view t, double low, double high, float& out) {
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return false;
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
        if (out.size() >= kMaxShown) {
            out += "...";
            break;
        }
        auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x20 && b < 0x7F) {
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
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
        ++i;
    }
    return out;
}

// "{name}" at `at`: its length, else 0. A name starts with a letter, then letters, digits or "_".
size_t PlaceholderLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '{' || at + 1 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at + 1])))
        return 0;
    size_t i = at + 2;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    return i < text.size() && text[i] == '}' ? i + 1 - at : 0;
}

// A step line: its word, a text or name (quoted when it has blanks), then "within <frames>" or
// nothing, then a comment or nothing. Not a step line (it starts with a frame): nothing.
template <class Fail>
std::optional<InputScriptStep> ParseStep(std::string_view line, const Fail& fail) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    };
    // Reads a quoted text into the step's argument, from just past its opening quote (a backslash
    // before a quote or a backslash keeps that character). Says whether the closing quote came.
    auto readQuoted = [&](InputScriptStep& into) {
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') return true;
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
            into.argument += c;
        }
        return false;
    };
    // "within <frames>" ending a step: its number of frames, or the error naming the step's form.
    auto within = [&](const std::vector<std::string_view>& t, const std::string& form) {
        if (!EqualsIgnoreCase(t[0], "within")) throw fail("unexpected '" + Shown(t[0]) + "' after the step (" + form + ")");
        long long limit = 0;
        if (t.size() < 2 || !ParseWhole(t[1], limit) || limit < 1 || limit > kMaxFrame)
            throw fail("'within' needs a number of frames (1 to " + std::to_string(kMaxFrame) + ")" +
                       (t.size() < 2 ? std::string() : ", not '" + Shown(t[1]) + "'"));
        if (t.size() > 2) throw fail("unexpected '" + Shown(t[2]) + "' after the step (" + form + ")");
        return static_cast<int>(limit);
    };
    // The words of the rest of the line, up to a comment.
    auto RestTokens = [&] {
        std::string_view rest = line.substr(i);
        if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
        return Tokens(rest);
    };
    // "late <frames>" or nothing, ending a keeping step; nothing may follow it.
    auto lateThenEnd = [&](std::vector<std::string_view>& t, InputScriptStep& into, const std::string& form) {
        if (!t.empty() && EqualsIgnoreCase(t[0], "late")) {
            long long late = 0;
            if (t.size() < 2 || !ParseWhole(t[1], late) || late < 0 || late > 600)
                throw fail("'late' needs a number of frames (0 to 600)" + (t.size() < 2 ? std::string() : ", not '" + Shown(t[1]) + "'"));
            into.late = static_cast<int>(late);
            t.erase(t.begin(), t.begin() + 2);
        }
        if (!t.empty()) throw fail("unexpected '" + Shown(t[0]) + "' after the step (" + form + ")");
    };
    skipBlanks();
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"') ++i;
    std::string_view word = line.substr(start, i - start);
    InputScriptStep step;
    if (EqualsIgnoreCase(word, "wait-log")) step.kind = InputScriptStep::Kind::WaitLog;
    else if (EqualsIgnoreCase(word, "wait-state")) step.kind = InputScriptStep::Kind::WaitState;
    else if (EqualsIgnoreCase(word, "wait-actor")) step.kind = InputScriptStep::Kind::WaitActor;
    else if (EqualsIgnoreCase(word, "wait-move")) step.kind = InputScriptStep::Kind::WaitMove;
    else if (EqualsIgnoreCase(word, "quit")) step.kind = InputScriptStep::Kind::Quit;
    else if (EqualsIgnoreCase(word, "walk-to")) step.kind = InputScriptStep::Kind::WalkTo;
    else if (EqualsIgnoreCase(word, "walk-onto")) step.kind = InputScriptStep::Kind::WalkOnto;
    else if (EqualsIgnoreCase(word, "aim-at")) step.kind = InputScriptStep::Kind::AimAt;
    else if (EqualsIgnoreCase(word, "repeat")) step.kind = InputScriptStep::Kind::Repeat;
    else if (EqualsIgnoreCase(word, "until")) step.kind = InputScriptStep::Kind::Until;
    else if (EqualsIgnoreCase(word, "keep-clear")) step.kind = InputScriptStep::Kind::KeepClear;
    else if (EqualsIgnoreCase(word, "keep-upright")) step.kind = InputScriptStep::Kind::KeepUpright;
    else return std::nullopt;
    if (step.kind == InputScriptStep::Kind::KeepUpright) {
        const std::string form = "keep-upright <object> by <degrees> [late <frames>] | keep-upright off";
        auto t = RestTokens();
        if (t.empty()) throw fail("'keep-upright' needs: " + form);
        if (EqualsIgnoreCase(t[0], "off")) {
            if (t.size() > 1) throw fail("unexpected '" + Shown(t[1]) + "' after the step (keep-upright off)");
            return step;
        }
        step.argument = std::string(t[0]);
        if (t.size() < 2 || !EqualsIgnoreCase(t[1], "by")) throw fail("'keep-upright' needs the tilt it leans fully against: " + form);
        float d = 0;
        if (t.size() < 3 || !ParseNumber(t[2], 1e-3f, 180.0f, d))
            throw fail("'by' needs a tilt in degrees (more than 0, up to 180)" + (t.size() < 3 ? std::string() : ", not '" + Shown(t[2]) + "'"));
        step.distance = d;
        t.erase(t.begin(), t.begin() + 3);
        lateThenEnd(t, step, form);
        return step;
    }
    if (step.kind == InputScriptStep::Kind::KeepClear) {
        const std::string form = "keep-clear \"<pattern>\" by <distance> [with <mover>] [follow <object>] [late <frames>] | keep-clear off";
        skipBlanks();
        if (i >= line.size() || line[i] == '#') throw fail("'keep-clear' needs: " + form);
        if (line[i] != '"') {
            auto t = RestTokens();
            if (t.empty()) throw fail("'keep-clear' needs: " + form);
            if (!EqualsIgnoreCase(t[0], "off")) throw fail("'keep-clear' needs its pattern in double quotes: " + form);
            if (t.size() > 1) throw fail("unexpected '" + Shown(t[1]) + "' after the step (keep-clear off)");
            return step;
        }
        ++i;
        if (!readQuoted(step)) throw fail("the text after 'keep-clear' has no closing \"");
        if (step.argument.empty()) throw fail("'keep-clear' needs a pattern that is not empty: " + form);
        auto t = RestTokens();
        if (t.empty() || !EqualsIgnoreCase(t[0], "by")) throw fail("'keep-clear' needs how far it keeps: " + form);
        float d = 0;
        if (t.size() < 2 || !ParseNumber(t[1], 1e-3f, 1e6f, d))
            throw fail("'by' needs a distance (more than 0)" + (t.size() < 2 ? std::string() : ", not '" + Shown(t[1]) + "'"));
        step.distance = d;
        t.erase(t.begin(), t.begin() + 2);
        if (!t.empty() && EqualsIgnoreCase(t[0], "with")) {
            if (t.size() < 2) throw fail("'with' needs the name of the object the stick moves: " + form);
            step.mover = std::string(t[1]);
            t.erase(t.begin(), t.begin() + 2);
        }
        if (!t.empty() && EqualsIgnoreCase(t[0], "follow")) {
            if (t.size() < 2) throw fail("'follow' needs the name of the object to stay by: " + form);
            step.follow = std::string(t[1]);
            t.erase(t.begin(), t.begin() + 2);
        }
        lateThenEnd(t, step, form);
        return step;
    }
    if (step.kind == InputScriptStep::Kind::Repeat) {
        auto t = RestTokens();
        long long passes = 0;
        const std::string how = "'repeat' needs the most passes it may play (1 to " +
                                std::to_string(InputScriptStep::kMaxPasses) + "): repeat 20";
        if (t.empty()) throw fail(how);
        if (!ParseWhole(t[0], passes) || passes < 1 || passes > InputScriptStep::kMaxPasses)
            throw fail(how + ", not '" + Shown(t[0]) + "'");
        if (t.size() > 1) throw fail("unexpected '" + Shown(t[1]) + "' after the step (repeat <passes>)");
        step.limit = static_cast<int>(passes);
        return step;
    }
    if (step.kind == InputScriptStep::Kind::Until) {
        const std::string form = "until \"<text>\"";
        skipBlanks();
        if (i >= line.size() || line[i] == '#') throw fail("'until' needs: " + form);
        if (line[i] != '"') throw fail("'until' needs its text in double quotes: " + form);
        ++i;
        const bool closed = readQuoted(step);
        if (!closed) throw fail("the text after 'until' has no closing \"");
        if (step.argument.empty()) throw fail("'until' needs a text that is not empty: " + form);
        auto t = RestTokens();
        if (!t.empty()) throw fail("unexpected '" + Shown(t[0]) + "' after the step (" + form + ")");
        return step;
    }
    if (step.kind == InputScriptStep::Kind::Quit) {
        auto t = RestTokens();
        if (!t.empty()) throw fail("unexpected '" + Shown(t[0]) + "' after the step (quit)");
        return step;
    }
    if (step.kind == InputScriptStep::Kind::WaitMove) {
        // No object: the main actor is the one the player steers; an object: the part of the
        // level the player's direction steers while the main actor is steered (a hand, eyes, a
        // cursor, a camera).
        auto t = RestTokens();
        const std::string form = "wait-move [<object> [by <steerer>]] [within <frames>]";
        if (!t.empty() && !EqualsIgnoreCase(t[0], "within")) {
            step.argument = std::string(t[0]);
            t.erase(t.begin());
            if (!t.empty() && EqualsIgnoreCase(t[0], "by")) {
                if (t.size() < 2 || EqualsIgnoreCase(t[1], "within"))
                    throw fail("'by' needs the name of the object whose input steers it: " + form);
                step.steerer = std::string(t[1]);
                t.erase(t.begin(), t.begin() + 2);
            }
        }
        if (t.empty()) return step;
        step.limit = within(t, form);
        return step;
    }
    const std::string form = std::string(word) +
                             (step.kind == InputScriptStep::Kind::WaitLog ? " \"<text>\""
                              : step.kind == InputScriptStep::Kind::WaitState ? " <state>"
                                                                              : " <object>") +
                             (step.kind == InputScriptStep::Kind::WaitLog || step.kind == InputScriptStep::Kind::WaitState
                                  ? " [within <frames> | at <frame>±<frames>]"
                              : step.kind == InputScriptStep::Kind::AimAt    ? " [across] [within <frames>]"
                              : step.kind == InputScriptStep::Kind::WalkOnto ? " [with <mover> [away-from <object> by <distance>]] [within <frames>]"
                                                                             : " [within <frames>]");
    skipBlanks();
    if (i >= line.size() || line[i] == '#') throw fail("'" + Shown(word) + "' needs: " + form);
    if (line[i] == '"') {
        ++i;
        const bool closed = readQuoted(step);
        if (!closed) throw fail("the text after '" + Shown(word) + "' has no closing \"");
    } else {
        if (step.kind == InputScriptStep::Kind::WaitLog) throw fail("'wait-log' needs its text in double quotes: " + form);
        start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') ++i;
        step.argument = std::string(line.substr(start, i - start));
    }
    if (step.argument.empty()) throw fail("'" + Shown(word) + "' needs a text that is not empty: " + form);
    auto t = RestTokens();
    if (step.kind == InputScriptStep::Kind::AimAt && !t.empty() && EqualsIgnoreCase(t[0], "across")) {
        step.across = true;
        t.erase(t.begin());
    }
    if (step.kind == InputScriptStep::Kind::WalkOnto && !t.empty() && EqualsIgnoreCase(t[0], "with")) {
        if (t.size() < 2 || EqualsIgnoreCase(t[1], "within")) throw fail("'with' needs the name of the object the stick moves: " + form);
        step.mover = std::string(t[1]);
        t.erase(t.begin(), t.begin() + 2);
        if (!t.empty() && EqualsIgnoreCase(t[0], "away-from")) {
            if (t.size() < 2 || EqualsIgnoreCase(t[1], "by") || EqualsIgnoreCase(t[1], "within"))
                throw fail("'away-from' needs the name of the object to line up with: " + form);
            step.awayFrom = std::string(t[1]);
            t.erase(t.begin(), t.begin() + 2);
            float d = 0;
            if (t.empty() || !EqualsIgnoreCase(t[0], "by") || t.size() < 2 || !ParseNumber(t[1], 1e-3f, 1e6f, d))
                throw fail("'away-from' needs how far past the object: by <distance> (more than 0)" +
                           (t.size() < 2 ? std::string() : ", not '" + Shown(EqualsIgnoreCase(t[0], "by") ? t[1] : t[0]) + "'"));
            step.distance = d;
            t.erase(t.begin(), t.begin() + 2);
        }
    }
    if (t.empty()) return step;
    const bool waits = step.kind == InputScriptStep::Kind::WaitLog || step.kind == InputScriptStep::Kind::WaitState;
    if (waits && EqualsIgnoreCase(t[0], "at")) {
        // "at F±n" (or "F+-n", or blanks around the sign; "at F" alone is exact).
        std::string window;
        for (size_t k = 1; k < t.size(); ++k) window += t[k];
        const std::string how = "'at' needs a frame and how many frames early or late it may come: at 3000±6";
        if (window.empty()) throw fail(how);
        std::string_view w = window;
        std::string_view frame = w, tolerance;
        for (std::string_view sign : {std::string_view("\xC2\xB1"), std::string_view("+-")}) {
            if (size_t at = w.find(sign); at != std::string_view::npos) {
                frame = w.substr(0, at);
                tolerance = w.substr(at + sign.size());
                if (tolerance.empty()) throw fail(how + ", not '" + Shown(window) + "'");
                break;
            }
        }
        long long f = 0, n = 0;
        if (!ParseWhole(frame, f) || f < 0 || f > kMaxFrame || (!tolerance.empty() && (!ParseWhole(tolerance, n) || n < 0 || n > f)))
            throw fail(how + " (0 to " + std::to_string(kMaxFrame) + ", no more early than the frame itself), not '" +
                       Shown(window) + "'");
        step.at = static_cast<int>(f);
        step.tolerance = static_cast<int>(n);
        step.limit = std::max(1, step.at + step.tolerance);
        return step;
    }
    step.limit = within(t, form);
    return step;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    script.source_ = std::string(sourceName);
    const std::string& src = script.source_;
    int lineNo = 0;
    size_t pos = 0;
    std::set<std::string> captured;  // the names of "{name}" captured so far
    int openRepeat = -1;             // the step index of the repeat whose until has not come yet
    std::set<std::string> capturedBefore;  // ... and the names captured before it
    // A byte-order mark at the start is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        auto fail = [&](const std::string& reason) { return InputScriptError(src, lineNo, reason); };
        if (auto step = ParseStep(line, fail)) {
            step->line = lineNo;
            // A name in braces is captured by the wait-log it first comes in (a word of letters
            // and digits of the line it matches); later steps put it in.
            std::set<std::string> here;
            for (size_t i = 0; i < step->argument.size(); ++i) {
                size_t len = PlaceholderLength(step->argument, i);
                if (len == 0) continue;
                std::string name = step->argument.substr(i + 1, len - 2);
                if (!captured.count(name)) {
                    if (step->kind != InputScriptStep::Kind::WaitLog)
                        throw fail("'{" + name + "}' is not captured by an earlier wait-log");
                    if (!here.insert(name).second) throw fail("'{" + name + "}' is captured twice in one text");
                }
                i += len - 1;
            }
            captured.insert(here.begin(), here.end());
            const int index = static_cast<int>(script.steps_.size());
            if (step->kind == InputScriptStep::Kind::Repeat) {
                if (openRepeat >= 0)
                    throw fail("a repeat block cannot hold another one (the block of line " +
                               std::to_string(script.steps_[static_cast<size_t>(openRepeat)].line) + " has no until yet)");
                openRepeat = index;
                capturedBefore = captured;
            } else if (step->kind == InputScriptStep::Kind::Until) {
                if (openRepeat < 0) throw fail("'until' closes no repeat block");
                for (size_t i = 0; i < step->argument.size(); ++i) {
                    if (size_t len = PlaceholderLength(step->argument, i); len > 0) {
                        std::string name = step->argument.substr(i + 1, len - 2);
                        if (!capturedBefore.count(name))
                            throw fail("'{" + name + "}' in an until must be captured before its repeat block");
                        i += len - 1;
                    }
                }
                auto& opening = script.steps_[static_cast<size_t>(openRepeat)];
                const bool hasEvents = !script.events_.empty() && script.events_.back().block > openRepeat;
                if (index == openRepeat + 1 && !hasEvents)
                    throw fail("the repeat block of line " + std::to_string(opening.line) + " is empty");
                opening.partner = index;
                step->partner = openRepeat;
                openRepeat = -1;
            }
            script.steps_.push_back(std::move(*step));
            if (eol == text.size()) break;
            continue;
        }
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        auto t = Tokens(line);
        if (t.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        InputScriptEvent e;
        e.line = lineNo;
        e.block = static_cast<int>(script.steps_.size());
        long long frame = 0;
        if (!ParseWhole(t[0], frame) || frame < 0 || frame > kMaxFrame)
            throw fail("the line must start with a frame number (0 to " + std::to_string(kMaxFrame) + "), not '" +
                       Shown(t[0]) + "'");
        e.frame = static_cast<int>(frame);
        if (!script.events_.empty() && script.events_.back().block == e.block && script.events_.back().frame > e.frame)
            throw fail("frame " + std::to_string(e.frame) + " comes before frame " +
                       std::to_string(script.events_.back().frame) + " of line " +
                       std::to_string(script.events_.back().line) +
                       ": within a block the frames never go back (after a step they count from its end)");
        if (t.size() < 2) throw fail("an event is missing after the frame number");
        std::string_view kind = t[1];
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
            throw fail("unknown event '" + Shown(kind) +
                       "' (key, stick, button, pointer or vstick; a step starts the line without a frame)");
        }
        script.events_.push_back(e);
        if (eol == text.size()) break;
    }
    if (openRepeat >= 0)
        throw InputScriptError(src, script.steps_[static_cast<size_t>(openRepeat)].line,
                               "the repeat block has no until line: repeat <passes>, its events and steps, until \"<text>\"");
    std::stable_sort(script.events_.begin(), script.events_.end(), [](const InputScriptEvent& a, const InputScriptEvent& b) {
        return a.block != b.block ? a.block < b.block : a.frame < b.frame;
    });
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

Camera* InputScriptWorld::AimCamera() { return Camera::main(); }

bool InputScriptWorld::ObjectSteered(GameObject&) { return false; }

bool InputScriptStep::steers() const { return kind == Kind::WalkTo || kind == Kind::WalkOnto || kind == Kind::AimAt; }

bool InputScript::UsesSteering() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const InputScriptStep& s) {
        return s.steers() || s.kind == InputScriptStep::Kind::KeepClear || s.kind == InputScriptStep::Kind::KeepUpright;
    });
}

bool InputScript::UsesTouch() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const InputScriptEvent& e) { return e.kind == InputScriptEvent::Kind::Pointer && !e.mouse; });
}

// ---------------------------------------------------------------- playing

InputScriptPlayer::InputScriptPlayer(InputSystem& system, InputScript script)
    : system_(system.weak_from_this()), script_(std::move(script)) {
    using K = InputScriptEvent::Kind;
    if (script_.Uses(K::Stick) || script_.Uses(K::Button) || script_.UsesSteering())
        gamepadId_ = system.AddGamepad("ScriptedGamepad").deviceId();
    if (script_.UsesTouch()) touchscreenId_ = system.AddTouchscreen("ScriptedTouchscreen").deviceId();
    if (script_.Uses(K::VirtualStick)) stick_ = system.AcquireVirtualControl("<Gamepad>/leftStick");
    bool waitsForLog = std::any_of(script_.steps().begin(), script_.steps().end(), [](const InputScriptStep& s) {
        return s.kind == InputScriptStep::Kind::WaitLog || s.kind == InputScriptStep::Kind::Until;
    });
    if (waitsForLog) {
        // The sink lives exactly as long as the player (removed in the destructor).
        sink_ = Log::AddSink([this](const LogLine& line) {
            if (!untilSeen_ && !untilText_.empty()) {
                untilSeen_ = untilPatterned_ ? untilPattern_.Search(line.text)
                                             : line.text.find(untilText_) != std::string::npos;
            }
            if (logSeen_) {
                // After the line: the next wait-log's, even when it comes in the same frame.
                if (pending_.size() < kMaxPendingLines) pending_.push_back({line.text, Time::frameCount()});
                return;
            }
            Watch(line.text, Time::frameCount());
        });
    }
    WatchNextLog();
}

void InputScriptPlayer::Watch(const std::string& text, int frame) {
    if (logSeen_ || watchText_.empty()) return;
    if (watchPatterned_) {
        if (!watchPattern_.Search(text, &watchWords_)) return;
        for (size_t k = 0; k < watchNames_.size() && k < watchWords_.size(); ++k) captured_[watchNames_[k]] = watchWords_[k];
    } else if (text.find(watchText_) == std::string::npos) {
        return;
    }
    logSeen_ = true;
    logFrame_ = frame;
}

InputScriptPlayer::~InputScriptPlayer() {
    if (sink_ != 0) Log::RemoveSink(sink_);
}

void InputScriptPlayer::WatchNextLog() {
    logSeen_ = false;
    watchText_.clear();
    watchPattern_.Clear();
    watchPatterned_ = false;
    watchNames_.clear();
    argument_.clear();
    const auto& steps = script_.steps();
    if (step_ >= steps.size()) return;
    const InputScriptStep& step = steps[step_];
    // The names captured by earlier steps, put in; for a wait-log, the names it captures and its
    // wildcards make it a pattern.
    LogTextPattern& pattern = watchPattern_;
    bool patterned = false;
    const std::string& text = step.argument;
    for (size_t i = 0; i < text.size();) {
        size_t len = PlaceholderLength(text, i);
        if (len > 0) {
            std::string name = text.substr(i + 1, len - 2);
            // Inside a repeat block its own captures capture anew on each pass.
            auto first = bodyNames_.find(name);
            const bool recaptured = !untilText_.empty() && first != bodyNames_.end() && first->second == step_;
            if (auto it = bound_.find(name); it != bound_.end() && !recaptured) {
                argument_ += it->second;
                pattern.AddText(it->second);
            } else {  // captured here (the parser allows no other case)
                argument_ += text.substr(i, len);
                pattern.AddWord();
                watchNames_.push_back(name);
                patterned = true;
            }
            i += len;
            continue;
        }
        if (step.kind == InputScriptStep::Kind::WaitLog && text[i] == '*') {
            pattern.AddAny();
            patterned = true;
        } else {
            pattern.AddText(std::string_view(text).substr(i, 1));
        }
        argument_ += text[i++];
    }
    // The lines logged after the one the step before waited for: a later wait-log's line among them counts.
    std::vector<std::pair<std::string, int>> after;
    after.swap(pending_);
    if (step.kind != InputScriptStep::Kind::WaitLog) return;
    watchText_ = argument_;
    watchPatterned_ = patterned;
    for (size_t k = 0; k < after.size(); ++k) {
        Watch(after[k].first, after[k].second);
        // The lines after this one's are the next wait-log's.
        if (logSeen_) pending_.assign(after.begin() + static_cast<std::ptrdiff_t>(k) + 1, after.end());
        if (logSeen_) break;
    }
}

void InputScriptPlayer::WatchUntil(const InputScriptStep& until) {
    // The until's text with the names captured so far put in; "*" matches any text.
    untilText_.clear();
    untilPattern_.Clear();
    untilPatterned_ = false;
    untilSeen_ = false;
    LogTextPattern& pattern = untilPattern_;
    bool patterned = false;
    const std::string& text = until.argument;
    for (size_t i = 0; i < text.size();) {
        if (size_t len = PlaceholderLength(text, i); len > 0) {
            auto it = bound_.find(text.substr(i + 1, len - 2));
            const std::string value = it != bound_.end() ? it->second : text.substr(i, len);
            untilText_ += value;
            pattern.AddText(value);
            i += len;
            continue;
        }
        if (text[i] == '*') {
            pattern.AddAny();
            patterned = true;
        } else {
            pattern.AddText(std::string_view(text).substr(i, 1));
        }
        untilText_ += text[i++];
    }
    untilPatterned_ = patterned;
}

size_t InputScriptPlayer::FirstEventOfBlock(size_t block) const {
    const auto& events = script_.events();
    auto it = std::lower_bound(events.begin(), events.end(), static_cast<int>(block),
                               [](const InputScriptEvent& e, int b) { return e.block < b; });
    return static_cast<size_t>(it - events.begin());
}

namespace {

const char* StepWord(InputScriptStep::Kind kind) {
    switch (kind) {
        case InputScriptStep::Kind::WaitLog: return "wait-log";
        case InputScriptStep::Kind::WaitState: return "wait-state";
        case InputScriptStep::Kind::WaitActor: return "wait-actor";
        case InputScriptStep::Kind::WaitMove: return "wait-move";
        case InputScriptStep::Kind::Quit: return "quit";
        case InputScriptStep::Kind::WalkTo: return "walk-to";
        case InputScriptStep::Kind::WalkOnto: return "walk-onto";
        case InputScriptStep::Kind::AimAt: return "aim-at";
        case InputScriptStep::Kind::Repeat: return "repeat";
        case InputScriptStep::Kind::Until: return "until";
        case InputScriptStep::Kind::KeepClear: return "keep-clear";
        case InputScriptStep::Kind::KeepUpright: return "keep-upright";
    }
    return "step";
}

// "3000±6 (2994 to 3006 frames)"
std::string StepWindow(const InputScriptStep& step) {
    return std::to_string(step.at) + "±" + std::to_string(step.tolerance) + " (" +
           std::to_string(step.at - step.tolerance) + " to " + std::to_string(step.at + step.tolerance) + " frames)";
}

// How long a timed step is watched: its window, and as long again after it (60 frames at least).
int StepLateWatch(const InputScriptStep& step) {
    const int end = step.at + step.tolerance;
    return end + std::max(end, 60);
}

bool Within(const Component& c, const GameObject& root) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// The middle of an object a walk-onto aims at: the centre of its first enabled 2D collider (or
// of one below it); with none, of its first enabled 3D collider as the view sees it (along z, a
// ball floating in a cup seen from above); none when it has no enabled collider.
std::optional<Vector2> MiddleOf(const GameObject& target) {
    for (const Collider2D* c : target.GetComponentsInChildren<Collider2D>()) {
        if (c->enabled()) {
            const Vector3 centre = c->bounds().center;
            return Vector2(centre.x, centre.y);
        }
    }
    for (const Collider* c : target.GetComponentsInChildren<Collider>()) {
        if (c->enabled()) {
            const Vector3 centre = c->bounds().center;
            return Vector2(centre.x, centre.y);
        }
    }
    return std::nullopt;
}

// How near a walk-onto ... away-from brings its mover to the place it aims at.
constexpr float kSpotSlack = 0.1f;

// The place a walk-onto ... away-from aims at: `distance` past the object's middle on the line
// from the middle of the object named `other` (or its place, with no collider) through it, as
// a person lines up a push of the object towards the other. None (and why) when the other is
// not there or lies on the object's middle.
std::optional<Vector2> SpotAwayFrom(const GameObject& target, const std::string& other, float distance, std::string& why) {
    const std::optional<Vector2> middle = MiddleOf(target);
    GameObject* from = GameObject::Find(other);
    if (!middle || !from) {
        why = middle ? "no active object has the name " + other : "it has no enabled collider to stand on";
        return std::nullopt;
    }
    const Vector3 q = from->transform().position();
    const Vector2 off = *middle - MiddleOf(*from).value_or(Vector2(q.x, q.y));
    if (off.magnitude() < 1e-4f) {
        why = "it lies on " + other + "'s middle: no side is away from it";
        return std::nullopt;
    }
    return *middle + off.normalized() * distance;
}

// Whether a point of the view's plane lies on a 3D collider seen along z: a sphere's disc, any
// other shape's bounds.
bool OnCollider3D(const Collider& c, const Vector2& p) {
    const Bounds b = c.bounds();
    if (dynamic_cast<const SphereCollider*>(&c)) return (p - Vector2(b.center.x, b.center.y)).magnitude() <= b.extents.x;
    return b.min().x <= p.x && p.x <= b.max().x && b.min().y <= p.y && p.y <= b.max().y;
}

// The main actor's enabled trigger colliders (its object's or below): what walks touch with.
std::vector<Collider2D*> ActorTriggers(const GameObject& actor) {
    std::vector<Collider2D*> triggers;
    for (Collider2D* c : actor.GetComponentsInChildren<Collider2D>()) {
        if (c->isTrigger() && c->enabled()) triggers.push_back(c);
    }
    return triggers;
}

}  // namespace

void InputScriptPlayer::Fail(const InputScriptStep& step, const std::string& why) {
    failed_ = true;
    // (A step with no text or object, wait-move, names none.)
    Log::Error(script_.source() + ":" + std::to_string(step.line) + ": " + StepWord(step.kind) +
               (argument_.empty() ? std::string() : " \"" + argument_ + "\"") + " failed: " + why);
    Application::Quit(1);
}

bool InputScriptPlayer::FailUnfinishedStep() {
    if (failed_ || step_ >= script_.steps().size()) return false;
    const InputScriptStep& step = script_.steps()[step_];
    failed_ = true;
    const std::string& argument = stepStart_ >= 0 ? argument_ : step.argument;
    Log::Error(script_.source() + ":" + std::to_string(step.line) + ": " + StepWord(step.kind) +
               (argument.empty() ? std::string() : " \"" + argument + "\"") + " failed: the run ended while it waited");
    return true;
}

void InputScriptPlayer::Steer(InputSystem& system, const Vector2& direction) {
    wanted_ = direction;
    if (!dodging_) SetStick(direction);
}

void InputScriptPlayer::SetStick(const Vector2& direction) { steering_ = direction; }

// The stick as the steps and the rules left it, sent once the frame's steps and rules are through
// (and before each of the script's events, in the script's order): a step that steers and a rule
// that takes the stick over in the same frame (keep-clear, keep-upright), or a step that ends and
// the next that steers at once, would otherwise hand the game two stick values in one update, its
// actions seeing a direction (a press of the stick to one side) never held.
void InputScriptPlayer::SendStick(InputSystem& system) {
    if (steering_ == sent_) return;
    sent_ = steering_;
    if (Gamepad* g = gamepad()) system.QueueStick(*g, true, steering_);
}

namespace {

// Whether a whole name matches a pattern in which "*" stands for any text.
bool NameMatches(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The x of every active object below `t` (itself included) whose name matches.
void CollectMatchingX(const Transform& t, std::string_view pattern, std::vector<float>& out) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    if (NameMatches(object.name(), pattern)) out.push_back(t.position().x);
    for (const Transform* child : t.children()) CollectMatchingX(*child, pattern, out);
}

}  // namespace

void InputScriptPlayer::KeepUpright(InputSystem& system) {
    auto handBack = [&] {
        if (upright_) {
            upright_ = false;
            if (!dodging_) SetStick(wanted_);
        }
    };
    if (failed_ || uprightObject_.empty() || finished()) {
        if (finished()) uprightObject_.clear();
        handBack();
        return;
    }
    // What it sees: the object's tilt as it stood `late` frames ago, one slot a frame.
    const int frame = system.frameCount();
    const size_t slots = static_cast<size_t>(uprightLate_) + 1;
    if (uprightSeen_.size() != slots) {
        uprightSeen_.assign(slots, 0.0f);
        uprightSeenFrame_.assign(slots, -1);
    }
    GameObject* object = GameObject::Find(uprightObject_);
    const size_t slot = static_cast<size_t>(frame) % slots;
    uprightSeenFrame_[slot] = object ? frame : -1;
    if (object) {
        float tilt = object->transform().eulerAngles().z;
        if (tilt > 180.0f) tilt -= 360.0f;
        uprightSeen_[slot] = tilt;
    }
    const int seenFrame = frame - uprightLate_;
    const size_t seenSlot = static_cast<size_t>(std::max(seenFrame, 0)) % slots;
    if (dodging_ || seenFrame < uprightSince_ || uprightSeenFrame_[seenSlot] != seenFrame) {
        handBack();
        return;
    }
    // Leans against the tilt: fully at `by` degrees, less below (a counter-clockwise tilt, the
    // top gone left, is leant against to the right).
    const float x = std::clamp(uprightSeen_[seenSlot] / uprightBy_, -1.0f, 1.0f);
    upright_ = true;
    SetStick(Vector2(x, wanted_.y));
}

void InputScriptPlayer::KeepClear(InputSystem& system) {
    auto handBack = [&] {
        if (dodging_) {
            dodging_ = false;
            SetStick(wanted_);
        }
        blockedSides_ = 0;
        dodgeSide_ = 0;
    };
    if (failed_ || clearPattern_.empty() || finished()) {
        if (finished()) clearPattern_.clear();
        handBack();
        return;
    }
    GameObject* mover = clearMover_.empty() ? (world_ ? world_->MainActor() : nullptr) : GameObject::Find(clearMover_);
    if (!mover || !mover->activeInHierarchy()) {
        handBack();
        return;
    }
    const float x = mover->transform().position().x;
    const float d = clearDistance_;
    // What it sees: the matching objects as they stood `late` frames ago (a person's reaction
    // time), kept frame by frame in a ring of slots.
    const int frame = system.frameCount();
    const size_t slots = static_cast<size_t>(clearLate_) + 1;
    if (clearSeen_.size() != slots) {
        clearSeen_.assign(slots, {});
        clearSeenFrame_.assign(slots, -1);
    }
    const size_t slot = static_cast<size_t>(frame) % slots;
    clearSeen_[slot].clear();
    clearSeenFrame_[slot] = frame;
    detail::ForEachLoadedRoot([&](GameObject& root) {
        CollectMatchingX(root.transform(), clearPattern_, clearSeen_[slot]);
        return true;
    });
    const size_t seenSlot = static_cast<size_t>(std::max(frame - clearLate_, 0)) % slots;
    static const std::vector<float> kNothing;
    const std::vector<float>& seen =
        clearSeenFrame_[seenSlot] == frame - clearLate_ && frame - clearLate_ >= clearSince_ ? clearSeen_[seenSlot] : kNothing;
    // The free places nearest on either side: past every matching object that lies nearer than
    // the distance to the mover's place or to the place found so far.
    auto freePlace = [&](float side) {
        float at = x;
        for (bool moved = true; moved;) {
            moved = false;
            for (float o : seen) {
                const float past = o + side * d;
                if (std::abs(o - at) < d && (past - at) * side > 0) {  // (only ever further: it ends)
                    at = past;
                    moved = true;
                }
            }
        }
        return at;
    };
    const float left = freePlace(-1), right = freePlace(+1);
    if (left == x) {  // none nearer than the distance
        // Follow: while no step steers and none lies nearer than the distance to the way, towards
        // the object's place, from more than a quarter of the distance away sideways, until
        // within an eighth or past it.
        GameObject* followed = clearFollow_.empty() ? nullptr : GameObject::Find(clearFollow_);
        if (followed && wanted_ == Vector2()) {
            const float off = followed->transform().position().x - x;
            const bool going = dodging_ && dodgeSide_ == 0;
            const float lo = x + std::min(off, 0.0f) - d, hi = x + std::max(off, 0.0f) + d;
            const bool wayFree = std::none_of(seen.begin(), seen.end(), [&](float o) { return lo < o && o < hi; });
            if (wayFree && (going ? std::abs(off) > d / 8 && off * steering_.x > 0 : std::abs(off) > d / 4)) {
                blockedSides_ = 0;
                dodging_ = true;
                dodgeSide_ = 0;
                SetStick(Vector2(off > 0 ? 1.0f : -1.0f, 0));
                return;
            }
        }
        handBack();
        return;
    }
    // A push that leaves the mover where it stood (three frames running: the stick needs a frame
    // or two to tell) finds that side shut.
    if (dodging_ && dodgeSide_ != 0) {
        dodgeStill_ = std::abs(x - dodgeLastX_) < 1e-4f ? dodgeStill_ + 1 : 0;
        if (dodgeStill_ >= 3) {
            blockedSides_ |= dodgeSide_ < 0 ? 1 : 2;
            dodgeStill_ = 0;
        }
    }
    const bool leftShut = (blockedSides_ & 1) != 0, rightShut = (blockedSides_ & 2) != 0;
    int side = x - left <= right - x ? -1 : +1;
    // Keeps its way unless the other is nearer by more than the distance (a new object on it).
    if (dodgeSide_ != 0 && side != dodgeSide_) {
        const float kept = dodgeSide_ < 0 ? x - left : right - x, other = dodgeSide_ < 0 ? right - x : x - left;
        if (kept <= other + d) side = dodgeSide_;
    }
    if (side < 0 && leftShut && !rightShut) side = +1;
    if (side > 0 && rightShut && !leftShut) side = -1;
    if (side != dodgeSide_) dodgeStill_ = 0;
    dodgeSide_ = side;
    dodgeLastX_ = x;
    dodging_ = true;
    SetStick(Vector2(static_cast<float>(side), 0));
}

bool InputScriptPlayer::MovedSinceSeen(GameObject& watched) {
    const Vector3 p = watched.transform().position();
    const Quaternion r = watched.transform().rotation();
    if (moveActor_ != &watched) {
        // First seen steered: where it stands now is what a move is measured from.
        moveActor_ = &watched;
        movePosition_ = p;
        moveRotation_ = r;
        return false;
    }
    return (p - movePosition_).magnitude() > kMoveSlack || Quaternion::Angle(r, moveRotation_) > kTurnSlack;
}

bool InputScriptPlayer::StepDone(const InputScriptStep& step, std::string& why) {
    using SK = InputScriptStep::Kind;
    if (step.kind == SK::WaitLog) {
        why = "no log line held the text";
        return logSeen_;
    }
    if (!world_) {
        why = "the game's side of the steps (state, main actor) is not set";
        failed_ = true;  // told at once: waiting cannot help
        return false;
    }
    if (step.kind == SK::WaitState) {
        why = "the running level's state machine was never in that state";
        return world_->IsInState(argument_) || world_->WatchedStateEntries() > 0;
    }
    if (step.kind == SK::WaitActor) {
        GameObject* actor = world_->MainActor();
        why = actor ? "the main actor was " + actor->name() + (actor->activeInHierarchy() ? "" : " (inactive)") : "there was no main actor";
        return actor && actor->activeInHierarchy() && actor->name() == argument_;
    }
    if (step.kind == SK::WaitMove && !step.steerer.empty()) {
        // Steered by an input of its own: watched while that input takes the direction.
        GameObject* steerer = GameObject::Find(step.steerer);
        const bool steered = steerer && world_->ObjectSteered(*steerer);
        GameObject* watched = steered ? GameObject::Find(argument_) : nullptr;
        if (!watched) {
            why = !steerer     ? "no active object has the name " + step.steerer
                  : steered    ? "no active object has that name while " + step.steerer + " had its input on"
                  : moveActor_ ? "it did not move while " + step.steerer + " had its input on"
                               : step.steerer + " never had its input on";
            moveActor_ = nullptr;
            return false;
        }
        why = "it did not move while " + step.steerer + " had its input on";
        return MovedSinceSeen(*watched);
    }
    if (step.kind == SK::WaitMove) {
        GameObject* actor = world_->MainActor();
        if (!actor || !actor->activeInHierarchy() || !world_->MainActorSteered()) {
            // Not steered (or another actor now): it starts again once it is.
            why = moveActor_ ? "the main actor did not move while its input was on"
                  : actor    ? "the main actor (" + actor->name() + ") never had its input on"
                             : "there was no main actor";
            moveActor_ = nullptr;
            return false;
        }
        GameObject* watched = actor;
        if (!argument_.empty()) {
            watched = GameObject::Find(argument_);
            if (!watched) {
                why = "no active object has that name while the main actor (" + actor->name() + ") had its input on";
                moveActor_ = nullptr;
                return false;
            }
        }
        if (moveActor_ != watched) {
            why = "it did not move while the main actor's input was on";
            return MovedSinceSeen(*watched);
        }
        why = argument_.empty() ? "the main actor (" + actor->name() + ") did not move while its input was on"
                                : "it did not move while the main actor (" + actor->name() + ") had its input on";
        return MovedSinceSeen(*watched);
    }
    Camera* camera = step.kind == SK::AimAt ? world_->AimCamera() : nullptr;
    if (step.kind == SK::AimAt && !camera) {
        why = "there is no main camera";
        return false;
    }
    GameObject* target = GameObject::Find(argument_);
    if (!target) {
        why = "no active object has that name";
        return false;
    }
    if (step.kind == SK::WalkOnto && !step.mover.empty()) {
        GameObject* mover = GameObject::Find(step.mover);
        if (!mover) {
            why = "no active object has the name " + step.mover;
            return false;
        }
        if (!MiddleOf(*target)) {
            why = "it has no enabled collider to stand on";
            return false;
        }
        const Vector3 p = mover->transform().position();
        if (!step.awayFrom.empty()) {
            const std::optional<Vector2> spot = SpotAwayFrom(*target, step.awayFrom, step.distance, why);
            if (!spot) return false;
            why = step.mover + " never came to its place past it, away from " + step.awayFrom;
            return (Vector2(p.x, p.y) - *spot).magnitude() <= kSpotSlack;
        }
        why = step.mover + " never came onto it";
        bool has2D = false;
        for (Collider2D* c : target->GetComponentsInChildren<Collider2D>()) {
            if (!c->enabled()) continue;
            has2D = true;
            if (c->OverlapPoint(Vector2(p.x, p.y))) return true;
        }
        if (has2D) return false;
        // No 2D collider: its 3D ones, as the view sees them.
        for (const Collider* c : target->GetComponentsInChildren<Collider>()) {
            if (c->enabled() && OnCollider3D(*c, Vector2(p.x, p.y))) return true;
        }
        return false;
    }
    if (step.kind == SK::WalkTo || step.kind == SK::WalkOnto) {
        GameObject* actor = world_->MainActor();
        if (!actor) {
            why = "there is no main actor";
            return false;
        }
        if (step.kind == SK::WalkOnto) {
            const std::optional<Vector2> middle = MiddleOf(*target);
            if (!middle) {
                why = "it has no enabled collider to stand on";
                return false;
            }
            why = "the main actor's trigger never covered its middle";
            for (Collider2D* a : ActorTriggers(*actor)) {
                if (a->OverlapPoint(*middle)) return true;
            }
            return false;
        }
        why = "the main actor's trigger never touched it";
        auto theirs = target->GetComponentsInChildren<Collider2D>();
        for (Collider2D* a : ActorTriggers(*actor)) {
            for (Collider2D* b : theirs) {
                if (b != a && b->enabled() && a->IsTouching(*b)) return true;
            }
        }
        return false;
    }
    if (step.across) {
        why = "the view's centre line never passed through it";
        if (!camera->orthographic()) {
            for (const Collider* c : target->GetComponentsInChildren<Collider>()) {
                if (!c->enabled()) continue;
                // The corners in the camera's space (a box's own, turned with it; else its
                // bounds'): some on each side of its centre line.
                const Bounds b = c->bounds();
                Vector3 lo = b.min(), hi = b.max();
                const auto* box = dynamic_cast<const BoxCollider*>(c);
                if (box) {
                    lo = box->center() - box->size() * 0.5f;
                    hi = box->center() + box->size() * 0.5f;
                }
                float left = std::numeric_limits<float>::infinity(), right = -left;
                for (int k = 0; k < 8; ++k) {
                    Vector3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
                    if (box) corner = box->transform().TransformPoint(corner);
                    const float x = camera->transform().InverseTransformPoint(corner).x;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                return camera->transform().InverseTransformPoint(b.center).z > 0 && left <= 0 && right >= 0;
            }
            return false;
        }
        const float x = camera->transform().position().x;
        for (Collider2D* c : target->GetComponentsInChildren<Collider2D>()) {
            if (!c->enabled()) continue;
            const Bounds b = c->bounds();
            if (b.min().x <= x && x <= b.max().x) return true;
        }
        return false;
    }
    why = "the view's centre never lay on it";
    if (!camera->orthographic()) {
        const Ray ray(camera->transform().position(), camera->transform().forward());
        for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
            if (const Collider* c = hit.collider.get(); c && Within(*c, *target)) return true;
        }
        return false;
    }
    Vector3 c = camera->transform().position();
    for (Collider2D* hit : Physics2D::OverlapPointAll(Vector2(c.x, c.y), -1)) {
        if (Within(*hit, *target)) return true;
    }
    return false;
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
    PlaySteps(system);
    KeepClear(system);
    KeepUpright(system);
    SendStick(system);
}

void InputScriptPlayer::PlaySteps(InputSystem& system) {
    const int frame = system.frameCount();
    const auto& events = script_.events();
    const auto& steps = script_.steps();
    for (;;) {
        if (failed_) return;
        if (untilSeen_ && !untilText_.empty() && step_ < steps.size()) {
            // The until's line came: the block ends at once, the rest of its pass is left.
            size_t k = step_;
            while (k < steps.size() && steps[k].kind != InputScriptStep::Kind::Until) ++k;
            const size_t after = FirstEventOfBlock(k + 1);
            if (k != step_ || next_ < after) {
                if (stepStart_ >= 0 && steps[step_].steers()) Steer(system, Vector2());
                // What this pass pressed and would have let go later is let go now.
                if (k < steps.size()) ReleaseLeft(system, FirstEventOfBlock(static_cast<size_t>(steps[k].partner) + 1), next_, after);
                captured_.clear();
                step_ = k;
                next_ = std::max(next_, after);
                stepStart_ = -1;
                WatchNextLog();
            }
        }
        const int block = static_cast<int>(step_);
        while (next_ < events.size() && events[next_].block == block && base_ + events[next_].frame <= frame)
            Apply(system, events[next_++]);
        if (next_ < events.size() && events[next_].block == block) return;  // later events of this block
        if (step_ >= steps.size()) return;
        const InputScriptStep& step = steps[step_];
        if (step.kind == InputScriptStep::Kind::Repeat || step.kind == InputScriptStep::Kind::Until) {
            const bool again = step.kind == InputScriptStep::Kind::Until && !untilSeen_;
            const InputScriptStep& opening = step.kind == InputScriptStep::Kind::Repeat ? step : steps[static_cast<size_t>(step.partner)];
            if (again && passes_ >= opening.limit) {
                failed_ = true;
                Log::Error(script_.source() + ":" + std::to_string(opening.line) + ": repeat " + std::to_string(opening.limit) +
                           " failed: no log line held \"" + untilText_ + "\" (the until of line " + std::to_string(step.line) +
                           ") in " + std::to_string(passes_) + " passes");
                Application::Quit(1);
                return;
            }
            if (step.kind == InputScriptStep::Kind::Repeat) {
                WatchUntil(steps[static_cast<size_t>(step.partner)]);
                passes_ = 0;
            }
            if (step.kind == InputScriptStep::Kind::Repeat) {
                // The names first captured inside the block: captured anew on each pass.
                bodyNames_.clear();
                for (size_t k = step_ + 1; k < static_cast<size_t>(step.partner); ++k) {
                    if (steps[k].kind != InputScriptStep::Kind::WaitLog) continue;
                    const std::string& text = steps[k].argument;
                    for (size_t i = 0; i < text.size(); ++i) {
                        if (size_t len = PlaceholderLength(text, i); len > 0) {
                            std::string name = text.substr(i + 1, len - 2);
                            if (!bound_.count(name)) bodyNames_.emplace(std::move(name), k);
                            i += len - 1;
                        }
                    }
                }
            }
            if (step.kind == InputScriptStep::Kind::Repeat || again) {
                ++passes_;
                step_ = static_cast<size_t>(step.kind == InputScriptStep::Kind::Repeat ? step_ : static_cast<size_t>(step.partner)) + 1;
                next_ = FirstEventOfBlock(step_);
            } else {
                untilText_.clear();
                untilPattern_.Clear();
                untilPatterned_ = false;
                ++step_;
            }
            base_ = frame;
            stepStart_ = -1;
            WatchNextLog();
            continue;
        }
        if (step.kind == InputScriptStep::Kind::KeepUpright) {
            // A rule too: it ends in the frame it starts.
            uprightObject_ = step.distance > 0 ? argument_ : std::string();
            uprightBy_ = step.distance;
            uprightLate_ = step.late;
            uprightSince_ = frame;
            uprightSeenFrame_.assign(uprightSeenFrame_.size(), -1);
            ++step_;
            base_ = frame;
            stepStart_ = -1;
            WatchNextLog();
            continue;
        }
        if (step.kind == InputScriptStep::Kind::KeepClear) {
            // A rule for what follows, not a wait: it ends in the frame it starts.
            clearPattern_ = step.distance > 0 ? argument_ : std::string();
            clearDistance_ = step.distance;
            clearMover_ = step.mover;
            clearFollow_ = step.follow;
            clearLate_ = step.late;
            clearSince_ = frame;
            clearSeenFrame_.assign(clearSeenFrame_.size(), -1);
            blockedSides_ = 0;
            ++step_;
            base_ = frame;
            stepStart_ = -1;
            WatchNextLog();
            continue;
        }
        if (step.kind == InputScriptStep::Kind::Quit) {
            Log::Info(script_.source() + ":" + std::to_string(step.line) + ": quit");
            Application::Quit(0);
            // Nothing after it plays: the script is over.
            step_ = steps.size();
            next_ = events.size();
            return;
        }
        if (stepStart_ < 0) {
            stepStart_ = frame;
            moveActor_ = nullptr;
            if (step.kind == InputScriptStep::Kind::WaitState && world_) world_->WatchState(argument_);
        }
        std::string why;
        bool done = StepDone(step, why);
        if (done && step.timed()) {
            // The frame the step ends at, counted like the frames of the events after it: a
            // line logged in a frame's update is seen by the next frame's input update.
            const int came = (step.kind == InputScriptStep::Kind::WaitLog ? std::min(frame, logFrame_ + 1) : frame) - base_;
            const bool early = came < step.at - step.tolerance;
            if (early || came > step.at + step.tolerance) {
                Fail(step, "it came " + std::to_string(came) + " frames after the step before, " +
                               (early ? "before" : "after") + " its window " + StepWindow(step));
                return;
            }
        }
        if (done) {
            if (step.steers()) Steer(system, Vector2());
            for (auto& [name, value] : captured_) bound_[name] = value;
            captured_.clear();
            ++step_;
            base_ = frame;
            stepStart_ = -1;
            WatchNextLog();
            continue;
        }
        if (failed_) {
            Fail(step, why);
            return;
        }
        // A late one is still watched for a while, so that the error can say when it came.
        if (step.timed() && frame - base_ >= StepLateWatch(step)) {
            Fail(step, why + " within its window " + StepWindow(step) + ", nor " + std::to_string(StepLateWatch(step)) +
                           " frames after the step before");
            return;
        }
        if (!step.timed() && frame - stepStart_ >= step.limit) {
            Fail(step, why + " within " + std::to_string(step.limit) + " frames");
            Steer(system, Vector2());
            return;
        }
        if (step.steers()) {
            // Towards the object: from the main actor, or from the view's centre.
            GameObject* target = GameObject::Find(argument_);
            if (step.kind == InputScriptStep::Kind::WalkOnto) {
                // Onto its middle: from the middle of the main actor's trigger (the first one), so
                // that a trigger away from the actor's own place still comes to cover it; or from
                // the place of the object named to move.
                GameObject* actor = step.mover.empty() ? world_->MainActor() : GameObject::Find(step.mover);
                Vector2 direction;
                if (target && actor) {
                    const auto triggers = step.mover.empty() ? ActorTriggers(*actor) : std::vector<Collider2D*>();
                    const Vector3 at = triggers.empty() ? actor->transform().position() : triggers.front()->bounds().center;
                    const Vector3 p = target->transform().position();
                    Vector2 aim(p.x, p.y);
                    if (step.awayFrom.empty()) {
                        aim = MiddleOf(*target).value_or(aim);
                    } else {
                        std::string unused;
                        const std::optional<Vector2> spot = SpotAwayFrom(*target, step.awayFrom, step.distance, unused);
                        if (!spot) {
                            Steer(system, Vector2());
                            return;
                        }
                        aim = *spot;
                    }
                    const Vector2 d = aim - Vector2(at.x, at.y);
                    // (Onto a place: held still once there, not swung round it.)
                    const float slack = step.awayFrom.empty() ? 1e-3f : kSpotSlack / 2;
                    if (d.magnitude() > slack) direction = d.normalized();
                }
                Steer(system, direction);
                return;
            }
            Vector3 from;
            bool known = false;
            if (step.kind == InputScriptStep::Kind::WalkTo) {
                if (GameObject* actor = world_->MainActor()) {
                    from = actor->transform().position();
                    known = true;
                }
            } else if (Camera* camera = world_->AimCamera()) {
                from = camera->transform().position();
                known = true;
                if (target && !camera->orthographic()) {
                    // Turning the view: towards the object's place in the camera's own space (the
                    // centre of its first 3D collider, else its position).
                    Vector3 aim = target->transform().position();
                    for (const Collider* c : target->GetComponentsInChildren<Collider>()) {
                        if (c->enabled()) {
                            aim = c->bounds().center;
                            break;
                        }
                    }
                    Vector3 local = camera->transform().InverseTransformPoint(aim);
                    Vector2 flat(local.x, step.across ? 0.0f : local.y);
                    if (local.z < 0 && flat.magnitude() < 1e-3f) flat = Vector2(1, 0);
                    Steer(system, flat.magnitude() > 1e-3f ? flat.normalized() : Vector2());
                    return;
                }
            }
            Vector2 direction;
            if (target && known) {
                Vector3 d = target->transform().position() - from;
                Vector2 flat(d.x, step.kind == InputScriptStep::Kind::AimAt && step.across ? 0.0f : d.y);
                if (flat.magnitude() > 1e-3f) direction = flat.normalized();
            }
            Steer(system, direction);
        }
        return;
    }
}

namespace {

// Whether two events act on the same key, button, stick or pointer.
bool SameControl(const InputScriptEvent& a, const InputScriptEvent& b) {
    using K = InputScriptEvent::Kind;
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case K::Key: return a.key == b.key;
        case K::Button: return a.button == b.button;
        case K::Stick: return a.leftStick == b.leftStick;
        case K::Pointer: return a.mouse == b.mouse && (a.mouse || a.pointerId == b.pointerId);
        case K::VirtualStick: return true;
    }
    return false;
}

// Whether an event lets its control go (a key or button up, a pointer lifted, a stick centred);
// a pointer's move neither holds nor lets go.
std::optional<bool> Releases(const InputScriptEvent& e) {
    using K = InputScriptEvent::Kind;
    switch (e.kind) {
        case K::Key:
        case K::Button: return !e.down;
        case K::Stick:
        case K::VirtualStick: return e.value == Vector2();
        case K::Pointer:
            if (e.action == InputEvent::PointerAction::Move) return std::nullopt;
            return e.action == InputEvent::PointerAction::Up;
    }
    return std::nullopt;
}

}  // namespace

void InputScriptPlayer::ReleaseLeft(InputSystem& system, size_t passStart, size_t played, size_t end) {
    // Of the events left, [played, end), those that let go a control the pass's played events,
    // [passStart, played), left held: the first left event of each control, only.
    const auto& events = script_.events();
    for (size_t j = played; j < end; ++j) {
        const InputScriptEvent& e = events[j];
        if (Releases(e) != std::optional<bool>(true)) continue;
        bool earlier = false;
        for (size_t i = played; i < j && !earlier; ++i) earlier = SameControl(events[i], e) && Releases(events[i]).has_value();
        if (earlier) continue;
        for (size_t i = played; i-- > passStart;) {
            if (!SameControl(events[i], e)) continue;
            const std::optional<bool> lets = Releases(events[i]);
            if (!lets) continue;
            if (!*lets) Apply(system, e);
            break;
        }
    }
}

void InputScriptPlayer::Apply(InputSystem& system, const InputScriptEvent& e) {
    SendStick(system);  // the stick as the steps left it comes before the event, as the script has them
    using K = InputScriptEvent::Kind;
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

std::shared_ptr<InputScriptPlayer> PlayScript(InputSystem& system, InputScript script) {
    auto player = std::make_shared<InputScriptPlayer>(system, std::move(script));
    system.AddSource(player);
    return player;
}

}  // namespace engine
