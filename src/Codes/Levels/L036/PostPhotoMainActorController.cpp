/*
 * Maps three presses of the right hand to feed commands and matching animator triggers. InitActor
 * must run first: it registers the actor for input and ties that input to the control mode.
 */
#include "Codes/Levels/L036/PostPhotoMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"

namespace Codes::Levels::L036 {

using Container::EPlayerControlType;

void PostPhotoMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(*this);
    Container::PostPhotoContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) {
        // The flag and the input component change together here, which is what lets IsInputOn
        // stand for the real state.
        inputOn_ = type == EPlayerControlType::RightHand;
        SwitchInputEnabled(inputOn_);
    });
}

void PostPhotoMainActorController::SetTrigger(const std::string& name) {
    // Without an animator the gesture is skipped, while the command sent before it still takes
    // effect.
    if (auto* a = rightHandAnimator.get()) a->SetTrigger(name);
}

void PostPhotoMainActorController::OnStartPerformUp(bool pressed) {
    if (!pressed) return;
    SendWhileLive(Container::Command::ScrollPostCommand(1));
    SetTrigger(upTriggerName);
}

void PostPhotoMainActorController::OnStartPerformDown(bool pressed) {
    if (!pressed) return;
    SendWhileLive(Container::Command::ScrollPostCommand(-1));
    SetTrigger(downTriggerName);
}

void PostPhotoMainActorController::OnStartPerformInteraction(bool pressed) {
    if (!pressed) return;
    SendWhileLive(Container::Command::LikePostCommand());
    SetTrigger(clickTriggerName);
}

}  // namespace Codes::Levels::L036
