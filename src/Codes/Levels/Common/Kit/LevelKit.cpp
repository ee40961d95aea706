#include "Codes/Levels/Common/Kit/LevelKit.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::Common::Kit {

namespace {

bool IsAchieved(const std::string& key) {
    auto status = Modules::AchievementSystem::DataModel::AchievementStatus::GetStatus(key);
    return status && status->achieved;
}

void LogUnlocked(const UnlockRule& rule, const std::string& key) {
    if (!rule.prefix) return;
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string(rule.prefix) + key + " is unlocked!");
}

}  // namespace

bool UnlockAchievement(const std::string& key, const UnlockRule& rule) {
    // The game's one achievement manager (a singleton, made on first use like every other: it
    // loads its catalogue then, and applies an unlock asked for meanwhile once it has loaded).
    auto* manager = Modules::AchievementSystem::AchievementManager::Instance();
    if (rule.logFirst) {
        // A key the loaded catalogue lacks unlocks nothing: a line that tells only new unlocks
        // must not claim it (while the catalogue loads the key cannot be told yet, and the unlock
        // waits for it).
        if (rule.onlyIfNew && !manager->IsLoadingCatalogue() && !manager->GetAchievementInformation(key)) {
            engine::Log::Warning("Achievement: " + key + " is not in the catalogue; nothing is unlocked");
            return false;
        }
        const bool isNew = !IsAchieved(key);
        if (isNew || !rule.onlyIfNew) LogUnlocked(rule, key);
        return manager->Unlock(key);
    }
    const bool unlocked = manager->Unlock(key);
    if (unlocked || !rule.onlyIfNew) LogUnlocked(rule, key);
    return unlocked;
}

}  // namespace Codes::Levels::Common::Kit
