// The 3D ray queries at their edges: rays that start inside a shape, graze it or have no length,
// and turned, scaled shapes measured against their analytic surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Physics3DTestUtil.h"

using namespace engine;
using namespace physics3d_test;

namespace {

using Physics3DRayEdgeTest = Physics3DFixture;

std::shared_ptr<PhysicsMesh> CubeCorners(float half) {
    auto mesh = std::make_shared<PhysicsMesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(Vector3((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half));
    return mesh;
}

// A closed cube of triangles, its faces wound towards the outside.
std::shared_ptr<PhysicsMesh> ClosedCube(float half) {
    auto mesh = CubeCorners(half);
    mesh->triangles = {0, 2, 3, 0, 3, 1,   // -z
                       4, 5, 7, 4, 7, 6,   // +z
                       0, 1, 5, 0, 5, 4,   // -y
                       2, 6, 7, 2, 7, 3,   // +y
                       0, 4, 6, 0, 6, 2,   // -x
                       1, 3, 7, 1, 7, 5};  // +x
    return mesh;
}

std::string NameOf(const RaycastHit& hit) { return hit ? hit.collider->gameObject().name() : "nothing"; }

TEST_F(Physics3DRayEdgeTest, ARayStartingInsideASolidShapeMissesItAndMeetsWhatLiesBeyond) {
    // Each shape sits at x = 10 * i with a wall 5 further along +z; a ray from each shape's
    // centre along +z skips the shape and hits the wall.
    int i = 0;
    auto place = [&](const std::string& name) -> GameObject& {
        float x = 10.0f * static_cast<float>(i++);
        GameObject& wall = Make(name + "Wall", {x, 0, 5});
        Box(wall, {2, 2, 1});
        return Make(name, {x, 0, 0});
    };
    Box(place("Box"), {2, 2, 2});
    Sphere(place("Sphere"), 1.0f);
    place("Capsule").AddComponent<CapsuleCollider>();
    place("Character").AddComponent<CharacterController>();
    auto& hull = place("Hull").AddComponent<MeshCollider>();
    auto corners = CubeCorners(1.0f);
    corners->triangles = {0, 1, 2};
    hull.SetSharedMesh(corners);
    hull.SetConvex(true);
    Sphere(place("Trigger"), 1.0f, true);
    GameObject& bodyGo = place("Body");
    Box(bodyGo, {2, 2, 2});
    GameObject& part = Make("BodyPart", {60, 0, 2}, &bodyGo.transform());
    Box(part, {1, 1, 1});  // the body's second solid: hit although the ray starts in the first
    Body(bodyGo, 1.0f, false);

    struct Case {
        const char* shape;
        const char* hit;
        float distance;
        float front;  // how far the shape reaches towards -z
    };
    const Case cases[] = {{"Box", "BoxWall", 4.5f, 1},           {"Sphere", "SphereWall", 4.5f, 1},
                          {"Capsule", "CapsuleWall", 4.5f, 0.5f}, {"Character", "CharacterWall", 4.5f, 0.5f},
                          {"Hull", "HullWall", 4.5f, 1},         {"Trigger", "TriggerWall", 4.5f, 1},
                          {"Body", "BodyPart", 1.5f, 1}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Find(c.shape);
        ASSERT_NE(go, nullptr) << c.shape;
        Vector3 from = go->transform().position();
        RaycastHit hit;
        Physics::Raycast(Ray(from, Vector3(0, 0, 1)), hit, 100.0f);
        EXPECT_EQ(NameOf(hit), c.hit) << c.shape;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.shape;
        // The collider alone: no hit from inside, a hit from just outside its front.
        auto* collider = go->GetComponent<Collider>();
        EXPECT_FALSE(collider->Raycast(Ray(from, Vector3(0, 0, 1)), hit, 100.0f)) << c.shape;
        Vector3 before = from - Vector3(0, 0, c.front + 0.01f);
        ASSERT_TRUE(collider->Raycast(Ray(before, Vector3(0, 0, 1)), hit, 100.0f)) << c.shape;
        EXPECT_NEAR(hit.distance, 0.01f, 1e-3f) << c.shape;
    }
}

TEST_F(Physics3DRayEdgeTest, ATriangleMeshHasNoInside) {
    GameObject& room = Make("Room", {0, 0, 0});
    room.AddComponent<MeshCollider>().SetSharedMesh(ClosedCube(2.0f));
    Ray out(Vector3(0, 0.5f, 0), Vector3(0, 0, 1));
    EXPECT_FALSE(Physics::Raycast(out)) << "the walls face away from a ray inside";
    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(out, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << "the normal faces the ray";
    EXPECT_EQ(hit.triangleIndex / 2, 1) << "a triangle of the +z face";
    Physics::SetQueriesHitBackfaces(false);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0.5f, -5), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex / 2, 0) << "from outside: the -z face";
}

// Convex shapes are met within Bullet's tolerance of a millimetre: a grazing ray's hit lies that
// close to the surface (never beyond it), and a ray passing two millimetres outside misses.
TEST_F(Physics3DRayEdgeTest, GrazingRaysMeetTheSurfaceWithinAMillimetre) {
    GameObject& ball = Make("Ball", {0, 0, 0});
    Sphere(ball, 1.0f);
    GameObject& crate = Make("Crate", {10, 0, 0});
    Box(crate, {2, 2, 2});
    GameObject& pill = Make("Pill", {20, 0, 0});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, its end spheres' centres at y = +-0.5

    auto fromBall = [](Vector3 p) { return p.magnitude() - 1.0f; };
    auto fromFace = [](Vector3 p) { return -1.0f - p.z; };  // the crate's front face, z = -1
    auto fromPillSide = [](Vector3 p) { return Vector2(p.x - 20.0f, p.z).magnitude() - 0.5f; };
    struct Case {
        Vector3 from;
        bool hit;
        float distance;  // where the ray meets the surface
        float (*gap)(Vector3);
    };
    const float in = 0.999f, out = 1.002f;
    const Case cases[] = {
        {{in, 0, -10}, true, 10.0f - std::sqrt(1.0f - in * in), fromBall},  // the ball's rim
        {{0, -in, -10}, true, 10.0f - std::sqrt(1.0f - in * in), fromBall},
        {{out, 0, -10}, false, 0, nullptr},
        {{0, out, -10}, false, 0, nullptr},
        {{10 + in, in, -10}, true, 9.0f, fromFace},                        // the crate's corner
        {{10 + 0.99999f, 0, -10}, true, 9.0f, fromFace},
        {{10 + out, 0, -10}, false, 0, nullptr},
        {{10, 1.00001f, -10}, false, 0, nullptr},
        {{20 + 0.5f * in, 0, -10}, true, 10.0f - 0.5f * std::sqrt(1.0f - in * in), fromPillSide},
        {{20 + 0.5f * out, 0, -10}, false, 0, nullptr},
        {{20, 0.5f + 0.5f * out, -10}, false, 0, nullptr},                // over its top
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.from, Vector3(0, 0, 1)), hit, 100.0f);
        ASSERT_EQ(found, c.hit) << c.from.x << ", " << c.from.y;
        if (!found) continue;
        EXPECT_LE(hit.distance, c.distance + 1e-4f) << c.from.x << ", " << c.from.y;
        EXPECT_NEAR(c.gap(hit.point), 0.0f, 1.05e-3f) << c.from.x << ", " << c.from.y;
    }
}

TEST_F(Physics3DRayEdgeTest, ARayOfNoLengthHitsNothing) {
    GameObject& crate = Make("Crate", {0, 0, 1});
    Box(crate, {2, 2, 2});  // its front face at z = 0
    Ray onTheFace(Vector3(0, 0, 0), Vector3(0, 0, 1));
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, -0.5f), Vector3(0, 0, 1)), 1.0f));
    for (float length : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_FALSE(Physics::Raycast(onTheFace, length)) << length;
        EXPECT_TRUE(Physics::RaycastAll(onTheFace, length).empty()) << length;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -1), Vector3(), hit)) << "no direction";
    EXPECT_TRUE(Physics::RaycastAll(Ray(Vector3(0, 0, -1), Vector3())).empty());
    EXPECT_FALSE(crate.GetComponent<BoxCollider>()->Raycast(Ray(Vector3(0, 0, -1), Vector3()), hit, 10.0f));
}

TEST_F(Physics3DRayEdgeTest, TurnedScaledCapsulesMeetTheirAnalyticSurface) {
    // Along local x, radius 0.5 and height 3, scaled (2, 1, 3) and turned so x points up: a
    // radius of 0.5 * 3 and a length of 3 * 2, its centre 0.2 along the axis (0.4 once scaled).
    // The end spheres' centres are at y = -1.1 and 1.9 over (5, 0, 0), radius 1.5.
    GameObject& go = Make("Pill", {5, 0, 0});
    go.transform().SetLocalScale(Vector3(2, 1, 3));
    go.transform().SetEulerAngles(Vector3(0, 0, 90));
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::X);
    capsule.SetHeight(3.0f);
    capsule.SetCenter(Vector3(0.2f, 0, 0));
    // An upright character scaled (1, 2, 0.5): radius 0.5, height 4, ends at y = +-1.5 over x = 20.
    GameObject& guy = Make("Character", {20, 0, 0});
    guy.transform().SetLocalScale(Vector3(1, 2, 0.5f));
    guy.AddComponent<CharacterController>();

    const float cap = std::sqrt(2.25f - 0.36f);  // the top sphere, 0.6 from its centre
    struct Case {
        Vector3 from, dir;
        const char* hit;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, "Pill", 3.5f, {-1, 0, 0}},
        {{5, 1, -10}, {0, 0, 1}, "Pill", 8.5f, {0, 0, -1}},
        {{5.6f, 10, 0}, {0, -1, 0}, "Pill", 10.0f - 1.9f - cap, {0.6f, cap, 0}},
        {{5, -10, 0.9f}, {0, 1, 0}, "Pill", 10.0f - 1.1f - 1.2f, {0, -1.2f, 0.9f}},
        {{0, 10, 0}, {5, -8.1f, 0}, "Pill", std::sqrt(25 + 8.1f * 8.1f) - 1.5f, {-5, 8.1f, 0}},  // at the top centre
        {{7, 0, -10}, {0, 0, 1}, nullptr, 0, {}},
        {{5, 3.5f, -10}, {0, 0, 1}, nullptr, 0, {}},
        {{20, 10, 0}, {0, -1, 0}, "Character", 8.0f, {0, 1, 0}},
        {{20, 1.5f, -10}, {0, 0, 1}, "Character", 9.5f, {0, 0, -1}},
        {{20.45f, 1.9f, -10}, {0, 0, 1}, nullptr, 0, {}},  // outside the round top
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.from, c.dir), hit, 100.0f);
        EXPECT_EQ(NameOf(hit), c.hit ? c.hit : "nothing") << c.from.x << ", " << c.from.y << ", " << c.from.z;
        if (!found || !c.hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.from.x << ", " << c.from.y << ", " << c.from.z;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal.normalized()), 0.0f, 2e-3f)
            << c.from.x << ", " << c.from.y << ", " << c.from.z;
    }
}

TEST_F(Physics3DRayEdgeTest, ScaledMeshesGiveTheScaledSurfaceNormal) {
    // A slope rising along x (z = x) whose x is stretched twice: in the world z = x / 2.
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-1, -1, -1}, {1, -1, 1}, {-1, 1, -1}, {1, 1, 1}};
    mesh->triangles = {0, 2, 1, 1, 2, 3};
    GameObject& go = Make("Slope", {0, 0, 0});
    go.transform().SetLocalScale(Vector3(2, 1, 1));
    go.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    RaycastHit hit;
    Physics::SetQueriesHitBackfaces(true);
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(1, 0, -5), Vector3(0, 0, 1)), hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    Vector3 expected = Vector3(0.5f, 0, -1).normalized();
    EXPECT_NEAR(Vector3::Distance(hit.normal, expected), 0.0f, 1e-4f)
        << hit.normal.x << ", " << hit.normal.y << ", " << hit.normal.z;
}

TEST_F(Physics3DRayEdgeTest, AColliderAnswersItsOwnRayWhateverItsState) {
    GameObject& go = Make("Crate", {0, 0, 5});
    BoxCollider& box = Box(go, {2, 2, 2});
    Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    box.SetEnabled(false);
    go.transform().SetPosition(Vector3(0, 0, 6));  // not synced into any world while disabled
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f));
    RaycastHit hit;
    ASSERT_TRUE(box.Raycast(ray, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hit.collider.get(), &box);
    EXPECT_EQ(hit.transform.get(), &go.transform());
    EXPECT_FALSE(box.Raycast(ray, hit, 4.9f)) << "too short";
}

}  // namespace
