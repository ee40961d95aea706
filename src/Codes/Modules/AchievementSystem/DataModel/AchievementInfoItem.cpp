/*
 * Turns JSON resources into achievement items and the config that lists their paths. The two
 * builders check each member as they read it and throw a runtime_error naming the offending one,
 * so a caller gets either a complete object or an exception. RegisterResourceLoaders connects them
 * to the resource system and has to run before either type is loaded.
 */
#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"

#include <stdexcept>

#include "engine/render/StandInPicture.h"

namespace Codes::Modules::AchievementSystem::DataModel {

namespace {

// Absent and null are treated alike: an error for a required member, an empty string for an
// optional one. A value of another type throws in both cases.
std::string String(const nlohmann::json& j, const char* member, bool required) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) {
        if (required) throw std::runtime_error(std::string("\"") + member + "\" is missing");
        return {};
    }
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + member + "\" is not a string");
    return it->get<std::string>();
}

// A picture is optional, so an absent or null member gives a null texture and no error.
std::shared_ptr<engine::Texture> TextureOf(const nlohmann::json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return nullptr;
    return engine::Resources::LoadReference<engine::Texture>(j, member);
}

std::shared_ptr<AchievementInfoItem> ItemFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("an AchievementInfoItem must be a JSON object");
    auto item = std::make_shared<AchievementInfoItem>();
    item->key = String(j, "key", true);
    // A present but empty key passes the check in String, yet the catalogue files items under this
    // key, so it is refused here.
    if (item->key.empty()) throw std::runtime_error("\"key\" is empty");
    item->locTermDisplayTitle = String(j, "locTermDisplayTitle", false);
    item->locTermDescription = String(j, "locTermDescription", false);
    item->stickerTexture = TextureOf(j, "stickerTexture");
    item->stickerOutlineTexture = TextureOf(j, "stickerOutlineTexture");
    const std::string type = String(j, "unlockType", true);
    if (type == "Progress") {
        item->unlockType = EUnlockType::Progress;
    } else if (type == "Bool") {
        item->unlockType = EUnlockType::Bool;
    } else {
        throw std::runtime_error("\"unlockType\" must be \"Progress\" or \"Bool\", not \"" + type + "\"");
    }
    auto goal = j.find("progressGoal");
    // The goal is required for Bool items too, because an unlock writes it as the progress. Whole
    // numbers are accepted: 5 is read as 5.0.
    if (goal == j.end() || !goal->is_number()) throw std::runtime_error("\"progressGoal\" must be a number");
    item->progressGoal = goal->get<float>();
    // Without this member the item simply has no milestones; one malformed entry, however, rejects
    // the whole item.
    if (auto list = j.find("milestoneStateInfos"); list != j.end() && !list->is_null()) {
        if (!list->is_array()) throw std::runtime_error("\"milestoneStateInfos\" is not an array");
        for (const auto& m : *list) {
            if (!m.is_object() || !m.contains("miles") || !m["miles"].is_number())
                throw std::runtime_error("every milestone needs a number \"miles\"");
            item->milestoneStateInfos.push_back(
                {m["miles"].get<float>(), String(m, "description", false), String(m, "displayName", false)});
        }
    }
    if (auto flag = j.find("isDoNothingAchievement"); flag != j.end() && !flag->is_null()) {
        if (!flag->is_boolean()) throw std::runtime_error("\"isDoNothingAchievement\" must be true or false");
        item->isDoNothingAchievement = flag->get<bool>();
    }
    return item;
}

std::shared_ptr<AchievementAssetConfig> ConfigFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("an AchievementAssetConfig must be a JSON object");
    auto it = j.find("AchievementInfoPaths");
    // The array must be present but may be empty, which gives a catalogue without items.
    if (it == j.end() || !it->is_array()) throw std::runtime_error("\"AchievementInfoPaths\" must be an array");
    auto config = std::make_shared<AchievementAssetConfig>();
    for (const auto& path : *it) {
        if (!path.is_string()) throw std::runtime_error("every entry of \"AchievementInfoPaths\" must be a string");
        config->AchievementInfoPaths.push_back(path.get<std::string>());
    }
    return config;
}

}  // namespace

void RegisterResourceLoaders() {
    // The static initialiser runs once per process, so each catalogue load can call this function
    // without adding the loaders again.
    static const bool registered = [] {
        engine::Resources::AddJsonLoader<AchievementInfoItem>(&ItemFromJson);
        engine::Resources::AddJsonLoader<AchievementAssetConfig>(&ConfigFromJson);
        // The sticker pictures are named stand-ins until there is art.
        engine::RegisterStandInPictureLoader();
        return true;
    }();
    (void)registered;
}

}  // namespace Codes::Modules::AchievementSystem::DataModel
