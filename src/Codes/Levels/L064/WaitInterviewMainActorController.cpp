/*
 * Drives Adam's seated poses and his later walk from two model values, AdamState and
 * CandidateIndex. Key presses never pose him directly: they send a state command, and
 * OnAdamStateChanged answers the new state with input, skin, bone links and pose. Seated states
 * switch the input off first; it comes back at the end of a later step, either the turn to the
 * front or the wait before walking.
 */
#include "Codes/Levels/L064/WaitInterviewMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064 {

namespace tween = engine::tween;
using Common::Characters::Spine::EAnimationControlMode;
using Common::Characters::Spine::SpineBaseController;
using engine::SkeletonBoneLinkMode;

void WaitInterviewMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this));
    SwitchInputEnabled(true);
    auto* model = Container::WaitInInterviewContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->CandidateIndex.Subscribe(*this, [this](int i) { OnCandidateIndexChanged(i); });
}

void WaitInterviewMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = spineController.get();
    // True for Intro, LookDown, LookForward and LookUp. In these the links are set to Override so
    // that the head and hand keep the poses given here; Walk and End hand both bones back to the
    // animation.
    const bool seated = state != EAdamState::Walk && state != EAdamState::End;
    const SkeletonBoneLinkMode mode = seated ? SkeletonBoneLinkMode::Override : SkeletonBoneLinkMode::Follow;
    if (seated) {
        if (spine) spine->SetAnimControlMode(EAnimationControlMode::Manual);
        // Switched off before a turn begins, so that no press lands halfway through it. Of the
        // seated states only LookForward switches it on again.
        SwitchInputEnabled(false);
        if (spine) {
            spine->SetSkin(seatedSkin);
            spine->ForcePlayAnimation(seatedIdleAnimation, 1.0f, true, true, true);
        }
    }
    if (auto* link = headSkeleton.get()) link->SetMode(mode);
    if (auto* link = paperHandSkeleton.get()) link->SetMode(mode);
    auto* head = headSkeleton.get();
    auto* hand = paperHandSkeleton.get();
    switch (state) {
        // Intro places head and hand at once, without a tween, and leaves the input off.
        case EAdamState::Intro:
            if (head) head->transform().SetLocalEulerAngles(headForwardRotation);
            if (hand) hand->transform().SetLocalPosition(handNormalPosition);
            break;
        case EAdamState::LookDown: Pose(headDownRotation, handDownPosition, false); break;
        case EAdamState::LookForward: Pose(headForwardRotation, handNormalPosition, true); break;
        case EAdamState::LookUp: Pose(headUpRotation, handNormalPosition, false); break;
        case EAdamState::Walk:
            if (spine) {
                spine->SetSkin(standingSkin);
                spine->ForcePlayAnimation(idleAnimation, 1.0f, true, true, true);
                spine->SetFaceDirection(SpineBaseController::Direction::Right);
            }
            // He stands in the idle animation for one LookDuration before his speed takes over the
            // animation and the input opens.
            TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, Container::LookDuration(), [this] { StartWalking(); });
            break;
        case EAdamState::End: SwitchInputEnabled(false); break;
    }
}

void WaitInterviewMainActorController::Pose(const engine::Vector3& headAngles, const engine::Vector3& handAt, bool inputOnWhenTurned) {
    const float d = Container::LookDuration();
    if (auto* head = headSkeleton.get()) {
        auto turn = tween::LocalRotate(head->transform(), headAngles, d);
        // The input returns through the head's tween, so headSkeleton has to be set for
        // LookForward to give control back; the hand's move has no say in it.
        if (inputOnWhenTurned) turn.OnComplete(*this, [this] { SwitchInputEnabled(true); });
    }
    if (auto* hand = paperHandSkeleton.get()) tween::LocalMove(hand->transform(), handAt, d);
}

void WaitInterviewMainActorController::StartWalking() {
    SwitchInputEnabled(true);
    if (auto* spine = spineController.get()) spine->SetAnimControlMode(EAnimationControlMode::Velocity);
}

void WaitInterviewMainActorController::OnStartPerformUp(bool pressed) {
    // The state reads LookForward from the start of the turn, so this check alone would let a
    // press through too early; the input being off covers that time. Releases are ignored.
    if (pressed && Container::CurrentAdamState() == EAdamState::LookForward)
        Send<Container::Command::ChangeAdamInterviewStateCommand>(EAdamState::LookUp);
}

void WaitInterviewMainActorController::OnStartPerformDown(bool pressed) {
    if (pressed && Container::CurrentAdamState() == EAdamState::LookForward)
        Send<Container::Command::ChangeAdamInterviewStateCommand>(EAdamState::LookDown);
}

void WaitInterviewMainActorController::PerformMove(engine::Vector2 move) {
    // Stick input reaches the base class only in Walk, so it cannot push him off the bench.
    if (Container::CurrentAdamState() == EAdamState::Walk) BaseAdamMainActorController::PerformMove(move);
}

void WaitInterviewMainActorController::OnCandidateIndexChanged(int index) {
    // Other indexes change nothing here. Index 3 asks for End, and OnAdamStateChanged then frees
    // the links and switches the input off.
    if (index == 3) Send<Container::Command::ChangeAdamInterviewStateCommand>(EAdamState::End);
}

}  // namespace Codes::Levels::L064
