// Whole level frames drawn with large pictures on the CPU stage (copied or blended on the
// workers, kept from one frame to the next) and large rectangles of one colour against the same
// frames drawn by the device alone. The CPU stage blends and fills as the device does, byte for
// byte; only the filtering of a stretched picture is its own (the engine's bilinear sample
// against the device's stretch, up to 4 steps apart along colour edges). Drawing a frame again
// from the kept pictures gives the very same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

// Drawn with at most `workers` worker threads; with `onDevice`, every large picture is the device's.
std::vector<uint32_t> DrawFrame(int workers, bool onDevice = false) {
    DrawContext::SetCpuPictures(!onDevice);
    parallel::SetWorkerLimit(workers);
    FrameRender::Render();
    parallel::SetWorkerLimit(1000);  // back to the machine's default
    DrawContext::SetCpuPictures(true);
    return Graphics::ScreenBuffer()->CpuWords();
}

struct Difference {
    int largest = 0;      // the largest difference of one channel
    long long over = 0;   // pixels with a channel more than 1 apart
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
        d.largest = std::max(d.largest, most);
        d.over += most > 1;
    }
    return d;
}

}  // namespace

TEST(LevelFramePictures, FramesDrawnOnTheCpuStageAreTheDevicesFrames) {
    struct Moment {
        const char* scene;
        int frames;  // engine frames after the level's introduction
        int width = 1280, height = 720;
    };
    // L017 and L037 draw their panels' contents, stand-ins and pictures of one colour, in
    // stencilled runs whose layer is the CPU stage's; L025 its carousel's cards in a sprite-masked
    // run (at 1080 lines the cards' stand-ins are drawn in parts, their corners by the device).
    for (const Moment& m : {Moment{"L002", 300}, Moment{"L002", 1200}, Moment{"L004", 300}, Moment{"L004", 1500},
                            Moment{"L017", 30}, Moment{"L017", 480}, Moment{"L037", 210}, Moment{"L037", 840},
                            Moment{"L025", 300}, Moment{"L025", 420, 1920, 1080}, Moment{"BenchCrowd1000", 2}}) {
        SCOPED_TRACE(::testing::Message() << m.scene << " after " << m.frames << " frames at " << m.width << "x" << m.height);
        LogCapture quiet;
        Tests::Levels::FreshContainers fresh;  // none of the scene's containers outlives its engine
        HeadlessEngine e;
        Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
        Screen::SetResolution(m.width, m.height, false);
        SceneManager::LoadSceneNow(m.scene);
        e.step(1);
        if (auto* flow = FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>())
            Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
        e.step(m.frames);
        const std::vector<uint32_t> device = DrawFrame(0, true);
        const std::vector<uint32_t> sampled = DrawFrame(1000);
        const std::vector<uint32_t> kept = DrawFrame(1000);
        const std::vector<uint32_t> alone = DrawFrame(0);  // the CPU stage on the drawing thread alone
        ASSERT_EQ(device.size(), sampled.size());
        // These frames stretch no picture: every large picture of theirs is drawn one texel a
        // pixel, and the rest are rectangles of one colour, so the frames are the device's to the
        // bit. (A stretched picture may differ by up to 4 steps along its colour edges.)
        const Difference againstDevice = Compare(device, sampled);
        EXPECT_EQ(againstDevice.largest, 0) << againstDevice.over << " pixels more than a step apart";
        const Difference againstSampled = Compare(sampled, kept);
        EXPECT_EQ(againstSampled.largest, 0) << againstSampled.over << " pixels differ";
        const Difference withoutWorkers = Compare(device, alone);
        EXPECT_EQ(withoutWorkers.largest, 0) << withoutWorkers.over << " pixels more than a step apart with no workers";
    }
}

