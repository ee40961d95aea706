#pragma once
// The two floors passengers walk on: the platform (StationMapController) and the car
// (SubwayMapController). Each owns a navigation map and a grid of cells found among its active
// descendants (every drawn tile becomes a cell), indexes the cells by column and row, keeps
// their reservations, and rebuilds its navigation map when the car's doors start to open or
// close. The platform also rebuilds every frame while it is dirty (a station slide).
//
// Scene data is checked as the grid is built: a cell whose name is not column_row, or whose
// column or row lies outside the grid size, is an error line naming it and is left out of the
// grid and of its kind list, so no reservation can reach a wrong cell or outside the table.
#include <vector>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/Common/SubwayCar/Event/SubwayCarEvents.h"
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapGridLocator.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Map {

template <class T>
using CellList = std::vector<engine::Ref<T>>;

// What both maps share.
class MapControllerBase : public Container::SubwayCarViewController {
public:
    engine::Ref<engine::NavMap2D> navMap;
    engine::Ref<engine::Transform> mapOrigin;
    int gridSizeX = 0;
    int gridSizeY = 0;
    float cellSize = 1.0f;
    // [column][row]: the cell there, or none.
    std::vector<std::vector<engine::Ref<MapGridLocator>>> locatorMap;
    // [column][row]: reserved.
    std::vector<std::vector<bool>> occupiedMap;
    CellList<StationLeaveGridLocator> stationLeaveGrids;
    CellList<SubwayEndGridLocator> subwayEndGrids;
    CellList<SubwayDoorGridLocator> subwayDoorGrids;
    CellList<SubwaySitGridLocator> subwaySitGrids;
    CellList<SubwayHandleGridLocator> subwayHandleGrids;

    void Start() override;

    // None outside the grid or where it has no cell.
    MapGridLocator* GetGridLocator(int x, int y) const;
    // Outside the grid counts as taken.
    bool IsGridOccupied(int x, int y) const;
    // Inside the grid: the cell's flag and the table; outside: nothing.
    void OccupyGrid(int x, int y) { SetOccupied(x, y, true); }
    void UnOccupiedGrid(int x, int y) { SetOccupied(x, y, false); }
    float GetCellSize() const { return cellSize; }

    bool IsInGrid(int x, int y) const { return x >= 0 && y >= 0 && x < gridSizeX && y < gridSizeY; }

protected:
    virtual EMapType MapType() const = 0;
    virtual void OnDoorChange(MorvLib::Module::SimpleEvent::Sender sender,
                              const Event::NotifySubwayCarDoorChangeArgs& args) = 0;
    // Collects the kind lists this map keeps beyond the shared ones.
    virtual void CollectOwnKinds(const std::vector<MapGridLocator*>& kept) { (void)kept; }
    void BuildGrid();
    void RebuildNavMap();

private:
    void SetOccupied(int x, int y, bool occupied);
};

class StationMapController : public MapControllerBase {
public:
    ENGINE_TYPE_NAME(StationMapController)

    // Closes the platform's edge towards the car while the doors are shut.
    engine::Ref<engine::BoxCollider2D> mapCollision;
    CellList<StationSpawnGridLocator> stationSpawnGrids;
    // The navigation map is rebuilt every frame.
    bool isDirty = false;

    // Dirty for the next `duration` seconds of game time. Overlapping windows add up: the map
    // stays dirty until the last one ends.
    void SetDirty(float duration);
    void Update() override;

protected:
    EMapType MapType() const override { return EMapType::StationMap; }
    void OnDoorChange(MorvLib::Module::SimpleEvent::Sender sender,
                      const Event::NotifySubwayCarDoorChangeArgs& args) override;
    void CollectOwnKinds(const std::vector<MapGridLocator*>& kept) override;

private:
    int openDirtyWindows_ = 0;
};

class SubwayMapController : public MapControllerBase {
public:
    ENGINE_TYPE_NAME(SubwayMapController)

protected:
    EMapType MapType() const override { return EMapType::SubwayMap; }
    void OnDoorChange(MorvLib::Module::SimpleEvent::Sender sender,
                      const Event::NotifySubwayCarDoorChangeArgs& args) override;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Map
