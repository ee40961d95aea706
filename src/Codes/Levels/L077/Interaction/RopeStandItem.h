#pragma once
// A rope stand at one end of the laundry rope. Interacting while Adam holds no rope walks him to
// the stand's move target (the arrival callback set anew each time, so a second interaction on
// the way restarts the walk), and on arrival he holds this stand's end. Interacting while he holds
// either stand lets go.
#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"

namespace Codes::Levels::L077::Interaction {

class RopeStandItem : public Common::Kit::LevelInteractable<Container::WaitClothDryContainer> {
public:
    ENGINE_TYPE_NAME(RopeStandItem)

    // Scene data.
    EStandLocation standLocation = EStandLocation::Left;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnArrivedAtStand();
};

}  // namespace Codes::Levels::L077::Interaction
