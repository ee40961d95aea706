/*
 * Turns log lines into what a console shows, with rich-text colour tags rewritten as ANSI escapes
 * when the output can take them. FormatLine joins a severity prefix to the text and, when colours
 * are on, sends the text through ToTerminalColors, which asks Escape to judge each opening tag.
 * ColorsWanted decides once from the terminal state and the environment. AddStdoutLogSink captures
 * that decision in a sink, so a later change to the environment has no effect on a sink already
 * registered.
 */
#include "engine/platform/Console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine::Console {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" into an escape; empty when the value has another form.
std::string Escape(std::string_view value) {
    // The sizes count the '#': 7 is "#RRGGBB", 9 is "#RRGGBBAA".
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return {};
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int hi = Hex(value[1 + i * 2]), lo = Hex(value[2 + i * 2]);
        if (hi < 0 || lo < 0) return {};
        // Two digits make one byte: "#FF8000" gives 255, 128 and 0.
        rgb[i] = hi * 16 + lo;
    }
    // The alpha digits must be valid hex, or the tag is left as text, but their value is dropped
    // because the escape has no place for it.
    if (value.size() == 9 && (Hex(value[7]) < 0 || Hex(value[8]) < 0)) return {};
    // White vanishes on a light terminal: near-white is the terminal's own text colour.
    if (rgb[0] >= 0xE0 && rgb[1] >= 0xE0 && rgb[2] >= 0xE0) return "\x1b[39m";
    return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]) + "m";
}
}  // namespace

std::string ToTerminalColors(std::string_view text) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>", kReset = "\x1b[39m";
    std::string out;
    out.reserve(text.size() + 16);
    // Escapes of the tags still open, innermost last. In
    // "<color=#FF0000>a<color=#0000FF>b</color>c</color>" the first closing tag emits red again
    // for "c", and the second empties the stack and emits the default colour.
    std::vector<std::string> open;
    size_t i = 0;
    while (i < text.size()) {
        // Near the end of the text compare sees fewer characters than the tag has, so a cut-off
        // tag is unequal and is copied as plain text.
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            size_t end = text.find('>', i + kOpen.size());
            if (end != std::string_view::npos) {
                std::string escape = Escape(text.substr(i + kOpen.size(), end - i - kOpen.size()));
                if (!escape.empty()) {
                    open.push_back(escape);
                    out += escape;
                    i = end + 1;
                    continue;
                }
            }
        } else if (!open.empty() && text.compare(i, kClose.size(), kClose) == 0) {
            open.pop_back();
            out += open.empty() ? std::string(kReset) : open.back();
            i += kClose.size();
            continue;
        }
        out += text[i++];
    }
    // A tag left open would otherwise colour whatever the terminal prints next.
    if (!open.empty()) out += kReset;
    return out;
}

bool StdoutIsTerminal() { return isatty(fileno(stdout)) == 1; }

bool ColorsWanted(bool terminal, const char* noColor, const char* term) {
    if (!terminal) return false;
    if (noColor && *noColor) return false;
    // An unset TERM does not rule colours out; only the exact value "dumb" does.
    return !(term && std::strcmp(term, "dumb") == 0);
}

bool ColorsWanted() { return ColorsWanted(StdoutIsTerminal(), std::getenv("NO_COLOR"), std::getenv("TERM")); }

std::string FormatLine(LogType type, std::string_view text, bool colors) {
    std::string_view prefix = Log::Prefix(type);
    if (!colors) {
        std::string line;
        line.reserve(prefix.size() + text.size());
        line.append(prefix).append(text);
        return line;
    }
    std::string shown = ToTerminalColors(text);
    // Escapes in the shown text mean the text brought colour tags of its own.
    bool ownColour = shown != text;
    const char* colour = nullptr;
    if (!ownColour && type == LogType::Error) colour = "\x1b[31m";
    if (!ownColour && type == LogType::Warning) colour = "\x1b[33m";
    std::string line;
    if (colour) {
        // The colour covers the bracketed severity; the blank after it stays plain.
        std::string_view tag = prefix.substr(0, prefix.size() - 1);
        line.append(colour).append(tag).append("\x1b[39m").append(prefix.substr(tag.size()));
    } else {
        line.append(prefix);
    }
    line += shown;
    return line;
}

void AddStdoutLogSink() {
    bool colors = ColorsWanted();
    Log::AddSink([colors](const LogLine& line) {
        std::string shown = FormatLine(line.type, line.text, colors);
        shown += '\n';
        // The line and its newline go out in one write by length, so a zero byte in the text does
        // not cut it short; the flush makes the line appear at once.
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fflush(stdout);
    });
}

}  // namespace engine::Console
