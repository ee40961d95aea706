#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using engine::Vector3;
using Geometry = FrameOutlineGroupControl::Geometry;

// The numbers of one redraw, from the frame's defaults and its extremes.
TEST(FrameOutlineGroupGeometry, OffsetsGapsAndMasks) {
    struct Case {
        const char* what;
        float width, height, tilt, splitSpace, shrink, clip;
        Geometry want;
    };
    const Case cases[] = {
        {"the defaults", 16, 8, 1, 0.5f, 0.1f, 0.5f, {12, 0.70711f, -0.35355f, 0.35355f, 15.9f, 7.9f, -0.42426f, 0.42426f}},
        {"clip 0: only the right panel", 16, 8, 1, 0.5f, 0.1f, 0, {12, 0.70711f, -12.70711f, -12, 15.9f, 7.9f, -12.77782f, -11.92929f}},
        {"clip 1: only the left panel", 16, 8, 1, 0.5f, 0.1f, 1, {12, 0.70711f, 12, 12.70711f, 15.9f, 7.9f, 11.92929f, 12.77782f}},
        {"below 0 counts as 0", 16, 8, 1, 0.5f, 0.1f, -3, {12, 0.70711f, -12.70711f, -12, 15.9f, 7.9f, -12.77782f, -11.92929f}},
        {"above 1 counts as 1", 16, 8, 1, 0.5f, 0.1f, 4, {12, 0.70711f, 12, 12.70711f, 15.9f, 7.9f, 11.92929f, 12.77782f}},
        {"tilt 0: a vertical gutter", 16, 8, 0, 0.5f, 0.1f, 0.5f, {8, 0.5f, -0.25f, 0.25f, 15.9f, 7.9f, -0.3f, 0.3f}},
        {"a negative tilt uses its size", 16, 8, -1, 0.5f, 0.1f, 0.5f, {12, 0.70711f, -0.35355f, 0.35355f, 15.9f, 7.9f, -0.42426f, 0.42426f}},
        {"a steep tilt", 10, 6, 2, 1, 0.2f, 0.5f, {11, 2.23607f, -1.11803f, 1.11803f, 9.8f, 5.8f, -1.34164f, 1.34164f}},
    };
    for (const Case& c : cases) {
        Geometry g = Geometry::Of(c.width, c.height, c.tilt, c.splitSpace, c.shrink, c.clip);
        EXPECT_NEAR(g.d, c.want.d, 1e-4f) << c.what;
        EXPECT_NEAR(g.gap, c.want.gap, 1e-4f) << c.what;
        EXPECT_NEAR(g.leftOffset, c.want.leftOffset, 1e-4f) << c.what;
        EXPECT_NEAR(g.rightOffset, c.want.rightOffset, 1e-4f) << c.what;
        EXPECT_NEAR(g.maskWidth, c.want.maskWidth, 1e-4f) << c.what;
        EXPECT_NEAR(g.maskHeight, c.want.maskHeight, 1e-4f) << c.what;
        EXPECT_NEAR(g.leftMaskOffset, c.want.leftMaskOffset, 1e-4f) << c.what;
        EXPECT_NEAR(g.rightMaskOffset, c.want.rightMaskOffset, 1e-4f) << c.what;
    }
    // The gutter is splitSpace wide across its slant, whatever the tilt and the split.
    for (float tilt : {-3.0f, -0.5f, 0.0f, 0.25f, 1.0f, 4.0f})
        for (float clip : {0.0f, 0.3f, 0.5f, 1.0f}) {
            Geometry g = Geometry::Of(16, 8, tilt, 0.5f, 0.1f, clip);
            EXPECT_NEAR((g.rightOffset - g.leftOffset) / std::sqrt(1 + tilt * tilt), 0.5f, 1e-4f) << tilt << " " << clip;
            // Each mask lies half the shrink width inside its outline's line, across the line.
            EXPECT_NEAR((g.leftOffset - g.leftMaskOffset) / std::sqrt(1 + tilt * tilt), 0.05f, 1e-4f) << tilt;
            EXPECT_NEAR((g.rightMaskOffset - g.rightOffset) / std::sqrt(1 + tilt * tilt), 0.05f, 1e-4f) << tilt;
        }
}

namespace {

constexpr double kFrame = 0.05;

struct Panel {
    FrameOutlineControl* outline = nullptr;
    MaskMeshControl* mask = nullptr;
    std::vector<engine::LineRenderer*> lines;
};

Panel MakePanel(const char* name, bool keepRight, engine::Transform& parent, const std::shared_ptr<engine::Material>& maskMaterial) {
    Panel p;
    auto& outlineGo = engine::GameObject::Create(std::string(name) + "Outline", &parent);
    p.outline = &outlineGo.AddComponent<FrameOutlineControl>();
    p.outline->_clipRectCalculation = &outlineGo.AddComponent<ClipRectCalculation>();
    p.outline->_clipRectCalculation->clipLeft = keepRight;
    for (int i = 0; i < 5; ++i) {
        auto& line = engine::GameObject::Create("Edge" + std::to_string(i), &outlineGo.transform()).AddComponent<engine::LineRenderer>();
        p.lines.push_back(&line);
        p.outline->_lineRenderers.emplace_back(&line);
    }
    auto& maskGo = engine::GameObject::Create(std::string(name) + "Mask", &parent);
    p.mask = &maskGo.AddComponent<MaskMeshControl>();
    p.mask->clipRectCalculation = &maskGo.AddComponent<ClipRectCalculation>();
    p.mask->clipRectCalculation->clipLeft = keepRight;
    p.mask->meshFilter = &maskGo.AddComponent<engine::MeshFilter>();
    maskGo.AddComponent<engine::MeshRenderer>().SetSharedMaterial(maskMaterial);
    return p;
}

// The outline's corners as its renderers draw them (the first point of each edge).
std::vector<Vector3> OutlineCorners(const Panel& p) {
    std::vector<Vector3> out;
    for (auto* line : p.lines)
        if (line->positionCount() == 2) out.push_back(line->GetPosition(0));
    return out;
}

struct FrameGroup : ::testing::Test {
    engine::HeadlessEngine e;
    FrameOutlineGroupControl* group = nullptr;
    Panel left, right;
    std::shared_ptr<engine::Material> leftMaterial = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> rightMaterial = std::make_shared<engine::Material>();
    ClipRectCalculation* leftCalc = nullptr;   // expected corners, computed apart
    ClipRectCalculation* rightCalc = nullptr;

    void SetUp() override {
        auto& go = engine::GameObject::Create("FrameOutlineGroup");
        go.SetActive(false);
        group = &go.AddComponent<FrameOutlineGroupControl>();
        left = MakePanel("Left", false, go.transform(), leftMaterial);
        right = MakePanel("Right", true, go.transform(), rightMaterial);
        group->frameOutlineL = left.outline;
        group->frameOutlineR = right.outline;
        group->maskMeshL = left.mask;
        group->maskMeshR = right.mask;
        go.SetActive(true);
        auto& expected = engine::GameObject::Create("Expected");
        leftCalc = &expected.AddComponent<ClipRectCalculation>();
        rightCalc = &expected.AddComponent<ClipRectCalculation>();
        rightCalc->clipLeft = true;
        step(1);  // starts: the first redraw
    }
    void step(int n) { e.step(n, kFrame); }

    // What is drawn matches the group's fields now.
    void ExpectDrawnAsFields(const char* what) {
        Geometry g = group->geometry();
        std::vector<Vector3> wantLeft = leftCalc->CalculateCorners(group->width, group->height, group->tilt, g.leftOffset);
        std::vector<Vector3> wantRight = rightCalc->CalculateCorners(group->width, group->height, group->tilt, g.rightOffset);
        EXPECT_EQ(OutlineCorners(left), wantLeft) << what;
        EXPECT_EQ(OutlineCorners(right), wantRight) << what;
        EXPECT_EQ(left.mask->maskMesh->vertices(),
                  leftCalc->CalculateCorners(g.maskWidth, g.maskHeight, group->tilt, g.leftMaskOffset))
            << what;
        EXPECT_EQ(right.mask->maskMesh->vertices(),
                  rightCalc->CalculateCorners(g.maskWidth, g.maskHeight, group->tilt, g.rightMaskOffset))
            << what;
    }
};

}  // namespace

TEST_F(FrameGroup, StartDrawsBothPanelsOfTheDefaults) {
    EXPECT_EQ(OutlineCorners(left), (std::vector<Vector3>{{3.64645f, 4, 0}, {-8, 4, 0}, {-8, -4, 0}, {-4.35355f, -4, 0}}));
    EXPECT_EQ(OutlineCorners(right), (std::vector<Vector3>{{-3.64645f, -4, 0}, {8, -4, 0}, {8, 4, 0}, {4.35355f, 4, 0}}));
    EXPECT_EQ(left.lines[4]->positionCount(), 0);
    EXPECT_EQ(right.mask->maskMesh->vertices(),
              (std::vector<Vector3>{{-3.52574f, -3.95f, 0}, {7.95f, -3.95f, 0}, {7.95f, 3.95f, 0}, {4.37426f, 3.95f, 0}}));
    EXPECT_EQ(right.mask->maskMesh->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    EXPECT_FALSE(group->NeedToUpdate());

    // Clip 0: the left panel is empty (no outline, a mask without triangles), the right whole.
    group->SetClipValue(0);
    for (auto* line : left.lines) EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(left.mask->maskMesh->triangles().empty());
    EXPECT_EQ(OutlineCorners(right), (std::vector<Vector3>{{8, -4, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}));
    // FullDisplay(ToRight) lets the left panel fill the frame.
    group->FullDisplay(FrameOutlineGroupControl::EDisplay::ToRight, 0.2f);
    step(6);
    EXPECT_FLOAT_EQ(group->ClipValue(), 1.0f);
    EXPECT_EQ(OutlineCorners(left), (std::vector<Vector3>{{8, -4, 0}, {8, 4, 0}, {-8, 4, 0}, {-8, -4, 0}}));
    for (auto* line : right.lines) EXPECT_EQ(line->positionCount(), 0);
}

// A split ends drawn at its final value: the tween that clears the flag redraws as it does.
TEST_F(FrameGroup, TheFinalSplitAndSizeAreDrawn) {
    group->SplitFrame(0.8f, 0.5f);
    EXPECT_FALSE(group->needToUpdateSplit) << "the three-argument split sets its flag when the tween starts";
    step(1);
    EXPECT_TRUE(group->needToUpdateSplit);
    ASSERT_TRUE(e.stepUntil([&] { return !group->NeedToUpdate(); }, 200));
    EXPECT_FLOAT_EQ(group->clipValue, 0.8f);
    ExpectDrawnAsFields("after the split");

    group->ResizeFrame(10, 6, 0.5f);
    ASSERT_TRUE(e.stepUntil([&] { return !group->NeedToUpdate(); }, 200));
    EXPECT_FLOAT_EQ(group->width, 10);
    EXPECT_FLOAT_EQ(group->height, 6);
    ExpectDrawnAsFields("after the resize");
}

// The three-argument split during a five-argument one stops only the clip tween: the gutter's
// width and slant go on, and the slant's completion clears the flag though the new clip tween
// still runs; that tween's own completion draws its end.
TEST_F(FrameGroup, ThreeArgumentSplitDuringAFiveArgumentSplit) {
    group->SplitFrame(1.0f, 2.0f, 1.0f, 1.0f);
    EXPECT_TRUE(group->needToUpdateSplit) << "set at once";
    engine::Tween oldSplit = group->splitTween, gutter = group->splitSpaceTween, slant = group->tiltTween;
    step(10);  // 0.5 s
    group->SplitFrame(0.0f, 2.0f);
    EXPECT_FALSE(oldSplit.IsActive()) << "the clip tween of the five-argument split is stopped";
    EXPECT_TRUE(gutter.IsPlaying());
    EXPECT_TRUE(slant.IsPlaying());
    ASSERT_TRUE(e.stepUntil([&] { return !slant.IsActive(); }, 200));
    EXPECT_FLOAT_EQ(group->tilt, 2.0f);
    EXPECT_FLOAT_EQ(group->splitSpace, 1.0f);
    EXPECT_FALSE(group->needToUpdateSplit) << "the slant's completion clears the flag";
    EXPECT_TRUE(group->splitTween.IsPlaying()) << "while the new clip tween still runs";
    EXPECT_GT(group->clipValue, 0.0f);
    // No redraw while the flag is down...
    std::vector<Vector3> drawn = OutlineCorners(right);
    step(2);
    EXPECT_EQ(OutlineCorners(right), drawn);
    // ...until the clip tween's own end.
    ASSERT_TRUE(e.stepUntil([&] { return !group->splitTween.IsActive(); }, 200));
    EXPECT_FLOAT_EQ(group->clipValue, 0.0f);
    ExpectDrawnAsFields("after the second split");
}

TEST_F(FrameGroup, DelaysSetClipValueAndResizeRedraws) {
    // A delayed three-argument split raises its flag only once the delay is over.
    group->SplitFrame(0.2f, 0.5f, 0.3f);
    step(4);
    EXPECT_FALSE(group->needToUpdateSplit);
    EXPECT_FLOAT_EQ(group->clipValue, 0.5f);
    step(4);
    EXPECT_TRUE(group->needToUpdateSplit);
    // SetClipValue during the split is overwritten by the tween's next step.
    group->SetClipValue(0.95f);
    step(1);
    EXPECT_LT(group->clipValue, 0.5f);
    ASSERT_TRUE(e.stepUntil([&] { return !group->NeedToUpdate(); }, 200));

    // A delayed resize redraws in every frame of its delay: the masks are refilled each frame. A
    // redraw is seen by a mark put on the mesh's first corner before the frame: it is written over.
    group->ResizeFrame(12, 6, 0.5f, 0.3f);
    EXPECT_TRUE(group->needToUpdateSize) << "set at the call";
    const engine::Vector3 mark{999, 999, 0};
    auto markMask = [&] {
        auto mesh = group->maskMeshL->maskMesh;
        std::vector<engine::Vector3> vertices = mesh->vertices();
        vertices[0] = mark;
        mesh->UpdateVertices(vertices);
    };
    auto marked = [&] { return group->maskMeshL->maskMesh->vertices()[0] == mark; };
    for (int i = 0; i < 4; ++i) {
        markMask();
        step(1);
        EXPECT_FALSE(marked()) << "frame " << i << " redrew the mask";
    }
    EXPECT_FLOAT_EQ(group->width, 16) << "still in the delay";
    ASSERT_TRUE(e.stepUntil([&] { return !group->NeedToUpdate(); }, 200));
    // Outside tweens nothing is redrawn.
    markMask();
    step(3);
    EXPECT_TRUE(marked());
}

TEST_F(FrameGroup, FlippingTheStencilSwapsTheMaskMaterialsOnce) {
    auto* leftRenderer = left.mask->GetComponent<engine::MeshRenderer>();
    auto* rightRenderer = right.mask->GetComponent<engine::MeshRenderer>();
    group->SetClipValue(0.3f);
    group->FlipMaskMeshStencil(false, true);  // already so: nothing, not even the clip
    EXPECT_EQ(leftRenderer->sharedMaterial(), leftMaterial);
    EXPECT_FLOAT_EQ(group->clipValue, 0.3f);

    group->FlipMaskMeshStencil(true, true);
    EXPECT_TRUE(group->maskMeshStencilIsFlipped);
    EXPECT_EQ(leftRenderer->sharedMaterial(), rightMaterial);
    EXPECT_EQ(rightRenderer->sharedMaterial(), leftMaterial);
    EXPECT_FLOAT_EQ(group->clipValue, 0.7f);
    ExpectDrawnAsFields("after the inverted flip");

    group->FlipMaskMeshStencil(true, true);
    EXPECT_EQ(leftRenderer->sharedMaterial(), rightMaterial);
    EXPECT_FLOAT_EQ(group->clipValue, 0.7f);

    group->FlipMaskMeshStencil(false);
    EXPECT_EQ(leftRenderer->sharedMaterial(), leftMaterial);
    EXPECT_FLOAT_EQ(group->clipValue, 0.7f);
}

// The tweens belong to the group: once it is destroyed they stop without touching it.
TEST_F(FrameGroup, TweensEndWithTheGroup) {
    group->SplitFrame(0.0f, 2.0f, 1.0f, 1.0f);
    group->ResizeFrame(4, 4, 1.0f);
    std::vector<engine::Tween> tweens = {group->splitTween, group->splitSpaceTween, group->tiltTween, group->widthTween,
                                         group->heightTween};
    step(2);
    engine::Destroy(*group);
    step(3);
    for (auto& t : tweens) EXPECT_FALSE(t.IsActive());
}
