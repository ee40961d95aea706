/*
 * Plays a slot's final jump and its bubble's flight, and resets a used slot so the queue can hand
 * it out again. The slot forwards both moves to its bubble, whose timers later call back to the
 * slot through references that are checked first. For reuse, KeepAsMade must record the slot while
 * it is still untouched; PutAway and BackAsMade then alternate, the latter writing back what was
 * recorded.
 */
#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L001::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void BubbleUnitController::Awake() {
    birthModel = Model();
    bubbleRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    DrawLook();
}

void BubbleUnitController::DrawLook() {
    auto* renderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) return;
    // Returning here also keeps the random pick below from indexing an empty list.
    if (generalBubbleSprites.empty()) {
        engine::Log::Error(gameObject().name() + ": the bubble has no looks in generalBubbleSprites; it keeps its own");
        return;
    }
    renderer->SetSprite(generalBubbleSprites[engine::Random::Range(0, static_cast<int>(generalBubbleSprites.size()))]);
}

// The force points from the bubble to Adam and grows with the distance: Adam 2 right of and 1
// above the bubble gives (200, 100) at the default factor.
void BubbleUnitController::PushAdam(engine::Transform& adam) {
    engine::Log::Info("Pushing Adam");
    auto* body = bubbleRigidbody.get();
    if (!body) return;
    const engine::Vector3 d = adam.position() - transform().position();
    body->AddForce(engine::Vector2(d.x, d.y) * pushingAdamForce);
}

// Both timers read the slot and steps when they fire, not when they are attached. A second jump
// begun before the first has finished would therefore replace the steps of both, so jumps of one
// bubble must not overlap.
void BubbleUnitController::DoFinalJump(SlotUnitController& slot, SlotJumpStep onJumpToTop, SlotJumpStep onJumpFinish) {
    // The steps ride on the bubble: its timers' actions hold the bubble alone (and do nothing
    // once its timers are cancelled: the steps are let go then).
    jumpSlot_ = &slot;
    onJumpToTop_ = onJumpToTop;
    onJumpFinish_ = onJumpFinish;
    RxTimerExtension::AttachRxTimer(*this, onJumpToTopDuration, [this] {
        if (auto* s = jumpSlot_.get(); s && onJumpToTop_) onJumpToTop_(*s);
    });
    RxTimerExtension::AttachRxTimer(*this, onJumpFinishDuration, [this] {
        if (auto* s = jumpSlot_.get(); s && onJumpFinish_) onJumpFinish_(*s);
    });
    if (auto* animator = connectedSlotUnitAnimator.get()) animator->SetTrigger(jumpTrigger);
}

// The jump's timers are only disarmed: they may still fire, but find no slot and no step. The
// flight's timer carries its own action, so it has to be disposed; otherwise a slot put away 1 s
// into a 2 s flight could have its bubble hidden after it was handed out again.
void BubbleUnitController::CancelTimers() {
    jumpSlot_ = nullptr;
    onJumpToTop_ = nullptr;
    onJumpFinish_ = nullptr;
    flyTimer_.DisposableTimer.Dispose();
    flyTimer_ = {};
}

void BubbleUnitController::DoFlyAway(std::function<void()> onFlown) {
    if (auto* collider = connectedSlotUnitCollider.get()) collider->SetEnabled(false);
    if (auto* animator = connectedSlotUnitAnimator.get()) animator->SetTrigger(flyTrigger);
    if (auto* group = connectedSlotUnitSortingGroup.get()) group->SetSortingOrder(-1);
    flyTimer_ = RxTimerExtension::AttachRxTimer(*this, flyDuration, std::move(onFlown));
    // Without a model the sound plays, as if no talk sequence were running.
    if (!birthModel || !birthModel->isBackToTalkPlaying) AudioKit::PlaySound(Sounds::L001_Bubble_FlyAway, EAudioPlayerType::Sound);
}

void SlotUnitController::PushAwayCurrentSlotUnit() {
    if (auto* bubble = connectedBubbleUnit.get()) {
        // The flight outlasts this call, so the slot is captured as a checked reference in case it
        // is destroyed before the bubble has flown.
        engine::Ref<SlotUnitController> self(this);
        bubble->DoFlyAway([self] {
            if (self) self->HideCurrentSlotUnit();
        });
    }
    // The slot counts as Adam's at once, while the bubble is still flying, and also when it has no
    // bubble.
    slotUnitType = Model::EBubbleSlotUnitType::Adam;
}

// With no bubble neither step is ever called, so a caller must not wait for them.
void SlotUnitController::FinalJumpCurrentSlotUnit(SlotJumpStep onJumpToTop, SlotJumpStep onJumpFinish) {
    if (auto* bubble = connectedBubbleUnit.get()) bubble->DoFinalJump(*this, onJumpToTop, onJumpFinish);
}

// Only the bubble's object is switched off; the slot itself stays active in the row.
void SlotUnitController::HideCurrentSlotUnit() {
    if (auto* bubble = connectedBubbleUnit.get()) bubble->gameObject().SetActive(false);
    slotUnitType = Model::EBubbleSlotUnitType::Adam;
}

// Must run before the slot is moved, hidden or jumped, since whatever it finds becomes the state
// every reuse returns to. The parts kept here are also what makes IsPooled true.
void SlotUnitController::KeepAsMade() {
    madeParts_.Keep(transform());
    auto* bubble = connectedBubbleUnit.get();
    if (auto* group = bubble ? bubble->connectedSlotUnitSortingGroup.get() : nullptr) madeSortingOrder_ = group->sortingOrder();
    if (auto* collider = bubble ? bubble->connectedSlotUnitCollider.get() : nullptr) madeColliderEnabled_ = collider->enabled();
    // Room for its bubble's timers (the jump's two, the flight's) made with the slot, not at the
    // bubble's first jump.
    if (bubble) {
        auto& holder = bubble->gameObject();
        holder.RemoveDestroyListener(holder.AddDestroyListener([] {}));
    }
}

// Timers and tweens are stopped as well as the slot being hidden, because one left over could move
// or hide the slot in its next use.
void SlotUnitController::PutAway() {
    putAway_ = true;
    if (auto* bubble = connectedBubbleUnit.get()) bubble->CancelTimers();
    madeParts_.KillTweens(false);
    gameObject().SetActive(false);
}

// Undoes what a previous use leaves behind: a bubble hidden for Adam, the order of -1 and the
// disabled collider of a flight, a half-played animation and any remaining motion of the bodies.
void SlotUnitController::BackAsMade() {
    madeParts_.Restore();
    auto* bubble = connectedBubbleUnit.get();
    if (bubble) {
        if (auto* group = bubble->connectedSlotUnitSortingGroup.get()) group->SetSortingOrder(madeSortingOrder_);
        if (auto* collider = bubble->connectedSlotUnitCollider.get()) collider->SetEnabled(madeColliderEnabled_);
        if (auto* animator = bubble->connectedSlotUnitAnimator.get()) animator->Rebind();
        if (auto* body = bubble->bubbleRigidbody.get()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // The kind may still be Adam's, and the jump fields still describe the last jump, so they
    // return to their initial values before the slot is shown.
    slotUnitType = Model::EBubbleSlotUnitType::Default;
    jumpQueue = nullptr;
    jumpAdamOrder = 0;
    putAway_ = false;
    gameObject().SetActive(true);
    // Awake drew the look of the first use; this draw gives the reused bubble a fresh one, which
    // may happen to be the same sprite.
    if (bubble) bubble->DrawLook();
}

}  // namespace Codes::Levels::L001::Container::ViewController
