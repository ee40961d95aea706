/*
 * Checks a camera's conversions between world, screen and viewport points, which cameras the
 * static lookups return, and which boxes its frustum planes let through. Each test starts its own
 * HeadlessEngine before it makes a camera, and sets the screen size where the expected numbers
 * depend on it. Cameras come from one helper that places them and picks the projection, and the
 * test then sets the size or field of view. Points are compared by distance within a tolerance,
 * since the conversions are float arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

Camera& MakeCamera(const char* name, const Vector3& position, bool ortho) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographic(ortho);
    return cam;
}

// The comparison is strict and on the length of the difference, so a NaN in either vector makes it
// false and fails the check.
bool Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) { return (a - b).magnitude() < tol; }

}  // namespace

TEST(CameraConversions, OrthographicKnownPoints) {
    HeadlessEngine e;
    Screen::SetResolution(1280, 720, false);
    Camera& cam = MakeCamera("Main Camera", {0, 0, -10}, true);
    cam.SetOrthographicSize(5);
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 0}), {640, 360, 10}));
    // With size 5 the view reaches 5 units up and 5 * 1280 / 720, about 8.89, to the right, so
    // this point is the top right corner. The third value is the distance from the camera: 0 -
    // (-10) = 10.
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({5.0f * 1280 / 720, 5, 0}), {1280, 720, 10}));
    EXPECT_TRUE(Near(cam.ScreenToWorldPoint({0, 0, 10}), {-5.0f * 1280 / 720, -5, 0}));
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0, -5, 3}), {0.5f, 0.0f, 13}));
    Ray ray = cam.ScreenPointToRay({640, 360, 0});
    EXPECT_TRUE(Near(ray.origin, {0, 0, -10 + cam.nearClipPlane()}));
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));

    // A target texture sets the pixel size.
    cam.SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
    EXPECT_EQ(cam.pixelWidth(), 200);
    // The target is now 200 x 100, so the top edge (y = 5) lands on row 100 and the centre on
    // column 200 / 2 = 100.
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 5, 0}), {100, 100, 10}));
}

// World -> screen -> world gives the point back, for moved and turned cameras of both kinds.
TEST(CameraConversions, ScreenWorldViewportRoundTrip) {
    HeadlessEngine e;
    Screen::SetResolution(1920, 1080, false);
    struct Case {
        bool ortho;
        Vector3 position;
        Vector3 euler;
        // Orthographic size when ortho is set, otherwise the field of view in degrees.
        float sizeOrFov;
    };
    const Case cases[] = {{true, {0, 0, -10}, {0, 0, 0}, 5},
                          {true, {3, -2, -4}, {0, 0, 30}, 2.5f},
                          {false, {0, 0, -10}, {0, 0, 0}, 60},
                          {false, {1, 2, -8}, {10, -20, 5}, 45}};
    // Every point lies in front of all four cameras; the dot product check below relies on it.
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 0.5f}, {-3, 4, 2}};
    for (const Case& c : cases) {
        Camera& cam = MakeCamera("Cam", c.position, c.ortho);
        cam.transform().SetEulerAngles(c.euler);
        if (c.ortho) cam.SetOrthographicSize(c.sizeOrFov);
        else cam.SetFieldOfView(c.sizeOrFov);
        for (const Vector3& p : points) {
            // s.z holds the depth, which the way back needs to find the one point on the pixel's
            // line.
            Vector3 s = cam.WorldToScreenPoint(p);
            EXPECT_TRUE(Near(cam.ScreenToWorldPoint(s), p)) << "ortho " << c.ortho << " point " << p.x;
            Vector3 v = cam.WorldToViewportPoint(p);
            EXPECT_TRUE(Near(cam.ViewportToWorldPoint(v), p));
            // The tolerance is wider here because these are pixels, up to 1920, not world units.
            EXPECT_TRUE(Near(cam.ViewportToScreenPoint(v), s, 1e-2f));
            // The screen point's ray passes through the point.
            Ray ray = cam.ScreenPointToRay(s);
            Vector3 toPoint = p - ray.origin;
            // A zero cross product puts the point on the ray's line, and the positive dot product
            // puts it ahead of the origin.
            EXPECT_TRUE(Near(Vector3::Cross(toPoint, ray.direction), Vector3::zero(), 2e-3f));
            EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f);
        }
        Destroy(cam.gameObject());
        e.step();
    }
}

TEST(CameraLookup, MainAllAndByName) {
    HeadlessEngine e;
    Camera& level = MakeCamera("Level Main Camera", {0, 0, -10}, true);
    Camera& pauseOff = MakeCamera("PauseCamera", {0, 0, -10}, true);
    pauseOff.SetEnabled(false);
    Camera& tagged = MakeCamera("Tagged", {0, 0, -10}, true);
    tagged.gameObject().SetTag("MainCamera");
    // The tag decides, not the name or the order of creation: "Level Main Camera" was made first
    // but has no tag.
    EXPECT_EQ(Camera::main(), &tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&level, &tagged}));
    EXPECT_EQ(Camera::FindEnabled("Level Main Camera"), &level);
    EXPECT_EQ(Camera::FindEnabled("PauseCamera"), nullptr);
    tagged.gameObject().SetActive(false);
    // There is no fallback to the untagged camera that is still enabled.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST(CameraFrustum, BoundsInsideOutsideAndBehind) {
    HeadlessEngine e;
    // A square screen gives an aspect of 1, so half-widths equal half-heights: 5 for the
    // orthographic camera, 10 for the perspective one at z = 0.
    Screen::SetResolution(1000, 1000, false);
    Camera& ortho = MakeCamera("Ortho", {0, 0, -10}, true);
    ortho.SetOrthographicSize(5);
    Camera& persp = MakeCamera("Persp", {0, 0, -10}, false);
    persp.SetFieldOfView(90);  // half-width at distance d is d
    struct Case {
        Camera* cam;
        Bounds box;
        bool seen;
    };
    // The second Bounds argument is the full size: a box at 5.4 spans 4.9 to 5.9 and crosses the
    // edge at 5, while one at 6 starts at 5.5.
    const Case cases[] = {
        {&ortho, Bounds({0, 0, 0}, {1, 1, 0}), true},
        {&ortho, Bounds({5.4f, 0, 0}, {1, 1, 0}), true},   // overlapping the right edge
        {&ortho, Bounds({6, 0, 0}, {1, 1, 0}), false},     // past it
        {&ortho, Bounds({0, 0, -20}, {1, 1, 1}), false},   // behind the camera
        {&ortho, Bounds({0, 0, 2000}, {1, 1, 1}), false},  // past the far plane
        {&persp, Bounds({0, 0, 0}, {1, 1, 0}), true},
        {&persp, Bounds({9, 0, 0}, {1, 1, 0}), true},      // inside the wider view at distance 10
        {&persp, Bounds({11, 0, 0}, {1, 1, 0}), false},
        {&persp, Bounds({0, 0, -10.1f}, {0.1f, 0.1f, 0.1f}), false},
    };
    for (const Case& c : cases) {
        auto planes = GeometryUtility::CalculateFrustumPlanes(*c.cam);
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.seen)
            << c.cam->gameObject().name() << " box at " << c.box.center.x << "," << c.box.center.z;
    }
}
