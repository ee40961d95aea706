/*
 * Makes floating bodies drift, lets caught things throw themselves out and drives the fork through
 * its cycle. A catchable entering catchTrigger is stored in heldItem, the fork tweens to it,
 * ThrowAway starts the item's own exit, and Update pins the fork to the item until it passes
 * forkReleaseHeight. heldItem is the busy lock of that cycle: set at the strike, cleared when the
 * fork is back.
 */
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L001::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void FloatItemInWater::OnTriggerStay2D(engine::Collider2D& other) {
    if (!enabled() || !other.gameObject().GetComponent<WaterTriggerDetector>()) return;
    if (auto* body = rigidbody2D.get()) body->AddForce(inWaterExtraForce);
}

void CatchableAdamInWater::ThrowAway() {
    Send<Command::TellQueueChangeAdamStateCommand>(Model::EAdamState::ThrownUp);
    D::Log("Throw Adam");
}

void CatchableCopInWater::Start() {
    copRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    copCollider = gameObject().GetComponent<engine::Collider2D>();
}

void CatchableCopInWater::ThrowAway() {
    D::Log("Throw Cop");
    if (auto* body = copRigidbody.get()) {
        // The tween below writes the transform, so the body leaves the simulation first; gravity
        // or leftover velocity would otherwise work against it.
        body->SetIsKinematic(true);
        body->SetGravityScale(0);
        body->SetVelocity(engine::Vector2::zero());
        body->SetSimulated(false);
    }
    if (auto* collider = copCollider.get()) collider->SetEnabled(false);
    tween::LocalMoveY(transform(), 30.0f, 2.0f).SetEase(engine::Ease::OutCubic);
}

void FishermanBubbleController::Start() {
    if (auto* fork = forkSlot.get()) forkStartPosition = fork->position();
    if (auto* trigger = catchTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<CatchableItemInWater>()) OnCatchTriggerEntered(*other);
        });
    }
}

// The subscription reacts to entries, not stays, so an item that comes in while heldItem is set is
// ignored until it leaves and enters again.
void FishermanBubbleController::OnCatchTriggerEntered(engine::Collider2D& other) {
    if (heldItem) return;  // one item at a time
    auto* item = other.gameObject().GetComponent<CatchableItemInWater>();
    if (!item) return;
    heldItem = item;
    if (auto* fork = forkSlot.get()) {
        // The target is read once, at the strike; if the item drifts during those 0.2 s, Update
        // snaps the fork onto it afterwards.
        tween::Move(*fork, item->transform().position(), 0.2f)
            .SetTarget(*this)
            .OnStart([] {
                Modules::AudioSystem::AudioKit::PlaySound(Sounds::L001_Fork_Strike, Modules::AudioSystem::EAudioPlayerType::Sound);
            })
            .OnComplete([this] { OnForkReachedItem(); });
    }
    if (other.gameObject().GetComponent<CatchableAdamInWater>()) UnlockAchievement("L001_A0");
}

void FishermanBubbleController::OnForkReachedItem() {
    if (auto* item = heldItem.get()) item->ThrowAway();
    isForkFollowingItem = true;
}

void FishermanBubbleController::Update() {
    auto* fork = forkSlot.get();
    auto* item = heldItem.get();
    if (!isForkFollowingItem || !item || !fork) return;
    fork->SetPosition(item->transform().position());
    if (fork->position().y > forkReleaseHeight) {
        // Cleared first, or the next Update would pull the fork back to the item and start another
        // return tween. The fork waits 1 s and travels 1 s, so it can strike again 2 s after the
        // release.
        isForkFollowingItem = false;
        tween::Move(*fork, forkStartPosition, 1.0f).SetDelay(1.0f).SetTarget(*this).OnComplete([this] { OnForkReturned(); });
    }
}

void FishermanBubbleController::OnForkReturned() { heldItem = nullptr; }

}  // namespace Codes::Levels::L001::Container::ViewController
