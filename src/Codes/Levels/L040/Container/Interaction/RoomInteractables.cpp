/*
 * Turns a touch by the walking Adam into the action of the touched object: a walk to a spot, a
 * turn of his back, a curtain flip or a change of picture. Each touch first goes through the base
 * class, then stops if no actor came with it. Where Adam has to stand somewhere first, the arrival
 * handler goes on the move target before he is sent off, and the rest of the action starts from
 * that handler. The curtain and the easel run over several timers and tweens, so a lockout flag
 * makes them ignore touches that come in between.
 */
#include "Codes/Levels/L040/Container/Interaction/RoomInteractables.h"

#include <stdexcept>
#include <string>

#include "Codes/Levels/L040/WaitForInspirationMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L040::Container::Interaction {

using Modules::InteractableSystem::Actors::InteractableActor;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
WaitForInspirationMainActorController* L040MainActor(InteractableActor* actor) {
    return actor ? actor->GetMainController<WaitForInspirationMainActorController>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the stool

void StoolInteractable::OnInitialize() {
    WaitForInspirationInteractable::OnInitialize();
    auto* model = WaitForInspirationContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

// The seated states share one branch. A state without a branch here would leave the stool as it
// last was, so a new one has to be added to one side or the other.
void StoolInteractable::OnAdamStateChanged(EAdamState adamState) {
    auto* r = stoolRenderer.get();
    switch (CheckedAdamState(adamState, "adamState")) {
        case EAdamState::Painting:
        case EAdamState::ConsiderPainting:
        case EAdamState::Thinking:
            if (r) r->gameObject().SetActive(false);
            break;
        case EAdamState::Walking:
            if (r) r->gameObject().SetActive(true);
            break;
    }
}

void StoolInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = L040MainActor(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // Set before the walk starts, so that the handler is in place even if Adam already stands at
    // the spot and the walk ends at once.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(
        this, [this] { SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Thinking)); }));
    adam->MoveToTarget(target, true);
}

// ---------------------------------------------------------------- the plant

const int PlantInteractable::WobbleHash = engine::Animator::StringToHash("Wobble");

void PlantInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationInteractable::InteractWith(hit, actor);
    if (!actor) return;
    // The flag is true when Adam stands to the right of the plant: Adam at x 3 and the plant at x
    // 1 give true. The wobble below does not depend on it and plays for an actor that is not this
    // level's Adam too.
    if (auto* adam = L040MainActor(actor)) adam->BackTurn(adam->transform().position().x > transform().position().x);
    if (auto* animator = plantAnimator.get()) animator->SetTrigger(WobbleHash);
}

// ---------------------------------------------------------------- the curtains

void CurtainSet::Start() {
    // Both scales are read from the scene before a flip can tween them. They are the rest sizes
    // the punch is worked out from.
    if (auto* up = curtainUpTransform.get()) upScale = up->localScale();
    if (auto* down = curtainDownTransform.get()) downScale = down->localScale();
    if (auto* up = curtainUpTransform.get()) up->gameObject().SetActive(false);
}

void CurtainSet::FlipCurtain(std::function<void()> onComplete) {
    auto* down = curtainDownTransform.get();
    if (!down) return;
    // The change of curtains happens at the widest moment. With both rest scales 1 and a
    // punchScale of 1.1, the lowered curtain grows from 1 to 1.1 and is hidden, then the raised
    // one appears at 1.1 and settles to 1, so no jump in size is seen.
    tween::Scale(*down, upScale * punchScale, punchTime * 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this, onComplete = std::move(onComplete)] {
            if (auto* d = curtainDownTransform.get()) d->gameObject().SetActive(false);
            auto* up = curtainUpTransform.get();
            if (!up) return;
            up->gameObject().SetActive(true);
            up->SetLocalScale(downScale * punchScale);
            tween::Scale(*up, downScale, punchTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [onComplete] {
                if (onComplete) onComplete();
            });
        });
}

void CurtainInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationInteractable::InteractWith(hit, actor);
    if (!actor || lockout) return;
    auto* adam = L040MainActor(actor);
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    lockout = true;
    mainActor_ = adam;
    // Cleared before the walk starts, since it may still be true from the last touch and would
    // then keep the lock on after a walk that never arrived.
    reached_ = false;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachCurtain(); }));
    adam->MoveToTarget(target, true);
    // A walk that ends without arriving (another walk replaced it, or it was cut short) brings
    // no flip: the lock goes with it, or the curtain could never be touched again.
    if (!target->moveTween.core()) {
        // With no running tween the walk is already over. If the arrival handler ran during the
        // call, reached_ is true and the lock stays on for the flip.
        if (!reached_) lockout = false;
        return;
    }
    target->moveTween.WhenDone(*this, [this](bool) {
        if (!reached_) lockout = false;
    });
}

void CurtainInteractable::OnReachCurtain() {
    reached_ = true;
    // The actor is looked up again on arrival. If he has gone, only his pose is left out; the flip
    // timer still starts.
    if (auto* adam = dynamic_cast<WaitForInspirationMainActorController*>(mainActor_.get())) adam->PlayFlipCurtain();
    RxTimerExtension::AttachRxTimer(*this, flipCurtainDelay, [this] { FlipNextCurtainSet(); });
}

void CurtainInteractable::FlipNextCurtainSet() {
    const int count = static_cast<int>(curtainSets.size());
    // With an empty list there is nothing to flip, so the touch only gives the lock back.
    if (setIndex >= count) {
        lockout = false;
        return;
    }
    MorvLib::Core::Logger::D::Info("L040: the curtain flips set " + std::to_string(setIndex + 1) + " of " + std::to_string(count));
    if (auto* set = curtainSets[setIndex].get())
        set->FlipCurtain([self = engine::Ref<CurtainInteractable>(this)] {
            if (auto* c = self.get()) c->OnCurtainFlipped();
        });
    else
        lockout = false;
    // Moves on as soon as the flip starts, not when it ends. With two sets the first touch leaves
    // 1, which is below 2, and returns; the second leaves 2 and goes on to switch the touch area
    // off.
    ++setIndex;
    if (setIndex < count) return;
    if (auto* trigger = interactableTrigger.get()) trigger->SetEnabled(false);
    // Counted from the start of the last flip, so the default 1 s includes the flip's own 0.2 s.
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [this] { UnlockCurtainAchievement(); });
}

void CurtainInteractable::UnlockCurtainAchievement() { UnlockAchievement("L040_A0"); }

// ---------------------------------------------------------------- the easel

void EaselPainting::SetPainting(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = paintingRenderer.get()) r->SetSprite(sprite);
}
void EaselPainting::MoveToBack() {
    if (auto* g = sortingGroup.get()) g->SetSortingLayerName("Background");
}
void EaselPainting::MoveToFront() {
    if (auto* g = sortingGroup.get()) g->SetSortingLayerName("Middle");
}

void EaselInteractable::OnInitialize() {
    frontPainting = painting1;
    backPainting = painting2;
    // Taken from painting1 alone but used for whichever holder swings, so both holders need the
    // same local rest position.
    if (auto* p = painting1.get()) restPosition = p->transform().localPosition();
}

void EaselInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    WaitForInspirationInteractable::InteractWith(hit, actor);
    if (!actor || lockout) return;
    auto* adam = L040MainActor(actor);
    if (!adam) return;
    adam->BackTurn(adam->transform().position().x > transform().position().x);
    // Locked before the call, because SwapPainting lifts the lock itself when it has nothing to
    // swap.
    lockout = true;
    SwapPainting();
}

void EaselInteractable::SwapPainting() {
    auto* front = frontPainting.get();
    auto* back = backPainting.get();
    if (!front || !back || paintingSprites.empty()) {
        lockout = false;
        return;
    }
    // Stepped before use, so the first touch shows entry 1, not 0. Three pictures go 1, 2, 0, 1; a
    // single one stays at 0.
    ++currentPaintingIndex;
    if (currentPaintingIndex >= static_cast<int>(paintingSprites.size())) currentPaintingIndex = 0;
    // The new picture is set while its holder is still behind the front one, before the layers
    // change.
    back->SetPainting(paintingSprites[currentPaintingIndex]);
    // Without a swing point the front picture stays in place, but the layers still change after
    // half of swapTime.
    const engine::Vector3 swing = swingPoint ? swingPoint->localPosition() : restPosition;
    auto sequence = tween::NewSequence();
    sequence.Append(tween::LocalMove(front->transform(), swing, swapTime * 0.5f).SetEase(engine::Ease::OutQuad));
    sequence.AppendCallback(*this, [this] {
        if (auto* f = frontPainting.get()) f->MoveToBack();
        if (auto* b = backPainting.get()) b->MoveToFront();
    });
    sequence.Append(tween::LocalMove(front->transform(), restPosition, swapTime * 0.5f).SetEase(engine::Ease::InQuad));
    sequence.OnComplete(*this, [this] {
        // The roles change only at the end, since the callback at the half still needs
        // frontPainting to mean the holder that is swinging.
        std::swap(frontPainting, backPainting);
        lockout = false;
    });
    sequence.SetTarget(*this);
}

}  // namespace Codes::Levels::L040::Container::Interaction
