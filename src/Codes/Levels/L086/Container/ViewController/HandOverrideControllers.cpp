/*
 * Poses the hands that carry the cup noodle and shows or hides the bowl, following NoodleState and
 * IsWithJulia of the shared model. Both controllers subscribe in Start and do the posing in their
 * handlers. A punch begins in DoNoodlePunch, whose timer turns the hit zone on; Update and
 * FixedUpdate then decide together when it goes off.
 */
#include "Codes/Levels/L086/Container/ViewController/HandOverrideControllers.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Container::ViewController {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void DefaultLeftHandOverrideController::Start() {
    // Taken before the subscription, so the handler never puts the hand back to the zero default.
    startLocalPosition = transform().localPosition();
    WaitPlaneBoardingContainer::StartingModel()->NoodleState.Subscribe(*this, [this](ENoodleState state) { OnNoodleStateChanged(state); });
}

// Any state other than AdamHoldNoodle gives the hand back to the animation and hides the bowl.
// IsWithJulia is read only at this moment, and a missing model counts as walking alone.
void DefaultLeftHandOverrideController::OnNoodleStateChanged(ENoodleState state) {
    const bool holds = state == ENoodleState::AdamHoldNoodle;
    if (auto* handle = leftHandUtilityBone.get()) {
        handle->SetMode(holds ? engine::SkeletonBoneLinkMode::Override : engine::SkeletonBoneLinkMode::Follow);
        handle->transform().SetLocalPosition(holds ? overridePosition : startLocalPosition);
    }
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    const bool alone = !model || !model->IsWithJulia.Value();
    if (auto* bowl = noodleBowl.get()) bowl->gameObject().SetActive(holds && alone);
}

void WithJuliaHandOverrideController::Start() {
    if (auto* hit = noodleHitCollider.get()) hit->SetEnabled(false);
    auto* model = WaitPlaneBoardingContainer::StartingModel();
    // Both values are watched because either can change last: the noodle may arrive while the two
    // walk together, or they may pair up when the state is already JuliaHoldNoodle.
    model->NoodleState.Subscribe(*this, [this](ENoodleState state) { OnNoodleStateChanged(state); });
    model->IsWithJulia.Subscribe(*this, [this](bool value) { OnWithJuliaChanged(value); });
}

// Counts the hit zone down one per frame, 3 to 2 to 1; a later frame takes 1 to 0 and turns the
// collider off.
void WithJuliaHandOverrideController::Update() {
    if (hitFramesLeft_ <= 0) return;
    if (hitFramesLeft_ > 1) {
        --hitFramesLeft_;
        return;
    }
    // The last frame is held until a physics step has run with the zone on.
    if (!hitSteppedWhileOn_) return;
    hitFramesLeft_ = 0;
    if (auto* hit = noodleHitCollider.get()) hit->SetEnabled(false);
}

void WithJuliaHandOverrideController::FixedUpdate() {
    if (hitFramesLeft_ > 0) hitSteppedWhileOn_ = true;
}

void WithJuliaHandOverrideController::ApplyHandOverrides() {
    if (auto* left = juliaLeftHandUtilityBone.get()) {
        left->SetMode(engine::SkeletonBoneLinkMode::Override);
        left->transform().SetLocalPosition(leftHandOverridePosition);
    }
    if (auto* right = juliaRightHandUtilityBone.get()) {
        right->SetMode(engine::SkeletonBoneLinkMode::Override);
        right->transform().SetLocalPosition(rightHandOverridePosition);
    }
}

void WithJuliaHandOverrideController::OnNoodleStateChanged(ENoodleState state) {
    if (state != ENoodleState::JuliaHoldNoodle) return;
    ApplyHandOverrides();
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    if (model && model->IsWithJulia.Value()) {
        if (auto* bowl = noodleBowl.get()) bowl->gameObject().SetActive(true);
    }
}

// Parting hides the bowl but leaves the hand handles in their holding pose.
void WithJuliaHandOverrideController::OnWithJuliaChanged(bool value) {
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    if (!model || model->NoodleState.Value() != ENoodleState::JuliaHoldNoodle) return;
    if (value) ApplyHandOverrides();
    if (auto* bowl = noodleBowl.get()) bowl->gameObject().SetActive(value);
}

// canNoodlePunch is the lock: cleared here, set again by the last callback after 0.25 + 0.25 +
// 0.15 = 0.65 s.
void WithJuliaHandOverrideController::DoNoodlePunch() {
    if (!canNoodlePunch) return;
    canNoodlePunch = false;
    auto* left = juliaLeftHandUtilityBone.get();
    auto* right = juliaRightHandUtilityBone.get();
    auto sequence = tween::NewSequence();
    sequence.AppendCallback(*this, [this] {
        // The timer is not a step of the sequence, so the lift starts without waiting for it and
        // the zone comes on while the hands are still rising.
        RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] {
            if (auto* hit = noodleHitCollider.get()) hit->SetEnabled(true);
            hitFramesLeft_ = kHitFrames;
            // Still true from the previous punch; left so, Update could end this one without a new
            // physics step.
            hitSteppedWhileOn_ = false;
        });
    });
    if (left && right) {
        sequence.Append(tween::LocalMove(left->transform(), leftHandMoveUpPosition, 0.25f).SetEase(engine::Ease::OutCubic))
            .Join(tween::LocalMove(right->transform(), rightHandMoveUpPosition, 0.25f).SetEase(engine::Ease::OutCubic))
            .Append(tween::LocalMove(left->transform(), leftHandOverridePosition, 0.25f).SetEase(engine::Ease::InCubic))
            .Join(tween::LocalMove(right->transform(), rightHandOverridePosition, 0.25f).SetEase(engine::Ease::InCubic));
    } else {
        // Stands in for the two 0.25 s moves, so the lock lasts as long without the hands.
        sequence.AppendInterval(0.5f);
    }
    sequence.AppendInterval(0.15f).AppendCallback(*this, [this] { canNoodlePunch = true; });
}

}  // namespace Codes::Levels::L086::Container::ViewController
