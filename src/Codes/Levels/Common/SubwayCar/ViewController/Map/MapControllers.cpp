/*
 * Turns the tiles under a floor object into an indexed grid and keeps its reservations and
 * navigation map current. Start subscribes to door changes and then builds the grid: locators are
 * added, checked, indexed in locatorMap and sorted into the kind lists, and occupiedMap starts all
 * free. Before that both tables are empty, so lookups find no cell and reservations are dropped. A
 * reservation lives both in the cell's isOccupy and in occupiedMap, and SetOccupied keeps the two
 * in step.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapControllers.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Map {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {
// Refills one kind list by dynamic_cast, keeping the order of the kept cells; a plain
// MapGridLocator matches none of the special kinds.
template <class T>
void Collect(const std::vector<MapGridLocator*>& kept, CellList<T>& out) {
    out.clear();
    for (MapGridLocator* cell : kept)
        if (auto* t = dynamic_cast<T*>(cell)) out.emplace_back(t);
}
}  // namespace

void MapControllerBase::Start() {
    auto handler = SimpleEvent<Event::NotifySubwayCarDoorChangeArgs>::Create(
        this, [this](MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifySubwayCarDoorChangeArgs& args) {
            OnDoorChange(sender, args);
        });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(*this, handler);
    BuildGrid();
}

void MapControllerBase::BuildGrid() {
    // Every drawn tile is a cell.
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(false)) {
        engine::GameObject& go = renderer->gameObject();
        if (!go.GetComponent<MapGridLocator>()) go.AddComponent<MapGridLocator>();
    }
    // A negative size would turn into a huge unsigned count in assign; clamped to 0 it gives an
    // empty table, and IsInGrid then rejects every cell.
    const int columns = std::max(gridSizeX, 0);
    const int rows = std::max(gridSizeY, 0);
    locatorMap.assign(columns, std::vector<engine::Ref<MapGridLocator>>(rows));
    engine::Vector3 origin;
    if (mapOrigin) {
        origin = mapOrigin->position();
    } else {
        origin = transform().position();
        engine::Log::Error(std::string(TypeName()) + " on \"" + gameObject().name() +
                           "\": mapOrigin is not set; the grid starts at the map's own position");
    }
    std::vector<MapGridLocator*> kept;
    for (MapGridLocator* cell : gameObject().GetComponentsInChildren<MapGridLocator>(false)) {
        if (!cell->Initialize(MapType(), origin, cellSize)) continue;
        // Must stay ahead of the indexing below: with gridSizeX 10 the columns are 0 to 9, so a
        // cell named 10_0 would index past the table.
        if (!IsInGrid(cell->X(), cell->Y())) {
            engine::Log::Error(std::string(TypeName()) + " on \"" + gameObject().name() + "\": the cell \"" +
                               cell->gameObject().name() + "\" lies outside the grid of " + std::to_string(gridSizeX) +
                               " x " + std::to_string(gridSizeY) + "; it is left out");
            continue;
        }
        locatorMap[cell->X()][cell->Y()] = cell;  // a later cell of the same place replaces an earlier one
        kept.push_back(cell);
    }
    Collect(kept, stationLeaveGrids);
    Collect(kept, subwayEndGrids);
    Collect(kept, subwayDoorGrids);
    Collect(kept, subwaySitGrids);
    Collect(kept, subwayHandleGrids);
    CollectOwnKinds(kept);
    occupiedMap.assign(columns, std::vector<bool>(rows, false));
}

// The table's own size is checked besides the grid size, because gridSizeX and gridSizeY can
// already be set while BuildGrid has not yet sized the table.
MapGridLocator* MapControllerBase::GetGridLocator(int x, int y) const {
    if (!IsInGrid(x, y) || x >= static_cast<int>(locatorMap.size()) ||
        y >= static_cast<int>(locatorMap[x].size()))
        return nullptr;
    return locatorMap[x][y].get();
}

bool MapControllerBase::IsGridOccupied(int x, int y) const {
    if (!IsInGrid(x, y)) return true;
    MapGridLocator* cell = GetGridLocator(x, y);
    // A place without a cell answers from the table, so a reservation made there is still seen.
    return cell ? cell->isOccupy : (x < static_cast<int>(occupiedMap.size()) && occupiedMap[x][y]);
}

void MapControllerBase::SetOccupied(int x, int y, bool occupied) {
    if (!IsInGrid(x, y) || x >= static_cast<int>(occupiedMap.size())) return;
    if (MapGridLocator* cell = GetGridLocator(x, y)) cell->isOccupy = occupied;
    occupiedMap[x][y] = occupied;
}

void MapControllerBase::RebuildNavMap() {
    if (engine::NavMap2D* map = navMap.get()) map->Refresh();
}

void StationMapController::CollectOwnKinds(const std::vector<MapGridLocator*>& kept) {
    Collect(kept, stationSpawnGrids);
}

void StationMapController::OnDoorChange(MorvLib::Module::SimpleEvent::Sender,
                                        const Event::NotifySubwayCarDoorChangeArgs& args) {
    // The collider is switched before the rebuild, so the refresh runs with the platform edge
    // already in its new state.
    if (mapCollision) mapCollision->gameObject().SetActive(!args.IsOpen);
    RebuildNavMap();
}

void StationMapController::SetDirty(float duration) {
    isDirty = true;
    // Counts windows instead of storing an end time: SetDirty(2) at second 0 and SetDirty(3) at
    // second 1 give a count of 2; the first timer lowers it to 1 at second 2, and the map turns
    // clean at second 4.
    ++openDirtyWindows_;
    engine::AttachTimer(*this, duration, engine::LiveHandler<void()>::Bind(this, [this] {
                            if (--openDirtyWindows_ <= 0) {
                                openDirtyWindows_ = 0;
                                isDirty = false;
                            }
                        }));
}

void StationMapController::Update() {
    if (isDirty) RebuildNavMap();
}

void SubwayMapController::OnDoorChange(MorvLib::Module::SimpleEvent::Sender,
                                       const Event::NotifySubwayCarDoorChangeArgs&) {
    RebuildNavMap();
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Map
