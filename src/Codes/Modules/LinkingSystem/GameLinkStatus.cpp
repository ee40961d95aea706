/*
 * Keeps the game-link records in one static map and mirrors that map to the settings store. The
 * marks and queries reach it through EnsureMap, which loads it on first use; a mark changes the
 * shared record in place and then has the whole map written back. Loading first registers a
 * late-read rule with two halves, one joining the stored and the run's texts, the other raising
 * the same flags in the map in memory. Both halves only ever turn flags on, so progress is not
 * lost by joining.
 */
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"

#include <exception>

#include "Codes/Modules/GameConst.h"
#include "Codes/Modules/LinkingSystem/SavedMapStore.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Clock.h"

namespace Codes::Modules::LinkingSystem {

namespace {
constexpr const char* kKey = GameConst::GameLinkStatusMapKey;

// A store locked at open is read late: what it held joins what the run recorded meanwhile, a met
// prerequisite or an effected link staying so.
void JoinLinkMapWhenReadLate() {
    // The initialiser of a function-local static runs once, so loading the map again does not
    // register the rule again.
    static const bool once = [] {
        engine::SettingsStore::SetLateReadMerge(
            kKey,
            {[](const std::string& stored, const std::string& run) {
                 // The run's record is the one edited. If the store holds link 3 with
                 // prerequisiteMet true and the run holds it with only hasEffected true, the
                 // joined record has both and link 3 reads as Completed.
                 return SavedMapStore::JoinMapTexts(stored, run, [](const engine::Json& old, engine::Json& row) {
                     if (!old.is_object()) return;
                     if (!row.is_object()) {
                         row = old;
                         return;
                     }
                     // A missing flag counts as false. The record is const, so the lookup cannot
                     // add a missing member and contains has to be asked first.
                     auto isTrue = [](const engine::Json& record, const char* flag) {
                         return record.contains(flag) && record[flag] == true;
                     };
                     if (isTrue(old, "prerequisiteMet")) row["prerequisiteMet"] = true;
                     // The time travels with the flag: the stored time is taken only when the run
                     // has not effected the link itself, otherwise the run's own time stays.
                     if (isTrue(old, "hasEffected") && !isTrue(row, "hasEffected")) {
                         row["hasEffected"] = true;
                         if (old.contains("lastEffected")) row["lastEffected"] = old["lastEffected"];
                     }
                 });
             },
             [](const std::string& merged) {
                 // The map in memory takes up the stored records (the records others hold stay).
                 if (!GameLinkStatus::GameLinkStatusMap) return;
                 auto stored = SavedMapStore::ParseJoined<GameLinkStatus::Map>(
                     merged, [](const engine::Json& j) { return GameLinkStatus::FromJson(j); });
                 if (!stored) return;  // not a map of this shape: the run's map stays as it is
                 SavedMapStore::TakeUpRows(*GameLinkStatus::GameLinkStatusMap, *stored,
                                           [](GameLinkStatus& mine, const GameLinkStatus& record) {
                                               mine.prerequisiteMet = mine.prerequisiteMet || record.prerequisiteMet;
                                               // Same rule as in the text join, so memory and store
                                               // agree on which time belongs to the effect.
                                               if (record.hasEffected && !mine.hasEffected) {
                                                   mine.hasEffected = true;
                                                   mine.lastEffected = record.lastEffected;
                                               }
                                           });
             }});
        return true;
    }();
    (void)once;
}
}  // namespace

EGameLinkProgress GameLinkStatus::Progress() const {
    // The prerequisite is tested first, so an effect alone does not show. MarkEffected(7) on a new
    // link still reads NotPrepared; a later MarkPrerequisiteMet(7) takes it straight to Completed.
    if (!prerequisiteMet) return EGameLinkProgress::NotPrepared;
    return hasEffected ? EGameLinkProgress::Completed : EGameLinkProgress::Prepared;
}

engine::Json GameLinkStatus::ToJson() const {
    engine::Json record = engine::Json::object();
    record["id"] = id;
    record["prerequisiteMet"] = prerequisiteMet;
    record["hasEffected"] = hasEffected;
    record["lastEffected"] = lastEffected.ToJsonText();
    return record;
}

engine::Json GameLinkStatus::ToJson(const Map& map) {
    engine::Json json = engine::Json::object();
    // Ids are distinct, so their decimal names are: append without looking each one up.
    for (const auto& [linkId, record] : map) engine::AppendNewMember(json, std::to_string(linkId), record->ToJson());
    return json;
}

// One record of a wrong shape throws and so rejects the whole map; only a null record is skipped
// by itself.
GameLinkStatus::Map GameLinkStatus::FromJson(const engine::Json& json) {
    namespace Read = SavedMapStore::Read;
    Read::RequireObject(json, "game-link records");
    Map map;
    map.reserve(json.size());
    for (const auto& [name, value] : json.items()) {
        const int linkId = Read::IntKey(name);
        if (value.is_null()) {
            // A record without content records nothing: the link reads as never touched.
            MorvLib::Core::Logger::D::Warning(std::string("Saved map \"") + kKey + "\": the record \"" + name +
                                              "\" is null and is left out");
            continue;
        }
        if (!value.is_object()) throw std::runtime_error("the record \"" + name + "\" must be a JSON object");
        auto record = std::make_shared<GameLinkStatus>();
        Read::Int(value, name, "id", record->id);
        Read::Bool(value, name, "prerequisiteMet", record->prerequisiteMet);
        Read::Bool(value, name, "hasEffected", record->hasEffected);
        Read::Date(value, name, "lastEffected", record->lastEffected);
        // The member name decides the slot; the "id" inside the record is read but not compared
        // with it.
        map[linkId] = std::move(record);
    }
    return map;
}

void GameLinkStatus::LoadGameLinkStatusMap() {
    // Registered before the load, so the rule is already in place when the store is first read for
    // this key.
    JoinLinkMapWhenReadLate();
    GameLinkStatusMap = SavedMapStore::Load<Map>(kKey, "null", &GameLinkStatus::FromJson);
}

GameLinkStatus::Map& GameLinkStatus::EnsureMap() {
    if (!GameLinkStatusMap) LoadGameLinkStatusMap();
    // The load may give no map, as for a missing key, so an empty one is made here and the
    // dereference below holds.
    if (!GameLinkStatusMap) GameLinkStatusMap.emplace();
    return *GameLinkStatusMap;
}

// Going through EnsureMap means a save before any load reads the stored records first and writes
// them back with the rest.
void GameLinkStatus::Save() { SavedMapStore::Store(kKey, ToJson(EnsureMap())); }

std::shared_ptr<GameLinkStatus> GameLinkStatus::GetOrCreateStatus(int linkId) {
    Map& map = EnsureMap();
    auto it = map.find(linkId);
    if (it != map.end()) return it->second;
    auto record = std::make_shared<GameLinkStatus>();
    record->id = linkId;
    // The map gets a copy of the pointer because the local one is still returned; moving it would
    // hand the caller null. The new record reaches the store only with the next Save.
    map.emplace(linkId, std::shared_ptr<GameLinkStatus>(record));
    return record;
}

void GameLinkStatus::MarkPrerequisiteMet(int linkId) {
    Map& map = EnsureMap();
    auto it = map.find(linkId);
    if (it != map.end()) {
        // Nothing would change, so the whole map is not written again.
        if (it->second->prerequisiteMet) return;
        it->second->prerequisiteMet = true;
    } else {
        auto record = std::make_shared<GameLinkStatus>();
        record->id = linkId;
        record->prerequisiteMet = true;
        map.emplace(linkId, std::move(record));
    }
    Save();
}

void GameLinkStatus::MarkEffected(int linkId) {
    // The prerequisite is not checked here; Progress weighs the two flags against each other.
    std::shared_ptr<GameLinkStatus> record = GetOrCreateStatus(linkId);
    record->hasEffected = true;
    // Each call replaces the time, so there is always something to store, unlike in
    // MarkPrerequisiteMet.
    record->lastEffected = engine::Clock::Current()->LocalNow();
    Save();
}

// Asking about an unknown link adds a record for it in memory, which the next Save writes along
// with the others.
EGameLinkProgress GameLinkStatus::GetProgress(int linkId) { return GetOrCreateStatus(linkId)->Progress(); }

}  // namespace Codes::Modules::LinkingSystem
