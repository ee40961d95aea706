/*
 * Drives the office chair and Adam's hands from player input, tweens and the shared LevelState.
 * The chair's seat height decides nearly everything: how a move input acts, when projectiles start
 * and stop, when the pivot can tip over and when the rooftop is reached. Update turns the height
 * into commands, FixedUpdate applies the balance torques, and a fall or the return from the
 * rooftop leads through ResetSeat. A hand goes through entering, active and leaving; it takes
 * input and touches only between ActivateHand and ExitHand. Reaching a return trigger ends in a
 * command for Main, which the hand then hears as a state change itself.
 */
#include "Codes/Levels/L067/Container/ViewController/DeskControllers.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
using IMove = Modules::InputSystem::Actor::Base::IInputMoveActor;
using IActor = Modules::InputSystem::Actor::Base::IGameInputActor;

// ---------------------------------------------------------------- the chair

float OfficeChairController::SeatHeight() const {
    auto* seat = chairSeatTransform.get();
    return seat ? seat->localPosition().y : 0.0f;
}

// Writes the local y alone and keeps x and z. It does not stop a running tween, so a caller has to
// kill the seat's tween first if one may be moving it.
void OfficeChairController::SetSeatHeight(float h) {
    if (auto* seat = chairSeatTransform.get()) {
        auto p = seat->localPosition();
        seat->SetLocalPosition({p.x, h, p.z});
    }
}

float OfficeChairController::PivotTilt() const {
    auto* body = chairPivotRigidbody.get();
    if (!body) return 0.0f;
    float z = body->transform().localEulerAngles().z;
    // Euler angles run from 0 to 360, so a small lean to the negative side reads as a large angle:
    // 350 becomes -10. Without this the upright test in Update would reject such a lean.
    if (z > 180.0f) z -= 360.0f;
    return z;
}

void OfficeChairController::Start() {
    // Taken before anything moves the seat, because ResetSeat and the camera's return after a fall
    // use it as the home height.
    initialSeatHeight = SeatHeight();
    if (auto* column = chairAxisRenderer.get()) axisScaleY = column->transform().localScale().y;
    applyTorque = true;
    updateTrackPoint = true;
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    Listen<Event::NotifyDoIntroComputerBootArgs>(*this, [this] { OnDoIntroComputerBoot(); });
    // The cast goes through IMove to choose which IActor base is handed over.
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<IActor*>(static_cast<IMove*>(this)));
}

// The seat height picks one of three behaviours. Above leanThresholdHeight the input is stored for
// the torque in FixedUpdate; at or below disableZoneHeight the chair rolls on the floor; in
// between, the input gives a single sideways jolt.
void OfficeChairController::OnPerformMove(engine::Vector2 direction) {
    const float h = SeatHeight();
    if (h > leanThresholdHeight) {
        inputTiltX = direction.x;
        return;
    }
    auto* mover = moverController.get();
    if (h <= disableZoneHeight) {
        if (mover) {
            mover->SetActive(true);
            mover->Move({direction.x, 0});
        }
        return;
    }
    // One jolt at a time: input that arrives before the snap-back is ignored, otherwise a held
    // direction would pile up impulses.
    if (lockAerialForce) return;
    if (mover) mover->SetActive(false);
    lockAerialForce = true;
    const engine::Vector2 push = direction.x >= 0 ? engine::Vector2{aerialForce, 0} : engine::Vector2{-aerialForce, 0};
    // The snap-back points against the push, and its direction is fixed now, so input changed
    // during the delay does not alter it. A direction of exactly 0 counts as right.
    const engine::Vector2 snapBackVec = direction.x >= 0 ? engine::Vector2{-snapBackForce, 0} : engine::Vector2{snapBackForce, 0};
    if (auto* body = chairPivotRigidbody.get()) body->AddForce(push, engine::ForceMode2D::Impulse);
    RxTimerExtension::AttachRxTimer(*this, snapBackDelay, [this, snapBackVec] {
        if (auto* body = chairPivotRigidbody.get()) body->AddForce(snapBackVec, engine::ForceMode2D::Impulse);
        lockAerialForce = false;
    });
    Send<Command::DoLeanCommand>(direction.x < 0);
}

void OfficeChairController::OnCancelMove(engine::Vector2 direction) {
    // Without this the last lean input would go on producing torque in FixedUpdate after the key
    // is released.
    inputTiltX = 0.0f;
    if (auto* mover = moverController.get()) mover->Move(direction);
}

void OfficeChairController::OnStartPerformInteraction(bool isPressed) {
    if (isPressed) {
        LiftSeat();
        return;
    }
    // Releasing kills the seat's tween whether it is rising or dropping.
    if (auto* seat = chairSeatTransform.get()) tween::Kill(*seat);
}

void OfficeChairController::LiftSeat() {
    auto* seat = chairSeatTransform.get();
    if (!seat) return;
    // Measured from the present height, so repeated presses climb step by step. As an example,
    // with a lift of 1 and a maximum of 4.5, a seat at 4 goes to 4.5, not 5.
    const float target = std::min(SeatHeight() + liftDistance, maxSeatHeight);
    // The old rise or drop has to go first, or two tweens would write the same height.
    tween::Kill(*seat);
    tween::LocalMoveY(*seat, target, liftTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*seat)
        .OnComplete(*this, [this] {
            // The drop is speed based, so dropSpeed is units per second and a higher seat falls
            // for longer: from 6 at a speed of 2 it takes 3 seconds. The seat is set as target so
            // that Kill finds this tween too.
            if (auto* s = chairSeatTransform.get())
                tween::LocalMoveY(*s, 0.0f, dropSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetTarget(*s);
        });
}

void OfficeChairController::Update() {
    const float h = SeatHeight();
    if (updateTrackPoint)
        if (auto* track = camTrackPoint.get(); track && chairSeatTransform.get()) track->SetLocalPosition(chairSeatTransform->localPosition());
    // The renderer's size is multiplied by the transform's scale, so the scale is divided out: at
    // height 3 and scale 0.5 the size is 6, which draws as 3.
    if (auto* column = chairAxisRenderer.get()) column->SetSize({column->size().x, h / axisScaleY});
    auto* model = Model();
    if (!model) return;
    // The model's flag is compared as well, so the commands go out on a crossing rather than every
    // frame. At exactly spawnProjectilesHeight nothing changes.
    if (h > spawnProjectilesHeight && !model->OfficeProjectilesActive.Value()) {
        Send<Command::SwitchOfficeProjectilesActiveCommand>(true);
        Send<Command::SwitchLevelStateCommand>(ELevelState::ChairGame);
    } else if (h < spawnProjectilesHeight && model->OfficeProjectilesActive.Value()) {
        Send<Command::SwitchOfficeProjectilesActiveCommand>(false);
        // Main is requested only out of ChairGame; a seat sinking during Rooftop must not cut that
        // state short.
        if (model->LevelState.Value() == ELevelState::ChairGame) Send<Command::SwitchLevelStateCommand>(ELevelState::Main);
    }
    // Height alone is not enough: the chair also has to be nearly upright. reachedEnd keeps this
    // from firing again until Main has come back.
    if (!reachedEnd && h >= endHeight && std::fabs(PivotTilt()) <= maxLeanForEnd) {
        reachedEnd = true;
        Send<Command::SwitchLevelStateCommand>(ELevelState::Rooftop);
        if (auto* body = chairPivotRigidbody.get()) {
            // The pivot is frozen for the time on the roof; OnLevelStateChanged starts it again.
            body->SetSimulated(false);
            body->SetAngularVelocity(0);
        }
        applyTorque = false;
    }
}

void OfficeChairController::FixedUpdate() {
    if (!applyTorque || SeatHeight() < leanThresholdHeight) return;
    auto* body = chairPivotRigidbody.get();
    if (!body) return;
    // Positive torque turns counterclockwise, so the minus makes input to the right lean the chair
    // to the right.
    body->AddTorque(-(inputTorque * inputTiltX));
    const float rotation = body->rotation();
    // Pushes further in the direction the chair already leans, so it tips over unless the player
    // counters. With a cap of 30 degrees, a tilt of 15 gives half of imbalanceTorque, and 30 or
    // more gives all of it.
    body->AddTorque(std::clamp(rotation / imbalanceEffectCapDeg, -1.0f, 1.0f) * imbalanceTorque);
    if (std::fabs(rotation) > maxTilt) FallFromChair();
}

void OfficeChairController::ResetSeat() {
    SetSeatHeight(initialSeatHeight);
    if (auto* body = chairPivotRigidbody.get()) {
        // Both the body and the transform are set upright, because FixedUpdate reads the tilt from
        // the body while PivotTilt reads it from the transform.
        body->SetRotation(0);
        auto e = body->transform().localEulerAngles();
        body->transform().SetLocalEulerAngles({e.x, e.y, 0});
    }
}

void OfficeChairController::FallFromChair() {
    if (auto* body = chairPivotRigidbody.get()) {
        body->SetSimulated(false);
        body->SetAngularVelocity(0);
    }
    // Also stops FixedUpdate from reporting the same fall again during the wait.
    applyTorque = false;
    // Has to come before ResetSeat; a tween still running would move the seat away from its home
    // height again.
    if (auto* seat = chairSeatTransform.get()) tween::Kill(*seat);
    ResetSeat();
    Send<Command::FallFromChairCommand>();
    // The seat jumps home at once, but the camera point stays up for resetDelay and then glides
    // down over resetTime. If Update kept copying the seat's position, the view would jump with
    // it.
    updateTrackPoint = false;
    RxTimerExtension::AttachRxTimer(*this, resetDelay, [this] {
        auto* track = camTrackPoint.get();
        // Control of the chair returns only when the camera has arrived, or right after the delay
        // if there is no track point.
        auto done = [this] {
            applyTorque = true;
            updateTrackPoint = true;
            if (auto* body = chairPivotRigidbody.get()) body->SetSimulated(true);
        };
        if (!track) {
            done();
            return;
        }
        tween::LocalMoveY(*track, initialSeatHeight, resetTime).SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete(*this, done);
    });
}

void OfficeChairController::OnLevelStateChanged(ELevelState state) {
    // Main also follows an ordinary descent from ChairGame; reachedEnd limits the reset to a
    // return from the rooftop, so the seat is not snapped down in the other case.
    if (state != ELevelState::Main || !reachedEnd) return;
    reachedEnd = false;
    ResetSeat();
    applyTorque = true;
    if (auto* body = chairPivotRigidbody.get()) body->SetSimulated(true);
}

void OfficeChairController::OnDoIntroComputerBoot() {
    // The start is remembered so that the second half of the scoot ends exactly where the first
    // began. Each half takes half of introScootTime.
    const float initialX = transform().localPosition().x;
    tween::LocalMoveX(transform(), initialX + introScootDist, introScootTime / 2)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this)
        .OnComplete(*this, [this, initialX] { tween::LocalMoveX(transform(), initialX, introScootTime / 2).SetEase(engine::Ease::InOutQuad).SetTarget(*this); });
}

// ---------------------------------------------------------------- a hand

void AdamHandController::Start() {
    if (auto* c = handCollider.get()) c->SetEnabled(false);
    if (auto* r = rendererGroup.get()) r->SetActive(false);
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    if (auto* c = handCollider.get())
        engine::OnTriggerEnter2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<ReturnTriggerLocator>()) OnHandTriggerEnter(other);
        });
    if (auto* input = gameInput.get()) input->RegisterCommand(static_cast<IActor*>(static_cast<IMove*>(this)));
}

void AdamHandController::Update() {
    // The limits hold only for an active hand. While it slides in or out, its tween may run
    // outside the ranges, since the resting place can lie beyond them.
    if (!activated) return;
    auto p = transform().position();
    const float x = std::clamp(p.x, moveXRange.Min, moveXRange.Max), y = std::clamp(p.y, moveYRange.Min, moveYRange.Max);
    if (x != p.x || y != p.y) transform().SetPosition({x, y, p.z});
}

void AdamHandController::OnPerformMove(engine::Vector2 direction) {
    if (auto* m = smoothMover.get()) m->Move(direction);
}

void AdamHandController::OnCancelMove(engine::Vector2 direction) {
    if (auto* m = smoothMover.get()) m->Move(direction);
}

void AdamHandController::OnStartPerformInteraction(bool isPressed) {
    if (isPressed) {
        PressIndexFinger();
        if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
        return;
    }
    LiftIndexFinger();
    Send<Command::ReleaseFingerCommand>();
}

// The right hand serves Adam's computer and the left one Taylor's, so a state change brings in at
// most one of them.
void AdamHandController::OnLevelStateChanged(ELevelState state) {
    switch (state) {
        case ELevelState::Main:
            // Passing through Main forgets the fencing, so the delayed entry applies only when
            // Taylor's computer follows Fencing without a Main in between.
            fromFencing = false;
            if (activated) ExitHand();
            break;
        case ELevelState::AdamComputer:
            if (handType == EHand::Right) EnterHand();
            break;
        case ELevelState::TaylorComputer:
            if (handType != EHand::Left) break;
            if (fromFencing)
                RxTimerExtension::AttachRxTimer(*this, entryDelayAfterFencing, [this] { EnterHand(); });
            else
                EnterHand();
            break;
        case ELevelState::Fencing: fromFencing = true; break;
        case ELevelState::ChairGame:
        case ELevelState::Rooftop: break;
    }
}

void AdamHandController::EnterHand() {
    // Visible from the start of the slide, but input and collider wait for ActivateHand at its
    // end. Without an entry position the hand is shown and stays inactive.
    if (auto* r = rendererGroup.get()) r->SetActive(true);
    auto* entry = entryPos.get();
    if (!entry) return;
    tween::Move(transform(), entry->position(), entryExitTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete(*this, [this] { ActivateHand(); });
}

void AdamHandController::ActivateHand() {
    activated = true;
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(true);
    if (auto* c = handCollider.get()) c->SetEnabled(true);
}

void AdamHandController::ExitHand() {
    // Cleared first, because OnHandExited later sends Main and this same hand hears it; with
    // activated still true the exit would start over.
    activated = false;
    if (auto* input = gameInput.get()) input->SwitchInputEnabled(false);
    // Switched off for the way back, so the collider cannot report a return trigger during the
    // slide.
    if (auto* c = handCollider.get()) c->SetEnabled(false);
    auto* rest = restingPos.get();
    if (!rest) return;
    tween::Move(transform(), rest->position(), entryExitTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete(*this, [this] { OnHandExited(); });
}

void AdamHandController::OnHandExited() {
    Send<Command::SwitchLevelStateCommand>(ELevelState::Main);
    // Hidden only after the slide has ended, so the hand is seen leaving.
    if (auto* r = rendererGroup.get()) r->SetActive(false);
}

void AdamHandController::OnHandTriggerEnter(engine::Collider2D*) {
    if (!activated) return;
    // Stops the mover before the exit tween takes over the position; input is switched off next,
    // so no later input is relied on to stop it.
    if (auto* m = smoothMover.get()) m->Move({0, 0});
    ExitHand();
}

void AdamHandController::PressIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    // A quick press and release would otherwise leave two tweens turning the same pivot;
    // LiftIndexFinger does the same for its way back.
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, pressRot}, pressInOutTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*pivot);
}

void AdamHandController::LiftIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, 0}, pressInOutTweenTime).SetEase(engine::Ease::InQuad).SetTarget(*pivot);
}

}  // namespace Codes::Levels::L067::Container::ViewController
