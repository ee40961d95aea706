// Fuzz target: the input-script parser. A script either parses into events that keep the rules
// of the format (steps in order; within the events between two steps, whose frames count from the
// step before them, frames in order and in range; stick values from -1 to 1) or is refused with
// InputScriptError naming a line of the text. The texts of its wait-logs and untils, with their
// "*" and "{name}", are matched against the input's lines as the player matches log lines
// (LogTextPatternCheck.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "LogTextPatternCheck.h"
#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto script = engine::InputScript::Parse(text, "fuzz.txt");
        const auto& events = script.events();
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        const int steps = static_cast<int>(script.steps().size());
        int frame = 0;
        int block = 0;
        for (const auto& e : events) {
            if (e.block < block || e.block > steps) std::abort();
            if (e.block != block) frame = 0;  // the frames after a step count from that step
            block = e.block;
            if (e.frame < frame || e.frame < 0 || e.line < 1 || static_cast<size_t>(e.line) > lines) std::abort();
            frame = e.frame;
            using K = engine::InputScriptEvent::Kind;
            if (e.kind == K::Stick || e.kind == K::VirtualStick) {
                if (!(std::fabs(e.value.x) <= 1 && std::fabs(e.value.y) <= 1)) std::abort();
            }
            if (e.kind == K::Pointer && !(std::isfinite(e.position.x) && std::isfinite(e.position.y))) std::abort();
        }
        for (const auto& step : script.steps()) {
            using S = engine::InputScriptStep::Kind;
            if (step.kind != S::WaitLog && step.kind != S::Until) continue;
            size_t at = 0;
            for (int n = 0; n < 16 && at <= text.size(); ++n) {
                size_t eol = text.find('\n', at);
                if (eol == std::string_view::npos) eol = text.size();
                fuzz_check::CheckLogTextPattern(step.argument, text.substr(at, eol - at));
                at = eol + 1;
            }
        }
    } catch (const engine::InputScriptError& e) {
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (e.line() < 1 || static_cast<size_t>(e.line()) > lines) std::abort();
    }
    return 0;
}
