/*
 * Turns held input and hover into a steering command while the car game runs, and answers presses
 * with a scale pulse. InitActor registers the actor for move input and starts a per-frame check of
 * the model; that check calls UpdateSteering, which asks the hovered app item whether it is the
 * steer button.
 */
#include "Codes/Levels/L052/WaitForDownloadMainActorController.h"

#include "Codes/Levels/L052/Container/WebDownloadApp/WebDownloadApp.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052 {

namespace tween = engine::tween;

void WaitForDownloadMainActorController::InitActor() {
    AbstractMouseMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    // Model and flag are read anew each frame, so the game may start or stop without this
    // subscription being renewed.
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        auto* m = Model();
        if (m && m->CarGameRunning.Value()) UpdateSteering();
    });
}

void WaitForDownloadMainActorController::UpdateSteering() {
    auto* input = GetInputController();
    const bool steering = input && input->IsPressingInteraction() && IsHoveringSteerButton();
    Send<Container::Command::ChangeGameSteeringCommand>(steering);
}

bool WaitForDownloadMainActorController::IsHoveringSteerButton() {
    auto* item = GetHoveredComponent<Container::WebDownloadApp::WebAppClickableItem>();
    return item && item->IsHoverSteerButton();
}

void WaitForDownloadMainActorController::PerformInteraction(bool isPressed) {
    AbstractMouseMainActorController::PerformInteraction(isPressed);
    if (!isPressed) return;
    tween::Scale(transform(), clickScale, clickDownDuration);
    // The delay equals the first tween's length, so the two run back to back: by default 0.1 s
    // down, then 0.2 s up, 0.3 s in all.
    tween::Scale(transform(), 1.0f, clickUpDuration).SetEase(engine::Ease::OutBack).SetDelay(clickDownDuration);
}

}  // namespace Codes::Levels::L052
