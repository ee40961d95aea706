// The frame group redraws its outlines every frame while its split or size moves: once each
// list has its room, the corner calculation and the outline's redraw take no heap block.
// (The panel masks build a new mesh at each redraw and are not counted here.)
#include <gtest/gtest.h>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineControl.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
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

TEST(FrameOutlineAllocation, ASteadyCornerCalculationAndOutlineRedrawAllocateNothing) {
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
