/*
 * Routes the player's input either to the burger game or to Adam's own walking, chosen from the
 * model's state at each input. Walking input also runs a short timer that turns his back once he
 * stands still in a queue. Trigger enter and exit record the force-walk zone he is in, and a later
 * student call reads that record to move him aside with input off until the tween ends. The tray
 * methods keep heldTray as the record of what he carries.
 */
#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"

#include "Codes/Levels/L041/Container/ViewController/Queue/CafeteriaQueue.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L041 {

using Container::EAdamState;
using Container::EQueueSide;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

// Without a live model the answer is InLine, so input goes to walking and not to the burger game.
EAdamState WaitInCafeteriaMainActorController::State() const {
    auto* model = Container::WaitInCafeteriaContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::InLine;
}

void WaitInCafeteriaMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // Casting by way of IDefaultCharacterActor names which IGameInputActor base of this object is
    // registered.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallStudentArgs>::Create(this, [this](Sender, const Event::NotifyCallStudentArgs& a) { OnCallStudent(a.side); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyJohnnyExitsArgs>::Create(this, [this](Sender, const Event::NotifyJohnnyExitsArgs&) { OnJohnnyExits(); }));
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::QueueForceWalkLocator>()) OnEnterForceWalkZone(other);
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<Gameplay::QueueForceWalkLocator>()) OnExitForceWalkZone(other);
    });
}

void WaitInCafeteriaMainActorController::PerformMove(engine::Vector2 direction) {
    // Returning here skips the base move and the queue logic below, so a zero move during service
    // neither starts the back-turn timer nor asks for a place in a queue.
    if (State() == EAdamState::Serving) {
        SendWhileLive(Command::BurgerGameMoveCommand(direction));
        return;
    }
    BaseAdamMainActorController::PerformMove(direction);
    // Only the exact zero vector is a stop; even (0.01, 0) counts as walking.
    const bool still = direction.x == 0.0f && direction.y == 0.0f;
    if (!still) {
        // A turn still pending has to be cancelled, or it would show his back in mid-walk.
        // SetFacingBack(false) below covers the case where the turn has already happened.
        ForceCancelBackTurnTimer();
        if (auto* spine = GetAdamSpineController()) spine->SetSkinAction("");
        if (auto* figure = adamInQueue.get()) figure->SetFacingBack(false);
    } else if (inQueue) {
        // A repeated zero move restarts the wait, so at most one timer is pending and the turn
        // comes backTurnDelay after the latest stop.
        ForceCancelBackTurnTimer();
        backTurnTimer = RxTimerExtension::AttachRxTimer(*this, backTurnDelay, [this] { TurnBackInQueue(); });
        backTurnTimerStarted = true;
    } else {
        SendWhileLive(Command::AdamEnterQueueCommand());
    }
}

void WaitInCafeteriaMainActorController::PerformInteraction() {
    if (State() == EAdamState::Serving) {
        SendWhileLive(Command::BurgerGameInteractCommand());
        return;
    }
    BaseAdamMainActorController::PerformInteraction();
}

void WaitInCafeteriaMainActorController::ForceCancelBackTurnTimer() {
    // The flag says whether backTurnTimer holds a timer that has yet to fire, so one that was
    // never started or has run out is not disposed.
    if (!backTurnTimerStarted) return;
    backTurnTimer.DisposableTimer.Dispose();
    backTurnTimerStarted = false;
}

void WaitInCafeteriaMainActorController::TurnBackInQueue() {
    // The timer has just fired, so a later cancel must find nothing to dispose.
    backTurnTimerStarted = false;
    if (auto* spine = GetAdamSpineController()) {
        spine->SetSkinAction("_Back");
        spine->ForcePlayAnimation("Idle_Back", 1.0f, true, false, true);
        spine->SetFaceDirection(Direction::Right);
    }
    if (auto* figure = adamInQueue.get()) figure->SetFacingBack(true);
}

void WaitInCafeteriaMainActorController::PickUpTray(engine::Transform* tray) {
    heldTray = tray;
    if (tray) {
        // Reparent first, then zero the position, so the tray lands on the container's origin. Its
        // rotation and scale are not reset here.
        tray->SetParent(trayContainer.get(), true);
        tray->SetLocalPosition({0, 0, 0});
    }
    if (auto* spine = GetAdamSpineController()) spine->HandsUp();
}

// Returns null when nothing is held. The tray is still a child of trayContainer afterwards, so the
// caller has to give it a new parent.
engine::Transform* WaitInCafeteriaMainActorController::PutDownTray() {
    engine::Transform* tray = heldTray.get();
    heldTray = nullptr;
    if (auto* spine = GetAdamSpineController()) spine->HandsUp();
    return tray;
}

void WaitInCafeteriaMainActorController::InitAdamInQueue(Container::ViewController::Queue::CafeteriaQueueAdamController* figure) {
    adamInQueue = figure;
}

void WaitInCafeteriaMainActorController::OnEnterForceWalkZone(engine::Collider2D* area) {
    auto* locator = area ? area->gameObject().GetComponent<Gameplay::QueueForceWalkLocator>() : nullptr;
    if (!locator) return;
    // The zone's x and side are copied on entry, and entering another zone overwrites them.
    inForceWalkZone = true;
    forceWalkZoneX = area->gameObject().transform().position().x;
    forceWalkSide = locator->side;
}

void WaitInCafeteriaMainActorController::OnExitForceWalkZone(engine::Collider2D*) { inForceWalkZone = false; }

void WaitInCafeteriaMainActorController::OnCallStudent(EQueueSide side) {
    if (!inForceWalkZone || inQueue || side != forceWalkSide) return;
    // Input stays off so that the player cannot work against the tween; OnForceWalkComplete
    // switches it on again.
    SwitchInputEnabled(false);
    const bool rightZone = forceWalkSide == EQueueSide::Right;
    // Measured from the zone and not from Adam, so he ends at the same x wherever he stood. With
    // the zone at 10 and a distance of 4, the right side goes to 6 and the left side to 14.
    const float targetX = rightZone ? forceWalkZoneX - forceWalkDist : forceWalkZoneX + forceWalkDist;
    if (auto* spine = GetAdamSpineController()) {
        spine->Act(EActionType::Walk);
        spine->SetFaceDirection(rightZone ? Direction::Left : Direction::Right);
    }
    // Copied because entering another zone on the way would change forceWalkSide before the tween
    // ends.
    const EQueueSide endFacing = forceWalkSide;
    // Speed-based, so forceWalkSpeed is units per second and not a duration: 7 units at 3.5 take 2
    // seconds.
    tween::MoveX(transform(), targetX, forceWalkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this, endFacing] {
        OnForceWalkComplete(endFacing);
    });
}

void WaitInCafeteriaMainActorController::OnForceWalkComplete(EQueueSide endFacing) {
    SwitchInputEnabled(true);
    if (auto* spine = GetAdamSpineController()) {
        spine->Act(EActionType::Idle);
        // He ends facing against his walk: from a right-hand zone he walks left and then turns to
        // the right.
        spine->SetFaceDirection(endFacing == EQueueSide::Left ? Direction::Left : Direction::Right);
    }
}

void WaitInCafeteriaMainActorController::OnJohnnyExits() {
    auto* model = Container::WaitInCafeteriaContainer::LiveModel();
    // inQueue is tested as well, since the side alone does not tell whether he stands in a queue
    // now.
    if (!inQueue || !model || model->AdamQueueSide.Value() != EQueueSide::Right) return;
    UnlockAchievement("L041_A0");
}

}  // namespace Codes::Levels::L041
