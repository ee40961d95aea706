#pragma once
// The pieces of the city that follow where the player is: the navigation maps (a street map, an
// underground map and a station map, each with a marker per station: the map of the level Adam is
// on shows, with the current station's marker), the platform's line map (its marker stands on the
// current station's point) and the stations' buildings (only the current station's set shows).
//
// Their subscriptions to the model are tied to each component, so a map destroyed with its scene
// hears no later change of the model.
#include <map>
#include <string>
#include <vector>

#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L058::Container::ViewController {

class NavMapController : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(NavMapController)
    struct NavMapData {
        std::string StationName;
        engine::Ref<engine::GameObject> Target;
    };
    std::vector<NavMapData> _groundNavList;
    std::vector<NavMapData> _underGroundNavList;
    std::vector<NavMapData> _stationGroundNavList;
    engine::Ref<engine::GameObject> _groundNav;
    engine::Ref<engine::GameObject> _underGroundNav;
    engine::Ref<engine::GameObject> _stationGroundNav;
    // Run time.
    engine::Ref<engine::GameObject> _currentMarker;
    std::map<int, std::map<std::string, engine::Ref<engine::GameObject>>> _markersByMap;

    void Start() override;
    void RefreshNavMap();
};

class SubwayStationMap : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(SubwayStationMap)
    struct StationPoint {
        std::string Name;
        engine::Ref<engine::Transform> Target;
    };
    std::vector<StationPoint> _points;
    engine::Ref<engine::Transform> _currentPoint;
    std::map<std::string, engine::Ref<engine::Transform>> _pointsByName;

    void Start() override;
};

class BuildingController : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(BuildingController)
    struct StationBuilding {
        std::string Name;
        engine::Ref<engine::GameObject> Target;
    };
    std::vector<StationBuilding> _buildings;
    std::string _shownStation;
    std::map<std::string, engine::Ref<engine::GameObject>> _buildingsByName;

    void Start() override;
    void OnStation(const std::string& station);
};

}  // namespace Codes::Levels::L058::Container::ViewController
