/*
 * Keeps the city's maps and buildings in step with the model's station and street. Each component
 * turns its scene list into a lookup by station name at start, then subscribes, and the first
 * call, made at once, brings it to the current station. After that it reacts to model changes
 * alone.
 */
#include "Codes/Levels/L058/Container/ViewController/CityMaps.h"

namespace Codes::Levels::L058::Container::ViewController {

namespace {
void ShowMap(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void NavMapController::Start() {
    _markersByMap = {{0, {}}, {1, {}}, {2, {}}};
    const std::vector<NavMapData>* lists[] = {&_groundNavList, &_underGroundNavList, &_stationGroundNavList};
    // Every marker starts hidden, even one whose name is repeated in its list, where the last
    // entry wins the lookup. RefreshNavMap relies on this, since it hides only the marker it
    // showed last.
    for (int i = 0; i < 3; ++i)
        for (const auto& entry : *lists[i]) {
            _markersByMap[i][entry.StationName] = entry.Target;
            ShowMap(entry.Target.get(), false);
        }
    ShowMap(_groundNav.get(), false);
    ShowMap(_underGroundNav.get(), false);
    ShowMap(_stationGroundNav.get(), false);
    auto* model = UberRoadWaitContainer::StartingModel();
    model->CurrentStation.Subscribe(*this, [this](const std::string&) { RefreshNavMap(); });
    model->CurrentStreet.Subscribe(*this, [this](Street) { RefreshNavMap(); });
}

void NavMapController::RefreshNavMap() {
    auto* model = Model();
    if (!model) return;
    const Street street = model->CurrentStreet.Value();
    // Above and Below share the street map, index 0.
    const int index = street == Street::Underground ? 1 : street == Street::Station ? 2 : 0;
    ShowMap(_groundNav.get(), index == 0);
    ShowMap(_underGroundNav.get(), index == 1);
    ShowMap(_stationGroundNav.get(), index == 2);
    const auto& markers = _markersByMap[index];
    const auto found = markers.find(model->CurrentStation.Value());
    // A station without a marker on this map gives null, which still hides the old marker below.
    engine::GameObject* next = found == markers.end() ? nullptr : found->second.get();
    if (next == _currentMarker.get()) return;
    ShowMap(_currentMarker.get(), false);
    _currentMarker = next;
    ShowMap(next, true);
}

void SubwayStationMap::Start() {
    for (const auto& point : _points) _pointsByName[point.Name] = point.Target;
    UberRoadWaitContainer::StartingModel()->CurrentStation.Subscribe(*this, [this](const std::string& station) {
        const auto found = _pointsByName.find(station);
        if (found == _pointsByName.end() || !found->second || !_currentPoint) return;
        // The local position is copied as it is, so the marker lines up only if its parent is
        // placed like the point's parent.
        _currentPoint->SetLocalPosition(found->second->localPosition());
    });
}

void BuildingController::Start() {
    for (const auto& building : _buildings) _buildingsByName[building.Name] = building.Target;
    // Presetting the model's starting station makes the first call return early, so the scene
    // itself must start with the buildings of "2" shown and the others hidden.
    _shownStation = "2";
    UberRoadWaitContainer::StartingModel()->CurrentStation.Subscribe(*this, [this](const std::string& station) { OnStation(station); });
}

void BuildingController::OnStation(const std::string& station) {
    if (station == _shownStation) return;
    if (const auto found = _buildingsByName.find(_shownStation); found != _buildingsByName.end()) ShowMap(found->second.get(), false);
    _shownStation = station;
    if (const auto found = _buildingsByName.find(station); found != _buildingsByName.end()) ShowMap(found->second.get(), true);
}

}  // namespace Codes::Levels::L058::Container::ViewController
