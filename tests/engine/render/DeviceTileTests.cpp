// The device's batches of a few long thin or turned triangles, drawn tile by tile: the same
// pixels as each batch drawn in one piece, whatever the strokes' slopes, clips and views, and no
// tile gives the device a triangle it fails on. And opaque batches of a white picture filled in
// their vertex colours: the same pixels as the picture sampled over them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace device_tile_tests {

constexpr int kTileTargetWidth = 800, kTileTargetHeight = 600;

// A stroke from (ax, ay) to (bx, by), in target pixels, `width` pixels wide: one quad.
void Stroke(DrawContext& context, float ax, float ay, float bx, float by, float width, const Color& color,
            const DrawState& state = DrawState{}) {
    const float dx = bx - ax, dy = by - ay, length = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    auto at = [](float x, float y) { return Vector3(x / kTileTargetWidth, y / kTileTargetHeight, 0); };
    context.DrawQuad({at(ax + nx, ay + ny), at(bx + nx, by + ny), at(bx - nx, by - ny), at(ax - nx, ay - ny)}, {0, 0},
                     {1, 1}, color, Matrix4x4::identity(), state);
}

// A picture of 4 x 4 texels: all of one colour, or each texel its own.
std::shared_ptr<Texture2D> Picture(bool oneColour) {
    auto picture = std::make_shared<Texture2D>(4, 4);
    std::vector<Color32> texels;
    for (int i = 0; i < 16; ++i)
        texels.push_back(oneColour ? Color32(70, 60, 80, 255) : Color32(static_cast<uint8_t>(15 * i), 200, 90, 255));
    picture->SetPixels32(texels);
    picture->Apply();
    return picture;
}

// A target whose every pixel differs from its neighbours', so a pixel left out or drawn twice shows.
std::shared_ptr<RenderTexture> Patterned() {
    auto target = std::make_shared<RenderTexture>(kTileTargetWidth, kTileTargetHeight);
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kTileTargetWidth, kTileTargetHeight));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        for (int k = 0; k < 12; ++k) {
            const float y = static_cast<float>(k) / 12.0f;
            context.DrawQuad({Vector3(0, y, 0), Vector3(0, y + 0.04f, 0), Vector3(1, y + 0.04f, 0), Vector3(1, y, 0)},
                             {0, 0}, {1, 1}, Color(0.2f + 0.05f * k, 0.5f, 0.9f - 0.06f * k, 1), Matrix4x4::identity(),
                             DrawState{});
        }
    }
    return target;
}

// Two drawings of the target word for word: how many differ, and where the first lies.
::testing::AssertionResult SameWords(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
    size_t differ = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++differ;
            first = std::min(first, i);
        }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at x " << first % kTileTargetWidth << ", y "
                                         << first / kTileTargetWidth;
}

struct Case {
    const char* name;
    bool clipped;       // a clip rectangle set
    bool offView;       // drawn through a view that starts away from the target's corner
    bool tiled;         // whether the batch is worth tiles
    int picture;        // 0: plain colour, 1: a picture of one colour, 2: a picture of many
    std::vector<std::array<float, 5>> strokes;  // ax, ay, bx, by, width
};

}  // namespace device_tile_tests

TEST(DeviceTiles, LongThinAndTurnedTrianglesAreTheSamePixelsTileByTile) {
    using namespace device_tile_tests;
    HeadlessEngine e;
    const Color ink(0.08f, 0.08f, 0.1f, 1), other(0.9f, 0.3f, 0.2f, 1);
    const std::vector<Case> cases = {
        {"a stroke corner to corner", false, false, true, 0, {{6.0f, 4.0f, 794.0f, 596.0f, 8.0f}}},
        {"a frame and two diagonals (the wipe's border)", false, false, true, 0,
         {{26, 30, 34, 570, 8}, {30, 29.5f, 770, 29.5f, 9}, {30, 566, 770, 575, 9}, {766, 30, 775, 570, 9},
          {440.3f, 27.6f, 773.2f, 571.4f, 8.5f}, {470.7f, 27.1f, 772.9f, 520.2f, 8.5f}}},
        {"a frame of whole pixels and two slanting edges (a split's borders)", false, false, true, 0,
         {{20, 580, 385, 580, 6}, {20, 20, 20, 580, 6}, {20, 20, 381, 20, 6}, {381, 20, 780, 580, 6}, {402, 20, 20, 580, 6},
          {402, 20, 780, 20, 6}, {780, 20, 780, 580, 6}}},
        {"a steep stroke at fractions of pixels", false, false, true, 0, {{200.37f, -3.2f, 601.81f, 603.9f, 3.3f}}},
        {"a shallow stroke one pixel wide", false, false, true, 0, {{-20.5f, 100.25f, 820.75f, 447.5f, 1.0f}}},
        {"strokes crossing", false, false, true, 0,
         {{0, 600, 800, 0, 6}, {0, 0, 800, 600, 6}, {400, 0, 410, 600, 2}}},
        {"clipped", true, false, true, 0, {{6.0f, 4.0f, 794.0f, 596.0f, 8.0f}, {794.0f, 4.0f, 6.0f, 596.0f, 5.0f}}},
        {"through a view away from the corner", false, true, true, 0, {{6.0f, 4.0f, 794.0f, 596.0f, 8.0f}}},
        {"a wide turned square: in one piece", false, false, false, 0, {{200, 100, 600, 500, 560}}},
        {"short strokes: in one piece", false, false, false, 0, {{100, 100, 160, 150, 4}, {500, 400, 540, 470, 4}}},
        {"a picture of one colour along the diagonal", true, false, true, 1, {{4.2f, 590.1f, 796.3f, 7.7f, 21.0f}}},
        {"a picture of one colour along the diagonal and a small one square on: in one piece", true, false, false, 1,
         {{4.2f, 590.1f, 796.3f, 7.7f, 21.0f}, {300, 300, 340, 300, 30}}},
        {"a picture of many colours: in one piece", false, false, false, 2, {{6.0f, 4.0f, 794.0f, 596.0f, 8.0f}}},
    };
    const Rect clip(123, 77, 411, 389);
    const std::shared_ptr<Texture2D> pictures[2] = {Picture(true), Picture(false)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> drawn[2];
        int tiled[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {  // 0: in one piece, 1: tile by tile
            DrawContext::SetDeviceTiles(way == 1);
            auto target = Patterned();
            RenderDevice::Get().BeginFrameStats();
            SDL_ClearError();
            {
                const Rect view = c.offView ? Rect(57, 41, 700, 520) : Rect(0, 0, kTileTargetWidth, kTileTargetHeight);
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), view);
                if (c.clipped) context.SetClipRect(&clip);
                for (size_t s = 0; s < c.strokes.size(); ++s) {
                    const auto& k = c.strokes[s];
                    if (c.picture > 0)
                        Stroke(context, k[0], k[1], k[2], k[3], k[4], Color(0.55f, 0.57f, 0.6f, 1),
                               DrawState{pictures[c.picture - 1].get(), nullptr, BlendMode::Alpha});
                    else
                        Stroke(context, k[0], k[1], k[2], k[3], k[4], s % 2 ? other : ink);
                }
            }
            tiled[way] = RenderDevice::Get().stats().tiledBatches;
            // A triangle wholly outside its tile is an error of the device's (whose text it keeps
            // in memory of its own, grown in the frame a longer one comes).
            if (way == 1) {
                EXPECT_STREQ(SDL_GetError(), "") << "drawn tile by tile";
            }
            drawn[way] = target->CpuWords();
            DrawContext::SetDeviceTiles(true);
        }
        EXPECT_EQ(tiled[0], 0);
        EXPECT_EQ(tiled[1] > 0, c.tiled);
        EXPECT_TRUE(SameWords(drawn[0], drawn[1]));
        // Something was drawn at all: the strokes' colour is somewhere on the target.
        const Color32 inkBytes = Color32(ink);
        const uint32_t inkWord = 0xff000000u | uint32_t{inkBytes.r} << 16 | uint32_t{inkBytes.g} << 8 | inkBytes.b;
        if (c.picture == 0) {
            EXPECT_NE(std::count(drawn[1].begin(), drawn[1].end(), inkWord), 0);
        }
    }
}

namespace device_tile_tests {

// A quad turned by `degrees` about its middle (cx, cy), w x h target pixels, each corner of its
// own colour (bottom-left, top-left, top-right, bottom-right).
void TurnedQuad(DrawContext& context, float cx, float cy, float w, float h, float degrees,
                const std::array<Color, 4>& colours, const DrawState& state) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) {
        return Vector3((cx + x * c - y * s) / kTileTargetWidth, (cy + x * s + y * c) / kTileTargetHeight, 0);
    };
    const float hw = w * 0.5f, hh = h * 0.5f;
    const RasterVertex vertices[4] = {{at(-hw, -hh), {0, 0}, colours[0]},
                                      {at(-hw, hh), {0, 1}, colours[1]},
                                      {at(hw, hh), {1, 1}, colours[2]},
                                      {at(hw, -hh), {1, 0}, colours[3]}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    context.DrawTriangles(vertices, indices, Matrix4x4::identity(), state);
}

struct FillCase {
    const char* name;
    bool white;        // the picture is opaque white (else one grey)
    bool clipped;      // a clip rectangle set
    bool offView;      // through a view that starts away from the target's corner
    bool shaded;       // one quad's corners of two colours
    bool filled;       // whether the device fills the batch in place of sampling the picture
    std::vector<std::array<float, 5>> quads;  // cx, cy, w, h, degrees
};

}  // namespace device_tile_tests

// An opaque batch of a white picture of one colour whose triangles' corners have one colour each
// (a phone's body, screen and bar, turned): the device fills the triangles in their colours, the
// same pixels as its sampling of the picture over them. (The CPU stage, which lays a large turned
// quad of one colour itself, is off: these are the device's batches.)
TEST(PlainFills, AWhitePictureUnderOneColourATriangleIsFilledWithTheSamePixels) {
    using namespace device_tile_tests;
    HeadlessEngine e;
    DrawContext::SetCpuPictures(false);
    auto picture = [](const Color32& texel) {
        auto p = std::make_shared<Texture2D>(8, 8);
        p->SetPixels32(std::vector<Color32>(64, texel));
        p->Apply();
        return p;
    };
    const std::shared_ptr<Texture2D> white = picture(Color32(255, 255, 255, 255)), grey = picture(Color32(200, 190, 180, 255));
    const std::vector<Color> colours = {Color(0.1f, 0.1f, 0.13f, 1), Color(0.96f, 0.97f, 0.99f, 1), Color(0.75f, 0.85f, 0.97f, 1)};
    const std::vector<std::array<float, 5>> phone = {{400, 300, 420, 760, 3.5f}, {402, 305, 370, 690, 3.5f}, {390, 560, 350, 70, 3.5f}};
    const std::vector<FillCase> cases = {
        {"a turned phone, three colours", true, false, false, false, true, phone},
        {"the phone clipped", true, true, false, false, true, phone},
        {"the phone through a view away from the corner", true, false, true, false, true, phone},
        {"quads square on and turned a right angle", true, false, false, false, true,
         {{200.5f, 150.25f, 131, 77, 0}, {520, 410, 97.5f, 203, 90}}},
        {"steep and shallow turns past the target's edges", true, false, false, false, true,
         {{30, 580, 300, 90, 61}, {790, 20, 500, 40, -17}}},
        {"corners of two colours: sampled", true, false, false, true, false, phone},
        {"a grey picture: sampled", false, false, false, false, false, phone},
    };
    const Rect clip(97, 63, 431, 377);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> drawn[2];
        int fills[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {  // 0: the picture sampled, 1: filled where it may be
            DrawContext::SetPlainFills(way == 1);
            auto target = Patterned();
            RenderDevice::Get().BeginFrameStats();
            {
                const Rect view = c.offView ? Rect(57, 41, 700, 520) : Rect(0, 0, kTileTargetWidth, kTileTargetHeight);
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), view);
                if (c.clipped) context.SetClipRect(&clip);
                const DrawState state{(c.white ? white : grey).get(), nullptr, BlendMode::Opaque};
                for (size_t q = 0; q < c.quads.size(); ++q) {
                    const auto& k = c.quads[q];
                    const Color& colour = colours[q % colours.size()];
                    std::array<Color, 4> corners{colour, colour, colour, colour};
                    if (c.shaded && q == 0) corners[2] = colours[2];
                    TurnedQuad(context, k[0], k[1], k[2], k[3], k[4], corners, state);
                }
            }
            fills[way] = RenderDevice::Get().stats().plainFills;
            drawn[way] = target->CpuWords();
            DrawContext::SetPlainFills(true);
        }
        EXPECT_EQ(fills[0], 0);
        EXPECT_EQ(fills[1] > 0, c.filled);
        EXPECT_TRUE(SameWords(drawn[0], drawn[1]));
        // The quads were drawn: the body's colour is on the target.
        const Color32 body = Color32(colours[0]);
        const uint32_t bodyWord = 0xff000000u | uint32_t{body.r} << 16 | uint32_t{body.g} << 8 | body.b;
        if (c.white) {
            EXPECT_NE(std::count(drawn[1].begin(), drawn[1].end(), bodyWord), 0);
        }
    }
    DrawContext::SetCpuPictures(true);
}
