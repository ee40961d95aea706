// The CPU stage of the drawing code: effect items and large opaque pictures wait and are drawn
// together on the worker threads, each in its place among the device's items, and a target's
// CPU copy made right after a clear holds the clear colour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Parallel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr int kSize = 320;  // target pixels; the unit square covers the whole target

std::shared_ptr<Texture2D> Picture(int size, FilterMode filter) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = filter;
    tex->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(Color32(static_cast<uint8_t>(40 + 60 * x), static_cast<uint8_t>(30 + 70 * y), 200, 255));
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

void Quad(DrawContext& context, float x0, float y0, float x1, float y1, const DrawState& state,
          const Color& color = Color::white()) {
    context.DrawQuad({Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)}, {0, 0}, {1, 1},
                     color, Matrix4x4::identity(), state);
}

Color32 At(RenderTexture& t, int x, int y) { return Color32(t.DevicePixel(x, y)); }

}  // namespace

TEST(CpuStage, ALargeOpaquePictureLandsInItsPlaceAmongTheItems) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(kSize, kSize);
    auto white = Picture(1, FilterMode::Point);  // one texel: (40, 30, 200)
    auto picture = Picture(4, FilterMode::Point);
    Material tinted;
    tinted.SetColor("_Tint", Color(1, 0, 0, 1));
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
        context.Clear(Color::blue());
        // Before the picture: an effect item over the left half.
        Quad(context, 0.0f, 0.0f, 0.5f, 1.0f, DrawState{white.get(), &tinted, BlendMode::Alpha});
        // The picture over pixels 32..288 (256 x 256: large enough for the CPU stage).
        Quad(context, 0.1f, 0.1f, 0.9f, 0.9f, DrawState{picture.get(), nullptr, BlendMode::Alpha});
        // After it: a plain quad on the device in the middle.
        Quad(context, 0.45f, 0.45f, 0.55f, 0.55f, DrawState{}, Color::green());
    }
    const Color32 blue(0, 0, 255, 255), red(40, 0, 0, 255), green(0, 255, 0, 255);
    EXPECT_EQ(At(*target, 300, 300), blue);
    EXPECT_EQ(At(*target, 10, 160), red);   // the effect item where the picture is not
    EXPECT_EQ(At(*target, 31, 200), red);   // the picture's edge is whole pixels: 31 is left of it
    EXPECT_EQ(At(*target, 288, 200), blue);  // and 288 right of it
    // Texel (i, j) covers 64 x 64 pixels from (32 + 64 i, 32 + 64 j).
    EXPECT_EQ(At(*target, 32, 32), Color32(40, 30, 200, 255));
    EXPECT_EQ(At(*target, 287, 287), Color32(220, 240, 200, 255));
    EXPECT_EQ(At(*target, 100, 230), Color32(100, 240, 200, 255));
    EXPECT_EQ(At(*target, 160, 160), green);  // drawn after the picture, so over it
    EXPECT_EQ(At(*target, 140, 160), Color32(100, 170, 200, 255));
}

TEST(CpuStage, ALargeFilteredPictureSamplesAsTheTextureDoes) {
    HeadlessEngine e;
    if (parallel::WorkerCount() < 3) GTEST_SKIP() << "too few workers: the device copies the picture with its own filter";
    auto target = std::make_shared<RenderTexture>(kSize, kSize);
    auto picture = Picture(4, FilterMode::Bilinear);
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
        Quad(context, 0.0f, 0.0f, 1.0f, 1.0f, DrawState{picture.get(), nullptr, BlendMode::Alpha});
    }
    for (int x : {0, 57, 160, 203, 319})
        for (int y : {0, 99, 161, 250, 319}) {
            const Color expected = picture->Sample(Vector2((x + 0.5f) / kSize, (y + 0.5f) / kSize));
            const Color got = target->DevicePixel(x, y);
            EXPECT_NEAR(got.r, expected.r, 1.5f / 255.0f) << x << "," << y;
            EXPECT_NEAR(got.g, expected.g, 1.5f / 255.0f) << x << "," << y;
            EXPECT_FLOAT_EQ(got.a, 1.0f);
        }
}

TEST(CpuStage, ACpuCopyMadeAfterAClearHoldsTheClearColour) {
    HeadlessEngine e;
    auto target = std::make_shared<RenderTexture>(8, 8);
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, 8, 8));
        context.Clear(Color(0.2f, 0.4f, 0.6f, 1.0f));
    }
    EXPECT_EQ(At(*target, 3, 5), Color32(51, 102, 153, 255));
    // A device draw after the clear is read back, not taken for the clear colour.
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, 8, 8));
        context.Clear(Color::black());
        Quad(context, 0.0f, 0.0f, 0.5f, 1.0f, DrawState{}, Color::white());
    }
    EXPECT_EQ(At(*target, 1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(*target, 6, 1), Color32(0, 0, 0, 255));
}
