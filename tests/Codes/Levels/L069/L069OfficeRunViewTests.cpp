// Level "L069"'s office run as the player sees it: the run's own perspective camera follows the
// runner through the course's cameras (the course's at each start, one for each move while it
// lasts), with Adam in its sight and the boss in sight only while he is close behind. (What the
// picture shows, and that the meeting's view keeps it out, the run's and the meeting's picture
// routes check.)
#include <gtest/gtest.h>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossRunningController.h"
#include "Codes/Levels/L069/Container/ViewController/OfficeRunGameController.h"
#include "Codes/Levels/L069/OfficeRunSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

namespace {

using namespace Codes::Levels::L069;
using Container::DailyMeetingContainer;
using Container::ViewController::BossRunningController;
using Container::ViewController::OfficeRunGameController;
using engine::Vector3;

class L069OfficeRunViewTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    Container::Model::DailyMeetingModel& Model() { return *DailyMeetingContainer::LiveModel(); }
    // The run starts as the boss starts it at the door: the control, then the split.
    OfficeRunSubActorController& StartRun() {
        Model().PlayerControlType.SetValue(EPlayerControlType::OfficeRun);
        Model().SplitScreenType.SetValue(ESplitScreenType::OfficeRunView);
        StepSeconds(0.1);
        return Find<OfficeRunSubActorController>();
    }
    // The camera drawing into a picture: the run's.
    engine::Camera& RunCamera() {
        for (auto* camera : engine::FindObjectsOfType<engine::Camera>())
            if (camera->targetTexture()) return *camera;
        throw std::runtime_error("L069 has no camera drawing into a picture");
    }
    engine::VirtualCamera* Live() { return RunCamera().GetComponent<engine::CameraBrain>()->ActiveVirtualCamera(); }
    // Whether a world point lies inside the run camera's view, in front of it.
    bool InSight(const Vector3& world) {
        const Vector3 v = RunCamera().WorldToViewportPoint(world);
        return v.z > 0.3f && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    }
};

// The course's camera takes over at each start; a jump and a slide each show their own while
// they last, and the course's comes back after them. Adam stays in sight all through, in the
// middle of the picture and in the lanes beside it.
TEST_F(L069OfficeRunViewTest, TheRunsCamerasFollowAdamThroughHisMoves) {
    auto& runner = StartRun();
    auto& course = Find<OfficeRunGameController>();
    StepSeconds(0.5);
    ASSERT_NE(Live(), nullptr);
    EXPECT_EQ(Live(), course.officeRunCamera.get()) << "the course's camera shows the run";
    const auto adam = [&] { return runner.adamVerticalRoot->position() + Vector3{0, 1.0f, 0}; };
    EXPECT_TRUE(InSight(adam()));
    const Vector3 start = runner.transform().position();
    StepSeconds(2.0);
    EXPECT_GT((runner.transform().position() - start).magnitude(), 15.0f) << "he runs on";
    EXPECT_TRUE(InSight(adam())) << "the camera runs with him";

    runner.OnStartPerformUp(true);
    StepSeconds(0.3);
    EXPECT_EQ(Live(), runner.jumpCamera.get());
    EXPECT_TRUE(InSight(adam())) << "in the air";
    StepSeconds(1.0);
    EXPECT_EQ(Live(), course.officeRunCamera.get()) << "landed";

    runner.OnStartPerformDown(true);
    StepSeconds(0.3);
    EXPECT_EQ(Live(), runner.slideCamera.get());
    EXPECT_TRUE(InSight(adam())) << "sliding";
    StepSeconds(1.0);
    EXPECT_EQ(Live(), course.officeRunCamera.get()) << "up again";

    for (bool left : {true, false, false}) {
        left ? runner.OnStartPerformLeft(true) : runner.OnStartPerformRight(true);
        StepSeconds(0.4);
        EXPECT_TRUE(InSight(adam())) << "in the lane at x " << runner.adamHorizontalRoot->localPosition().x;
    }
}

// Close behind after a stumble, the boss runs in sight between the camera and Adam; fallen back,
// he is out of it.
TEST_F(L069OfficeRunViewTest, TheBossIsInSightOnlyWhileHeIsCloseBehind) {
    StartRun();
    auto& boss = Find<BossRunningController>();
    Model().IsBossCatchingUp.SetValue(false);
    StepSeconds(1.0);
    const auto figure = [&] { return boss.bossSubRoot->position() + Vector3{0, 1.0f, 0}; };
    EXPECT_FALSE(InSight(figure())) << "fallen back";
    Model().IsBossCatchingUp.SetValue(true);
    StepSeconds(1.0);
    EXPECT_TRUE(InSight(figure())) << "close behind";
    const float toAdam = (Find<OfficeRunSubActorController>().transform().position() - RunCamera().transform().position()).magnitude();
    EXPECT_LT((figure() - RunCamera().transform().position()).magnitude(), toAdam) << "between the camera and Adam";
}

}  // namespace

// The run's camera draws only while the right panel shows some of the frame: off in the meeting,
// on once the opening split's mask covers some of the frame, off again once the split has closed it.
TEST_F(L069OfficeRunViewTest, TheRunsCameraDrawsOnlyWhileItsPanelShows) {
    auto& camera = RunCamera();
    EXPECT_FALSE(camera.enabled()) << "in the meeting the panel is closed";
    StartRun();
    StepSeconds(0.3);
    EXPECT_TRUE(camera.enabled()) << "the split is opening the run's panel";
    StepSeconds(1.2);
    EXPECT_TRUE(camera.enabled()) << "the run fills the frame";
    Model().SplitScreenType.SetValue(ESplitScreenType::MainView);
    StepSeconds(0.5);
    EXPECT_TRUE(camera.enabled()) << "the panel is still closing";
    StepSeconds(1.0);
    EXPECT_FALSE(camera.enabled()) << "the panel is closed again";
}

// Frame by frame through the split that closes the run's panel: every frame drawn with the run's
// camera off is the frame drawn with it on, pixel for pixel.
TEST_F(L069OfficeRunViewTest, FramesDrawnWithTheRunsCameraOffLookAsWithItOn) {
    engine::Screen::SetResolution(256, 144, false);
    auto& camera = RunCamera();
    StartRun();
    StepSeconds(1.5);
    Model().SplitScreenType.SetValue(ESplitScreenType::MainView);
    const auto frame = [] {
        engine::FrameRender::Render();
        auto screen = engine::Graphics::ScreenBuffer();
        std::vector<uint32_t> rows(static_cast<std::size_t>(screen->width() * screen->height()));
        screen->CopyUpright(rows.data(), screen->width() * 4);
        return rows;
    };
    int off = 0;
    for (int f = 0; f < 90; ++f) {
        StepSeconds(1.0 / 60.0);
        if (camera.enabled()) continue;
        ++off;
        const auto without = frame();
        camera.SetEnabled(true);
        const auto with = frame();
        camera.SetEnabled(false);
        EXPECT_TRUE(without == with) << "frame " << f << " of the closing split";
    }
    EXPECT_GT(off, 10) << "the camera is off once the panel has closed";
}
