#pragma once
// AchievementInfoItem: the authored description of one achievement (a data asset). Only the key
// is read so far: the name the achievement's status is stored under ("L073_A1").
#include <string>

#include "engine/resources/Resources.h"

namespace Codes::Modules::AchievementSystem::DataModel {

class AchievementInfoItem : public engine::Asset {
public:
    std::string key;
};

}  // namespace Codes::Modules::AchievementSystem::DataModel
