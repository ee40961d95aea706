#pragma once
// The pencil lying on the desk. Touching it asks for the pick-up (MiddleViewHandCommand
// PickUpPencil, nothing of the base interaction); it leaves the desk `pickupDelay` seconds later,
// lies down again at `putDownPosition` when the hand puts it down or swaps it for the eraser, and
// goes back to where it lay at the start when the hand leaves the desk top.
//
// A put-down, a swap or leaving the desk top cancels a pick-up still waiting for its delay, so
// the pencil never vanishes from the desk while the hand is empty.
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L004::Hands {

class PencilInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                           public Container::WaitInClassContainerUser {
public:
    ENGINE_TYPE_NAME(PencilInteractable)

    // Scene data.
    float pickupDelay = 0.2f;
    engine::Ref<engine::Transform> putDownPosition;

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnHandEvent(MorvLib::Module::SimpleEvent::Sender sender, const Container::Events::NotifyHandEventArgs& args);

    engine::Vector3 InitialLocalPosition() const { return initialLocalPosition; }

private:
    engine::Vector3 initialLocalPosition;
    engine::Disposable pickUpTimer;
};

}  // namespace Codes::Levels::L004::Hands
