#pragma once
// What Adam uses at the pool party; each runs the base interaction first.
//
// GrillInteractable: walks Adam to the grill's spot; arriving there while the grill is still
// active he grills (SwitchAdamStateCommand Grilling). Vickey setting out makes it inactive and
// switches its trigger off; the finished kebab switches its trigger off (it stays active).
//
// PoolInteractable: the zone at the pool's edge. Adam's body entering it while it is active locks
// him out, walks him to the edge and, fallDelay later, lets him fall in (PreFall). Vickey setting
// out makes the zone a solid wall and the pool pulls nobody in any more.
//
// PoolLadderInteractable: used by an actor (the swimming head), it starts the climb out
// (StartLadderClimbCommand).
#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L047 {
class InSwimPartyMainActorController;
}

namespace Codes::Levels::L047::Interaction {

class GrillInteractable : public Container::InSwimPartyInteractable {
public:
    ENGINE_TYPE_NAME(GrillInteractable)
    engine::Ref<engine::Collider2D> interactionTrigger;
    bool activated = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnReachedGrill();
};

class PoolInteractable : public Container::InSwimPartyInteractable {
public:
    ENGINE_TYPE_NAME(PoolInteractable)
    engine::Ref<engine::Collider2D> forceWalkTrigger;
    float fallDelay = 1.0f;
    bool activated = false;

    void OnInitialize() override;
    void OnForceWalkEntered(InSwimPartyMainActorController& adam);
    void OnMoveVickey();
};

class PoolLadderInteractable : public Container::InSwimPartyInteractable {
public:
    ENGINE_TYPE_NAME(PoolLadderInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L047::Interaction
