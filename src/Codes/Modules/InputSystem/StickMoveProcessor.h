#pragma once
// StickMoveProcessor ("StickMove"): turns a stick's 2D value into a unit direction, or nothing
// inside the dead zone. The stick never gives a partial magnitude.
#include "engine/input/InputProcessor.h"

namespace Codes::Modules::InputSystem {

class StickMoveProcessor : public engine::InputProcessor {
public:
    static constexpr const char* kName = "StickMove";

    float deadZoneValue = 0.1f;

    ValueType valueType() const override { return ValueType::Vector2; }
    engine::Vector2 Process(engine::Vector2 value, const engine::InputControl* control) override;
    void DescribeParameters(engine::InputParameters& parameters) override;

    // Registers the processor with the input system under "StickMove" the first time it is
    // called; later calls do nothing.
    static void RegisterOnce();
};

}  // namespace Codes::Modules::InputSystem
