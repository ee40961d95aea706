// The 3D ray queries: mesh texture coordinates, boxes, spheres, masks and facing.
#include <gtest/gtest.h>

#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

std::shared_ptr<PhysicsMesh> Quad() {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->triangles = {0, 3, 1, 3, 0, 2};  // facing -z, towards a camera at z < 0
    return mesh;
}

struct Physics3DTest : ::testing::Test {
    HeadlessEngine engine;
};

TEST_F(Physics3DTest, RayReturnsTheTextureCoordinateOfAQuad) {
    GameObject& canvas = GameObject::Create("ScratchCanvas");
    canvas.transform().SetPosition(Vector3(10, 0, 0));
    canvas.transform().SetLocalScale(Vector3(4, 2, 1));
    canvas.AddComponent<MeshCollider>().SetSharedMesh(Quad());

    struct Case {
        Vector2 at;
        Vector2 uv;
    };
    for (Case c : {Case{{10, 0}, {0.5f, 0.5f}}, Case{{11, 0.5f}, {0.75f, 0.75f}}, Case{{8.2f, -0.9f}, {0.05f, 0.05f}}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(Vector3(c.at.x, c.at.y, -10), Vector3(0, 0, 1)), hit)) << c.at.x;
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
        EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
        EXPECT_EQ(hit.collider->gameObject().name(), "ScratchCanvas");
        EXPECT_GE(hit.triangleIndex, 0);
    }
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(13, 0, -10), Vector3(0, 0, 1))));
    // From behind: the back face is not hit unless asked for.
    Ray back(Vector3(10, 0, 10), Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(back));
    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(back, hit));
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
}

TEST_F(Physics3DTest, NearestOfBoxAndSphereWithMasksAndLimits) {
    GameObject& box = GameObject::Create("Blocker");
    box.transform().SetPosition(Vector3(0, 0, 5));
    box.transform().SetEulerAngles(Vector3(0, 45, 0));
    box.AddComponent<BoxCollider>().SetSize(Vector3(2, 2, 2));
    GameObject& sphere = GameObject::Create("Mark");
    sphere.transform().SetPosition(Vector3(0, 0, 10));
    sphere.AddComponent<SphereCollider>().SetRadius(1.0f);
    sphere.SetLayer(4);

    Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Blocker");
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-3f) << "the turned box's corner";
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0));

    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, 1 << 4));
    EXPECT_EQ(hit.collider->gameObject().name(), "Mark");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(ray, 8.5f, 1 << 4)) << "beyond the distance";
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f).size(), 2u);

    box.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Mark");
    // A ray starting inside a box does not hit it.
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 5), Vector3(1, 0, 0)), 3.0f));
}

TEST_F(Physics3DTest, MeshColliderTakesARenderMeshAsItIsThen) {
    Mesh mesh;
    auto quad = Quad();
    mesh.SetVertices(quad->vertices);
    mesh.SetUVs(quad->uv);
    mesh.SetTriangles(quad->triangles);
    GameObject& go = GameObject::Create("Extruded");
    auto& collider = go.AddComponent<MeshCollider>();
    collider.SetSharedMesh(&mesh);
    mesh.Clear();  // baked at assignment
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.25f, 0.25f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    collider.SetSharedMesh(static_cast<const Mesh*>(nullptr));
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(-0.25f, 0.25f, -1), Vector3(0, 0, 1))));
}

TEST_F(Physics3DTest, BrokenMeshIndicesAreSkipped) {
    GameObject& go = GameObject::Create("Broken");
    auto mesh = Quad();
    mesh->triangles = {0, 3, 99, 3, 0, 2};
    mesh->uv.clear();
    go.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0.3f, -0.3f, -1), Vector3(0, 0, 1)), hit)) << "in the broken triangle";
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.3f, 0.3f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0)) << "no texture coordinates";
}

}  // namespace
