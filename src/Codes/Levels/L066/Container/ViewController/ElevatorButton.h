#pragma once
// One button of the car's panel: a floor button, Open, Close or Alarm. It shows whether it is lit
// by its sprite's colour (lit: a yellow), lights when the car or a hand presses it, goes dark
// when the car reaches its floor, and puts the starting panel back (only F12 lit) when the
// elevator game is reset. It decides nothing about the car.
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L066 {

class ElevatorButton : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(ElevatorButton)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color pressedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color normalColor{1, 1, 1, 1};
    ElevatorButtonType buttonType = ElevatorButtonType::F1;

    ElevatorButtonType ButtonType() const { return buttonType; }
    bool Pressed() const { return pressed; }

    // Lights an unlit button; a lit one stays as it is.
    void Press();
    // Lights an unlit button and puts it out `delay` seconds later; a lit one is left alone and
    // no later reset is scheduled.
    void PressAndDelayReset(float delay);
    void Reset();

    void Start() override;

private:
    void Light();
    void OnFloorChanged(int floor);
    void OnElevatorGameReset();

    bool pressed = false;
};

}  // namespace Codes::Levels::L066
