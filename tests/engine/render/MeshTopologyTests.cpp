/*
 * Checks that a mesh keeps a separate index list and topology for each sub-mesh, and that line
 * sub-meshes reach the screen as lines. The first two tests need only a Mesh and a LogCapture: bad
 * input must return false or an empty list, log an error and leave the mesh as it was. The last
 * test renders a line mesh through a camera into a small texture and reads single pixels back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

TEST(MeshTopology, SubMeshesKeepTheirIndicesAndTopology) {
    LogCapture log;
    Mesh mesh;
    // Five vertices, so 5 is the first index out of range. No sub-mesh uses the last vertex, so a
    // bounds maximum of 2 shows that bounds come from the vertices, not the indices.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTopology(0), MeshTopology::Triangles);
    // Must come before the SetIndices calls, which refuse a sub-mesh at or past the count.
    mesh.SetSubMeshCount(3);
    EXPECT_TRUE(mesh.SetIndices({0, 1, 2}, MeshTopology::Triangles, 0));
    EXPECT_TRUE(mesh.SetIndices({0, 1, 1, 2, 2, 3}, MeshTopology::Lines, 1));
    EXPECT_TRUE(mesh.SetIndices({2, 3, 0}, MeshTopology::Triangles, 2));
    EXPECT_EQ(mesh.GetTopology(1), MeshTopology::Lines);
    EXPECT_EQ(mesh.GetIndices(1), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0})) << "every triangle, none of the lines";
    EXPECT_FLOAT_EQ(mesh.bounds().max().x, 2.0f) << "bounds cover every vertex";

    // Refused, each with an error, nothing changed.
    struct Bad {
        std::vector<int> indices;
        MeshTopology topology;
        int submesh;
        const char* message;
    };
    // Each row breaks one rule only, so its message can come from one check. For example, sub-mesh
    // 3 is one past the last of three, while its indices 0 and 1 are valid.
    for (const Bad& bad : {Bad{{0, 1, 2}, MeshTopology::Lines, 1, "not a multiple of 2"},
                           Bad{{0, 1}, MeshTopology::Triangles, 0, "not a multiple of 3"},
                           Bad{{0, 5}, MeshTopology::Lines, 1, "index 5 references a vertex out of bounds"},
                           Bad{{0, 1}, MeshTopology::Lines, 3, "sub-mesh 3 is out of range"},
                           Bad{{0, 1}, MeshTopology::Lines, -1, "sub-mesh -1 is out of range"}}) {
        // Without this, an error from an earlier row could satisfy the check.
        log.Clear();
        EXPECT_FALSE(mesh.SetIndices(bad.indices, bad.topology, bad.submesh)) << bad.message;
        EXPECT_TRUE(log.Contains(LogType::Error, bad.message)) << bad.message;
    }
    // Sub-mesh 1 was the target of two refused calls and still has its six indices.
    EXPECT_EQ(mesh.GetIndices(1), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    log.Clear();
    EXPECT_TRUE(mesh.GetIndices(7).empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "Mesh.GetIndices"));

    // Shrinking drops the last sub-meshes; SetTriangles makes one sub-mesh again; Clear resets.
    mesh.SetSubMeshCount(2);
    // The triangle 2, 3, 0 went with sub-mesh 2, and the refused write to sub-mesh 0 left no
    // trace.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(mesh.SetTriangles({1, 2, 3}));
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTopology(0), MeshTopology::Triangles);
    mesh.SetSubMeshCount(2);
    EXPECT_TRUE(mesh.SetIndices({3, 4}, MeshTopology::Lines, 1));
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});  // indices past the new end: all cleared
    EXPECT_TRUE(mesh.GetIndices(1).empty());
    EXPECT_TRUE(mesh.triangles().empty());
    mesh.Clear();
    // Clear leaves one empty sub-mesh, as in a new mesh, not zero.
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.vertexCount(), 0);
}

TEST(MeshTopology, UpdateVerticesOverwritesInPlace) {
    LogCapture log;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 1, 0}});
    // Kept to show that the update reuses the same storage instead of allocating anew.
    const Vector3* before = mesh.vertices().data();
    std::vector<Vector3> moved{{-1, 0, 0}, {3, 2, 0}};
    EXPECT_TRUE(mesh.UpdateVertices(moved));
    EXPECT_EQ(mesh.vertices().data(), before);
    EXPECT_EQ(mesh.vertices(), moved);
    // The bounds follow the moved vertices: the minimum x goes from 0 to -1.
    EXPECT_FLOAT_EQ(mesh.bounds().min().x, -1.0f);
    // The count must match exactly; one vertex for a mesh of two is refused.
    EXPECT_FALSE(mesh.UpdateVertices(std::vector<Vector3>{{0, 0, 0}}));
    EXPECT_TRUE(log.Contains(LogType::Error, "1 vertices for a mesh of 2"));
}

TEST(MeshTopology, LineSubMeshesDrawAsThinLines) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Camera");
    // Ten units back along z, so the mesh at z = 0 lies in front of the camera.
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);  // 10 pixels a unit, origin at pixel (10, 10)
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());

    // An L of two segments: along y = 0.05 from x = -0.8 to 0.8, then up x = 0.75 to y = 0.8.
    auto mesh = std::make_shared<Mesh>();
    // At 10 pixels a unit, y = 0.05 lands at 10.5, the middle of row 10, and x = 0.75 at 17.5, the
    // middle of column 17. Lines on pixel centres keep the checks clear of rounding at pixel
    // borders.
    mesh->SetVertices({{-0.8f, 0.05f, 0}, {0.75f, 0.05f, 0}, {0.75f, 0.8f, 0}});
    mesh->SetColors({Color::green(), Color::green(), Color::green()});
    // Indices are read in pairs, so the corner vertex 1 appears twice, once for each segment.
    mesh->SetIndices({0, 1, 1, 2}, MeshTopology::Lines);
    auto& go = GameObject::Create("Lines");
    go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    go.AddComponent<MeshRenderer>().SetSharedMaterial(SpriteRenderer::DefaultMaterial());
    cam.Render();
    // Green on a black background makes the green channel alone tell a drawn pixel from an empty
    // one.
    EXPECT_EQ(Color32(target->DevicePixel(3, 10)).g, 255) << "on the first segment";
    EXPECT_EQ(Color32(target->DevicePixel(17, 15)).g, 255) << "on the second segment";
    EXPECT_EQ(Color32(target->DevicePixel(3, 12)).g, 0) << "two pixels off the line";
    EXPECT_EQ(Color32(target->DevicePixel(10, 15)).g, 0) << "inside the L: lines do not fill";
}
