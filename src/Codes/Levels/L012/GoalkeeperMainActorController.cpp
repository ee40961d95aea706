/*
 * Turns the player's input into Adam's view, hand animations and commands, and plays the ending
 * when the last kick comes. Movement changes yaw and pitch, from which the facing is derived; a
 * press becomes a shot or an interaction depending on the game mode. Grabbing the gun only
 * requests a mode, and the model's subscription then turns the view to the front and starts the
 * game. Three flags hold input back: inputStopped_ from the ending kick on, inputBlocked_ during a
 * wave and turningBack_ during the turn before a game.
 */
#include "Codes/Levels/L012/GoalkeeperMainActorController.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L012/Container/ViewController/FieldControllers.h"
#include "Codes/Levels/L012/Container/ViewController/ShootGame.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics3D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L012 {

using Container::EFacingDirection;
using Container::EGameMode;
using Container::ViewController::AndersonTarget;
using Container::ViewController::CloudGunTarget;
using Container::ViewController::JessiTarget;
using Container::ViewController::WavingFriendTarget;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void GoalkeeperMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    // OnGameModeChanged drops the first call it gets, so this relies on the subscription reporting
    // the current mode before any real change.
    if (auto* model = Model()) model->GameMode.Subscribe(*this, [this](EGameMode mode) { OnGameModeChanged(mode); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyEndingKickEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyEndingKickEventArgs&) { OnEndingKick(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyHitAdamEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyHitAdamEventArgs&) { OnHitAdam(); }));
    ApplyView();
}

void GoalkeeperMainActorController::SetView(float yaw, float pitch) {
    yaw_ = std::clamp(yaw, yawRange.Min, yawRange.Max);
    pitch_ = std::clamp(pitch, pitchRange.Min, pitchRange.Max);
    ApplyView();
    UpdateFacing();
}

void GoalkeeperMainActorController::ApplyView() {
    // pitch_ grows upwards, as UpdateFacing reads it, so the angle about x takes the opposite
    // sign.
    if (auto* pivot = viewPivot.get()) pivot->SetLocalRotation(engine::Quaternion::Euler(-pitch_, yaw_, 0.0f));
}

void GoalkeeperMainActorController::UpdateFacing() {
    // From the ending kick on the facing is the one the kick found: the view turning back must
    // not change what the ball's catch and the ending were decided by.
    if (inputStopped_) return;
    // Yaw is tested before pitch and the limits are inclusive. With a facingAngle of 30, a yaw of
    // 35 and a pitch of 50 give Right, not Up.
    EFacingDirection facing = EFacingDirection::Front;
    if (yaw_ <= -facingAngle) facing = EFacingDirection::Left;
    else if (yaw_ >= facingAngle) facing = EFacingDirection::Right;
    else if (pitch_ >= facingAngle) facing = EFacingDirection::Up;
    else if (pitch_ <= -facingAngle) facing = EFacingDirection::Down;
    SendFacing(facing);
}

void GoalkeeperMainActorController::SendFacing(EFacingDirection facing) {
    if (facing == facing_) return;
    // Stored before the command goes out, so a handler that leads back here with the same facing
    // stops at the test above.
    facing_ = facing;
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeFacingDirectionCommand(facing));
}

void GoalkeeperMainActorController::Fire(const char* trigger) {
    if (auto* hands = handsAnimator.get()) hands->SetTrigger(trigger);
}


void GoalkeeperMainActorController::Update() {
    if (inputStopped_) return;
    const float dt = engine::Time::deltaTime();
    // The limit is on the squared length, so input shorter than 0.0001 is ignored. Scaling by dt
    // makes the turn independent of frame rate: a turnSpeed of 90 at full input turns 1.8 degrees
    // in 0.02 s.
    if (!inputBlocked_ && !turningBack_ && moveInput_.sqrMagnitude() > 1e-8f)
        SetView(yaw_ + moveInput_.x * turnSpeed * dt, pitch_ + moveInput_.y * turnSpeed * dt);
    auto* model = Model();
    if (!pressing_ || turningBack_ || !model || model->GameMode.Value() != EGameMode::Shooter) return;
    holdTime_ += dt;
    // A loop, so a long frame fires all the shots that fell due. With the next shot due at 0.5 s
    // and an interval of 0.2 s, a frame from 0.45 to 0.75 s fires twice. holdShootInterval must be
    // above 0 or the loop would not end.
    while (holdTime_ >= nextHoldShot_) {
        Shoot();
        nextHoldShot_ += holdShootInterval;
    }
}

void GoalkeeperMainActorController::OnStartPerformInteraction(bool isPressed) {
    // A release is taken before the blocking tests, so letting go during a wave still ends the
    // hold.
    if (!isPressed) {
        pressing_ = false;
        return;
    }
    if (inputStopped_ || inputBlocked_) return;
    auto* model = Model();
    if (!model) return;
    switch (Container::CheckedEnum(model->GameMode.Value(), 2, "GameMode")) {
        case EGameMode::Shooter:
            if (turningBack_) return;
            pressing_ = true;
            holdTime_ = 0.0f;
            // The first repeat waits longer than the rest: a start interval of 0.3 s and a normal
            // one of 0.2 s put the repeats at 0.5, 0.7 and 0.9 s after the press.
            nextHoldShot_ = holdShootIntervalForStart + holdShootInterval;
            Shoot();
            break;
        case EGameMode::KeepGoal: Interact(); break;
    }
}

void GoalkeeperMainActorController::Shoot() {
    if (auto* game = shootGameController.get()) game->Shoot();
    Fire("Shoot");
    if (auto* camera = sceneRtCameraMain.get()) {
        auto& t = camera->transform();
        // Completing the previous punch brings the camera back to rest first. Otherwise rapid
        // shots would each start from a half-finished recoil and the view would drift.
        tween::Kill(t, true);
        tween::PunchRotation(t, {-recoilAngle, 0, 0}, recoilTime, 1, 0.5f);
    }
}

// Decides by the first collider straight ahead on waveLayerMask: a friend is waved to, the gun is
// grabbed, and anything else, or nothing, becomes a catch attempt. The components are looked up on
// the collider's own object, so they must sit there and not on a parent.
void GoalkeeperMainActorController::Interact() {
    auto* camera = sceneRtCameraMain.get();
    engine::RaycastHit hit;
    engine::GameObject* seen = nullptr;
    if (camera && engine::Physics::Raycast(engine::Ray(camera->transform().position(), camera->transform().forward()), hit,
                                           engine::Mathf::Infinity, waveLayerMask))
        if (auto* c = hit.collider.get()) seen = &c->gameObject();
    WavingFriendTarget* friendSeen = nullptr;
    const char* who = nullptr;
    if (seen) {
        if (auto* jessi = seen->GetComponent<JessiTarget>()) {
            friendSeen = jessi;
            who = "Wave to Jessi";
        } else if (auto* anderson = seen->GetComponent<AndersonTarget>()) {
            friendSeen = anderson;
            who = "Wave to Anderson";
        }
    }
    if (friendSeen) {
        Fire("Wave");
        D::Log(who);
        inputBlocked_ = true;
        pressing_ = false;
        // The friend may be gone when the timer fires, so the reference is held in a Ref and
        // tested again.
        engine::Ref<WavingFriendTarget> waved(friendSeen);
        blockTimer_ = RxTimerExtension::AttachRxTimer(*this, 0.3f, [waved] {
            if (auto* f = waved.get()) f->WaveBack();
        });
        // Follows the first timer, so input returns 0.5 s after the wave began.
        blockTimer_ = RxTimerExtension::AppendTimer(blockTimer_, 0.2f, [this] { inputBlocked_ = false; });
        return;
    }
    if (seen && seen->GetComponent<CloudGunTarget>()) {
        Fire("GrabGun");
        ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeGameModeCommand(EGameMode::Shooter));
        return;
    }
    Fire("TryCatch");
}

// Scales both angles down to 0 from where they stood at the call: a yaw of 40 is 30 after a
// quarter of the time. An earlier turn is stopped first because it would write the same angles.
// The tween is returned so the caller can attach what happens on arrival.
engine::Tween GoalkeeperMainActorController::TurnBack(float duration) {
    turnTween_.Kill();
    const float yaw0 = yaw_, pitch0 = pitch_;
    turnTween_ = tween::Float(0.0f, 1.0f, duration, [this, yaw0, pitch0](float t) {
                     yaw_ = yaw0 * (1.0f - t);
                     pitch_ = pitch0 * (1.0f - t);
                     ApplyView();
                     UpdateFacing();
                 }).SetTarget(*this);
    return turnTween_;
}

void GoalkeeperMainActorController::OnGameModeChanged(EGameMode mode) {
    if (!sawFirstMode_) {
        // The mode held when Adam takes the goal is no change.
        sawFirstMode_ = true;
        return;
    }
    switch (Container::CheckedEnum(mode, 2, "mode")) {
        case EGameMode::Shooter: {
            if (auto* game = shootGameController.get()) game->PrepareShootGame();
            turningBack_ = true;
            // A press held over from before the turn must not fire once the game opens; shooting
            // needs a new press.
            pressing_ = false;
            TurnBack(tweenBackToShootDuration).OnComplete(*this, [this] {
                // Cleared before the game starts, so shots are accepted as soon as it runs.
                turningBack_ = false;
                if (auto* game = shootGameController.get()) game->StartShootGame();
            });
            break;
        }
        case EGameMode::KeepGoal: Fire("ReleaseGun"); break;
    }
}

void GoalkeeperMainActorController::OnEndingKick() {
    inputStopped_ = true;
    pressing_ = false;
    moveInput_ = {};
    SwitchInputEnabled(false);
    auto* model = Model();
    // Read before ForceEndGame, which itself requests KeepGoal; read later, the daydream could go
    // unnoticed. Without a model the mode counts as KeepGoal.
    const EGameMode mode = model ? model->GameMode.Value() : EGameMode::KeepGoal;
    turningBack_ = false;
    // Stopping the turn also drops its completion step, so a game about to open does not start
    // after the kick.
    turnTween_.Kill();
    // A catch needs both the front view and KeepGoal; in Shooter mode the ending is a hit even
    // when the view is straight ahead.
    if (facing_ != EFacingDirection::Front || mode != EGameMode::KeepGoal) {
        D::Log("Hit Ending");
        if (mode == EGameMode::Shooter) {
            D::Log("Stop Daydreaming");
            // Adam wakes from the daydream as the ball comes: whatever the view, he is not
            // facing it, and the playground's shot that follows the kick is the low one.
            SendFacing(EFacingDirection::InTransition);
            if (auto* game = shootGameController.get()) game->ForceEndGame();
        }
        TurnBack(tweenBackToShootDuration);
    } else {
        D::Log("Catch Ending");
        TurnBack(tweenBackToShootDuration);
        RxTimerExtension::AttachRxTimer(*this, catchAnimationDelay, [this] { Fire("Catch"); });
    }
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Sent for either ending and without waiting for the turn or the catch animation, which play
    // on meanwhile.
    ModelViewControllerExtension::SendCommand(
        *this, Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
}

void GoalkeeperMainActorController::OnHitAdam() {
    Fire("Hit");
    auto* camera = sceneRtCameraMain.get();
    if (!camera) return;
    auto& t = camera->transform();
    // Stopped without completing, so the fall starts from wherever a recoil had left the camera.
    tween::Kill(t);
    // The achievement comes when the tumble has finished, so a fall cut short does not unlock it.
    tween::LocalRotate(t, {-35.0f, 10.0f, 75.0f}, tumbleDuration).SetEase(engine::Ease::OutCubic).OnComplete(*this, [] {
        UnlockAchievement("L012_A0");
    });
}

}  // namespace Codes::Levels::L012
