#pragma once
// The world outside the car, which moves past it while the car stands still on the screen: the
// far background scrolling at a speed that follows the car's phase, the station that slides in
// when the car arrives and out when it departs, the passengers on the platform and the spawner
// that puts new groups of them there. Driven by the conductor; the passengers' strategies move
// passengers in and out of the platform list.
//
// A spawn wave takes a different spawn cell for each passenger; when the cells run out before
// the wave is complete, the wave ends there (a warning names the spawner), so passengers never
// share a cell of one wave.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::People {
class PeopleController;
}

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

using Container::ESubwayCarState;
using Container::EStationBroadcast;
using PeopleList = std::vector<engine::Ref<People::PeopleController>>;

class PeopleSpawnController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(PeopleSpawnController)

    std::vector<std::shared_ptr<engine::Prefab>> peoplePrefabList;
    float minSpawnInterval = 0.1f;
    float maxSpawnInterval = 1.0f;
    float spawnCountPerWave = 6.0f;
    float spawnedCount = 0.0f;

    // Restarts the count and replaces any running wave with a new one that appends its
    // passengers to `peoples` (only while `listOwner` lives).
    void StartSpawn(PeopleList& peoples, const Map::CellList<Map::StationSpawnGridLocator>& grids, bool isImmediately,
                    engine::LiveTarget listOwner = {});
    void StopSpawn();

private:
    engine::Routine SpawnWave(PeopleList* peoples, engine::LiveTarget listOwner,
                              std::vector<engine::Ref<Map::StationSpawnGridLocator>> cells, bool isImmediately);
};

class WorldController : public Container::SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(WorldController)

    engine::Ref<Map::StationMapController> stationMapController;
    engine::Ref<RepeatScroll> backgroundFarScroll;
    engine::Ref<engine::Transform> stationTransform;
    engine::Ref<PeopleSpawnController> peopleSpawnController;
    float farStartingScrollSpeed = 8.0f;
    float farMovingScrollSpeed = 27.0f;
    float farStoppingScrollSpeed = 0.0f;
    float farStoppedScrollSpeed = 0.0f;
    PeopleList waitingPeoples;
    float stationSlideDistance = 90.0f;
    engine::Vector3 stationRestPosition;

    void Awake() override;

    // Lists the passenger once and parents it under the spawner, keeping its world position.
    void AddPeople(People::PeopleController* people);
    void DestroyPeople(People::PeopleController* people);
    void StartSpawnPeoples(bool isImmediately);
    void StopSpawnPeoples();
    void SetFarBgSpeedUp(ESubwayCarState state, float addSpeed, float duration, engine::Ease ease) {
        SetFarBackgroundSpeed(state, addSpeed, duration, ease);
    }
    void SetFarBgSpeedCut(ESubwayCarState state, float addSpeed, float duration, engine::Ease ease) {
        SetFarBackgroundSpeed(state, addSpeed, duration, ease);
    }
    void SetStationLeaving(float duration);
    void SetStationComeInto(float duration);
    void SetStationArrive();

    // The configured speed of a phase (0 for a value outside the enumeration).
    float BaseSpeedOf(ESubwayCarState state) const;

private:
    void SetFarBackgroundSpeed(ESubwayCarState state, float addSpeed, float duration, engine::Ease ease);
    void SlideStation(float toX, float duration, engine::Ease ease);
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
