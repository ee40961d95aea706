/*
 * Drives the runners of the relay with linear tweens, timers and trigger contacts.
 * RunnerController starts a run and leaves its end to the virtual OnRunFinished, which the baton
 * passers use to walk on or stop. A passer's stay contact leads through TryHandOverBaton to an
 * IBatonTaker, and AnchorController answers with its own run. A theft in its lane sends an anchor
 * into a chase instead, where Update moves it while chasing, tripped and beating_ decide what may
 * happen next.
 */
#include "Codes/Levels/L011/Gameplay/Runners.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L011/Interaction/WaitForBatonInteractables.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L011::Gameplay {

using Container::ELane;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

// With SetSpeedBased the third argument counts as units per second, not seconds: from x 3 to 35 at
// 16 the run takes 32 / 16 = 2 s.
engine::Tween RunLocalX(engine::Transform& t, float to, float speed) {
    return tween::LocalMoveX(t, to, speed).SetSpeedBased().SetEase(engine::Ease::Linear);
}

// ---- RunnerShadow

void RunnerShadow::Awake() { initialSize_ = transform().localScale().x; }

// Killing the running switch first lets the latest call win; the new one starts from the scale
// reached so far, so a quick change between standing and running doesn't jump.
void RunnerShadow::TweenTo(float x) {
    tween::Kill(transform());
    tween::ScaleX(transform(), x, switchTime).SetEase(engine::Ease::Linear);
}
void RunnerShadow::ToStandingSize() { TweenTo(standingSize); }
void RunnerShadow::RevertSize() { TweenTo(initialSize_); }

// ---- RunnerController

void RunnerController::Start() {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Direction::Right);
    InitRunner();
}

void RunnerController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void RunnerController::ShowBaton(bool shown) {
    if (auto* baton = batonContainer.get()) baton->gameObject().SetActive(shown);
}

void RunnerController::StartRunning() {
    D::Log(gameObject().name() + " started running!");
    running = true;
    Play("Run");
    if (auto* shadow = runnerShadow.get()) shadow->RevertSize();
    RunLocalX(transform(), endX, runSpeed).OnComplete(*this, [this] { OnRunFinished(); });
}

// ---- TrackLooper

void TrackLooper::Start() {
    startLocalX = transform().localPosition().x;
    Loop();
}

// Each lap starts from the stored startLocalX rather than from where the last one ended, so
// rounding can't add up into drift. With moveDist and moveTime at 20 the object moves one unit per
// second.
void TrackLooper::Loop() {
    engine::Vector3 p = transform().localPosition();
    p.x = startLocalX;
    transform().SetLocalPosition(p);
    tween::LocalMoveX(transform(), startLocalX + moveDist, moveTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { Loop(); });
}

// ---- BatonPasserController

void BatonPasserController::InitRunner() {
    RunnerController::InitRunner();
    // The spring stays off while tweens move the runner, or it would pull against them; HoldHere
    // turns it on at rest.
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    hasBaton = true;
    ShowBaton(true);
    if (auto* trigger = passBatonTrigger.get()) {
        // Listening to stay rather than enter contacts repeats the offer while the two overlap, so
        // a taker that refuses at first can still get the baton later.
        engine::OnTriggerStay2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<IBatonTaker>()) TryHandOverBaton(*other);
        });
    }
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void BatonPasserController::OnIntroductionEnter() {
    RxTimerExtension::AttachRxTimer(*this, arrivalDelay, [this] { StartRunning(); });
}

void BatonPasserController::TryHandOverBaton(engine::Collider2D& collider) {
    if (!hasBaton) return;
    auto* taker = collider.gameObject().GetComponent<IBatonTaker>();
    if (!taker || !taker->CanTakeBaton()) return;
    // Cleared before the taker is called, so further stay contacts end at the first check and the
    // baton goes over only once.
    hasBaton = false;
    ShowBaton(false);
    // A hand-over in mid-run ends the run early, while a passer already walking or resting is left
    // alone. Peter's OnRunFinished doesn't set startedWalking, so for him this also runs after he
    // has stopped and just repeats the stop.
    if (!startedWalking) {
        tween::Kill(transform());
        OnRunFinished();
    }
    taker->TakeBaton(runnerLane);
    OnBatonHandedOver();
}

void BatonPasserController::OnRunFinished() {
    startedWalking = true;
    Play("Walk");
    if (auto* shadow = runnerShadow.get()) shadow->ToStandingSize();
    const engine::Vector3 p = transform().localPosition();
    const engine::Vector3 to{p.x + walkTargetOffset.x, p.y + walkTargetOffset.y, p.z};
    tween::LocalMove(transform(), to, walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            HoldHere();
            Play("Idle_Tired");
        });
}

void BatonPasserController::HoldHere() {
    auto* joint = springJoint.get();
    if (!joint) return;
    const engine::Vector3 p = transform().localPosition();
    // The anchor point is moved before the joint is enabled, so the spring holds the runner here
    // and doesn't drag him to an older one.
    joint->SetConnectedAnchor({p.x, p.y});
    joint->SetEnabled(true);
}

// ---- PeterController

void PeterController::StartRunning() {
    BatonPasserController::StartRunning();
    ModelViewControllerExtension::SendCommand(*this, Command::PeterArrivesCommand());
}

void PeterController::OnRunFinished() {
    stopped = true;
    Play("Idle_Tired");
    if (auto* shadow = runnerShadow.get()) shadow->ToStandingSize();
    HoldHere();
}

void PeterController::OnBatonHandedOver() {
    BatonPasserController::OnBatonHandedOver();
    // Without this a turn still waiting would mirror Peter after he has been set to face right.
    if (turnPending_) {
        turnTimer_.DisposableTimer.Dispose();
        turnPending_ = false;
    }
    if (auto* spine = spineController.get()) {
        spine->SetSkin("Peter_Running");
        spine->SetFaceDirection(Direction::Right);
    }
}

void PeterController::TurnAround() {
    engine::Vector3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
    turnPending_ = true;
    turnTimer_ = RxTimerExtension::AttachRxTimer(*this, turnInterval, [this] {
        turnPending_ = false;
        TurnAround();
    });
}

// ---- AnchorController

void AnchorController::InitRunner() {
    RunnerController::InitRunner();
    hasBaton = false;
    ShowBaton(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyUntieShoelacesArgs>::Create(
                   this, [this](Sender, const Event::NotifyUntieShoelacesArgs& a) { OnUntieShoelaces(a.lane); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBatonStolenArgs>::Create(
                   this, [this](Sender, const Event::NotifyBatonStolenArgs& a) { OnBatonStolen(a.lane); }));
    if (auto* trigger = catchTrigger.get()) {
        engine::OnTriggerStay2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Stay contacts repeat, so chasing is part of the test: OnCatchAdam clears it and one
            // catch gives one beating. A tripped anchor can't catch.
            if (chasing && !tripped && other && other->gameObject().GetComponent<WaitForBatonMainActorController>()) OnCatchAdam();
        });
    }
}

void AnchorController::TakeBaton(ELane sourceLane) {
    // The lane is only checked here; the anchor runs in its own lane whatever the source.
    Container::CheckedEnum(sourceLane, 3, "sourceLane");
    hasBaton = true;
    ShowBaton(true);
    StartRunning();
}

void AnchorController::StartRunning() {
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    // Switching the laces' object off also voids an untying that Adam is still walking to: the
    // interactable checks that it is active before it sends its command.
    if (auto* laces = shoelaceInteractable.get()) laces->gameObject().SetActive(false);
    if (untiedLaces) RxTimerExtension::AttachRxTimer(*this, tripDelay, [this] { Trip(); });
    RunnerController::StartRunning();
}

void AnchorController::ApplySkin() {
    if (auto* spine = spineController.get()) spine->SetSkin(untiedLaces ? skinName + "_UntiedShoe" : skinName);
}

void AnchorController::OnUntieShoelaces(ELane lane) {
    if (lane != runnerLane || running) return;
    untiedLaces = !untiedLaces;
    ApplySkin();
}

void AnchorController::OnBatonStolen(ELane lane) {
    if (lane != runnerLane || running) return;
    Play("Confused");
    RxTimerExtension::AttachRxTimer(*this, confusedReactionTime, [this] { StartChase(); });
}

void AnchorController::StartChase() {
    // StartRunning is called for its side effects (joint off, trip timer, clip, shadow, running
    // flag); the lane tween it creates must be killed afterwards, or it would fight Update over
    // the position.
    StartRunning();
    // The chase replaces the run along the lane: the anchor heads for Adam (Update).
    tween::Kill(transform());
    chasing = true;
}

void AnchorController::Update() {
    if (!chasing || tripped || beating_) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* adam = manager ? manager->GetMainActor<WaitForBatonMainActorController>() : nullptr;
    if (!adam || !adam->gameObject().activeInHierarchy()) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = adam->transform().position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = chaseSpeed * engine::Time::deltaTime();
    if (distance <= 1e-4f) return;
    // The step is cut to the remaining distance so the anchor can't overshoot Adam: at speed 9 and
    // a frame of 0.02 s the step is 0.18, so k is 0.2 at distance 0.9 and 1 at distance 0.1.
    const float k = step >= distance ? 1.0f : step / distance;
    transform().SetPosition({from.x + dx * k, from.y + dy * k, from.z});
    // Nearly equal x values leave the facing alone, which avoids flipping from frame to frame.
    if (auto* spine = spineController.get(); spine && std::fabs(dx) > 0.01f)
        spine->SetFaceDirection(dx > 0 ? Direction::Right : Direction::Left);
}

void AnchorController::OnCatchAdam() {
    chasing = false;
    beating_ = true;
    tween::Kill(transform());
    Play("BeatUp");
    ModelViewControllerExtension::SendCommand(*this, Command::BeatUpAdamCommand());
    RxTimerExtension::AttachRxTimer(*this, beatTime, [this] {
        ModelViewControllerExtension::SendCommand(*this, Command::MoveAdamCommand(transform().position(), Container::EAdamType::BeatUp));
        beating_ = false;
        // The anchor takes its baton back and runs on along its lane.
        hasBaton = true;
        ShowBaton(true);
        if (auto* spine = spineController.get()) spine->SetFaceDirection(Direction::Right);
        // Calling the base version skips the override, so no new trip timer is armed for this run.
        RunnerController::StartRunning();
    });
}

void AnchorController::Trip() {
    if (tripped) return;
    tripped = true;
    tween::Kill(transform());
    Play("Trip");
    D::Log(gameObject().name() + " tripped over its shoelaces!");
    UnlockAchievement("L011_A1");
    // With its baton the anchor stays down, as tripped stays set. A chaser gets up again, and
    // since only StartRunning arms the trip timer, getting up doesn't arm another fall.
    if (!chasing) return;
    RxTimerExtension::AttachRxTimer(*this, catchUpDelay, [this] {
        tripped = false;
        Play("Run");
    });
}

}  // namespace Codes::Levels::L011::Gameplay
