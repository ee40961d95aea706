/*
 * Turns the player's input into box movement, photo commands or gallery commands, choosing by the
 * camera state held in the level's model. InitActor ties the actor to that state, to the end of a
 * photo and to the box's trigger contacts before it registers for input. Contacts and state
 * changes only update fields here, which later presses read: the current target, the photo lock
 * and the gallery switch.
 */
#include "Codes/Levels/L075/PhotoShootMainActorController.h"

#include <stdexcept>

#include "Codes/Levels/L075/Container/ViewController/CameraControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L075 {

namespace InputActors = Modules::InputSystem::Actor::Base;
using Container::ViewController::PhotoTargetLocator;
using MorvLib::Core::Logger::D;

void PhotoShootMainActorController::InitActor() {
    if (auto* model = Model()) model->CameraState.Subscribe(*this, [this](ECameraState s) { OnCameraStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishTakePhotoArgs>(*this, [this] { OnFinishTakePhoto(); });
    if (auto* box = photoTargetBox.get()) {
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* o) { OnPhotoTargetEnter(o); });
        engine::OnTriggerExit2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* o) { OnPhotoTargetExit(o); });
    }
    if (auto* input = GetInputController()) {
        // The class inherits several input interfaces, so the cast names IInputMoveActor as the
        // path to their shared base.
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
        input->SwitchInputEnabled(true);
    }
}

ECameraState PhotoShootMainActorController::CurrentCameraState() {
    auto* model = Model();
    // With no model the actor counts as Shooting, so the box can still be moved.
    return model ? model->CameraState.Value() : ECameraState::Shooting;
}

void PhotoShootMainActorController::PerformMove(engine::Vector2 direction) {
    switch (CurrentCameraState()) {
        case ECameraState::Shooting: AbstractHandMainActorController::PerformMove(direction); return;
        // Move input is dropped here, including the zero direction of a released control.
        case ECameraState::Managing: return;
    }
    throw std::out_of_range("cameraState");
}

void PhotoShootMainActorController::PerformInteraction(bool pressed) {
    switch (CurrentCameraState()) {
        case ECameraState::Shooting:
            AbstractHandMainActorController::PerformInteraction(pressed);
            // A press during the lock is ignored, not queued. A press over no target still sends
            // the command, with None, and takes the lock.
            if (pressed && !takePhotoLockout) {
                D::Info(engine::Format("L075: a photo of {0} is taken", PhotoTargetName(photoTarget)));
                SendWhileLive(Container::Command::TakePhotoCommand(photoTarget));
                takePhotoLockout = true;
            }
            return;
        case ECameraState::Managing:
            if (pressed) SendWhileLive(Container::Command::SelectGalleryOptionCommand());
            return;
    }
    throw std::out_of_range("cameraState");
}

void PhotoShootMainActorController::Navigate(bool pressed, engine::Vector2 direction) {
    // Only the press navigates; the release that follows it does nothing.
    if (pressed && enableGalleryNav) SendWhileLive(Container::Command::NavigateGalleryCommand(direction));
}

void PhotoShootMainActorController::OnCameraStateChanged(ECameraState state) {
    switch (state) {
        case ECameraState::Shooting: enableGalleryNav = false; return;
        case ECameraState::Managing:
            if (auto* mover = smoothMover.get()) {
                mover->StopImmediately();
                // The mover is given a zero direction here because PerformMove passes nothing on
                // to the base while Managing.
                mover->Move({0, 0});
            }
            enableGalleryNav = true;
            return;
    }
    throw std::out_of_range("cameraState");
}

void PhotoShootMainActorController::OnPhotoTargetEnter(engine::Collider2D* other) {
    if (!other) return;
    if (auto* locator = other->gameObject().GetComponent<PhotoTargetLocator>()) photoTarget = locator->photoTarget;
}

void PhotoShootMainActorController::OnPhotoTargetExit(engine::Collider2D* other) {
    // Colliders without a locator are skipped, so leaving other scenery does not clear the target.
    if (!other || !other->gameObject().GetComponent<PhotoTargetLocator>()) return;
    photoTarget = EPhotoTarget::None;
}

}  // namespace Codes::Levels::L075
