// The frame group redraws its outlines and panel masks every frame while its split or size moves:
// once each list has its room, the corner calculation, the outline's redraw and the mask's
// refill take no heap block.
#include <gtest/gtest.h>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

namespace {

// Lines of every kind the calculation takes apart: a general cut of 4, 5 and 3 corners, the
// whole rectangle, nothing, and the vertical lines of the short path.
struct CutOfTheFrame {
    float slope, offset;
};
constexpr CutOfTheFrame kCuts[] = {{1, 0}, {1, 8}, {1, -8}, {1, 20}, {1, -20}, {0, 0}, {0, 9}, {0, -9}, {10, 0}, {-1, 3}};

}  // namespace

TEST(FrameOutlineAllocation, ASteadyCornerCalculationOutlineRedrawAndMaskRefillAllocateNothing) {
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Outline");
    auto& outline = go.AddComponent<FrameOutlineControl>();
    outline._clipRectCalculation = &go.AddComponent<ClipRectCalculation>();
    for (int i = 0; i < 5; ++i) {
        auto& line = engine::GameObject::Create("Edge").AddComponent<engine::LineRenderer>();
        outline._lineRenderers.push_back(&line);
    }
    auto& other = engine::GameObject::Create("OtherSide").AddComponent<ClipRectCalculation>();
    other.clipLeft = true;
    auto& maskObject = engine::GameObject::Create("Mask");
    auto& mask = maskObject.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &maskObject.AddComponent<ClipRectCalculation>();
    mask.meshFilter = &maskObject.AddComponent<engine::MeshFilter>();
    maskObject.AddComponent<engine::MeshRenderer>();

    auto redrawAll = [&] {
        for (const CutOfTheFrame& cut : kCuts) {
            outline.DrawFrameOutline(16, 8, cut.slope, cut.offset);
            other.CalculateCorners(16, 8, cut.slope, cut.offset);
        }
    };
    redrawAll();  // the lists and the line renderers take their room
    testing_support::AllocationScope frames;
    for (int frame = 0; frame < 10; ++frame) redrawAll();
    EXPECT_EQ(frames.count(), 0);
}

// A panel mask while its split line slides (slanted and upright, the left part of four corners kept):
// one mesh, its vertices overwritten frame after frame.
TEST(FrameOutlineAllocation, AMaskRedrawnAlongASlidingSplitAllocatesNothing) {
    engine::LogCapture quiet;
    engine::HeadlessEngine e;
    auto& maskObject = engine::GameObject::Create("Mask");
    auto& mask = maskObject.AddComponent<MaskMeshControl>();
    mask.clipRectCalculation = &maskObject.AddComponent<ClipRectCalculation>();
    mask.meshFilter = &maskObject.AddComponent<engine::MeshFilter>();
    maskObject.AddComponent<engine::MeshRenderer>();
    for (float slope : {0.2f, 0.0f}) {
        SCOPED_TRACE(slope);
        mask.DrawMaskMesh(16, 8, slope, -3.0f);  // the mesh and its lists take their room
        const auto* mesh = mask.maskMesh.get();
        testing_support::AllocationScope frames;
        for (int frame = 0; frame <= 60; ++frame) mask.DrawMaskMesh(16, 8, slope, -3.0f + 0.1f * static_cast<float>(frame));
        EXPECT_EQ(frames.count(), 0);
        EXPECT_EQ(mask.maskMesh.get(), mesh);
        EXPECT_EQ(mask.maskMesh->vertexCount(), 4);
        EXPECT_NEAR(mask.maskMesh->bounds().max().x, 3.0f + 4.0f * slope, 1e-4f) << "the last frame's corners";
    }
}
