#pragma once
// AchievementInfoItem: the authored description of one achievement (a data asset, one per
// achievement): its key ("L060_A3": the level before "_", then "A" and a digit), the
// localisation terms of its title and description, its sticker pictures, how it unlocks and the
// progress that every unlock writes (`progressGoal`), and whether it is a level's do-nothing
// achievement (`isDoNothingAchievement`: the sticker a level gives a player who played it without
// any game input; UnlockCurrentDoNothingCommand unlocks only such an entry). Progress is on one scale, 0 to 100, which
// the link graphs' "Check Achievement" condition also compares with (its target is 100): every
// shipped item has the goal 100.
//
// AchievementAssetConfig: the catalogue's list of item addresses, read from the resource
// "Modules/AchievementInfo/Achievement Asset Config".
//
// Both load from JSON resources (assets/README.md, "Achievements"); RegisterResourceLoaders adds
// their loaders (once, any number of calls).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/core/Format.h"

namespace Codes::Modules::AchievementSystem::DataModel {

enum class EUnlockType { Progress = 0, Bool = 1 };
ENGINE_ENUM_NAMES(EUnlockType, "Progress", "Bool")

struct MilestoneStateInfo {
    float miles = 0.0f;
    std::string description;
    std::string displayName;
};

class AchievementInfoItem : public engine::Asset {
public:
    std::string key;
    std::string locTermDisplayTitle;
    std::string locTermDescription;
    std::shared_ptr<engine::Texture> stickerTexture;
    std::shared_ptr<engine::Texture> stickerOutlineTexture;
    EUnlockType unlockType = EUnlockType::Bool;
    float progressGoal = 100.0f;
    std::vector<MilestoneStateInfo> milestoneStateInfos;
    bool isDoNothingAchievement = false;
};

class AchievementAssetConfig : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "Modules/AchievementInfo/Achievement Asset Config";
    std::vector<std::string> AchievementInfoPaths;
};

void RegisterResourceLoaders();

}  // namespace Codes::Modules::AchievementSystem::DataModel
