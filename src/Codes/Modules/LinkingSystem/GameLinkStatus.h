#pragma once
// GameLinkStatus: the state of every game link (a consequence that crosses levels) by its id.
// All records live in one static map, loaded from the settings store on first use and written
// back whole, as one JSON text under "GameLinkStatusMap", after every mark that changes it.
//
// Stored form: {"3":{"id":3,"prerequisiteMet":true,"hasEffected":false,
// "lastEffected":"0001-01-01T00:00:00"}, ...}, in map order. A fresh store gets the text null
// (and an empty map in memory). A stored text that cannot be read is kept under
// "GameLinkStatusMap_unreadable" and play goes on from an empty map (see SavedMapStore.h).
#include <cstdint>
#include <memory>
#include <optional>

#include "Codes/Modules/LinkingSystem/SavedIdMap.h"
#include "engine/json/Json.h"
#include "engine/core/Format.h"
#include "engine/time/DateTime.h"

namespace Codes::Modules::LinkingSystem {

enum class EGameLinkProgress : std::int32_t { NotPrepared = 0, Prepared = 1, Completed = 2 };
ENGINE_ENUM_NAMES(EGameLinkProgress, "NotPrepared", "Prepared", "Completed")

class GameLinkStatus {
public:
    using Map = SavedIdMap<GameLinkStatus>;

    int id = 0;
    bool prerequisiteMet = false;
    bool hasEffected = false;
    // Local time of the last effect; the smallest date-time for a new record.
    engine::DateTime lastEffected;

    // NotPrepared until the prerequisite is met, then Prepared, then Completed once effected.
    EGameLinkProgress Progress() const;

    // Every record by link id; empty (no map) until first used.
    static inline std::optional<Map> GameLinkStatusMap;

    // Reads the map from the store; a missing key stores the text null and gives no map.
    static void LoadGameLinkStatusMap();
    // The record of the id; an unknown id gets a new record (kept in memory, not stored).
    static std::shared_ptr<GameLinkStatus> GetOrCreateStatus(int linkId);
    // Sets prerequisiteMet; stores the map only when that changed it.
    static void MarkPrerequisiteMet(int linkId);
    // Sets hasEffected and lastEffected to now; stores the map every time.
    static void MarkEffected(int linkId);
    // The progress of GetOrCreateStatus(linkId).
    static EGameLinkProgress GetProgress(int linkId);

    static engine::Json ToJson(const Map& map);
    engine::Json ToJson() const;
    // Reads the stored JSON; throws std::runtime_error naming what is wrong.
    static Map FromJson(const engine::Json& json);

    // Forgets the map in memory (tests).
    static void ResetForTests() { GameLinkStatusMap.reset(); }

private:
    static Map& EnsureMap();
    static void Save();
};

}  // namespace Codes::Modules::LinkingSystem
