// Drawing limited to a part of a render texture (RenderTexture::SetUsedArea, a camera's
// DrawContext::LimitTo), and the screen-sized textures the engine keeps for passes that come and
// go: inside the limit every pixel is what a whole draw gives, outside it the earlier content
// stays; a kept texture is made once per screen size with both of its homes ready.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace draw_limit_tests {

constexpr int kW = 320, kH = 300;

std::shared_ptr<Texture2D> Varied(int w, int h, FilterMode filter) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->filterMode = filter;
    tex->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(Color32(static_cast<uint8_t>(17 + 53 * x), static_cast<uint8_t>(90 + 41 * y),
                                     static_cast<uint8_t>(200 - 13 * (x + y)), static_cast<uint8_t>(x == 1 ? 160 : 255)));
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

// Pixel rectangle (x0, y0)..(x1, y1) in the unit square's coordinates of the target.
void Quad(DrawContext& context, float x0, float y0, float x1, float y1, const DrawState& state,
          const Color& color = Color::white()) {
    const float u0 = x0 / kW, v0 = y0 / kH, u1 = x1 / kW, v1 = y1 / kH;
    context.DrawQuad({Vector3(u0, v0, 0), Vector3(u0, v1, 0), Vector3(u1, v1, 0), Vector3(u1, v0, 0)}, {0, 0}, {1, 1},
                     color, Matrix4x4::identity(), state);
}

// A frame of items of both stages: the target cleared, stretched pictures small enough for the
// device (one across the limit's edge, one wholly on each side, each its own batch), one large
// enough for the CPU stage across the edge, and a translucent rectangle of one colour.
void DrawFrame(RenderTexture& target, const Rect* limit, const Texture2D& small, const Texture2D& other,
               const Texture2D& large) {
    DrawContext context(&target, Graphics::UnitSquareProjection(), Rect(0, 0, kW, kH));
    if (limit) context.LimitTo(*limit);
    context.Clear(Color(0.1f, 0.2f, 0.3f, 1.0f));
    Quad(context, 60, 20, 316, 280, DrawState{&large, nullptr, BlendMode::Alpha});  // CPU stage, across
    Quad(context, 97, 31, 171, 107, DrawState{&small, nullptr, BlendMode::Alpha});  // device, across the edge at 140
    Quad(context, 5, 120, 50, 180, DrawState{&other, nullptr, BlendMode::Alpha});   // device, left of the limit
    Quad(context, 200, 120, 260, 170, DrawState{&small, nullptr, BlendMode::Alpha});  // device, inside it
    Quad(context, 130, 150, 150, 160, DrawState{}, Color(0.9f, 0.4f, 0.1f, 0.6f));     // device fill, across
}

}  // namespace draw_limit_tests

using namespace draw_limit_tests;

TEST(DrawLimit, InsideTheLimitEveryPixelIsTheWholeDrawsAndOutsideTheEarlierContentStays) {
    HeadlessEngine e;
    const auto small = Varied(3, 3, FilterMode::Bilinear), other = Varied(3, 3, FilterMode::Bilinear);
    const auto large = Varied(5, 4, FilterMode::Bilinear);
    auto whole = std::make_shared<RenderTexture>(kW, kH);
    auto limited = std::make_shared<RenderTexture>(kW, kH);
    const Color before(1.0f, 0.0f, 1.0f, 1.0f);
    limited->Clear(before);
    const Rect limit = Rect::MinMaxRect(140, 0, kW, kH);  // the right part, as a page's shown part
    limited->SetUsedArea(&limit);
    ASSERT_NE(limited->usedArea(), nullptr);
    // Twice: the second frame draws over what the first left outside the limit.
    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame(*whole, nullptr, *small, *other, *large);
        DrawFrame(*limited, limited->usedArea(), *small, *other, *large);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 140; x < kW; ++x)
                if (Color32(whole->DevicePixel(x, y)) != Color32(limited->DevicePixel(x, y))) ++differing;
        EXPECT_EQ(differing, 0) << "frame " << frame;
        // Left of the limit the clear and the pictures left the earlier content alone, but for the
        // device's batches across its edge.
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{30, 150}, std::pair{100, 250}, std::pair{139, 290}})
            EXPECT_EQ(Color32(limited->DevicePixel(x, y)), Color32(before)) << x << "," << y << " frame " << frame;
    }
    limited->SetUsedArea(nullptr);
    EXPECT_EQ(limited->usedArea(), nullptr);
    DrawFrame(*limited, limited->usedArea(), *small, *other, *large);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Color32(whole->DevicePixel(x, y)) != Color32(limited->DevicePixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << "a whole texture again is drawn whole";
}

TEST(KeptScreenTexture, IsMadeOncePerScreenSizeWithBothHomesReady) {
    HeadlessEngine e;
    Screen::SetResolution(160, 90, false);
    const std::shared_ptr<RenderTexture> first = Graphics::KeptScreenTexture(0);
    const std::shared_ptr<RenderTexture> second = Graphics::KeptScreenTexture(1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->width(), 160);
    EXPECT_EQ(first->height(), 90);
    EXPECT_EQ(first->depth(), 16);
    // Both homes made: the CPU copy is current without a readback, and the device texture is there.
    auto& stats = RenderDevice::Get().stats();
    const int readbacks = stats.readbacks, uploads = stats.uploads;
    const uint32_t* words = first->CurrentCpuWords();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words[0], 0u);  // transparent black
    EXPECT_EQ(words[160 * 90 - 1], 0u);
    EXPECT_NE(first->DeviceTexture(), nullptr);
    EXPECT_EQ(stats.readbacks, readbacks);
    EXPECT_EQ(stats.uploads, uploads);
    // Asked again at the same size: the same textures, whatever their content meanwhile.
    first->Clear(Color::red());
    EXPECT_EQ(Graphics::KeptScreenTexture(0), first);
    EXPECT_EQ(Color32(Graphics::KeptScreenTexture(0)->DevicePixel(3, 3)), Color32(Color::red()));
    // A new screen size makes them anew at it.
    Screen::SetResolution(200, 100, false);
    const std::shared_ptr<RenderTexture> resized = Graphics::KeptScreenTexture(0);
    EXPECT_NE(resized, first);
    EXPECT_EQ(resized->width(), 200);
    EXPECT_EQ(resized->height(), 100);
    EXPECT_THROW(Graphics::KeptScreenTexture(2), std::out_of_range);
    EXPECT_THROW(Graphics::KeptScreenTexture(-1), std::out_of_range);
}

// Made in two steps (the device texture, then the CPU copy at the next ask): the same texture with
// both homes ready as one making gives, the CPU copy made from the clear without a readback; a
// texture already of the screen's size is left as it is.
TEST(KeptScreenTexture, MadeInTwoStepsEndsAsOneMakingDoes) {
    HeadlessEngine e;
    Screen::SetResolution(160, 90, false);
    Graphics::PrepareKeptScreenTextureDevice(1);
    auto& stats = RenderDevice::Get().stats();
    const int readbacks = stats.readbacks, uploads = stats.uploads;
    const std::shared_ptr<RenderTexture> page = Graphics::KeptScreenTexture(1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width(), 160);
    EXPECT_EQ(page->depth(), 16);
    EXPECT_NE(page->DeviceTexture(), nullptr);
    const uint32_t* words = page->CurrentCpuWords();
    ASSERT_NE(words, nullptr) << "the second step makes the CPU copy";
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[160 * 90 - 1], 0u);
    EXPECT_EQ(stats.readbacks, readbacks);
    EXPECT_EQ(stats.uploads, uploads);
    // Used, then prepared again at the same size: kept, content and all.
    page->Clear(Color::red());
    Graphics::PrepareKeptScreenTextureDevice(1);
    EXPECT_EQ(Graphics::KeptScreenTexture(1), page);
    EXPECT_EQ(Color32(page->DevicePixel(3, 3)), Color32(Color::red()));
    // A new screen size: the first step makes it anew at that size.
    Screen::SetResolution(200, 100, false);
    Graphics::PrepareKeptScreenTextureDevice(1);
    const std::shared_ptr<RenderTexture> resized = Graphics::KeptScreenTexture(1);
    EXPECT_NE(resized, page);
    EXPECT_EQ(resized->width(), 200);
    ASSERT_NE(resized->CurrentCpuWords(), nullptr);
    EXPECT_EQ(resized->CurrentCpuWords()[200 * 100 - 1], 0u);
    EXPECT_THROW(Graphics::PrepareKeptScreenTextureDevice(2), std::out_of_range);
}

// An effect item drawn on the CPU stage under a limit that moves and grows, as a page's part does
// while the clip sweeps (across one edge, then the other way, then along the rows, then
// elsewhere): inside the limit every pixel is what a whole drawing through a new material gives,
// whether the item's colours are laid from those kept, worked out for the strip the limit grew
// by, or worked out anew; from its third drawing the kept colours are used.
TEST(DrawLimit, AnEffectItemUnderAGrowingLimitDrawsAsAWholeDrawingInsideIt) {
    HeadlessEngine e;
    const auto picture = Varied(6, 5, FilterMode::Bilinear);
    struct Look {
        const char* what;
        const char* property;
        float value;
    };
    const Look looks[] = {{"a dissolve", "_Dissolve", 0.35f}, {"a tint", "_Opacity", 0.8f}};
    const Rect limits[] = {
        Rect::MinMaxRect(290, 0, kW, kH),  Rect::MinMaxRect(260, 0, kW, kH), Rect::MinMaxRect(260, 0, kW, kH),
        Rect::MinMaxRect(150, 0, kW, kH),  Rect::MinMaxRect(150, 0, 200, kH), Rect::MinMaxRect(40, 0, kW, kH),
        Rect::MinMaxRect(0, 200, kW, kH),  Rect::MinMaxRect(0, 120, kW, kH),  Rect::MinMaxRect(0, 0, 30, 30),
        Rect::MinMaxRect(0, 0, kW, kH),
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        auto setUp = [&](Material& m) {
            m.SetMainTexture(picture);
            m.SetFloat(look.property, look.value);
            m.SetVector("_NoiseScale", {5.0f, 4.0f, 0, 0});
        };
        auto draw = [&](RenderTexture& into, Material& material, const Rect* limit) {
            DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, kW, kH));
            if (limit) context.LimitTo(*limit);
            context.Clear(Color(0.1f, 0.2f, 0.3f, 1.0f));
            draw_limit_tests::Quad(context, 12, 9, 311, 288, DrawState{nullptr, &material, BlendMode::Alpha});
        };
        Material kept;
        setUp(kept);
        auto whole = std::make_shared<RenderTexture>(kW, kH), limited = std::make_shared<RenderTexture>(kW, kH);
        for (size_t step = 0; step < std::size(limits); ++step) {
            const Rect& limit = limits[step];
            Material fresh;
            setUp(fresh);
            draw(*whole, fresh, nullptr);
            const int keptBefore = RenderDevice::Get().stats().keptEffectItems;
            draw(*limited, kept, &limit);
            const int laid = RenderDevice::Get().stats().keptEffectItems - keptBefore;
            int differing = 0;
            for (int y = static_cast<int>(limit.yMin()); y < static_cast<int>(limit.yMax()); ++y)
                for (int x = static_cast<int>(limit.xMin()); x < static_cast<int>(limit.xMax()); ++x)
                    differing += Color32(whole->DevicePixel(x, y)) != Color32(limited->DevicePixel(x, y));
            EXPECT_EQ(differing, 0) << "step " << step;
            EXPECT_EQ(laid, step >= 1 ? 1 : 0) << "step " << step;  // worked out at once: its material's first effects
        }
    }
}
