#pragma once
// The street's dressing.
//
// StreetBackgroundController: when the family car drives off (NotifyStreetMoveArgs) the street
// slides to leavePositionX at 10 units a second (in-out sine); a second slide starts from where
// it stands.
// EdgeController: the street's edges; while Adam is carried by a car the carried arrangement
// (edgeOnBeingHit) replaces the normal one.
// WaterTruckController: waterTruckStartDelay after the scene starts the truck drives to x -45.3
// over moveDuration; the first frame it stands left of waterSplashPosX it reports the splash
// (PourWaterCommand), once.
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L017::Container::ViewController {

class StreetBackgroundController : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(StreetBackgroundController)
    float leavePositionX = -60.0f;
    void Start() override;
};

class EdgeController : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(EdgeController)
    engine::Ref<engine::Collider2D> edgeNormal;
    engine::Ref<engine::Collider2D> edgeOnBeingHit;
    void Start() override;
    void OnAdamBeingHit(bool hit);
};

class WaterTruckController : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(WaterTruckController)
    float moveDuration = 5.0f;
    float waterSplashPosX = -12.4f;
    float waterTruckStartDelay = 5.0f;
    bool hasPouredWater = false;
    void Start() override;
    void Update() override;
};

}  // namespace Codes::Levels::L017::Container::ViewController
