#include "engine/platform/Console.h"

#include <unistd.h>

#include <cstdio>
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
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return {};
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int hi = Hex(value[1 + i * 2]), lo = Hex(value[2 + i * 2]);
        if (hi < 0 || lo < 0) return {};
        rgb[i] = hi * 16 + lo;
    }
    if (value.size() == 9 && (Hex(value[7]) < 0 || Hex(value[8]) < 0)) return {};
    return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]) + "m";
}
}  // namespace

std::string ToTerminalColors(std::string_view text) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>", kReset = "\x1b[39m";
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<std::string> open;
    size_t i = 0;
    while (i < text.size()) {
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
    if (!open.empty()) out += kReset;
    return out;
}

bool StdoutIsTerminal() { return isatty(fileno(stdout)) == 1; }

}  // namespace engine::Console
