#pragma once
// The map look-ups the passenger strategies make. Nearest means the straight-line distance in
// three dimensions between the passenger's world position and the cell's; the list is walked in
// order and a cell is taken only when strictly nearer than the best so far, so ties keep the
// earlier cell. An empty or fully filtered list yields none.
//
// Scene data is checked: the queue cell behind a station door must exist in the grid, and a car
// without end cells has no end to pick; both are an error line and yield none.
#include <limits>

#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

template <class T, class Filter>
T* FindNearestLocator(const Map::CellList<T>& cells, const engine::Vector3& from, Filter&& accept) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& cell : cells) {
        T* locator = cell.get();
        if (!locator || !accept(*locator)) continue;
        const float d = engine::Vector3::Distance(from, locator->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = locator;
        }
    }
    return best;
}

// Nearest Center lane of the car's doors.
Map::SubwayDoorGridLocator* FindNearestCarCentreDoorGrid(const Map::SubwayMapController& car, const engine::Vector3& from);
// Nearest side lane of the car's doors; none when that nearest lane is reserved (the next
// nearest is not tried).
Map::SubwayDoorGridLocator* FindNearestCarSideDoorGrid(const Map::SubwayMapController& car, const engine::Vector3& from);
// The cell one row above the nearest side lane of the station's doors.
Map::MapGridLocator* FindStationQueueGrid(const Map::StationMapController& station, const engine::Vector3& from);
Map::SubwayHandleGridLocator* FindNearestFreeHandleGrid(const Map::SubwayMapController& car, const engine::Vector3& from);
Map::SubwaySitGridLocator* FindNearestFreeSeatGrid(const Map::SubwayMapController& car, const engine::Vector3& from);
Map::SubwayEndGridLocator* PickRandomEndGrid(const Map::SubwayMapController& car);

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
