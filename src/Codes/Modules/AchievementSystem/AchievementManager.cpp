#include "Codes/Modules/AchievementSystem/AchievementManager.h"

#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "engine/core/Log.h"

namespace Codes::Modules::AchievementSystem {

using DataModel::AchievementStatus;

void AchievementManager::Awake() { LoadAchievementState(); }

void AchievementManager::LoadAchievementState() {
    AchievementStatus::LoadAll();
    // Every catalogue key gets a status; the catalogue itself is not loaded yet.
    for (const auto& [key, item] : achievementInfoDictionary) AchievementStatus::EnsureStatus(key);
}

std::shared_ptr<const DataModel::AchievementInfoItem> AchievementManager::GetAchievementInformation(
    std::string_view key) const {
    auto it = achievementInfoDictionary.find(std::string(key));
    return it == achievementInfoDictionary.end() ? nullptr : it->second;
}

bool AchievementManager::Unlock(const std::string& key) {
    float goal = kDefaultProgressGoal;
    if (!achievementInfoDictionary.empty()) {
        auto item = GetAchievementInformation(key);
        if (!item) return false;
        goal = item->progressGoal;
    } else {
        if (!catalogueMissingTold_) {
            catalogueMissingTold_ = true;
            engine::Log::Warning("AchievementManager: the achievement catalogue is not loaded yet; \"" + key +
                                 "\" and later achievements are unlocked by key alone, with progress " +
                                 std::to_string(static_cast<int>(kDefaultProgressGoal)));
        }
    }
    auto status = AchievementStatus::EnsureStatus(key);
    if (status->achieved) return false;
    status->progress = goal;
    status->achieved = true;
    AchievementStatus::SaveAll();
    return true;
}

void AchievementManager::ResetAll() { AchievementStatus::ResetAll(); }

}  // namespace Codes::Modules::AchievementSystem
