/*
 * Trigger contacts maintain a list of items in reach, a per-frame watch derives the bubble's
 * visibility from it, and a press reads it to choose what to touch. Awake wires the contacts and
 * the watch, so the hint and detection method have to be settled by then. HoldPickable and
 * ReleasePickable change the held reference, and the latter the list too, so a touch that leads to
 * them alters state the running press still reads. List entries can outlive their items, which is
 * why readers resolve each one before use.
 */
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemPickable.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Actors {

using Core::InteractableBase;
using Core::InteractionDetectionFilter;
using Interactables::InteractableItemPickable;
using Interactables::InteractableItemStatic;

void InteractableActor::Awake() {
    if (!actorHint) actorHint = gameObject().GetComponent<Hints::InteractableActorHint>();
    if (!actorCollider) actorCollider = gameObject().GetComponent<engine::Collider2D>();
    // The method is read for wiring only here; switching to ByTrigger after waking adds no
    // subscriptions.
    if (detectionMethod == EDetectionMethod::ByTrigger) SubscribeTriggerDetection();
    SubscribeHintWatch();
}

void InteractableActor::SubscribeTriggerDetection() {
    // A missing collider and an object without an interactable both map to null, which the Where
    // steps drop, so the handlers receive real items only.
    auto itemOf = [](engine::Collider2D* const& other) -> InteractableBase* {
        return other ? other->gameObject().GetComponent<InteractableBase>() : nullptr;
    };
    engine::OnTriggerEnter2DAsObservable(gameObject())
        .Select(itemOf)
        .Where([](InteractableBase* const& item) { return item != nullptr; })
        .Subscribe(*this, [this](InteractableBase* item) { OnItemEnter(item); });
    engine::OnTriggerExit2DAsObservable(gameObject())
        .Select(itemOf)
        .Where([](InteractableBase* const& item) { return item != nullptr; })
        .Subscribe(*this, [this](InteractableBase* item) { OnItemExit(item); });
}

void InteractableActor::SubscribeHintWatch() {
    // A hint assigned after waking gets no watch, so nothing here would hide its bubble
    // automatically.
    if (!actorHint) return;
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { UpdateHintVisibility(); });
}

// Compares what each entry resolves to now. Ask only about a non-null item, since null would match
// an entry that resolves to null.
bool InteractableActor::Listed(const InteractableBase* item) const {
    return std::any_of(actorInteractableItems.begin(), actorInteractableItems.end(),
                       [item](const engine::Ref<InteractableBase>& r) { return r.get() == item; });
}

void InteractableActor::OnItemEnter(InteractableBase* item) {
    if (controlType != EControlType::InTween) ShowActorHintBubble(item);
    if (!Listed(item)) actorInteractableItems.emplace_back(item);
    item->ShowItemHint();
}

void InteractableActor::OnItemExit(InteractableBase* item) {
    auto it = std::find_if(actorInteractableItems.begin(), actorInteractableItems.end(),
                           [item](const engine::Ref<InteractableBase>& r) { return r.get() == item; });
    // The item may already be unlisted, for example by ReleasePickable; its own hint is hidden
    // either way.
    if (it != actorInteractableItems.end()) actorInteractableItems.erase(it);
    item->HideItemHint();
}

void InteractableActor::UpdateHintVisibility() {
    // Liveness is tested rather than list size, because an entry whose item is gone stays listed.
    // The flags then make the hide run once per showing.
    const bool anyLive = std::any_of(actorInteractableItems.begin(), actorInteractableItems.end(),
                                     [](const engine::Ref<InteractableBase>& r) { return r.alive(); });
    if (!anyLive && !IsActorHintHidden && IsActorHintShowed) HideActorHintBubble();
}

void InteractableActor::ShowActorHintBubble(InteractableBase* item) {
    // The hint starts only from the state HideActorHintBubble leaves, hidden and not showed. A
    // first item then flips both flags, so a second one skips this branch. With the initial flags
    // an entering item starts nothing either.
    if (auto* hint = actorHint.get(); hint && IsActorHintHidden && !IsActorHintShowed) {
        hint->ShowHint(this, item).Forget();
        IsActorHintHidden = false;
    }
    IsActorHintShowed = true;
}

void InteractableActor::HideActorHintBubble() {
    if (auto* hint = actorHint.get()) hint->HideHint(this);
    IsActorHintShowed = false;
    IsActorHintHidden = true;
}

void InteractableActor::SetInTweenAnimation(bool inTween) {
    auto* hint = actorHint.get();
    // Without a hint nothing changes, controlType included; in this class that mode only decides
    // whether an entering item may raise the bubble.
    if (!hint) return;
    hint->gameObject().SetActive(!inTween);
    controlType = inTween ? EControlType::InTween : EControlType::Normal;
}

void InteractableActor::HoldPickable(InteractableItemPickable* pickable) { heldPickable = pickable; }

void InteractableActor::ReleasePickable(InteractableItemPickable* pickable) {
    // The hold is cleared whichever pickable is passed, even null; the argument only selects the
    // entry to unlist.
    heldPickable = nullptr;
    auto it = std::find_if(actorInteractableItems.begin(), actorInteractableItems.end(),
                           [pickable](const engine::Ref<InteractableBase>& r) {
                               return pickable && r.get() == static_cast<InteractableBase*>(pickable);
                           });
    if (it != actorInteractableItems.end()) actorInteractableItems.erase(it);
}

void InteractableActor::HandleActorInteractions() {
    // A ray press ignores the filter, the list and the held pickable, and calls InteractWith
    // directly on whatever interactable it hits.
    if (detectionMethod == EDetectionMethod::ByRaycast) {
        engine::RaycastHit2D hit = RaycastActorZ();
        if (auto* collider = hit.collider.get()) {
            if (auto* item = collider->gameObject().GetComponent<InteractableBase>()) item->InteractWith(hit, this);
        }
        return;
    }
    // A held pickable may have left the list through an exit contact; without this the press could
    // not reach it to put it back.
    if (auto* held = heldPickable.get(); held && !Listed(held)) actorInteractableItems.emplace_back(held);
    // Captured before any touch, because a touch may empty the hold. With A held and A, B listed
    // under Multiple, putting A back leaves nothing held, and this flag alone stops B from being
    // picked up in the same press.
    pressStartedHolding_ = static_cast<bool>(heldPickable);
    const engine::Vector3 actorPos = transform().position();
    switch (filter) {
        case InteractionDetectionFilter::Multiple: {
            // Every item listed at the press, in order; one that an earlier touch unlisted or
            // destroyed is left out.
            const std::vector<engine::Ref<InteractableBase>> snapshot = actorInteractableItems;
            // Iterates the copy because a touch may erase from or append to the live list, which
            // would invalidate its iterators.
            for (const auto& entry : snapshot) {
                InteractableBase* item = entry.get();
                if (!item || !Listed(item)) continue;
                InteractWithItem(item, this);
            }
            break;
        }
        case InteractionDetectionFilter::MostClosedZ:
        case InteractionDetectionFilter::MostClosedXY: {
            // Stays -1 when the list is empty or no entry resolves, and then nothing is touched.
            int best = -1;
            float bestDistance = std::numeric_limits<float>::max();
            for (size_t i = 0; i < actorInteractableItems.size(); ++i) {
                InteractableBase* item = actorInteractableItems[i].get();
                if (!item) continue;
                const engine::Vector3 p = item->transform().position();
                float d;
                // For an actor at the origin and items at (3, 4, 1) and (1, 0, 2), Z picks the
                // first (1 against 2) and XY the second (5 against 1).
                if (filter == InteractionDetectionFilter::MostClosedZ) {
                    d = std::fabs(p.z - actorPos.z);
                } else {
                    const float dx = p.x - actorPos.x;
                    const float dy = p.y - actorPos.y;
                    d = std::sqrt(dx * dx + dy * dy);
                }
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            if (best >= 0) InteractWithItem(actorInteractableItems[static_cast<size_t>(best)].get(), this);
            break;
        }
        default: break;
    }
    // Cleared so that a direct InteractWithItem call between presses is judged by the current hold
    // alone.
    pressStartedHolding_ = false;
}

void InteractableActor::InteractWithItem(InteractableBase* item, InteractableActor* actor) {
    if (!item) return;
    if (auto* staticItem = dynamic_cast<InteractableItemStatic*>(item)) {
        staticItem->InteractWith(engine::RaycastHit2D{}, actor);
    } else if (auto* pickable = dynamic_cast<InteractableItemPickable*>(item)) {
        InteractableItemPickable* held = heldPickable.get();
        // Equality means this pickable is the one in hand, so it may go back even in a press that
        // began holding it.
        if (held == pickable || (!held && !pressStartedHolding_)) pickable->PickPut(actor);
    }
}

engine::Vector3 InteractableActor::ActorPosition() const {
    engine::Vector3 p = transform().position();
    if (auto* collider = actorCollider.get()) {
        p.x += collider->offset().x;
        p.y += collider->offset().y;
    }
    return p;
}

engine::RaycastHit2D InteractableActor::Cast(const engine::Vector3& origin, const engine::Vector3& direction) {
    // Keeps the full 3D ray, whereas the query below receives x and y only; a direction of (0, 0,
    // 1) reaches it as (0, 0).
    lastRay.origin = origin;
    lastRay.direction = direction;
    return engine::Physics2D::Raycast(engine::Vector2(origin.x, origin.y),
                                      engine::Vector2(direction.x, direction.y) * 100.0f, 100.0f, collisionLayer);
}

engine::RaycastHit2D InteractableActor::RaycastActorZ() {
    const engine::Vector3 forward = transform().forward();
    const engine::Vector3 unit = forward.magnitude() > 0.00001f ? forward.normalized() : engine::Vector3();
    // Starts one unit ahead along forward. A forward along z leaves x and y unchanged, and a
    // near-zero one leaves the origin at ActorPosition.
    return Cast(ActorPosition() + unit, unit);
}

engine::RaycastHit2D InteractableActor::RaycastFromCamera() {
    // The main camera is looked up on first need and kept. If there is none, the direction stays
    // zero.
    if (!raycastCamera) raycastCamera = engine::Camera::main();
    const engine::Vector3 actorPos = transform().position();
    const engine::Vector3 origin = actorPos - engine::Vector3(0, 0, 1);
    engine::Vector3 direction;
    if (auto* camera = raycastCamera.get()) {
        direction = actorPos - camera->transform().position();
    }
    return Cast(origin, direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector3());
}

engine::RaycastHit2D InteractableActor::RaycastByDirection() {
    return raycastDirection == ERaycastDirection::CameraToActorDirection ? RaycastFromCamera() : RaycastActorZ();
}

engine::RaycastHit2D InteractableActor::HoverRaycast() {
    // Hovering honours raycastDirection, while a press casts along the actor's forward; under
    // ByTrigger the result is an empty hit.
    if (detectionMethod == EDetectionMethod::ByRaycast) return RaycastByDirection();
    return engine::RaycastHit2D{};
}

engine::Transform* InteractableActor::GetMainControllerTransform() {
    auto* main = GetMainController<IMainActor>();
    return main ? &main->UnitComponent().transform() : nullptr;
}

}  // namespace Codes::Modules::InteractableSystem::Actors
