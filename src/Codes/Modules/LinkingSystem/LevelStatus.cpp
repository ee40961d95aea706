/*
 * Records which levels were started and cleared and when each was last played, in one static map
 * saved whole after every mark. The marks get their row through Row, which creates a missing one;
 * the yes/no queries go through Find and leave the map as it is. Both first pass through
 * EnsureMap, which loads the map when there is none. The highest-cleared and last-played queries
 * scan all rows, leaving out the start menu and the tutorial, and their ids lead on to level
 * configs.
 */
#include "Codes/Modules/LinkingSystem/LevelStatus.h"

#include "Codes/Modules/GameConst.h"
#include "Codes/Modules/LinkingSystem/SavedMapStore.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Clock.h"

namespace Codes::Modules::LinkingSystem {

namespace {
constexpr const char* kStatusMapKey = GameConst::LevelStatusMapKey;

// Null tells an unrecorded level apart from one recorded with false flags, which
// IsStartedOrUnrecorded depends on. The pointer leads into the map, so use it before the map is
// changed.
const std::shared_ptr<LevelStatus>* Find(const LevelStatus::Map& map, int levelId) {
    auto it = map.find(levelId);
    return it == map.end() ? nullptr : &it->second;
}
// A store locked at open is read late: what it held joins what the run marked meanwhile, a
// started or cleared level staying so.
void JoinLevelMapWhenReadLate() {
    // Runs once per process, so the reload in ResetAll does not register the rule a second time.
    static const bool once = [] {
        engine::SettingsStore::SetLateReadMerge(
            kStatusMapKey,
            {[](const std::string& stored, const std::string& run) {
                 return SavedMapStore::JoinMapTexts(stored, run, [](const engine::Json& old, engine::Json& row) {
                     if (!old.is_object()) return;
                     // The run's row has no usable content, so the stored row replaces it whole,
                     // its lastPlayed included.
                     if (!row.is_object()) {
                         row = old;
                         return;
                     }
                     // Only these two flags are joined; lastPlayed stays the run's own. A stored
                     // row with isCleared true and a run's row with isStarted true give a row with
                     // both.
                     for (const char* flag : {"isStarted", "isCleared"})
                         if (old.contains(flag) && old[flag] == true) row[flag] = true;
                 });
             },
             [](const std::string& merged) {
                 // The map in memory takes up the stored rows (the rows others hold stay).
                 if (!LevelStatus::LevelStatusMap) return;
                 auto stored = SavedMapStore::ParseJoined<LevelStatus::Map>(
                     merged, [](const engine::Json& j) { return LevelStatus::FromJson(j); });
                 if (!stored) return;  // not a map of this shape: the run's map stays as it is
                 // Same rule as for the texts: flags are only raised, and the lastPlayed of a row
                 // already in memory is left alone.
                 SavedMapStore::TakeUpRows(*LevelStatus::LevelStatusMap, *stored, [](LevelStatus& mine, const LevelStatus& row) {
                     mine.isStarted = mine.isStarted || row.isStarted;
                     mine.isCleared = mine.isCleared || row.isCleared;
                 });
             }});
        return true;
    }();
    (void)once;
}

}  // namespace

engine::Json LevelStatus::ToJson() const {
    engine::Json row = engine::Json::object();
    row["levelIndex"] = levelIndex;
    row["isCleared"] = isCleared;
    row["isStarted"] = isStarted;
    row["lastPlayed"] = lastPlayed.ToJsonText();
    return row;
}

engine::Json LevelStatus::ToJson(const Map& map) {
    engine::Json json = engine::Json::object();
    // Ids are distinct, so their decimal names are: append without looking each one up.
    for (const auto& [id, row] : map) engine::AppendNewMember(json, std::to_string(id), row->ToJson());
    return json;
}

LevelStatus::Map LevelStatus::FromJson(const engine::Json& json) {
    namespace Read = SavedMapStore::Read;
    Read::RequireObject(json, "level rows");
    Map map;
    map.reserve(json.size());
    for (const auto& [name, value] : json.items()) {
        const int id = Read::IntKey(name);
        if (value.is_null()) {
            // A row without content records nothing: the level reads as unrecorded.
            MorvLib::Core::Logger::D::Warning(std::string("Saved map \"") + kStatusMapKey + "\": the row \"" + name +
                                              "\" is null and is left out");
            continue;
        }
        // Unlike a null row, this rejects the whole map, not just the one row.
        if (!value.is_object()) throw std::runtime_error("the row \"" + name + "\" must be a JSON object");
        auto row = std::make_shared<LevelStatus>();
        Read::Int(value, name, "levelIndex", row->levelIndex);
        Read::Bool(value, name, "isCleared", row->isCleared);
        Read::Bool(value, name, "isStarted", row->isStarted);
        Read::Date(value, name, "lastPlayed", row->lastPlayed);
        // The slot comes from the member name, while levelIndex keeps what the row itself says;
        // the two scans below use both.
        map[id] = std::move(row);
    }
    return map;
}

void LevelStatus::LoadLevelStatusMap() {
    JoinLevelMapWhenReadLate();
    LevelStatusMap = SavedMapStore::Load<Map>(kStatusMapKey, "{}", &LevelStatus::FromJson);
}

LevelStatus::Map& LevelStatus::EnsureMap() {
    if (!LevelStatusMap) LoadLevelStatusMap();
    // Covers a load that gives no map, so callers can rely on the reference.
    if (!LevelStatusMap) LevelStatusMap.emplace();
    return *LevelStatusMap;
}

LevelStatus& LevelStatus::Row(int levelId) {
    Map& map = EnsureMap();
    auto it = map.find(levelId);
    if (it != map.end()) return *it->second;
    auto row = std::make_shared<LevelStatus>();
    row->levelIndex = levelId;
    // Taken before the move below empties the local pointer. The row lives on the heap and is
    // owned by the map's shared pointer, so the reference outlasts this function.
    LevelStatus& result = *row;
    map.emplace(levelId, std::move(row));
    return result;
}

void LevelStatus::Save() { SavedMapStore::Store(kStatusMapKey, ToJson(EnsureMap())); }

// Row may just have created the row in memory; the Save at the end is what stores it.
void LevelStatus::MarkLevelStarted(int levelId) {
    LevelStatus& row = Row(levelId);
    row.isStarted = true;
    row.lastPlayed = engine::Clock::Current()->LocalNow();
    Save();
}

// isStarted is not touched. A level marked cleared without ever being marked started has a
// lastPlayed but is passed over by GetLastPlayedLevelId.
void LevelStatus::MarkLevelCleared(int levelId) {
    LevelStatus& row = Row(levelId);
    row.isCleared = true;
    row.lastPlayed = engine::Clock::Current()->LocalNow();
    Save();
}

bool LevelStatus::IsLevelStarted(int levelId) {
    auto* row = Find(EnsureMap(), levelId);
    return row && (*row)->isStarted;
}

// Differs from IsLevelStarted only for a level without a row: true here, false there. A row with
// isStarted false gives false in both.
bool LevelStatus::IsStartedOrUnrecorded(int levelId) {
    auto* row = Find(EnsureMap(), levelId);
    return !row || (*row)->isStarted;
}

bool LevelStatus::IsLevelCleared(int levelId) {
    auto* row = Find(EnsureMap(), levelId);
    return row && (*row)->isCleared;
}

int LevelStatus::GetHighestClearedLevelId() {
    // Also the answer when no level counts as cleared, and the floor: only a greater id can
    // replace it.
    int result = kStartMenuLevelId;
    for (const auto& [id, row] : EnsureMap()) {
        // The filter reads the row's levelIndex but the answer is the map key; Row gives both the
        // same value when it makes a row.
        if (row->levelIndex == kStartMenuLevelId || row->levelIndex == kTutorialLevelId) continue;
        // Compares ids, not times: among ordinary levels above the floor, with 3 and 7 cleared and
        // 9 only started, the result is 7.
        if (row->isCleared && result < id) result = id;
    }
    return result;
}

int LevelStatus::GetLastPlayedLevelId() {
    engine::DateTime latest = engine::DateTime::MinValue();
    int result = 0;
    for (const auto& [id, row] : EnsureMap()) {
        if (row->levelIndex == kStartMenuLevelId || row->levelIndex == kTutorialLevelId || !row->isStarted) continue;
        // Strictly later, so of two equal times the row met first wins. A started row still at the
        // smallest date-time never passes, and with no other candidate the result stays 0.
        if (row->lastPlayed > latest) {
            result = id;
            latest = row->lastPlayed;
        }
    }
    return result;
}

std::shared_ptr<const cfg::LevelConfig> LevelStatus::GetHighestClearedLevelConfig() {
    // With nothing cleared, the config asked for is that of kStartMenuLevelId.
    return Loader::AssetsLoader::GetLevelConfig(GetHighestClearedLevelId());
}

std::shared_ptr<const cfg::LevelConfig> LevelStatus::GetLastPlayedLevelConfig() {
    // With no level played, the config asked for is that of id 0.
    return Loader::AssetsLoader::GetLevelConfig(GetLastPlayedLevelId());
}

void LevelStatus::ResetAll() {
    engine::SettingsStore::Current().DeleteKey(kStatusMapKey);
    // Reloading replaces the map in memory as well. Deleting the key alone would leave the old
    // rows there, and the next mark would write them back.
    LoadLevelStatusMap();
}

}  // namespace Codes::Modules::LinkingSystem
