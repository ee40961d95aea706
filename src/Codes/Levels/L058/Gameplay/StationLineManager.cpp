/*
 * Turns the station map into a static table and answers questions about it: which neighbour lies
 * along a coloured line, and which line the next train takes. BuildStationLines has to run before
 * the lookups; the level flow calls it in InitializeOnEntry. Lookups go through LinesAt, and the
 * colour picks first ask HasLeftLine or HasRightLine.
 */
#include "Codes/Levels/L058/Gameplay/StationLineManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L058::Gameplay {

using DataModel::ColorfulSubway;

std::unordered_map<std::string, std::vector<ColorfulSubway>> StationLineManager::stationLines;

void StationLineManager::BuildStationLines(const DataModel::StationMapData& data) {
    stationLines = {};
    for (const auto& station : data.Stations) {
        // A station id listed twice keeps only its last entry, because the vector is cleared
        // before it is filled.
        auto& lines = stationLines[station.StationId];
        lines.clear();
        for (const auto& line : station.Subways) lines.push_back(line);
    }
}

// The pointer leads into the static table, so it must not be kept across another
// BuildStationLines.
const std::vector<ColorfulSubway>* StationLineManager::LinesAt(const std::string& station) {
    const auto it = stationLines.find(station);
    if (it != stationLines.end()) return &it->second;
    engine::Log::Error("StationLineManager: no station \"" + station + "\" in the subway network");
    return nullptr;
}

bool StationLineManager::HasLeftLine(const std::string& station) {
    if (const auto* lines = LinesAt(station))
        for (const auto& line : *lines)
            if (!line.Left.empty()) return true;
    return false;
}

bool StationLineManager::HasRightLine(const std::string& station) {
    if (const auto* lines = LinesAt(station))
        for (const auto& line : *lines)
            if (!line.Right.empty()) return true;
    return false;
}

// The first line of that colour decides; an empty answer means that line has no left neighbour or
// no line here has the colour.
std::string StationLineManager::GetLeftStation(const std::string& station, const engine::Color& color) {
    if (const auto* lines = LinesAt(station))
        for (const auto& line : *lines)
            if (line.Color == color) return line.Left;
    return {};
}

std::string StationLineManager::GetRightStation(const std::string& station, const engine::Color& color) {
    if (const auto* lines = LinesAt(station))
        for (const auto& line : *lines)
            if (line.Color == color) return line.Right;
    return {};
}

std::string StationLineManager::GetNextStation(const std::string& station, Container::SubwayDir dir, const engine::Color& color) {
    switch (dir) {
        case Container::SubwayDir::Right:
            return GetRightStation(station, color);
        case Container::SubwayDir::Left:
            return GetLeftStation(station, color);
    }
    return {};
}

engine::Color StationLineManager::PickLineColor(const std::string& station, bool right) {
    // Once a neighbour is known to exist, the station is in the table, so at() below finds it.
    if (!(right ? HasRightLine(station) : HasLeftLine(station))) return engine::Color::black();
    const auto& lines = stationLines.at(station);
    if (lines.size() == 1) return lines[0].Color;
    int index = engine::Random::Range(0, 2);
    const auto& drawn = lines[static_cast<size_t>(index)];
    if ((right ? drawn.Right : drawn.Left).empty()) index = 1 - index;
    return lines[static_cast<size_t>(index)].Color;
}

engine::Color StationLineManager::PickRightLineColor(const std::string& station) { return PickLineColor(station, true); }
engine::Color StationLineManager::PickLeftLineColor(const std::string& station) { return PickLineColor(station, false); }

}  // namespace Codes::Levels::L058::Gameplay
