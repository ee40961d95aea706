#include "MorvLib/Core/Logger/D.h"

namespace MorvLib::Core::Logger {

void D::Info(std::string_view message, engine::Color colour) {
    if (!isDebugOpen) return;
    auto byte = [](float channel) { return static_cast<uint8_t>(static_cast<int>(channel * 255.0f)); };
    engine::Log::Info(engine::Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", byte(colour.r), byte(colour.g),
                                     byte(colour.b), message));
}

}  // namespace MorvLib::Core::Logger
