/*
 * Moves Adam's body in the subway car in answer to player input, AdamState notifications and the
 * ride's pushes. The methods here change his state by sending a command, and the effects on
 * spring, limbs and object follow in the AdamState subscription. InitActor has to come first: it
 * stores the rest pose that lean, lift and walk back are measured from, and connects the handlers.
 * Hand moves are tweens with one flag per hand, and the per-frame pinning leaves a hand alone
 * while its flag is set. Forces act on the crotch bone, and the visible body is then placed from
 * that bone's lean.
 */
#include "Codes/Levels/L038/WaitInSubwayMainActorController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "Codes/Modules/InputSystem/Actor/IDefaultCharacterActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L038 {

using Container::EAdamState;
using Container::EHangState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace Subway = Common::Subway;
namespace tween = engine::tween;

// Without a live model the answer is RightHand, so handlers that still run then behave as if he
// held the right handle.
EAdamState WaitInSubwayMainActorController::State() const {
    auto* model = Container::WaitInSubwayContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::RightHand;
}

// The new state is not acted on here: OnAdamStateChanged does that when the model's AdamState
// reports the change.
void WaitInSubwayMainActorController::SetState(EAdamState state) { SendWhileLive(Command::SwitchAdamStateCommand(state)); }

void WaitInSubwayMainActorController::SetHandlePoint(EHand hand, engine::Transform* point) {
    switch (hand) {
        case EHand::Left: leftHandlePoint = point; return;
        case EHand::Right: rightHandlePoint = point; return;
    }
}

void WaitInSubwayMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The rest pose is stored before any handler is connected, because the handlers measure from
    // it. Without a rigid body crotchBoneTransform is not set here, and the lean following, the
    // lift and the grab test then return early.
    if (auto* body = crotchBoneRigidBody.get()) {
        crotchBoneTransform = &body->transform();
        crotchRestPosition = body->transform().position();
        crotchRestLocalX = body->transform().localPosition().x;
    }
    startLocalPosition = transform().localPosition();

    Container::WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    // The ride pushes in its own container.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, *Subway::SubwayContainer::Container(),
        SimpleEvent<Subway::NotifyAddSubwayForceArgs>::Create(
            this, [this](Sender, const Subway::NotifyAddSubwayForceArgs& a) { OnSubwayForce(a.force); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveAdamArgs>::Create(this, [this](Sender, const Event::NotifyMoveAdamArgs& a) { OnMoveAdam(a.Position); }));
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { OnFrameUpdate(); });
    // The lean force is added on the physics step, not on the frame, so that its total over a
    // second does not depend on the frame rate.
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this] { OnPhysicsStep(); });

    // The cast goes by way of IDefaultCharacterActor, so the IGameInputActor handed over is the
    // one reached through that base.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

void WaitInSubwayMainActorController::ShowLimbs(bool shown) {
    for (engine::Transform* t : {leftHandTransform.get(), rightHandTransform.get(), crotchBoneTransform.get()})
        if (t) t->gameObject().SetActive(shown);
}

void WaitInSubwayMainActorController::PlayArmClip(const char* clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

// The spring is on while a handle is held and off in Freestanding, where nothing pulls the crotch
// bone back from a lean. Hanging switches the whole object off and Resetting switches it on again
// with the limbs hidden; they reappear with the next RightHand or LeftAndRightHands.
void WaitInSubwayMainActorController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::RightHand:
        case EAdamState::LeftAndRightHands:
            if (auto* spring = crotchSpring.get()) spring->SetEnabled(true);
            ShowLimbs(true);
            return;
        case EAdamState::Freestanding:
            if (auto* spring = crotchSpring.get()) spring->SetEnabled(false);
            return;
        case EAdamState::Falling:
            if (auto* poof = poofVFX.get()) poof->Play();
            // MoveHand sets rightHandInTween, so the RightHand state that follows does not snap
            // the hand to the handle before the tween has brought it there.
            if (auto* point = rightHandlePoint.get()) MoveHand(EHand::Right, point->position(), false);
            SetState(EAdamState::RightHand);
            return;
        case EAdamState::Hanging:
            if (auto* spring = crotchSpring.get()) spring->SetEnabled(false);
            gameObject().SetActive(false);
            return;
        case EAdamState::Sitting: return;
        case EAdamState::Resetting:
            gameObject().SetActive(true);
            ShowLimbs(false);
            return;
    }
}

// Only the three standing states lean and use the handles. In Hanging the direction goes on
// unchanged as a command, and in Sitting, Falling and Resetting the input is dropped.
void WaitInSubwayMainActorController::PerformMove(engine::Vector2 direction) {
    switch (State()) {
        case EAdamState::RightHand:
        case EAdamState::LeftAndRightHands:
        case EAdamState::Freestanding:
            UpdateLeanForce(direction.x);
            HandleVerticalInput(direction.y);
            return;
        case EAdamState::Hanging: SendWhileLive(Command::AddHangingForceCommand(direction)); return;
        default: return;
    }
}

// The strength of the input is ignored: with leanForceMult 40, an x of 0.3 and an x of 1 both give
// {40, 0}. An x of 0 clears the force, so a call with 0 is needed to end a lean.
void WaitInSubwayMainActorController::UpdateLeanForce(float x) {
    leanForce = engine::Vector2::zero();
    if (x < 0) leanForce = {-leanForceMult, 0};
    if (x > 0) leanForce = {leanForceMult, 0};
}

// One call makes at most one step. Down leads from both hands to the right hand to Freestanding;
// up leads back, but from Freestanding it only starts a reach, and the state changes when the hand
// arrives.
void WaitInSubwayMainActorController::HandleVerticalInput(float y) {
    if (y == 0) return;
    switch (State()) {
        case EAdamState::RightHand:
            if (y > 0) {
                engine::Transform* point = leftHandlePoint.get();
                if (!point) {
                    engine::Log::Warning("WaitInSubwayMainActorController: the left handle is not set; Adam does not take it");
                    return;
                }
                SetState(EAdamState::LeftAndRightHands);
                MoveHand(EHand::Left, point->position(), true);
            } else {
                SetState(EAdamState::Freestanding);
                if (auto* rest = rightHandRestingTransform.get()) MoveHand(EHand::Right, rest->position(), false);
            }
            return;
        case EAdamState::LeftAndRightHands:
            if (y < 0) {
                SetState(EAdamState::RightHand);
                if (auto* rest = leftHandRestingTransform.get()) MoveHand(EHand::Left, rest->position(), false);
            }
            return;
        case EAdamState::Freestanding:
            if (y > 0) ReachForRightHandle();
            return;
        default: return;
    }
}

void WaitInSubwayMainActorController::ReachForRightHandle() {
    // Up input can come again while the hand is on its way; the flag keeps a second reach from
    // starting.
    if (rightHandInTween) return;
    engine::Transform* point = rightHandlePoint.get();
    engine::Transform* hand = rightHandTransform.get();
    if (!point) {
        engine::Log::Warning("WaitInSubwayMainActorController: the right handle is not set; Adam does not reach for it");
        return;
    }
    if (!hand) return;
    rightHandInTween = true;
    const engine::Vector3 target = point->position();
    const float half = handTweenTime * 0.5f;
    engine::Ref<engine::Transform> handRef(hand);
    // The x move has two legs and the y move one, both ending together. With handTweenTime 0.4 the
    // hand swings out for 0.2 s and in for 0.2 s while y runs evenly for 0.4 s, so the end of the
    // y tween counts as the arrival.
    tween::MoveX(*hand, target.x - handSwingOutDist, half).SetEase(engine::Ease::OutCubic).OnComplete(*this, [this, handRef, target, half] {
        if (handRef) tween::MoveX(*handRef, target.x, half).SetEase(engine::Ease::InCubic);
    });
    tween::MoveY(*hand, target.y, handTweenTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this, target] { OnRightReachArrived(target); });
}

// Decides the reach by how far the crotch bone has drifted from the handle by now, in x and y
// only. With maxGrabDistance 5, an offset of (3, 4) is exactly 5 and still grabs; anything more
// sends the hand back to rest and leaves him Freestanding.
void WaitInSubwayMainActorController::OnRightReachArrived(engine::Vector3 target) {
    engine::Transform* crotch = crotchBoneTransform.get();
    if (!crotch) return;
    const engine::Vector3 p = crotch->position();
    const float dx = p.x - target.x, dy = p.y - target.y;
    if (std::sqrt(dx * dx + dy * dy) <= maxGrabDistance) {
        rightHandInTween = false;
        SetState(EAdamState::RightHand);
    } else if (auto* rest = rightHandRestingTransform.get()) {
        // MoveHand keeps rightHandInTween set until the hand is back at rest, so the next reach
        // has to wait for that. With no resting point there is no such tween, and the flag is
        // cleared directly below.
        MoveHand(EHand::Right, rest->position(), false);
    } else {
        rightHandInTween = false;
    }
}

// Swings one hand to a fixed target. A missing hand returns before the flag is set, since no tween
// would then clear it. For the left hand, invertArm plays the inverted arm clip at the start;
// without it, Idle is played on arrival.
void WaitInSubwayMainActorController::MoveHand(EHand hand, const engine::Vector3& target, bool invertArm) {
    const bool left = hand == EHand::Left;
    if (!left && hand != EHand::Right) return;
    engine::Transform* t = left ? leftHandTransform.get() : rightHandTransform.get();
    if (!t) return;
    if (left && invertArm) PlayArmClip("Idle_LeftArm_IK_Inversed");
    (left ? leftHandInTween : rightHandInTween) = true;
    // An earlier move of this hand is stopped first, or two tweens would write the same position.
    tween::Kill(*t);
    const float half = handTweenTime * 0.5f;
    // The left hand swings out to the right and the right hand to the left: for a target x of 2
    // and handSwingOutDist 1, out is 3 or 1.
    const float out = left ? target.x + handSwingOutDist : target.x - handSwingOutDist;
    engine::Ref<engine::Transform> handRef(t);
    tween::MoveX(*t, out, half).SetEase(engine::Ease::OutCubic).OnComplete(*this, [handRef, target, half] {
        if (handRef) tween::MoveX(*handRef, target.x, half).SetEase(engine::Ease::InCubic);
    });
    tween::MoveY(*t, target.y, handTweenTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this, left, invertArm] {
        if (left) {
            leftHandInTween = false;
            if (!invertArm) PlayArmClip("Idle");
        } else {
            rightHandInTween = false;
        }
    });
}

// Handles both press and release. With both hands on the handles, the button has to be held for
// the whole startHangTime: a release before that stops the lift and brings the crotch bone back
// within liftResetTime.
void WaitInSubwayMainActorController::OnStartPerformInteraction(bool isPressed) {
    switch (State()) {
        case EAdamState::Sitting:
            if (isPressed) SendWhileLive(Command::StandCommand());
            return;
        case EAdamState::Hanging: SendWhileLive(Command::HangOnCommand(isPressed ? EHangState::Start : EHangState::Stop)); return;
        case EAdamState::LeftAndRightHands: {
            engine::Transform* crotch = crotchBoneTransform.get();
            if (!crotch) return;
            if (isPressed) {
                // The position at the moment of the press is stored, as both an early release and
                // StartHanging return the bone to it.
                crotchRestPosition = crotch->position();
                tween::Kill(*crotch);
                tween::MoveY(*crotch, crotchRestPosition.y + liftHeight, startHangTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
                    StartHanging();
                });
            } else {
                tween::Kill(*crotch);
                tween::Move(*crotch, crotchRestPosition, liftResetTime).SetEase(engine::Ease::Linear);
            }
            return;
        }
        default: return;
    }
}

void WaitInSubwayMainActorController::StartHanging() {
    D::ToDo("Started hanging game!");
    SetState(EAdamState::Hanging);
    // The press that began the lift has already been used up, so the grab is started here; the
    // later release arrives in Hanging and sends Stop.
    SendWhileLive(Command::HangOnCommand(EHangState::Start));
    // Takes back the lift, so that the bone is not left liftHeight too high for his return.
    if (auto* crotch = crotchBoneTransform.get()) crotch->SetPosition(crotchRestPosition);
    if (auto* rest = leftHandRestingTransform.get()) MoveHand(EHand::Left, rest->position(), false);
    if (auto* rest = rightHandRestingTransform.get()) MoveHand(EHand::Right, rest->position(), false);
}

void WaitInSubwayMainActorController::OnFrameUpdate() {
    PinHandsToHandles();
    FollowLeanAlongFallPath();
}

// A held hand is put on its handle again each frame because body and handle can move apart. The
// right hand is pinned in both holding states, the left only in LeftAndRightHands.
void WaitInSubwayMainActorController::PinHandsToHandles() {
    const EAdamState state = State();
    if (!leftHandInTween && state == EAdamState::LeftAndRightHands)
        if (auto* point = leftHandlePoint.get())
            if (auto* hand = leftHandTransform.get()) hand->SetPosition(point->position());
    if (!rightHandInTween && (state == EAdamState::RightHand || state == EAdamState::LeftAndRightHands))
        if (auto* point = rightHandlePoint.get())
            if (auto* hand = rightHandTransform.get()) hand->SetPosition(point->position());
}

// Maps a lean to 0..1 with rest at 0.5. For maxLean 2, a dx of 1 gives 0.75 and a dx of -3 is
// clamped to 0. A maxLean of 0 gives 0.5 and avoids the division.
float WaitInSubwayMainActorController::FallPathParameter(float dx, float maxLean) {
    const float lean = maxLean != 0 ? dx / maxLean : 0.0f;
    return std::clamp(lean, -1.0f, 1.0f) * 0.5f + 0.5f;
}

void WaitInSubwayMainActorController::FollowLeanAlongFallPath() {
    // In Resetting the walk back moves him, so the lean must not place his body as well.
    if (State() == EAdamState::Resetting) return;
    engine::Transform* crotch = crotchBoneTransform.get();
    engine::CurvePath* path = fallPath.get();
    if (!crotch || !path) return;
    const engine::Vector3 p = path->PositionAt(FallPathParameter(crotch->localPosition().x - crotchRestLocalX, maxLeanBeforeFall));
    if (auto* body = adamTransform.get()) body->SetPosition(p);
    if (auto* shadowT = shadowTransform.get()) {
        // The shadow takes only x from the path and keeps its own height when the body dips.
        engine::Vector3 s = shadowT->position();
        s.x = p.x;
        shadowT->SetPosition(s);
    }
}

void WaitInSubwayMainActorController::OnPhysicsStep() {
    const EAdamState state = State();
    // leanForce keeps its last value when the state changes, so the state is tested here to keep
    // an old lean from pushing him while he sits, hangs or walks back.
    if (state != EAdamState::RightHand && state != EAdamState::LeftAndRightHands && state != EAdamState::Freestanding) return;
    if (auto* body = crotchBoneRigidBody.get()) body->AddForce(leanForce);
}

void WaitInSubwayMainActorController::OnSubwayForce(engine::Vector2 force) {
    if (auto* body = crotchBoneRigidBody.get()) body->AddForce(force * subwayForceMult);
}

// Only x is taken from the event; his height and depth stay. The walk is speed based, so walkSpeed
// is units per second and not a duration: 6 units at speed 3 take 2 s.
void WaitInSubwayMainActorController::OnMoveAdam(engine::Vector2 position) {
    engine::Vector3 p = transform().position();
    p.x = position.x;
    transform().SetPosition(p);
    if (auto* spine = spineController.get()) {
        spine->SetFaceDirection(Direction::Right);
        spine->Act(EActionType::Walk);
    }
    tween::Kill(transform());
    tween::LocalMoveX(transform(), startLocalPosition.x, walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { OnWalkBackCompleted(); });
}

void WaitInSubwayMainActorController::OnWalkBackCompleted() {
    if (auto* spine = spineController.get()) {
        spine->SetFaceDirection(Direction::Left);
        spine->Act(EActionType::Idle);
    }
    if (auto* point = rightHandlePoint.get()) MoveHand(EHand::Right, point->position(), false);
    // This state's handler switches the spring on and shows the limbs that Resetting had hidden,
    // so it is set only once he stands in his place.
    SetState(EAdamState::RightHand);
}

}  // namespace Codes::Levels::L038
