/*
 * Holds the run's achievement statuses in one map and converts it to and from the single JSON text
 * in the settings store. LoadAll registers the rule for a late read, then fills the map;
 * EnsureStatus hands out shared status objects from it for callers to change, and SaveAll writes
 * them back. A change made through such a pointer is not stored by itself: it waits for the next
 * SaveAll.
 */
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"

#include <stdexcept>

#include "Codes/Modules/LinkingSystem/SavedMapStore.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::AchievementSystem::DataModel {

namespace SavedMapStore = LinkingSystem::SavedMapStore;

namespace {

// Builds the map in a local variable and throws on the first row or field of the wrong type, so a
// partly read map is never returned. A field that is absent keeps its default: a row
// {"achieved":true} gives progress 0 and takes its key from the row's name.
AchievementStatus::Map FromJson(const engine::Json& json) {
    SavedMapStore::Read::RequireObject(json, "the achievement statuses");
    AchievementStatus::Map map;
    for (const auto& [name, row] : json.items()) {
        if (!row.is_object()) throw std::runtime_error("\"" + name + "\" is not an object");
        auto status = std::make_shared<AchievementStatus>();
        status->key = name;
        if (row.contains("key")) {
            if (!row["key"].is_string()) throw std::runtime_error("\"" + name + "\".key is not a string");
            status->key = row["key"].get<std::string>();
        }
        if (row.contains("progress")) {
            if (!row["progress"].is_number()) throw std::runtime_error("\"" + name + "\".progress is not a number");
            status->progress = row["progress"].get<float>();
        }
        SavedMapStore::Read::Int(row, name, "lastProgressUpdate", status->lastProgressUpdate);
        SavedMapStore::Read::Bool(row, name, "achieved", status->achieved);
        map[name] = std::move(status);
    }
    return map;
}

engine::Json ToJson(const AchievementStatus::Map& map) {
    engine::Json json = engine::Json::object();
    for (const auto& [k, s] : map) {
        if (!s) {
            json[k] = nullptr;
            continue;
        }
        engine::Json row = engine::Json::object();
        row["key"] = s->key;
        row["progress"] = engine::JsonFloat(s->progress);  // as a float is written: 0.3, not 0.30000001192092896
        row["lastProgressUpdate"] = s->lastProgressUpdate;
        row["achieved"] = s->achieved;
        json[k] = std::move(row);
    }
    return json;
}

// A store locked at open is read late: what it held joins what the run unlocked meanwhile, an
// achieved status never giving way to an unachieved one.
void JoinStatusMapWhenReadLate() {
    // The static's initialiser runs on the first call, so repeated LoadAll calls register the
    // merge once per process.
    static const bool once = [] {
        engine::SettingsStore::SetLateReadMerge(
            std::string(AchievementStatus::kStatusMapKey),
            {[](const std::string& stored, const std::string& run) {
                 return SavedMapStore::JoinMapTexts(stored, run, [](const engine::Json& old, engine::Json& row) {
                     const bool oldAchieved = old.is_object() && old.contains("achieved") && old["achieved"] == true;
                     const bool rowAchieved = row.is_object() && row.contains("achieved") && row["achieved"] == true;
                     // The run's row is replaced only when the stored one is achieved and it is
                     // not. Stored true and run false takes the whole old row, progress included;
                     // when both are achieved the run's row stays. An absent or non-boolean
                     // "achieved" counts as false.
                     if (oldAchieved && !rowAchieved) row = old;
                 });
             },
             [](const std::string& merged) {
                 // The map in memory takes up the stored statuses (the objects others hold stay).
                 if (!AchievementStatus::AchievementStatusMap) return;
                 auto stored = SavedMapStore::ParseJoined<AchievementStatus::Map>(
                     merged, [](const engine::Json& j) { return FromJson(j); });
                 if (!stored) return;  // not a map of this shape: the run's map stays as it is
                 SavedMapStore::TakeUpRows(*AchievementStatus::AchievementStatusMap, *stored,
                                           [](AchievementStatus& mine, const AchievementStatus& status) {
                                               // The same rule as for the joined text, so an
                                               // unachieved status keeps the run's progress even if
                                               // the stored one was higher. Assigning through the
                                               // reference copies the fields into the existing
                                               // object, so pointers handed out earlier see the
                                               // unlock.
                                               if (status.achieved && !mine.achieved) mine = status;
                                           });
             }});
        return true;
    }();
    (void)once;
}

}  // namespace

// Uses find rather than operator[], which would insert an empty slot and make a mere lookup change
// the next save.
std::shared_ptr<AchievementStatus> AchievementStatus::GetStatus(std::string_view key) {
    if (!AchievementStatusMap) return nullptr;
    auto it = AchievementStatusMap->find(std::string(key));
    return it == AchievementStatusMap->end() ? nullptr : it->second;
}

bool AchievementStatus::TryGetStatus(std::string_view key, std::shared_ptr<AchievementStatus>& status) {
    status = GetStatus(key);
    return status != nullptr;
}

// The merge rule is registered before the load. Loading builds new status objects, so a pointer
// taken before this call no longer belongs to the map that SaveAll writes.
void AchievementStatus::LoadAll() {
    JoinStatusMapWhenReadLate();
    AchievementStatusMap = SavedMapStore::Load<Map>(kStatusMapKey, "{}", &FromJson);
}

void AchievementStatus::SaveAll() {
    if (!AchievementStatusMap) AchievementStatusMap.emplace();
    SavedMapStore::Store(kStatusMapKey, ToJson(*AchievementStatusMap));
}

// Repeated calls with one key return the same object, so callers share their changes. operator[]
// appends a null slot for a new key, which is filled here before anyone can see it.
std::shared_ptr<AchievementStatus> AchievementStatus::EnsureStatus(std::string_view key) {
    if (!AchievementStatusMap) LoadAll();
    if (!AchievementStatusMap) AchievementStatusMap.emplace();
    auto& slot = (*AchievementStatusMap)[std::string(key)];
    if (!slot) {
        slot = std::make_shared<AchievementStatus>();
        slot->key = std::string(key);
    }
    return slot;
}

// The key must be gone before LoadAll runs, or the old statuses would be read straight back.
// Status pointers held from before the reset stay valid but are detached from the new map.
void AchievementStatus::ResetAll() {
    engine::SettingsStore::Current().DeleteKey(std::string(kStatusMapKey));
    engine::SettingsStore::Current().Save();
    LoadAll();
}

}  // namespace Codes::Modules::AchievementSystem::DataModel
