#pragma once
// The cells of the platform and car floor grids. A cell's object is named by its column and
// row joined by "_" (column 12, row 3: "12_3"); its map initialises it once and indexes it.
// Special cells carry a subclass telling passengers what the cell is for.
#include <string_view>

#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Map {

enum class EMapType { StationMap = 0, SubwayMap = 1 };
ENGINE_ENUM_NAMES(EMapType, "StationMap", "SubwayMap")

enum class EDirection { Left = 0, Center = 1, Right = 2 };
ENGINE_ENUM_NAMES(EDirection, "Left", "Center", "Right")

class MapGridLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(MapGridLocator)
    static constexpr engine::Vector2 UnsetXY{-1.0f, -1.0f};

    EMapType mapType = EMapType::StationMap;
    engine::Vector2 xy = UnsetXY;
    // Map origin + (column, row, 0) * cell size; recorded for inspection.
    engine::Vector3 cellPosition;
    // The object's world position at initialisation; moves go to its current position instead.
    engine::Vector3 rawGlobalPosition;
    bool isOccupy = false;

    int X() const { return x_; }
    int Y() const { return y_; }

    // Once per cell: reads column and row from the object's name and records the map, places
    // and a free reservation. Later calls change nothing. A name that is not two decimal
    // integers joined by "_" is an error line naming the object; the cell then stays
    // uninitialised. Returns whether the cell knows its column and row.
    bool Initialize(EMapType type, const engine::Vector3& origin, float cellSize);
    bool IsInitialized() const;

    // Splits "column_row" at the first "_"; false unless both parts are whole decimal integers.
    static bool TryParseCellName(std::string_view name, int& column, int& row);

private:
    int x_ = 0;
    int y_ = 0;
};

// Where a new passenger appears on the platform.
class StationSpawnGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(StationSpawnGridLocator)
};

// Where a passenger leaves the platform, and to which side.
class StationLeaveGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(StationLeaveGridLocator)
    EDirection direction = EDirection::Left;
};

// One lane of a car door: Left and Right lanes board, the Center lane gets off.
class SubwayDoorGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(SubwayDoorGridLocator)
    int doorIndex = -1;
    EDirection direction = EDirection::Left;
};

class SubwaySitGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(SubwaySitGridLocator)
};

// A standing place under a hand strap: handleIndex is the strap's index in the car's list.
class SubwayHandleGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(SubwayHandleGridLocator)
    int handleIndex = -1;
};

// An end of the car, where passengers without a place go and vanish.
class SubwayEndGridLocator : public MapGridLocator {
public:
    ENGINE_TYPE_NAME(SubwayEndGridLocator)
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Map
