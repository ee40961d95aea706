// Level "L084" with all four thought bubbles open over Adam's bed: the crying baby's rings of
// notes come every few seconds all through the night, so a ring goes out with the copies made
// at the start, which allocates nothing and makes no object. This executable counts every
// operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"
#include "Codes/Levels/L084/L084LevelFlow.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using namespace Codes::Levels::L084;

std::size_t ObjectCount() { return engine::FindObjectsOfType<engine::Transform>(true).size(); }

TEST(L084BubblesAllocation, ARingOfNotesInSteadyPlayAllocatesNothingAndMakesNoObject) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L084"));
    auto* flow = engine::FindObjectOfType<L084LevelFlow>();
    ASSERT_NE(flow, nullptr);
    for (int frames = 0; !flow->IsInState("Interaction") && frames < 60 * 10; ++frames) e.step(1);
    ASSERT_TRUE(flow->IsInState("Interaction"));
    Container::MidlifeCrisisContainerUser& user = *flow;
    for (auto game : {EMiniGame::Tightrope, EMiniGame::Snail, EMiniGame::Baby})
        user.Send<Container::Command::SwitchMiniGameStateCommand>(game, EMiniGameState::On);
    auto* spawner = engine::FindObjectOfType<Container::ViewController::NoteSpawnerController>();
    ASSERT_NE(spawner, nullptr);
    e.step(60 * 12);  // two rings out and gone
    const std::size_t objects = ObjectCount();
    for (int rings = 0; rings < 3; ++rings) {
        for (int frames = 0; spawner->noteSpawnTimer > 0.0f && frames < 60 * 6; ++frames) e.step(1);
        ASSERT_LE(spawner->noteSpawnTimer, 0.0f);
        testing_support::AllocationScope window;
        e.step(1);  // the ring goes out
        EXPECT_EQ(window.count(), 0) << "allocations in the frame of ring " << rings;
        EXPECT_GT(spawner->noteSpawnTimer, 4.0f) << "the ring went out";
        e.step(60);
    }
    EXPECT_EQ(ObjectCount(), objects) << "objects made by three rings of notes";
    for (int i = 0; i < 3; ++i) engine::FrameRender::Render();
    testing_support::AllocationScope redraws;
    for (int i = 0; i < 50; ++i) engine::FrameRender::Render();
    EXPECT_EQ(redraws.count(), 0) << "allocations over 50 redraws of the frame";
}

}  // namespace
