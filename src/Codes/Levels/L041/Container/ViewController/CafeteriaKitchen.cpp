/*
 * Runs the kitchen on events and timers: an arrival starts a serve, its timer sends
 * ServeFoodCommand, and a second timer sends CallStudentCommand. Both stages share one timer slot,
 * and `state` tells which stage the cook is in. Toppled crates break this loop for the moving
 * cook: the pending timer is dropped but `state` is kept, and a chain of timers and tweens takes
 * him to the exit and back, where `state` picks the stage to resume. Crates and cook never call
 * each other directly; they send commands and listen for notifications.
 */
#include "Codes/Levels/L041/Container/ViewController/CafeteriaKitchen.h"

#include "Codes/Levels/L041/Interaction/CafeteriaInteractables.h"
#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L041::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the cook

void ServerController::Start() {
    constantServesLeft = constantServeDelayCount;
    serveDelayRange = side == EQueueSide::Right ? fastServeDelayRange : mediumServeDelayRange;
    auto* model = WaitInCafeteriaContainer::StartingModel();
    // Skip(1) drops the value delivered on subscribing; without it the right cook's fast starting
    // range would be replaced at once by the slow or medium one.
    model->AdamQueueSide.Skip(1).Subscribe(*this, [this](EQueueSide adamSide) {
        serveDelayRange = adamSide == side ? slowServeDelayRange : mediumServeDelayRange;
    });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStartWaitingForFoodArgs>::Create(this, [this](Sender, const Event::NotifyStartWaitingForFoodArgs& a) {
            // The call is virtual, so for the moving cook it lands in his override, which may only
            // note the arrival.
            if (a.side == side) StartServing(a.isAdam);
        }));
    OnServerStart();
}

// Adam's serves leave the constant count alone. With the default ranges, the right cook's first
// four student serves take (5 + 10) / 2 = 7.5 s each while his range is still the fast one; after
// a change to slow, a remaining constant serve takes (15 + 25) / 2 = 20 s.
float ServerController::NextServeDelay(bool forAdam) {
    if (forAdam) return serveAdamDelay;
    if (constantServesLeft >= 1) {
        --constantServesLeft;
        return MinMaxExtensions::MidPoint(serveDelayRange);
    }
    return MinMaxExtensions::RandomInRange(serveDelayRange);
}

// The slot holds either a serve or the call that follows it, so cancelling drops whichever is
// pending. `state` is left as it was, which the moving cook relies on after a topple.
void ServerController::CancelServeTimer() {
    if (!serveTimerPending) return;
    serveTimer.DisposableTimer.Dispose();
    serveTimerPending = false;
}

// Killing the tween under way keeps two fades from writing `multiply` at once. The new fade starts
// from the current value, so one cut off at 0.4 carries on from 0.4.
void ServerController::FadeSwing(float to, engine::Ease ease) {
    auto* swing = swingControl.get();
    if (!swing) return;
    // The tween's lambdas hold a Ref, not the raw pointer, and test it on each access, because the
    // control may be destroyed before the fade ends.
    engine::Ref<Common::TweenAnim::IdleSwingControl> ref(swing);
    tween::Kill(*swing);
    tween::To([ref] { return ref ? ref->multiply : 0.0f; }, [ref](float v) { if (ref) ref->multiply = v; }, to, swingFadeTime)
        .SetEase(ease)
        .SetTarget(*swing);
}

void ServerController::PlayWorking() {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(WorkingAnimation, 1.0f, true, false, true);
}

void ServerController::StartServing(bool forAdam) {
    state = EServerState::ServingFood;
    const float delay = NextServeDelay(forAdam);
    // "Server ({0}) started serving food. Done in: {1}", written into kept room: a serve's line
    // is no new text.
    serveLine_.assign("Server (");
    if (const char* name = engine::EnumNames<EQueueSide>::Name(side)) serveLine_ += name;
    else serveLine_ += engine::ToText(static_cast<int>(side));
    serveLine_ += ") started serving food. Done in: ";
    serveLine_ += engine::ToText(delay);
    D::Info(serveLine_);
    PlayWorking();
    if (auto* particles = cookingParticles.get()) particles->Play();
    FadeSwing(1.0f, engine::Ease::InQuad);
    // One serve at a time: a second arrival replaces the serve under way.
    CancelServeTimer();
    serveTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this] {
        // Cleared before FinishServing, which goes on to StartCallingStudent: its CancelServeTimer
        // must find nothing pending, and its own timer then sets the flag again.
        serveTimerPending = false;
        FinishServing();
    });
    serveTimerPending = true;
}

void ServerController::FinishServing() {
    Send<Command::ServeFoodCommand>(side);
    OnFoodServed();
    StartCallingStudent();
}

// Reached both after a serve and when the moving cook returns owing a call. `state` stays
// CallingStudent even after the command has gone out, until the next StartServing.
void ServerController::StartCallingStudent() {
    state = EServerState::CallingStudent;
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    if (auto* particles = cookingParticles.get()) particles->Stop();
    FadeSwing(0.0f, engine::Ease::OutQuad);
    CancelServeTimer();
    serveTimer = RxTimerExtension::AttachRxTimer(*this, callStudentDelay, [this] {
        serveTimerPending = false;
        Send<Command::CallStudentCommand>(side);
    });
    serveTimerPending = true;
}

// ---------------------------------------------------------------- the moving cook

void MovingServerController::OnServerStart() {
    inStation = true;
    // Taken once, before he can move, so that every walk back aims at the same spot however often
    // he leaves.
    if (auto* figure = serverFigure.get()) stationPosition = figure->localPosition();
    WaitInCafeteriaContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToppleCratesArgs>::Create(this, [this](Sender, const Event::NotifyToppleCratesArgs&) { OnCratesToppled(); }));
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { TickReturnTimer(engine::Time::deltaTime()); });
}

// Away from the station, an arrival is only recorded in `state`: no timer, no animation. `forAdam`
// is not kept, so the serve made on his return is timed as a student's.
void MovingServerController::StartServing(bool forAdam) {
    if (inStation) {
        ServerController::StartServing(forAdam);
        return;
    }
    state = EServerState::ServingFood;
}

void MovingServerController::OnFoodServed() { Send<Command::SkipBurgerOrderCommand>(); }

void MovingServerController::CancelKickOut() {
    if (!kickOutPending) return;
    kickOutTimer.DisposableTimer.Dispose();
    kickOutPending = false;
}

void MovingServerController::ShowCounter(bool shown) {
    if (auto* counter = counterInteractable.get()) counter->gameObject().SetActive(shown);
}

// Leaving Serving by any route withdraws the pending kick-out, so Adam is not switched to
// FreeWalking a second time, and brings the countdown back to full speed.
void MovingServerController::OnAdamStateChanged(EAdamState adamState) {
    if (adamState == EAdamState::Serving) {
        tickMult = adamInGameTickMult;
        return;
    }
    CancelKickOut();
    tickMult = 1.0f;
}

// `state` is deliberately untouched here, as it records what he owes on return. The swing is
// zeroed at once instead of faded, so the anger starts from a still pose.
void MovingServerController::OnCratesToppled() {
    CancelServeTimer();
    if (auto* swing = swingControl.get()) {
        tween::Kill(*swing);
        swing->multiply = 0.0f;
    }
    if (auto* particles = cookingParticles.get()) particles->Stop();
    // The crates can topple again while he is walking back; without this, that walk's completion
    // would put him back to work in the middle of his anger.
    if (auto* figure = serverFigure.get()) tween::Kill(*figure);
    CancelKickOut();
    if (auto* spine = spineController.get()) {
        spine->ForcePlayAnimation(AngryAnimation, 1.0f, true, false, true);
        spine->SetFaceDirection(Direction::Right);
    }
    RxTimerExtension::AttachRxTimer(*this, angryTime, [this] { WalkToExit(); });
    ShowCounter(true);
    inStation = false;
}

void MovingServerController::WalkToExit() {
    // Off for the whole trip, so the spring doesn't pull against the tween that moves the figure;
    // OnArrivedAtStation turns it on again.
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    if (auto* spine = spineController.get()) {
        spine->Act(EActionType::Walk);
        spine->SetFaceDirection(Direction::Right);
    }
    auto* figure = serverFigure.get();
    auto* target = exitTarget.get();
    if (!figure || !target) return;
    // Being speed-based, the tween reads walkSpeed as units per second: at the default 3, an exit
    // 6 units away takes 2 s.
    tween::LocalMove(*figure, target->localPosition(), walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        OnReachedExit();
    });
}

void MovingServerController::OnReachedExit() {
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    Send<Command::StartTossBackCommand>();
    timeLeftBeforeReturn = timeBeforeReturnToCooking;
    tickTimer = true;
}

// Called every frame, and idle unless he is waiting at the exit. With the defaults, 10 s of free
// walking leaves 14 on the countdown, and if Adam then serves throughout, that lasts 14 / 0.2 = 70
// s.
void MovingServerController::TickReturnTimer(float seconds) {
    if (!tickTimer) return;
    timeLeftBeforeReturn -= tickMult * seconds;
    if (timeLeftBeforeReturn > 0.0f) return;
    // Switched off first, so the walk back and its command happen once per absence.
    tickTimer = false;
    WalkBackToStation();
    Send<Command::ReturnToCookingCommand>();
}

void MovingServerController::WalkBackToStation() {
    if (auto* spine = spineController.get()) {
        spine->Act(EActionType::Walk);
        spine->SetFaceDirection(Direction::Left);
    }
    if (auto* figure = serverFigure.get())
        tween::LocalMove(*figure, stationPosition, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            OnArrivedAtStation();
        });
    auto* model = WaitInCafeteriaContainer::LiveModel();
    // Checked only as the walk begins. The counter is hidden right away, and Adam has kickOutDelay
    // to leave by himself, in which case OnAdamStateChanged cancels the timer.
    if (model && model->AdamState.Value() == EAdamState::Serving) {
        CancelKickOut();
        kickOutTimer = RxTimerExtension::AttachRxTimer(*this, kickOutDelay, [this] {
            kickOutPending = false;
            Send<Command::SwitchAdamStateCommand>(EAdamState::FreeWalking);
        });
        kickOutPending = true;
    }
    ShowCounter(false);
}

void MovingServerController::OnArrivedAtStation() {
    PlayWorking();
    if (auto* joint = springJoint.get()) joint->SetEnabled(true);
    inStation = true;
    // An interrupted serve starts over with a new delay: one broken off 4 s into 7.5 s does not
    // resume with 3.5 s left, and it uses up another constant serve if some remain.
    if (state == EServerState::CallingStudent)
        StartCallingStudent();
    else
        ServerController::StartServing(false);
}

// ---------------------------------------------------------------- crates and oranges

void FallingOrange::Activate() {
    if (auto* body = orangeRigidbody.get()) body->SetSimulated(true);
    gameObject().SetActive(true);
}

// Position and velocity are both reset, so the next Activate drops the orange from its starting
// place without leftover motion.
void FallingOrange::Deactivate() {
    transform().SetLocalPosition(startLocalPosition);
    if (auto* body = orangeRigidbody.get()) {
        body->SetSimulated(false);
        body->SetVelocity({0, 0});
    }
    gameObject().SetActive(false);
}

void OrangeCrateController::Start() {
    if (auto* pusher = orangePusher.get()) {
        pusher->SetSimulated(false);
        // Puts the centre of mass at the body's own origin, so the pusher spins around that point
        // and not around the middle of its shape.
        pusher->SetCenterOfMass({0, 0});
        pusherStartRotation = pusher->transform().localRotation();
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStartTossBackArgs>::Create(this, [this](Sender, const Event::NotifyStartTossBackArgs&) { OnStartTossBack(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReturnToCookingArgs>::Create(this, [this](Sender, const Event::NotifyReturnToCookingArgs&) { toppled = false; }));
    if (auto* crates = crateCollider.get())
        engine::OnCollisionEnter2DAsObservable(crates->gameObject()).Subscribe(*this, [this](engine::Collision2D* contact) {
            // The lookup goes up through the parents, so any collider beneath Adam's controller
            // counts, while students and loose oranges do nothing.
            if (contact && contact->collider && contact->collider->gameObject().GetComponentInParent<WaitInCafeteriaMainActorController>()) Topple();
        });
}

// `toppled` outlasts the toss back: the crates look whole again once the cook reaches the exit,
// but bumping them has no effect until NotifyReturnToCookingArgs clears the flag.
void OrangeCrateController::Topple() {
    if (toppled) return;
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L041_A1"); });
    toppled = true;
    D::Info("L041: the orange crates topple");
    if (auto* animator = crateAnimator.get()) animator->SetTrigger("Wobble");
    if (auto* pusher = orangePusher.get()) {
        pusher->SetSimulated(true);
        pusher->SetAngularVelocity(pusherAngularVelocity);
    }
    RxTimerExtension::AttachRxTimer(*this, pusherSpinTime, [this] { StopPusher(); });
    for (auto& orange : fallingOranges)
        if (auto* o = orange.get()) o->Activate();
    Send<Command::ToppleCratesCommand>();
}

// Restoring the starting rotation gives each topple the same sweep; simulation goes off first, so
// physics no longer drives the body while it is put back.
void OrangeCrateController::StopPusher() {
    auto* pusher = orangePusher.get();
    if (!pusher) return;
    pusher->SetSimulated(false);
    pusher->SetAngularVelocity(0.0f);
    pusher->transform().SetLocalRotation(pusherStartRotation);
}

void OrangeCrateController::OnStartTossBack() {
    if (auto* animator = crateAnimator.get()) animator->SetTrigger("TossBack");
    for (auto& orange : fallingOranges)
        if (auto* o = orange.get()) o->Deactivate();
}

}  // namespace Codes::Levels::L041::Container::ViewController
