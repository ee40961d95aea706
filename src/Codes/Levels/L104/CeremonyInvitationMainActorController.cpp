/*
 * Carries the call from its set-up to its connection. A press comes in through PerformInteraction
 * and leaves as a filter command; time comes in through UpdateConnection and leaves as the "End"
 * trigger, and the flow's entry into that state returns to the same object as OnEndEnter.
 * InitActor has to run first, since it makes the registrations that both paths depend on.
 */
#include "Codes/Levels/L104/CeremonyInvitationMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L104/Container/ViewController/FaceDanceControllers.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L104 {

using FlowMachine::StateMachineDefaultDefines;

void CeremonyInvitationMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // The casts go by way of IInputMoveActor, so the pointer registered is the IGameInputActor of
    // that base.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateConnection(engine::Time::deltaTime()); });
}

void CeremonyInvitationMainActorController::FireTrigger(const std::string& trigger) {
    if (auto* a = animator.get()) a->SetTrigger(trigger);
}

void CeremonyInvitationMainActorController::PerformInteraction(bool pressed) {
    AbstractHandMainActorController::PerformInteraction(pressed);
    if (!pressed) return;
    Send<Container::Command::ChangeFilterCommand>();
    FireTrigger(clickTrigger);
}

void CeremonyInvitationMainActorController::PerformMove(engine::Vector2 direction) { AbstractHandMainActorController::PerformMove(direction); }

void CeremonyInvitationMainActorController::OnInteractionEnter() {
    FireTrigger(callTrigger);
    if (auto* cam = cameraInteraction.get()) cam->gameObject().SetActive(true);
}

void CeremonyInvitationMainActorController::OnEndEnter() {
    if (auto* cam = cameraInteraction.get()) cam->SetFollow(nullptr);
}

void CeremonyInvitationMainActorController::UpdateConnection(float deltaTime) {
    if (isConnected) return;
    callTimer += deltaTime;
    // A latch, so a dance can hold the call back without the time being lost: with 45 s set and a
    // dance running from 40 s to 50 s, the call connects on the first step after the dance.
    if (callTimer >= connectedTime) isConnectTimeReached = true;
    if (!isConnectTimeReached) return;
    auto* faces = adamVickeyFaceController.get();
    // With no face controller set there is nothing to wait for, and the call connects as soon as
    // the time is reached.
    if (faces && faces->IsInFaceDanceGame()) return;
    // Set ahead of the send, so a step run during it would return at the first line and not send
    // "End" twice.
    isConnected = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
    FireTrigger(connectedTrigger);
}

}  // namespace Codes::Levels::L104
