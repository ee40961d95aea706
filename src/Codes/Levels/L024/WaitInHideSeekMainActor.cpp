/*
 * Turns input into Adam's head movement, peeking and struggling, and stages what happens to him
 * when he is caught or petrified. The input handlers choose their action by the state held in the
 * shared model. A state change asked for here goes out as a command, and the staging runs from the
 * model's notification in OnAdamStateChanged. Between input events Update keeps turning the head
 * by the held moveInput_, counts the petrify recovery and draws the eye toward the friend in
 * focus.
 */
#include "Codes/Levels/L024/WaitInHideSeekMainActor.h"

#include <algorithm>

#include "Codes/Levels/L024/Container/ViewController/AdamRightController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L024 {

using Container::EAdamState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Command = Container::Command;
namespace Event = Container::Event;

// Euler pitch wraps at 360, so looking up is just below 360 and looking down just above 0: 350
// stays, 300 becomes 330, 40 becomes 5. A small step over zero, such as 2 - 4 = -2, meets neither
// test and passes through.
float WaitInHideSeekMainActor::ClampPitch(float pitch) {
    if (pitch >= 180.0f && pitch < 330.0f) return 330.0f;
    if (pitch > 5.0f && pitch < 180.0f) return 5.0f;
    return pitch;
}

// With no live model Adam counts as looking around, so the move input still turns his head.
EAdamState WaitInHideSeekMainActor::State() {
    auto* model = Container::WaitInHideSeekContainer::LiveModel();
    return model ? model->adamState.Value() : EAdamState::LookingAround;
}

void WaitInHideSeekMainActor::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    focusList_.reserve(8);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyChangeAdamFocusListEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyChangeAdamFocusListEventArgs& e) { OnChangeAdamFocusList(e.IsAdd, e.Focus); }));
    if (auto* hand = leftHand.get()) leftHandSprite_ = hand->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (auto* hand = rightHand.get()) rightHandSprite_ = hand->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    // Subscribed last because the handler runs at once with the current state, and its branches
    // use the hand sprites found just above.
    if (auto* model = Container::WaitInHideSeekContainer::LiveModel()) model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

// The head turns before UpdateFocus, which places the eye from the head's position and may then
// turn the head further. RotateView runs here in whatever state Adam is, so stopping the head
// depends on moveInput_ being zero.
void WaitInHideSeekMainActor::Update() {
    RotateView(moveInput_);
    UpdatePetrifyRecovery();
    UpdateFocus();
}

void WaitInHideSeekMainActor::RotateView(engine::Vector2 input) {
    auto* follow = cameraPivotFollowTarget.get();
    if (!follow) return;
    const float dt = engine::Time::deltaTime();
    // The yaw is applied in world space, apart from the pitch, so looking up or down doesn't tilt
    // the axis the head turns about.
    follow->Rotate({0, input.x * rotateSpeed * dt, 0}, false);
    engine::Vector3 euler = follow->localEulerAngles();
    // Pushing up lowers the pitch: at speed 10, input 1 and a frame of 0.02 s it drops by 0.2
    // degrees. The clamp also runs with zero input.
    euler.x = ClampPitch(euler.x - input.y * rotateSpeed * dt);
    follow->SetLocalEulerAngles(euler);
    // The pivot covers the share damp of the remaining angle on each call: with 0.2, a lag of 10
    // degrees shrinks to 8.
    if (auto* pivot = cameraPivot.get())
        pivot->SetLocalRotation(engine::Quaternion::Slerp(pivot->localRotation(), follow->localRotation(), damp));
}

// The new direction acts at once and is then held for Update. While Adam is petrified the
// direction itself is dropped and only the fact that the input changed counts, as a struggle.
void WaitInHideSeekMainActor::OnPerformMove(engine::Vector2 direction) {
    switch (State()) {
        case EAdamState::LookingAround:
            RotateView(direction);
            moveInput_ = direction;
            break;
        case EAdamState::Petrified: StruggleWhilePetrified(); break;
        case EAdamState::BeingCaught: break;
    }
}

void WaitInHideSeekMainActor::OnCancelMove(engine::Vector2 direction) {
    RotateView(direction);
    moveInput_ = {0, 0};
}

void WaitInHideSeekMainActor::OnStartPerformInteraction(bool isPressed) {
    const EAdamState state = State();
    if (state == EAdamState::LookingAround) {
        // The model's flag lets UpdateFocus pull the eye toward a friend; the pose below is only
        // the visible side of the same press or release.
        Send<Command::ChangeIsPeekingBoolCommand>(isPressed);
        SetPeekingPose(isPressed);
    } else if (state == EAdamState::Petrified && isPressed) {
        StruggleWhilePetrified();
    }
}

// Stops the running tweens so that a new pose doesn't compete with the old one for the same hands
// and colours. This includes the stone blend on the hand sprites, but not the eyelid, whose tween
// runs on through a change of pose.
void WaitInHideSeekMainActor::KillHandTweens() {
    for (auto* t : {leftHand.get(), rightHand.get()})
        if (t) tween::Kill(*t);
    for (auto* r : {blackMaskSpriteRenderer.get(), leftHandSprite_.get(), rightHandSprite_.get()})
        if (r) tween::Kill(*r);
}

void WaitInHideSeekMainActor::SetPeekingPose(bool peeking) {
    KillHandTweens();
    auto pose = [this](engine::Transform* hand, const engine::Vector3& position, const engine::Vector3& rotation) {
        if (!hand) return;
        // Being speed-based, the third argument is a rate and not a duration: at 10, a hand 5
        // units away takes 0.5 s, and a pose begun halfway takes less.
        tween::LocalMove(*hand, position, handMoveSpeed).SetSpeedBased().SetEase(engine::Ease::InOutCubic);
        tween::LocalRotate(*hand, rotation, handMoveSpeed).SetSpeedBased().SetEase(engine::Ease::InOutCubic);
    };
    pose(leftHand.get(), peeking ? leftHandPositionWhenPeeking : leftHandPosition, peeking ? leftHandRotationWhenPeeking : leftHandRotation);
    pose(rightHand.get(), peeking ? rightHandPositionWhenPeeking : rightHandPosition,
         peeking ? rightHandRotationWhenPeeking : rightHandRotation);
    if (auto* mask = blackMaskSpriteRenderer.get())
        tween::ToColor(*mask, peeking ? maskColorWhenPeeking : maskColor, colorChangeDuration).SetEase(engine::Ease::InOutCubic);
    for (auto* hand : {leftHandSprite_.get(), rightHandSprite_.get()})
        if (hand) tween::ToColor(*hand, peeking ? handColorWhenPeeking : handColor, colorChangeDuration).SetEase(engine::Ease::InOutCubic);
    if (auto* figure = adamRightController.get()) {
        if (peeking)
            figure->UncoverEyes();
        else
            figure->CoverEyes();
    }
}

// A friend added twice is listed twice, and a removal takes out its first entry only. Removing one
// that isn't listed changes nothing.
void WaitInHideSeekMainActor::OnChangeAdamFocusList(bool isAdd, Gameplay::HidingObjectBase* focus) {
    if (isAdd) {
        focusList_.emplace_back(focus);
        return;
    }
    auto it = std::find_if(focusList_.begin(), focusList_.end(), [focus](const auto& f) { return f.get() == focus; });
    if (it != focusList_.end()) focusList_.erase(it);
}

void WaitInHideSeekMainActor::UpdateFocus() {
    auto* follow = cameraPivotFollowTarget.get();
    auto* eye = cameraOffsetPivot.get();
    if (!follow || !eye) return;
    // Friends destroyed meanwhile leave the list.
    std::erase_if(focusList_, [](const auto& f) { return !f; });
    auto* model = Container::WaitInHideSeekContainer::LiveModel();
    // Without a focus the eye returns to the head's own position, at the cancel rate.
    engine::Vector3 goal = follow->position();
    float factor = cancelFocusLerpSpeed;
    focusTarget_ = nullptr;
    engine::Transform* mark = nullptr;
    if (State() == EAdamState::LookingAround && !focusList_.empty() && model && model->isPeeking.Value()) {
        // New friends are appended, so the last entry is the latest one; when it leaves, the one
        // before it takes over.
        focusTarget_ = focusList_.back();
        mark = focusTarget_->visiblePointMark.get();
        if (!mark) mark = &focusTarget_->transform();
        const engine::Vector3 toMark = mark->position() - eye->position();
        // An eye practically on the mark has no usable direction; zero keeps the goal at the
        // head's position.
        const engine::Vector3 direction = toMark.magnitude() <= 0.00001f ? engine::Vector3{0, 0, 0} : toMark.normalized();
        goal = follow->position() + direction * focusDistance;
        factor = focusLerpSpeed;
    }
    eye->SetPosition(engine::Vector3::Slerp(eye->position(), goal, factor));
    // The player's input has priority: the automatic turn waits until the held move is practically
    // zero.
    if (moveInput_.sqrMagnitude() < 1e-10f && mark) {
        const engine::Vector3 look = mark->position() - follow->position();
        if (look.sqrMagnitude() > 1e-10f) {
            // A frame of 0.02 s with a duration of 4 s gives a share of 0.005. The inner bound
            // prevents a division by zero, the outer one keeps a long frame from passing the
            // target.
            const float share = std::min(1.0f, engine::Time::deltaTime() / std::max(autoRotateDuration, 1e-6f));
            // This turn isn't held to the pitch limits; RotateView clamps the result in the next
            // Update.
            follow->SetRotation(engine::Quaternion::Slerp(follow->rotation(), engine::Quaternion::LookRotation(look), share));
        }
    }
}

void WaitInHideSeekMainActor::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::LookingAround: D::Log("Adam is able to move again!"); break;
        case EAdamState::BeingCaught: OnBeingCaught(); break;
        case EAdamState::Petrified:
            // Clears the held direction, which Update would otherwise go on applying, since
            // OnPerformMove no longer replaces it in this state.
            OnCancelMove({0, 0});
            PetrifyAdam();
            break;
    }
}

// Both timers start now. With the defaults the lids close from 0.5 to 0.8 s and open from 3 to 4
// s. The close delay plus its duration must stay below beingCaughtDuration, or the closing would
// run into the opening.
void WaitInHideSeekMainActor::OnBeingCaught() {
    SetPeekingPose(true);
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, eyelidCloseDelay, [this] {
        SetPeekingPose(false);
        if (auto* lid = eyelid.get()) tween::MaterialFloat(*lid, eyeOpenProperty, 0.0f, eyelidCloseDuration);
    });
    RxTimerExtension::AttachRxTimer(*this, beingCaughtDuration, [this] {
        SwitchInputEnabled(true);
        Send<Command::ChangeAdamStateCommand>(EAdamState::LookingAround);
        if (auto* lid = eyelid.get()) tween::MaterialFloat(*lid, eyeOpenProperty, 1.0f, eyelidOpenDuration);
    });
    UnlockAchievement("L024_A0");
}

void WaitInHideSeekMainActor::PetrifyAdam() {
    // The pose comes before the stone blend, because it kills the tweens on the hand sprites and
    // would stop a blend already started.
    SetPeekingPose(true);
    for (auto* hand : {leftHandSprite_.get(), rightHandSprite_.get()})
        if (hand) tween::MaterialFloat(*hand, blendProperty, 1.0f, petrifyDuration);
    // Each petrification starts from nothing, whatever the last one had reached.
    recoverTime_ = 0.0f;
    if (auto* figure = adamRightController.get()) figure->Petrify();
    UnlockAchievement("L024_A2");
}

// Despite the names of its rates, the timer counts up. With the defaults Adam is free after 10 s
// alone, or after about 6 s with four struggles. The limit is tested only here, so a struggle that
// reaches it frees him at the next Update.
void WaitInHideSeekMainActor::UpdatePetrifyRecovery() {
    if (State() != EAdamState::Petrified) return;
    recoverTime_ += engine::Time::deltaTime() * recoverTimeAutoDecreaseSpeed;
    if (recoverTime_ >= recoverTimeLimit) RecoverFromPetrify();
}

void WaitInHideSeekMainActor::StruggleWhilePetrified() {
    const tween::ShakeOptions shake{.vibrato = 40, .randomness = 90.0f, .snapping = false, .fadeOut = true};
    for (auto* hand : {leftHand.get(), rightHand.get()})
        if (hand) tween::ShakePosition(*hand, 0.2f, 0.2f, shake);
    recoverTime_ += recoverTimeShakeDecreaseAmount;
    if (auto* figure = adamRightController.get()) figure->Shake();
    Emit(8);
}

void WaitInHideSeekMainActor::RecoverFromPetrify() {
    Send<Command::ChangeAdamStateCommand>(EAdamState::LookingAround);
    for (auto* hand : {leftHandSprite_.get(), rightHandSprite_.get()})
        if (hand) tween::MaterialFloat(*hand, blendProperty, 0.0f, 0.0f);
    SetPeekingPose(false);
    if (auto* figure = adamRightController.get()) figure->Recover();
    Emit(20);
}

void WaitInHideSeekMainActor::Emit(int count) {
    for (auto* p : {stoneParticleLeft.get(), stoneParticleRight.get()})
        if (p) p->Emit(count);
}

}  // namespace Codes::Levels::L024
