#pragma once
// AchievementManager: unlocks achievements by key. When it is created it loads the saved statuses
// ("AchievementStatusMap", see AchievementStatus). An unlock sets the status achieved with the
// achievement's goal as its progress and stores the whole map at once, so it survives a quit.
//
// The achievement catalogue (the authored descriptions, loaded through the project's asset
// config) is not loaded yet: until it is, an unlock works by key alone, with the goal 100, and
// the manager says so once (at its first unlock), at Warning level. The sticker notification of an unlock joins with
// the UI system.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"

namespace Codes::Modules::AchievementSystem {

class AchievementManager : public MorvLib::Core::Singleton::MonoSingleton<AchievementManager> {
public:
    ENGINE_TYPE_NAME(AchievementManager)

    static constexpr float kDefaultProgressGoal = 100.0f;

    // Key to description; empty until the catalogue is loaded.
    std::map<std::string, std::shared_ptr<const DataModel::AchievementInfoItem>> achievementInfoDictionary;

    void Awake() override;

    // Loads the saved statuses (and, once there is one, the catalogue).
    void LoadAchievementState();
    // Unlocks the achievement; true only when this call unlocked it (false when it was achieved
    // already, or the catalogue is loaded and does not know the key).
    bool Unlock(const std::string& key);
    // Deletes the stored map and forgets the statuses (an empty map, "{}" stored).
    void ResetAll();

    // The description of the key, or null.
    std::shared_ptr<const DataModel::AchievementInfoItem> GetAchievementInformation(std::string_view key) const;

private:
    bool catalogueMissingTold_ = false;
};

}  // namespace Codes::Modules::AchievementSystem
