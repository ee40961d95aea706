/*
 * Builds small scenes, mostly inside a HeadlessEngine, and compares what the render code gives
 * back: names in draw order, stored pixels, bounds, particle counts and log messages. SolidSprite
 * and MakeSprite supply sprite renderers, while SortingLayersFixture swaps in a four-layer table
 * around a test body. Pixel checks draw through a camera or Graphics into a RenderTexture, then
 * read it with DevicePixel, or with ReadPixels once that texture is active. The expected numbers
 * are worked out from the sizes, pivots and scales set in each test, so changing one of those
 * means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/frame/RenderOrder.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// The sprite measures size / ppu units a side, so the defaults give 4 / 4 = 1 unit. Its pivot is
// the centre, so it reaches half a unit each way from the object's position; the pixel counts
// further down rest on that.
std::shared_ptr<Sprite> SolidSprite(const Color32& color, int size = 4, float ppu = 4.0f) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(static_cast<size_t>(size * size), color));
    tex->Apply();
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, ppu);
}

// The callers construct their HeadlessEngine first and keep the returned reference only within the
// test body.
SpriteRenderer& MakeSprite(const char* name, std::shared_ptr<Sprite> sprite, const Vector3& at,
                           Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    return r;
}

// The layer table is static and is filled before the test body constructs its HeadlessEngine, so
// the tests rely on the engine's start leaving it as it is. Without the restore, the four names
// would leak into later tests in the same process.
struct SortingLayersFixture : ::testing::Test {
    std::vector<std::string> saved;
    void SetUp() override {
        // Copied before SetLayers replaces the table. LayerTableIdsAndUnknownNames also reads this
        // copy to see what the table held beforehand.
        for (auto& l : SortingLayer::layers()) saved.push_back(l.name);
        SortingLayer::SetLayers({"Default", "Background", "Middle", "Front"});
    }
    // Runs after the test body has returned, when its local engine is already gone.
    void TearDown() override { SortingLayer::SetLayers(saved); }
};

// Comparing names instead of pointers lets a failed expectation print the two orders. The pointers
// must not be null.
std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
    std::vector<std::string> out;
    for (auto* r : rs) out.push_back(r->gameObject().name());
    return out;
}

}  // namespace

// ---------------------------------------------------------------- sorting

using RenderSorting = SortingLayersFixture;

// The sprites are created in an order unlike the expected one, so a sort that merely kept creation
// order would fail.
TEST_F(RenderSorting, LayerThenOrderThenDistance) {
    HeadlessEngine e;
    auto sprite = SolidSprite({255, 255, 255, 255});
    auto& front = MakeSprite("Front0", sprite, {0, 0, 0});
    front.SetSortingLayerName("Front");
    auto& back5 = MakeSprite("Background5", sprite, {0, 0, 0});
    back5.SetSortingLayerName("Background");
    back5.SetSortingOrder(5);
    auto& midNear = MakeSprite("Middle3Near", sprite, {0, 0, -1});
    // With the camera at z = -10, this sprite is 9 units away and Middle3Far is 12. They tie on
    // layer and order, so the farther one must be drawn first, although it is created second.
    midNear.SetSortingLayerName("Middle");
    midNear.SetSortingOrder(3);
    auto& midFar = MakeSprite("Middle3Far", sprite, {0, 0, 2});
    midFar.SetSortingLayerName("Middle");
    midFar.SetSortingOrder(3);
    auto& midLow = MakeSprite("Middle-1", sprite, {0, 0, 0});
    midLow.SetSortingLayerName("Middle");
    midLow.SetSortingOrder(-1);
    // It has the highest order of the six but sits in the lowest layer, so it must still come
    // first: order counts only between renderers of the same layer.
    auto& def = MakeSprite("Default100", sprite, {0, 0, 0});
    def.SetSortingOrder(100);

    auto& camGo = GameObject::Create("Cam");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    EXPECT_EQ(Names(RenderOrder::Visible(cam)),
              (std::vector<std::string>{"Default100", "Background5", "Middle-1", "Middle3Far", "Middle3Near", "Front0"}));
    EXPECT_EQ(midNear.sortingLayerName(), "Middle");
    // The value is the position in the table: Default 0, Background 1, Middle 2, Front 3.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Front"), 3);
}

// Renderers under a group meet outsiders with the group's layer and order, and use their own layer
// and order only among themselves. With the group at Middle 0, both children fall between Middle-5
// and Middle5, though their own layers are Background and Front.
TEST_F(RenderSorting, SortingGroupsOrderTheirRenderersAsOneUnit) {
    HeadlessEngine e;
    auto sprite = SolidSprite({255, 255, 255, 255});
    auto& groupGo = GameObject::Create("Group");
    auto& group = groupGo.AddComponent<SortingGroup>();
    group.SetSortingLayerName("Middle");
    group.SetSortingOrder(0);
    auto& inner2 = MakeSprite("InnerBack2", sprite, {}, &groupGo.transform());
    inner2.SetSortingLayerName("Background");
    inner2.SetSortingOrder(2);
    auto& innerFront = MakeSprite("InnerFront-100", sprite, {}, &groupGo.transform());
    innerFront.SetSortingLayerName("Front");
    innerFront.SetSortingOrder(-100);
    auto& mid5 = MakeSprite("Middle5", sprite, {});
    mid5.SetSortingLayerName("Middle");
    mid5.SetSortingOrder(5);
    auto& midNeg = MakeSprite("Middle-5", sprite, {});
    midNeg.SetSortingLayerName("Middle");
    midNeg.SetSortingOrder(-5);

    // Sort works in place, so this first call starts from a mixed order and each later one from
    // the previous result.
    std::vector<Renderer*> all{&mid5, &innerFront, &midNeg, &inner2};
    RenderOrder::Sort(all, nullptr);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Middle-5", "InnerBack2", "InnerFront-100", "Middle5"}));

    // Raising the group's order moves both its renderers over Middle5; a disabled group no
    // longer counts.
    group.SetSortingOrder(6);
    RenderOrder::Sort(all, nullptr);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Middle-5", "Middle5", "InnerBack2", "InnerFront-100"}));
    group.SetEnabled(false);
    // Without the group each child counts by its own layer again: Background comes before Middle,
    // and Front after it. InnerFront-100 therefore ends up last despite its order of -100.
    RenderOrder::Sort(all, nullptr);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"InnerBack2", "Middle-5", "Middle5", "InnerFront-100"}));
}

TEST_F(RenderSorting, LayerTableIdsAndUnknownNames) {
    HeadlessEngine e;
    // The engine's own table holds "Default" alone; the game sets its layers.
    EXPECT_EQ(saved, (std::vector<std::string>{"Default"}));
    // An id of 0 belongs to Default and is also the answer for an unknown name, so a known layer
    // has to have another one.
    int middle = SortingLayer::NameToID("Middle");
    EXPECT_NE(middle, 0);
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    SortingLayer::SetLayers({"Front", "Middle"});  // reordered: ids stay, Default comes first
    EXPECT_EQ(SortingLayer::NameToID("Middle"), middle);
    // Default is put in front although the list omits it, giving Default 0, Front 1, Middle 2.
    // Without that, Middle would be at 1.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(middle), 2);
    EXPECT_EQ(SortingLayer::NameToID("Background"), 0);  // no longer in the table
    auto& r = GameObject::Create("R").AddComponent<SpriteRenderer>();
    r.SetSortingLayerName("Middle");
    LogCapture log;
    // The renderer was moved to Middle first, so an id of 0 afterwards shows that an unknown name
    // resets the layer to Default and does not leave the old one in place.
    r.SetSortingLayerName("Nowhere");
    EXPECT_EQ(r.sortingLayerID(), 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "sorting layer \"Nowhere\" does not exist"));
}

// ---------------------------------------------------------------- render and read back

TEST_F(SortingLayersFixture, CameraRendersIntoATextureThatReadsBack) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(40, 20);
    auto& camGo = GameObject::Create("Capture");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1);  // 4 x 2 units on 40 x 20 pixels: 10 pixels a unit
    cam.SetBackgroundColor(Color::blue());
    // The target's 40 / 20 shape makes the 2 unit high view 4 units wide. World x then maps to
    // pixel 20 + 10x and world y to 10 + 10y, so red fills columns 15 to 24 and rows 5 to 14, and
    // green columns 20 to 29.
    cam.SetTargetTexture(target);

    // Red 1x1 unit square at the centre, drawn over a half-transparent green one made later
    // (Front over Background) that reaches 0.5 units to the right.
    auto& red = MakeSprite("Red", SolidSprite({255, 0, 0, 255}), {0, 0, 0});
    red.SetSortingLayerName("Front");
    auto& green = MakeSprite("Green", SolidSprite({0, 255, 0, 128}), {0.5f, 0, 0});
    green.SetSortingLayerName("Background");
    // A renderer on a layer the camera does not draw.
    auto& hidden = MakeSprite("Hidden", SolidSprite({255, 255, 255, 255}), {-1.5f, 0, 0});
    hidden.gameObject().SetLayer(5);
    cam.SetCullingMask(~(1 << 5));

    cam.Render();
    // ReadPixels copies from the active render texture, so the target has to be made active before
    // the call.
    RenderTexture::SetActive(target);
    Texture2D shot(40, 20, TextureFormat::RGB24, false);
    shot.ReadPixels(Rect(0, 0, 40, 20), 0, 0);
    shot.Apply();
    RenderTexture::SetActive(nullptr);

    auto px = shot.GetPixels32();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(x + y * 40)]; };
    EXPECT_EQ(at(20, 10), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(1, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(at(5, 10), Color32(0, 0, 255, 255));  // the hidden sprite was culled
    // Green at alpha 128/255 over blue.
    Color32 blend = at(28, 10);
    EXPECT_EQ(blend.r, 0);
    // Green gives 255 * 128 / 255 = 128 and the blue beneath keeps 255 * 127 / 255 = 127. The
    // tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(blend.g, 128, 1);
    EXPECT_NEAR(blend.b, 127, 1);
    // Exactly 10 x 10 red pixels, and every blended pixel blended once (the quads' shared
    // diagonals neither skipped nor drawn twice).
    int reds = 0, blended = 0;
    for (const Color32& c : px) {
        if (c == Color32(255, 0, 0, 255)) ++reds;
        // Neither red nor the blue background has any green, so this picks out the pixels the
        // green sprite shows in. One blended twice would hold about 192 and differ from the
        // sample.
        if (c.g > 0) {
            ++blended;
            EXPECT_EQ(c, blend);
        }
    }
    EXPECT_EQ(reds, 100);
    // Red hides columns 20 to 24, leaving columns 25 to 29 over 10 rows: 5 * 10 = 50.
    EXPECT_EQ(blended, 50);  // the green square's right half shows

    // A part of the frame read into an offset place.
    RenderTexture::SetActive(target);
    Texture2D part(4, 4, TextureFormat::RGBA32, false);
    // Red's corner is at (15, 5), so the 2 x 2 block from (14, 4) straddles it: its first pixel is
    // still background and its last is red. They land at (2, 2) and (3, 3), and the rest of the
    // new texture keeps its zeros.
    part.ReadPixels(Rect(14, 4, 2, 2), 2, 2);
    EXPECT_EQ(Color32(part.GetPixel(2, 2)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(part.GetPixel(3, 3)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(part.GetPixel(0, 0)), Color32(0, 0, 0, 0));
    LogCapture log;
    // 38 + 4 and 18 + 4 both run past the 40 x 20 target, which is reported as an error.
    part.ReadPixels(Rect(38, 18, 4, 4), 0, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "out of bounds"));
    RenderTexture::SetActive(nullptr);
}

// RenderInto draws the enabled cameras of one target by depth (the later draw over the earlier),
// and no camera of another target or an inactive one.
TEST_F(SortingLayersFixture, RenderIntoDrawsTheCamerasOfThatTargetAlone) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(8, 8);
    auto other = std::make_shared<RenderTexture>(8, 8);
    auto camera = [](const char* name, const Color& background, float depth, std::shared_ptr<RenderTexture> t) -> Camera& {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition({0, 0, -10});
        auto& cam = go.AddComponent<Camera>();
        cam.SetBackgroundColor(background);
        cam.SetDepth(depth);
        cam.SetTargetTexture(std::move(t));
        return cam;
    };
    // Created before the camera of lower depth, so drawing in creation order would leave blue on
    // top.
    camera("Later", Color::red(), 5, target);
    camera("Earlier", Color::blue(), -5, target);
    camera("Other", Color::green(), 0, other);
    // Its depth of 10 would make it the last to draw, so white would show and the count would be 3
    // if inactive cameras took part.
    camera("Off", Color::white(), 10, target).gameObject().SetActive(false);
    EXPECT_EQ(Camera::RenderInto(*target), 2);
    EXPECT_EQ(target->DevicePixel(3, 3), Color::red());
    // Still zero, because the camera aimed at this texture was not asked to draw; otherwise it
    // would be green.
    EXPECT_EQ(other->DevicePixel(3, 3), Color(0, 0, 0, 0));
}

// Texture::liveCount counts every kind of texture while it lives.
TEST(TextureLiveCount, CountsTexturesOfEveryKindWhileTheyLive) {
    // Counted relative to a starting value, since other textures may already be alive in the
    // process.
    const int before = Texture::liveCount();
    {
        auto picture = std::make_shared<Texture2D>(4, 4);
        RenderTexture target(4, 4);
        EXPECT_EQ(Texture::liveCount(), before + 2);
        picture.reset();
        EXPECT_EQ(Texture::liveCount(), before + 1);
    }
    EXPECT_EQ(Texture::liveCount(), before);
}

TEST(RenderTextureTests, CreateReleaseAndEightBitStorage) {
    HeadlessEngine e;
    RenderTexture rt(8, 4, 0, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(rt.IsCreated());
    // Resizing is accepted here because Create has not been called yet; the same call after it is
    // refused and keeps the width.
    rt.SetSize(16, 8);
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.width(), 16);
    LogCapture log;
    rt.SetSize(4, 4);  // refused once created
    EXPECT_EQ(rt.width(), 16);
    EXPECT_TRUE(log.Contains(LogType::Error, "created render texture"));
    // Eight-bit storage clamps to 0..1 and rounds: 0.5 * 255 = 127.5 becomes 128, 2.0 becomes 1
    // and -1.0 becomes 0.
    rt.SetDevicePixel(1, 1, Color(0.5f, 2.0f, -1.0f, 1.0f));
    EXPECT_EQ(rt.DevicePixel(1, 1), Color(128.0f / 255.0f, 1.0f, 0.0f, 1.0f));
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    RenderTexture single(2, 2, 0, RenderTextureFormat::RFloat);
    // A single-channel format keeps only red; green and blue read back as 0 and alpha as 1,
    // whatever was written.
    single.Clear(Color(0.25f, 0.5f, 0.75f, 0.1f));
    EXPECT_EQ(single.DevicePixel(0, 0), Color(0.25f, 0.0f, 0.0f, 1.0f));
    EXPECT_THROW(RenderTexture(0, 2), std::invalid_argument);

    // The active texture is held weakly: dropping the last owner clears it.
    auto owned = std::make_shared<RenderTexture>(2, 2);
    RenderTexture::SetActive(owned);
    EXPECT_EQ(RenderTexture::active(), owned);
    owned.reset();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(GraphicsTests, ShaderPixelProgramsDecideTheStoredColour) {
    HeadlessEngine e;
    // A brush that adds its texture's red to the target (an additive blend).
    auto brush = std::make_shared<Shader>("Test/Add");
    // What the program returns is stored as the pixel, so the blend has to be done here from
    // in.destination. Drawing the same mesh twice therefore adds up.
    brush->SetPixelProgram([](const PixelInput& in) {
        Color src = in.material->mainTexture()->Sample(in.uv);
        return Color(in.destination.r + src.r * src.a, 0, 0, 1);
    });
    Material material(brush);
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color(0.25f, 0, 0, 1));
    tex->Apply();
    material.SetMainTexture(tex);
    RenderTexture mask(8, 8);
    Graphics::ClearRenderTarget(mask, Color::clear());
    Mesh quad;
    quad.SetVertices({{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}});
    quad.SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    // Two triangles share the diagonal from vertex 0 to vertex 2. With an additive program, a
    // pixel drawn by both would come out too bright.
    quad.SetTriangles({0, 1, 2, 2, 3, 0});
    auto target = Graphics::FullTarget(mask, Graphics::UnitSquareProjection());
    // The projection spreads 0..1 over the 8 pixels, so a width of 0.5 covers columns 0 to 3.
    // Column 4, with its centre at 4.5 / 8, must stay clear.
    Graphics::DrawMesh(target, quad, Matrix4x4::Scale({0.5f, 1, 1}), material);
    Graphics::DrawMesh(target, quad, Matrix4x4::Scale({0.5f, 1, 1}), material);
    // 0.25 is stored as 64 / 255 in the 8-bit mask, twice gives 128 / 255.
    EXPECT_EQ(Color32(mask.DevicePixel(0, 0)), Color32(128, 0, 0, 255));
    EXPECT_EQ(Color32(mask.DevicePixel(3, 7)), Color32(128, 0, 0, 255));
    EXPECT_EQ(mask.DevicePixel(4, 0), Color::clear());

    RenderTexture copy(8, 8);
    EXPECT_TRUE(Graphics::CopyTexture(mask, copy));
    EXPECT_EQ(copy.DevicePixel(3, 7), mask.DevicePixel(3, 7));
    // The single texel is stretched over the whole target and replaces the copied mask: 0.25 * 255
    // rounds to 64.
    Graphics::Blit(*tex, copy);
    EXPECT_EQ(Color32(copy.DevicePixel(7, 7)), Color32(64, 0, 0, 255));
    LogCapture log;
    RenderTexture small(2, 2);
    // An 8 x 8 source does not fit a 2 x 2 target, and the copy is refused, not scaled.
    EXPECT_FALSE(Graphics::CopyTexture(mask, small));
}

// ---------------------------------------------------------------- renderers

TEST(SpriteRendererTests, BoundsFollowPivotFlipAndDrawMode) {
    HeadlessEngine e;
    auto tex = std::make_shared<Texture2D>(20, 10);
    // 20 x 10 pixels at 10 a unit make 2 x 1 units, and the pivot is the lower left corner. From
    // position (1, 1) the bounds reach (3, 2).
    auto sprite = Sprite::Create(tex, Rect(0, 0, 20, 10), {0.0f, 0.0f}, 10.0f, {2, 2, 2, 2});
    auto& r = MakeSprite("S", sprite, {1, 1, 0});
    EXPECT_EQ(r.size(), Vector2(2, 1));
    EXPECT_EQ(r.bounds().min(), Vector3(1, 1, 0));
    EXPECT_EQ(r.bounds().max(), Vector3(3, 2, 0));
    // Flipping mirrors around the pivot, not the sprite's centre, so x from 1 to 3 becomes -1 to
    // 1.
    r.SetFlipX(true);
    EXPECT_EQ(r.bounds().min(), Vector3(-1, 1, 0));
    r.SetFlipX(false);
    r.SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r.size(), Vector2(2, 1));  // starts at the sprite's size
    r.SetSize({4, 3});
    EXPECT_EQ(r.bounds().size(), Vector3(4, 3, 0));
    EXPECT_EQ(r.bounds().min(), Vector3(1, 1, 0));  // grows from the pivot
    // The scale applies on top of the sliced size: 4 x 3 times 2 gives 8 x 6.
    r.gameObject().transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(r.bounds().size(), Vector3(8, 6, 0));
    r.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(r.maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
}

TEST(MeshTests, RecalculatedBoundsNormalsAndRejectedData) {
    HeadlessEngine e;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    // The quad of size (2, 1) and offset (1, 0.5, 3).
    mesh->SetVertices({{-1, 0.5f, -3}, {1, 0.5f, -3}, {1, -0.5f, -3}, {-1, -0.5f, -3}});
    mesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -0.5f, -3));  // set by the triangles
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 0.5f, -3));

    auto moved = mesh->vertices();
    moved[1] = {4, 2, 1};
    // Setting vertices alone leaves the bounds as they were, so code that moves vertices has to
    // call RecalculateBounds itself.
    mesh->SetVertices(moved);
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 0.5f, -3));  // not yet
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->bounds().max(), Vector3(4, 2, 1));
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -0.5f, -3));

    // The flat quad is put back first, since the moved corner would tilt the normals.
    mesh->SetVertices({{-1, 0.5f, -3}, {1, 0.5f, -3}, {1, -0.5f, -3}, {-1, -0.5f, -3}});
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    // For triangle 0, 1, 2 the edges from vertex 0 are (2, 0, 0) and (2, -1, 0). Their cross
    // product is (0, 0, -2), which normalises to -1 in z.
    for (const Vector3& n : mesh->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));

    LogCapture log;
    // The three refusals are an index past the 4 vertices, a count that is not a multiple of 3,
    // and one UV for 4 vertices. Each logs one error and keeps the earlier data, hence 6 indices
    // and 4 UVs afterwards.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetUVs({{0, 0}}));
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(mesh->uv().size(), 4u);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "mesh 'Quad'"));

    // A filter's own copy leaves the shared mesh alone; the renderer's bounds are in world space.
    auto& go = GameObject::Create("MeshObject");
    go.transform().SetPosition({10, 0, 0});
    auto& filter = go.AddComponent<MeshFilter>();
    auto& renderer = go.AddComponent<MeshRenderer>();
    filter.SetSharedMesh(mesh);
    EXPECT_EQ(renderer.bounds().center, Vector3(10, 0, -3));
    // The first call to mesh() makes the filter's own copy and later calls return that same one.
    // Emptying it leaves the shared mesh with its 4 vertices.
    auto own = filter.mesh();
    EXPECT_NE(own, mesh);
    EXPECT_EQ(own->name, "Quad Instance");
    own->SetVertices({});
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(filter.mesh(), own);
}

TEST(LineRendererTests, PositionsSpaceAndBounds) {
    HeadlessEngine e;
    auto& go = GameObject::Create("Cable");
    go.transform().SetPosition({10, 0, 0});
    auto& line = go.AddComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 2);
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {2, 0, 0});
    line.SetPosition(2, {2, 4, 0});
    line.SetStartWidth(0.5f);
    line.SetEndWidth(1.0f);
    // Halfway along, the width lies midway between the ends: (0.5 + 1.0) / 2 = 0.75.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.75f);
    // The points span 0 to 2 and 0 to 4; the bounds add 0.5 on each side of each axis, equal to
    // half the wider end. The object's x of 10 plays no part while positions are in world space.
    EXPECT_EQ(line.bounds().min(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(line.bounds().max(), Vector3(2.5f, 4.5f, 0.5f));
    // The same positions now count from the object, so the lowest x becomes 10 + 0 - 0.5 = 9.5.
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.bounds().min(), Vector3(9.5f, -0.5f, -0.5f));
    LogCapture log;
    // With 3 positions the valid indices are 0 to 2. Writing at 3 and reading at -1 log one error
    // each, and the read gives zero.
    line.SetPosition(3, {1, 1, 1});
    EXPECT_EQ(line.GetPosition(-1), Vector3::zero());
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST(ParticleSystemTests, PlayEmitStopAndMainValues) {
    HeadlessEngine e;
    auto& go = GameObject::Create("Sparks");
    auto& ps = go.AddComponent<ParticleSystem>();  // plays on awake
    EXPECT_TRUE(ps.isPlaying());
    // Stopped and cleared before the settings change, so that nothing from the automatic start
    // enters the counts below.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.main.loop = false;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.5f;
    ps.main.maxParticles = 25;
    ps.emission.rateOverTime = 10.0f;
    EXPECT_TRUE(ps.isStopped());

    ps.Emit(40);
    EXPECT_EQ(ps.particleCount(), 25);  // capped
    // Empties the 25 emitted by hand, so that the next counts come from the rate alone.
    ps.Clear();
    ps.Play();
    e.step(30);  // 0.5 s
    EXPECT_EQ(ps.particleCount(), 5);  // 10 a second, none old enough to die yet
    // Ten have been emitted by now, but with a lifetime of 0.5 s the first five are gone.
    e.step(30);  // 1.0 s: the cycle is over, no more emission
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 5);  // those of the last half second
    EXPECT_TRUE(ps.isPlaying());       // until the last particle dies
    // One step more than the 0.5 s lifetime, so that even the particle emitted last has passed its
    // end.
    e.step(31);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    ps.Emit(3);
    ps.Pause();
    int held = ps.particleCount();
    // A full second is twice the lifetime, so the particles would have died if time still ran for
    // a paused system.
    e.step(60);
    EXPECT_TRUE(ps.isPaused());
    EXPECT_EQ(ps.particleCount(), held);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
}

// ---------------------------------------------------------------- pipeline state

TEST(RenderPipelineTests, FeaturesByNameRecordTheirStatePerEngine) {
    {
        // The inner scope destroys this engine before the second one is made, so that the checks
        // at the end see a fresh start.
        HeadlessEngine e;
        EXPECT_FALSE(RenderFeatures::IsActive("PencilEffect"));
        RenderFeatures::Set("PencilEffect", true);
        auto pencil = RenderFeatures::Get("PencilEffect");
        ASSERT_TRUE(pencil);
        pencil->SetScreenSize(1280, 720);
        auto output = std::make_shared<RenderTexture>(64, 36);
        pencil->SetOutputTexture(output);
        EXPECT_TRUE(pencil->isActive());
        EXPECT_EQ(pencil->screenWidth(), 1280);
        EXPECT_EQ(pencil->outputTexture(), output);

        // The camera's renderer lists it by name; its pass runs only while it is on.
        auto& cam = GameObject::Create("PauseCamera").AddComponent<Camera>();
        cam.SetTargetTexture(std::make_shared<RenderTexture>(4, 4));
        auto features = cam.renderer()->rendererFeatures();
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0]->name(), "PencilEffect");
        int runs = 0;
        // The pass writes into the output texture, so that one has to be set before the camera
        // renders. The counter is captured by reference and must outlive the renders.
        pencil->SetPass([&](RendererFeature& f, const Camera&, RenderTexture& target) {
            ++runs;
            Graphics::Blit(target, *f.outputTexture());
        });
        cam.Render();
        RenderFeatures::Set("PencilEffect", false);
        cam.Render();
        EXPECT_EQ(runs, 1);
        // Switching on and switching off count as one change each; rendering adds none.
        EXPECT_EQ(pencil->activeChanges(), 2);

        RenderSettings::SetSubtractiveShadowColor(Color(0x84 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f));
        RenderSettings::SetAmbientMode(AmbientMode::Skybox);
        RenderSettings::SetAmbientSkyColor(Color::white());
        // Set through the sky colour and read back through ambientLight, which gives the same
        // value here.
        EXPECT_EQ(RenderSettings::ambientLight(), Color::white());
    }
    HeadlessEngine fresh;
    // Neither the feature nor the changed shadow colour carries over: the name is unknown again
    // and the colour is back at its default.
    EXPECT_EQ(RenderFeatures::Get("PencilEffect"), nullptr);
    EXPECT_EQ(RenderSettings::subtractiveShadowColor(), Color(0.42f, 0.478f, 0.627f, 1.0f));
}
