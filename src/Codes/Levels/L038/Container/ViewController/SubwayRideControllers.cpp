/*
 * Runs the subway ride from model changes, physics triggers and relayed events. Input and grabs
 * drive the hanging rig, while the seat and the floor turn a touch of the crotch into a state
 * command; the new AdamState then comes back through the subscriptions made in Start and shows,
 * hides or fades each part. The passenger listens to AdamState too, but moves through its own
 * SeatTakerState, one walk at a time. These controllers hold no references to one another: the
 * model and the events join them, while the handles call the main actor directly.
 */
#include "Codes/Levels/L038/Container/ViewController/SubwayRideControllers.h"

#include <algorithm>

#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "Codes/Levels/L038/WaitInSubwayMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L038::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace Subway = Common::Subway;
namespace tween = engine::tween;
using Gameplay::IsCrotchCollider;
using Gameplay::IsHandlePointCollider;

namespace {

// A missing model reads as RightHand, for which HandleCrotchOnFloor does nothing, so a late
// trigger during teardown starts neither a reset nor a fall.
EAdamState CurrentAdamState() {
    auto* model = WaitInSubwayContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::RightHand;
}
// A missing model reads as Idle, so OnStand then sends no switch to Taking.
ESeatTakerState CurrentSeatTakerState() {
    auto* model = WaitInSubwayContainer::LiveModel();
    return model ? model->SeatTakerState.Value() : ESeatTakerState::Idle;
}

}  // namespace

// ---------------------------------------------------------------- HandleController

void HandleController::Start() { TryRegister(); }

void HandleController::TryRegister() {
    if (initialHandleState == EInitialHandleState::NotHeld) {
        registered_ = true;
        return;
    }
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* actor = manager ? manager->GetMainActor<WaitInSubwayMainActorController>() : nullptr;
    if (!actor) {
        RxTimerExtension::AttachRxTimer(*this, kRetryDelay, [this] { TryRegister(); });
        return;
    }
    actor->SetHandlePoint(initialHandleState == EInitialHandleState::HeldByLeft ? EHand::Left : EHand::Right, handlePoint.get());
    registered_ = true;
}

// ---------------------------------------------------------------- AdamHangingController

void AdamHangingController::Start() {
    // Both start values are read once, before this controller applies a force: UpdateShadow
    // measures the height from the first and scales from the second.
    if (auto* body = bodyRigidbody.get()) bodyStartPosition = body->transform().position();
    if (auto* shadow = shadowTransform.get()) shadowStartScale = shadow->localScale();
    WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAddHangingForceArgs>::Create(
                   this, [this](Sender, const Event::NotifyAddHangingForceArgs& a) { inputForce = a.Force; }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, *Subway::SubwayContainer::Container(),
        SimpleEvent<Subway::NotifyAddSubwayForceArgs>::Create(
            this, [this](Sender, const Subway::NotifyAddSubwayForceArgs& a) { OnSubwayForce(a.force); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHangOnArgs>::Create(this, [this](Sender, const Event::NotifyHangOnArgs& a) { OnHangOn(a.HangState); }));
    // Stay, not enter: a hand already inside a handle's collider when the button goes down has no
    // new enter to report and would miss the grab. TryGrabHandle is therefore called repeatedly
    // during a touch and has to ignore the repeats.
    if (auto* c = leftHandCollider.get())
        engine::OnTriggerStay2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsHandlePointCollider(other)) TryGrabHandle(EHand::Left, *other);
        });
    if (auto* c = rightHandCollider.get())
        engine::OnTriggerStay2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsHandlePointCollider(other)) TryGrabHandle(EHand::Right, *other);
        });
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateShadow(); });
    // The forces belong to the physics step; added per frame, their effect would vary with the
    // frame rate.
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this] { ApplyInputForces(); });
    // The object is switched off, not destroyed, because the AdamState subscription above has to
    // switch it on again at Hanging.
    RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { gameObject().SetActive(false); });
}

// inputForce keeps its last value between events, so it acts on each physics step and not once per
// event. With the default factors, input (1, 0) and only the left hand holding, the right hand
// gets (45, 0) and the body (450, 0). With no hand holding, both hands get (45, 0) and the body
// gets nothing from here.
void AdamHangingController::ApplyInputForces() {
    if (!rightHold)
        if (auto* hand = rightHandRigidbody.get()) hand->AddForce(inputForce * handForceMult);
    if (!leftHold)
        if (auto* hand = leftHandRigidbody.get()) hand->AddForce(inputForce * handForceMult);
    if (leftHold || rightHold)
        if (auto* body = bodyRigidbody.get()) body->AddForce(inputForce * bodyForceMult);
}

void AdamHangingController::TryGrabHandle(EHand hand, engine::Collider2D& handlePoint) {
    if (!tryingToGrab) return;
    engine::Rigidbody2D* body = nullptr;
    switch (hand) {
        case EHand::Right:
            // A holding hand stays where it is: its touch keeps being reported, and a second
            // handle within reach must not pull it over.
            if (rightHold) return;
            rightHold = true;
            body = rightHandRigidbody.get();
            break;
        case EHand::Left:
            if (leftHold) return;
            leftHold = true;
            body = leftHandRigidbody.get();
            break;
        default: return;
    }
    if (!body) return;
    // As a static body the hand no longer yields to forces and becomes the fixed point the rig
    // hangs from. It is moved onto the handle's own position because a touch can begin at the edge
    // of the colliders.
    body->SetBodyType(engine::RigidbodyType2D::Static);
    body->transform().SetPosition(handlePoint.transform().position());
}

void AdamHangingController::OnHangOn(EHangState state) {
    switch (state) {
        case EHangState::Start: tryingToGrab = true; return;
        case EHangState::Stop:
            // Grabbing ends before the hands are released, or a hand still touching its handle
            // would take hold again at the next trigger report. ReleaseHands also comes before the
            // throw, so the hands take the velocity of the swing and the impulse goes to the body
            // alone.
            tryingToGrab = false;
            ReleaseHands();
            if (auto* body = bodyRigidbody.get()) body->AddForce(inputForce * impulseForceMult, engine::ForceMode2D::Impulse);
            return;
    }
}

void AdamHangingController::ReleaseHands() {
    leftHold = false;
    rightHold = false;
    const engine::Vector2 v = bodyRigidbody ? bodyRigidbody->velocity() : engine::Vector2::zero();
    for (engine::Rigidbody2D* hand : {leftHandRigidbody.get(), rightHandRigidbody.get()}) {
        if (!hand) continue;
        // The type changes before the velocity is set, since a static body does not move by its
        // velocity.
        hand->SetBodyType(engine::RigidbodyType2D::Dynamic);
        hand->SetVelocity(v);
    }
}

void AdamHangingController::OnSubwayForce(engine::Vector2 force) {
    if (!leftHold && !rightHold) return;
    if (auto* body = bodyRigidbody.get()) body->AddForce(force * subwayForceMult);
}

// Falls in a straight line from 1 at the start height to 0 at disappearanceDistance, and stays
// within that range. With a distance of 5, a height of 2.5 gives 0.5, 6 gives 0 (t is capped at 1)
// and -1 gives 1. A distance of 0 skips the division and gives 1, a shadow that never shrinks.
float AdamHangingController::ShadowFactor(float height, float disappearanceDistance) {
    const float t = disappearanceDistance != 0 ? height / disappearanceDistance : 0.0f;
    return t < 0 ? 1.0f : 1.0f - std::min(t, 1.0f);
}

void AdamHangingController::UpdateShadow() {
    engine::Rigidbody2D* body = bodyRigidbody.get();
    engine::Transform* shadow = shadowTransform.get();
    if (!body || !shadow) return;
    const engine::Vector3 p = body->transform().position();
    engine::Vector3 s = shadow->position();
    s.x = p.x;
    shadow->SetPosition(s);
    // Scaled from the start scale each time; scaling the current one would multiply the factors up
    // frame after frame.
    shadow->SetLocalScale(shadowStartScale * ShadowFactor(p.y - bodyStartPosition.y, shadowDisappearanceDistance));
}

void AdamHangingController::PutAway() {
    RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { gameObject().SetActive(false); });
    if (auto* over = spineMaterialOverride.get()) over->ToggleMaterial(true);
}

void AdamHangingController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::Hanging:
            gameObject().SetActive(true);
            if (auto* over = spineMaterialOverride.get()) over->ToggleMaterial(false);
            // Without this, the push left over from the last swing would act on the rig from its
            // first physics step.
            inputForce = engine::Vector2::zero();
            return;
        case EAdamState::Sitting:
            PutAway();
            SendWhileLive(Command::ResetBoneCommand());
            // Standing up sends the seat's position and then Resetting. The flag makes that
            // Resetting skip the rig's own position, which would otherwise follow the seat's and
            // contradict it; it is used up there, so a later reset from hanging sends the body's
            // position again.
            skipNextMoveAdam = true;
            return;
        case EAdamState::Resetting:
            PutAway();
            if (skipNextMoveAdam) {
                skipNextMoveAdam = false;
            } else if (auto* body = bodyRigidbody.get()) {
                SendWhileLive(Command::MoveAdamCommand(body->position()));
            }
            // Comes after the body's position has been sent, because the reset moves the bones
            // back to their start places.
            SendWhileLive(Command::ResetBoneCommand());
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- BoneController

void BoneController::Start() {
    // Kept in local space, so the bone returns to its place relative to its parent wherever the
    // rig has gone.
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyResetBoneArgs>::Create(this, [this](Sender, const Event::NotifyResetBoneArgs&) { OnResetBone(); }));
}

void BoneController::OnResetBone() { transform().SetLocalPosition(startLocalPosition); }

// ---------------------------------------------------------------- AdamSittingController

void AdamSittingController::Start() {
    WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStandArgs>::Create(this, [this](Sender, const Event::NotifyStandArgs&) { OnStand(); }));
    if (auto* trigger = sitTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsCrotchCollider(other)) OnCrotchEnteredSeat();
        });
}

// Also runs once during Start with the current state; RightHand takes the default branch, which
// hides the sprite and enables the trigger. Resetting leaves the trigger as it was: off after
// sitting, so Adam does not sit down again while leaving, but still on after a fall from the
// handles.
void AdamSittingController::OnAdamStateChanged(EAdamState state) {
    auto show = [](engine::Component* c, bool on) {
        if (c) c->gameObject().SetActive(on);
    };
    switch (state) {
        case EAdamState::Resetting: show(sitRenderer.get(), false); return;
        case EAdamState::Sitting:
            show(sitRenderer.get(), true);
            show(sitTrigger.get(), false);
            return;
        default:
            show(sitRenderer.get(), false);
            if (CurrentSeatTakerState() != ESeatTakerState::Sitting) show(sitTrigger.get(), true);
            return;
    }
}

void AdamSittingController::OnCrotchEnteredSeat() { SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Sitting)); }

void AdamSittingController::OnStand() {
    const engine::Vector3 p = transform().position();
    // The position goes out before the state change, so it is already known when the listeners
    // react to Resetting.
    SendWhileLive(Command::MoveAdamCommand(engine::Vector2{p.x, p.y}));
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Resetting));
}

// ---------------------------------------------------------------- FloorController

void FloorController::Start() {
    if (auto* lava = lavaRenderer.get()) {
        engine::Color c = lava->color();
        c.a = 0;
        lava->SetColor(c);
    }
    WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    if (auto* trigger = resetTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsCrotchCollider(other)) HandleCrotchOnFloor();
        });
}

void FloorController::FadeLava(float to) {
    engine::SpriteRenderer* lava = lavaRenderer.get();
    if (!lava) return;
    // A fade still running would go on writing the alpha against the new one.
    tween::Kill(*lava);
    tween::Fade(*lava, to, lavaFadeTime).SetEase(engine::Ease::Linear);
}

void FloorController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::Hanging:
            if (auto* lava = lavaRenderer.get()) {
                // The old fade is stopped before the alpha is set, or it could overwrite the 0. A
                // fade-out caught at 0.4 thus restarts from 0, not from 0.4.
                tween::Kill(*lava);
                engine::Color c = lava->color();
                c.a = 0;
                lava->SetColor(c);
            }
            FadeLava(1.0f);
            return;
        case EAdamState::Sitting: FadeLava(0.0f); return;
        default: return;
    }
}

void FloorController::HandleCrotchOnFloor() {
    switch (CurrentAdamState()) {
        case EAdamState::Hanging:
            SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Resetting));
            // Faded here because OnAdamStateChanged does nothing on Resetting.
            FadeLava(0.0f);
            return;
        case EAdamState::Freestanding: SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Falling)); return;
        default: return;
    }
}

// ---------------------------------------------------------------- SeatTakerController

void SeatTakerController::Start() {
    auto* model = WaitInSubwayContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->SeatTakerState.Subscribe(*this, [this](ESeatTakerState s) { OnSeatTakerStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStandArgs>::Create(this, [this](Sender, const Event::NotifyStandArgs&) { OnStand(); }));
}

// The commands this class sends never set Idle again, so once the passenger has set off, a later
// sitting starts no new timer here.
void SeatTakerController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Sitting || CurrentSeatTakerState() != ESeatTakerState::Idle) return;
    RxTimerExtension::AttachRxTimer(*this, startDelay, [this] { StartSeeking(); });
}

void SeatTakerController::StartSeeking() { SendWhileLive(Command::SwitchSeatTakerStateCommand(ESeatTakerState::Seeking)); }

void SeatTakerController::OnStand() {
    if (CurrentSeatTakerState() == ESeatTakerState::Seeking) SendWhileLive(Command::SwitchSeatTakerStateCommand(ESeatTakerState::Taking));
}

// A state whose target is not set starts no walk, and so no follow-up switch either: the passenger
// stays in that state.
void SeatTakerController::OnSeatTakerStateChanged(ESeatTakerState state) {
    auto at = [](const engine::Ref<engine::Transform>& t) { return t ? t->position() : engine::Vector3{}; };
    switch (state) {
        case ESeatTakerState::Idle: return;
        case ESeatTakerState::Seeking:
            if (seekWalkTarget) WalkTo(at(seekWalkTarget), ESeatTakerState::Leaving, Direction::Left);
            return;
        case ESeatTakerState::Taking:
            if (takingWalkTarget) WalkTo(at(takingWalkTarget), ESeatTakerState::Sitting, Direction::Left);
            return;
        case ESeatTakerState::Sitting: D::ToDo("Switch to sitting skin!"); return;
        case ESeatTakerState::Leaving:
            if (leavingWalkTarget) WalkTo(at(leavingWalkTarget), ESeatTakerState::Leaving, Direction::Right);
            return;
    }
}

// Turns, walks at constant speed, idles, and after postWalkDelay asks for the next state. At the
// default speed of 3, a target 6 units away is reached after 2 s and the switch follows at 3 s.
// Leaving names itself as next; the model ignores an equal value, so that walk is not repeated.
void SeatTakerController::WalkTo(engine::Vector3 target, ESeatTakerState next, Direction facing) {
    if (auto* spine = spineController.get()) {
        spine->SetFaceDirection(facing);
        spine->Act(EActionType::Walk);
    }
    // Adam can stand up while the passenger already waits at the end of the seeking walk. The
    // pending timer would then still switch to Leaving and break off the walk to the seat, so both
    // it and any running move end first.
    postWalkTimer.DisposableTimer.Dispose();
    tween::Kill(transform());
    tween::Move(transform(), target, walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this, next] {
        if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
        postWalkTimer = RxTimerExtension::AttachRxTimer(*this, postWalkDelay, [this, next] {
            SendWhileLive(Command::SwitchSeatTakerStateCommand(next));
        });
    });
}

}  // namespace Codes::Levels::L038::Container::ViewController
