#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

namespace test_split_frame_tests {

using engine::Color;
using engine::Color32;

namespace {

// 640 x 360 through an orthographic size of 5: 36 pixels a unit, the origin at (320, 180).
Color32 At(float x, float y) {
    int px = static_cast<int>(std::floor(320 + x * 36)), py = static_cast<int>(std::floor(180 + y * 36));
    return Color32(engine::Graphics::ScreenBuffer()->DevicePixel(px, py));
}

void ExpectColor(const Color32& got, const Color& want, const std::string& what) {
    Color32 w(want);
    EXPECT_NEAR(got.r, w.r, 3) << what;
    EXPECT_NEAR(got.g, w.g, 3) << what;
    EXPECT_NEAR(got.b, w.b, 3) << what;
}

}  // namespace

// The split frame as drawn: each panel shows its own content only inside its mask, the gutter
// and the outside show the background, the outline is drawn; a stencil flip swaps the contents.
TEST(TestSplitFrame, EachPanelShowsItsOwnContent) {
    engine::HeadlessEngine e;
    engine::Screen::SetResolution(640, 360, false);
    engine::SceneManager::LoadSceneNow("TestSplitFrame");
    e.step(180);  // 3 s: the split and the resize are over
    auto* frame = engine::GameObject::Find("FrameOutlineGroup")->GetComponent<FrameOutlineGroupControl>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->NeedToUpdate());
    EXPECT_FLOAT_EQ(frame->clipValue, 0.62f);
    EXPECT_FLOAT_EQ(frame->width, 16.4f);
    // The gutter crosses y = 0 between x = 2.16 and 2.58.
    FrameOutlineGroupControl::Geometry g = frame->geometry();
    EXPECT_NEAR(g.leftOffset, 2.15976f, 1e-3f);
    EXPECT_NEAR(g.rightOffset, 2.58355f, 1e-3f);
    engine::FrameRender::Render();

    const Color background(0.96f, 0.95f, 0.9f, 1);
    const Color wall = engine::DrawContext::PlaceholderColor("Bedroom wall");
    const Color sky = engine::DrawContext::PlaceholderColor("Street sky");
    ExpectColor(At(-3, 0), wall, "the left panel shows the room");
    ExpectColor(At(5, 1), sky, "the right panel shows the street");
    ExpectColor(At(2.37f, 0), background, "the gutter");
    ExpectColor(At(0, 4.6f), background, "above the frame, where the contents reach but no mask is");
    ExpectColor(At(-8.7f, 0), background, "left of the frame");
    Color32 edge = At(0, 4.2f);
    EXPECT_LT(edge.r, 60) << "the frame's top edge is outlined";

    frame->FlipMaskMeshStencil(true);
    engine::FrameRender::Render();
    ExpectColor(At(-3, 0), sky, "flipped: the street on the left");
    ExpectColor(At(5, 1), wall, "flipped: the room on the right");
    ExpectColor(At(2.37f, 0), background, "flipped: the gutter");
}

}  // namespace test_split_frame_tests
