/*
 * Turns held direction keys into tweens, and trigger contacts into the button that the interaction
 * key presses. InitActor stores the starting position and wires input, triggers, game mode and car
 * state to the handlers. Up and down tween this object's own transform, which the mode reset, the
 * fireman's arrival and the final drop also write; left and right tween handAnchor, so both axes
 * can run together. Update watches the resulting height and sets isInUpperArea, whose subscription
 * slides the panel.
 */
#include "Codes/Levels/L066/InTheElevatorMainActorController.h"

#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::PressElevatorButtonCommand;
using Container::Event::NotifyMoveHandDownArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void InTheElevatorMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    // Read before the subscriptions below, because OnGameModeChanged writes this value back into
    // the transform.
    startLocalPosition = transform().localPosition();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputInteractionActor*>(this)));
        SwitchInputEnabled(true);
    }
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnButtonEnter(c); });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* c) { OnButtonExit(c); });
    auto* model = Container::InTheElevatorContainer::StartingModel();
    model->GameMode.Subscribe(*this, [this](EGameMode m) { OnGameModeChanged(m); });
    model->ElevatorState.Subscribe(*this, [this](ElevatorState s) { OnElevatorStateChanged(s); });
    isInUpperArea.Subscribe(*this, [this](bool upper) { OnUpperAreaChanged(upper); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyMoveHandDownArgs>::Create(this, [this](Sender, const NotifyMoveHandDownArgs&) { OnMoveHandDown(); }));
}

// Between Min and Max the last answer stands, so a hand resting near one edge does not make the
// panel slide to and fro. With a range of 1 to 2, a rising hand counts as upper above 2, and a
// sinking one stays upper until it is below 1.
void InTheElevatorMainActorController::Update() {
    const float y = transform().localPosition().y;
    if (isInUpperArea.Value() && y < handChangeAreaRangeY.Min)
        isInUpperArea.SetValue(false);
    else if (!isInUpperArea.Value() && y > handChangeAreaRangeY.Max)
        isInUpperArea.SetValue(true);
}

// The latest press wins: with Up held, pressing Down replaces the tween and the state, so letting
// go of Up no longer matches and the hand keeps sinking until Down is released. The speed is in
// units per second: 3 units at speed 6 take 0.5 s.
void InTheElevatorMainActorController::MoveVertical(HandVerticalState state, bool isPressed, float to) {
    if (isPressed) {
        verticalState = state;
        engine::tween::Kill(transform());
        engine::tween::LocalMoveY(transform(), to, verticalSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    } else if (verticalState == state) {
        verticalState = HandVerticalState::None;
        engine::tween::Kill(transform());
    }
}

void InTheElevatorMainActorController::MoveHorizontal(HandHorizontalState state, bool isPressed, float to) {
    auto* anchor = handAnchor.get();
    if (!anchor) return;
    if (isPressed) {
        horizontalState = state;
        engine::tween::Kill(*anchor);
        engine::tween::LocalMoveX(*anchor, to, horizontalSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    } else if (horizontalState == state) {
        horizontalState = HandHorizontalState::None;
        engine::tween::Kill(*anchor);
    }
}

// Each limit vector is a range: x is the lower or left end, y the upper or right end.
void InTheElevatorMainActorController::OnStartPerformUp(bool p) { MoveVertical(HandVerticalState::Up, p, verticalLimit.y); }
void InTheElevatorMainActorController::OnStartPerformDown(bool p) { MoveVertical(HandVerticalState::Down, p, verticalLimit.x); }
void InTheElevatorMainActorController::OnStartPerformLeft(bool p) { MoveHorizontal(HandHorizontalState::Left, p, horizontalLimit.x); }
void InTheElevatorMainActorController::OnStartPerformRight(bool p) { MoveHorizontal(HandHorizontalState::Right, p, horizontalLimit.y); }

void InTheElevatorMainActorController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed) return;
    auto* finger = handIndex.get();
    if (!finger) {
        PressHoveredButton();
        return;
    }
    engine::tween::Kill(*finger);
    // The button is looked up when the dip ends, 0.1 s after the key, so what lies under the
    // fingertip then is pressed. Another press during the dip starts it afresh.
    engine::tween::ScaleY(*finger, 0.9f, 0.1f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        PressHoveredButton();
        if (auto* f = handIndex.get()) engine::tween::ScaleY(*f, 1.0f, 0.1f).SetEase(engine::Ease::Linear);
    });
}

void InTheElevatorMainActorController::PressHoveredButton() {
    if (auto* b = hoveredButton.get()) Send<PressElevatorButtonCommand>(b);
}

void InTheElevatorMainActorController::OnButtonEnter(engine::Collider2D* other) {
    if (!other) return;
    if (auto* b = other->gameObject().GetComponent<ElevatorButton>()) hoveredButton = b;
}

void InTheElevatorMainActorController::OnButtonExit(engine::Collider2D* other) {
    auto* b = hoveredButton.get();
    if (!b || !other) return;
    // When the finger slides from one button onto an overlapping neighbour, the neighbour's enter
    // can come before the first one's exit; that late exit must not clear the new button.
    if (&other->gameObject() == &b->gameObject()) hoveredButton = nullptr;
}

void InTheElevatorMainActorController::OnGameModeChanged(EGameMode mode) {
    if (mode != EGameMode::ElevatorDefault) {
        SwitchInputEnabled(false);
        return;
    }
    transform().SetLocalPosition(startLocalPosition);
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { SwitchInputEnabled(true); });
}

void InTheElevatorMainActorController::OnElevatorStateChanged(ElevatorState state) {
    if (state == ElevatorState::Fireman) {
        SwitchInputEnabled(false);
        RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
            // The target is 3 above the lower limit: a limit of -5 gives -2.
            engine::tween::LocalMoveY(transform(), verticalLimit.x + 3.0f, 1.0f).SetEase(engine::Ease::InOutCubic);
        });
    } else if (lastElevatorState == ElevatorState::Fireman) {
        // Input returns on the change out of Fireman; changes between other states leave it as it
        // is.
        SwitchInputEnabled(true);
    }
    lastElevatorState = state;
}

void InTheElevatorMainActorController::OnUpperAreaChanged(bool isUpper) {
    auto* panel = panelGroup.get();
    if (!panel) return;
    // Crossing back within the 1 s slide turns the panel round from where it is. It moves against
    // the hand: Min for the upper area, Max for the lower.
    engine::tween::Kill(*panel);
    engine::tween::LocalMoveY(*panel, isUpper ? panelGroupRangeY.Min : panelGroupRangeY.Max, 1.0f).SetEase(engine::Ease::InOutCubic);
}

// Nothing here gives the input back; that is left to a later mode or car state change.
void InTheElevatorMainActorController::OnMoveHandDown() {
    SwitchInputEnabled(false);
    engine::tween::LocalMoveY(transform(), verticalLimit.x - 3.0f, 20.0f).SetSpeedBased().SetEase(engine::Ease::InCubic);
}

}  // namespace Codes::Levels::L066
