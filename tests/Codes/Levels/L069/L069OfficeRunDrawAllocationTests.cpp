// Level "L069"'s office run drawn: a steady frame of the run's view (the run's camera drawing
// the course in perspective into its picture, the frame showing it in the right panel) allocates
// nothing. This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include "Codes/Levels/L069/L069Loaded.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

TEST(L069OfficeRunDrawAllocationTest, ASteadyFrameOfTheRunsViewAllocatesNothing) {
    using namespace Codes::Levels::L069;
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    auto* model = testing_support::LoadL069(e);
    ASSERT_NE(model, nullptr);
    model->PlayerControlType.SetValue(EPlayerControlType::OfficeRun);
    model->SplitScreenType.SetValue(ESplitScreenType::OfficeRunView);
    e.step(180);  // three seconds into the run, the split over
    for (int i = 0; i < 3; ++i) engine::FrameRender::Render();
    testing_support::AllocationScope drawing;
    for (int i = 0; i < 10; ++i) engine::FrameRender::Render();
    EXPECT_GT(engine::Graphics::lastFrameDrawCalls(), 100) << "the course is drawn";
    EXPECT_EQ(drawing.count(), 0) << "allocations over 10 drawn frames of the run";
}
