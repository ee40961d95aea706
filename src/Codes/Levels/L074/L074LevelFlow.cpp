#include "Codes/Levels/L074/L074LevelFlow.h"

#include <stdexcept>
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L074 {

namespace {
void L074ShowCamera(engine::VirtualCamera* camera, bool on) {
    if (camera) camera->gameObject().SetActive(on);
}
}  // namespace

std::array<int, 32> L074LevelFlow::CurrentCollisionMasks() {
    std::array<int, 32> masks{};
    for (int layer = 0; layer < 32; ++layer) masks[layer] = engine::Physics2D::GetLayerCollisionMask(layer);
    return masks;
}

void L074LevelFlow::OnDestroy() {
    if (collisionMasksKept) {
        for (int layer = 0; layer < 32; ++layer) engine::Physics2D::SetLayerCollisionMask(layer, collisionMasksBefore[layer]);
        collisionMasksKept = false;
    }
    FlowMachine::LevelFlow<RoadsideMainActorController>::OnDestroy();
}

void L074LevelFlow::InitializeOnEntry() {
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
    throw std::out_of_range("activeZone: " + std::to_string(static_cast<int>(activeZone)));
}

}  // namespace Codes::Levels::L074
