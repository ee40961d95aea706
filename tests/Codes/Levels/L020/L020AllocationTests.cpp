// The bath with its water running: the stream, its hits on Adam and the tub, the drifting
// temperature and the faucet's per-frame work add no allocation to an engine frame. (A level's
// frame in this harness, without the start-up, is not free of allocations of its own, so the
// frames with the water running are measured against the same frames with the water off.) This
// executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L020/Container/ViewController/BathWaterControllers.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"
#include "support/TestPaths.h"

TEST(L020AllocationTest, TheRunningWaterAddsNoAllocationToAFrame) {
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("L020");
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(240);  // "Interaction", and the first split has slid in: the water shows
    auto* faucet = engine::FindObjectOfType<Codes::Levels::L020::Container::ViewController::FaucetController>();
    ASSERT_NE(faucet, nullptr);
    ASSERT_TRUE(faucet->isInInteraction);
    // The handle at 40 degrees: the water runs at strength 0.44, onto Adam and the tub.
    faucet->faucetHandler->SetEulerAngles({0, 0, 40.0f});
    faucet->SetWaterFlow(40.0f / 90.0f);
    e.step(120);  // the stream fully formed
    ASSERT_TRUE(faucet->isWaterFlowing);
    ASSERT_GT(faucet->waterParticleSystem->particleCount(), 5);
    long long running = 0;
    {
        testing_support::AllocationScope frames;
        e.step(30);
        running = frames.count();
    }
    faucet->SetWaterFlow(0.0f);
    e.step(120);  // the last drops gone
    ASSERT_EQ(faucet->waterParticleSystem->particleCount(), 0);
    testing_support::AllocationScope frames;
    e.step(30);
    EXPECT_EQ(running, frames.count()) << "allocations over 30 frames with the water running, and with it off";
}
