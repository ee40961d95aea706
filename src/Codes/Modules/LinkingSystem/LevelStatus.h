#pragma once
// LevelStatus: the player's progress through the levels. One row per level id (entered,
// finished, last played), all rows in one static map that is loaded from the settings store on
// first use and written back whole, as one JSON text under "LevelStatusMap", after every mark.
//
// Stored form: {"10001":{"levelIndex":10001,"isCleared":false,"isStarted":true,
// "lastPlayed":"2026-12-30T07:05:09+01:00"}, ...}: member names are the level ids in decimal, in
// map order (the order rows were first added); dates in the ISO round-trip form, with the local
// offset for clock times and none for the smallest date of a new row. A fresh store gets "{}".
// A stored text that cannot be read is kept under "LevelStatusMap_unreadable" and play goes on
// from an empty map (see SavedMapStore.h).
#include <memory>
#include <optional>
#include <string>

#include "cfg/LevelConfig.h"
#include "Codes/Modules/LinkingSystem/SavedIdMap.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace Codes::Modules::LinkingSystem {

class LevelStatus {
public:
    // Map order is insertion order; lookups are hashed, so a map of many rows reads, marks and
    // writes in linear time.
    using Map = SavedIdMap<LevelStatus>;

    // Never counted by the highest-cleared and last-played queries.
    static constexpr int kStartMenuLevelId = 10000;
    static constexpr int kTutorialLevelId = 11000;

    int levelIndex = 0;
    bool isCleared = false;
    bool isStarted = false;
    // Local time of the last start or finish mark; the smallest date-time for a new row.
    engine::DateTime lastPlayed;

    // Every row by level id; empty (no map) until first used.
    static inline std::optional<Map> LevelStatusMap;

    // Reads the map from the store; a missing key stores "{}" and gives the empty map.
    static void LoadLevelStatusMap();
    // Sets isStarted (isCleared) and lastPlayed to now, creating the row when needed, and
    // stores the map.
    static void MarkLevelStarted(int levelId);
    static void MarkLevelCleared(int levelId);
    static bool IsLevelStarted(int levelId);
    // True when the level has no row, or its row is started.
    static bool IsStartedOrUnrecorded(int levelId);
    static bool IsLevelCleared(int levelId);
    // The highest cleared level id above 10000 (10000 and 11000 excluded); 10000 when none.
    static int GetHighestClearedLevelId();
    static std::shared_ptr<const cfg::LevelConfig> GetHighestClearedLevelConfig();
    // The started level played last (10000 and 11000 excluded; the first in map order on equal
    // times); 0 when none.
    static int GetLastPlayedLevelId();
    static std::shared_ptr<const cfg::LevelConfig> GetLastPlayedLevelConfig();
    // Deletes the stored map and loads again, which stores "{}".
    static void ResetAll();

    // The JSON of the map and of one row, as stored.
    static engine::Json ToJson(const Map& map);
    engine::Json ToJson() const;
    // Reads the stored JSON; throws std::runtime_error naming what is wrong.
    static Map FromJson(const engine::Json& json);

    // Forgets the map in memory (tests).
    static void ResetForTests() { LevelStatusMap.reset(); }

private:
    static Map& EnsureMap();
    static LevelStatus& Row(int levelId);
    static void Save();
};

}  // namespace Codes::Modules::LinkingSystem
