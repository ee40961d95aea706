/*
 * Runs the link tasks on their own, with a bare blackboard and no agent or graph. Conditions are
 * enabled and then checked, and the action is executed directly, with their parameters given as
 * values or bound to blackboard variables. The tests set up link and achievement status beforehand
 * and then look at the answer, the logged errors and what was written back to the store or the
 * blackboard.
 */
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/LinkingSystem/TaskActions/GameLinkTasks.h"
#include "LinkingFixture.h"

namespace linking_test {
namespace {

using Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem;
using Codes::Modules::LinkingSystem::TaskActions::CheckAchievementStatus;
using Codes::Modules::LinkingSystem::TaskActions::CheckGameLinkProgress;
using Codes::Modules::LinkingSystem::TaskActions::PrepareGameLevel;

class GameLinkTaskTest : public LinkingFixture {
protected:
    // Writes straight into the shared static map and creates it when absent, so the store is not
    // involved. A second call with the same key replaces the earlier record.
    static void SetStatus(const std::string& key, float progress, bool achieved) {
        if (!AchievementStatus::AchievementStatusMap) AchievementStatus::AchievementStatusMap.emplace();
        auto status = std::make_shared<AchievementStatus>();
        status->key = key;
        status->progress = progress;
        status->achieved = achieved;
        (*AchievementStatus::AchievementStatusMap)[key] = status;
    }
    bool Check(engine::ConditionTask& task) {
        // The task is enabled again before each check, so one task object can be checked
        // repeatedly while its parameters or the blackboard change.
        task.Enable(nullptr, &bb);
        return task.Check(nullptr, &bb);
    }
    engine::Blackboard bb;
};

TEST_F(GameLinkTaskTest, ProgressConditionComparesTheLinksProgress) {
    CheckGameLinkProgress check;
    check.GameLinkId = 8;
    check.TargetProgress = EGameLinkProgress::NotPrepared;
    EXPECT_TRUE(Check(check));  // a link never touched
    EXPECT_EQ(GameLinkStatus::GameLinkStatusMap->size(), 1u);  // its record is added, unsaved
    EXPECT_EQ(Stored("GameLinkStatusMap"), "null");
    check.TargetProgress = EGameLinkProgress::Prepared;
    EXPECT_FALSE(Check(check));
    // Marking the link turns the same condition from false to true with no change to the task
    // itself.
    GameLinkStatus::MarkPrerequisiteMet(8);
    EXPECT_TRUE(Check(check));
    EXPECT_EQ(check.info(), " Game Link 8 progress == Prepared");
}

TEST_F(GameLinkTaskTest, ProgressConditionReadsTheBlackboardAndRefusesMissingParameters) {
    CheckGameLinkProgress check;
    check.GameLinkId = engine::BBParameter<int>::Bound("LinkId");
    check.TargetProgress = engine::BBParameter<EGameLinkProgress>::Bound("Target");
    EXPECT_EQ(check.info(), " Game Link $LinkId progress == $Target");
    // Both variables are missing, but only the link id is reported: it is tested first and ends
    // the check. The total of two errors at the end confirms one per failed check.
    EXPECT_FALSE(Check(check));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "CheckGameLinkProgress Error: GameLinkId is null"));
    // The variable is added after the parameter was bound, and the name is still found on the next
    // check.
    bb.AddVariable<int>("LinkId", 3);
    EXPECT_FALSE(Check(check));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "CheckGameLinkProgress Error: TargetProgress is null"));
    bb.AddVariable<EGameLinkProgress>("Target", EGameLinkProgress::NotPrepared);
    EXPECT_TRUE(Check(check));
    EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
}

TEST_F(GameLinkTaskTest, PrepareActionMarksTheLinkAndKeepsRunning) {
    PrepareGameLevel prepare;
    prepare.GameLinkId = 5;
    // The mark is made during Execute, yet the action reports Running, so it doesn't finish by
    // itself. Without a link id it reports Failure instead.
    EXPECT_EQ(prepare.Execute(nullptr, &bb), engine::Status::Running);
    EXPECT_EQ(GameLinkStatus::GetProgress(5), EGameLinkProgress::Prepared);
    EXPECT_EQ(Stored("GameLinkStatusMap"),
              R"({"5":{"id":5,"prerequisiteMet":true,"hasEffected":false,"lastEffected":"0001-01-01T00:00:00"}})");

    PrepareGameLevel unset;
    EXPECT_EQ(unset.Execute(nullptr, &bb), engine::Status::Failure);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "PrepareGameLevel Error: GameLinkId is null"));
}

TEST_F(GameLinkTaskTest, AchievementConditionIsFalseUntilStartUpHasFinished) {
    // The achievement is already reached, so only the start-up flag can make the first check
    // false.
    SetStatus("L001_A0", 100.0f, true);
    CheckAchievementStatus check;
    check.AchievementKey = std::string("L001_A0");
    EXPECT_FALSE(Check(check));
    Codes::GameInit::MarkInitialized();
    EXPECT_TRUE(Check(check));
}

TEST_F(GameLinkTaskTest, AchievementConditionTestsProgressOrAchieved) {
    Codes::GameInit::MarkInitialized();
    // checkProgress picks the member that decides: progress against the target when true, the
    // achieved flag when false. The other member must then have no influence.
    struct Case {
        bool checkProgress;
        float progress;
        bool achieved;
        bool expected;
    };
    // With checkProgress on, 99.9 is below 100 and fails even though achieved is true. With it
    // off, a progress of 0 passes because achieved is true.
    const std::vector<Case> cases = {
        {true, 100.0f, false, true},   // progress exactly at the target
        {true, 99.9f, true, false},    // just below, whatever achieved says
        {true, 150.0f, false, true},
        {false, 100.0f, false, false}, // not achieved
        {false, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SetStatus("L073_A1", c.progress, c.achieved);
        CheckAchievementStatus check;
        check.AchievementKey = std::string("L073_A1");
        check.CheckProgress = c.checkProgress;
        // The target is never set here, so the rows above rest on this default.
        EXPECT_EQ(check.TargetProgress, 100.0f);
        EXPECT_EQ(Check(check), c.expected) << c.checkProgress << " " << c.progress << " " << c.achieved;
    }
    // A key with no record makes the condition false.
    CheckAchievementStatus unknown;
    unknown.AchievementKey = std::string("L999_A9");
    EXPECT_FALSE(Check(unknown));
}

TEST_F(GameLinkTaskTest, TheAchievementAssetsKeyWinsAndIsWrittenToTheKeyParameter) {
    Codes::GameInit::MarkInitialized();
    // Both records have progress 0 and differ only in achieved, so the answer tells which of the
    // two keys was used.
    SetStatus("L010_A2", 0.0f, true);
    SetStatus("L011_A0", 0.0f, false);
    auto item = std::make_shared<AchievementInfoItem>();
    item->key = "L010_A2";
    bb.AddVariable<std::string>("Key", "L011_A0");
    CheckAchievementStatus check;
    check.AchievementInfo = item;
    check.AchievementKey = engine::BBParameter<std::string>::Bound("Key");
    // The check also writes the asset's key through the bound parameter, so the blackboard
    // variable changes from L011_A0 to L010_A2.
    EXPECT_TRUE(Check(check));
    EXPECT_EQ(bb.GetValue<std::string>("Key"), "L010_A2");

    // Without an asset the key keeps the value it has.
    bb.SetValue<std::string>("Key", "L011_A0");
    // An empty pointer stands for no asset. The check then uses L011_A0, which is not achieved,
    // and answers false.
    check.AchievementInfo = std::shared_ptr<AchievementInfoItem>();
    EXPECT_FALSE(Check(check));
    EXPECT_EQ(bb.GetValue<std::string>("Key"), "L011_A0");
}

}  // namespace
}  // namespace linking_test
