#pragma once
// InteractableItemStatic: the concrete interactable nearly every level item derives from. When
// it wakes it creates its interact event with LogInteraction ("interacts with [name]", grey) as
// the first listener; InteractWith runs the base interaction (freeze, sound) and then raises the
// event with the actor. FreezeActor freezes the main actor as freezeType says, through the
// InteractableDisable of the item's object. Destroyed, it drops the event's listeners.
#include <memory>

#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"

namespace Codes::Modules::InteractableSystem::Interactables {

class InteractableItemStatic : public Core::InteractableBase {
public:
    ENGINE_TYPE_NAME(InteractableItemStatic)
    using InteractEvent = Utility::InteractionSystemEvent<Actors::InteractableActor>;

    // Created when the object wakes; null once the object is destroyed.
    std::shared_ptr<InteractEvent> interactEvent;

    void OnInitialize() override {}
    void Awake() override;
    void InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor) override;
    void FreezeActor(Actors::InteractableActor* actor) override;
    void OnDestroy() override;

    // The first listener of interactEvent.
    void LogInteraction(Actors::InteractableActor* actor);
};

}  // namespace Codes::Modules::InteractableSystem::Interactables
