/*
 * Applies a filter for each kind of cell on top of FindNearestLocator, and adds a grid step for
 * the queue cell and a random draw for the car end. The queries only read the maps; reserving a
 * returned cell is left to the caller.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/LocatorQueries.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

using namespace Map;

// Occupancy is not tested, so several riders can be given the same centre lane.
SubwayDoorGridLocator* FindNearestCarCentreDoorGrid(const SubwayMapController& car, const engine::Vector3& from) {
    return FindNearestLocator(car.subwayDoorGrids, from,
                              [](const SubwayDoorGridLocator& l) { return l.direction == EDirection::Center; });
}

SubwayDoorGridLocator* FindNearestCarSideDoorGrid(const SubwayMapController& car, const engine::Vector3& from) {
    SubwayDoorGridLocator* nearest = FindNearestLocator(
        car.subwayDoorGrids, from, [](const SubwayDoorGridLocator& l) { return l.direction != EDirection::Center; });
    // Occupancy is tested after the choice, not in the filter: with a reserved lane at distance
    // 1.0 and a free one at 1.5 the result is none.
    return nearest && nearest->isOccupy ? nullptr : nearest;
}

MapGridLocator* FindStationQueueGrid(const StationMapController& station, const engine::Vector3& from) {
    SubwayDoorGridLocator* door = FindNearestLocator(
        station.subwayDoorGrids, from, [](const SubwayDoorGridLocator& l) { return l.direction != EDirection::Center; });
    if (!door) return nullptr;
    // The queue cell shares the door's column: a door at (4, 2) queues at (4, 3).
    MapGridLocator* queue = station.GetGridLocator(door->X(), door->Y() + 1);
    if (!queue) {
        engine::Log::Error("station door cell \"" + door->gameObject().name() + "\" has no queue cell at " +
                           std::to_string(door->X()) + "_" + std::to_string(door->Y() + 1));
    }
    return queue;
}

// Here the filter itself drops occupied cells, so a taken strap is passed over for the next
// nearest one.
SubwayHandleGridLocator* FindNearestFreeHandleGrid(const SubwayMapController& car, const engine::Vector3& from) {
    return FindNearestLocator(car.subwayHandleGrids, from, [](const SubwayHandleGridLocator& l) { return !l.isOccupy; });
}

SubwaySitGridLocator* FindNearestFreeSeatGrid(const SubwayMapController& car, const engine::Vector3& from) {
    return FindNearestLocator(car.subwaySitGrids, from, [](const SubwaySitGridLocator& l) { return !l.isOccupy; });
}

SubwayEndGridLocator* PickRandomEndGrid(const SubwayMapController& car) {
    if (car.subwayEndGrids.empty()) {
        engine::Log::Error("car map \"" + car.gameObject().name() + "\" has no end cells");
        return nullptr;
    }
    // The draw must exclude its upper bound, since it indexes the list directly: three cells give
    // 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(car.subwayEndGrids.size()));
    return car.subwayEndGrids[static_cast<size_t>(index)].get();
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
