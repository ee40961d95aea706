// Level "L069"'s territory game in its texture form: a steady frame of a running match (both
// runners moving, trails painted and the texture uploaded, the countdown, the share bars'
// tweens, the boss's turn) allocates nothing, stepped and drawn, within one shown second of the
// countdown (a new second lays its text out again, which the text's shaping does on the heap).
// This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "Codes/Levels/L069/L069Loaded.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

TEST(L069TerritoryMatchAllocationTest, ASteadyFrameOfAMatchAllocatesNothing) {
    using namespace Codes::Levels::L069;
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    auto* model = testing_support::LoadL069(e);
    ASSERT_NE(model, nullptr);
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    e.step(120);  // two seconds in: the runners are free, the boss is out laying his trail
    auto* game = engine::FindObjectOfType<Container::ViewController::PaperIOController>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Running());
    // To 27.4 s left: the countdown shows 00:27 (from 27.5 s) until 26.5 s.
    for (int i = 0; i < 36; ++i) {
        e.step(1);
        engine::FrameRender::Render();
    }
    testing_support::AllocationScope frames;
    for (int i = 0; i < 10; ++i) {
        e.step(1);
        engine::FrameRender::Render();
    }
    EXPECT_TRUE(game->isCanvasDirty) << "the trail is being painted and uploaded";
    EXPECT_EQ(frames.count(), 0) << "allocations over 10 frames of the match";
}
