#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"

namespace Codes::Modules::AchievementSystem::DataModel {

std::shared_ptr<AchievementStatus> AchievementStatus::GetStatus(std::string_view key) {
    if (!AchievementStatusMap) return nullptr;
    auto it = AchievementStatusMap->find(std::string(key));
    return it == AchievementStatusMap->end() ? nullptr : it->second;
}

}  // namespace Codes::Modules::AchievementSystem::DataModel
