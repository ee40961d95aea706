/*
 * Moves the hand between its two marks and filters its input on the way. Control changes go round
 * through the container: this code sends a command, and the subscription to PlayerControlType
 * reacts by showing or hiding the hand. isHandMoving is the shared gate, raised when a reach or
 * withdrawal starts, lowered when its tween completes, and checked by moves, presses and the
 * return zone.
 */
#include "Codes/Levels/L010/HandSubController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010 {

using Container::EPlayerControlType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void HandSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
    // Input goes off before the subscription below, so a HandControl value reported while
    // subscribing is not undone.
    SwitchInputEnabled(false);
    auto* model = Model();
    if (model) model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) { OnPlayerControlTypeChanged(type); });
    if (auto* trigger = handBackTrigger.get()) {
        // Tied to the trigger's object, not to the hand; the handler acts only while the hand lives.
        engine::Ref<HandSubController> self(this);
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe([self](engine::Collider2D* other) {
            if (self) self->OnHandBackTriggerEnter(other);
        }).AddTo(trigger->gameObject());
    }
    if (model) model->IsLightOn.Subscribe(*this, [this](bool on) { OnLightChanged(on); });
}

void HandSubController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::HandControl) {
        ShowHand();
        SwitchInputEnabled(true);
    } else {
        SwitchInputEnabled(false);
        // Must come before HideHand, which raises isHandMoving; after that PerformMove would drop
        // the zero direction and the mover would not be stopped.
        PerformMove({0, 0});
        HideHand();
    }
}

void HandSubController::ShowHand() {
    isHandMoving = true;
    // Ends a withdrawal still under way, so its completion does not hand control to the eyes while
    // the hand reaches out.
    tween::Kill(transform());
    if (auto* hide = handHidePosMark.get()) transform().SetLocalPosition(hide->localPosition());
    const engine::Vector3 to = handShowPosMark ? handShowPosMark->localPosition() : transform().localPosition();
    tween::LocalMove(transform(), to, handShowDuration).SetEase(engine::Ease::InOutCubic).OnComplete(*this, [this] { isHandMoving = false; });
}

// From the return zone the control type is still HandControl during the withdrawal, and the
// completion is what asks for EyeControl. The time depends on the distance: 5 units at the default
// speed of 10 take 0.5 s.
void HandSubController::HideHand() {
    isHandMoving = true;
    tween::Kill(transform());
    const engine::Vector3 to = handHidePosMark ? handHidePosMark->localPosition() : transform().localPosition();
    tween::LocalMove(transform(), to, handHideDSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete(*this, [this] {
            // Lowered before the command, so a control-type handler run by it can still pass its
            // zero move to the base class.
            isHandMoving = false;
            ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangePlayerControlTypeCommand(EPlayerControlType::EyeControl));
        });
}

void HandSubController::OnHandBackTriggerEnter(engine::Collider2D* other) {
    // The zone reports other colliders as well, so the object is compared with the hand's own. The
    // moving test lets the hand cross the zone while reaching out.
    if (isHandMoving || !other || &other->gameObject() != &gameObject()) return;
    HideHand();
}

void HandSubController::OnLightChanged(bool on) {
    if (on) ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangePlayerControlTypeCommand(EPlayerControlType::EyeControl));
    for (auto& sprite : needToChangeTintSpriteList)
        if (auto* s = sprite.get()) s->SetColor(on ? spriteTintColorWhenLightIsOn : spriteTintColorWhenLightIsOff);
}

void HandSubController::PerformMove(engine::Vector2 direction) {
    if (isHandMoving) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void HandSubController::PerformInteraction(bool isPressed) {
    if (isHandMoving || !isPressed) return;
    auto* f = finger.get();
    if (!f) {
        AbstractHandMainActorController::PerformInteraction(isPressed);
        return;
    }
    // Removes both the turn and the delayed return of an earlier press, so they do not compete
    // with the new ones for the finger's rotation.
    tween::Kill(*f);
    tween::LocalRotate(*f, {0, 0, clickRotation}, clickDuration).OnComplete(*this, [this, isPressed] {
        AbstractHandMainActorController::PerformInteraction(isPressed);
    });
    // The delay starts the return when the turn ends: at the default 0.1 s the finger is fully
    // turned and acts at 0.1 s, and is back at 0.2 s.
    tween::LocalRotate(*f, {0, 0, 0}, clickDuration).SetDelay(clickDuration);
}

}  // namespace Codes::Levels::L010
