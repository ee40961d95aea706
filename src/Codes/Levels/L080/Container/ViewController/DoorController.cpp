/*
 * Plays the door's movements as tween sequences whose callbacks swap sprites, switch colliders and
 * send commands. Events reach it through the listeners set up in Start, and the end of the level
 * through OnEndEnter. Intern requests share internSequence and its two flags, which decide whether
 * a request runs, is refused or waits. The stretcher and doctor movements build sequences of their
 * own and do not consult those flags.
 */
#include "Codes/Levels/L080/Container/ViewController/DoorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L080/AdamInHospitalMainActorController.h"
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

const int DoorController::PointParameterId = engine::Animator::StringToHash("Point");
const int DoorController::WagParameterId = engine::Animator::StringToHash("Wag");

void DoorController::Start() {
    Listen<Event::NotifyInternToggleDoorArgs>(*this, [this](const Event::NotifyInternToggleDoorArgs& e) { OnInternToggleDoor(e); });
    Listen<Event::NotifyKickOutAdamArgs>(*this, [this] { OnKickOutAdam(); });
    Listen<Event::NotifyStretcherToggleDoorArgs>(*this, [this](const Event::NotifyStretcherToggleDoorArgs& e) { OnStretcherToggleDoor(e); });
    if (auto* box = swingHitBox.get()) {
        // The filter searches the parents as well, so a collider on a child object of Adam counts;
        // other colliders are ignored.
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponentInParent<AdamInHospitalMainActorController>()) OnSwingHitBoxEntered(other);
        });
    }
    ShowCollider(swingHitBox, false);
    for (auto* sprite : {leftOpenedDoor.get(), leftOpenedDoorInvert.get(), rightOpenedDoorInvert.get()}) {
        if (!sprite) continue;
        // Opened sprites wait hidden at punchAmount, so TweenDoorSettle has a size to shrink from
        // (1.1 to 1.0 by default). A closing grows them back to punchAmount before hiding them,
        // which leaves them ready for the next opening.
        sprite->transform().SetLocalScale({punchAmount, punchAmount, punchAmount});
        sprite->SetActive(false);
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this));
}

void DoorController::Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.get()) o->SetActive(show);
}

void DoorController::ShowCollider(const engine::Ref<engine::Collider2D>& collider, bool show) {
    if (auto* c = collider.get()) c->gameObject().SetActive(show);
}

void DoorController::ShowInteractable(bool show) {
    if (auto* door = doorInteractable.get()) door->gameObject().SetActive(show);
}

void DoorController::OnInternToggleDoor(const Event::NotifyInternToggleDoorArgs& args) {
    D::Info(std::string("Door intern received notification: ") + (args.open ? "open" : "close"));
    if (args.open) {
        auto* m = Model();
        // Only opening depends on the operation: once it is Complete, or without a model, the
        // intern stays in. Closing is passed on regardless, so a door opened earlier can still
        // shut.
        if (m && m->OperationState.Value() != EOperationState::Complete) OpenInternDoor(false);
    } else {
        CloseInternDoor();
    }
}

// The intro opening skips the operation check made for an ordinary intern request.
void DoorController::OnKickOutAdam() { OpenInternDoor(true); }

void DoorController::OnStretcherToggleDoor(const Event::NotifyStretcherToggleDoorArgs& args) {
    if (args.open)
        OpenDoorForStretcher();
    else
        CloseDoorForStretcher();
}

void DoorController::OnEndEnter() { PlayDoctorSequence(); }

void DoorController::OnSwingHitBoxEntered(engine::Collider2D* other) {
    // Adam is looked up again because this method is public and may be handed any collider, or
    // null.
    auto* adam = other ? other->gameObject().GetComponentInParent<AdamInHospitalMainActorController>() : nullptr;
    auto* target = knockBackTarget.get();
    if (!adam || !target) return;
    adam->KnockBack(target->transform().position(), knockBackTime);
}

// The first half of a swing speeds up (InQuad) and the second slows down (OutQuad), so the sprite
// swap between them falls at the fastest moment. TweenDoorPunchUp and TweenDoorSettle split the
// same way.
engine::Tween DoorController::TweenDoorWidth(engine::GameObject& door, float width) {
    return engine::tween::ScaleX(door.transform(), width, scaleTime).SetEase(engine::Ease::InQuad);
}
engine::Tween DoorController::TweenDoorWidthBack(engine::GameObject& door) {
    return engine::tween::ScaleX(door.transform(), 1.0f, scaleTime).SetEase(engine::Ease::OutQuad);
}
engine::Tween DoorController::TweenDoorPunchUp(engine::GameObject& door) {
    return engine::tween::Scale(door.transform(), punchAmount, punchTime).SetEase(engine::Ease::InQuad);
}
engine::Tween DoorController::TweenDoorSettle(engine::GameObject& door) {
    return engine::tween::Scale(door.transform(), 1.0f, punchTime).SetEase(engine::Ease::OutQuad);
}

// With the defaults an ordinary opening lasts 0.2 + 0.2 + 1.0 = 1.4 s, ending with the bubble. The
// intro lasts 0.2 + 0.2 + 2.0 = 2.4 s, and its closing is requested 2 s after that.
void DoorController::OpenInternDoor(bool introSequence) {
    if (internSequenceActive) {
        D::Err("The intern tried to open the door while the sequence was already active. Aborting...");
        return;
    }
    auto* closed = leftClosedDoor.get();
    auto* opened = leftOpenedDoor.get();
    // Checked before anything changes, so a failed opening neither raises the flag nor pauses the
    // operation.
    if (!closed || !opened) {
        D::Err("L080: the door has no left leaf to open");
        return;
    }
    internSequenceActive = true;
    runningSequenceIsClosing_ = false;
    internSequence = engine::tween::NewSequence();
    internSequence.SetTarget(*this);
    Send<Command::SwitchOperationStateCommand>(EOperationState::Paused);
    ShowInteractable(false);
    // Stretches the closed leaf to 1.5 times its width by default. It is hidden at that width, and
    // the closing later brings it back to 1.
    internSequence.Append(TweenDoorWidth(*closed, 1.0f + scaleAmount));
    internSequence.AppendCallback(*this, [this] {
        Show(leftClosedDoor, false);
        Show(leftOpenedDoor, true);
        ShowCollider(swingHitBox, true);
    });
    internSequence.Append(TweenDoorSettle(*opened));
    internSequence.AppendCallback(*this, [this] {
        // The hit box is live only while the leaf settles, punchTime long; after that
        // swingCollider takes over until the closing.
        ShowCollider(swingHitBox, false);
        ShowCollider(swingCollider, true);
    });
    if (introSequence) internSequence.AppendInterval(waitForAdamTime);
    internSequence.AppendCallback(*this, [this, introSequence] {
        auto* animator = internAnimator.get();
        if (!animator) return;
        // Point is a trigger that fires once, whereas Wag is a bool that stays on until
        // CloseInternDoor switches it off.
        if (introSequence)
            animator->SetTrigger(PointParameterId);
        else
            animator->SetBool(WagParameterId, true);
    });
    if (!introSequence) {
        internSequence.AppendInterval(internBubbleDelay);
        internSequence.AppendCallback(*this, [this] {
            if (auto* bubble = internTalkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
        });
        // Runs while the sequence is being built, so the noise sources are counted as the opening
        // begins, not when the bubble appears.
        TryUnlockNoiseAchievement();
    }
    internSequence.AppendCallback(*this, [this, introSequence] {
        // Lowered in the last step and not in OnComplete, which leaves the completion handler free
        // for a waiting close request. That request then finds the flag down and starts its own
        // sequence.
        internSequenceActive = false;
        if (introSequence) RxTimerExtension::AttachRxTimer(*this, introDoorCloseDelay, [this] { CloseInternDoor(); });
    });
}

void DoorController::CloseInternDoor() {
    if (internSequenceActive) {
        D::Info("The intern tried to close the door while the sequence was already active. Appending...");
        if (runningSequenceIsClosing_) {
            // The running closing still ends with its own completion; the late request follows it.
            internSequence.OnComplete(*this, [this] {
                // This call must come first: it lowers internSequenceActive, without which the
                // nested CloseInternDoor would land in the waiting branch again.
                OnInternCloseComplete();
                CloseInternDoor();
            });
        } else {
            internSequence.OnComplete(*this, [this] { CloseInternDoor(); });
        }
        return;
    }
    auto* closed = leftClosedDoor.get();
    auto* opened = leftOpenedDoor.get();
    if (!closed || !opened) {
        D::Err("L080: the door has no left leaf to close");
        return;
    }
    internSequenceActive = true;
    runningSequenceIsClosing_ = true;
    internSequence = engine::tween::NewSequence();
    internSequence.SetTarget(*this);
    // Default timeline: bubble and wagging stop at 0.5 s, the leaf starts to move at 1.5 s, the
    // sprites swap at 1.7 s and the door is shut at 1.9 s.
    internSequence.AppendInterval(minimumRemainOpenTime);
    internSequence.AppendCallback(*this, [this] {
        if (auto* bubble = internTalkingBubble.get()) bubble->HideBubble(0.0f, true);
        if (auto* animator = internAnimator.get()) animator->SetBool(WagParameterId, false);
    });
    internSequence.AppendInterval(internCloseDoorDelay);
    internSequence.Append(TweenDoorPunchUp(*opened));
    internSequence.AppendCallback(*this, [this] {
        Show(leftOpenedDoor, false);
        Show(leftClosedDoor, true);
        ShowCollider(swingCollider, false);
    });
    // The closed sprite reappears at the width the opening left it with, 1.5 by default, and
    // narrows to 1.
    internSequence.Append(TweenDoorWidthBack(*closed));
    internSequence.AppendCallback(*this, [this] { ShowInteractable(true); });
    internSequence.OnComplete(*this, [this] { OnInternCloseComplete(); });
}

void DoorController::OnInternCloseComplete() {
    // Both flags fall before the commands go out, so a door request made in response to them is
    // not taken for one that arrives mid-sequence.
    internSequenceActive = false;
    runningSequenceIsClosing_ = false;
    Send<Command::SwitchOperationStateCommand>(EOperationState::InProgress);
    Send<Command::ResetInternCommand>();
}

void DoorController::TryUnlockNoiseAchievement() {
    auto* m = Model();
    if (m && m->NoiseSourcesTriggered.Value() == noiseSourceForAchievement) UnlockAchievement("L080_A2", kUnlockAfterLine);
}

void DoorController::OpenDoorForStretcher() { RunStretcherLeaves(true); }

void DoorController::CloseDoorForStretcher() { RunStretcherLeaves(false); }

void DoorController::RunStretcherLeaves(bool open) {
    auto* left = leftClosedDoor.get();
    auto* right = rightClosedDoor.get();
    auto* leftOpen = leftOpenedDoorInvert.get();
    auto* rightOpen = rightOpenedDoorInvert.get();
    // All four sprites are dereferenced while the sequence is built, so one missing sprite cancels
    // the whole movement.
    if (!left || !right || !leftOpen || !rightOpen) return;
    auto s = engine::tween::NewSequence();
    s.SetTarget(*this);
    // Opening: the closed sprites squeeze and stretch, the inverted ones settle. Closing: the
    // inverted ones grow, the closed ones take their width back.
    s.Append(open ? TweenDoorWidth(*left, 1.0f - scaleAmount) : TweenDoorPunchUp(*leftOpen));
    // Join runs this leaf alongside the one just appended. With scaleAmount 0.5 the left leaf
    // narrows to 0.5 while the right widens to 1.5.
    s.Join(open ? TweenDoorWidth(*right, 1.0f + scaleAmount) : TweenDoorPunchUp(*rightOpen));
    s.AppendCallback(*this, [this, open] {
        // One callback swaps both leaves, so they change sprites together.
        Show(leftClosedDoor, !open);
        Show(rightClosedDoor, !open);
        Show(leftOpenedDoorInvert, open);
        Show(rightOpenedDoorInvert, open);
    });
    // Opening ends with the inverted sprites shrinking from punchAmount to 1; closing ends with
    // the closed ones returning from 0.5 and 1.5 to 1. Either way takes scaleTime plus punchTime,
    // 0.4 s by default.
    s.Append(open ? TweenDoorSettle(*leftOpen) : TweenDoorWidthBack(*left));
    s.Join(open ? TweenDoorSettle(*rightOpen) : TweenDoorWidthBack(*right));
}

void DoorController::PlayDoctorSequence() {
    auto* closed = leftClosedDoor.get();
    auto* opened = leftOpenedDoor.get();
    auto* doctor = doctorGroup.get();
    auto* target = doctorOutTarget.get();
    auto* arm = doctorArm.get();
    // A missing part must not strand the player at the end of the level, so the exit is triggered
    // without the scene.
    if (!closed || !opened || !doctor || !target || !arm) {
        D::Err("L080: the doctor's door is not set up; the level goes on to \"Exit\" at once");
        ExitLevel();
        return;
    }
    // Default steps: door 0.2 + 0.2 s, doctor's move 0.8 s, pause 0.3 s, arm 0.5 s and exitDelay
    // 1.0 s, which add up to 3.0 s.
    auto s = engine::tween::NewSequence();
    s.SetTarget(*this);
    s.Append(TweenDoorWidth(*closed, 1.0f + scaleAmount));
    s.AppendCallback(*this, [this] {
        Show(leftClosedDoor, false);
        Show(leftOpenedDoor, true);
        ShowCollider(swingHitBox, true);
    });
    s.Append(TweenDoorSettle(*opened));
    s.AppendCallback(*this, [this] { Show(doctorGroup, true); });
    // Both positions are local, so the target marks the right spot only if it shares the doctor's
    // parent or an equivalent one.
    s.Append(engine::tween::LocalMove(doctor->transform(), target->transform().localPosition(), doctorMoveTime).SetEase(engine::Ease::OutQuad));
    s.AppendInterval(doctorArmRotDelay);
    s.Append(engine::tween::LocalRotate(arm->transform(), {0, 0, doctorArmRot}, doctorArmRotTime).SetEase(engine::Ease::OutQuad));
    s.AppendInterval(exitDelay);
    s.OnComplete(*this, [this] { ExitLevel(); });
}

// Shared by the normal end of the doctor's scene and its early way out. The flow is null when no
// GameManager instance exists.
void DoorController::ExitLevel() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L080::Container::ViewController
