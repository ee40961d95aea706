#include "MorvLib/Core/Logger/D.h"

#include <cstdint>

namespace MorvLib::Core::Logger {

std::string& D::KeptText() {
    thread_local std::string text;
    return text;
}

void D::Info(std::string_view message, engine::Color colour) {
    if (!isDebugOpen) return;
    // "<color=#RRGGBB>message</color>", written into a kept text: a line that fits the room an
    // earlier one took allocates nothing (the engine log copies it before a sink can log again).
    thread_local std::string line;
    static constexpr char kHex[] = "0123456789ABCDEF";
    line.assign("<color=#");
    for (float channel : {colour.r, colour.g, colour.b}) {
        const auto byte = static_cast<uint8_t>(static_cast<int>(channel * 255.0f));
        line.push_back(kHex[byte >> 4]);
        line.push_back(kHex[byte & 15]);
    }
    line.push_back('>');
    line.append(message);
    line.append("</color>");
    engine::Log::Info(line);
}

}  // namespace MorvLib::Core::Logger
