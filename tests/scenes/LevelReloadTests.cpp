// Every level loaded a second time in the same engine, as when the player comes back to it:
// what the first run left behind (its scene's colliders, bodies and pictures, now destroyed) is
// not read by the second, which plays and draws its frames as the first did.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/BuiltScenes.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

class LevelLoadedAgain : public ::testing::TestWithParam<std::string> {};

// Loads the level, gives its flow "Introduction" and plays `frames` frames, a frame drawn every
// half second.
void Play(HeadlessEngine& e, const std::string& scene, int frames) {
    SceneManager::LoadSceneNow(scene);
    e.step(1);
    auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr) << scene << " has no level flow";
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    for (int f = 0; f < frames; ++f) {
        e.step(1);
        if (f % 30 == 0) FrameRender::Render();
    }
}

// One case a level, so each runs (and times out) on its own. (A freed collider left on the 2D
// world's list of colliders to look at again crashed the first report of L003's second load.)
TEST_P(LevelLoadedAgain, PlaysAndDrawsItsFramesTheSecondTime) {
    const std::string scene = GetParam();
    engine::LogCapture quiet;
    Tests::Levels::FreshContainers fresh;  // none of the scene's containers outlives its engine
    EngineConfig config;
    config.seed = 1;
    config.hasSeed = true;
    HeadlessEngine e(config);
    Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    Screen::SetResolution(1280, 720, false);
    ASSERT_NO_FATAL_FAILURE(Play(e, scene, 600));
    ASSERT_NO_FATAL_FAILURE(Play(e, scene, 600));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), scene);
    Resources::Clear();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLoadedAgain, ::testing::ValuesIn(testsupport::BuiltLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
