/*
 * Gates a hand actor's input behind one flag: the move and interaction overrides drop their calls
 * until the event handler sets it, and forward to the base class afterwards. Setup runs the base
 * class first, then registers with the input, then subscribes to the event.
 */
#include "Codes/Levels/L000/TutorialMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Levels::L000 {

using Container::Event::NotifyEnableBasicInputEventArgs;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void TutorialMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        input->SwitchInputEnabled(true);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyEnableBasicInputEventArgs>::Create(this, &TutorialMainActorController::OnEnableBasicInput));
}

void TutorialMainActorController::OnEnableBasicInput(MorvLib::Module::SimpleEvent::Sender,
                                                     const NotifyEnableBasicInputEventArgs&) {
    // The flag comes first: a held direction that arrives through PerformMove would still be
    // dropped while it is false.
    isBasicInputEnabled = true;
    // A direction held through the lessons before moves the hand now, with no second press.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

void TutorialMainActorController::PerformMove(engine::Vector2 direction) {
    if (isBasicInputEnabled) AbstractHandMainActorController::PerformMove(direction);
}

void TutorialMainActorController::PerformInteraction(bool isPressed) {
    // The gate covers presses and releases alike, so before the event neither reaches the base
    // class.
    if (isBasicInputEnabled) AbstractHandMainActorController::PerformInteraction(isPressed);
}

}  // namespace Codes::Levels::L000
