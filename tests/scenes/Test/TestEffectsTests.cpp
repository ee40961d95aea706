#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Screen.h"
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
    engine::Graphics::RenderFrame();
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
