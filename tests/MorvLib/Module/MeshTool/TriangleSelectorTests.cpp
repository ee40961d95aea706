/*
 * Takes one selector through selecting and deleting a triangle of a quad, checking that an index
 * out of range changes nothing and that deleting or disabling sets the selection back to -1.
 */
#include <gtest/gtest.h>

#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "MorvLib/Module/MeshTool/TriangleSelector.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using MorvLib::Module::MeshTool::TriangleSelector;

TEST(TriangleSelectorTest, SelectsWithinRangeAndDeletesOneTriangle) {
    engine::HeadlessEngine e;
    auto& selector = engine::GameObject::Create("Selector").AddComponent<TriangleSelector>();
    selector.SelectTriangle(0);
    EXPECT_EQ(selector.selectedTriangleIndex, -1);  // no mesh yet
    selector.DeleteSelectedTriangle();              // nothing

    selector.targetMesh = MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({1, 1, 0}, {0, 0, 0});
    selector.SelectTriangle(2);
    EXPECT_EQ(selector.selectedTriangleIndex, -1);  // outside the two triangles
    selector.SelectTriangle(0);
    EXPECT_EQ(selector.selectedTriangleIndex, 0);
    selector.SelectTriangle(-1);
    EXPECT_EQ(selector.selectedTriangleIndex, 0);  // kept

    selector.DeleteSelectedTriangle();
    // Deleting triangle 0 drops its three indices but no vertices. The remaining face uses 2, 3
    // and 0, so four normals are still there and the one of vertex 1 comes out as zero.
    EXPECT_EQ(selector.targetMesh->triangles(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(selector.selectedTriangleIndex, -1);
    ASSERT_EQ(selector.targetMesh->normals().size(), 4u);
    EXPECT_EQ(selector.targetMesh->normals()[1], engine::Vector3(0, 0, 0));  // in no triangle now

    selector.SelectTriangle(0);
    selector.SetEnabled(false);
    EXPECT_EQ(selector.selectedTriangleIndex, -1);  // disabling clears the selection
}
