/*
 * Runs a level with one walker and one goal. Input callbacks store a direction that Update turns
 * into movement; a press at or past the goal's edge, or a timer, calls Reach, which sends the End
 * trigger to the flow.
 */
#include "Codes/Levels/LTestLevel/LTestLevel.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::LTestLevel {

void LTestLevelActor::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        input->SwitchInputEnabled(true);
    }
}

void LTestLevelActor::Update() {
    if (direction.x == 0 && direction.y == 0) return;
    engine::Vector3 p = transform().position();
    // Scaling by delta time keeps the speed independent of the frame rate: direction 1 held for
    // 0.5 s moves 0.5 units.
    p.x += direction.x * kSpeed * engine::Time::deltaTime();
    p.y += direction.y * kSpeed * engine::Time::deltaTime();
    transform().SetPosition(p);
}

void LTestLevelActor::OnStartPerformInteraction(bool isPressed) {
    auto* target = goal.get();
    // With goalX 1 a press at x 1.2 counts; y is not compared.
    if (isPressed && target && transform().position().x >= target->goalX) target->Reach();
}

void LTestLevelGoal::Start() {
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void LTestLevelGoal::OnInteractionEnter() {
    // Zero counts as set; the default of -1 starts no timer.
    if (reachAfterSeconds >= 0) engine::AttachTimer(*this, reachAfterSeconds, [this] { Reach(); });
}

void LTestLevelGoal::Reach() {
    Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End, flow.get());
}

}  // namespace Codes::Levels::LTestLevel
