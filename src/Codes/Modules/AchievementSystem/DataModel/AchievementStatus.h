#pragma once
// AchievementStatus: the saved state of one achievement, and the static map of every status by
// achievement key, stored whole as one JSON text under "AchievementStatusMap":
// {"L001_A0":{"key":"L001_A0","progress":100.0,"lastProgressUpdate":0,"achieved":true}, ...}.
// Progress runs from 0 to the achievement's goal (its description's progressGoal, 100), which an
// unlock writes; the catalogue load puts an achieved status saved on another scale at its goal. Every save writes the whole map; a key without a catalogue item stays.
//
// A stored text that cannot be read is kept aside under "AchievementStatusMap_unreadable", one
// error names the key, and play goes on from an empty map (see SavedMapStore.h).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Codes::Modules::AchievementSystem::DataModel {

class AchievementStatus {
public:
    // Map order is insertion order.
    using Map = nlohmann::ordered_map<std::string, std::shared_ptr<AchievementStatus>>;

    static constexpr std::string_view kStatusMapKey = "AchievementStatusMap";  // GameConst's key

    std::string key;
    float progress = 0.0f;
    int lastProgressUpdate = 0;
    bool achieved = false;

    // Every status by key; absent until loaded.
    static inline std::optional<Map> AchievementStatusMap;

    // The status stored under the key; null when there is none (or no map yet). Changes nothing.
    static std::shared_ptr<AchievementStatus> GetStatus(std::string_view key);
    static bool TryGetStatus(std::string_view key, std::shared_ptr<AchievementStatus>& status);

    // Replaces the map by the stored one; an absent key first gets "{}" stored.
    static void LoadAll();
    // Stores the whole map (and flushes the store).
    static void SaveAll();
    // Loads the map when it is absent, and adds a new (unsaved) status for a key it lacks.
    static std::shared_ptr<AchievementStatus> EnsureStatus(std::string_view key);
    // Deletes the stored map and loads again: an empty map, and "{}" stored.
    static void ResetAll();

    // Forgets the map in memory (tests).
    static void ResetForTests() { AchievementStatusMap.reset(); }
};

}  // namespace Codes::Modules::AchievementSystem::DataModel
