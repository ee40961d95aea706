#pragma once
// AchievementManager: unlocks achievements by key. The statuses live in the static map of
// AchievementStatus; after an unlock the whole map is written back to the settings store under
// "AchievementStatusMap" as JSON ({"L073_A1":{"key":"L073_A1","progress":1,
// "lastProgressUpdate":0,"achieved":true}, ...}).
#include <string>
#include <string_view>

#include "MorvLib/Core/Singleton/MonoSingleton.h"

namespace Codes::Modules::AchievementSystem {

class AchievementManager : public MorvLib::Core::Singleton::MonoSingleton<AchievementManager> {
public:
    ENGINE_TYPE_NAME(AchievementManager)

    static constexpr std::string_view kStatusMapKey = "AchievementStatusMap";

    // Marks the achievement achieved (progress 1) and stores the map. Nothing when the key has
    // no status (no map loaded, or an unknown achievement) or it is already achieved.
    void Unlock(const std::string& key);
    // Deletes the stored map and forgets the statuses in memory.
    void ResetAll();
};

}  // namespace Codes::Modules::AchievementSystem
