/*
 * Lets a node graph prepare a game link and test the progress of a link or an achievement. The
 * tasks hold no progress themselves: they read their parameters and ask GameLinkStatus or
 * AchievementStatus. The two link tasks log an error and fail when a parameter they need is null.
 */
#include "Codes/Modules/LinkingSystem/TaskActions/GameLinkTasks.h"

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"

namespace Codes::Modules::LinkingSystem::TaskActions {

using MorvLib::Core::Logger::D;

void PrepareGameLevel::OnExecute() {
    if (GameLinkId.isNull()) {
        D::Err("PrepareGameLevel Error: GameLinkId is null");
        EndAction(false);
        return;
    }
    GameLinkStatus::MarkPrerequisiteMet(GameLinkId.value());
}

std::string CheckGameLinkProgress::info() const {
    return engine::Format(" Game Link {0} progress == {1}", GameLinkId.ToString(), TargetProgress.ToString());
}

bool CheckGameLinkProgress::OnCheck() {
    if (GameLinkId.isNull()) {
        D::Err("CheckGameLinkProgress Error: GameLinkId is null");
        return false;
    }
    if (TargetProgress.isNull()) {
        D::Err("CheckGameLinkProgress Error: TargetProgress is null");
        return false;
    }
    return GameLinkStatus::GetProgress(GameLinkId.value()) == TargetProgress.value();
}

bool CheckAchievementStatus::OnCheck() {
    if (!GameInit::HasInitialized()) return false;
    // The item's key wins over a key already set, because it is written into the parameter before
    // the lookup reads it.
    if (!AchievementInfo.isNull()) AchievementKey.SetValue(AchievementInfo.value()->key);
    auto status = AchievementSystem::DataModel::AchievementStatus::GetStatus(AchievementKey.value());
    if (!status) return false;
    // With CheckProgress the achieved flag plays no part.
    return CheckProgress ? status->progress >= TargetProgress : status->achieved;
}

}  // namespace Codes::Modules::LinkingSystem::TaskActions
