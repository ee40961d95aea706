#pragma once
// AchievementInfoItem: the authored description of one achievement (a data asset): the name its
// status is stored under ("L073_A1") and the progress at which it is unlocked, which every
// unlock writes (100 on the game's one progress scale unless the description says otherwise).
#include <string>

#include "engine/resources/Resources.h"

namespace Codes::Modules::AchievementSystem::DataModel {

class AchievementInfoItem : public engine::Asset {
public:
    std::string key;
    float progressGoal = 100.0f;
};

}  // namespace Codes::Modules::AchievementSystem::DataModel
