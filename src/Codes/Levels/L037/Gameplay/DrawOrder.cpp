/*
 * Moves the desk's items in front of or behind the main actor as he enters or leaves a trigger
 * zone. Start wires both trigger streams to the handlers, which filter out other colliders before
 * touching the sorting group.
 */
#include "Codes/Levels/L037/Gameplay/DrawOrder.h"

#include "Codes/Levels/L037/InsomniaMainActorController.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L037::Gameplay {

namespace {
// A null collider counts as not the actor; otherwise the collider's own game object must yield the
// controller.
bool IsMainActor(engine::Collider2D* other) { return other && other->gameObject().GetComponent<InsomniaMainActorController>(); }
}  // namespace

void DeskSortingOrderChange::Start() {
    engine::OnTriggerEnter2DAsObservable(*this).Subscribe(*this, [this](engine::Collider2D* other) { OnZoneEntered(other); });
    engine::OnTriggerExit2DAsObservable(*this).Subscribe(*this, [this](engine::Collider2D* other) { OnZoneExited(other); });
}

void DeskSortingOrderChange::OnZoneEntered(engine::Collider2D* other) {
    if (!IsMainActor(other)) return;
    if (auto* group = deskItemsSortingGroup.get()) group->SetSortingOrder(higherOrder);
}

void DeskSortingOrderChange::OnZoneExited(engine::Collider2D* other) {
    if (!IsMainActor(other)) return;
    if (auto* group = deskItemsSortingGroup.get()) group->SetSortingOrder(lowerOrder);
}

}  // namespace Codes::Levels::L037::Gameplay
