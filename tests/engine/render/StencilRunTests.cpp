// Stencil-tested runs over a target kept as words collect their colour in a layer of the CPU
// stage: plain pictures, stand-ins and rectangles of one colour are drawn there, and the run's
// end lays the layer over the target where the test passes, pixel for pixel as the device does
// with its own layer. An item the CPU stage does not draw as the device does is drawn by the
// device over the part of the layer it covers, read back after it; a clear hands the whole layer
// to the device, which goes on from what the CPU stage drew.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parallel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Stencil.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/RunPictures.h"
#include "support/StripedTarget.h"

using namespace engine;

namespace {

constexpr int kRunSize = 320;  // target pixels; the unit square covers the whole target

using testing_support::FillStripedDestinations;
using testing_support::GradientPicture;
using testing_support::OneColourPicture;
using testing_support::StencilTests;
using testing_support::StencilWrites;
using testing_support::UnitSquareQuad;

}  // namespace

TEST(StencilRun, ARunDrawnOnTheCpuStageGivesTheDevicesPixels) {
    HeadlessEngine e;
    auto gradient = GradientPicture(64, FilterMode::Bilinear);
    auto plainBlue = OneColourPicture(8, Color32(30, 60, 200, 255), FilterMode::Bilinear);
    auto plainVeil = OneColourPicture(8, Color32(200, 40, 90, 120), FilterMode::Point);
    auto small = GradientPicture(4, FilterMode::Point);  // stretched: the device's
    using Items = std::function<void(DrawContext&)>;
    struct Case {
        const char* name;
        StencilTest test;
        Items items;
    };
    const Case cases[] = {
        {"rectangles of one colour, opaque and translucent, large and small", StencilTests(CompareFunction::Equal, 1),
         [](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 1));
             UnitSquareQuad(c, 0.1f, 0.2f, 0.3f, 0.25f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
             UnitSquareQuad(c, -0.2f, 0.5f, 1.3f, 0.6f, DrawState{}, Color(0.9f, 0.9f, 0.2f, 1 / 255.0f));
             UnitSquareQuad(c, 0.05f, 0.05f, 0.15f, 0.95f, DrawState{}, Color(0.1f, 0.9f, 0.4f, 254 / 255.0f));
         }},
        {"pictures one texel a pixel, untinted and tinted, over each other", StencilTests(CompareFunction::Equal, 1),
         [&](DrawContext& c) {
             const float s = 64.0f / kRunSize;
             UnitSquareQuad(c, 0.25f, 0.25f, 0.25f + s, 0.25f + s, DrawState{gradient.get()});
             UnitSquareQuad(c, 0.3f, 0.3f, 0.3f + s, 0.3f + s, DrawState{gradient.get()}, Color(0.8f, 0.5f, 1, 0.7f));
             UnitSquareQuad(c, 0.9f, 0.9f, 0.9f + s, 0.9f + s, DrawState{gradient.get()});  // past the edge
         }},
        {"stand-ins, whole and as one picture", StencilTests(CompareFunction::Equal, 1),
         [](DrawContext& c) {
             c.DrawPlaceholder("large", Rect(0.05f, 0.1f, 0.9f, 0.85f), Color::white(), Matrix4x4::identity());
             c.DrawPlaceholder("small", Rect(0.4f, 0.4f, 0.1f, 0.07f), Color(1, 1, 1, 0.6f), Matrix4x4::identity());
         }},
        {"stretched pictures of one colour", StencilTests(CompareFunction::Equal, 1),
         [&](DrawContext& c) {
             UnitSquareQuad(c, 0.1f, 0.1f, 0.23f, 0.17f, DrawState{plainBlue.get()});
             UnitSquareQuad(c, 0.15f, 0.12f, 0.6f, 0.5f, DrawState{plainVeil.get()}, Color(1, 1, 1, 0.8f));
         }},
        {"a stretched picture is drawn by the device over the CPU stage's layer midway", StencilTests(CompareFunction::Equal, 1),
         [&](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             c.DrawPlaceholder("before", Rect(0.05f, 0.1f, 0.9f, 0.85f), Color::white(), Matrix4x4::identity());
             UnitSquareQuad(c, 0.2f, 0.2f, 0.3f, 0.3f, DrawState{small.get()});
             UnitSquareQuad(c, 0.25f, 0.1f, 0.7f, 0.4f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
         }},
        {"a clear inside the run hands its layer to the device", StencilTests(CompareFunction::Equal, 1),
         [](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             c.Clear(Color(0.4f, 0.1f, 0.9f, 0.6f));
             UnitSquareQuad(c, 0.25f, 0.1f, 0.7f, 0.4f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
         }},
        {"the inverse test", StencilTests(CompareFunction::NotEqual, 1),
         [](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.9f, 0.1f, 0.4f, 0.7f));
             c.DrawPlaceholder("outside", Rect(0.0f, 0.0f, 1.0f, 0.9f), Color::white(), Matrix4x4::identity());
         }},
        {"boxes of odd widths at odd places, opaque and translucent, over each other", StencilTests(CompareFunction::Equal, 1),
         [](DrawContext& c) {
             const float px = 1.0f / kRunSize;
             UnitSquareQuad(c, 3 * px, 5 * px, 40 * px, 300 * px, DrawState{}, Color(0.3f, 0.8f, 0.2f, 1));
             UnitSquareQuad(c, 17 * px, 30 * px, 18 * px, 290 * px, DrawState{}, Color(1, 0.6f, 0.1f, 0.3f));
             UnitSquareQuad(c, 141 * px, 9 * px, 146 * px, 311 * px, DrawState{}, Color(0.2f, 0.1f, 1, 1));
             UnitSquareQuad(c, 150 * px, 150 * px, 317 * px, 170 * px, DrawState{}, Color(0.7f, 0.2f, 0.5f, 0.6f));
             UnitSquareQuad(c, 251 * px, 2 * px, 270 * px, 317 * px, DrawState{}, Color(0.1f, 0.4f, 0.9f, 1));
         }},
        {"a test that passes nowhere", StencilTests(CompareFunction::Equal, 7),
         [](DrawContext& c) { UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.9f, 0.1f, 0.4f, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> drawn[3];
        for (int way = 0; way < 3; ++way) {  // 0: the device alone, 1: with workers, 2: no workers
            if (way == 0) DrawContext::SetCpuPictures(false);
            if (way != 1) parallel::SetWorkerLimit(0);
            auto target = std::make_shared<RenderTexture>(kRunSize, kRunSize);
            FillStripedDestinations(*target);
            {
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kRunSize, kRunSize));
                // The test passes inside a turned square and a strip apart from it.
                context.SetStencil(StencilWrites(1));
                const std::vector<RasterVertex> diamond = {{{0.5f, 0.05f, 0}, {0, 0}, Color::white()},
                                                           {{0.05f, 0.5f, 0}, {0, 1}, Color::white()},
                                                           {{0.5f, 0.95f, 0}, {1, 1}, Color::white()},
                                                           {{0.95f, 0.5f, 0}, {1, 0}, Color::white()}};
                const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
                context.DrawTriangles(diamond, indices, Matrix4x4::identity(), DrawState{});
                UnitSquareQuad(context, 0.8f, 0.0f, 0.9f, 0.3f, DrawState{});
                context.SetStencil(c.test);
                c.items(context);
                context.SetStencil(StencilTest{});
                // A device item after the run lands over it.
                UnitSquareQuad(context, 0.48f, 0.48f, 0.52f, 0.52f, DrawState{}, Color::green());
            }
            drawn[way] = target->CpuWords();
            DrawContext::SetCpuPictures(true);
            parallel::SetWorkerLimit(1000);  // back to the machine's default
        }
        testing_support::ExpectTheThreeWaysAgree(drawn, kRunSize, "the run");
    }
}

// A context's stencil starts empty whatever the context before it wrote, over a target of the
// same size, a narrower one or a larger one (the two share one kept stencil).
TEST(StencilRun, AContextsStencilStartsEmptyAfterAnotherWroteIts) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        int firstW, firstH, w, h;
    };
    const Case cases[] = {
        {"the same size", 320, 240, 320, 240},
        {"a narrower, taller target", 400, 200, 200, 400},
        {"a larger target", 160, 120, 320, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_shared<RenderTexture>(c.firstW, c.firstH);
        FillStripedDestinations(*first);
        {
            DrawContext context(first.get(), Graphics::UnitSquareProjection(), Rect(0, 0, c.firstW, c.firstH));
            context.SetStencil(StencilWrites(1));
            UnitSquareQuad(context, 0.05f, 0.05f, 0.95f, 0.95f, DrawState{});
            context.SetStencil(StencilTests(CompareFunction::Equal, 1));
            UnitSquareQuad(context, 0, 0, 1, 1, DrawState{}, Color::red());
        }
        auto target = std::make_shared<RenderTexture>(c.w, c.h);
        FillStripedDestinations(*target);
        {
            DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, c.w, c.h));
            context.Clear(Color::black());
            // A write of its own in the corner: the stencil is used, so it is cleared first.
            context.SetStencil(StencilWrites(2));
            UnitSquareQuad(context, 0, 0, 0.1f, 0.1f, DrawState{});
            context.SetStencil(StencilTests(CompareFunction::Equal, 0));
            UnitSquareQuad(context, 0, 0, 1, 1, DrawState{}, Color::green());
            context.SetStencil(StencilTest{});
        }
        const std::vector<uint32_t>& words = target->CpuWords();
        const uint32_t green = 0xFF00FF00u, black = 0xFF000000u;
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool corner = x < c.w / 10 - 1 && y < c.h / 10 - 1;
                const bool outside = x > c.w / 10 + 1 || y > c.h / 10 + 1;
                const uint32_t word = words[static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x)];
                if ((corner && word != black) || (outside && word != green)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A run under a clip rectangle (its items reaching past it) changes nothing outside the clip,
// whatever runs before it left in the layers: one over a larger target, then one over the same.
TEST(StencilRun, ARunUnderAClipReadsNoLayerAnEarlierRunLeft) {
    HeadlessEngine e;
    struct Kind {
        const char* name;
        std::function<void(DrawContext&)> begin, end;
    };
    const Kind kinds[] = {
        {"a stencilled run", [](DrawContext& c) { c.SetStencil(StencilTests(CompareFunction::Equal, 0)); },
         [](DrawContext& c) { c.SetStencil(StencilTest{}); }},
        {"a sprite-masked run", [](DrawContext& c) { c.BeginMasked(false, {}); }, [](DrawContext& c) { c.EndMasked(); }},
    };
    const int w = 320, h = 240;
    const Rect clip(0, 0, w / 2, h);  // the left half, whichever way rows run
    for (const Kind& kind : kinds)
        for (int way = 0; way < 2; ++way) {  // 0: the device's layers, 1: the CPU stage's
            SCOPED_TRACE(std::string(kind.name) + (way == 0 ? ", on the device" : ", on the CPU stage"));
            DrawContext::SetCpuPictures(way == 1);
            auto earlier = [&](int ew, int eh) {
                auto large = std::make_shared<RenderTexture>(ew, eh);
                DrawContext context(large.get(), Graphics::UnitSquareProjection(), Rect(0, 0, static_cast<float>(ew), static_cast<float>(eh)));
                kind.begin(context);
                UnitSquareQuad(context, 0, 0, 1, 1, DrawState{}, Color::red());
                kind.end(context);
            };
            for (const auto& [ew, eh] : {std::pair{640, 480}, std::pair{w, h}}) {
                SCOPED_TRACE("after a run over " + std::to_string(ew) + "x" + std::to_string(eh));
                earlier(ew, eh);
                auto target = std::make_shared<RenderTexture>(w, h);
                FillStripedDestinations(*target);
                const std::vector<uint32_t> before = target->CpuWords();
                {
                    DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, w, h));
                    context.SetClipRect(&clip);
                    kind.begin(context);
                    UnitSquareQuad(context, 0.25f, 0.25f, 0.75f, 0.75f, DrawState{}, Color::green());
                    kind.end(context);
                    context.SetClipRect(nullptr);
                }
                const std::vector<uint32_t>& words = target->CpuWords();
                int changedOutside = 0, greenInside = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                        if (x >= w / 2 && words[i] != before[i]) ++changedOutside;
                        if (x >= w / 4 + 1 && x < w / 2 - 1 && y >= h / 4 + 1 && y < 3 * h / 4 - 1 && words[i] == 0xFF00FF00u)
                            ++greenInside;
                    }
                EXPECT_EQ(changedOutside, 0);
                EXPECT_EQ(greenInside, (w / 4 - 2) * (h / 2 - 2));
            }
        }
    DrawContext::SetCpuPictures(true);
}

// A run's device layer is of its target's size, never a larger one kept from an earlier run
// (the pixels drawn into it depend on its size), and each size's is kept: runs alternating
// between a few sizes make no layer anew.
TEST(StencilRun, ADeviceLayerIsOfItsTargetsSizeAndKeptForEach) {
    HeadlessEngine e;
    auto& device = RenderDevice::Get();
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    device.ReserveScratch(2, 1024, 768);
    SDL_Texture* large = device.Scratch(2, 1024, 768);
    SDL_Texture* small = device.Scratch(2, 328, 232);
    EXPECT_EQ(size(large), (std::pair{1024, 768}));
    EXPECT_EQ(size(small), (std::pair{328, 232}));
    EXPECT_EQ(device.Scratch(2, 1024, 768), large);
    EXPECT_EQ(device.Scratch(2, 328, 232), small);
}
