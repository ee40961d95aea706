/*
 * Runs the dominoes as touch targets for the domino hand: single tiles, the pile that deals them
 * and the first tile that gets pushed. Each touch passes through InteractWith and has an effect
 * here only if HandOf finds a DominoHandController. The pile moves the hand first and gives up its
 * top domino when the move ends. The first tile also listens to AdamState and checks its body on
 * each physics step.
 */
#include "Codes/Levels/L093/Interaction/DominoInteractables.h"

#include <cmath>

#include "Codes/Levels/L093/Container/ViewController/DominoHandController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L093::Interaction {

using Container::EAdamState;
using Container::ViewController::DominoHandController;
using InteractableActor = Modules::InteractableSystem::Actors::InteractableActor;
namespace tween = engine::tween;

namespace {
// Null for a null actor and for one with no domino hand on it or above it; callers then do nothing
// beyond the base class's handling.
DominoHandController* HandOf(InteractableActor* actor) {
    return actor ? actor->gameObject().GetComponentInParent<DominoHandController>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- one domino

void DominoTileInteractable::OnInitialize() {
    tileState = initiallyStanding ? EDominoTileState::Standing : EDominoTileState::InPile;
    if (auto* s = tileSwitcher.get()) s->PunchSwitch(static_cast<int>(tileState), true);
    if (auto* body = tileRigidbody.get()) body->SetSimulated(false);
}

void DominoTileInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto* hand = HandOf(actor)) hand->PickupDomino(this);
}

void DominoTileInteractable::PickupTile() {
    if (tileState != EDominoTileState::Standing) {
        tileState = EDominoTileState::Standing;
        if (auto* s = tileSwitcher.get()) s->PunchSwitch(static_cast<int>(EDominoTileState::Standing), false);
    }
    // Done for a standing domino too: after DropTile it is still Standing but simulated, and must
    // leave the physics before a hand carries it.
    if (auto* body = tileRigidbody.get()) body->SetSimulated(false);
}

void DominoTileInteractable::DropTile(engine::Transform* container) {
    transform().SetParent(container, true);
    if (auto* body = tileRigidbody.get()) body->SetSimulated(true);
}

// ---------------------------------------------------------------- the pile

void DominoTilePileInteractable::OnInitialize() {
    dominoes.clear();
    // Filled in slot order, so the back of the list is the top domino at the last slot. Empty slot
    // references are skipped.
    for (auto& slot : dominoPositions)
        if (auto* s = slot.get()) SpawnDomino(*s);
}

void DominoTilePileInteractable::SpawnDomino(engine::Transform& slot) {
    if (!dominoGameObject) return;
    auto& copy = engine::Instantiate(*dominoGameObject, dominoContainer.get(), false);
    // The slot's local position is reused under dominoContainer, so both must share the same local
    // space for the domino to land on its slot.
    copy.transform().SetLocalPosition(slot.localPosition());
    if (auto* tile = copy.GetComponent<DominoTileInteractable>()) dominoes.emplace_back(tile);
}

void DominoTilePileInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* hand = HandOf(actor);
    if (!hand || lockout || dominoes.empty() || dominoPositions.empty()) return;
    auto* last = dominoPositions.back().get();
    if (!last) return;
    // The move's end runs while the hand lives; the pile may be gone by then (it gives nothing).
    engine::Ref<DominoHandController> handRef(hand);
    engine::Ref<DominoTilePileInteractable> pileRef(this);
    hand->MoveToTarget(last->position(), [handRef, pileRef] {
        auto* h = handRef.get();
        auto* p = pileRef.get();
        if (h && p) h->PickupDomino(p->TakeTopDomino());
    });
}

DominoTileInteractable* DominoTilePileInteractable::TakeTopDomino() {
    if (dominoes.empty()) return nullptr;
    auto* taken = dominoes.back().get();
    // Removed before the slide, so the loop below moves only the dominoes that remain.
    dominoes.pop_back();
    Send<Container::Command::TakeDominoCommand>();
    lockout = true;
    const int n = static_cast<int>(dominoes.size());
    const int slots = static_cast<int>(dominoPositions.size());
    for (int i = 0; i < n; ++i) {
        auto* domino = dominoes[static_cast<size_t>(i)].get();
        // Aligns the remaining dominoes with the end of the slots: with 5 slots and 4 dominoes
        // left, domino 0 goes to slot 1 and domino 3 to slot 4, where the hand reaches next.
        auto* slot = dominoPositions[static_cast<size_t>(i + slots - n)].get();
        if (!domino || !slot) continue;
        // The domino nearest the taking end starts first. With 4 left and the default times,
        // domino 3 starts at once and domino 0 after 0.06 s, arriving at 0.36 s; being the last to
        // arrive, it ends the lockout.
        auto t = tween::LocalMove(domino->transform(), slot->localPosition(), tileMoveTime)
                     .SetDelay(betweenTileMoveDelay * static_cast<float>(n - 1 - i))
                     .SetEase(engine::Ease::InOutQuad);
        if (i == 0) t.OnComplete(*this, [this] { lockout = false; });
    }
    return taken;
}

// ---------------------------------------------------------------- the first domino

void InitialDominoTileInteractable::OnInitialize() {
    // Taken before the subscription, because a delivery of PlayingDominoes calls ResetTile, which
    // puts the tile back at this position.
    startLocalPosition = transform().localPosition();
    Container::WaitForMahjongContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { CheckStanding(); });
}

void InitialDominoTileInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (HandOf(actor) && tileState != EInitialTileState::Activated) PushTile();
}

void InitialDominoTileInteractable::PushTile() {
    tileState = EInitialTileState::Activated;
    auto* body = tileRigidbody.get();
    if (!body) return;
    // ResetTile leaves the body frozen, so the constraints must go before the impulse or the tile
    // would not move.
    body->SetConstraints(engine::RigidbodyConstraints2D::None);
    // Without a forcePoint the impulse acts at the tile's own position.
    const engine::Vector3 at = forcePoint ? forcePoint->position() : transform().position();
    body->AddForceAtPosition({pushVector.x, pushVector.y}, {at.x, at.y}, engine::ForceMode2D::Impulse);
}

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 350
// becomes -10, -190 becomes 170 and -180 becomes 180.
float InitialDominoTileInteractable::FoldAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// Makes a pushed tile pushable again once it is upright and nearly still; all limits are
// inclusive. With the defaults, a rotation of 365 folds to 5 and passes, while 90 fails. The
// constraints stay lifted and the tile stays where it came to rest.
void InitialDominoTileInteractable::CheckStanding() {
    if (tileState != EInitialTileState::Activated) return;
    auto* body = tileRigidbody.get();
    if (!body) return;
    const float angle = FoldAngle(body->rotation());
    if (std::fabs(body->angularVelocity()) <= resetVelocityThreshold && angle >= standingRange.Min && angle <= standingRange.Max)
        tileState = EInitialTileState::Standing;
}

void InitialDominoTileInteractable::OnAdamStateChanged(EAdamState state) {
    // Going back to the mahjong table leaves the tile as it lies; only the next switch to the
    // dominoes resets it.
    if (state == EAdamState::PlayingDominoes) ResetTile();
}

void InitialDominoTileInteractable::ResetTile() {
    tileState = EInitialTileState::Standing;
    transform().SetLocalPosition(startLocalPosition);
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (auto* body = tileRigidbody.get()) {
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        // Both velocities are cleared so that the next push, which lifts the constraints, starts
        // from rest.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

}  // namespace Codes::Levels::L093::Interaction
