// A frame split as a scene plays it: while the split line moves, the frame group redraws its
// outlines and refills both panels' mask meshes every frame. The builder scene "TestSplitFrame"
// moves its split over its first second (after its first frames, which start the tweens); those
// frames allocate nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

std::vector<engine::Vector3> MaskCorners() {
    std::vector<engine::Vector3> out;
    for (auto* m : engine::FindObjectsOfType<MaskMeshControl>())
        if (m->maskMesh) out.insert(out.end(), m->maskMesh->vertices().begin(), m->maskMesh->vertices().end());
    return out;
}

TEST(FrameSplitAllocation, TheFramesOfAMovingSplitAllocateNothing) {
    testing_support::SteadyLevelEngine e;
    engine::SceneManager::LoadSceneNow("TestSplitFrame");
    e.step(5);  // the split's tweens have started
    ASSERT_EQ(engine::FindObjectsOfType<MaskMeshControl>().size(), 2u);
    const auto before = MaskCorners();
    testing_support::AllocationScope frames;
    e.step(40);
    const long long count = frames.count();
    EXPECT_NE(before, MaskCorners()) << "the masks were redrawn over these frames";
    EXPECT_EQ(count, 0) << "allocations over 40 frames of the split";
}

}  // namespace
