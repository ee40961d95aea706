#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Vector3;

namespace {

std::string Text(const std::vector<Vector3>& points) {
    std::string s;
    for (const Vector3& p : points) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.4f, %.4f, %.1f) ", p.x, p.y, p.z);
        s += buf;
    }
    return s;
}

void ExpectPoints(const std::vector<Vector3>& got, const std::vector<Vector3>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what << ": " << Text(got);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " corner " << i << ": " << Text(got);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " corner " << i << ": " << Text(got);
        EXPECT_EQ(got[i].z, 0.0f) << what << " corner " << i;
    }
}

ClipRectCalculation& Calculator(bool clipLeft) {
    auto& go = engine::GameObject::Create(clipLeft ? "KeepRight" : "KeepLeft");
    auto& calc = go.AddComponent<ClipRectCalculation>();
    calc.clipLeft = clipLeft;
    return calc;
}

}  // namespace

// The frame group's 16 x 8 rectangle cut by lines of every kind; each row also gives the mask
// fan its corner count makes.
TEST(ClipRectCalculation, CornersOfTheKeptPartAndTheirMaskFan) {
    engine::HeadlessEngine e;
    struct Case {
        const char* what;
        float slope, offset;
        bool clipLeft;
        std::vector<Vector3> corners;
        std::vector<int> fan;
    };
    const std::vector<int> quad = {0, 2, 1, 0, 3, 2};
    const Case cases[] = {
        {"vertical through the middle, left kept", 0, 0, false, {{0, -4, 0}, {0, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}, quad},
        {"vertical through the middle, right kept", 0, 0, true, {{8, -4, 0}, {8, 4, 0}, {0, 4, 0}, {0, -4, 0}}, quad},
        {"slant through the middle, left kept", 1, 0, false, {{4, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {-4, -4, 0}}, quad},
        {"slant through the middle, right kept", 1, 0, true, {{-4, -4, 0}, {8, -4, 0}, {8, 4, 0}, {4, 4, 0}}, quad},
        {"a corner cut off: five corners", 1, 8, false,
         {{8, 0, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {4, -4, 0}}, {0, 2, 1, 0, 3, 2, 0, 4, 3}},
        {"only the corner: three corners", 1, 8, true, {{4, -4, 0}, {8, -4, 0}, {8, 0, 0}}, {0, 2, 1}},
        {"a shallow line through both sides, right kept", 10, 0, true,
         {{-8, -0.8f, 0}, {-8, -4, 0}, {8, -4, 0}, {8, 0.8f, 0}}, quad},
        {"a shallow line through both sides, left kept", 10, 0, false,
         {{8, 0.8f, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -0.8f, 0}}, quad},
        {"a shallow line slanted the other way", -10, 0, true, {{8, -0.8f, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, 0.8f, 0}}, quad},
        {"the line passes right of the rectangle, right kept: empty", 1, 20, true, {}, {}},
        {"the line passes right of the rectangle, left kept: whole", 1, 20, false,
         {{8, -4, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}, quad},
        {"the line passes left of it, right kept: whole", -1, -20, true,
         {{8, -4, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}, quad},
        {"a vertical line on the right edge counts as outside", 0, 8, true, {}, {}},
        {"a vertical line on the left edge, right kept: whole", 0, -8, true,
         {{8, -4, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}, quad},
        {"a vertical line on the left edge, left kept: empty", 0, -8, false, {}, {}},
    };
    for (const Case& c : cases) {
        auto& calc = Calculator(c.clipLeft);
        std::vector<Vector3> corners = calc.CalculateCorners(16, 8, c.slope, c.offset);
        ExpectPoints(corners, c.corners, c.what);
        EXPECT_EQ(MaskMeshControl::FanTriangles(static_cast<int>(corners.size())), c.fan) << c.what;
    }
    EXPECT_TRUE(MaskMeshControl::FanTriangles(6).empty()) << "more than five corners make no triangles";
}

// The panels of the frame group's defaults: the two lines of a split at 0.5 lie 0.5 apart
// across the gutter; at the ends one panel is empty and the other whole.
TEST(ClipRectCalculation, PanelsOfTheDefaultFrame) {
    engine::HeadlessEngine e;
    auto& left = Calculator(false);
    auto& right = Calculator(true);
    ExpectPoints(left.CalculateCorners(16, 8, 1, -0.353553f), {{3.6464f, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {-4.3536f, -4, 0}},
                 "left panel at 0.5");
    ExpectPoints(right.CalculateCorners(16, 8, 1, 0.353553f),
                 {{-3.6464f, -4, 0}, {8, -4, 0}, {8, 4, 0}, {4.3536f, 4, 0}}, "right panel at 0.5");
    EXPECT_TRUE(left.CalculateCorners(16, 8, 1, -12.7071f).empty());
    EXPECT_EQ(right.CalculateCorners(16, 8, 1, -12).size(), 4u);
    EXPECT_EQ(left.CalculateCorners(16, 8, 1, 12).size(), 4u);
    EXPECT_TRUE(right.CalculateCorners(16, 8, 1, 12.7071f).empty());
    // The crossings were moved onto the sides along the line.
    right.CalculateCorners(16, 8, 1, 8);
    EXPECT_NEAR(right.topIntersection.x, 8, 1e-5f);
    EXPECT_NEAR(right.topIntersection.y, 0, 1e-5f);
    EXPECT_EQ(right.sortedPoints.size(), 6u);
}

TEST(ClipRectCalculation, PolarAnglesAndTheOrigin) {
    engine::LogCapture log;
    struct Case {
        Vector3 p;
        float angle;
    };
    const Case cases[] = {{{0, 1, 0}, 90},      {{0, -1, 0}, 270},      {{1, 0, 0}, 0},    {{-1, 0, 0}, 180},
                          {{1, 1, 0}, 45},      {{-1, 1, 0}, 135},      {{-1, -1, 0}, 225}, {{1, -1, 0}, 315}};
    for (const Case& c : cases) EXPECT_NEAR(ClipRectCalculation::GetTheta(c.p).z, c.angle, 1e-3f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ClipRectCalculation::GetTheta({0, 0, 5}).z, 0.0f);
    EXPECT_EQ(log.Texts(engine::LogType::Info), (std::vector<std::string>{"x and y are both 0, cannot get theta!"}));
}

namespace {

struct Outline {
    FrameOutlineControl* control = nullptr;
    std::vector<engine::LineRenderer*> lines;
};

Outline MakeOutline(bool clipLeft, int lineCount = 5) {
    auto& go = engine::GameObject::Create("Outline");
    Outline o;
    o.control = &go.AddComponent<FrameOutlineControl>();
    o.control->_clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    o.control->_clipRectCalculation->clipLeft = clipLeft;
    for (int i = 0; i < lineCount; ++i) {
        auto& line = engine::GameObject::Create("Edge" + std::to_string(i), &go.transform()).AddComponent<engine::LineRenderer>();
        line.SetPositions({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
        o.lines.push_back(&line);
        o.control->_lineRenderers.emplace_back(&line);
    }
    return o;
}

std::vector<std::vector<Vector3>> Edges(const Outline& o) {
    std::vector<std::vector<Vector3>> out;
    for (auto* line : o.lines) out.push_back(line->GetPositions());
    return out;
}

}  // namespace

TEST(FrameOutlineControl, EdgesCloseThePolygonAndSpareRenderersAreEmptied) {
    engine::HeadlessEngine e;
    Outline o = MakeOutline(false);
    o.control->DrawFrameOutline(16, 8, 1, 20);  // the whole rectangle
    std::vector<std::vector<Vector3>> whole = {{{8, -4, 0}, {8, 4, 0}}, {{8, 4, 0}, {-8, 4, 0}}, {{-8, 4, 0}, {-8, -4, 0}},
                                               {{-8, -4, 0}, {8, -4, 0}}, {}};
    EXPECT_EQ(Edges(o), whole);

    o.control->DrawFrameOutline(16, 8, 1, 8);  // five corners
    std::vector<std::vector<Vector3>> five = {{{8, 0, 0}, {8, 4, 0}}, {{8, 4, 0}, {-8, 4, 0}}, {{-8, 4, 0}, {-8, -4, 0}},
                                              {{-8, -4, 0}, {4, -4, 0}}, {{4, -4, 0}, {8, 0, 0}}};
    EXPECT_EQ(Edges(o), five);

    o.control->_clipRectCalculation->clipLeft = true;  // three corners: renderers 3 and 4 drop to none
    o.control->DrawFrameOutline(16, 8, 1, 8);
    std::vector<std::vector<Vector3>> three = {{{4, -4, 0}, {8, -4, 0}}, {{8, -4, 0}, {8, 0, 0}}, {{8, 0, 0}, {4, -4, 0}}, {}, {}};
    EXPECT_EQ(Edges(o), three);

    o.control->DrawFrameOutline(16, 8, 1, 40);  // nothing on the kept side
    for (auto* line : o.lines) EXPECT_EQ(line->positionCount(), 0);
}

// A crossing that misses a corner by a rounding error is that corner, so the cut never lists the
// corner twice: with a tilt close to 0 and the split at an end (the crossing 0.000001 from the
// bottom-right corner), and when a frame is resized with its split at an end (L014's and L026's
// end pictures: the line runs through the top-left corner on every frame of the resize). The
// outline draws its edges without the line about dropped corners, and the mask keeps its
// triangles.
TEST(FrameOutlineControl, ACrossingARoundingErrorFromACornerIsThatCorner) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Outline o = MakeOutline(false);
    const float tilt = 0.001953125f, offset = 8.00781155f;  // the left panel of the frame at clip 1
    ASSERT_EQ(o.control->_clipRectCalculation->CalculateCorners(16, 8, tilt, offset).size(), 5u);
    o.control->DrawFrameOutline(16, 8, tilt, offset);
    std::vector<Vector3> drawn;
    for (auto* line : o.lines) {
        ASSERT_EQ(line->positionCount(), 2);
        drawn.push_back(line->GetPosition(0));
    }
    ExpectPoints(drawn, {{8, -3.99951f, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {8, -4, 0}}, "five edges");

    // The resize: width 31, the height on its way from 17 to 16, tilt 1, the line through the
    // top-left corner give or take a rounding error. Kept right of it, the whole frame; left, none.
    const float w = 31.0f, h = 16.999849f, through = -23.999924f;
    ClipRectCalculation& clip = *o.control->_clipRectCalculation;
    clip.clipLeft = true;
    const auto whole = clip.CalculateCorners(w, h, 1.0f, through);
    ExpectPoints(whole, {{15.5f, -h / 2, 0}, {15.5f, h / 2, 0}, {-15.5f, h / 2, 0}, {-15.5f, -h / 2, 0}}, "the whole frame");
    clip.clipLeft = false;
    EXPECT_TRUE(clip.CalculateCorners(w, h, 1.0f, through).empty()) << "nothing left of a line through a corner";
    clip.clipLeft = true;
    o.control->DrawFrameOutline(w, h, 1.0f, through);
    for (float shrink = 0.0f; shrink <= 1.0f; shrink += 0.125f) {
        const float height = 17.0f - shrink;
        o.control->DrawFrameOutline(w, height, 1.0f, -(w + height) / 2);
    }
    EXPECT_TRUE(log.Texts(engine::LogType::Info).empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "no corners to drop";

    auto& maskGo = engine::GameObject::Create("Mask");
    auto& mask = maskGo.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &maskGo.AddComponent<ClipRectCalculation>();
    mask.clipRectCalculation->clipLeft = true;  // the right mask at clip 0
    const float maskTilt = 1.1920929e-07f, maskOffset = -7.95f;
    EXPECT_LE(mask.clipRectCalculation->CalculateCorners(15.9f, 7.9f, maskTilt, maskOffset).size(), 5u);
    mask.DrawMaskMesh(15.9f, 7.9f, maskTilt, maskOffset);
    EXPECT_LE(mask.maskMesh->vertexCount(), 5);
    EXPECT_EQ(mask.maskMesh->triangles(), MaskMeshControl::FanTriangles(mask.maskMesh->vertexCount()));
    EXPECT_FALSE(mask.maskMesh->triangles().empty()) << "the mask does not vanish";

    EXPECT_EQ(ClipRectCalculation::RemoveNearDuplicates({{0, 0, 0}, {0.00001f, 0, 0}}).size(), 2u)
        << "0.00001 apart is not near";
}

// A list of fewer renderers than corners is a scene fault: the edges that have a renderer are
// drawn and one error names the object.
TEST(FrameOutlineControl, TooFewRenderersDrawWhatTheyCanAndSayItOnce) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Outline o = MakeOutline(false, 3);
    o.control->DrawFrameOutline(16, 8, 1, 8);
    o.control->DrawFrameOutline(16, 8, 1, 8);
    EXPECT_EQ(o.lines[2]->GetPositions(), (std::vector<Vector3>{{-8, 4, 0}, {-8, -4, 0}}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Outline': 5 corners but only 3 line renderers"));
}

TEST(MaskMeshControl, EachRedrawRefillsTheOneMeshOfTheFilter) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Mask");
    auto& mask = go.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    mask.meshFilter = &go.AddComponent<engine::MeshFilter>();
    go.AddComponent<engine::MeshRenderer>();

    mask.DrawMaskMesh(16, 8, 1, 8);
    std::weak_ptr<engine::Mesh> first = mask.maskMesh;
    ASSERT_TRUE(mask.maskMesh);
    EXPECT_EQ(mask.meshFilter->sharedMesh(), mask.maskMesh);
    EXPECT_EQ(mask.maskMesh->vertices(), (std::vector<Vector3>{{8, 0, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {4, -4, 0}}));
    EXPECT_EQ(mask.maskMesh->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2, 0, 4, 3}));

    mask.DrawMaskMesh(16, 8, 1, -40);  // an empty part: a mesh without triangles
    EXPECT_EQ(first.lock(), mask.maskMesh) << "the same mesh, refilled";
    EXPECT_EQ(mask.meshFilter->sharedMesh(), mask.maskMesh);
    EXPECT_TRUE(mask.maskMesh->vertices().empty());
    EXPECT_TRUE(mask.maskMesh->triangles().empty());

    mask.DrawMaskMesh(16, 8, 0, 0);  // a vertical split: the left half, 4 corners
    EXPECT_EQ(first.lock(), mask.maskMesh);
    EXPECT_EQ(mask.maskMesh->vertices(), (std::vector<Vector3>{{0, -4, 0}, {0, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}));
    EXPECT_EQ(mask.maskMesh->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    mask.DrawMaskMesh(16, 8, 0, 2);  // the same count: overwritten in place
    EXPECT_EQ(mask.maskMesh->bounds().max(), Vector3(2, 4, 0)) << "the bounds follow the refill";
}
