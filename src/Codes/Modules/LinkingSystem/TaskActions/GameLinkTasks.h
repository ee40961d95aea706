#pragma once
// Tasks of the linking system for any graph of the node-graph framework: a condition on a
// link's progress, a condition on an achievement, and an action that prepares a link.
#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/Tasks.h"

namespace Codes::Modules::LinkingSystem::TaskActions {

// The editor category of the three tasks (U+272B, then a space).
inline constexpr const char* kCategory = "\u272B Game Link/Task Actions";

// "Link Game Level": marks the link's prerequisite as met when it starts, and keeps running
// until whatever runs it ends it. Without a usable GameLinkId it logs an error and fails.
class PrepareGameLevel : public engine::ActionTask {
public:
    const char* TypeName() const override { return "PrepareGameLevel"; }
    static constexpr const char* kName = "Link Game Level";

    PrepareGameLevel() { RegisterParameter(GameLinkId); }

    engine::BBParameter<int> GameLinkId;

protected:
    void OnExecute() override;
};

// "GameLink Progress": holds when the link's progress equals TargetProgress. Asking the
// progress of an unknown link adds an unsaved record for it.
class CheckGameLinkProgress : public engine::ConditionTask {
public:
    const char* TypeName() const override { return "CheckGameLinkProgress"; }
    static constexpr const char* kName = "GameLink Progress";

    CheckGameLinkProgress() {
        RegisterParameter(GameLinkId);
        RegisterParameter(TargetProgress);
    }

    engine::BBParameter<int> GameLinkId;
    engine::BBParameter<EGameLinkProgress> TargetProgress;

    // " Game Link {0} progress == {1}" with the two parameters' texts.
    std::string info() const override;

protected:
    bool OnCheck() override;
};

// "Check Achievement": false until the game has finished its start-up. When AchievementInfo
// holds an item, its key is copied into AchievementKey first. Then, with CheckProgress, holds
// when the saved progress is at least TargetProgress; otherwise when the achievement is
// achieved. An achievement without a saved status does not hold.
class CheckAchievementStatus : public engine::ConditionTask {
public:
    const char* TypeName() const override { return "CheckAchievementStatus"; }
    static constexpr const char* kName = "Check Achievement";

    CheckAchievementStatus() {
        RegisterParameter(AchievementInfo);
        RegisterParameter(AchievementKey);
    }

    engine::BBParameter<std::shared_ptr<AchievementSystem::DataModel::AchievementInfoItem>> AchievementInfo;
    engine::BBParameter<std::string> AchievementKey;
    bool CheckProgress = false;
    float TargetProgress = 100.0f;

protected:
    bool OnCheck() override;
};

}  // namespace Codes::Modules::LinkingSystem::TaskActions
