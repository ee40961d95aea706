/*
 * Turns a press on a rope stand into either a walk whose arrival takes hold of the rope or an
 * immediate release, chosen by the model's StandLocation.
 */
#include "Codes/Levels/L077/Interaction/RopeStandItem.h"

#include "Codes/Levels/L077/AdamNakedMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/LiveHandler.h"

namespace Codes::Levels::L077::Interaction {

void RopeStandItem::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Model();
    if (!model) return;
    if (model->StandLocation.Value() == EStandLocation::None) {
        auto* adam = actor ? actor->GetMainController<AdamNakedMainActorController>() : nullptr;
        auto* target = interactableMoveTarget.get();
        if (!adam) return;
        // A stand without its move target goes on to the walk, which names the missing target.
        if (target) target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnArrivedAtStand(); }));
        // The callback is registered before the walk starts, so even an arrival that completes at
        // once finds it in place.
        adam->MoveToTarget(target, true);
        return;
    }
    // Either stand can be pressed to let go, so None is sent here and not this stand's own
    // standLocation.
    Send<Container::Command::SwitchRopeInControlCommand>(EStandLocation::None);
}

void RopeStandItem::OnArrivedAtStand() { SendWhileLive(Container::Command::SwitchRopeInControlCommand(standLocation)); }

}  // namespace Codes::Levels::L077::Interaction
