#pragma once
// The ride-hailing car traffic: one lane of passing cars a street side (UberFlowController) and
// its cars (UberCarController, a MovingCarItem that is full or free).
//
// A lane makes a car at its start point every minSpawnCarDuration..maxSpawnCarDuration seconds of
// its own clock (advanced only by Tick, which the flow calls while in "Running") and drives it to
// its end point in moveDuration. While Adam is underground or on the platform it makes none (its
// clock still runs). A lane in empty-car mode makes only free cars; a normal lane makes full cars
// until the flow opens its end phase, then a free one when a roll of 0..99 is 50 or less. In the
// end phase a free car stops for Adam when he stands at the curb of the lane's street (a leftward
// lane serves the upper street, a rightward one the lower) and the car's x passes his within the
// distance it covers in that frame: "<Adam> Meet a car", IntoCarCommand with the boarding point,
// the drive-off 2 s later and CarIntoEndpointCommand 4 s after the stop (timers of the lane).
//
// Cars are pooled by kind, never destroyed by the lane; a pooled car whose object is gone is
// replaced by a new copy of its template.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L058 {
class UberRoadWaitMainActorController;
}

namespace Codes::Levels::L058::Container::ViewController {

class UberCarController : public Common::MiscItem::MovingCarItem {
public:
    ENGINE_TYPE_NAME(UberCarController)

    bool isFullCar = false;
    bool isMoveToLeft = false;
    engine::Ref<engine::Collider2D> _carCollider;

    void Initialized(bool moveToLeft);
    void SetInFinalFlow();
};

class UberFlowController : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(UberFlowController)

    // Scene data.
    engine::Ref<engine::Transform> onWhichRoad;
    engine::Ref<engine::Transform> startPivot;
    engine::Ref<engine::Transform> endPivot;
    float minSpawnCarDuration = 5.0f;
    float maxSpawnCarDuration = 15.0f;
    float moveDuration = 5.0f;
    // Entry 0 the free car, entry 1 the full one.
    std::vector<std::shared_ptr<engine::Prefab>> uberPrefabs;
    // Run time.
    bool _carsMoveLeft = true;
    float _carSpeed = 0.0f;
    std::vector<engine::Ref<UberCarController>> _activeCars;
    std::vector<engine::Ref<UberCarController>> _emptyCarPool;
    std::vector<engine::Ref<UberCarController>> _fullCarPool;
    float _spawnTimer = 0.0f;
    float _nextSpawnInterval = 2147483647.0f;
    bool _isInEndFlow = false;
    engine::Ref<UberRoadWaitMainActorController> _mainActor;
    bool IsInEmptyCarMode = false;

    void Start() override;
    void Tick(float deltaTime);
    void StartsSpawnEndFlow(float minDuration, float maxDuration, UberRoadWaitMainActorController* actor);

    // The kind of the next car for a roll of 0..99 (drawn only in the end phase of a normal lane).
    bool NextCarIsFull(int roll) const;
    // The steps (public for tests).
    UberCarController* SpawnCar(bool isFull);
    bool TryMeetActor(engine::Transform& actor, float deltaTime);
    void PickUpActor(UberCarController& car);
};

}  // namespace Codes::Levels::L058::Container::ViewController
