/*
 * Answers two separate questions for levels: whether named links are unlocked, from a saved flag
 * map, and whether the path between two levels is cleared, from the connection box together with
 * LevelStatus. Awake fills the box once, while the flags are loaded by the first call that needs
 * them through EnsureFlags. Trouble with the box is logged and leaves it absent or empty, and both
 * states make every path read as cleared.
 */
#include "Codes/Modules/LinkingSystem/GameLinkingManager.h"

#include <algorithm>
#include <exception>

#include "Codes/Modules/GameConst.h"
#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraphOwner.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/LinkingSystem/SavedMapStore.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::LinkingSystem {

using MorvLib::Core::Logger::D;

namespace {
constexpr const char* kLinkFlagsKey = GameConst::GameUnlockLinkFlagStatusKey;
}  // namespace

void GameLinkingManager::Awake() {
    // Comes before the Load below, which needs a loader for this resource type.
    LinkConnectionBox::RegisterResourceLoader();
    linkConnectionBox_ = engine::Resources::Load<LinkConnectionBox>(kLinkConnectBoxName);
    // The pointer stays null from here on; IsLinkPathCleared tests for that.
    if (!linkConnectionBox_) {
        D::Err("GameLinkingManager: the resource \"" + std::string(kLinkConnectBoxName) +
               "\" is missing or unreadable; the game goes on with no links");
        return;
    }
    try {
        linkConnectionBox_->BuildConnections();
    } catch (const std::exception& e) {
        D::Err("GameLinkingManager: the resource \"" + std::string(kLinkConnectBoxName) + "\" cannot be used (" +
               e.what() + "); the game goes on with no links");
        // The build can throw partway, so whatever it had added is dropped; a half-built box would
        // hold back some paths and not others.
        linkConnectionBox_->connections.clear();
    }
}

engine::Json GameLinkingManager::ToJson(const LinkFlags& flags) {
    engine::Json json = engine::Json::object();
    for (const auto& [name, unlocked] : flags) json[name] = unlocked;
    return json;
}

GameLinkingManager::LinkFlags GameLinkingManager::FromJson(const engine::Json& json) {
    SavedMapStore::Read::RequireObject(json, "link flags");
    LinkFlags flags;
    for (const auto& [name, value] : json.items()) {
        // One flag of another type rejects the whole map: {"L001":true,"L003":1} throws and L001
        // is not kept.
        if (!value.is_boolean()) throw std::runtime_error("the flag \"" + name + "\" must be true or false");
        flags[name] = value.get<bool>();
    }
    return flags;
}

void GameLinkingManager::JoinWhenReadLate() {
    // A store locked at open is read late: what it held joins the flags the run unlocked
    // meanwhile, a true flag staying true, in the store and in the manager's flags.
    static const bool once = [] {
        engine::SettingsStore::SetLateReadMerge(
            kLinkFlagsKey,
            {[](const std::string& stored, const std::string& run) {
                 // A stored true wins over a false of the run, while a stored false changes
                 // nothing: "L003" true in the store and false in the run joins to true.
                 return SavedMapStore::JoinMapTexts(stored, run, [](const engine::Json& old, engine::Json& flag) {
                     if (old == true) flag = true;
                 });
             },
             [](const std::string& merged) {
                 GameLinkingManager* manager = InstanceOrNull();
                 // Without a manager, or before its flags were loaded, there is nothing in memory
                 // to update; a later load reads the store itself.
                 if (!manager || !manager->linkFlags_) return;
                 engine::Json json;
                 std::string error;
                 if (!engine::TryParseJson(merged, json, error) || json.is_null()) return;
                 LinkFlags stored;
                 try {
                     stored = FromJson(json);
                 } catch (const std::exception&) {
                     return;  // a stored flag of another shape: the run's flags stay as they are
                 }
                 for (const auto& [name, unlocked] : stored) {
                     // emplace adds a missing name and leaves a present one, so the next line can
                     // raise a false flag but never lower a true one. The bool(...) makes the
                     // temporary that this map's emplace takes as its value.
                     auto [it, added] = manager->linkFlags_->emplace(name, bool(unlocked));
                     if (!added && unlocked) it->second = true;
                 }
             }});
        return true;
    }();
    (void)once;
}

void GameLinkingManager::LoadLinkFlags() {
    JoinWhenReadLate();
    linkFlags_ = SavedMapStore::Load<LinkFlags>(kLinkFlagsKey, "null", &GameLinkingManager::FromJson);
    // After this the optional holds a map whatever the load gave, which EnsureFlags relies on when
    // it dereferences.
    if (!linkFlags_) linkFlags_.emplace();
}

void GameLinkingManager::SaveLinkFlags() {
    SavedMapStore::Store(kLinkFlagsKey, linkFlags_ ? ToJson(*linkFlags_) : engine::Json(nullptr));
}

GameLinkingManager::LinkFlags& GameLinkingManager::EnsureFlags() {
    if (!linkFlags_) LoadLinkFlags();
    return *linkFlags_;
}

void GameLinkingManager::UnlockLinkFlag(std::string_view linkName) {
    LinkFlags& flags = EnsureFlags();
    flags.emplace(std::string(linkName), true);  // an existing entry is left as it is
    SaveLinkFlags();
}

// Counts names, so flags stored as false are included.
int GameLinkingManager::GetLinkFlagCount() { return static_cast<int>(EnsureFlags().size()); }

bool GameLinkingManager::AreLinksUnlocked(const std::vector<std::string>& linkNames) {
    const LinkFlags& flags = EnsureFlags();
    // all_of is true for an empty range, so an empty list of names needs its own answer here.
    if (flags.empty() || linkNames.empty()) return false;
    return std::all_of(linkNames.begin(), linkNames.end(), [&flags](const std::string& name) {
        auto it = flags.find(name);
        // A name that is present but false counts as locked. With {"L003":true,"L012":false},
        // asking for both gives false and asking for L003 alone gives true.
        return it != flags.end() && it->second;
    });
}

// The box is looked up in one direction only. If it leads from 3 to 5, then (3, 5) needs both
// levels cleared, while (5, 3) is true at once unless 5 has its own connection to 3.
bool GameLinkingManager::IsLinkPathCleared(int fromLevelId, int toLevelId) {
    if (!linkConnectionBox_) return true;
    const auto& connections = linkConnectionBox_->connections;
    auto it = connections.find(fromLevelId);
    if (it == connections.end()) return true;
    const auto& ends = it->second.endIndex;
    if (std::find(ends.begin(), ends.end(), toLevelId) == ends.end()) return true;
    return LevelStatus::IsLevelCleared(fromLevelId) && LevelStatus::IsLevelCleared(toLevelId);
}

void GameLinkingManager::RunSceneEffectEntries() {
    // A scene without a graph owner is no error: nothing runs.
    if (auto* owner = engine::FindObjectOfType<Canvas::GameLinkGraphOwner>()) owner->ExecuteEffectEntries();
}

}  // namespace Codes::Modules::LinkingSystem
