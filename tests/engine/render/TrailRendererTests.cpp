#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

TEST(TrailRenderer, RecordsWhileEmittingStopsWhenOffAndEmptiesAfterItsTime) {
    HeadlessEngine e;  // 60 frames a second
    auto& go = GameObject::Create("Pen");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.05f);
    // Moving 0.1 a frame: one point a frame, the oldest first.
    for (int i = 0; i < 10; ++i) {
        go.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        e.step();
    }
    ASSERT_EQ(trail.positionCount(), 10);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0));
    EXPECT_NEAR(trail.GetPosition(9).x, 0.9f, 1e-6f);
    EXPECT_NEAR(trail.AgeOf(0), 9.0f / 60.0f, 1e-4f);

    // Standing still adds nothing (closer than the minimum distance).
    e.step(2);
    EXPECT_EQ(trail.positionCount(), 10);

    // Emitting off: moving adds nothing, and every point drops off once it lived 0.5 s.
    trail.SetEmitting(false);
    std::vector<int> counts;
    for (int i = 0; i < 40; ++i) {
        go.transform().SetPosition({1.0f + 0.1f * static_cast<float>(i), 0, 0});
        e.step();
        counts.push_back(trail.positionCount());
    }
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i], counts[i - 1]) << "never grows";
    EXPECT_EQ(trail.positionCount(), 0);
    // The first point was made at frame 1 and lives 30 frames: gone in the 31st frame, the
    // last (frame 10) in the 40th.
    int emptyAt = 0;
    while (counts[static_cast<size_t>(emptyAt)] > 0) ++emptyAt;
    EXPECT_EQ(emptyAt + 13, 40) << "the last point lived exactly 0.5 s";

    // On again: points are added from the current position; a disabled trail adds none.
    trail.SetEmitting(true);
    e.step();
    EXPECT_EQ(trail.positionCount(), 1);
    trail.SetEnabled(false);
    go.transform().SetPosition({9, 9, 0});
    e.step();
    EXPECT_EQ(trail.positionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    std::vector<Vector3> out{{1, 1, 1}};
    EXPECT_EQ(trail.GetPositions(out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(TrailRenderer, DrawsAStripThatFades) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    auto& go = GameObject::Create("Tyre");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.SetTime(1.0f);
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.4f);
    trail.SetStartColor(Color::white());
    trail.SetEndColor(Color(1, 1, 1, 0));
    for (int i = 0; i <= 30; ++i) {
        go.transform().SetPosition({-0.9f + 0.06f * static_cast<float>(i), 0, 0});
        e.step();
    }
    cam.Render();
    Color32 head(target->DevicePixel(18, 10)), tail(target->DevicePixel(2, 10));
    EXPECT_GT(head.r, 200) << "the newest part is nearly opaque";
    EXPECT_LT(tail.r, head.r) << "older parts have faded";
    EXPECT_GT(tail.r, 0);
    EXPECT_EQ(Color32(target->DevicePixel(10, 16)).r, 0) << "outside the strip's width";
    Bounds b = trail.bounds();
    EXPECT_NEAR(b.min().x, -0.9f - 0.2f, 1e-4f) << "grown by half the width";
}
