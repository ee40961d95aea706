/*
 * Scales a 2D input value to length one outside a dead zone, and registers the type through a
 * function-local static, so load and later callers share one registration.
 */
#include "Codes/Modules/InputSystem/StickMoveProcessor.h"

namespace Codes::Modules::InputSystem {

engine::Vector2 StickMoveProcessor::Process(engine::Vector2 value, const engine::InputControl*) {
    const float m = value.magnitude();
    // With the default 0.1, (0.03, 0.04) gives zero, while (0.3, 0.4) gives (0.6, 0.8).
    if (m == 0.0f || m < deadZoneValue) return engine::Vector2::zero();
    return m > 0.00001f ? value / m : engine::Vector2::zero();
}

void StickMoveProcessor::DescribeParameters(engine::InputParameters& parameters) {
    parameters.Field("deadZoneValue", deadZoneValue);
}

void StickMoveProcessor::RegisterOnce() {
    static const bool registered = [] {
        engine::InputProcessors::Register<StickMoveProcessor>(kName);
        return true;
    }();
    (void)registered;
}

namespace {
// Registered when the game loads, before any action set names it.
const bool kRegisteredAtLoad = (StickMoveProcessor::RegisterOnce(), true);
}  // namespace

}  // namespace Codes::Modules::InputSystem
