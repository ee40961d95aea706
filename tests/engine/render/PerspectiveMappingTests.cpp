// Textures under a perspective camera: a quad tilted away from the camera shows its texture
// where the projection puts it; a quad facing the camera is drawn as before, pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr int kSize = 256;  // the target: 256 x 256 pixels, the camera's axis through (128, 128)

// A camera at the origin looking along +z. Perspective: a 90 degree field of view, so a point
// (x, y, z) lands on pixel (128 + 128 x / z, 128 + 128 y / z). Orthographic: 64 pixels a unit.
Camera& MakeCamera(bool perspective) {
    auto& go = GameObject::Create(perspective ? "Perspective" : "Orthographic");
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographic(!perspective);
    cam.SetFieldOfView(90.0f);
    cam.SetOrthographicSize(2.0f);
    cam.SetNearClipPlane(0.1f);
    cam.SetAspect(1.0f);
    return cam;
}

// A checkerboard of 8 x 8 cells (red and blue), 1024 texels square.
std::shared_ptr<Texture2D> Checker(FilterMode filter) {
    constexpr int n = 1024;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->filterMode = filter;
    std::vector<Color32> pixels(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            pixels[static_cast<size_t>(x + y * n)] = ((x / 128 + y / 128) % 2) ? Color32(0, 0, 255, 255) : Color32(255, 0, 0, 255);
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> Flat(const Color32& c) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->filterMode = FilterMode::Point;
    tex->SetPixels32(std::vector<Color32>(16, c));
    tex->Apply();
    return tex;
}

// Draws quads (four corners each, uv 0..1 from the first corner round) into a cleared target.
void Draw(RenderTexture& target, const Camera& cam, const std::vector<std::array<Vector3, 4>>& quads, const Texture& tex,
          BlendMode blend, const Color& background, const Color& vertexColor = Color::white(), const Rect* clip = nullptr) {
    std::vector<RasterVertex> vertices;
    std::vector<int> indices;
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& q : quads) {
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back({q[static_cast<size_t>(k)], uvs[k], vertexColor});
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
    }
    DrawContext ctx(&target, cam.viewProjectionMatrix(), Rect(0, 0, kSize, kSize), &cam);
    ctx.Clear(background);
    ctx.SetClipRect(clip);
    ctx.DrawTriangles(vertices, indices, Matrix4x4::identity(), DrawState{&tex, nullptr, blend});
    ctx.Flush();
}

// The quad tilted 45 degrees away: its near edge at depth 2, its far edge at depth 4, corners on
// whole pixels ((64, 64), (64, 160)... as the projection puts them).
const std::array<Vector3, 4> kTilted = {Vector3(-1, -1, 2), Vector3(-1, 1, 4), Vector3(1, 1, 4), Vector3(1, -1, 2)};

// Where the ray through screen point (px, py) meets the tilted quad, as its texture coordinate.
Vector2 TiltedUv(double px, double py) {
    const double dx = (px - 128.0) / 128.0, dy = (py - 128.0) / 128.0;
    const double depth = 3.0 / (1.0 - dy);  // on the plane z = 3 + y
    return {static_cast<float>((depth * dx + 1.0) / 2.0), static_cast<float>((depth - 2.0) / 2.0)};
}

bool CheckerBlueAt(const Vector2& uv) {
    return (static_cast<int>(std::floor(uv.x * 8.0f)) + static_cast<int>(std::floor(uv.y * 8.0f))) % 2 != 0;
}

}  // namespace

// Every pixel of the tilted checkerboard shows the cell the projection puts within half a pixel
// of its centre (pixels with two cells that close may show either). An affine mapping of the
// two triangles puts the cells up to about 30 pixels away.
TEST(PerspectiveMapping, ATiltedCheckerboardShowsEachCellWhereTheProjectionPutsIt) {
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        SCOPED_TRACE(filter == FilterMode::Point ? "point" : "bilinear");
        HeadlessEngine e;
        Camera& cam = MakeCamera(true);
        RenderTexture target(kSize, kSize);
        auto tex = Checker(filter);
        Draw(target, cam, {kTilted}, *tex, BlendMode::Alpha, Color::green());
        int decided = 0, wrong = 0, outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Color32 got(target.DevicePixel(x, y));
                const Vector2 centre = TiltedUv(x + 0.5, y + 0.5);
                const bool inside = centre.x > 0.02f && centre.x < 0.98f && centre.y > 0.02f && centre.y < 0.98f;
                if (!inside) {
                    // Outside the quad, well clear of its outline, the background stays.
                    const bool clear = centre.y < -0.05f || centre.y > 1.05f || centre.x < -0.05f || centre.x > 1.05f;
                    if (clear && got != Color32(0, 255, 0, 255)) ++outside;
                    continue;
                }
                int blue = 0;
                constexpr int kPoints = 8;
                for (int k = 0; k <= kPoints; ++k) {
                    const double angle = 2.0 * M_PI * k / kPoints, r = k == kPoints ? 0.0 : 0.5;
                    blue += CheckerBlueAt(TiltedUv(x + 0.5 + r * std::cos(angle), y + 0.5 + r * std::sin(angle)));
                }
                if (blue != 0 && blue != kPoints + 1) continue;  // a cell edge within half a pixel
                ++decided;
                const Color32 want = blue ? Color32(0, 0, 255, 255) : Color32(255, 0, 0, 255);
                // Bilinear filtering blends the two cells only right at an edge: the pixel keeps
                // its cell's colour as the larger part.
                const bool ok = filter == FilterMode::Point ? got == want
                                                             : (blue ? got.b > 200 && got.r < 55 : got.r > 200 && got.b < 55);
                if (!ok && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows " << int(got.r) << "," << int(got.g) << ","
                                  << int(got.b) << ", its cell is " << (blue ? "blue" : "red");
            }
        }
        EXPECT_GT(decided, 5000);  // of the quad's 9200 or so
        EXPECT_EQ(wrong, 0) << "of " << decided << " pixels";
        EXPECT_EQ(outside, 0) << "pixels drawn outside the quad";
    }
}

// A quad facing a perspective camera (upright, or turned in its plane) is drawn exactly as an
// orthographic camera draws the same quad onto the same pixels: the device's own mapping.
TEST(PerspectiveMapping, AQuadFacingTheCameraIsDrawnAsUnderAnOrthographicCamera) {
    HeadlessEngine e;
    Camera& perspective = MakeCamera(true);
    Camera& orthographic = MakeCamera(false);
    auto tex = Checker(FilterMode::Bilinear);
    struct Case {
        const char* name;
        float turn;  // degrees about the view axis
    };
    for (const Case& c : {Case{"upright", 0.0f}, Case{"turned 30 degrees", 30.0f}}) {
        SCOPED_TRACE(c.name);
        const Quaternion turn = Quaternion::Euler(0, 0, c.turn);
        // At depth 2 a unit is 64 pixels, as it is for the orthographic camera.
        std::array<Vector3, 4> near{}, flat{};
        const Vector3 corners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        for (size_t k = 0; k < 4; ++k) {
            const Vector3 p = turn * corners[k];
            near[k] = Vector3(p.x, p.y, 2.0f);
            flat[k] = Vector3(p.x, p.y, 5.0f);
        }
        RenderTexture a(kSize, kSize), b(kSize, kSize);
        Draw(a, perspective, {near}, *tex, BlendMode::Alpha, Color::green());
        Draw(b, orthographic, {flat}, *tex, BlendMode::Alpha, Color::green());
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differing += Color32(a.DevicePixel(x, y)) != Color32(b.DevicePixel(x, y));
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(Color32(a.DevicePixel(100, 100)), Color32(255, 0, 0, 255));  // the quad was drawn
    }
}

// The tilted quad's pixels blend over the target as the device blends the same picture facing
// the camera: each blend, a tinted vertex colour, and two layers of one item drawn in turn.
TEST(PerspectiveMapping, ATiltedQuadBlendsAsTheDeviceBlendsAFacingOne) {
    HeadlessEngine e;
    Camera& cam = MakeCamera(true);
    const std::array<Vector3, 4> facing = {Vector3(-1, -1, 2), Vector3(-1, 1, 2), Vector3(1, 1, 2), Vector3(1, -1, 2)};
    const Color background(0.2f, 0.6f, 0.4f, 1.0f);
    struct Case {
        const char* name;
        Color32 texel;
        BlendMode blend;
        Color vertex;
        int layers;
    };
    const Case cases[] = {
        {"alpha", {250, 120, 10, 128}, BlendMode::Alpha, Color::white(), 1},
        {"alpha, tinted", {250, 120, 10, 200}, BlendMode::Alpha, Color(0.5f, 1.0f, 0.8f, 0.75f), 1},
        {"alpha, two layers", {250, 120, 10, 100}, BlendMode::Alpha, Color::white(), 2},
        {"additive", {90, 60, 200, 160}, BlendMode::Additive, Color::white(), 1},
        {"additive, two layers", {90, 60, 100, 160}, BlendMode::Additive, Color::white(), 2},
        {"multiply", {128, 200, 64, 255}, BlendMode::Multiply, Color::white(), 1},
        {"multiply, two layers", {128, 200, 64, 255}, BlendMode::Multiply, Color::white(), 2},
        {"opaque", {30, 140, 250, 255}, BlendMode::Opaque, Color::white(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = Flat(c.texel);
        RenderTexture tilted(kSize, kSize), reference(kSize, kSize);
        Draw(tilted, cam, std::vector<std::array<Vector3, 4>>(static_cast<size_t>(c.layers), kTilted), *tex, c.blend,
             background, c.vertex);
        Draw(reference, cam, std::vector<std::array<Vector3, 4>>(static_cast<size_t>(c.layers), facing), *tex, c.blend,
             background, c.vertex);
        // The device rounds each layer it blends; the tilted quad's layers are blended once.
        const int tolerance = c.layers;
        const Color32 got(tilted.DevicePixel(128, 100)), want(reference.DevicePixel(128, 128));
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
        // Outside the tilted quad the background stays.
        EXPECT_EQ(Color32(tilted.DevicePixel(128, 40)), Color32(background));
        EXPECT_EQ(Color32(tilted.DevicePixel(20, 100)), Color32(background));
    }
}

// The tilted quad shows only where the item may draw: inside a clip rectangle, or where a
// stencil test passes (the left half written by a quad drawn before it).
TEST(PerspectiveMapping, ATiltedQuadKeepsToTheClipRectangleAndTheStencil) {
    HeadlessEngine e;
    Camera& cam = MakeCamera(true);
    auto white = Flat({255, 255, 255, 255});
    for (const bool stencil : {false, true}) {
        SCOPED_TRACE(stencil ? "stencil" : "clip rectangle");
        RenderTexture target(kSize, kSize);
        std::vector<RasterVertex> quad;
        for (const Vector3& p : kTilted) quad.push_back({p, {p.x > 0 ? 1.0f : 0.0f, p.y > 0 ? 1.0f : 0.0f}, Color::white()});
        const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
        {
            DrawContext ctx(&target, cam.viewProjectionMatrix(), Rect(0, 0, kSize, kSize), &cam);
            ctx.Clear(Color::black());
            const Rect left(0, 0, 128, kSize);
            if (stencil) {
                StencilTest write;
                write.enabled = true;
                write.reference = 1;
                write.pass = StencilOp::Replace;
                write.colorWrite = false;
                ctx.SetStencil(write);
                // A quad facing the camera over the left half of the view (x < 0 at depth 1).
                const std::vector<RasterVertex> half = {{{-2, -2, 1}, {0, 0}, Color::white()},
                                                        {{-2, 2, 1}, {0, 1}, Color::white()},
                                                        {{0, 2, 1}, {1, 1}, Color::white()},
                                                        {{0, -2, 1}, {1, 0}, Color::white()}};
                ctx.DrawTriangles(half, indices, Matrix4x4::identity(), DrawState{white.get(), nullptr, BlendMode::Alpha});
                StencilTest equal;
                equal.enabled = true;
                equal.reference = 1;
                equal.compare = CompareFunction::Equal;
                ctx.SetStencil(equal);
            } else {
                ctx.SetClipRect(&left);
            }
            ctx.DrawTriangles(quad, indices, Matrix4x4::identity(), DrawState{white.get(), nullptr, BlendMode::Alpha});
            ctx.SetStencil(StencilTest{});
            ctx.SetClipRect(nullptr);
            ctx.Flush();
        }
        EXPECT_EQ(Color32(target.DevicePixel(100, 100)), Color32(255, 255, 255, 255));
        EXPECT_EQ(Color32(target.DevicePixel(127, 100)), Color32(255, 255, 255, 255));
        EXPECT_EQ(Color32(target.DevicePixel(128, 100)), Color32(0, 0, 0, 255));
        EXPECT_EQ(Color32(target.DevicePixel(150, 100)), Color32(0, 0, 0, 255));
        EXPECT_EQ(Color32(target.DevicePixel(100, 20)), Color32(0, 0, 0, 255));  // below the quad
    }
}

// A render texture seen tilted is sampled from its own content (its CPU copy) as a picture is.
TEST(PerspectiveMapping, ATiltedRenderTextureShowsItsContent) {
    HeadlessEngine e;
    Camera& cam = MakeCamera(true);
    RenderTexture picture(8, 8);
    picture.Clear(Color(1.0f, 0.5f, 0.0f, 1.0f));
    RenderTexture target(kSize, kSize);
    Draw(target, cam, {kTilted}, picture, BlendMode::Alpha, Color::black());
    const Color32 got(target.DevicePixel(128, 100)), want(Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(got, want);
    EXPECT_EQ(Color32(target.DevicePixel(128, 40)), Color32(0, 0, 0, 255));
}

// Tilted items drawn one after another, each through the one staging picture, each show their
// own texture: the left half of the tilted quad red, then the right half blue, in one context.
TEST(PerspectiveMapping, ConsecutiveTiltedItemsEachShowTheirOwnPicture) {
    HeadlessEngine e;
    Camera& cam = MakeCamera(true);
    auto red = Flat({255, 0, 0, 255});
    auto blue = Flat({0, 0, 255, 255});
    RenderTexture target(kSize, kSize);
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
    auto half = [](float x0, float x1) {
        return std::vector<RasterVertex>{{{x0, -1, 2}, {0, 0}, Color::white()},
                                         {{x0, 1, 4}, {0, 1}, Color::white()},
                                         {{x1, 1, 4}, {1, 1}, Color::white()},
                                         {{x1, -1, 2}, {1, 0}, Color::white()}};
    };
    {
        DrawContext ctx(&target, cam.viewProjectionMatrix(), Rect(0, 0, kSize, kSize), &cam);
        ctx.Clear(Color::black());
        ctx.DrawTriangles(half(-1, 0), indices, Matrix4x4::identity(), DrawState{red.get(), nullptr, BlendMode::Alpha});
        ctx.DrawTriangles(half(0, 1), indices, Matrix4x4::identity(), DrawState{blue.get(), nullptr, BlendMode::Alpha});
    }
    EXPECT_EQ(Color32(target.DevicePixel(100, 100)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(target.DevicePixel(156, 100)), Color32(0, 0, 255, 255));
}

// Opaque tilted items wait for one another and share one staging picture: every pixel ends as
// laying each item in turn leaves it (the later item's colour where two overlap), and the items
// drawn before and after them, in the device's batch or blended, still land in their place.
TEST(PerspectiveMapping, ConsecutiveOpaqueTiltedItemsLandAsEachLaidInTurn) {
    HeadlessEngine e;
    Camera& cam = MakeCamera(true);
    auto red = Flat({255, 0, 0, 255});
    auto green = Flat({0, 200, 0, 255});
    auto see = Flat({250, 120, 10, 128});  // translucent
    auto checker = Checker(FilterMode::Bilinear);
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
    // A tilted quad over [x0, x1] (near edge at depth 2, far edge at depth 4), or one facing the
    // camera at depth 2 (the device draws it).
    auto tilted = [](float x0, float x1) {
        return std::vector<RasterVertex>{{{x0, -1, 2}, {0, 0}, Color::white()},
                                         {{x0, 1, 4}, {0, 1}, Color::white()},
                                         {{x1, 1, 4}, {1, 1}, Color::white()},
                                         {{x1, -1, 2}, {1, 0}, Color::white()}};
    };
    auto facing = [](float x0, float x1) {
        return std::vector<RasterVertex>{{{x0, -0.5f, 2}, {0, 0}, Color::white()},
                                         {{x0, 0.5f, 2}, {0, 1}, Color::white()},
                                         {{x1, 0.5f, 2}, {1, 1}, Color::white()},
                                         {{x1, -0.5f, 2}, {1, 0}, Color::white()}};
    };
    struct Item {
        std::vector<RasterVertex> quad;
        const Texture* texture;
        BlendMode blend;
    };
    struct Case {
        const char* name;
        bool oneCall;  // the items laid in one call
        std::vector<Item> items;
    };
    const Case cases[] = {
        {"three overlapping opaque items", true,
         {{tilted(-1, 0.5f), red.get(), BlendMode::Opaque},
          {tilted(-0.5f, 1), checker.get(), BlendMode::Alpha},  // an opaque picture: drawn opaque
          {tilted(-0.8f, 0.2f), green.get(), BlendMode::Opaque}}},
        {"a device item between them", false,
         {{tilted(-1, 0.5f), red.get(), BlendMode::Opaque},
          {facing(-0.6f, 0.6f), checker.get(), BlendMode::Opaque},
          {tilted(-0.5f, 1), green.get(), BlendMode::Opaque}}},
        {"a picture of the CPU stage between them", false,  // one colour over 77 x 64 pixels
         {{tilted(-1, 0.5f), red.get(), BlendMode::Opaque},
          {facing(-0.6f, 0.6f), green.get(), BlendMode::Opaque},
          {tilted(-0.5f, 1), checker.get(), BlendMode::Opaque}}},
        {"a blended tilted item between them", false,
         {{tilted(-1, 0.5f), red.get(), BlendMode::Opaque},
          {tilted(-0.7f, 0.7f), see.get(), BlendMode::Alpha},
          {tilted(-0.2f, 1), green.get(), BlendMode::Opaque},
          {tilted(-0.9f, 0.9f), see.get(), BlendMode::Alpha}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTexture together(kSize, kSize), alone(kSize, kSize);
        int calls[2] = {0, 0};
        for (const bool eachAlone : {false, true}) {
            RenderTexture& target = eachAlone ? alone : together;
            const int before = RenderDevice::Get().stats().drawCalls;
            {
                DrawContext ctx(&target, cam.viewProjectionMatrix(), Rect(0, 0, kSize, kSize), &cam);
                ctx.Clear(Color(0.2f, 0.3f, 0.9f, 1.0f));
                for (const Item& item : c.items) {
                    ctx.DrawTriangles(item.quad, indices, Matrix4x4::identity(), DrawState{item.texture, nullptr, item.blend});
                    if (eachAlone) ctx.Flush();
                }
            }
            calls[eachAlone ? 1 : 0] = RenderDevice::Get().stats().drawCalls - before;
        }
        std::vector<uint32_t> once(kSize * kSize), inTurn(kSize * kSize);
        together.CopyUpright(once.data(), kSize * 4);
        alone.CopyUpright(inTurn.data(), kSize * 4);
        int differing = 0;
        for (size_t i = 0; i < once.size(); ++i) differing += once[i] != inTurn[i] ? 1 : 0;
        EXPECT_EQ(differing, 0);
        EXPECT_NE(once, std::vector<uint32_t>(once.size(), once.front()));  // something was drawn
        if (c.oneCall) {
            EXPECT_EQ(calls[0] + 2, calls[1]);  // the clear and one call, against the clear and three
        }
    }
}
