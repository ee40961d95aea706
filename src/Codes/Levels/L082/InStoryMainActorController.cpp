/*
 * Turns move input into the opposite motion of the story world and keeps that world within its
 * height limits.
 */
#include "Codes/Levels/L082/InStoryMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"

namespace Codes::Levels::L082 {

using MorvLib::Core::Logger::D;
namespace InputActors = Modules::InputSystem::Actor::Base;

void InStoryMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    MorvLib::MVCContainer::Listen<Container::Event::NotifyReachGrandmaLimitArgs>(
        *this, [this](const Container::Event::NotifyReachGrandmaLimitArgs& e) { OnReachGrandmaLimit(e); });
    // The class reaches the input actor interface through its move interface, so the cast goes by
    // way of that one.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
}

void InStoryMainActorController::OnPerformMove(engine::Vector2 direction) {
    if (auto* mover = smoothMoverController.get()) mover->Move(direction * -1.0f);
}

// The cancel direction is passed on negated like a move, so the mover gets its last request in the
// same orientation.
void InStoryMainActorController::OnCancelMove(engine::Vector2 direction) {
    if (auto* mover = smoothMoverController.get()) mover->Move(direction * -1.0f);
}

void InStoryMainActorController::FixedUpdate() {
    engine::Vector3 p = transform().localPosition();
    const float y = p.y;
    if (p.y < hardlimitY.Min) p.y = hardlimitY.Min;
    if (p.y > hardlimitY.Max) p.y = hardlimitY.Max;
    // The position is written back just when the clamp changed it.
    if (p.y != y) transform().SetLocalPosition(p);
}

// The flag is merely stored for IsGrandmaLimitReached; it does not hold back movement here.
void InStoryMainActorController::OnReachGrandmaLimit(const Container::Event::NotifyReachGrandmaLimitArgs& e) {
    if (e.isReached) D::Info("stop moving");
    isGrandmaLimitReached = e.isReached;
    D::Info("InStoryMainActorController");
}

}  // namespace Codes::Levels::L082
