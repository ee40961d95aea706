/*
 * Moves and taps the player's hand, and suspends both while an order to Johnny runs. isLeaving is
 * the switch: entering the right zone sets it and OnReturnComplete clears it, so input stays
 * ignored until the order-finish event has arrived and the glide back is done.
 */
#include "Codes/Levels/L050/RoommateTVMainActorController.h"

#include "Codes/Levels/L050/Container/ViewController/SofaControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L050 {

namespace tween = engine::tween;
using Container::ViewController::JohnnyHandController;

void RoommateTVMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    startLocalPosition = transform().localPosition();
    if (auto* trigger = rightTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnRightTriggerEnter(*other);
        });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAdamOrderFinishEventArgs>(*this, [this] { OnAdamOrderFinish(); });
}

void RoommateTVMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* hand = other.gameObject().GetComponent<JohnnyHandController>()) touchedJohnnyHand = hand;
}

void RoommateTVMainActorController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<JohnnyHandController>()) touchedJohnnyHand = engine::Ref<JohnnyHandController>();
}

void RoommateTVMainActorController::PerformMove(engine::Vector2 input) {
    if (isLeaving) return;
    AbstractHandMainActorController::PerformMove(input);
}

void RoommateTVMainActorController::PerformInteraction(bool isPressed) {
    if (isLeaving) return;
    if (isPressed)
        if (auto* f = finger.get()) {
            tween::Kill(*f);
            tween::LocalRotateZ(*f, clickRotation, clickDuration);
            tween::LocalRotateZ(*f, 0.0f, clickDuration).SetDelay(clickDuration);
        }
    // Stands after the finger tap, so a hit shows the tap too, and before the base call, so the
    // same input does not also reach the remote button.
    if (auto* johnny = touchedJohnnyHand.get()) {
        johnny->Hit();
        return;
    }
    AbstractHandMainActorController::PerformInteraction(isPressed);
}

void RoommateTVMainActorController::OnRightTriggerEnter(engine::Collider2D& other) {
    if (&other.gameObject() != &gameObject()) return;
    if (auto* c = selfCollider.get()) c->SetEnabled(false);
    // Zeroes the movement through the base class. Once isLeaving is set the override drops input,
    // so the release of a held direction would never get through to stop the hand.
    AbstractHandMainActorController::PerformMove(engine::Vector2(0, 0));
    isLeaving = true;
    tween::LocalMoveX(transform(), transform().localPosition().x + leaveDistance, leaveDuration);
    Send<Container::Command::AdamOrderCommand>();
}

void RoommateTVMainActorController::OnAdamOrderFinish() {
    tween::LocalMove(transform(), startLocalPosition, backDuration).OnComplete(*this, [this] { OnReturnComplete(); });
}

void RoommateTVMainActorController::OnReturnComplete() {
    isLeaving = false;
    AbstractHandMainActorController::PerformMove(engine::Vector2(0, 0));
    // Done last, with the hand back at its start: switched on while still inside the zone, the
    // collider could enter it again and give a second order.
    if (auto* c = selfCollider.get()) c->SetEnabled(true);
}

}  // namespace Codes::Levels::L050
