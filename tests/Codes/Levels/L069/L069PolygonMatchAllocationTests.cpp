// Level "L069"'s territory game in its polygon form ("L069_polygon"): a steady step of a running
// match (the bot out on its trail, both runners sampled, the crossings walked, the countdown and
// the share bars) allocates nothing, within one shown second of the countdown. A capture or a
// boundary crossing builds a new zone polygon and may: the frames counted hold neither. (Drawing
// the two trails still allocates, about a dozen times a frame; that is not counted here.) This
// executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Levels/L069/L069Loaded.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

TEST(L069PolygonMatchAllocationTest, ASteadyStepOfAMatchAllocatesNothing) {
    using namespace Codes::Levels::L069;
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    auto* model = testing_support::LoadL069(e, "L069_polygon");
    ASSERT_NE(model, nullptr);
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    auto* manager = engine::FindObjectOfType<Container::ViewController::PaperIOGameManager>();
    ASSERT_NE(manager, nullptr);
    auto* bot = engine::FindObjectOfType<Container::ViewController::PaperIO::PaperIOBotController>();
    ASSERT_NE(bot, nullptr);
    // Out of his zone, his trail a few points long, before the countdown's next second.
    e.step(30);
    for (int i = 0; i < 40; ++i) {
        e.step(1);
        engine::FrameRender::Render();
    }
    ASSERT_TRUE(manager->isRunning);
    ASSERT_FALSE(bot->facade->InsideHome());
    const auto trail = bot->line->Points().size();
    long stepped = 0;
    for (int i = 0; i < 6; ++i) {
        {
            testing_support::AllocationScope one;
            e.step(1);
            stepped += one.count();
        }
        engine::FrameRender::Render();
    }
    EXPECT_EQ(stepped, 0) << "allocations over 6 steps of the match";
    EXPECT_GT(bot->line->Points().size(), trail) << "the bot's trail grew over the frames counted";
}
