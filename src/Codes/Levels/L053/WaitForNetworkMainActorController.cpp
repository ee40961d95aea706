/*
 * Routes player input by hand state and animates carrying the phone. PerformMove and
 * PerformInteraction act on the state read from the model at each call, while OnHandStateChanged
 * reacts to changes and sets the flags those two test. MoveToPickupPhone and ReturnPhone are the
 * two halves of one trip: the first stores the return point and leaves body simulation off, and
 * the second relies on both and turns simulation back on.
 */
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L053 {

using Container::EHandState;
using MorvLib::Core::Logger::D;
namespace Command = Container::Command;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

void WaitForNetworkMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // Skip(1) drops the first value delivered, so only later changes reach OnHandStateChanged.
    Container::WaitForNetworkContainer::StartingModel()->HandState.Skip(1).Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishCutsceneSplitArgs>(*this, [this] {
        // Cleared before the held move is resumed, since PerformMove drops every direction while
        // this flag is set.
        fullLockout_ = false;
        // A direction held through the frame's split moves the hand now.
        if (auto* input = GetInputController()) input->ResumeHeldMove();
    });
    // Casting through IInputMoveActor first names the path to the IGameInputActor base, which
    // keeps the conversion unambiguous if the class reaches that base by several routes.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    if (auto* g = grabbingHand.get()) g->gameObject().SetActive(false);
}

// Without a model the hand counts as FreeMoving, so input still goes to the base class.
EHandState WaitForNetworkMainActorController::CurrentHandState() {
    auto* m = Model();
    return m ? m->HandState.Value() : EHandState::FreeMoving;
}

void WaitForNetworkMainActorController::PerformMove(engine::Vector2 direction) {
    if (fullLockout_) return;
    switch (CurrentHandState()) {
        case EHandState::FreeMoving:
        case EHandState::Unplugging:
            // The phone flag matters here because ReturnPhone runs when the state is already
            // FreeMoving; without it the player could steer against the tween.
            if (!inTweenWithPhone_ && !lockMovement_) AbstractHandMainActorController::PerformMove(direction);
            break;
        case EHandState::ViewingRouterInfo:
            break;
        case EHandState::Wiring:
            Send<Command::MoveScrewdriverHandCommand>(direction);
            break;
        case EHandState::Dialing:
            Send<Command::MovePhoneHandCommand>(direction);
            break;
    }
}

void WaitForNetworkMainActorController::PerformInteraction(bool pressed) {
    if (fullLockout_) return;
    switch (CurrentHandState()) {
        case EHandState::FreeMoving:
        case EHandState::Unplugging:
            if (inTweenWithPhone_) return;
            AbstractHandMainActorController::PerformInteraction(pressed);
            TiltIndexFinger(pressed);
            // Only a release ends the lock set by LockMovement. The flag drops before the command
            // goes out, so whatever the command triggers already sees the hand unlocked.
            if (!pressed && lockMovement_) {
                lockMovement_ = false;
                Send<Command::ReleaseFingerCommand>();
            }
            break;
        case EHandState::ViewingRouterInfo:
            if (pressed) Send<Command::SwitchHandStateCommand>(EHandState::FreeMoving);
            break;
        case EHandState::Wiring:
            Send<Command::TurnScrewdriverHandCommand>();
            break;
        case EHandState::Dialing:
            Send<Command::PressPhoneHandCommand>(pressed);
            break;
    }
}

void WaitForNetworkMainActorController::TiltIndexFinger(bool pressed) {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    // Ends a tilt still running, so a quick press and release do not leave two tweens turning the
    // same pivot.
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, pressed ? pushRot : 0.0f}, pushTime).SetEase(engine::Ease::InOutQuad);
}

void WaitForNetworkMainActorController::OnHandStateChanged(EHandState state) {
    switch (state) {
        case EHandState::ViewingRouterInfo:
        case EHandState::Wiring:
            fullLockout_ = true;
            break;
        case EHandState::Unplugging:
        case EHandState::Dialing:
            break;
        case EHandState::FreeMoving:
            // hasPhone_ tells a return from Dialing with the phone apart from other ways into
            // FreeMoving, which have nothing to carry back.
            if (hasPhone_) ReturnPhone();
            // prevHandState_ still holds the state being left, as it is updated last. Wiring to
            // FreeMoving therefore locks input, while Dialing to FreeMoving leaves the lockout as
            // it was.
            if (prevHandState_ == EHandState::ViewingRouterInfo || prevHandState_ == EHandState::Wiring) fullLockout_ = true;
            // A press may have tilted the finger before the state changed, and a release in
            // Dialing or Wiring never reaches the tilt code, so the finger is straightened here.
            TiltIndexFinger(false);
            break;
        default:
            D::Err(engine::Format("L053: the hand has no state {0} (handState); it is skipped", static_cast<int>(state)));
            // Returning early keeps the last known state: Wiring, an unknown value, then
            // FreeMoving still counts as leaving Wiring.
            return;
    }
    prevHandState_ = state;
}

void WaitForNetworkMainActorController::LockMovement() {
    // Calls the base directly, so the zero direction gets through whatever this class's own flags
    // say.
    AbstractHandMainActorController::PerformMove(engine::Vector2(0, 0));
    if (auto* body = handBody.get()) body->SetVelocity({0, 0});
    lockMovement_ = true;
}

void WaitForNetworkMainActorController::MoveToPickupPhone(const engine::Vector3& worldPosition) {
    // Physics must not move the body while tweens drive the transform. Simulation stays off
    // through Dialing until ReturnPhone finishes.
    if (auto* body = handBody.get()) body->SetSimulated(false);
    inTweenWithPhone_ = true;
    tween::Move(transform(), worldPosition, phonePickupTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        // Taken on arrival and in local space, to match the LocalMove in ReturnPhone.
        phoneReturnPoint_ = transform().localPosition();
        hasPhone_ = true;
        inTweenWithPhone_ = true;
        auto* punch = punchPoint.get();
        // With the default times the hand arrives at 0.5 s, swaps pictures at 0.6 s at the peak of
        // the punch, is back to normal scale at 0.7 s and enters Dialing at 1.7 s.
        auto seq = tween::NewSequence();
        if (punch) seq.Append(tween::Scale(*punch, punchScale, punchTime / 2).SetEase(engine::Ease::OutQuad));
        seq.AppendCallback(*this, [this] {
            if (auto* d = defaultHand.get()) d->gameObject().SetActive(false);
            if (auto* g = grabbingHand.get()) g->gameObject().SetActive(true);
            Send<Command::PickupPhoneCommand>();
        });
        if (punch) seq.Append(tween::Scale(*punch, 1.0f, punchTime / 2).SetEase(engine::Ease::InQuad));
        // Read once when the sequence is built. With no target the hand stays where it is, but
        // phoneLeaveTime still passes before Dialing.
        const engine::Vector3 target = phoneLeaveTarget ? phoneLeaveTarget->position() : transform().position();
        seq.Append(tween::Move(transform(), target, phoneLeaveTime).SetEase(engine::Ease::OutQuad));
        seq.AppendCallback(*this, [this] {
            Send<Command::SwitchHandStateCommand>(EHandState::Dialing);
            inTweenWithPhone_ = false;
        });
        seq.SetTarget(*this);
    });
}

// Plays the trip backwards: 1.0 s of travel, the picture swap at 1.1 s and the end at 1.2 s with
// the default times. It needs the phoneReturnPoint_ stored by the pickup.
void WaitForNetworkMainActorController::ReturnPhone() {
    inTweenWithPhone_ = true;
    auto* punch = punchPoint.get();
    auto seq = tween::NewSequence();
    seq.Append(tween::LocalMove(transform(), phoneReturnPoint_, phoneLeaveTime).SetEase(engine::Ease::OutQuad));
    if (punch) seq.Append(tween::Scale(*punch, punchScale, punchTime / 2).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback(*this, [this] {
        if (auto* g = grabbingHand.get()) g->gameObject().SetActive(false);
        if (auto* d = defaultHand.get()) d->gameObject().SetActive(true);
        Send<Command::RestorePhoneCommand>();
    });
    if (punch) seq.Append(tween::Scale(*punch, 1.0f, punchTime / 2).SetEase(engine::Ease::InQuad));
    seq.AppendCallback(*this, [this] {
        // Cleared only at the end, together with the tween flag, so the hand counts as holding the
        // phone for the whole way back.
        hasPhone_ = false;
        inTweenWithPhone_ = false;
        if (auto* body = handBody.get()) body->SetSimulated(true);
    });
    seq.SetTarget(*this);
}

}  // namespace Codes::Levels::L053
