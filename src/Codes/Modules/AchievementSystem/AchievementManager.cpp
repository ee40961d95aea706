#include "Codes/Modules/AchievementSystem/AchievementManager.h"

#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::AchievementSystem {

using DataModel::AchievementStatus;

void AchievementManager::Unlock(const std::string& key) {
    auto status = AchievementStatus::GetStatus(key);
    if (!status || status->achieved) return;
    status->achieved = true;
    status->progress = 1.0f;
    engine::Json map = engine::Json::object();
    for (const auto& [k, s] : *AchievementStatus::AchievementStatusMap) {
        if (!s) {
            map[k] = nullptr;
            continue;
        }
        map[k] = {{"key", s->key}, {"progress", s->progress}, {"lastProgressUpdate", s->lastProgressUpdate},
                  {"achieved", s->achieved}};
    }
    auto& store = engine::SettingsStore::Current();
    store.SetString(std::string(kStatusMapKey), map.dump());
    store.Save();
}

void AchievementManager::ResetAll() {
    auto& store = engine::SettingsStore::Current();
    store.DeleteKey(std::string(kStatusMapKey));
    store.Save();
    AchievementStatus::AchievementStatusMap.reset();
}

}  // namespace Codes::Modules::AchievementSystem
