/*
 * Turns direction presses into pushes on a physics body: InitActor registers the actor for input
 * and switches input on, then each press handler passes a unit vector to ApplyCrotchForce.
 */
#include "Codes/Levels/L018/CarouselMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Levels::L018 {

void CarouselMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        // Going through IInputPressUpActor fixes which base path yields the IGameInputActor
        // pointer.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this)));
        input->SwitchInputEnabled(true);
    }
}

void CarouselMainActorController::OnStartPerformUp(bool isPressed) {
    if (isPressed) ApplyCrotchForce({0, 1});
}
void CarouselMainActorController::OnStartPerformDown(bool isPressed) {
    if (isPressed) ApplyCrotchForce({0, -1});
}
void CarouselMainActorController::OnStartPerformLeft(bool isPressed) {
    if (isPressed) ApplyCrotchForce({-1, 0});
}
void CarouselMainActorController::OnStartPerformRight(bool isPressed) {
    if (isPressed) ApplyCrotchForce({1, 0});
}

void CarouselMainActorController::ApplyCrotchForce(engine::Vector2 direction) {
    // The force is the unit vector times forceUnit: left with 1000 gives (-1000, 0).
    if (auto* body = crotch.get()) body->AddForce(direction * forceUnit, engine::ForceMode2D::Force);
}

}  // namespace Codes::Levels::L018
