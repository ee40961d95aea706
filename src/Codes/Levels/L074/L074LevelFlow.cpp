/*
 * Switches the road's cameras as the model's active zone changes, and on teardown puts back the
 * collision pairs the level owns. The zone subscription made on entry drives all the switching.
 * Cameras are turned on and off through their game objects, and one that is not assigned is
 * skipped.
 */
#include "Codes/Levels/L074/L074LevelFlow.h"

#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Utils/CollisionRows.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L074 {

namespace {
void L074ShowCamera(engine::VirtualCamera* camera, bool on) {
    if (camera) camera->gameObject().SetActive(on);
}
}  // namespace

std::array<int, 32> L074LevelFlow::CurrentCollisionMasks() { return Common::Utils::CurrentCollisionRows(); }

void L074LevelFlow::OnDestroy() {
    // Only the pairs of the road's and the car's layers: the next level, built beside this one
    // during the transition, may have set rows of its own by now.
    if (collisionMasksKept) {
        // The kept copy starts as all zeros, so writing it back without collisionMasksKept set
        // would wipe the pairs. Clearing the flag afterwards makes a second call leave the rows
        // alone.
        Common::Utils::PutBackOwnCollisionPairs(collisionMasksBefore, kOwnCollisionLayers);
        collisionMasksKept = false;
    }
    FlowMachine::LevelFlow<RoadsideMainActorController>::OnDestroy();
}

void L074LevelFlow::InitializeOnEntry() {
    // Without a model there is no subscription, and the cameras stay as the scene has them.
    if (auto* model = Container::RoadsideContainer::StartingModel())
        model->activeZone.Subscribe(*this, [this](EZone z) { OnActiveZoneChanged(z); });
}

void L074LevelFlow::OnActiveZoneChanged(EZone activeZone) {
    switch (activeZone) {
        case EZone::Main:
            L074ShowCamera(camMain.get(), true);
            return;
        case EZone::CrowLevel1:
            L074ShowCamera(camMain.get(), false);
            L074ShowCamera(camCrowLevel1.get(), true);
            return;
        case EZone::CrowLevel2:
            L074ShowCamera(camCrowLevel1.get(), false);
            L074ShowCamera(camCrowLevel2.get(), true);
            return;
        case EZone::CrowLevel3:
            L074ShowCamera(camCrowLevel2.get(), false);
            L074ShowCamera(camCrowLevel3.get(), true);
            return;
        case EZone::CrowLevelFinal:
            L074ShowCamera(camCrowLevel3.get(), false);
            L074ShowCamera(camCrowLevelFinal.get(), true);
            return;
    }
    // Each named zone returns from the switch, so only a value cast from outside the enum gets
    // here.
    throw std::out_of_range("activeZone: " + std::to_string(static_cast<int>(activeZone)));
}

}  // namespace Codes::Levels::L074
