#pragma once
// AchievementStatus: the saved state of one achievement, and the static map of every status by
// achievement key. The achievement system loads the map from the settings store
// ("AchievementStatusMap"); readers here only look statuses up.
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

    std::string key;
    float progress = 0.0f;
    int lastProgressUpdate = 0;
    bool achieved = false;

    // Every status by key; empty (no map) until loaded.
    static inline std::optional<Map> AchievementStatusMap;

    // The status stored under the key; null when there is none (or no map yet). Changes nothing.
    static std::shared_ptr<AchievementStatus> GetStatus(std::string_view key);

    // Forgets the map in memory (tests).
    static void ResetForTests() { AchievementStatusMap.reset(); }
};

}  // namespace Codes::Modules::AchievementSystem::DataModel
