/*
 * Moves Adam between the car and the street and handles his contacts there. In-car events start
 * the scripted walks, the camera position can hold his input for a while, and trigger contacts
 * lead to hits, respawns and the closing of the car door. These paths share isBeingHit,
 * respawnPending_ and his parent transform: a hit hangs him on the car, and he goes back to
 * homeParent when it lets go of him or he reaches the respawn zone.
 */
#include "Codes/Levels/L017/WaitForTrafficMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L017/Container/ViewController/DuckControllers.h"
#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017 {

using Container::ECameraPosition;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

void WaitForTrafficMainActorController::InitActor() {
    BaseTopDownMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    // Adam starts with no input, no collider and a hidden figure. OnInteractionEnter shows the
    // figure, and the end of the walk out of the car gives back input and collider.
    SwitchInputEnabled(false);
    // Kept before a car can become his parent, since this is where he is put back later.
    homeParent = transform().parent();
    // A collider already assigned is kept; otherwise the one on his own object is used.
    if (!bodyCollider) bodyCollider = gameObject().GetComponent<engine::Collider2D>();
    SetColliderEnabled(false);
    if (auto* spine = GetAdamSpineController()) spine->HideSpineAnimObject();
    if (auto* model = Container::WaitForTrafficContainer::LiveModel()) {
        model->CameraPosition.Subscribe(*this, [this](ECameraPosition p) { OnCameraPositionChanged(p); });
        model->IsBirdPoopSpawned.Subscribe(*this, [this](bool spawned) {
            if (auto* mark = birdPoop.get()) mark->gameObject().SetActive(spawned);
        });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(this, [this](Sender, const Event::NotifyIfInCarArgs& e) { OnIsInCarChanged(e.isInCar); }));
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void WaitForTrafficMainActorController::OnInteractionEnter() {
    if (auto* spine = GetAdamSpineController()) spine->ShowSpineAnimObject();
}

void WaitForTrafficMainActorController::PerformInteraction() { BaseTopDownMainActorController::PerformInteraction(); }

void WaitForTrafficMainActorController::Play(const std::string& clip) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void WaitForTrafficMainActorController::SetColliderEnabled(bool enabled) {
    if (auto* c = bodyCollider.get()) c->SetEnabled(enabled);
}

// The point is in homeParent's local space because the walks tween the local position. A door at
// local (3, 2) gives (2, -4); without a door he stays where he is.
engine::Vector3 WaitForTrafficMainActorController::GetInCarPoint() const {
    auto* door = carDoor.get();
    if (!door) return transform().localPosition();
    auto* home = homeParent.get();
    const engine::Vector3 local = home ? home->InverseTransformPoint(door->position()) : door->position();
    return local + engine::Vector3{-1, -6, 0};
}

void WaitForTrafficMainActorController::OnIsInCarChanged(bool isInCar) {
    auto& t = transform();
    if (!isInCar) {
        // The collider stays off for the whole walk, so passing the door and the street starts no
        // contact on the way.
        SetColliderEnabled(false);
        const engine::Vector3 point = GetInCarPoint();
        t.SetLocalPosition(point);
        t.SetLocalEulerAngles({0, 0, 180});
        Play(walkAnimName);
        // After 1 s he walks 12 units up in 2 s, for example from y -4 to 8, so control returns
        // about 3 s after the event.
        tween::LocalMoveY(t, point.y + 12.0f, 2.0f).SetDelay(1.0f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            Play(idleAnimName);
            SwitchInputEnabled(true);
            SetColliderEnabled(true);
        });
        return;
    }
    SwitchInputEnabled(false);
    // Stops turns and walks still running on the transform, which would pull against the way back.
    tween::Kill(t);
    const engine::Vector3 point = GetInCarPoint();
    auto turn = tween::LocalRotate(t, {0, 0, 0}, 0.2f).OnStart(*this, [this] { Play(idleAnimName); });
    // The collider goes off only as the walk starts, after the 0.2 s turn.
    auto walk = tween::LocalMove(t, point, 2.0f).SetEase(engine::Ease::Linear).OnStart(*this, [this] {
        Play(walkAnimName);
        SetColliderEnabled(false);
    });
    // With the transform as its target, the whole sequence can be stopped by a later Kill on that
    // transform.
    tween::NewSequence().Append(turn).Append(walk).SetTarget(t);
}

void WaitForTrafficMainActorController::OnCameraPositionChanged(ECameraPosition position) {
    if (position != ECameraPosition::Car) return;
    auto* model = Container::WaitForTrafficContainer::LiveModel();
    if (!model) return;
    // During a hit the input is already off, switched by SetBeingHit.
    if (!isBeingHit) SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, model->CarCameraDuration, [this] { SwitchInputEnabled(true); });
}

void WaitForTrafficMainActorController::SetBeingHit(bool hit) {
    isBeingHit = hit;
    // As a trigger the body no longer pushes or blocks but still reports contacts, which a carried
    // Adam needs to notice the respawn zone.
    if (auto* c = bodyCollider.get()) c->SetIsTrigger(hit);
    SwitchInputEnabled(!hit);
    ModelViewControllerExtension::SendCommand(*this, Command::AdamBeingHitCommand(hit));
}

void WaitForTrafficMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Adam's reach and duck finder ride on his body too: only his own collider's contacts count.
    auto* body = bodyCollider.get();
    if (!body || !body->IsTouching(other)) return;
    auto& go = other.gameObject();
    if (auto* zone = go.GetComponent<GamePlay::CameraPositionZoneDetector>())
        ModelViewControllerExtension::SendCommand(*this, Command::ChangeCameraPositionPropCommand(zone->GetCameraPosition()));
    // The flag is set before anything else happens, so a second car head touched while he is
    // carried is ignored.
    if (go.GetComponent<GamePlay::CarHeadDetector>() && !isBeingHit) {
        SetBeingHit(true);
        if (auto* finder = duckFinder.get()) finder->FreeAllDucks();
        // The marker sits on a child object, so its parent is what carries him.
        if (auto* car = go.transform().parent()) transform().SetParent(car, true);
        PlaySound(SoundEvent::L017_Car_Hit);
    }
    // The pending flag keeps further zone contacts during the 1 s wait from starting a second
    // respawn.
    if (go.GetComponent<GamePlay::RespawnZoneDetector>() && !respawnPending_) {
        respawnPending_ = true;
        transform().SetParent(homeParent.get(), true);
        ModelViewControllerExtension::SendCommand(*this, Command::ChangeCameraPositionPropCommand(ECameraPosition::Down));
        RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
            respawnPending_ = false;
            Respawn();
        });
    }
    if (go.GetComponent<GamePlay::CarDoorFrontDetector>()) {
        // Hiding the spot keeps it from sending the command again until it is shown once more.
        go.SetActive(false);
        ModelViewControllerExtension::SendCommand(*this, Command::CloseLeavingCarDoorCommand());
    }
}

void WaitForTrafficMainActorController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<GamePlay::CarHeadDetector>()) return;
    // The exit may come from another collider riding on his body; while his own still touches the
    // car head, the hit goes on.
    if (auto* body = bodyCollider.get(); body && body->IsTouching(other)) return;
    // At or left of leftMost he stays hit and keeps his parent; only further right does leaving
    // the car head free him.
    if (transform().localPosition().x <= leftMost) return;
    transform().SetParent(homeParent.get(), true);
    SetBeingHit(false);
}

void WaitForTrafficMainActorController::ReleaseFromCarrier(engine::Transform& carrier) {
    // A carrier he is not riding is ignored. The test of isBeingHit below avoids sending a
    // release, and turning input on, when no hit is active.
    if (transform().parent() != &carrier) return;
    transform().SetParent(homeParent.get(), true);
    if (isBeingHit) SetBeingHit(false);
}

void WaitForTrafficMainActorController::Respawn() {
    auto& t = transform();
    t.SetLocalPosition({respawnPosition.x, respawnPosition.y, 0});
    // A duration of 0 makes him face right without a visible turn.
    tween::LocalRotate(t, {0, 0, 90}, 0.0f);
    Play(walkAnimName);
    // He waits 1 s and walks 10 units right in 2 s. Only then does SetBeingHit(false) make his
    // body solid again and give back input, about 4 s after he touched the zone.
    tween::LocalMove(t, {respawnPosition.x + 10.0f, respawnPosition.y, 0}, 2.0f)
        .SetDelay(1.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            Play(idleAnimName);
            SetBeingHit(false);
            UnlockAchievement("L017_A2", kUnlockAfterLine);
        });
}

}  // namespace Codes::Levels::L017
