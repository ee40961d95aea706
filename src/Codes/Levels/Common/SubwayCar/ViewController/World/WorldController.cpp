/*
 * Spawns passengers in waves, keeps the list of those waiting, and moves the scenery outside the
 * car. The world hands its own list to the spawner, whose routine fills it over time, so a
 * liveness token for the world travels along with the list. The scenery methods set the far
 * background's speed by phase and slide the station around the rest position recorded on waking.
 * Each station method first kills the tween still running on the station, so that only one of them
 * moves it.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/World/WorldController.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/Common/SubwayCar/ViewController/People/PeopleController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::World {

// ---- PeopleSpawnController ----

void PeopleSpawnController::StartSpawn(PeopleList& peoples, const Map::CellList<Map::StationSpawnGridLocator>& grids,
                                       bool isImmediately, engine::LiveTarget listOwner) {
    // One wave runs at a time: spawnedCount is shared by the routines of this spawner, so the old
    // wave is stopped and the count zeroed before the new one starts.
    spawnedCount = 0.0f;
    engine::StopAllRoutines(*this);
    // Each wave takes its own copy of the cells, since it uses them up and must leave the map's
    // list whole. The routine receives it by value because it outlives this call.
    std::vector<engine::Ref<Map::StationSpawnGridLocator>> cells(grids.begin(), grids.end());
    engine::StartRoutine(*this, SpawnWave(&peoples, std::move(listOwner), std::move(cells), isImmediately));
}

void PeopleSpawnController::StopSpawn() {
    spawnedCount = 0.0f;
    engine::StopAllRoutines(*this);
}

engine::Routine PeopleSpawnController::SpawnWave(PeopleList* peoples, engine::LiveTarget listOwner,
                                                  std::vector<engine::Ref<Map::StationSpawnGridLocator>> cells,
                                                  bool isImmediately) {
    // The count is a float, so a fractional limit rounds up: 2.5 gives three passengers.
    while (spawnedCount < spawnCountPerWave) {
        if (!isImmediately) {
            const float pause = engine::Random::Range(minSpawnInterval, maxSpawnInterval);
            if (pause != 0.0f) co_await engine::WaitForSeconds{pause};
        }
        // Cells may be destroyed during a pause, so dead ones are dropped before each draw; the
        // index drawn below then always meets a live cell.
        std::erase_if(cells, [](const engine::Ref<Map::StationSpawnGridLocator>& c) { return !c; });
        if (cells.empty()) {
            engine::Log::Warning("PeopleSpawnController on \"" + gameObject().name() + "\": no spawn cell left after " +
                                 std::to_string(static_cast<int>(spawnedCount)) + " of " +
                                 std::to_string(static_cast<int>(spawnCountPerWave)) + " passengers; the wave ends");
            co_return;
        }
        if (peoplePrefabList.empty()) {
            engine::Log::Error("PeopleSpawnController on \"" + gameObject().name() + "\": no passenger template");
            co_return;
        }
        const int cellIndex = engine::Random::Range(0, static_cast<int>(cells.size()));
        Map::StationSpawnGridLocator* cell = cells[static_cast<size_t>(cellIndex)].get();
        // A cell leaves the copy once drawn, so no two passengers of a wave share one. A wave can
        // therefore place at most as many passengers as there are cells.
        cells.erase(cells.begin() + cellIndex);
        const int templateIndex = engine::Random::Range(0, static_cast<int>(peoplePrefabList.size()));
        const engine::Prefab* prefab = peoplePrefabList[static_cast<size_t>(templateIndex)].get();
        if (!prefab) {
            engine::Log::Error("PeopleSpawnController on \"" + gameObject().name() + "\": passenger template " +
                               std::to_string(templateIndex) + " is not set");
            co_return;
        }
        engine::GameObject& copy =
            engine::Instantiate(*prefab, cell->transform().position(), engine::Quaternion::identity(), &transform());
        auto* people = copy.GetComponent<People::PeopleController>();
        // A copy without the controller is reported and stays unlisted. The list is touched only
        // while its owner lives, because the routine belongs to the spawner and may outlast the
        // world.
        if (!people) {
            engine::Log::Error("PeopleSpawnController on \"" + gameObject().name() + "\": template \"" +
                               prefab->name() + "\" carries no PeopleController");
        } else if (listOwner.alive()) {
            peoples->emplace_back(people);
        }
        // Counts unlisted copies too, so a faulty template still brings the wave closer to its
        // end.
        spawnedCount += 1.0f;
    }
}

// ---- WorldController ----

void WorldController::Awake() {
    // Has to be read before the first slide: the station methods measure from this position, and a
    // value taken in mid-slide would shift them all.
    if (stationTransform) stationRestPosition = stationTransform->localPosition();
}

void WorldController::AddPeople(People::PeopleController* people) {
    if (!people) return;
    const bool listed = std::any_of(waitingPeoples.begin(), waitingPeoples.end(),
                                    [people](const engine::Ref<People::PeopleController>& p) { return p.get() == people; });
    // A passenger already listed is not added twice, but is still put back under the spawner
    // below.
    if (!listed) waitingPeoples.emplace_back(people);
    if (peopleSpawnController) people->transform().SetParent(&peopleSpawnController->transform(), true);
}

// Only takes the passenger off the list; the object itself is not destroyed here. With null, or a
// passenger that is not listed, it merely clears out dead entries.
void WorldController::DestroyPeople(People::PeopleController* people) {
    auto it = std::find_if(waitingPeoples.begin(), waitingPeoples.end(),
                           [people](const engine::Ref<People::PeopleController>& p) { return p.get() == people; });
    if (it != waitingPeoples.end()) waitingPeoples.erase(it);
    // Passengers destroyed by other means leave no empty entries behind.
    std::erase_if(waitingPeoples, [](const engine::Ref<People::PeopleController>& p) { return !p; });
}

void WorldController::StartSpawnPeoples(bool isImmediately) {
    if (!peopleSpawnController || !stationMapController) {
        engine::Log::Error("WorldController on \"" + gameObject().name() +
                           "\": the spawner or the station map is not set; no passengers appear");
        return;
    }
    peopleSpawnController->StartSpawn(waitingPeoples, stationMapController->stationSpawnGrids, isImmediately,
                                      engine::LiveTarget(this));
}

void WorldController::StopSpawnPeoples() {
    if (peopleSpawnController) peopleSpawnController->StopSpawn();
}

float WorldController::BaseSpeedOf(ESubwayCarState state) const {
    switch (state) {
        case ESubwayCarState::Starting: return farStartingScrollSpeed;
        case ESubwayCarState::Moving: return farMovingScrollSpeed;
        case ESubwayCarState::Stopping: return farStoppingScrollSpeed;
        case ESubwayCarState::Stopped: return farStoppedScrollSpeed;
    }
    return 0.0f;
}

void WorldController::SetFarBackgroundSpeed(ESubwayCarState state, float addSpeed, float duration, engine::Ease ease) {
    // The extra speed is added to the phase's base speed, so 0 means the plain speed of that
    // phase.
    if (backgroundFarScroll) backgroundFarScroll->SetScrollSpeed(BaseSpeedOf(state) + addSpeed, duration, 0.0f, ease);
}

// Needs stationTransform to be set; both callers check it. The map is marked dirty for half a
// second longer than the slide, 5.5 s for a slide of 5 s, so the mark covers its last frames.
void WorldController::SlideStation(float toX, float duration, engine::Ease ease) {
    engine::tween::LocalMoveX(*stationTransform, toX, duration).SetEase(ease);
    if (stationMapController) stationMapController->SetDirty(duration + 0.5f);
}

void WorldController::SetStationLeaving(float duration) {
    if (!stationTransform) return;
    engine::tween::Kill(*stationTransform);
    SlideStation(stationRestPosition.x + stationSlideDistance, duration, engine::Ease::InCubic);
}

// The station leaves towards higher x and returns from lower x, so it is first put on the far
// side. With a rest x of 2 and a distance of 30 it leaves to 32, jumps to -28 and slides back to
// 2, slowing as it arrives.
void WorldController::SetStationComeInto(float duration) {
    if (!stationTransform) return;
    engine::tween::Kill(*stationTransform);
    engine::Vector3 p = stationTransform->localPosition();
    p.x = stationRestPosition.x - stationSlideDistance;
    stationTransform->SetLocalPosition(p);
    SlideStation(stationRestPosition.x, duration, engine::Ease::OutCubic);
}

// Puts the station exactly at rest, even if a slide was cut short by the kill. Only x is set; y
// and z keep their present values.
void WorldController::SetStationArrive() {
    if (!stationTransform) return;
    engine::tween::Kill(*stationTransform);
    engine::Vector3 p = stationTransform->localPosition();
    p.x = stationRestPosition.x;
    stationTransform->SetLocalPosition(p);
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::World
