/*
 * Checks the arithmetic that places UI rectangles: anchors, pivot, size and offsets on a parent,
 * then screen points mapped into a rectangle, then the scale and position a canvas gives its root.
 * Each test makes its own HeadlessEngine first, builds a small tree, changes it and compares the
 * results. Tests that depend on the screen set its resolution before they read a position. A
 * canvas root's layout is read after ForceUpdateCanvases or a frame step.
 */
#include <gtest/gtest.h>

#include "engine/render/RectTransformUtility.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RectTransform.h"

using namespace engine;

namespace {
// The cast needs no check, because the object is created with a RectTransform as its transform. A
// null parent leaves it without one.
RectTransform& MakeRect(const char* name, Transform* parent = nullptr) {
    return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
}
// Measures the distance over all components, so a wrong z fails too. A NaN makes the comparison
// false and cannot pass.
bool Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) { return (a - b).magnitude() < tol; }
bool Near(const Vector2& a, const Vector2& b, float tol = 1e-3f) { return (a - b).magnitude() < tol; }
}  // namespace

TEST(RectTransformLayout, AnchorsPivotSizeAndCorners) {
    HeadlessEngine e;
    RectTransform& parent = MakeRect("Panel");
    EXPECT_EQ(parent.TypeName(), std::string("RectTransform"));
    parent.SetSizeDelta({400, 100});
    EXPECT_EQ(parent.rect(), Rect(-200, -50, 400, 100));

    // Stretched child with a 10-unit margin.
    RectTransform& fill = MakeRect("Fill", &parent);
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    // With the anchors on the parent's opposite corners, sizeDelta is added to the parent's size:
    // 400 - 20 = 380 and 100 - 20 = 80.
    fill.SetSizeDelta({-20, -20});
    fill.SetAnchoredPosition({0, 0});
    EXPECT_EQ(fill.rect(), Rect(-190, -40, 380, 80));
    // An offset runs from an anchor to the matching corner. The lower one is anchoredPosition -
    // sizeDelta * pivot, here 0 + 20 * 0.5 = 10.
    EXPECT_TRUE(Near(fill.offsetMin(), {10, 10}));
    EXPECT_TRUE(Near(fill.offsetMax(), {-10, -10}));

    // Top-right corner badge.
    RectTransform& badge = MakeRect("Badge", &parent);
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({50, 20});
    badge.SetAnchoredPosition3D({-5, -5, 3});
    // The anchor is the parent's corner at (200, 50), so adding (-5, -5) gives (195, 45). The
    // pivot is the badge's own top-right corner, so that corner lies here.
    EXPECT_TRUE(Near(badge.localPosition(), {195, 45, 3}));
    EXPECT_TRUE(Near(badge.anchoredPosition(), {-5, -5}));

    // The parent moves, scales and resizes: the children keep their anchored positions.
    parent.SetPosition({1000, 500, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetSizeDelta({300, 100});
    EXPECT_EQ(fill.rect().width, 280.0f);
    EXPECT_TRUE(Near(fill.anchoredPosition(), {0, 0}));
    EXPECT_TRUE(Near(badge.localPosition(), {145, 45, 3}));
    auto corners = badge.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // In the parent's space the badge spans x 95 to 145 and y 25 to 45. Scale applies before
    // position, and z stays 3 because its scale is 1.
    EXPECT_TRUE(Near(corners[0], {1000 + 2 * 95.0f, 500 + 2 * 25.0f, 3}));
    EXPECT_TRUE(Near(corners[1], {1000 + 2 * 95.0f, 500 + 2 * 45.0f, 3}));
    EXPECT_TRUE(Near(corners[2], {1000 + 2 * 145.0f, 500 + 2 * 45.0f, 3}));
    EXPECT_TRUE(Near(corners[3], {1000 + 2 * 145.0f, 500 + 2 * 25.0f, 3}));

    // A pivot change keeps the anchored position, so the rectangle moves: the pivot goes to
    // the left edge of the anchors, and the whole 20-unit margin ends up on the right.
    fill.SetPivot({0, 0.5f});
    EXPECT_TRUE(Near(fill.anchoredPosition(), {0, 0}));
    // The reference point lies between the anchors in proportion to the pivot. Pivot x 0 picks the
    // left anchor, at -150 on a 300-wide parent.
    EXPECT_TRUE(Near(fill.localPosition(), {-150, 0, 0}));
    EXPECT_TRUE(Near(fill.offsetMin(), {0, 10}));
    EXPECT_TRUE(Near(fill.offsetMax(), {-20, -10}));

    // This sets the final width, so sizeDelta has to absorb the difference from the anchors' span:
    // 100 - 300 = -200.
    fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(fill.rect().width, 100.0f);
    EXPECT_EQ(fill.sizeDelta().x, -200.0f);

    badge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 30);
    // Local corners are relative to the pivot, so the local position is added to compare in the
    // parent's space. The bottom stays at 45 - 20 = 25, as only the horizontal axis changes.
    EXPECT_TRUE(Near(ToVector2(badge.GetLocalCorners()[0]) + ToVector2(badge.localPosition()), {-150 + 10, 25}));
    EXPECT_EQ(badge.rect().width, 30.0f);
}

// A UI template's copy is laid out on the rectangle it is placed under: its stretched root takes
// the parent's size, a part anchored to the root's top-right corner sits at that corner, a
// centred part keeps its place, and all of them follow when the parent is resized. A plain
// template's copy keeps its local position whatever the parent's rectangle.
TEST(RectTransformLayout, AUiTemplatesCopyHangsFromThePlacesRectangle) {
    HeadlessEngine e;
    auto ui = Prefab::Register("CornerTemplate", [](GameObject& root) {
        auto& rect = static_cast<RectTransform&>(root.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        RectTransform& corner = MakeRect("Corner", &root.transform());
        corner.SetAnchorMin({1, 1});
        corner.SetAnchorMax({1, 1});
        corner.SetSizeDelta({0, 0});
        corner.SetAnchoredPosition3D({-10, -20, 4});
        MakeRect("Centre", &root.transform()).SetAnchoredPosition({5, 6});
    }, Prefab::Root::Rect);
    // Without Root::Rect the root gets a plain transform, which has no rectangle.
    auto plain = Prefab::Register("PlainTemplate", [](GameObject& root) {
        MakeRect("Corner", &root.transform()).SetAnchoredPosition({7, 8});
    });
    RectTransform& place = MakeRect("Place");
    place.SetSizeDelta({200, 100});

    GameObject& copy = Instantiate(*ui, &place, false);
    auto* root = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(root, nullptr) << "the copy's root is a rect transform";
    const Transform* corner = copy.transform().Find("Corner");
    const Transform* centre = copy.transform().Find("Centre");
    ASSERT_TRUE(corner && centre);
    EXPECT_EQ(root->rect(), Rect(-100, -50, 200, 100));
    EXPECT_TRUE(Near(root->localPosition(), {0, 0, 0}));
    // The place's corner is at (100, 50), less (10, 20). After the resize it is at (200, 150),
    // which gives (190, 130).
    EXPECT_TRUE(Near(corner->localPosition(), {90, 30, 4}));
    EXPECT_TRUE(Near(centre->localPosition(), {5, 6, 0}));
    place.SetSizeDelta({400, 300});
    EXPECT_TRUE(Near(corner->localPosition(), {190, 130, 4})) << "the corner follows a resize";
    EXPECT_TRUE(Near(centre->localPosition(), {5, 6, 0}));

    GameObject& plainCopy = Instantiate(*plain, &place, false);
    EXPECT_EQ(dynamic_cast<RectTransform*>(&plainCopy.transform()), nullptr);
    // With no parent rectangle to anchor to, the part's anchored position is simply its local
    // position.
    EXPECT_TRUE(Near(plainCopy.transform().Find("Corner")->localPosition(), {7, 8, 0}));
    Prefab::Unregister("CornerTemplate");
    Prefab::Unregister("PlainTemplate");
}

TEST(RectTransformLayout, ScreenPointsThroughCamerasAndOverlays) {
    HeadlessEngine e;
    Screen::SetResolution(1000, 500, false);
    // Overlay: world units are screen pixels.
    RectTransform& overlayRect = MakeRect("OverlayRect");
    overlayRect.SetPosition({300, 200, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(overlayRect, {310, 190}, nullptr, local));
    EXPECT_TRUE(Near(local, {10, -10}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(overlayRect, {349, 249}));
    // The right edge lies at 300 + 50 = 350 and counts as outside, so 349 is the last whole pixel
    // that hits.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(overlayRect, {350, 200}));

    // Through a camera, for a rectangle turned away from the screen plane.
    auto& camGo = GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographic(false);
    RectTransform& tilted = MakeRect("Tilted");
    tilted.SetPosition({1, 1, 5});
    tilted.SetEulerAngles({0, 40, 0});
    tilted.SetLocalScale({0.01f, 0.01f, 0.01f});
    // Starting from a known local point and projecting it forward means the mapping back must
    // return that same point.
    Vector3 world = tilted.TransformPoint({30, -20, 0});
    Vector2 screen = ToVector2(cam.WorldToScreenPoint(world));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(tilted, screen, &cam, local));
    // The tolerance is wider because at scale 0.01 a world error of 0.0001 is already 0.01 local
    // units.
    EXPECT_TRUE(Near(local, {30, -20}, 1e-2f));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(&cam, world), screen));
    // A rectangle seen edge-on is never met.
    tilted.SetEulerAngles({0, 90, 0});
    // On the camera's axis and turned by 90 degrees, the rectangle's plane holds the ray through
    // the screen's middle, so there is no single crossing point.
    tilted.SetPosition({0, 0, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(tilted, {500, 250}, &cam, local));
}

TEST(CanvasLayout, OverlayScalesWithScreenSize) {
    HeadlessEngine e;
    Screen::SetResolution(1280, 720, false);
    auto& go = GameObject::CreateWith<RectTransform>("UI");
    auto& canvas = go.AddComponent<Canvas>();
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    // Both ratios, 1280 / 1920 and 720 / 1080, are 2/3, so the weight does not affect this first
    // result.
    scaler.matchWidthOrHeight = 0.5f;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas.scaleFactor(), 2.0f / 3.0f, 1e-5f);
    RectTransform& root = *canvas.rectTransform();
    EXPECT_TRUE(Near(root.rect().size(), {1920, 1080}, 1e-2f));
    EXPECT_TRUE(Near(root.position(), {640, 360, 0}));

    RectTransform& button = MakeRect("Button", &root);
    button.SetAnchoredPosition({150, 75});
    Vector2 local;
    // (150, 75) canvas units times 2/3 is (100, 50) pixels, added to the root's centre at (640,
    // 360).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {740, 410}, nullptr, local));
    EXPECT_TRUE(Near(local, {0, 0}, 1e-2f));

    // A new screen size takes effect by the end of the next frame.
    Screen::SetResolution(1920, 1080, false);
    e.step();
    EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(button.position(), {960 + 150, 540 + 75, 0}, 1e-2f));

    // Width matching, and the other match modes.
    Screen::SetResolution(1280, 1024, false);
    scaler.matchWidthOrHeight = 0.0f;
    // The ratios now differ: about 0.667 for width and 0.948 for height. Weight 0 takes the width,
    // Expand the smaller and Shrink the larger. No frame runs in between, so the getter must
    // reflect new settings by itself.
    EXPECT_NEAR(canvas.scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(canvas.scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(canvas.scaleFactor(), 1024.0f / 1080.0f, 1e-5f);
}

TEST(CanvasLayout, ScreenSpaceCameraFillsTheView) {
    HeadlessEngine e;
    Screen::SetResolution(1000, 500, false);
    auto& camGo = GameObject::Create("UICamera");
    camGo.transform().SetPosition({3, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    auto& go = GameObject::CreateWith<RectTransform>("UI");
    auto& canvas = go.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    canvas.SetPlaneDistance(5);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas.eventCamera(), &cam);
    RectTransform& root = *canvas.rectTransform();
    EXPECT_TRUE(Near(root.position(), {3, 0, -5}));
    auto corners = root.GetWorldCorners();
    // Orthographic size is half the view's height, so the view is 10 high and, at 1000 x 500, 20
    // wide.
    EXPECT_TRUE(Near(corners[0], {3 - 10, -5, -5}, 1e-3f));
    EXPECT_TRUE(Near(corners[2], {3 + 10, 5, -5}, 1e-3f));

    RectTransform& stick = MakeRect("Stick", &root);
    stick.SetAnchoredPosition({250, 0});
    // 500 pixels cover 10 world units, so 250 canvas units become 5 and x is 3 + 5 = 8.
    EXPECT_TRUE(Near(stick.position(), {8, 0, -5}, 1e-3f));
    Vector2 screen = ToVector2(cam.WorldToScreenPoint(stick.position()));
    EXPECT_TRUE(Near(screen, {750, 250}, 1e-2f));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, &cam, local));
    EXPECT_TRUE(Near(local, {250, 0}, 1e-2f));
    // The canvas point back in the world, as a touch mapped into the canvas would be.
    EXPECT_TRUE(Near(root.TransformPoint(Vector3(local)), stick.position(), 1e-3f));

    // Without a camera the canvas behaves as an overlay.
    canvas.SetWorldCamera(nullptr);
    Canvas::ForceUpdateCanvases();
    // World units are pixels again, so the root returns to the screen's middle.
    EXPECT_TRUE(Near(root.position(), {500, 250, 0}));
}
