/*
 * Keeps Adam's body still from the start, turns stick input into thought requests and swaps his
 * head picture as the thoughts change. InitActor does the set-up; after that PerformMove sends
 * requests out through the container and OnSwitchingThought receives the change as an event, so
 * the two never call each other. The walk to the office is driven by callbacks handed to
 * MoveToTarget, which send the container's commands at its two ends.
 */
#include "Codes/Levels/L064/InterviewMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L064 {

using Modules::InteractableSystem::Utility::ActorAction;

void InterviewMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The mover and its spine controller are checked one after the other, so a missing one only
    // skips the hiding.
    if (auto* mover = moverController.get()) {
        if (auto* spine = mover->GetSpineController<Common::Characters::Spine::SpineBaseController>()) spine->HideSpineAnimObject();
    }
    Freeze();
    MorvLib::MVCContainer::Listen<Container::Event::OnSwitchingThoughtArgs>(
        *this, [this](const Container::Event::OnSwitchingThoughtArgs& e) { OnSwitchingThought(e); });
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

void InterviewMainActorController::Freeze() {
    if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
}

void InterviewMainActorController::PerformMove(engine::Vector2 move) {
    auto* model = Container::WaitInInterviewContainer::LiveModel();
    // Input that comes during a switch is dropped, not queued. With no live model the request
    // still goes out.
    if (model && model->IsSwitchingThought) return;
    const float length = move.magnitude();
    // A move of (3, 4) has length 5 and becomes (0.6, 0.8). Lengths up to 0.00001 give the zero
    // vector, which also avoids dividing by zero.
    const engine::Vector2 direction = length <= 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{move.x / length, move.y / length};
    Send<Container::Command::RandomThinkCommand>(direction);
}

void InterviewMainActorController::OnSwitchingThought(const Container::Event::OnSwitchingThoughtArgs& args) {
    // A pair without a head sprite leaves the present head in place.
    if (auto* head = adamHeadRenderer.get(); head && args.imagineHeadPair.head) head->SetSprite(args.imagineHeadPair.head);
}

void InterviewMainActorController::WalkInDoor() {
    if (auto* mover = moverController.get()) {
        if (auto* spine = mover->GetSpineController<Common::Characters::Spine::SpineBaseController>()) spine->ShowSpineAnimObject();
    }
    // The skeleton is on and the seated picture off before the move is asked for, so he does not
    // walk while still shown sitting.
    if (auto* seated = sitingAdamSprite.get()) seated->gameObject().SetActive(false);
    MoveToTarget(doorMoveTarget.get(), ActorAction::Bind(this, [this](engine::Transform*, auto*) { OnArrivedInOffice(); }), ActorAction(),
                 ActorAction::Bind(this, [this](engine::Transform*, auto*) { OnWalkToOfficeStarted(); }), ActorAction(), true);
}

void InterviewMainActorController::OnWalkToOfficeStarted() {
    Send<Container::Command::AdamWalkToOfficeCommand>();
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr);
    Freeze();
}

void InterviewMainActorController::OnArrivedInOffice() { Send<Container::Command::AdamIsInOfficeCommand>(); }

}  // namespace Codes::Levels::L064
