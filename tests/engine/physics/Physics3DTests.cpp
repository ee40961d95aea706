// The 3D ray queries: mesh texture coordinates, boxes, spheres, masks and facing.
#include <gtest/gtest.h>

#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The vertices run lower left, lower right, upper left, upper right, and each texture coordinate
// is the vertex position plus 0.5. A local hit at (-0.25, 0.25) therefore reads (0.25, 0.75). Each
// call builds a new mesh, so a test may change its own copy.
std::shared_ptr<PhysicsMesh> Quad() {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The two triangles share the diagonal from v0 to v3: triangle 0 is the lower right half,
    // triangle 1 the upper left. Their index order decides which side counts as the front, so
    // reordering it would turn the front-side hits below into misses.
    mesh->triangles = {0, 3, 1, 3, 0, 2};  // facing -z, towards a camera at z < 0
    return mesh;
}

// Googletest constructs the fixture anew for each test, so objects made in one test belong to that
// test's own engine.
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
    // Scaled by (4, 2), the quad covers x from 8 to 12 and y from -1 to 1. The point (8.2, -0.9)
    // is (-0.45, -0.45) in the mesh's own space, which gives (0.05, 0.05) as the texture
    // coordinate.
    for (Case c : {Case{{10, 0}, {0.5f, 0.5f}}, Case{{11, 0.5f}, {0.75f, 0.75f}}, Case{{8.2f, -0.9f}, {0.05f, 0.05f}}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(Vector3(c.at.x, c.at.y, -10), Vector3(0, 0, 1)), hit)) << c.at.x;
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
        EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
        EXPECT_EQ(hit.collider->gameObject().name(), "ScratchCanvas");
        // All three points lie on the diagonal shared by both triangles, so either index is a
        // valid answer and only a negative one is wrong.
        EXPECT_GE(hit.triangleIndex, 0);
    }
    // One unit past the quad's right edge at x = 12.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(13, 0, -10), Vector3(0, 0, 1))));
    // From behind: the back face is not hit unless asked for.
    Ray back(Vector3(10, 0, 10), Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(back));
    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(back, hit));
    // The reported normal is turned towards the ray, so it is +z here although the face itself
    // points to -z.
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
}

TEST_F(Physics3DTest, NearestOfBoxAndSphereWithMasksAndLimits) {
    GameObject& box = GameObject::Create("Blocker");
    box.transform().SetPosition(Vector3(0, 0, 5));
    // The turn points a vertical edge at the ray. That edge is half a diagonal from the centre, so
    // the hit comes at 5 - 1.414 = 3.586 and not at 4, as it would on an unturned face.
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
    // A box has no texture coordinates, so the field reads zero.
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0));

    // The mask holds one bit per layer. Bit 4 selects only the sphere's layer, so the ray passes
    // through the nearer box and meets the sphere at 10 - 1 = 9.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, 1 << 4));
    EXPECT_EQ(hit.collider->gameObject().name(), "Mark");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(ray, 8.5f, 1 << 4)) << "beyond the distance";
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f).size(), 2u);

    // No step runs between the change and the query: disabling takes effect for the very next ray.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Mark");
    // A ray starting inside a box does not hit it.
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    // The ray is 3 long and leaves the box after about 1.41, so this also shows that the way out
    // is not reported as a hit.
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
    // Emptying the source mesh shows that the collider keeps its own data; if it still read the
    // render mesh, the ray below would find nothing.
    mesh.Clear();  // baked at assignment
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.25f, 0.25f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // The cast picks the render mesh overload, since a bare nullptr would also convert to the
    // shared pointer one. A null mesh leaves the collider with nothing to hit.
    collider.SetSharedMesh(static_cast<const Mesh*>(nullptr));
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(-0.25f, 0.25f, -1), Vector3(0, 0, 1))));
}

TEST_F(Physics3DTest, BrokenMeshIndicesAreSkipped) {
    GameObject& go = GameObject::Create("Broken");
    auto mesh = Quad();
    // Index 99 is past the four vertices. Only the triangle that uses it is dropped, so the lower
    // right half becomes a hole while the upper left half can still be hit.
    mesh->triangles = {0, 3, 99, 3, 0, 2};
    mesh->uv.clear();
    go.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0.3f, -0.3f, -1), Vector3(0, 0, 1)), hit)) << "in the broken triangle";
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.3f, 0.3f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0)) << "no texture coordinates";
}

}  // namespace

namespace {

TEST_F(Physics3DTest, MeshHitsNameTheirTriangleAndBarycentricCoordinates) {
    GameObject& go = GameObject::Create("Canvas");
    go.AddComponent<MeshCollider>().SetSharedMesh(Quad());
    RaycastHit hit;
    // Triangle 0 is (v0, v3, v1): the lower right half.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.25f, -0.25f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    // The weights follow the triangle's index order, not the vertex order of the mesh. For the
    // point (0.25, -0.25) they are 0.25 for v0, 0.25 for v3 and 0.5 for v1.
    Vector3 b = hit.barycentricCoordinate;
    EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-5f);
    // The point is v0 * b.x + v3 * b.y + v1 * b.z.
    Vector3 p = Vector3(-0.5f, -0.5f, 0) * b.x + Vector3(0.5f, 0.5f, 0) * b.y + Vector3(0.5f, -0.5f, 0) * b.z;
    EXPECT_NEAR(p.x, 0.25f, 1e-5f);
    EXPECT_NEAR(p.y, -0.25f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-0.25f, 0.25f, -1), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(Physics3DTest, RaysFindBodiesWhereTheyHaveMoved) {
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition(Vector3(0, 10, 0));
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    engine.step(40, Time::fixedDeltaTime());
    // The height is read back instead of computed, so the test does not depend on the exact
    // gravity or step length. It only needs a fall of more than 2, which takes the ball clear of
    // its starting place.
    float y = ball.transform().position().y;
    ASSERT_LT(y, 8.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, y, -10), Vector3(0, 0, 1)), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 10, -10), Vector3(0, 0, 1)))) << "not where it was";
    // The default mask leaves out layer 2; queries may leave out triggers.
    ball.SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, y, -10), Vector3(0, 0, 1))));
    // The mask comes after the distance in the parameter list, so an unlimited distance has to be
    // passed to reach it.
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3(0, y, -10), Vector3(0, 0, 1)), Mathf::Infinity, Physics::AllLayers));
    ball.SetLayer(0);
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    // The ball is back on layer 0 and was hit there before, so the trigger setting alone explains
    // the miss that follows.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, y, -10), Vector3(0, 0, 1))));
}

TEST_F(Physics3DTest, CapsulesAndConvexHullsAreHitOnTheirSurface) {
    GameObject& pill = GameObject::Create("Pill");
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes both round ends: half of 3 less the radius 0.5 puts the sphere centres
    // at 1 and the tips at 1.5.
    capsule.SetHeight(3.0f);  // along y: spheres at y = +-1
    GameObject& cube = GameObject::Create("Hull");
    cube.transform().SetPosition(Vector3(10, 0, 0));
    auto mesh = std::make_shared<PhysicsMesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(Vector3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f));
    // This one triangle touches three of the eight corners, so hits on the cube's other faces show
    // that the hull is built from the vertices alone.
    mesh->triangles = {0, 1, 2};  // the hull takes every vertex
    auto& hull = cube.AddComponent<MeshCollider>();
    hull.SetSharedMesh(mesh);
    hull.SetConvex(true);

    struct Case {
        Vector3 from, dir;
        const char* hit;  // or nullptr
        float distance;
        Vector3 normal;
    };
    // The ray at y = 1.4 passes 0.4 above the upper sphere's centre and meets it sqrt(0.25 - 0.16)
    // = 0.3 before the axis, at distance 4.7. The normal is (-0.3, 0.4) divided by the radius 0.5,
    // which is (-0.6, 0.8).
    for (Case c : {Case{{-5, 0, 0}, {1, 0, 0}, "Pill", 4.5f, {-1, 0, 0}},
                   Case{{0, 5, 0}, {0, -1, 0}, "Pill", 3.5f, {0, 1, 0}},          // the round end
                   Case{{-5, 1.4f, 0}, {1, 0, 0}, "Pill", 5.0f - std::sqrt(0.25f - 0.16f), {-0.6f, 0.8f, 0}},
                   Case{{-5, 1.6f, 0}, {1, 0, 0}, nullptr, 0, {}},                 // above it
                   Case{{0, 0, 0}, {1, 0, 0}, "Hull", 9.0f, {-1, 0, 0}},          // starts inside the pill: no hit there
                   Case{{10, 5, 0.5f}, {0, -1, 0}, "Hull", 4.0f, {0, 1, 0}},
                   Case{{10, 0, 0}, {0, 0, 1}, nullptr, 0, {}}}) {                // inside the hull
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.from, c.dir), hit, 100.0f);
        ASSERT_EQ(found, c.hit != nullptr) << c.from.x << " " << c.from.y;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.from.x << " " << c.from.y;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal.normalized()), 0.0f, 1e-3f) << c.from.x << " " << c.from.y;
    }
}

TEST_F(Physics3DTest, OverlapsFindTouchingCollidersInCreationOrder) {
    auto make = [](const char* name, Vector3 at, int layer) -> GameObject& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        return go;
    };
    // Created first although it is the farthest, so a result sorted by distance would fail the
    // query with radius 3.
    GameObject& far = make("Far", {3, 0, 0}, 0);
    far.AddComponent<SphereCollider>().SetRadius(0.5f);  // 2.5 from the centre
    GameObject& box = make("Box", {0, 1.5f, 0}, 0);
    box.AddComponent<BoxCollider>();  // its bottom face at 1
    GameObject& sphere = make("Sphere", {-1.5f, 0, 0}, 4);
    sphere.AddComponent<SphereCollider>().SetRadius(0.5f);  // touches at 1
    // Its surface starts at 1.3 - 0.5 = 0.8 along z: within the sphere of radius 1, but out of
    // reach for the one of 0.6.
    GameObject& body = make("Body", {0, 0, 1.3f}, 0);
    body.AddComponent<SphereCollider>().SetRadius(0.5f);
    body.AddComponent<Rigidbody>().SetUseGravity(false);

    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list) out.push_back(c->gameObject().name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.0f)), (Names{"Box", "Sphere", "Body"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.0f, 1 << 4)), (Names{"Sphere"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 0.6f)), (Names{}));
    // Mask 1 is layer 0 alone, which leaves out the sphere on layer 4 although it is in range.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f, 1)), (Names{"Far", "Box", "Body"}));
    // A box turned by 45 degrees about z reaches 0.8 * sqrt(2) along x and y.
    Quaternion turned = Quaternion::Euler(0, 0, 45);
    // Turned, the box reaches 1.13 and so meets the two colliders that begin at 1; unturned it
    // stops at 0.8 and meets neither. Its half depth of 0.1 keeps it off the body, which begins at
    // z = 0.8.
    Vector3 half(0.8f, 0.8f, 0.1f);
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 0, 0), half, turned)), (Names{"Box", "Sphere"}));
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 0, 0), half)), (Names{}));
    EXPECT_TRUE(Physics::OverlapBox(Vector3(20, 0, 0), Vector3(1, 1, 1)).empty());
    // Disabled colliders are out of the queries.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1.0f)), (Names{"Sphere", "Body"}));
}

}  // namespace
