#pragma once
// WalkAdamThere: the walk of an item that Adam steps up to before it acts. With an actor whose
// main controller is a `TAdam`, Adam walks to the item's walk-to target with his input frozen,
// and `arrive` runs once when he is there (set before the walk starts, bound to the item's life)
// with the main controller (null once he is gone). Returns him, or null when there is no actor
// or no `TAdam`.
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::Common::Interactbles {

template <class TAdam, class TItem, class FArrive>
TAdam* WalkAdamThere(TItem& item, Modules::InteractableSystem::Actors::InteractableActor* actor, FArrive arrive) {
    if (!actor) return nullptr;
    auto* adam = actor->GetMainController<TAdam>();
    if (!adam) return nullptr;
    auto* target = item.interactableMoveTarget.get();
    engine::Ref<TAdam> adamRef(adam);
    if (target) target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(&item, [adamRef, arrive] { arrive(adamRef.get()); }));
    adam->MoveToTarget(target, true);
    return adam;
}

}  // namespace Codes::Levels::Common::Interactbles
