// A story level's engine frame, once the level plays on its own ("Interaction" with no input),
// allocates nothing: its flow's state machine, timers, tweens and views run on what they hold.
// This executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

namespace {

class LevelFrameAllocation : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelFrameAllocation, ASteadyEngineFrameAllocatesNothing) {
    engine::LogCapture quiet;
    // Seeded as the level routes are: the levels' own random moments (a blink, a passing car)
    // fall in the same frames at every run.
    engine::EngineConfig config;
    config.hasSeed = true;
    config.seed = 1;
    engine::HeadlessEngine e(config);
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow(GetParam());
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(600);  // ten seconds in: the opening is over
    testing_support::AllocationScope frames;
    e.step(60);
    EXPECT_EQ(frames.count(), 0) << "allocations over 60 frames of " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameAllocation,
                         // The levels whose steady frame is free of allocations so far; the others still
                         // allocate in theirs (their frame outlines, views and timers) and join the
                         // list as each is made free.
                         ::testing::Values("L002", "L003", "L004", "L005", "L006", "L010", "L012", "L015", "L018", "L019", "L020", "L022", "L024", "L025", "L026", "L027", "L031", "L032", "L033"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
