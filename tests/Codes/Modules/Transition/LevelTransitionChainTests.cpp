// The level transition along the level table: a next scene the game does not hold is passed over
// to the first scene in story order that it holds, with one Info line naming what is passed; a
// chain that reaches no held scene is refused with the error line and the level stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/FlowMachine/LevelTableForTests.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

using Codes::Modules::Transition::LevelTransitionManager;

// One row of the table-driven test: the level table to install, the two arguments of the call and
// what must come back. Each entry of rows pairs a scene with the one that follows it, so the
// entries together spell out the chain to walk.
struct ChainCase {
    const char* name;
    std::vector<std::tuple<int, std::string, std::string>> rows;
    const char* from;
    const char* asked;
    const char* arrives;  // "" when the transition is refused
    // This is matched as a substring, so a case may give the whole line or just the part that
    // names the scenes passed.
    const char* infoLine;  // "" when nothing is passed over
};

class LevelTransitionChain : public ::testing::TestWithParam<ChainCase> {
protected:
    // ConfigTables is static and outlives the test, so the earlier pointer is held here and put
    // back in TearDown; otherwise the rows of one case would still be in force for later tests.
    void SetUp() override { tables_ = Codes::Modules::Loader::AssetsLoader::ConfigTables; }
    void TearDown() override { Codes::Modules::Loader::AssetsLoader::ConfigTables = tables_; }
    std::shared_ptr<const cfg::Tables> tables_;
};

TEST_P(LevelTransitionChain, GoesOnToTheFirstSceneTheGameHolds) {
    const ChainCase& c = GetParam();
    // The expected routes hold only while L001 and L002 are registered and the scenes to be passed
    // over are not. The check is fatal, so a change in the registered scenes shows up here and not
    // as a puzzling wrong route.
    ASSERT_TRUE(engine::SceneRegistry::Has("L001") && engine::SceneRegistry::Has("L002"));
    ASSERT_FALSE(engine::SceneRegistry::Has("L097") || engine::SceneRegistry::Has("L098") ||
                 engine::SceneRegistry::Has("L099") || engine::SceneRegistry::Has("L105") || engine::SceneRegistry::Has("L109"));
    LevelTableForTests::UseLevelTable(c.rows);
    engine::LogCapture log;
    EXPECT_EQ(LevelTransitionManager::NextSceneInTheGame(c.from, c.asked), c.arrives);
    const auto infos = log.Texts(engine::LogType::Info);
    // An empty string has its terminator as first character, so this is false for the cases that
    // expect silence.
    if (*c.infoLine) {
        // A fatal check, because infos[0] is read next and must exist.
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_NE(infos[0].find(c.infoLine), std::string::npos) << infos[0];
        // Leaving out the first letter catches both "Warning" and "warning".
        EXPECT_EQ(infos[0].find("arning"), std::string::npos) << "an Info line reads as what it is";
    } else {
        // The message after << is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(infos.empty()) << infos.front();
    }
    // This holds for the refused cases too: the lookup answers with an empty name and logs
    // nothing, and the error line comes from TransitLevel.
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0u);
}

// Three missing scenes are listed one by one, while five, L105 to L109, are given by count and
// ends. The last two cases must end with an empty name and not loop: L097 and L098 point at each
// other, and L097 leads back to L001, which is held but is the level being left.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelTransitionChain,
    ::testing::Values(
        ChainCase{"AHeldSceneIsTheNextOne", {{10001, "L001", "L002"}}, "L001", "L002", "L002", ""},
        ChainCase{"OneSceneMissing",
                  {{10001, "L001", "L097"}, {10097, "L097", "L002"}},
                  "L001", "L097", "L002",
                  "LevelTransition: L001 goes on to L002, past L097, which the game does not hold"},
        ChainCase{"ThreeScenesMissing",
                  {{10001, "L001", "L097"}, {10097, "L097", "L098"}, {10098, "L098", "L099"}, {10099, "L099", "L002"}},
                  "L001", "L097", "L002", "past L097, L098 and L099, which"},
        ChainCase{"ManyScenesMissingAreNamedByTheirEnds",
                  {{10001, "L001", "L105"},
                   {10105, "L105", "L106"},
                   {10106, "L106", "L107"},
                   {10107, "L107", "L108"},
                   {10108, "L108", "L109"},
                   {10109, "L109", "L002"}},
                  "L001", "L105", "L002", "past the 5 levels L105 to L109, which"},
        ChainCase{"TheTableEndsBeforeAHeldScene", {{10001, "L001", "L097"}, {10097, "L097", "L098"}}, "L001", "L097", "", ""},
        ChainCase{"ASceneWithNoRow", {{10001, "L001", "L002"}}, "L001", "L097", "", ""},
        ChainCase{"TheChainGoesRound",
                  {{10001, "L001", "L097"}, {10097, "L097", "L098"}, {10098, "L098", "L097"}},
                  "L001", "L097", "", ""},
        ChainCase{"TheChainComesBackToTheLevelItLeaves",
                  {{10001, "L001", "L097"}, {10097, "L097", "L001"}},
                  "L001", "L097", "", ""}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

class LevelTransitionRefusal : public ::testing::Test {
protected:
    void SetUp() override { tables_ = Codes::Modules::Loader::AssetsLoader::ConfigTables; }
    void TearDown() override {
        Codes::Modules::Loader::AssetsLoader::ConfigTables = tables_;
        // The hand-over asked for here names no real level; later tests start from none.
        if (auto* manager = LevelTransitionManager::InstanceOrNull()) {
            manager->lastCurrentSceneId.clear();
            manager->lastNextSceneId.clear();
        }
    }
    std::shared_ptr<const cfg::Tables> tables_;
};

// The refusal keeps its error line, naming the scene that was asked for.
TEST_F(LevelTransitionRefusal, ANextSceneNoHeldSceneFollowsIsRefusedWithAnError) {
    // L097 leads to L098, which has no row of its own, so the walk ends without a held scene.
    LevelTableForTests::UseLevelTable({{10001, "L001", "L097"}, {10097, "L097", "L098"}});
    engine::LogCapture log;
    // Forget() drops the returned task, so the checks below rely on the refusal being complete by
    // the time the call returns.
    LevelTransitionManager::Instance()->TransitLevel("L001", "L097").Forget();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LevelTransition: there is no scene named L097; L001 stays"));
    EXPECT_FALSE(LevelTransitionManager::Instance()->IsTransiting());
}

}  // namespace
