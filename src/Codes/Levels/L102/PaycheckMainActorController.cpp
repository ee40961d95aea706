/*
 * Passes the player's input on as minigame commands, but only while the live model's state is
 * Interaction; the state is read anew at each input, so a change takes effect at once.
 */
#include "Codes/Levels/L102/PaycheckMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Levels::L102 {

using Container::EMiniGameState;

void PaycheckMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
}

bool PaycheckMainActorController::InInteraction() {
    auto* model = Container::PaycheckContainer::LiveModel();
    // Without a live model this is false, so input is dropped.
    return model && model->MiniGameState.Value() == EMiniGameState::Interaction;
}

void PaycheckMainActorController::PerformMove(engine::Vector2 input) {
    if (InInteraction()) SendWhileLive(Container::Command::ChangeSelectionCommand(input));
}

void PaycheckMainActorController::PerformInteraction(bool pressed) {
    // Releases pass the same test, so one that comes after Interaction has ended is not sent.
    if (InInteraction()) SendWhileLive(Container::Command::InteractSelectionCommand(pressed));
}

}  // namespace Codes::Levels::L102
