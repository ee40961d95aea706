#pragma once
// The flow of the roadside breakdown. Its set-up on "Entry" follows the model's activeZone for the
// flow's lifetime: each zone of the road shows its own camera (Main at once, as the subscription
// delivers the starting zone). Entering a zone hides the camera of the zone before it in the
// road's order, not the one shown last; going back to Main hides nothing. "End" comes from the
// scene's L074EndRule once the crows of every line are cleared.
#include <array>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L074 {

class L074LevelFlow : public FlowMachine::LevelFlow<RoadsideMainActorController>, public Container::RoadsideContainerUser {
public:
    ENGINE_TYPE_NAME(L074LevelFlow)
    static constexpr int kLevelId = 10074;
    static constexpr const char* kSoundBankName = "L074";

    // Scene data.
    engine::Ref<engine::VirtualCamera> camMain, camCrowLevel1, camCrowLevel2, camCrowLevel3, camCrowLevelFinal;

    // The physics collision rows as they were before the scene changed them; the pairs of the
    // road's and the car's layers are put back when the flow goes, so they do not reach the
    // levels played after it.
    static constexpr std::array<int, 2> kOwnCollisionLayers{Brinvale::Constants::LayerId::OnlySelfAndWater,
                                                           Brinvale::Constants::LayerId::TableTopStuffOnly};
    std::array<int, 32> collisionMasksBefore{};
    bool collisionMasksKept = false;
    static std::array<int, 32> CurrentCollisionMasks();

    L074LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    // Throws std::out_of_range naming "activeZone" for a zone outside the five.
    void OnActiveZoneChanged(EZone activeZone);
    void OnDestroy() override;

protected:
    void InitializeOnEntry() override;
};

}  // namespace Codes::Levels::L074
