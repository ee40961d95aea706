#pragma once
// Adam, naked by the fire, the laundry level's main actor. He walks with the shared walking
// controls unless he holds the rope at a stand; every move input (a cancel too, as 0) then also
// goes out as MoveRopeKnotCommand with its vertical part, which the rope ignores while he walks.
// He follows the model's StandLocation: at a stand his walking figure is hidden and that stand's
// pose shown; free, the walking figure is shown and both poses hidden.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L077 {

class AdamNakedMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                     public Container::WaitClothDryContainerUser {
public:
    ENGINE_TYPE_NAME(AdamNakedMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> spineLeftStandAdam;
    engine::Ref<engine::Transform> spineRightStandAdam;

    void PerformMove(engine::Vector2 input) override;
    void OnStandLocationChanged(EStandLocation location);

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L077
