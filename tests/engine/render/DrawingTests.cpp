#include <gtest/gtest.h>

#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/frame/DebugOverlay.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/text/WorldText.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(const Color32& color, float units, float ppu = 10.0f) {
    int size = static_cast<int>(units * ppu);
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(static_cast<size_t>(size * size), color));
    tex->Apply();
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, ppu);
}

SpriteRenderer& Place(const char* name, std::shared_ptr<Sprite> sprite, const Vector3& at, int order = 0) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(order);
    return r;
}

// A 64 x 48 screen seen by an orthographic camera at 10 pixels a unit, centre at pixel (32, 24).
Camera& TinyScreen(const Color& background = Color::blue()) {
    Screen::SetResolution(64, 48, false);
    auto& go = GameObject::Create("Main Camera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographicSize(2.4f);
    cam.SetBackgroundColor(background);
    return cam;
}

Color32 ScreenAt(int x, int y) { return Color32(Graphics::ScreenBuffer()->DevicePixel(x, y)); }

void ExpectNear(const Color32& got, const Color32& want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// "Unlit/Texture" over a point-sampled 2 x 1 texture: its left column green, its right white.
std::shared_ptr<Material> GreenWhiteMaterial() {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::green());
    tex->SetPixel(1, 0, Color::white());
    tex->Apply();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetMainTexture(tex);
    return material;
}

// A quad of `corners` (counter-clockwise from the first), its texture laid corner to corner.
std::shared_ptr<Mesh> TexturedQuad(std::vector<Vector3> corners) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(corners));
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

// An object drawing `mesh` with `material`.
GameObject& MeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& go = GameObject::Create(name);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace

// Two overlapping sprites in sorting order, a masked sprite, a line and a half-transparent UI
// image over them: the frame's pixels at chosen points.
TEST(Drawing, TinySceneComposesInSortingOrder) {
    HeadlessEngine e;
    TinyScreen();
    // Red at x -2..0 drawn in front of green at -1..1 (made later, lower order).
    Place("Red", Solid({255, 0, 0, 255}, 2), {-1, 0, 0}, 1);
    Place("Green", Solid({0, 255, 0, 255}, 2), {0, 0, 0}, 0);
    // Yellow over 1..3 x 0..2, shown only inside the mask over 2..3 x 1..2.
    auto& yellow = Place("Yellow", Solid({255, 255, 0, 255}, 2), {2, 1, 0});
    yellow.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    auto& maskGo = GameObject::Create("Mask");
    maskGo.transform().SetPosition({2.5f, 1.5f, 0});
    maskGo.AddComponent<SpriteMask>().SetSprite(Solid({255, 255, 255, 255}, 1));
    // A white line 0.4 units wide along y = -2.
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-3, -2, 0}, {3, -2, 0}});
    line.SetStartWidth(0.4f);
    line.SetEndWidth(0.4f);
    // A white image at half alpha over pixels 26..30 x 20..28 of an overlay canvas.
    auto& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    auto& imageGo = GameObject::CreateWith<RectTransform>("Veil", &canvasGo.transform());
    auto* rt = dynamic_cast<RectTransform*>(&imageGo.transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({4, 8});
    rt->SetAnchoredPosition({26, 20});
    imageGo.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.5f));
    e.step(1);
    FrameRender::Render();

    struct Point {
        int x, y;
        Color32 want;
        const char* what;
    };
    const Point points[] = {
        {17, 24, {255, 0, 0, 255}, "red alone"},
        {24, 17, {255, 0, 0, 255}, "red in front of green"},
        {38, 24, {0, 255, 0, 255}, "green alone"},
        {28, 24, {255, 128, 128, 255}, "the veil over red"},
        {56, 38, {255, 255, 0, 255}, "yellow inside the mask"},
        {46, 28, {0, 0, 255, 255}, "yellow outside the mask is hidden"},
        {32, 4, {255, 255, 255, 255}, "the line"},
        {32, 8, {0, 0, 255, 255}, "above the line"},
        {2, 44, {0, 0, 255, 255}, "background"},
    };
    for (const Point& p : points) ExpectNear(ScreenAt(p.x, p.y), p.want, 1, p.what);
    EXPECT_GT(Graphics::lastFrameDrawCalls(), 0);

    // The other side of the mask: yellow shows only where the mask is not.
    yellow.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    FrameRender::Render();
    ExpectNear(ScreenAt(56, 38), {0, 0, 255, 255}, 1, "outside interaction, inside the mask");
    ExpectNear(ScreenAt(46, 28), {255, 255, 0, 255}, 1, "outside interaction, outside the mask");
}

// A sprite without a picture draws a rounded shape of its size in the colour of its name, with
// a darker outline; the debug overlay names what lies under a point.
TEST(Drawing, StandInsAreRoundedShapesColouredByName) {
    HeadlessEngine e;
    TinyScreen(Color::black());
    Place("Chair", Sprite::CreatePlaceholder("chair_wood", {40, 30}, {0.5f, 0.5f}, 10.0f), {0, 0, 0});
    FrameRender::Render();
    Color32 fill = Color32(DrawContext::PlaceholderColor("chair_wood"));
    // 4 x 3 units: pixels 12..52 x 9..39.
    ExpectNear(ScreenAt(32, 24), fill, 2, "fill");
    ExpectNear(ScreenAt(20, 30), fill, 2, "fill off centre");
    Color32 edge = ScreenAt(32, 9);
    EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b) << "the outline is darker";
    ExpectNear(ScreenAt(12, 9), {0, 0, 0, 255}, 8, "a rounded corner leaves the background");
    ExpectNear(ScreenAt(8, 24), {0, 0, 0, 255}, 0, "outside");
    EXPECT_NE(DrawContext::PlaceholderColor("chair_wood"), DrawContext::PlaceholderColor("table"));

    EXPECT_EQ(DebugOverlay::NamesAt({32, 24}), std::vector<std::string>{"Chair"});
    EXPECT_TRUE(DebugOverlay::NamesAt({4, 4}).empty());
    DebugOverlay::SetEnabled(true);
    DebugOverlay::SetPointer({32, 24});
    FrameRender::Render();  // the label box covers pixels right of and below the pointer
    Color32 box = ScreenAt(50, 4);
    EXPECT_LT(box.r + box.g + box.b, fill.r + fill.g + fill.b);
}

// A square-on stand-in is drawn as one picture of its size and colour, kept between frames. The
// pictures kept are bounded, and a scene's new stand-ins take the places of those drawn longest
// ago: after hundreds of other colours, a new stand-in (and an old one again) still draws as one
// picture, not in parts.
TEST(Drawing, StandInPicturesFollowTheScenesDrawn) {
    HeadlessEngine e;
    TinyScreen(Color::black());
    auto& shape = Place("Shape", Sprite::CreatePlaceholder("first_shape", {20, 20}, {0.5f, 0.5f}, 10.0f), {0, 0, 0});
    FrameRender::Render();
    FrameRender::Render();
    const int asOnePicture = Graphics::lastFrameDrawCalls();
    for (int i = 0; i < 300; ++i) {
        shape.SetSprite(Sprite::CreatePlaceholder("other_shape_" + std::to_string(i), {20, 20}, {0.5f, 0.5f}, 10.0f));
        FrameRender::Render();
    }
    shape.SetSprite(Sprite::CreatePlaceholder("new_shape", {20, 20}, {0.5f, 0.5f}, 10.0f));
    FrameRender::Render();
    EXPECT_EQ(Graphics::lastFrameDrawCalls(), asOnePicture) << "a new stand-in after 300 others";
    ExpectNear(ScreenAt(32, 24), Color32(DrawContext::PlaceholderColor("new_shape")), 2, "the new stand-in's fill");
    shape.SetSprite(Sprite::CreatePlaceholder("first_shape", {20, 20}, {0.5f, 0.5f}, 10.0f));
    FrameRender::Render();
    EXPECT_EQ(Graphics::lastFrameDrawCalls(), asOnePicture) << "the first stand-in again";
}

// Meshes draw their vertex colours and texture coordinates; cameras draw into their target
// texture only inside their viewport.
TEST(Drawing, MeshColoursUvsAndViewports) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(20, 20);
    auto& camGo = GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);  // 2 units over 20 pixels
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    cam.SetRect(Rect(0, 0, 1, 1));

    // A quad over the left half, red at its bottom and blue at its top.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0}});
    mesh->SetColors({Color::red(), Color::blue(), Color::blue(), Color::red()});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    auto& meshGo = MeshObject("Gradient", mesh, SpriteRenderer::DefaultMaterial());
    // A textured quad over the right half: the texture's left column green, its right white.
    auto& texGo = MeshObject("Textured", TexturedQuad({{0, -1, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}}), GreenWhiteMaterial());
    cam.Render();

    Color32 bottom(target->DevicePixel(5, 1)), top(target->DevicePixel(5, 18));
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.b, 50);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 50);
    EXPECT_EQ(Color32(target->DevicePixel(12, 10)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(target->DevicePixel(17, 10)), Color32(255, 255, 255, 255));

    // Drawn again into the right half of the target only: the left half keeps its pixels.
    cam.SetRect(Rect(0.5f, 0, 0.5f, 1));
    cam.SetBackgroundColor(Color::magenta());
    meshGo.SetActive(false);
    texGo.SetActive(false);
    cam.Render();
    EXPECT_GT(Color32(target->DevicePixel(5, 1)).r, 200);
    EXPECT_EQ(Color32(target->DevicePixel(15, 10)), Color32(255, 0, 255, 255));
}

// Pixels written one by one and pixels drawn by the device stay in step in both directions.
// A picture with full alpha replaces what lies under it (the device copies it without blending);
// translucency in the renderer's colour or in a single texel still lets the background through.
// A floor reaching behind a perspective camera: each of its two triangles has a corner behind
// it, so each is cut at the near plane and the part ahead is drawn, its texture (green over
// x < 0, white over x > 0) still mapped where it lies; the sky above stays the background.
TEST(Drawing, APerspectiveCameraCutsTrianglesAtItsNearPlane) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(40, 40);
    auto& camGo = GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographic(false);
    cam.SetFieldOfView(90);
    cam.SetNearClipPlane(0.3f);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor(Color::black());
    auto& floorGo =
        MeshObject("Floor", TexturedQuad({{-20, -1, -20}, {-20, -1, 30}, {20, -1, 30}, {20, -1, -20}}), GreenWhiteMaterial());
    cam.Render();
    EXPECT_EQ(Color32(target->DevicePixel(5, 1)), Color32(0, 255, 0, 255)) << "the floor's left half, right below the camera";
    EXPECT_EQ(Color32(target->DevicePixel(34, 1)), Color32(255, 255, 255, 255)) << "its right half";
    EXPECT_EQ(Color32(target->DevicePixel(5, 15)), Color32(0, 255, 0, 255)) << "farther ahead";
    EXPECT_EQ(Color32(target->DevicePixel(20, 30)), Color32(0, 0, 0, 255)) << "above the horizon";
    // Wholly behind the camera, nothing is drawn.
    floorGo.transform().SetPosition({0, 0, -40});
    cam.Render();
    EXPECT_EQ(Color32(target->DevicePixel(5, 1)), Color32(0, 0, 0, 255));
}

TEST(Drawing, OpaquePicturesCoverAndTranslucentOnesBlend) {
    HeadlessEngine e;
    TinyScreen(Color::blue());
    auto stretched = [](const Color32& texel0) {  // a 4x4 picture stretched over 4x4 units
        auto tex = std::make_shared<Texture2D>(4, 4);
        tex->filterMode = FilterMode::Point;
        std::vector<Color32> pixels(16, Color32(255, 0, 0, 255));
        pixels[0] = texel0;
        tex->SetPixels32(pixels);
        tex->Apply();
        return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 1.0f);
    };
    struct Case {
        const char* name;
        Color32 texel0;
        float rendererAlpha;
        Color32 centre;  // what the middle of the screen shows
    };
    const Case cases[] = {
        {"opaque picture", {255, 0, 0, 255}, 1.0f, {255, 0, 0, 255}},
        {"half-transparent renderer colour", {255, 0, 0, 255}, 0.5f, {128, 0, 127, 255}},
        {"one translucent texel elsewhere", {255, 0, 0, 0}, 1.0f, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        auto& r = Place("Picture", stretched(c.texel0), {0, 0, 0});
        r.SetColor(Color(1, 1, 1, c.rendererAlpha));
        FrameRender::Render();
        ExpectNear(ScreenAt(32, 24), c.centre, 1, c.name);
        // The translucent corner texel (pixels 12..21 across and up) shows the blue under it.
        if (c.texel0.a == 0) ExpectNear(ScreenAt(16, 8), {0, 0, 255, 255}, 1, c.name);
        Destroy(r.gameObject());
        e.step(1);
    }
}

TEST(Drawing, CpuAndDeviceCopiesOfARenderTextureStayInStep) {
    HeadlessEngine e;
    RenderTexture a(4, 4), b(4, 4);
    a.Clear(Color::red());                     // on the device
    a.SetDevicePixel(1, 2, Color::green());    // on the CPU copy
    EXPECT_TRUE(Graphics::CopyTexture(a, b));  // the device copy is brought up to date first
    EXPECT_EQ(Color32(b.DevicePixel(1, 2)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(b.DevicePixel(3, 3)), Color32(255, 0, 0, 255));
    b.Clear(Color::blue());
    EXPECT_EQ(Color32(b.DevicePixel(1, 2)), Color32(0, 0, 255, 255));  // read back after the draw
    auto count = b.updateCount();
    b.SetDevicePixel(0, 0, Color::white());
    EXPECT_GT(b.updateCount(), count);
}

// A pixel program's draw that covers no pixel (a quad of zero size) leaves the content as it
// was: the cleared colour is still read back.
TEST(Drawing, CpuDrawCoveringNoPixelKeepsTheContent) {
    HeadlessEngine e;
    auto shader = std::make_shared<Shader>("Test/Paints");
    shader->SetPixelProgram([](const PixelInput&) { return Color::white(); });
    Material material(shader);
    RenderTexture target(4, 4);
    Graphics::ClearRenderTarget(target, Color::red());  // on the device
    const RasterVertex quad[4] = {{{0.5f, 0.5f, 0}, {}}, {{0.5f, 0.5f, 0}, {}}, {{0.5f, 0.5f, 0}, {}}, {{0.5f, 0.5f, 0}, {}}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    Graphics::DrawTriangles(Graphics::FullTarget(target, Graphics::UnitSquareProjection()), quad, indices,
                            Matrix4x4::identity(), material);
    EXPECT_EQ(Color32(target.DevicePixel(2, 2)), Color32(255, 0, 0, 255));
}

// A camera's canvas sorts among its renderers by sorting order; a world-space canvas is drawn by
// every camera as a thing of the world; a perspective camera draws a sprite facing it at the
// size its distance gives.
TEST(Drawing, CameraAndWorldCanvasesSortAmongRenderers) {
    HeadlessEngine e;
    Camera& cam = TinyScreen(Color::black());
    Place("Behind", Solid({255, 0, 0, 255}, 2), {-1, 0, 0}, 0);   // pixels 12..32
    Place("InFront", Solid({0, 255, 0, 255}, 2), {1, 0, 0}, 2);   // pixels 32..52
    auto& canvasGo = GameObject::CreateWith<RectTransform>("CameraCanvas");
    auto& canvas = canvasGo.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    canvas.SetPlaneDistance(5);
    canvas.SetSortingOrder(1);
    auto& panel = GameObject::CreateWith<RectTransform>("Panel", &canvasGo.transform());
    auto* rt = dynamic_cast<RectTransform*>(&panel.transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    panel.AddComponent<Image>().SetColor(Color::blue());
    e.step(1);
    FrameRender::Render();
    ExpectNear(ScreenAt(20, 24), {0, 0, 255, 255}, 1, "the canvas covers the lower-order sprite");
    ExpectNear(ScreenAt(44, 24), {0, 255, 0, 255}, 1, "the higher-order sprite covers the canvas");
    ExpectNear(ScreenAt(2, 2), {0, 0, 255, 255}, 1, "the canvas fills the camera's view");

    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvasGo.transform().SetPosition({0, 0, 0});
    canvasGo.transform().SetRotation(Quaternion::identity());
    canvasGo.transform().SetLocalScale({1, 1, 1});  // the camera's layout had scaled it
    rt = dynamic_cast<RectTransform*>(&canvasGo.transform());
    rt->SetSizeDelta({1, 1});  // one unit square at the origin
    e.step(1);
    FrameRender::Render();
    ExpectNear(ScreenAt(30, 24), {0, 0, 255, 255}, 1, "world canvas over the red sprite");
    ExpectNear(ScreenAt(20, 24), {255, 0, 0, 255}, 1, "red beside the world canvas");

    canvasGo.SetActive(false);
    cam.SetOrthographic(false);
    cam.SetFieldOfView(90);  // at distance 10 the view is 20 units high: 2.4 pixels a unit
    FrameRender::Render();
    ExpectNear(ScreenAt(32 - 3, 24), {255, 0, 0, 255}, 1, "red, small and near the centre");
    ExpectNear(ScreenAt(32 + 3, 24), {0, 255, 0, 255}, 1, "green, small and near the centre");
    ExpectNear(ScreenAt(32 - 8, 24), {0, 0, 0, 255}, 1, "beyond the small sprites");
}

// Texts draw their glyphs (a world text in the world, a UI text on its canvas); a raw image
// shows its texture's uv part; a rect mask clips what lies under it.
TEST(Drawing, TextsRawImagesAndRectMasks) {
    HeadlessEngine e;
    TinyScreen(Color::black());
    auto& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    auto place = [&](const char* name, Transform& parent, Rect r) -> GameObject& {
        auto& go = GameObject::CreateWith<RectTransform>(name, &parent);
        auto* rt = dynamic_cast<RectTransform*>(&go.transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition(r.min());
        return go;
    };
    // A raw image over pixels 0..16 x 0..8 showing the right half of a red | green texture.
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::green());
    tex->Apply();
    auto& raw = place("Raw", canvasGo.transform(), Rect(0, 0, 16, 8)).AddComponent<RawImage>();
    raw.SetTexture(tex);
    raw.SetUVRect(Rect(0.5f, 0, 0.5f, 1));
    // A mask over 40..50 x 0..10 holding an image of 40..60 x 0..10: only its left half shows.
    auto& mask = place("Mask", canvasGo.transform(), Rect(40, 0, 10, 10));
    mask.AddComponent<RectMask2D>();
    place("Clipped", mask.transform(), Rect(0, 0, 20, 10)).AddComponent<Image>().SetColor(Color::blue());
    // A UI text of big white letters over the top half.
    auto& label = place("Label", canvasGo.transform(), Rect(0, 24, 64, 24)).AddComponent<UIText>();
    label.SetText("HH");
    label.SetFontSize(20);
    e.step(1);
    FrameRender::Render();

    ExpectNear(ScreenAt(8, 4), {0, 255, 0, 255}, 0, "the raw image's uv part");
    ExpectNear(ScreenAt(45, 5), {0, 0, 255, 255}, 0, "inside the rect mask");
    ExpectNear(ScreenAt(55, 5), {0, 0, 0, 255}, 0, "clipped by the rect mask");
    int lit = 0;
    for (int y = 24; y < 48; ++y)
        for (int x = 0; x < 64; ++x) lit += ScreenAt(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the text's glyphs are drawn";
    EXPECT_LT(lit, 64 * 24 / 2) << "as glyphs, not as a filled box";

    // The same text in the world.
    label.gameObject().SetActive(false);
    auto& worldGo = GameObject::Create("Sign");
    auto& sign = worldGo.AddComponent<WorldText>();
    sign.SetText("HH");
    sign.SetFontSize(10);  // one unit high letters: ten pixels
    sign.SetRectSize({4, 2});  // laid out from its top left corner at (-2, 1)
    sign.SetColor(Color::yellow());
    FrameRender::Render();
    int yellow = 0;
    for (int y = 14; y < 34; ++y)
        for (int x = 12; x < 52; ++x) {
            Color32 c = ScreenAt(x, y);
            yellow += c.r > 128 && c.g > 128 && c.b < 64 ? 1 : 0;
        }
    EXPECT_GT(yellow, 10) << "the world text's glyphs";
}

// A modify-object component deforms a world text: the corners of its glyph quads are the
// source, and the ink is drawn where the rebuild moved them (a shear leans the letter right at
// its top); a shear of nothing draws it upright again, and without the component it is plain.
TEST(Drawing, AWorldTextIsDrawnWhereItsDeformerMovesItsGlyphCorners) {
    HeadlessEngine e;
    TinyScreen(Color::black());  // 10 pixels a unit
    auto& go = GameObject::Create("Letter");
    auto& text = go.AddComponent<WorldText>();
    text.SetFontSize(30.0f);
    text.SetRectSize({4, 4});  // laid out from its top left corner at (-2, 2)
    text.SetText("I");
    auto& modify = go.AddComponent<deform::ModifyObject>();
    auto& skew = go.AddComponent<deform::Skew>();
    skew.SetAmount(1.0f);
    modify.MeshUpdated();  // the text was set: its corners are read
    e.step(1);
    ASSERT_EQ(text.deformedMesh(), modify.mesh());
    EXPECT_EQ(modify.mesh()->vertexCount(), 4) << "one quad, four corners";
    // How far right the ink's top row lies of its bottom row, in pixels (rows from the bottom).
    auto lean = [&] {
        FrameRender::Render();
        int top = -1, bottom = -1;
        float topX = 0, bottomX = 0;
        for (int y = 0; y < 48; ++y) {
            float sum = 0;
            int n = 0;
            for (int x = 0; x < 64; ++x)
                if (ScreenAt(x, y).r > 128) sum += static_cast<float>(x), ++n;
            if (!n) continue;
            if (bottom < 0) bottom = y, bottomX = sum / static_cast<float>(n);
            top = y, topX = sum / static_cast<float>(n);
        }
        EXPECT_GT(top - bottom, 10) << "the letter is drawn";
        return topX - bottomX;
    };
    EXPECT_GT(lean(), 6.0f) << "sheared one unit over its height";
    skew.SetAmount(0.0f);
    e.step(1);
    EXPECT_NEAR(lean(), 0.0f, 1.5f);
    skew.SetAmount(1.0f);
    e.step(1);
    Destroy(&modify);
    e.step(1);
    EXPECT_EQ(text.deformedMesh(), nullptr);
    EXPECT_NEAR(lean(), 0.0f, 1.5f);
}

// Two masked runs one after the other in one view: each shows its content only inside its own
// mask (the masks' layer holds nothing of the run before), translucent content as it blends
// unmasked.
TEST(Drawing, EachMaskedRunShowsOnlyInsideItsOwnMasks) {
    HeadlessEngine e;
    Camera& cam = TinyScreen(Color::black());
    auto maskAt = [](const char* name, const Vector3& at, float units) -> const SpriteMask* {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& mask = go.AddComponent<SpriteMask>();
        mask.SetSprite(Solid({255, 255, 255, 255}, units));
        return &mask;
    };
    const SpriteMask* left = maskAt("Left", {-1.5f, 0, 0}, 2);   // pixels 7..27 x 14..34
    const SpriteMask* right = maskAt("Right", {2, 0, 0}, 1);     // pixels 47..57 x 19..29
    auto red = Solid({255, 0, 0, 255}, 8), halfGreen = Solid({0, 255, 0, 128}, 8);
    {
        DrawContext ctx(nullptr, cam.viewProjectionMatrix(), Rect(0, 0, 64, 48), &cam);
        ctx.Clear(Color::blue());
        const SpriteMask* first[] = {left};
        ctx.BeginMasked(true, first);
        ctx.DrawSprite(*red, Color::white(), false, false, Matrix4x4::identity());
        ctx.EndMasked();
        const SpriteMask* second[] = {right};
        ctx.BeginMasked(true, second);
        ctx.DrawSprite(*halfGreen, Color::white(), false, false, Matrix4x4::identity());
        ctx.EndMasked();
    }
    // The half-green picture over blue, drawn without a mask.
    RenderTexture plain(64, 48);
    {
        DrawContext ctx(&plain, cam.viewProjectionMatrix(), Rect(0, 0, 64, 48), &cam);
        ctx.Clear(Color::blue());
        ctx.DrawSprite(*halfGreen, Color::white(), false, false, Matrix4x4::identity());
    }
    const Color32 blended(plain.DevicePixel(52, 24));
    EXPECT_GT(blended.g, 100);
    EXPECT_GT(blended.b, 100);
    struct Point {
        int x, y;
        Color32 want;
        int tolerance;  // the masked layer's colour is made straight again from premultiplied bytes
        const char* what;
    };
    const Point points[] = {
        {17, 24, {255, 0, 0, 255}, 0, "the first run inside its mask, not the second's content"},
        {52, 24, blended, 1, "the second run inside its mask"},
        {34, 24, {0, 0, 255, 255}, 0, "between the masks"},
        {52, 40, {0, 0, 255, 255}, 0, "above the second mask"},
    };
    for (const Point& p : points) ExpectNear(ScreenAt(p.x, p.y), p.want, p.tolerance, p.what);
}

// A square-on stand-in's picture is the rounded shape pixel for pixel, at odd and even sizes, one
// pixel wide or high, and drawn just after a larger one of another colour (its pixels made in the
// same room): every pixel as the shape's formula gives it, blended over black.
TEST(Drawing, StandInPicturesAreTheRoundedShapeAtEverySize) {
    HeadlessEngine e;
    TinyScreen(Color::black());
    const Color fill = DrawContext::PlaceholderColor("size_shape");
    Place("Big", Sprite::CreatePlaceholder("big_shape", {60, 44}, {0.5f, 0.5f}, 10.0f), {0, 0, 0});
    FrameRender::Render();
    GameObject::Find("Big")->SetActive(false);
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 6}, {5, 1}, {2, 3}, {7, 4}, {13, 9}, {20, 20}, {41, 30}, {60, 44}};
    for (const auto& [w, h] : sizes) {
        auto& shape = Place("Shape", Sprite::CreatePlaceholder("size_shape", {static_cast<float>(w), static_cast<float>(h)},
                                                               {0.5f, 0.5f}, 10.0f),
                            {w % 2 ? 0.04f : 0.0f, h % 2 ? -0.04f : 0.0f, 0});
        FrameRender::Render();
        const float radius = std::clamp(static_cast<float>(std::min(w, h)) * 0.25f, 1.0f, 16.0f);
        const float outline = radius * 2.5f / 16.0f, halfW = w * 0.5f, halfH = h * 0.5f;
        const int x0 = 32 - w / 2, y0 = 24 - (h + 1) / 2;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float qx = std::fabs(x + 0.5f - halfW) - (halfW - radius);
                const float qy = std::fabs(y + 0.5f - halfH) - (halfH - radius);
                const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
                const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                const float shade = 1.0f + (0.42f - 1.0f) * std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
                const Color32 c(Color(fill.r * shade, fill.g * shade, fill.b * shade, fill.a * alpha));
                const Color32 want(static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
                                   static_cast<uint8_t>(c.b * c.a / 255), 255);
                const Color32 got = ScreenAt(x0 + x, y0 + y);
                if (std::abs(got.r - want.r) > 1 || std::abs(got.g - want.g) > 1 || std::abs(got.b - want.b) > 1) {
                    if (++wrong <= 3) {
                        ADD_FAILURE() << w << "x" << h << " at " << x << "," << y << ": " << int(got.r) << "," << int(got.g)
                                      << "," << int(got.b) << " against " << int(want.r) << "," << int(want.g) << ","
                                      << int(want.b);
                    }
                }
            }
        EXPECT_EQ(ScreenAt(x0 - 1, y0 + h / 2), Color32(0, 0, 0, 255)) << w << "x" << h << ": left of it";
        EXPECT_EQ(ScreenAt(x0 + w, y0 + h / 2), Color32(0, 0, 0, 255)) << w << "x" << h << ": right of it";
        EXPECT_EQ(wrong, 0) << w << "x" << h;
        shape.gameObject().SetActive(false);
    }
}

// A texture the device holds takes a block upload as the block alone: what it draws then is what a
// texture uploaded whole with the same pixels draws (rows and columns of the block in place).
TEST(Drawing, ABlockUploadDrawsAsAWholeUpload) {
    HeadlessEngine e;
    Camera& cam = TinyScreen(Color::black());
    auto pattern = [](Texture2D& tex, int from) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                tex.SetPixel(x, y, Color32(static_cast<uint8_t>(from + x * 5), static_cast<uint8_t>(y * 5), 90, 255));
    };
    auto held = std::make_shared<Texture2D>(48, 48, TextureFormat::RGBA32, false);
    held->filterMode = FilterMode::Point;
    pattern(*held, 0);
    held->Apply();
    auto heldSprite = Sprite::Create(held, Rect(0, 0, 48, 48), {0.5f, 0.5f}, 10.0f);
    RenderTexture target(64, 48);
    auto draw = [&](const Sprite& sprite) {
        DrawContext ctx(&target, cam.viewProjectionMatrix(), Rect(0, 0, 64, 48), &cam);
        ctx.Clear(Color::black());
        ctx.DrawSprite(sprite, Color::white(), false, false, Matrix4x4::identity());
    };
    draw(*heldSprite);  // the device now holds `held`
    // Two blocks written and uploaded, one joining the other, then a whole twin of the result.
    for (int y = 5; y < 17; ++y)
        for (int x = 30; x < 41; ++x) held->SetPixel(x, y, Color32(250, 10, 200, 255));
    held->ApplyBlock(30, 5, 11, 12);
    for (int y = 40; y < 44; ++y)
        for (int x = 2; x < 9; ++x) held->SetPixel(x, y, Color32(10, 250, 20, 255));
    held->ApplyBlock(2, 40, 7, 4);
    auto twin = std::make_shared<Texture2D>(48, 48, TextureFormat::RGBA32, false);
    twin->filterMode = FilterMode::Point;
    twin->SetPixels32(held->GetPixels32());
    twin->Apply();
    draw(*heldSprite);
    std::vector<Color32> viaBlock;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) viaBlock.emplace_back(target.DevicePixel(x, y));
    draw(*Sprite::Create(twin, Rect(0, 0, 48, 48), {0.5f, 0.5f}, 10.0f));
    int changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 whole(target.DevicePixel(x, y));
            const Color32& block = viaBlock[static_cast<size_t>(y * 64 + x)];
            ASSERT_TRUE(whole.r == block.r && whole.g == block.g && whole.b == block.b && whole.a == block.a) << x << "," << y;
            changed += whole.r == 250 || whole.g == 250;
        }
    EXPECT_GT(changed, 100);  // both blocks are in the frame
}
