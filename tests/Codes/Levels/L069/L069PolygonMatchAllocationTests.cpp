// Level "L069"'s territory game in its polygon form ("L069_polygon"): a steady step of a running
// match (the bot out on its trail, both runners sampled, the crossings walked, the countdown and
// the share bars) allocates nothing, within one shown second of the countdown. A capture or a
// boundary crossing builds a new zone polygon and may: the frames counted hold neither. Drawing
// those frames, the bot's trail a point longer now and then, allocates nothing either. This
// executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Levels/L069/L069Loaded.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

TEST(L069PolygonMatchAllocationTest, ASteadyFrameOfAMatchAllocatesNothingSteppedOrDrawn) {
    using namespace Codes::Levels::L069;
    engine::LogCapture quiet;
    // The bot steers by the shared random numbers: seeded, its second trail is out at the frames
    // counted on every run.
    engine::Random::InitState(1);
    engine::HeadlessEngine e;
    auto* model = testing_support::LoadL069(e, "L069_polygon");
    ASSERT_NE(model, nullptr);
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    auto* manager = engine::FindObjectOfType<Container::ViewController::PaperIOGameManager>();
    ASSERT_NE(manager, nullptr);
    auto* bot = engine::FindObjectOfType<Container::ViewController::PaperIO::PaperIOBotController>();
    ASSERT_NE(bot, nullptr);
    // Past the camera's zoom onto the field (two seconds: each new scale rasterises the display's
    // glyphs and stand-in pictures afresh), past the bot's first capture, and out again on his
    // second trail, just after the countdown has shown 00:26 (from 26.5 s left).
    for (int i = 0; i < 212; ++i) {
        e.step(1);
        engine::FrameRender::Render();
    }
    ASSERT_TRUE(manager->isRunning);
    ASSERT_FALSE(bot->facade->InsideHome());
    const auto trail = bot->line->Points().size();
    long stepped = 0, drawn = 0;
    for (int i = 0; i < 40; ++i) {
        {
            testing_support::AllocationScope one;
            e.step(1);
            stepped += one.count();
        }
        testing_support::AllocationScope draw;
        engine::FrameRender::Render();
        drawn += draw.count();
    }
    EXPECT_EQ(stepped, 0) << "allocations over 40 steps of the match";
    EXPECT_EQ(drawn, 0) << "allocations over 40 drawn frames of the match (the bot's trail growing)";
    EXPECT_GT(bot->line->Points().size(), trail) << "the bot's trail grew over the frames counted";
}
