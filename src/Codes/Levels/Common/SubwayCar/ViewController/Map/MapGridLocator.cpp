/*
 * Reads a cell's column and row from its object's name and records them once, together with its
 * map and positions. Initialize parses into locals first, so a bad name leaves the cell in its
 * unset state.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/Map/MapGridLocator.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::Map {

namespace {
// Needs the whole text to be a number: "3_4", "3 " and values too large for int fail. A minus sign
// is accepted, so "-1_2" parses and is left to the map's grid check.
bool ParseWhole(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool MapGridLocator::TryParseCellName(std::string_view name, int& column, int& row) {
    size_t split = name.find('_');
    if (split == std::string_view::npos) return false;
    int c = 0;
    int r = 0;
    if (!ParseWhole(name.substr(0, split), c) || !ParseWhole(name.substr(split + 1), r)) return false;
    column = c;
    row = r;
    return true;
}

bool MapGridLocator::IsInitialized() const {
    float dx = xy.x - UnsetXY.x;
    float dy = xy.y - UnsetXY.y;
    // Compares squared distance, so no root is needed; cell 0_0 lies at squared distance 2 from
    // UnsetXY and counts as initialised.
    return dx * dx + dy * dy >= 1e-10f;
}

bool MapGridLocator::Initialize(EMapType type, const engine::Vector3& origin, float cellSize) {
    if (IsInitialized()) return true;
    int column = 0;
    int row = 0;
    if (!TryParseCellName(gameObject().name(), column, row)) {
        engine::Log::Error("MapGridLocator: the cell \"" + gameObject().name() +
                           "\" is not named column_row (such as 12_3); it is left out of its map");
        return false;
    }
    x_ = column;
    y_ = row;
    xy = {static_cast<float>(column), static_cast<float>(row)};
    mapType = type;
    // With origin (2, 1) and cellSize 0.5, cell 12_3 lands at (8, 2.5).
    cellPosition = {origin.x + column * cellSize, origin.y + row * cellSize, origin.z};
    rawGlobalPosition = transform().position();
    isOccupy = false;
    return true;
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::Map
