#include "Codes/Levels/Common/Kit/LevelKit.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::Common::Kit {

namespace {

void LogUnlocked(const UnlockRule& rule, const std::string& key) {
    if (!rule.prefix) return;
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string(rule.prefix) + key + " is unlocked!");
}

}  // namespace

bool UnlockAchievement(const std::string& key, const UnlockRule& rule) {
    // The game's one achievement manager (a singleton, made on first use like every other: it
    // loads its catalogue then, and applies an unlock asked for meanwhile once it has loaded).
    auto* manager = Modules::AchievementSystem::AchievementManager::Instance();
    // A key the loaded catalogue lacks unlocks nothing: a line that tells only new unlocks must
    // not claim it (while the catalogue loads the key cannot be told yet, and the unlock waits).
    if (rule.logFirst && rule.onlyIfNew && !manager->IsLoadingCatalogue() && !manager->GetAchievementInformation(key)) {
        engine::Log::Warning("Achievement: " + key + " is not in the catalogue; nothing is unlocked");
        return false;
    }
    // The line is asked for only once the unlock is made, whatever the rule's order: it waits for
    // the store to have every change made so far on disk, the unlock's among them, so that a line
    // that says it is unlocked is true when it appears (one asked for before the unlock came at
    // once, and a crash right after it lost the sticker). An unlock the manager keeps for the end
    // of its catalogue load gives its line once it is made.
    if (manager->IsLoadingCatalogue()) {
        manager->UnlockThen(key, [key, rule](bool unlocked) {
            if (unlocked || !rule.onlyIfNew) LogUnlocked(rule, key);
        });
        return false;
    }
    const bool unlocked = manager->Unlock(key);
    if (unlocked || !rule.onlyIfNew) LogUnlocked(rule, key);
    return unlocked;
}

}  // namespace Codes::Levels::Common::Kit
