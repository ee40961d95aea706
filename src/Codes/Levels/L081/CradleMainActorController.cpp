/*
 * Turns the player's horizontal input into physics on the cradle and reports its tilt to the
 * level's container. Input events only store a value; FixedUpdate applies it as torque in each
 * physics step, while a separate frame update sends the rotation. Stopping the player's control
 * switches off the input but not the reports.
 */
#include "Codes/Levels/L081/CradleMainActorController.h"

#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L081 {

namespace InputActors = Modules::InputSystem::Actor::Base;
using namespace Container::Command;

// Handles angles beyond one turn and negative ones, as fmod keeps the sign: 350 gives -10, -350
// gives 10, and 540 gives 180, which stays positive.
float CradleMainActorController::SignedRotation(float worldZDegrees) {
    float rotation = std::fmod(worldZDegrees, 360.0f);
    if (rotation < 0.0f) rotation += 360.0f;
    if (rotation > 180.0f) rotation -= 360.0f;
    return rotation;
}

void CradleMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAdamControlStopsArgs>(*this, [this] { OnAdamControlStops(); });
    cradleRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { BroadcastRotation(); });
}

void CradleMainActorController::OnPerformMove(engine::Vector2 input) { moveInputX = input.x; }
// Stores the input passed with the cancel, so the torque ends only if that is zero.
void CradleMainActorController::OnCancelMove(engine::Vector2 input) { moveInputX = input.x; }

void CradleMainActorController::OnAdamControlStops() { SwitchInputEnabled(false); }

void CradleMainActorController::BroadcastRotation() {
    const float rotation = SignedRotation(transform().eulerAngles().z);
    SendWhileLive(BroadcastCradleRotationCommand(rotation));
    SendWhileLive(ChangeIsShakingHardPropCommand(IsShakingHard(rotation)));
}

void CradleMainActorController::FixedUpdate() {
    auto* body = cradleRigidbody.get();
    // Without a body there is neither torque nor push, but the rotation is still broadcast.
    if (!body) return;
    body->AddTorque(-(moveInputX * shakeForce), engine::ForceMode2D::Force);
    const float x = transform().localPosition().x;
    if (x > maxX) body->AddForce({-bounceBackForce, 0.0f});
    if (x < minX) body->AddForce({bounceBackForce, 0.0f});
}

}  // namespace Codes::Levels::L081
