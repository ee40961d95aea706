// Level "L069"'s office run drawn: a steady frame of the run's view (the run's camera drawing
// the course in perspective into its picture, the frame showing it in the right panel) allocates
// nothing. This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

TEST(L069OfficeRunDrawAllocationTest, ASteadyFrameOfTheRunsViewAllocatesNothing) {
    using namespace Codes::Levels::L069;
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("L069");
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(200);
    auto* model = Container::DailyMeetingContainer::LiveModel();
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
