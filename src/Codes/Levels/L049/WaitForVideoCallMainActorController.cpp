/*
 * Drives the phone in the player's hand and decides when the call connects. Presses become camera
 * flips, flow events switch the view, and a per-frame count leads to the End trigger. The pumpkin
 * moment's show and hide events set one flag that blocks both presses and the connection.
 */
#include "Codes/Levels/L049/WaitForVideoCallMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L049 {

using FlowMachine::StateMachineDefaultDefines;
namespace Event = Container::Event;

void WaitForVideoCallMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // The casts choose the IGameInputActor base that is reached through IInputMoveActor.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    MorvLib::MVCContainer::Listen<Event::NotifyShowPumpkinHeadEventArgs>(*this, [this] { OnShowPumpkinHead(); });
    MorvLib::MVCContainer::Listen<Event::NotifyHidePumpkinHeadEventArgs>(*this, [this] { OnHidePumpkinHead(); });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateConnection(engine::Time::deltaTime()); });
}

void WaitForVideoCallMainActorController::FireTrigger(const std::string& trigger) {
    if (auto* a = animator.get()) a->SetTrigger(trigger);
}

void WaitForVideoCallMainActorController::OnInteractionEnter() {
    FireTrigger(callTrigger);
    if (auto* cam = cameraInteraction.get()) cam->gameObject().SetActive(true);
}

void WaitForVideoCallMainActorController::PerformInteraction(bool isPressed) {
    // The check stands before the base call, so during the pumpkin moment neither presses nor
    // releases reach the hand.
    if (isPumpkinHeadShown) return;
    AbstractHandMainActorController::PerformInteraction(isPressed);
    // Releases go to the base class only, so one press and release flips the camera once.
    if (!isPressed) return;
    FireTrigger(clickTrigger);
    Send<Container::Command::FlipCameraCommand>();
}

void WaitForVideoCallMainActorController::OnEndEnter() {
    if (auto* cam = cameraInteraction.get()) cam->SetFollow(nullptr);
}

void WaitForVideoCallMainActorController::UpdateConnection(float deltaTime) {
    if (hasConnected) return;
    elapsedTime += deltaTime;
    // Time keeps counting during a pumpkin moment; only the connection waits. If a moment runs
    // from 44.5 s to 45.8 s, the call becomes ready at 45 s and connects on the first update after
    // the moment ends.
    if (elapsedTime >= connectedTime)
        isCallReady = true;
    else if (!isCallReady)
        return;
    if (isPumpkinHeadShown) return;
    // Set before the trigger is sent, so nothing that follows from it can connect the call a
    // second time.
    hasConnected = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
    FireTrigger(connectedTrigger);
}

}  // namespace Codes::Levels::L049
