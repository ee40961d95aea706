#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Color;

namespace {

// 640 x 360 through an orthographic size of 3.6: 50 pixels a unit, the origin at (320, 180).
Color At(float x, float y) {
    int px = static_cast<int>(std::floor(320 + x * 50)), py = static_cast<int>(std::floor(180 + y * 50));
    return engine::Graphics::ScreenBuffer()->DevicePixel(px, py);
}

// The paper background, darkened or not by the vignette: a light, nearly grey colour.
bool IsBackground(const Color& c) {
    return c.r > 0.5f && std::fabs(c.r - c.g) < 0.06f && std::fabs(c.g - c.b) < 0.1f;
}

}  // namespace

// The board as drawn after its values settled (one second): each tile shows its effect.
TEST(TestEffects, EachTileShowsItsEffect) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    engine::SceneManager::LoadSceneNow("TestEffects");
    e.step(70);
    engine::FrameRender::Render();
    // The fill (disc at (-5, 1.7)) has grown to three quarters, clockwise from up: its upper
    // left quarter is still empty.
    EXPECT_GT(At(-4.6f, 1.3f).g, 0.5f);
    EXPECT_LT(At(-4.6f, 1.3f).r, 0.4f);
    EXPECT_TRUE(IsBackground(At(-5.4f, 2.1f)));
    // The figure at (-2.5, 1.7) is cut above 1.95: its body shows, its head does not.
    EXPECT_FALSE(IsBackground(At(-2.5f, 1.2f)));
    EXPECT_TRUE(IsBackground(At(-2.5f, 2.3f)));
    // The eyelids at (0, 1.7) leave a gap around the eye's middle.
    EXPECT_GT(At(0.6f, 1.7f).b, 0.9f);                    // the white of the eye
    EXPECT_LT(At(0.6f, 2.3f).b, 0.7f);                    // the upper lid
    // The liquid at (2.5, -1.3) is one wine-coloured surface.
    const Color wine = At(2.5f, -1.5f);
    EXPECT_GT(wine.r, wine.g + 0.2f);
    // The vignette darkens the corners, not the centre.
    EXPECT_TRUE(IsBackground(At(0, 0.2f)));
    EXPECT_LT(At(-6.35f, -3.55f).r, At(0, 0.2f).r - 0.15f);
}

// The board drawn with the renderer's worker threads and without them, under a blur as well:
// every pixel is the same, whichever thread drew it.
TEST(TestEffects, WorkerThreadsDrawTheSamePixelsAsOneThread) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    engine::SceneManager::LoadSceneNow("TestEffects");
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->Add<engine::postfx::BoxBlur>().amount = 0.7f;
    engine::GameObject::Create("Blur").AddComponent<engine::postfx::Volume>().SetProfile(profile);
    e.step(70);
    auto frame = [] {
        engine::FrameRender::Render();
        const auto& screen = *engine::Graphics::ScreenBuffer();
        std::vector<Color> pixels;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) pixels.push_back(screen.DevicePixel(x, y));
        return pixels;
    };
    engine::parallel::SetWorkerLimit(0);
    const std::vector<Color> alone = frame();
    engine::parallel::SetWorkerLimit(7);
    if (engine::parallel::WorkerCount() == 0) GTEST_SKIP() << "one core: the renderer has no workers";
    const std::vector<Color> threaded = frame();
    ASSERT_EQ(alone.size(), threaded.size());
    int differing = 0;
    for (size_t i = 0; i < alone.size(); ++i)
        if (alone[i].r != threaded[i].r || alone[i].g != threaded[i].g || alone[i].b != threaded[i].b ||
            alone[i].a != threaded[i].a)
            ++differing;
    EXPECT_EQ(differing, 0) << "of " << alone.size() << " pixels";
}
