// Steady frames of deformed meshes and trails allocate nothing: animated modifiers rebuilding
// every frame, a trail recording and dropping points at the same rate.
// This executable counts every operator new of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace engine::deform;

// The first 120 frames let buffers reach their working size, and only the next 120 are counted.
TEST(DeformAllocationTest, AnimatedModifiersAndTrailsAllocateNothingOnceSteady) {
    HeadlessEngine e;
    for (int n = 0; n < 10; ++n) {
        auto mesh = std::make_shared<Mesh>();
        std::vector<Vector3> v;
        std::vector<int> t;
        // 17 by 17 vertices make 16 by 16 cells, centred on the origin and one unit wide.
        for (int j = 0; j <= 16; ++j)
            for (int i = 0; i <= 16; ++i) v.emplace_back(i / 16.0f - 0.5f, j / 16.0f - 0.5f, 0.0f);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                // The cell's lower left vertex; a row holds 17, so a + 17 is the one above. For j
                // = 1, i = 2 the triangles are 19, 36, 37 and 37, 20, 19.
                int a = j * 17 + i;
                for (int k : {a, a + 17, a + 18, a + 18, a + 1, a}) t.push_back(k);
            }
        mesh->SetVertices(std::move(v));
        mesh->SetTriangles(std::move(t));
        auto& go = GameObject::Create("Deformed");
        go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        go.AddComponent<MeshRenderer>();
        go.AddComponent<ModifyObject>();
        go.AddComponent<Bend>().SetAngle(30.0f);
        auto& wave = go.AddComponent<SineWave>();
        wave.SetScale(0.05f);
        go.AddComponent<Noise>().SetStrength({0.02f, 0.02f, 0});
        go.GetComponent<Noise>()->SetSpeed(1.0f);
    }
    auto& pen = GameObject::Create("Pen");
    auto& trail = pen.AddComponent<TrailRenderer>();
    // At 60 frames a second this is 15 frames, far fewer than the 120 of the warm-up, so old
    // points are already dropping when counting starts.
    trail.SetTime(0.25f);
    auto move = [&](int frame) { pen.transform().SetPosition({static_cast<float>(frame) * 0.2f, 0, 0}); };
    int frame = 0;
    for (; frame < 120; ++frame) {
        move(frame);
        e.step();
    }
    int points = trail.positionCount();
    // Counting starts here, after the setup and warm-up allocations. The frame number runs on, so
    // the pen keeps its 0.2 step without a jump.
    testing_support::AllocationScope scope;
    for (; frame < 240; ++frame) {
        move(frame);
        e.step();
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(trail.positionCount(), points);
}
