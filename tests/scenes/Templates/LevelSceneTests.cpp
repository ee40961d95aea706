// The level scenes' shared template, seen through the levels built on it: every level shows its
// title in the frame's top-left corner and its page number in the bottom-right one, inside the
// frame's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/Templates/LevelScene.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "support/BuiltScenes.h"
#include "support/CaseName.h"

namespace {

class LevelTextsPlacementTest : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<std::string> {};

struct Box {
    float left, bottom, right, top;
};

// A world text's visible characters in its camera's space (the texts are below the camera).
Box InCameraSpace(engine::WorldText& text, const engine::Transform& camera) {
    const engine::Bounds b = text.localBounds();
    const engine::Vector3 lo = camera.InverseTransformPoint(text.transform().TransformPoint(b.min()));
    const engine::Vector3 hi = camera.InverseTransformPoint(text.transform().TransformPoint(b.max()));
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

TEST_P(LevelTextsPlacementTest, TitleAndPageSitInsideTheFrameCorners) {
    const std::string level = GetParam();
    LoadLevel(level);
    StepSeconds(2.0);  // the title has slid in and the frame is widened
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* frame = camera->GetComponentInChildren<FrameOutlineGroupControl>();
    ASSERT_NE(frame, nullptr);
    engine::Transform* titleObject = camera->transform().Find("LevelTitle/TitleLocator/LevelTitleText");
    engine::Transform* pageObject = camera->transform().Find("PageText");
    ASSERT_TRUE(titleObject && pageObject);
    auto* title = titleObject->gameObject().GetComponent<engine::WorldText>();
    auto* page = pageObject->gameObject().GetComponent<engine::WorldText>();
    ASSERT_TRUE(title && page);
    ASSERT_FALSE(title->text().empty()) << "the level's title is shown";
    ASSERT_FALSE(page->text().empty()) << "the level's page is shown";

    // The frame's rectangle in the camera's space: its size times its scale (the zoom follower
    // scales the frame and the texts alike while a virtual camera zooms, as L002's opening does).
    const engine::Vector3 c = frame->transform().localPosition();
    const engine::Vector3 scale = frame->transform().localScale();
    const float fw = frame->width * scale.x, fh = frame->height * scale.y;
    const Box f{c.x - fw / 2, c.y - fh / 2, c.x + fw / 2, c.y + fh / 2};
    const float edge = 0.15f * scale.x;  // the outline's line width
    const Box t = InCameraSpace(*title, camera->transform());
    const Box p = InCameraSpace(*page, camera->transform());
    SCOPED_TRACE(level + " title \"" + title->text() + "\" [" + std::to_string(t.left) + ", " + std::to_string(t.bottom) +
                 ", " + std::to_string(t.right) + ", " + std::to_string(t.top) + "], page [" + std::to_string(p.left) + ", " +
                 std::to_string(p.bottom) + ", " + std::to_string(p.right) + ", " + std::to_string(p.top) + "], frame [" +
                 std::to_string(f.left) + ", " + std::to_string(f.bottom) + ", " + std::to_string(f.right) + ", " +
                 std::to_string(f.top) + "]");
    for (const Box& b : {t, p}) {
        EXPECT_GT(b.left, f.left + edge);
        EXPECT_LT(b.right, f.right - edge);
        EXPECT_GT(b.bottom, f.bottom + edge);
        EXPECT_LT(b.top, f.top - edge);
    }
    // In the corners: within a tenth of the frame's size of the edges they hang from.
    const float nearX = fw * 0.1f;
    const float nearY = fh * 0.1f;
    EXPECT_LT(t.left - f.left, nearX);
    EXPECT_LT(f.top - t.top, nearY);
    EXPECT_LT(f.right - p.right, nearX);
    EXPECT_LT(p.bottom - f.bottom, nearY);
    EXPECT_LT(t.right, c.x + fw * 0.4f) << "the title stays in the frame's left part";
    EXPECT_GT(p.left, c.x) << "the page number stays in the frame's right half";
}

// A painting stores every pixel as SetPixel would: runs of one colour (converted once), colours
// that differ by the least step or only in alpha, out-of-range and not-a-number channels, and a
// picture wider than high (rows laid the right way round).
engine::Color Patchwork(int x, int y, int w, int) {
    if (y == 0) return x < w / 2 ? engine::Color(0.2f, 0.4f, 0.6f, 1) : engine::Color(0.2f, 0.4f, 0.6f, 0.999f);
    if (y == 1) return engine::Color(std::nextafter(0.5f, 1.0f) * (x % 2), 0.5f, -0.3f, 1.7f);
    if (y == 2 && x == 3) return engine::Color(std::nanf(""), 0.1f, 0.9f, 1);
    return engine::Color(static_cast<float>(x / 3) / w, static_cast<float>(y) / 7.0f, 0.25f, 1);
}

TEST(PaintedPicture, StoresEachPixelAsSetPixelDoes) {
    engine::HeadlessEngine e;
    constexpr int kW = 11, kH = 5;
    const auto painted = Scenes::Templates::PaintedPicture("patchwork", kW, kH, Patchwork);
    engine::Texture2D plain(kW, kH, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) plain.SetPixel(x, y, Patchwork(x, y, kW, kH));
    ASSERT_EQ(painted->width(), kW);
    ASSERT_EQ(painted->height(), kH);
    EXPECT_EQ(painted->name, "patchwork");
    const std::vector<engine::Color32> got = painted->GetPixels32(), want = plain.GetPixels32();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i] == want[i]) << "(" << i % kW << ", " << i / kW << ")";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTextsPlacementTest, ::testing::ValuesIn(testsupport::PlayedLevels()),
                         testsupport::PrintedName{});

}  // namespace
