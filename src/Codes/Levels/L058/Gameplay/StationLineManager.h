#pragma once
// The subway network as the trains ask it: station id -> the lines that stop there, in the
// asset's order, built once when the level starts (each build replaces the last).
//
// A line is found at a station by its colour (engine colour equality); opaque black answers "no
// line in that direction". The draw of the next train's line takes only the first two lines of a
// station, as the network was laid out for: a third line at one station is never drawn, so the
// level's own network keeps to two lines a station.
//
// A station id the table does not hold (or any lookup before the first build) answers as a station
// without lines (empty neighbours, opaque black) and logs an error naming the id.
#include <string>
#include <unordered_map>
#include <vector>

#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "engine/math/Color.h"

namespace Codes::Levels::L058::Gameplay {

class StationLineManager {
public:
    StationLineManager() = default;

    static std::unordered_map<std::string, std::vector<DataModel::ColorfulSubway>> stationLines;

    static void BuildStationLines(const DataModel::StationMapData& data);
    static bool HasLeftLine(const std::string& station);
    static bool HasRightLine(const std::string& station);
    static std::string GetLeftStation(const std::string& station, const engine::Color& color);
    static std::string GetRightStation(const std::string& station, const engine::Color& color);
    static std::string GetNextStation(const std::string& station, Container::SubwayDir dir, const engine::Color& color);
    static engine::Color PickRightLineColor(const std::string& station);
    static engine::Color PickLeftLineColor(const std::string& station);

private:
    static const std::vector<DataModel::ColorfulSubway>* LinesAt(const std::string& station);
    static engine::Color PickLineColor(const std::string& station, bool right);
};

}  // namespace Codes::Levels::L058::Gameplay
