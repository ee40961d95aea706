/*
 * Turns touches on the car's door, door switch and window crank into commands, door tweens and
 * sounds. The door seen from above also reacts to events: one swings it open when Adam is not in
 * the car, another closes it behind him. Delays between command, rotation and sound are set by
 * timers, so the steps of one touch are spread over time.
 */
#include "Codes/Levels/L017/Container/Interaction/CarInteractables.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::Interaction {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void TopDownCarDoorInteractable::OnInitialize() {
    if (auto* door = carDoor.get()) door->SetLocalEulerAngles({0, 0, 0});
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(this, [this](Sender, const Event::NotifyIfInCarArgs& e) {
            // The reference is read again on each event, as the door may be gone by then. Only
            // isInCar false acts: the swing begins after 1 s and ends at 1.5 s.
            auto* door = carDoor.get();
            if (e.isInCar || !door) return;
            tween::LocalRotate(*door, carDoorOpenRotation, 0.5f).SetDelay(1.0f).SetEase(engine::Ease::OutExpo);
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCloseLeavingCarDoorArgs>::Create(this, [this](Sender, const Event::NotifyCloseLeavingCarDoorArgs&) {
            auto* door = carDoor.get();
            if (!door) return;
            // This close ends at -10 degrees, whereas CloseDoorBehindAdam ends at 0. The sound's
            // timer starts from the tween's start callback, which ties it to the movement and not
            // to the event.
            tween::LocalRotate(*door, {0, 0, -10}, 0.5f).SetDelay(0.1f).SetEase(engine::Ease::OutExpo).OnStart(*this, [this] {
                RxTimerExtension::AttachRxTimer(*this, 0.2f, [] { PlaySound(SoundEvent::L017_TopDown_Door_Close); });
            });
        }));
}

void TopDownCarDoorInteractable::InteractWith(const engine::RaycastHit2D& hit,
                                              Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // A disabled door ignores the touch before the base interaction or the command can run.
    if (!enabled()) return;
    WaitForTrafficInteractable::InteractWith(hit, actor);
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeIsInCarPropCommand(true));
    // Counted from the touch, the door starts closing at 1.5 s, the sound plays at 1.7 s and the
    // door is shut at 2 s.
    RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] { CloseDoorBehindAdam(); });
}

void TopDownCarDoorInteractable::CloseDoorBehindAdam() {
    auto* door = carDoor.get();
    // Without a door the sound is skipped along with the movement.
    if (!door) return;
    tween::LocalRotate(*door, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutExpo);
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [] { PlaySound(SoundEvent::L017_TopDown_Door_Close); });
}

void CarDoorSwitchInteractable::OnInitialize() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDisableCarDoorSwitchInteractionArgs>::Create(
                   this, [this](Sender, const Event::NotifyDisableCarDoorSwitchInteractionArgs&) { isInteractionDisabled = true; }));
}

void CarDoorSwitchInteractable::InteractWith(const engine::RaycastHit2D& hit,
                                             Modules::InteractableSystem::Actors::InteractableActor* actor) {
    if (isInteractionDisabled) return;
    WaitForTrafficInteractable::InteractWith(hit, actor);
    PlaySound(SoundEvent::L017_Door_Switch);
    // The negative punch makes the switch shrink briefly, like a pressed button, before its scale
    // returns.
    if (auto* s = doorSwitch.get()) tween::PunchScale(*s, {-0.15f, -0.15f, -0.15f}, 0.5f, 1, 1.0f);
    if (auto* door = carDoor.get()) tween::LocalRotate(*door, doorOpenRotation, 0.5f).SetEase(engine::Ease::OutCubic);
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeIsInCarPropCommand(false));
    auto* model = WaitForTrafficContainer::LiveModel();
    // The wait is fixed at the moment of the touch: the model's LeaveCarDuration, or 2 s if no
    // live model is found.
    RxTimerExtension::AttachRxTimer(*this, model ? model->LeaveCarDuration : 2.0f, [this] {
        // A duration of zero snaps the door shut with no visible swing.
        if (auto* door = carDoor.get()) tween::LocalRotate(*door, {0, 0, 0}, 0.0f);
    });
}

void WindowCrankInteractable::InteractWith(const engine::RaycastHit2D& hit,
                                           Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitForTrafficInteractable::InteractWith(hit, actor);
    // Nothing here remembers an earlier touch, so each one sends the command again.
    ModelViewControllerExtension::SendCommand(*this, Command::MoveHandToCrankCommand(true));
}

}  // namespace Codes::Levels::L017::Container::Interaction
