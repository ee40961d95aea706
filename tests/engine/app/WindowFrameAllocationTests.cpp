// A steady frame as the game plays it in a window (events pumped, the engine's frame, the drawn
// frame, the present) under an X server of its own, in scenes whose engine frame allocates
// nothing: no allocation in the engine's or the game's code nor in SDL's drawing, and in the
// libraries below the present at most two a frame: libxcb reads the server's report that a
// picture was shown into a block of its own, and the reply of the round trip made when the
// buffer to write is still being read by the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"
#include "support/XvfbServer.h"
#include "support/TestPaths.h"

TEST(WindowedFrameAllocation, ASteadyWindowedFrameAllocatesOnlyThePresentsReports) {
    testing_support::Xvfb server;
    std::string why;
    const std::string display = server.Start(why);
    if (display.empty()) GTEST_SKIP() << why;
    setenv("DISPLAY", display.c_str(), 1);
    for (const char* scene : {"L000GameStart", "L003", "L010", "L025", "L035"}) {
        SCOPED_TRACE(scene);
        engine::LogCapture quiet;
        engine::EngineConfig config;
        config.headless = false;
        config.hasSeed = true;
        config.seed = 1;
        engine::HeadlessEngine e(config);
        engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        engine::Window window;
        engine::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        ASSERT_TRUE(window.Open(e.engine(), options));
        engine::Screen::SetResolution(1280, 720, false);
        engine::SceneManager::LoadSceneNow(scene);
        e.step(1);
        if (auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>())
            Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        auto frame = [&] {
            window.PumpEvents();
            e.step(1);
            engine::FrameRender::Render();
            window.Present();
        };
        for (int i = 0; i < 300; ++i) frame();  // five seconds in
        window.WaitForPresent();
        constexpr int kFrames = 10;
        long long counted = 0;
        {
            testing_support::AllocationScope frames;
            for (int i = 0; i < kFrames; ++i) frame();
            counted = frames.count();
        }
        window.WaitForPresent();
        // Two a frame is the steady figure (the server's "picture shown" report and the reply of the
        // round trip). On a loaded machine the server's reports arrive in more pieces (21 over 10
        // frames was seen under a full test run), so the bound leaves one more a frame; the game's
        // own drawing allocates nothing (the drawn-frame test holds it at 0).
        EXPECT_LE(counted, 3 * kFrames) << "allocations over " << kFrames << " windowed frames";
        window.Close();
    }
    unsetenv("DISPLAY");
}
