/*
 * Turns touches on desk objects into commands for the computers, the level state and the disk. A
 * button works in two steps: InteractWith flips toggled and marks it pressed, and the finger's
 * release sends the value flipped earlier. Subclasses hook into these steps through OnPressed and
 * OnReleased.
 */
#include "Codes/Levels/L067/Container/Interaction/ComputerInteractables.h"

#include <stdexcept>

#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::Interaction {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void ComputerButtonInteractable::OnInitialize() {
    WaitInOfficeInteractable::OnInitialize();
    toggled = initiallyToggled;
    // Kept from before the first push, so PushOut finds the true rest place even when the finger
    // lets go halfway through the push.
    if (auto* face = buttonFace.get()) buttonFaceRestPosition = face->localPosition();
    Listen<Event::NotifyReleaseFingerArgs>(*this, [this] { OnFingerReleased(); });
}

void ComputerButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitInOfficeInteractable::InteractWith(hit, actor);
    toggled = !toggled;
    PushIn();
    OnPressed();
}

void ComputerButtonInteractable::PushIn() {
    // Set before the scene references are checked, so a button without a face or target still
    // sends its command on release.
    pressed = true;
    auto* face = buttonFace.get();
    auto* target = pushTarget.get();
    if (!face || !target) return;
    // The target's local position is used for the face as it stands, so both need the same parent
    // space.
    tween::LocalMove(*face, target->localPosition(), buttonPushInOutTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*face);
}

void ComputerButtonInteractable::PushOut() {
    pressed = false;
    auto* face = buttonFace.get();
    if (!face) return;
    tween::LocalMove(*face, buttonFaceRestPosition, buttonPushInOutTweenTime).SetEase(engine::Ease::InQuad).SetTarget(*face);
}

void ComputerButtonInteractable::OnFingerReleased() {
    if (!pressed) return;
    // Runs before the command below, so Taylor's button sends the change to Main ahead of its
    // power value.
    OnReleased();
    PushOut();
    switch (buttonType) {
        case EButtonType::EjectTray: Send<Command::ToggleComputerTrayCommand>(toggled, computerOwner); return;
        case EButtonType::Power:
            Send<Command::ToggleComputerPowerCommand>(toggled, computerOwner);
            OnPressed();
            return;
    }
    throw std::out_of_range("buttonType");
}

void TaylorPowerButtonInteractable::OnInitialize() {
    ComputerButtonInteractable::OnInitialize();
    Listen<Event::NotifyTaylorPressesPowerArgs>(*this, [this] { OnTaylorPressesPower(); });
}

void TaylorPowerButtonInteractable::OnReleased() {
    // The press has already flipped toggled, so false means that this press switched the computer
    // off.
    if (!toggled) Send<Command::SwitchLevelStateCommand>(ELevelState::Main);
}

// Leaves pressed alone, so the next release of Adam's finger does not send the command a second
// time.
void TaylorPowerButtonInteractable::OnTaylorPressesPower() {
    toggled = !toggled;
    Send<Command::ToggleComputerPowerCommand>(toggled, computerOwner);
}

void DiskInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitInOfficeInteractable::InteractWith(hit, actor);
    if (diskGrabbed) return;
    // Set at the first touch, so the command and the achievement timer start once.
    diskGrabbed = true;
    if (auto* hand = grabHand.get()) hand->SetActive(true);
    Send<Command::SwitchHasDiskCommand>(true);
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [this] { UnlockDiskAchievement(); });
}

void DiskInteractable::UnlockDiskAchievement() { UnlockAchievement("L067_A1"); }

}  // namespace Codes::Levels::L067::Container::Interaction
