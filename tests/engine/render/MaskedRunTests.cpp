// Sprite-masked runs over a target kept as words collect their colour in a layer of the CPU
// stage, and the run's end lays it over the target where the masks' test passes: every pixel as
// the device gives it with its own layers, whatever the masks are (opaque pictures square on,
// whose rectangles are all the test needs; turned or translucent ones and stand-ins, whose
// shapes the device draws) and whatever the run holds (items the device draws over the layer
// lent to it, a clear or a stencilled run that hands the layer to the device).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Parallel.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Stencil.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/RunPictures.h"
#include "support/StripedTarget.h"

using namespace engine;

namespace {

constexpr int kMaskedSize = 320;  // target pixels; the unit square covers the whole target

// A white disc whose alpha falls from the centre to the rim.
std::shared_ptr<Texture2D> MaskDisc(int size) {
    // Built in row order, y outer and x inner, so the pushed list matches the size * size block
    // handed to SetPixels32.
    auto tex = std::make_shared<Texture2D>(size, size);
    // Point filtering keeps every sampled alpha equal to one texel's own value, so the cutoff
    // compares stepped alphas and not blended ones.
    tex->filterMode = FilterMode::Point;
    std::vector<Color32> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texel centres are mapped to -1..1: with size 32, x = 0 gives 0.5 / 32 * 2 - 1 =
            // -0.96875 and x = 16 gives 0.03125.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Corners lie farther than 1 from the centre (about 1.37 at size 32), where 1 minus
            // the distance is negative; the clamp keeps the cast to uint8_t below in range. Alpha
            // is 1 minus the distance, so a cutoff of 0.45 leaves roughly the inner 0.55 of the
            // radius.
            const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            pixels.push_back(Color32(255, 255, 255, static_cast<uint8_t>(a * 255.0f)));
        }
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

using testing_support::FillStripedDestinations;
using testing_support::GradientPicture;
using testing_support::OneColourPicture;
using testing_support::UnitSquareQuad;

// A mask of a sprite one unit across, placed and scaled in the unit square.
const SpriteMask* MaskAt(const char* name, std::shared_ptr<Sprite> sprite, const Vector3& at, const Vector3& scale,
                         float turn = 0.0f, float cutoff = 0.2f) {
    // The mask belongs to the game object made here, and the caller gets a plain pointer it must
    // not delete. The engine has to be up before this is called.
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    if (turn != 0.0f) go.transform().SetRotation(Quaternion::Euler(0, 0, turn));
    auto& mask = go.AddComponent<SpriteMask>();
    mask.SetSprite(std::move(sprite));
    mask.SetAlphaCutoff(cutoff);
    return &mask;
}

// The last argument, the texture's width, makes the sprite one unit wide whatever its resolution:
// 16 / 16 and 32 / 32 are both 1. A mask's scale is thus its size in the unit square, and the
// centred pivot makes its position its middle. The height is one unit only for square textures.
std::shared_ptr<Sprite> MaskSprite(const std::shared_ptr<Texture2D>& texture) {
    const float w = static_cast<float>(texture->width());
    return Sprite::Create(texture, Rect(0, 0, w, static_cast<float>(texture->height())), {0.5f, 0.5f}, w);
}

}  // namespace

TEST(MaskedRun, ARunDrawnOnTheCpuStageGivesTheDevicesPixels) {
    // Declared first, so it is destroyed last, after the pictures and sprites below.
    HeadlessEngine e;
    // These pointers must live as long as the cases, because the DrawStates built in the lambdas
    // take the bare pointer from get().
    auto gradient = GradientPicture(64, FilterMode::Bilinear);
    auto plainBlue = OneColourPicture(8, Color32(30, 60, 200, 255), FilterMode::Bilinear);
    auto plainVeil = OneColourPicture(8, Color32(200, 40, 90, 120), FilterMode::Point);
    auto small = GradientPicture(4, FilterMode::Point);  // stretched: the device's
    auto white = MaskSprite(OneColourPicture(16, Color32(255, 255, 255, 255), FilterMode::Point));
    auto disc = MaskSprite(MaskDisc(32));

    // One way of masking, crossed with each Case below; inside and masks go straight to
    // BeginMasked.
    struct Masks {
        const char* name;
        bool inside;
        std::vector<const SpriteMask*> masks;
        bool rectangles;  // the test needs only the masks' rectangles
    };
    // The masks are created once and shared by all cases and all three ways, so nothing in the
    // loops may change them. The first set's left mask covers x 0.1 to 0.5; its right one covers
    // 0.8 to 1.1 and so runs off the target at 1.
    const std::vector<Masks> maskSets = {
        {"two square-on masks, one reaching past the target's edge",
         true,
         {MaskAt("Left", white, {0.3f, 0.45f, 0}, {0.4f, 0.5f, 1}), MaskAt("Right", white, {0.95f, 0.6f, 0}, {0.3f, 0.3f, 1})},
         true},
        {"shown outside the masks",
         false,
         {MaskAt("Outer", white, {0.5f, 0.5f, 0}, {0.5f, 0.35f, 1})},
         true},
        {"seventeen square-on masks along a row (more than are tested by their rectangles)", true,
         [&] {
             std::vector<const SpriteMask*> row;
             // Centres step by 0.055 with a width of 0.04, leaving gaps of 0.015, about 5 pixels:
             // the first mask covers x 0.01 to 0.05, the last 0.89 to 0.93.
             for (int i = 0; i < 17; ++i)
                 row.push_back(MaskAt("Row", white, {0.03f + 0.055f * static_cast<float>(i), 0.5f, 0}, {0.04f, 0.6f, 1}));
             return row;
         }(),
         false},
        {"a turned mask", true, {MaskAt("Turned", white, {0.5f, 0.5f, 0}, {0.6f, 0.4f, 1}, 30.0f)}, false},
        {"a translucent mask cut at its alpha cutoff", true, {MaskAt("Disc", disc, {0.5f, 0.5f, 0}, {0.8f, 0.8f, 1}, 0, 0.45f)}, false},
        {"a mask without a picture (its stand-in's shape)",
         true,
         {MaskAt("StandIn", Sprite::CreatePlaceholder("mask_stand_in", {16, 16}, {0.5f, 0.5f}, 16.0f), {0.4f, 0.5f, 0},
                 {0.5f, 0.5f, 1})},
         false},
    };

    using Items = std::function<void(DrawContext&)>;
    struct Case {
        const char* name;
        Items items;
        bool cpuAlone;  // nothing of it is the device's with square-on masks
    };
    const StencilTest writes = testing_support::StencilWrites(1);
    const StencilTest tests = testing_support::StencilTests(CompareFunction::Equal, 1);
    const Case cases[] = {
        {"rectangles of one colour, opaque and translucent, large and small",
         [](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 1));
             UnitSquareQuad(c, 0.1f, 0.2f, 0.3f, 0.25f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
             // Crosses both side edges with the smallest alpha 8 bits can hold above zero, where a
             // rounding difference would show.
             UnitSquareQuad(c, -0.2f, 0.5f, 1.3f, 0.6f, DrawState{}, Color(0.9f, 0.9f, 0.2f, 1 / 255.0f));
             // One step below opaque: it must still be blended, and writing it as a plain fill
             // would change the result.
             UnitSquareQuad(c, 0.05f, 0.05f, 0.15f, 0.95f, DrawState{}, Color(0.1f, 0.9f, 0.4f, 254 / 255.0f));
         },
         true},
        {"pictures one texel a pixel, untinted and tinted, over each other",
         [&](DrawContext& c) {
             // 64 texels over 320 pixels is 0.2 of the unit square, so the picture at 0.25 covers
             // pixels 80 to 144, one texel each.
             const float s = 64.0f / kMaskedSize;
             UnitSquareQuad(c, 0.25f, 0.25f, 0.25f + s, 0.25f + s, DrawState{gradient.get()});
             UnitSquareQuad(c, 0.3f, 0.3f, 0.3f + s, 0.3f + s, DrawState{gradient.get()}, Color(0.8f, 0.5f, 1, 0.7f));
             UnitSquareQuad(c, 0.9f, 0.9f, 0.9f + s, 0.9f + s, DrawState{gradient.get()});  // past the edge
         },
         true},
        {"stretched pictures of one colour",
         [&](DrawContext& c) {
             // 0.13 by 0.07 is 41.6 by 22.4 pixels, so the right and bottom or top edges fall
             // between pixel borders.
             UnitSquareQuad(c, 0.1f, 0.1f, 0.23f, 0.17f, DrawState{plainBlue.get()});
             UnitSquareQuad(c, 0.15f, 0.12f, 0.6f, 0.5f, DrawState{plainVeil.get()}, Color(1, 1, 1, 0.8f));
         },
         true},
        {"a large stretched picture of many colours stays the device's stretch",
         [&](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             // 0.9 of the target is 288 pixels for 64 texels, a stretch of 4.5 times. The
             // translucent quads before and after it make the order of the three visible.
             UnitSquareQuad(c, 0.05f, 0.08f, 0.95f, 0.9f, DrawState{gradient.get()});
             UnitSquareQuad(c, 0.25f, 0.1f, 0.7f, 0.4f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
         },
         false},
        {"stand-ins, whole (its corners the device's) and as one picture",
         [](DrawContext& c) {
             // Rect takes a width and height, unlike UnitSquareQuad, which takes two corners: this
             // one ends at x = 0.95, not 0.9.
             c.DrawPlaceholder("large", Rect(0.05f, 0.1f, 0.9f, 0.85f), Color::white(), Matrix4x4::identity());
             c.DrawPlaceholder("small", Rect(0.4f, 0.4f, 0.1f, 0.07f), Color(1, 1, 1, 0.6f), Matrix4x4::identity());
         },
         false},
        {"a small stretched picture drawn by the device over the layer midway",
         [&](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             // Four texels over 32 pixels. The quad after it overlaps it, so the layer must carry
             // the device's result onward.
             UnitSquareQuad(c, 0.2f, 0.2f, 0.3f, 0.3f, DrawState{small.get()});
             UnitSquareQuad(c, 0.25f, 0.1f, 0.7f, 0.4f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
         },
         false},
        {"a clear inside the run hands its layer to the device",
         [](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             c.Clear(Color(0.4f, 0.1f, 0.9f, 0.6f));
             UnitSquareQuad(c, 0.25f, 0.1f, 0.7f, 0.4f, DrawState{}, Color(1, 0.3f, 0.1f, 0.4f));
         },
         false},
        {"a stencilled run inside the masked run hands its layer to the device",
         [&](DrawContext& c) {
             UnitSquareQuad(c, 0, 0, 1, 1, DrawState{}, Color(0.2f, 0.5f, 0.7f, 0.5f));
             c.SetStencil(writes);
             UnitSquareQuad(c, 0.3f, 0.2f, 0.8f, 0.7f, DrawState{});
             c.SetStencil(tests);
             UnitSquareQuad(c, 0.1f, 0.1f, 0.9f, 0.9f, DrawState{}, Color(0.9f, 0.1f, 0.4f, 0.7f));
             // Back to no stencil before the last quad, which would otherwise be tested too, as
             // would the quad drawn after the run.
             c.SetStencil(StencilTest{});
             UnitSquareQuad(c, 0.05f, 0.6f, 0.5f, 0.95f, DrawState{}, Color(1, 0.8f, 0.1f, 0.6f));
         },
         false},
        {"items outside every mask and the view",
         [](DrawContext& c) { UnitSquareQuad(c, 1.1f, 1.1f, 1.5f, 1.5f, DrawState{}, Color(0.9f, 0.1f, 0.4f, 1)); },
         true},
    };
    auto& stats = RenderDevice::Get().stats();
    for (const Masks& m : maskSets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.name);
            std::vector<uint32_t> drawn[3];
            for (int way = 0; way < 3; ++way) {  // 0: the device alone, 1: with workers, 2: no workers
                if (way == 0) DrawContext::SetCpuPictures(false);
                // Ways 0 and 2 run without workers. Way 1 sets nothing and relies on the defaults
                // restored at the end of the previous pass.
                if (way != 1) parallel::SetWorkerLimit(0);
                auto target = std::make_shared<RenderTexture>(kMaskedSize, kMaskedSize);
                FillStripedDestinations(*target);
                // Called for its effect, with the result dropped: the target is held as words
                // before the run starts, and any readback this causes stays out of the count begun
                // below.
                target->CpuWords();
                const int readbacksBefore = stats.readbacks;
                int readbacksOfTheRun = 0;
                {
                    // The inner scope ends the context before the target's pixels are read for
                    // comparison.
                    DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kMaskedSize, kMaskedSize));
                    context.BeginMasked(m.inside, m.masks);
                    c.items(context);
                    context.EndMasked();
                    // Taken between EndMasked and the next quad, so the count covers the run alone
                    // and not the later item or the context's end. The counter keeps running
                    // across passes, hence the difference.
                    readbacksOfTheRun = stats.readbacks - readbacksBefore;
                    // A device item after the run lands over it.
                    UnitSquareQuad(context, 0.48f, 0.48f, 0.52f, 0.52f, DrawState{}, Color::green());
                }
                drawn[way] = target->CpuWords();
                // Checked only where both flags hold: a turned mask, or a case with a device item,
                // may need the device. Those pairs are still compared pixel by pixel.
                if (way == 1 && m.rectangles && c.cpuAlone) {
                    EXPECT_EQ(readbacksOfTheRun, 0) << "nothing of the run is read back from the device";
                }
                // Both settings outlive the context, so they are put back after each way;
                // otherwise way 0's would leak into way 1 and into later tests.
                DrawContext::SetCpuPictures(true);
                parallel::SetWorkerLimit(1000);  // back to the machine's default
            }
            testing_support::ExpectTheThreeWaysAgree(drawn, kMaskedSize, "the run");
        }
    }
}
