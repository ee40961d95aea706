// The CPU stage of the drawing code: effect items and large opaque pictures wait and are drawn
// together on the worker threads, each in its place among the device's items, and a target's
// CPU copy made right after a clear holds the clear colour. Prepared pixel programs sample as
// the textures do and draw there too, keeping their textures while they wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PagesAhead.h"
#include "engine/core/Parallel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/RunPictures.h"
#include "support/StripedTarget.h"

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

// The same at sizes whose pixel count is not a multiple of four, over a CPU copy that held
// other words: every word is the clear colour's, the last ones too.
TEST(CpuStage, ACpuCopyMadeAfterAClearHoldsTheClearColourAtAnySize) {
    HeadlessEngine e;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{5, 3}, std::pair{7, 7}, std::pair{64, 9}}) {
        auto target = std::make_shared<RenderTexture>(w, h);
        for (const Color& colour : {Color(0.2f, 0.4f, 0.6f, 1.0f), Color(1, 0, 0.5f, 0.25f)}) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) target->SetDevicePixel(x, y, Color(0.9f, 0.9f, 0.1f, 0.7f));
            ASSERT_EQ(target->CpuWords().size(), static_cast<size_t>(w * h));
            {
                DrawContext context(target.get(), Graphics::UnitSquareProjection(),
                                    Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
                context.Clear(colour);
            }
            const uint32_t word = pixel_words::Pack(target->Stored(colour));
            const auto& words = target->CpuWords();
            EXPECT_EQ(std::count(words.begin(), words.end(), word), w * h) << w << "x" << h;
        }
    }
}

namespace {

// A picture whose every texel differs, in the given filter and wrap modes.
std::shared_ptr<Texture2D> Varied(int w, int h, FilterMode filter, TextureWrapMode wrap) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->filterMode = filter;
    tex->wrapMode = wrap;
    std::vector<Color32> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(Color32(static_cast<uint8_t>(17 + 37 * x), static_cast<uint8_t>(250 - 29 * y),
                                     static_cast<uint8_t>(11 * (x + y)), static_cast<uint8_t>(90 + 13 * x + 7 * y)));
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

// A render texture of the format, its pixels written one by one.
std::shared_ptr<RenderTexture> VariedTarget(int w, int h, RenderTextureFormat format, FilterMode filter,
                                            TextureWrapMode wrap) {
    auto tex = std::make_shared<RenderTexture>(w, h, 0, format);
    tex->filterMode = filter;
    tex->wrapMode = wrap;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetDevicePixel(x, y, Color((x * 41 % 256) / 255.0f, (y * 67 % 256) / 255.0f, 0.3f, (x + y) % 2 ? 1.0f : 0.4f));
    return tex;
}

int OtherTexId() {
    static const int id = Shader::PropertyToID("_Other");
    return id;
}

// Samples "_MainTex" tinted by "_Color" and the vertex colour, hidden by the red of "_Other"
// (sampled at a stretched coordinate), blended over the target.
PreparedPixelProgram TestProgram() {
    PreparedPixelProgram program;
    program.prepare = [](const Material& material, const Texture*, PixelItem& item) {
        item.SetTexture(0, material.mainTexture());
        item.SetTexture(1, material.GetTexture(OtherTexId()));
        item.colors[0] = material.color();
    };
    program.shade = [](const PixelItem& item, const PixelInput& in) {
        Color s = item.textures[0].empty() ? Color::white() : item.textures[0].Sample(in.uv);
        s = s * item.colors[0] * in.vertexColor;
        const float hidden = item.textures[1].empty() ? 0.0f : item.textures[1].Sample(in.uv * 1.7f + Vector2(0.1f, -0.2f)).r;
        const float a = std::clamp(s.a * (1.0f - hidden), 0.0f, 1.0f);
        const Color& d = in.destination;
        return Color(s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a), a + d.a * (1 - a));
    };
    return program;
}

}  // namespace

// A sampler made once gives exactly what Texture::Sample gives at every coordinate: pictures,
// render textures kept as words and as colours, each filter, wrap modes, coordinates outside
// 0..1 and not finite ones.
TEST(CpuStage, APreparedSamplerSamplesAsTheTextureDoes) {
    HeadlessEngine e;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector2> uvs = {{0.0f, 0.0f}, {0.5f, 0.5f},   {0.999f, 0.001f}, {0.13f, 0.87f},
                                      {1.3f, -0.4f}, {-2.7f, 3.1f}, {0.5f, nan},      {1e9f, 0.2f}};
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
        for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror}) {
            std::vector<std::shared_ptr<Texture>> textures = {
                Varied(5, 3, filter, wrap), VariedTarget(6, 4, RenderTextureFormat::ARGB32, filter, wrap),
                VariedTarget(3, 5, RenderTextureFormat::ARGBFloat, filter, wrap)};
            for (const auto& texture : textures) {
                const TexelSampler sampler = TexelSampler::Of(*texture);
                ASSERT_FALSE(sampler.empty());
                for (const Vector2& uv : uvs) {
                    const Color want = texture->Sample(uv), got = sampler.Sample(uv);
                    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
                    EXPECT_TRUE(same(got.r, want.r) && same(got.g, want.g) && same(got.b, want.b) && same(got.a, want.a))
                        << texture->width() << "x" << texture->height() << " filter " << static_cast<int>(filter) << " wrap "
                        << static_cast<int>(wrap) << " at (" << uv.x << ", " << uv.y << ")";
                }
            }
        }
    EXPECT_TRUE(TexelSampler().empty());
    EXPECT_EQ(TexelSampler().Sample({0.5f, 0.5f}), Color::clear());
}

// A word unpacks to b / 255 for each of its bytes, the quotient worked out as the program runs.
TEST(CpuStage, AWordUnpacksToItsBytesOver255) {
    volatile float divisor = 255.0f;
    for (uint32_t b = 0; b < 256; ++b) {
        const float want = static_cast<float>(b) / divisor;
        const Color c = pixel_words::Unpack(b << 24 | (255 - b) << 16 | b << 8 | (b ^ 0x5A));
        EXPECT_EQ(std::memcmp(&c.a, &want, sizeof want), 0) << b;
        EXPECT_EQ(c.g, want) << b;
        EXPECT_EQ(c.r, static_cast<float>(255 - b) / divisor) << b;
        EXPECT_EQ(c.b, static_cast<float>(b ^ 0x5A) / divisor) << b;
    }
}

// Bilinear sampling as written out: the four texels around the coordinate, wrapped, blended by
// rows then columns. Patches of texels alike (flat parts, an untouched mask) and single texels
// unlike their neighbours, in a picture and in a render texture kept as words: a sample of four
// texels alike is read once, and every sample equals the full blend bit for bit.
TEST(CpuStage, ABilinearSampleAmongTexelsAlikeEqualsTheirFullBlend) {
    HeadlessEngine e;
    constexpr int w = 7, h = 5;
    const Color32 flat(200, 40, 90, 255), spot(10, 250, 30, 128);
    auto texel = [&](int x, int y) {  // a flat picture, one spot, and its last column other
        if (x == 3 && y == 2) return spot;
        if (x == w - 1) return Color32(200, 40, 90, 254);
        return flat;
    };
    auto lerp = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror}) {
        auto picture = std::make_shared<Texture2D>(w, h);
        picture->filterMode = FilterMode::Bilinear;
        picture->wrapMode = wrap;
        std::vector<Color32> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(texel(x, y));
        picture->SetPixels32(pixels);
        picture->Apply();
        auto target = std::make_shared<RenderTexture>(w, h, 0, RenderTextureFormat::ARGB32);
        target->filterMode = FilterMode::Bilinear;
        target->wrapMode = wrap;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) target->SetDevicePixel(x, y, Color(texel(x, y)));
        ASSERT_TRUE(target->keepsWords());
        const auto& words = target->CpuWords();
        struct Case {
            const Texture* texture;
            std::function<Color(int, int)> at;
        };
        const Case cases[] = {
            {picture.get(),
             [&](int x, int y) {
                 const Color32 c = picture->devicePixels()[static_cast<size_t>(x + y * w)];
                 constexpr float k = 1.0f / 255.0f;
                 return Color(c.r * k, c.g * k, c.b * k, c.a * k);
             }},
            {target.get(), [&](int x, int y) { return pixel_words::Unpack(words[static_cast<size_t>(x + y * w)]); }}};
        for (const Case& c : cases) {
            const TexelSampler sampler = TexelSampler::Of(*c.texture);
            int alike = 0;
            for (int j = -8; j <= 48; ++j)
                for (int i = -8; i <= 64; ++i) {
                    const Vector2 uv(static_cast<float>(i) / 56.0f + 0.003f, static_cast<float>(j) / 40.0f - 0.002f);
                    const float px = uv.x * w - 0.5f, py = uv.y * h - 0.5f;
                    const int x0 = static_cast<int>(std::floor(px)), y0 = static_cast<int>(std::floor(py));
                    const float tx = px - static_cast<float>(x0), ty = py - static_cast<float>(y0);
                    const int xa = WrapTexelCoord(x0, w, wrap), xb = WrapTexelCoord(x0 + 1, w, wrap);
                    const int ya = WrapTexelCoord(y0, h, wrap), yb = WrapTexelCoord(y0 + 1, h, wrap);
                    const Color want = lerp(lerp(c.at(xa, ya), c.at(xb, ya), tx), lerp(c.at(xa, yb), c.at(xb, yb), tx), ty);
                    const Color got = sampler.Sample(uv);
                    if (want == c.at(xa, ya)) ++alike;
                    EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0)
                        << "wrap " << static_cast<int>(wrap) << (c.texture == target.get() ? " words" : " picture") << " at ("
                        << uv.x << ", " << uv.y << "): " << got.r << " " << got.g << " " << got.b << " " << got.a << " against "
                        << want.r << " " << want.g << " " << want.b << " " << want.a;
                }
            EXPECT_GT(alike, 1000);  // most samples fall among texels alike
        }
    }
}

// Two samplers sampled as a pair (the spot worked out once where they share their grid) give
// each one's own Sample bit for bit: pictures and masks of the same and of other sizes, filters
// and wrap modes, masks cleared whole and painted, coordinates inside, outside and not finite.
TEST(CpuStage, APairOfSamplesIsEachSamplersOwn) {
    HeadlessEngine e;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto picture = [](int w, int h, FilterMode filter, TextureWrapMode wrap) {
        auto t = std::make_shared<Texture2D>(w, h);
        t->filterMode = filter;
        t->wrapMode = wrap;
        std::vector<Color32> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(x == 2 ? Color32(200, 40, 90, 255)
                                        : Color32(static_cast<uint8_t>(17 + 37 * x), static_cast<uint8_t>(5 + 61 * y), 130,
                                                  static_cast<uint8_t>(255 - 20 * x)));
        t->SetPixels32(pixels);
        t->Apply();
        return t;
    };
    enum class Paint { Cleared, Painted };
    auto mask = [](int w, int h, FilterMode filter, TextureWrapMode wrap, Paint paint) {
        auto t = std::make_shared<RenderTexture>(w, h, 0, RenderTextureFormat::ARGB32);
        t->filterMode = filter;
        t->wrapMode = wrap;
        Graphics::ClearRenderTarget(*t, Color(0.0f, 0.0f, 0.0f, 0.0f));
        if (paint == Paint::Painted) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((x + 2 * y) % 3 != 0) t->SetDevicePixel(x, y, Color(static_cast<float>(x) / 7.0f, 0.5f, 0.25f, 1.0f));
        }
        return t;
    };
    struct Case {
        int pw, ph, mw, mh;
        FilterMode pf, mf;
        TextureWrapMode pwrap, mwrap;
        Paint paint;
    };
    const auto B = FilterMode::Bilinear, P = FilterMode::Point;
    const auto Re = TextureWrapMode::Repeat, Cl = TextureWrapMode::Clamp, Mi = TextureWrapMode::Mirror,
               Mo = TextureWrapMode::MirrorOnce;
    const Case cases[] = {
        {7, 5, 7, 5, B, B, Re, Cl, Paint::Painted},  // the scratch surface's: a picture repeated, a mask clamped
        {7, 5, 7, 5, B, B, Re, Cl, Paint::Cleared},
        {7, 5, 7, 5, B, B, Cl, Cl, Paint::Painted},
        {7, 5, 7, 5, B, B, Mi, Mo, Paint::Painted},
        {7, 5, 7, 5, P, P, Re, Cl, Paint::Painted},
        {7, 5, 7, 5, P, P, Mi, Mi, Paint::Cleared},
        {7, 5, 7, 5, B, P, Re, Cl, Paint::Painted},  // filters unlike
        {7, 5, 6, 5, B, B, Cl, Cl, Paint::Painted},  // sizes unlike
        {7, 5, 7, 4, B, B, Re, Re, Paint::Painted},
        {1, 1, 1, 1, B, B, Re, Cl, Paint::Painted},
        {2, 3, 2, 3, B, B, Re, Cl, Paint::Painted},
        {2, 3, 2, 3, P, P, Re, Mi, Paint::Painted},
    };
    for (const Case& c : cases) {
        const auto pic = picture(c.pw, c.ph, c.pf, c.pwrap);
        const auto msk = mask(c.mw, c.mh, c.mf, c.mwrap, c.paint);
        ASSERT_TRUE(msk->keepsWords());
        const TexelSampler ps = TexelSampler::Of(*pic), ms = TexelSampler::Of(*msk);
        std::vector<Vector2> uvs = {{nan, 0.5f}, {0.5f, nan}, {inf, 0.5f}, {0.5f, -inf}, {3.0e9f, 0.5f}, {0.5f, -3.0e9f}};
        for (int j = -12; j <= 52; ++j)
            for (int i = -12; i <= 68; ++i)
                uvs.emplace_back(static_cast<float>(i) / 56.0f + 0.0031f, static_cast<float>(j) / 40.0f - 0.0017f);
        for (int k = 0; k <= 28; ++k) uvs.emplace_back(static_cast<float>(k) / 14.0f, static_cast<float>(k) / 10.0f);  // texel edges
        const std::string name = std::to_string(c.pw) + "x" + std::to_string(c.ph) + " / " + std::to_string(c.mw) + "x" +
                                 std::to_string(c.mh) + ", filters " + std::to_string(static_cast<int>(c.pf)) + "/" +
                                 std::to_string(static_cast<int>(c.mf)) + ", wraps " + std::to_string(static_cast<int>(c.pwrap)) +
                                 "/" + std::to_string(static_cast<int>(c.mwrap)) + (c.paint == Paint::Painted ? ", painted" : ", cleared");
        const bool shared = c.pw == c.mw && c.ph == c.mh && c.pf == c.mf;
        EXPECT_EQ(ps.SameGrid(ms), shared) << name;
        for (const Vector2& uv : uvs) {
            // Both orders: the first sampler's spot serves the second.
            for (bool pictureFirst : {true, false}) {
                const TexelSampler& a = pictureFirst ? ps : ms;
                const TexelSampler& b = pictureFirst ? ms : ps;
                Color ga, gb;
                TexelSampler::SamplePair(a, b, uv, ga, gb);
                const Color wa = a.Sample(uv), wb = b.Sample(uv);
                EXPECT_TRUE(std::memcmp(&ga, &wa, sizeof ga) == 0 && std::memcmp(&gb, &wb, sizeof gb) == 0)
                    << name << (pictureFirst ? ", picture first" : ", mask first") << " at (" << uv.x << ", " << uv.y
                    << "): " << ga.r << " " << ga.g << " " << ga.b << " " << ga.a << " / " << gb.r << " " << gb.g << " " << gb.b
                    << " " << gb.a << " against " << wa.r << " " << wa.g << " " << wa.b << " " << wa.a << " / " << wb.r << " "
                    << wb.g << " " << wb.b << " " << wb.a;
            }
        }
    }
    // An empty sampler beside one: clear, and the other's own sample.
    const auto pic = picture(7, 5, B, Re);
    Color ga, gb;
    TexelSampler::SamplePair(TexelSampler::Of(*pic), TexelSampler(), {0.3f, 0.6f}, ga, gb);
    EXPECT_EQ(ga, TexelSampler::Of(*pic).Sample({0.3f, 0.6f}));
    EXPECT_EQ(gb, Color::clear());
}

// A render texture cleared whole samples as its one texel; painted (a texel set, or a box the
// device drew into) it samples as the full blend of its words, and cleared again as one texel.
TEST(CpuStage, AClearedRenderTextureSamplesAsItsColourUntilPainted) {
    HeadlessEngine e;
    constexpr int w = 6, h = 5;
    const Color cleared(0.0f, 0.0f, 0.0f, 0.0f), paint(1.0f, 0.5f, 0.25f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto lerp = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    struct Step {
        const char* name;
        std::function<void(RenderTexture&)> apply;
        bool oneColour;
    };
    const Step steps[] = {
        {"cleared", [&](RenderTexture& t) { Graphics::ClearRenderTarget(t, cleared); }, true},
        {"a texel painted", [&](RenderTexture& t) { t.SetDevicePixel(2, 3, paint); }, false},
        {"cleared again", [&](RenderTexture& t) { Graphics::ClearRenderTarget(t, cleared); }, true},
        {"drawn by the device", [&](RenderTexture& t) { t.MarkDeviceWritten(0, 0, 2, 2); }, false},
    };
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        auto mask = std::make_shared<RenderTexture>(w, h, 0, RenderTextureFormat::ARGB32);
        mask->filterMode = filter;
        mask->wrapMode = TextureWrapMode::Clamp;
        ASSERT_TRUE(mask->keepsWords());
        for (const Step& step : steps) {
            step.apply(*mask);
            EXPECT_EQ(mask->oneColour(), step.oneColour) << step.name;
            const std::vector<uint32_t>& words = mask->CpuWords();
            auto at = [&](int x, int y) { return pixel_words::Unpack(words[static_cast<size_t>(x + y * w)]); };
            const TexelSampler sampler = TexelSampler::Of(*mask);
            for (int j = -4; j <= 24; ++j)
                for (int i = -4; i <= 28; ++i) {
                    const Vector2 uv(static_cast<float>(i) / 24.0f + 0.003f, static_cast<float>(j) / 20.0f - 0.002f);
                    const float fx = uv.x * w, fy = uv.y * h;
                    Color want;
                    if (filter == FilterMode::Point) {
                        want = at(std::clamp(static_cast<int>(std::floor(fx)), 0, w - 1), std::clamp(static_cast<int>(std::floor(fy)), 0, h - 1));
                    } else {
                        const float px = fx - 0.5f, py = fy - 0.5f;
                        const int x0 = static_cast<int>(std::floor(px)), y0 = static_cast<int>(std::floor(py));
                        const float tx = px - static_cast<float>(x0), ty = py - static_cast<float>(y0);
                        const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
                        const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
                        want = lerp(lerp(at(xa, ya), at(xb, ya), tx), lerp(at(xa, yb), at(xb, yb), tx), ty);
                    }
                    const Color got = sampler.Sample(uv);
                    EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0)
                        << step.name << ", filter " << static_cast<int>(filter) << " at (" << uv.x << ", " << uv.y << "): " << got.r
                        << " " << got.g << " " << got.b << " " << got.a << " against " << want.r << " " << want.g << " " << want.b
                        << " " << want.a;
                }
            const Color off = sampler.Sample(Vector2(nan, 0.5f));
            EXPECT_EQ(off, Color::clear()) << step.name;
        }
    }
}

// A picture of one colour samples as that colour under either filter (and clear where the
// coordinate is not finite); once a texel differs and is applied, it filters as any picture does,
// and filled alike again it is one colour once more.
TEST(CpuStage, APlainPictureSamplesAsItsColourUntilATexelDiffers) {
    HeadlessEngine e;
    const Color plain(0.2f, 0.4f, 0.6f, 1.0f), other(1.0f, 0.0f, 0.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        Texture2D t(4, 4, TextureFormat::RGBA32, false);
        t.filterMode = filter;
        const std::vector<Color> fill(16, plain);
        t.SetPixels(fill);
        t.Apply();
        ASSERT_TRUE(t.deviceUniform());
        const Color want = Color(Color32(plain));
        for (const Vector2& uv : std::vector<Vector2>{{0.1f, 0.1f}, {0.5f, 0.5f}, {0.93f, 0.31f}, {-1.4f, 2.2f}}) {
            EXPECT_EQ(t.Sample(uv), want) << static_cast<int>(filter);
            EXPECT_EQ(TexelSampler(t).Sample(uv), want) << static_cast<int>(filter);
        }
        EXPECT_EQ(TexelSampler(t).Sample({nan, 0.5f}), Color::clear());
        t.SetPixel(1, 1, other);
        t.Apply();
        EXPECT_FALSE(t.deviceUniform());
        EXPECT_NE(TexelSampler(t).Sample({0.375f, 0.375f}), want) << static_cast<int>(filter);
        t.SetPixels(fill);
        t.Apply();
        EXPECT_TRUE(t.deviceUniform());
    }
}

// A prepared program draws on the workers the same pixels, in the same order among the items
// around it, as the same program run pixel by pixel on the drawing thread.
TEST(CpuStage, APreparedProgramDrawsAsThePlainOneInItsPlaceAmongTheItems) {
    HeadlessEngine e;
    auto prepared = std::make_shared<Shader>("Test/Prepared");
    prepared->SetPixelProgram(TestProgram());
    ASSERT_NE(PreparedProgramOf(prepared->pixelProgram()), nullptr);
    auto plain = std::make_shared<Shader>("Test/Plain");
    plain->SetPixelProgram([program = TestProgram()](const PixelInput& in) { return program(in); });
    ASSERT_EQ(PreparedProgramOf(plain->pixelProgram()), nullptr);

    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    auto mask = VariedTarget(9, 5, RenderTextureFormat::ARGB32, FilterMode::Bilinear, TextureWrapMode::Mirror);
    Material tinted;
    tinted.SetColor("_Tint", Color(0.5f, 1, 0.25f, 1));
    auto draw = [&](const std::shared_ptr<Shader>& shader) {
        auto target = std::make_shared<RenderTexture>(96, 96);
        Material material(shader);
        material.SetMainTexture(picture);
        material.SetTexture(OtherTexId(), mask);
        material.SetColor(Color(1, 0.8f, 0.9f, 0.85f));
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        Quad(context, 0.2f, 0.0f, 0.7f, 0.6f, DrawState{}, Color::green());                       // device
        Quad(context, 0.0f, 0.1f, 0.5f, 0.9f, DrawState{picture.get(), &tinted, BlendMode::Alpha});  // effect
        Quad(context, 0.1f, 0.05f, 0.95f, 0.8f, DrawState{nullptr, &material, BlendMode::Alpha},
             Color(1, 1, 0.7f, 0.9f));                                                             // the program
        Quad(context, 0.3f, 0.3f, 1.0f, 1.0f, DrawState{picture.get(), &tinted, BlendMode::Alpha});  // effect after
        Quad(context, 0.6f, 0.6f, 0.7f, 0.7f, DrawState{}, Color::red());                          // device after
        return target;
    };
    auto withPrepared = draw(prepared), withPlain = draw(plain);
    const auto& a = withPrepared->CpuWords();
    const auto& b = withPlain->CpuWords();
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0);
    // The program drew at all: its pixels differ from the clear colour next to them.
    EXPECT_NE(Color32(withPrepared->DevicePixel(80, 20)), Color32(withPrepared->DevicePixel(94, 2)));
    EXPECT_EQ(Color32(withPrepared->DevicePixel(62, 62)), Color32(255, 0, 0, 255));
}

// A prepared item keeps its textures while it waits: the material (a copy made for the call)
// and the texture it alone held may go before the item is drawn.
TEST(CpuStage, APreparedItemKeepsItsTexturesWhileItWaits) {
    HeadlessEngine e;
    auto shader = std::make_shared<Shader>("Test/PreparedKeeps");
    shader->SetPixelProgram(TestProgram());
    auto target = std::make_shared<RenderTexture>(64, 64);
    Material tinted;
    tinted.SetColor("_Tint", Color(1, 1, 1, 1));
    auto white = Picture(1, FilterMode::Point);
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, 64, 64));
        context.Clear(Color::black());
        {
            auto only = std::make_shared<Texture2D>(1, 1);
            only->SetPixel(0, 0, Color(1, 0, 1, 1));
            only->Apply();
            auto copy = std::make_shared<Material>(shader);
            copy->SetMainTexture(std::move(only));
            copy->SetColor(Color::white());
            Quad(context, 0.0f, 0.0f, 0.5f, 1.0f, DrawState{nullptr, copy.get(), BlendMode::Alpha});
        }
        // An effect item waits with it, so neither is drawn until the context ends.
        Quad(context, 0.5f, 0.0f, 1.0f, 1.0f, DrawState{white.get(), &tinted, BlendMode::Alpha});
    }
    EXPECT_EQ(At(*target, 10, 30), Color32(255, 0, 255, 255));
    EXPECT_EQ(At(*target, 50, 30), Color32(40, 30, 200, 255));
}

namespace {

std::atomic<int> g_sourceCalls{0};

// TestProgram's picture as a source colour the drawing code lays over the target itself.
PreparedPixelProgram TestSourceProgram() {
    PreparedPixelProgram program = TestProgram();
    program.shade = nullptr;
    program.source = [](const PixelItem& item, const PixelInput& in) {
        g_sourceCalls.fetch_add(1, std::memory_order_relaxed);
        Color s = item.textures[0].empty() ? Color::white() : item.textures[0].Sample(in.uv);
        s = s * item.colors[0] * in.vertexColor;
        const float hidden = item.textures[1].empty() ? 0.0f : item.textures[1].Sample(in.uv * 1.7f + Vector2(0.1f, -0.2f)).r;
        return Color(s.r, s.g, s.b, std::clamp(s.a * (1.0f - hidden), 0.0f, 1.0f));
    };
    return program;
}

int Differing(RenderTexture& a, RenderTexture& b) {
    const auto& x = a.CpuWords();
    const auto& y = b.CpuWords();
    if (x.size() != y.size()) return -1;
    int differing = 0;
    for (size_t i = 0; i < x.size(); ++i) differing += x[i] != y[i];
    return differing;
}

// Draws `kept` into `target`, then a fresh material set up alike into `fresh` (to be compared
// with it): how many kept effect items the first drawing laid.
template <class SetUp, class Draw>
int DrawKeptBesideFresh(RenderTexture& target, RenderTexture& fresh, Material& kept, const SetUp& setUp, const Draw& draw) {
    const int keptBefore = RenderDevice::Get().stats().keptEffectItems;
    draw(target, kept);
    const int laid = RenderDevice::Get().stats().keptEffectItems - keptBefore;
    Material other;
    setUp(other);
    draw(fresh, other);
    return laid;
}

// The test source program as a shader whose items may be kept, and as a plain one (the same
// colours, run pixel by pixel, nothing kept).
struct SourceShaders {
    std::shared_ptr<Shader> kept, plain;
    explicit SourceShaders(const std::string& name)
        : kept(std::make_shared<Shader>(name)), plain(std::make_shared<Shader>(name + "Plain")) {
        kept->SetPixelProgram(TestSourceProgram());
        plain->SetPixelProgram([program = TestSourceProgram()](const PixelInput& in) { return program(in); });
    }
};

// One frame of its own, as the game draws them: `draw` with the kept materials into `target`,
// then with the plain ones into `plainTarget`. What the kept drawing did (colours worked out to
// be kept, the program's calls) and the pixels the two frames differ in.
struct KeptFrame {
    int fills = 0, calls = 0, differing = 0;
};
template <class Draw, class Materials>
KeptFrame DrawKeptAndPlain(Draw& draw, RenderTexture& target, Materials& kept, RenderTexture& plainTarget, Materials& plain) {
    ++render_detail::State().framesDrawn;
    g_sourceCalls = 0;
    const int fillsBefore = RenderDevice::Get().stats().keptItemFills;
    draw(target, kept);
    KeptFrame frame;
    frame.fills = RenderDevice::Get().stats().keptItemFills - fillsBefore;
    frame.calls = g_sourceCalls.exchange(0);
    draw(plainTarget, plain);
    frame.differing = Differing(target, plainTarget);
    return frame;
}

}  // namespace

// An item whose program gives its source colours is blended from the colours kept from its
// last drawing while nothing they come from changed; after a change its first drawing only notes
// what it is now and its second works the colours out again: every frame is the plain program's
// (run pixel by pixel, nothing kept) pixel for pixel.
TEST(CpuStage, AKeptItemDrawsAsThePlainProgramThroughEveryChange) {
    HeadlessEngine e;
    const SourceShaders shaders("Test/KeptSource");
    ASSERT_EQ(PreparedProgramOf(shaders.plain->pixelProgram()), nullptr);

    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    auto mask = VariedTarget(9, 5, RenderTextureFormat::ARGB32, FilterMode::Bilinear, TextureWrapMode::Mirror);
    auto otherMask = VariedTarget(5, 9, RenderTextureFormat::ARGB32, FilterMode::Point, TextureWrapMode::Clamp);
    Material keptMaterial(shaders.kept), plainMaterial(shaders.plain);
    auto both = [&](auto&& change) {
        change(keptMaterial);
        change(plainMaterial);
    };
    both([&](Material& m) {
        m.SetMainTexture(picture);
        m.SetTexture(OtherTexId(), mask);
        m.SetColor(Color(1, 0.8f, 0.9f, 0.85f));
    });
    Color below = Color(0.1f, 0.2f, 0.3f, 1);
    Color vertexColor(1, 1, 0.7f, 0.9f);
    float right = 0.95f;
    auto target = std::make_shared<RenderTexture>(96, 96), plainTarget = std::make_shared<RenderTexture>(96, 96);
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(below);
        Quad(context, 0.2f, 0.0f, 0.7f, 0.6f, DrawState{}, Color::green());  // the device, below the item
        Quad(context, 0.1f, 0.05f, right, 0.8f, DrawState{nullptr, &material, BlendMode::Alpha}, vertexColor);
    };
    // What a drawing does with the item: drawn as it comes with its key noted (the first drawing
    // of what it is now), its colours worked out to be kept (the second in a row), or laid from them.
    enum class Then { Noted, Filled, Laid };
    struct Step {
        const char* what;
        std::function<void()> change;
        Then then;
    };
    const std::vector<Step> steps = {
        {"the first drawing", [] {}, Then::Noted},
        {"nothing changed", [] {}, Then::Filled},
        {"nothing changed again", [] {}, Then::Laid},
        {"what lies below changed", [&] { below = Color(0.7f, 0.1f, 0.4f, 0.5f); }, Then::Laid},
        {"a mask pixel written", [&] { mask->SetDevicePixel(4, 2, Color(1, 0, 0, 1)); }, Then::Noted},
        {"nothing changed after the stroke", [] {}, Then::Filled},
        {"the tint", [&] { both([](Material& m) { m.SetColor(Color(0.5f, 1, 1, 0.6f)); }); }, Then::Noted},
        {"the picture's content", [&] {
             picture->SetPixel(3, 3, Color(0, 0, 1, 1));
             picture->Apply();
         }, Then::Noted},
        {"the picture's filter", [&] { picture->filterMode = FilterMode::Point; }, Then::Noted},
        {"another mask", [&] { both([&](Material& m) { m.SetTexture(OtherTexId(), otherMask); }); }, Then::Noted},
        {"the vertex colour", [&] { vertexColor = Color(0.3f, 1, 1, 1); }, Then::Noted},
        {"the quad's edge", [&] { right = 0.9f; }, Then::Noted},
        {"nothing changed at the end", [] {}, Then::Filled},
        {"nothing changed after that", [] {}, Then::Laid},
        {"what lies below changed at the end", [&] { below = Color(0.2f, 0.9f, 0.1f, 1); }, Then::Laid},
    };
    for (const Step& step : steps) {
        step.change();
        const auto [fills, calls, differing] = DrawKeptAndPlain(draw, *target, keptMaterial, *plainTarget, plainMaterial);
        EXPECT_EQ(differing, 0) << step.what;
        if (step.then == Then::Laid) {
            EXPECT_EQ(calls, 0) << step.what;
        } else {
            EXPECT_GT(calls, 1000) << step.what;
        }
        EXPECT_EQ(fills, step.then == Then::Filled ? 1 : 0) << step.what;
    }
    EXPECT_NE(Color32(target->DevicePixel(60, 40)), Color32(target->DevicePixel(94, 94))) << "the item was drawn";
}

// An item drawn through its material's first effects (values untouched since the material was
// made, or copied) is laid from its kept colours from its second drawing on; once the material's
// values change it is kept from its second drawing unchanged again, and one whose values change
// at every drawing is never laid. Each drawing hashes as the same frame through a new material.
TEST(CpuStage, AnItemThroughItsMaterialsFirstEffectsIsKeptFromItsFirstDrawing) {
    HeadlessEngine e;
    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    Color tint(1, 0.9f, 0.8f, 0.85f);
    auto setUp = [&](Material& m) {
        m.SetMainTexture(picture);
        m.SetFloat("_Fill", 0.7f);
        m.SetColor("_Tint", tint);
    };
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        Quad(context, 0.1f, 0.05f, 0.95f, 0.8f, DrawState{nullptr, &material, BlendMode::Alpha}, Color(1, 1, 0.7f, 0.9f));
    };
    auto target = std::make_shared<RenderTexture>(96, 96), fresh = std::make_shared<RenderTexture>(96, 96);
    // Each drawing's count of kept items laid, in turn.
    auto drawings = [&](Material& material, std::initializer_list<int> laid, const std::function<void(int)>& before = {}) {
        int drawing = 0;
        for (int expected : laid) {
            if (before) before(drawing);
            EXPECT_EQ(DrawKeptBesideFresh(*target, *fresh, material, setUp, draw), expected) << "drawing " << drawing;
            EXPECT_EQ(Differing(*target, *fresh), 0) << "drawing " << drawing;
            ++drawing;
        }
    };
    Material made;
    setUp(made);
    {
        SCOPED_TRACE("a new material");
        drawings(made, {0, 1, 1, 1});
    }
    {
        SCOPED_TRACE("its values changed");
        tint = Color(0.5f, 1, 1, 0.6f);
        setUp(made);
        drawings(made, {0, 0, 1, 1});
    }
    {
        SCOPED_TRACE("a copy of it");
        Material copy(made);
        drawings(copy, {0, 1, 1});
    }
    {
        SCOPED_TRACE("values changed at every drawing");
        auto changing = std::make_unique<Material>();
        setUp(*changing);
        drawings(*changing, {0, 0, 0, 0}, [&](int drawing) {
            tint = Color(0.2f + 0.1f * static_cast<float>(drawing), 1, 1, 0.7f);
            setUp(*changing);
        });
    }
    EXPECT_NE(Color32(target->DevicePixel(60, 40)), Color32(target->DevicePixel(94, 94))) << "the item was drawn";
}

// An item drawn at a new place each frame through a material left as it is has a new key every
// frame: its colours are worked out at once only in the frames of the material's first lookup
// (this one and the next), and noted in the later ones, so each place it stops at is noted, then
// filled, then laid from, as for any other item; its moving frames work out nothing to keep.
TEST(CpuStage, AnItemMovingThroughAMaterialLeftAsItIsIsNotWorkedOutToBeKeptFrameAfterFrame) {
    HeadlessEngine e;
    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    auto setUp = [&](Material& m) {
        m.SetMainTexture(picture);
        m.SetFloat("_Fill", 0.7f);
        m.SetColor("_Tint", Color(1, 0.9f, 0.8f, 0.85f));
    };
    float at = 0;
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        Quad(context, 0.1f + at, 0.05f, 0.6f + at, 0.8f, DrawState{nullptr, &material, BlendMode::Alpha}, Color(1, 1, 0.7f, 0.9f));
    };
    auto target = std::make_shared<RenderTexture>(96, 96), fresh = std::make_shared<RenderTexture>(96, 96);
    Material moving;
    setUp(moving);
    std::vector<int> laid;
    for (int frame = 0; frame < 9; ++frame) {
        ++render_detail::State().framesDrawn;
        at = 0.02f * static_cast<float>(std::min(frame, 5));  // moves in frames 0 to 5, then stays
        laid.push_back(DrawKeptBesideFresh(*target, *fresh, moving, setUp, draw));
        EXPECT_EQ(Differing(*target, *fresh), 0) << "frame " << frame;
    }
    // Frame 5 notes its resting place, frame 6 works it out, frames 7 and 8 lay it.
    EXPECT_EQ(laid, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
}

// The room a noted item's colours will be kept in has its pages asked for when it is noted, a
// frame before its fill writes them; the fill and the drawings laid from it ask for none. (The
// item is larger than any other test's, so a room an earlier test in the process asked for never
// covers it already.)
TEST(CpuStage, ANotedItemsRoomIsAskedForAheadOfItsFill) {
    HeadlessEngine e;
    const SourceShaders shaders("Test/KeptSourceAhead");
    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    Material keptMaterial(shaders.kept), plainMaterial(shaders.plain);
    for (Material* m : {&keptMaterial, &plainMaterial}) m->SetMainTexture(picture);
    auto target = std::make_shared<RenderTexture>(640, 480), plainTarget = std::make_shared<RenderTexture>(640, 480);
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 640, 480));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        Quad(context, 0.0f, 0.0f, 1.0f, 1.0f, DrawState{nullptr, &material, BlendMode::Alpha}, Color(1, 1, 0.7f, 0.9f));
    };
    struct Step {
        const char* what;
        int fills;
        size_t ranges;  // asked for: the colours' and the words'
    };
    // What the tests before this one in the process asked for is taken first, so that only this
    // one's asking is counted.
    pages::WaitTaken();
    for (const Step& step : {Step{"noted", 0, 2}, Step{"filled", 1, 0}, Step{"laid", 0, 0}}) {
        const size_t before = pages::RangesTaken();
        const KeptFrame frame = DrawKeptAndPlain(draw, *target, keptMaterial, *plainTarget, plainMaterial);
        pages::WaitTaken();
        EXPECT_EQ(frame.fills, step.fills) << step.what;
        EXPECT_EQ(frame.differing, 0) << step.what;
        EXPECT_EQ(pages::RangesTaken() - before, step.ranges) << step.what;
    }
}

// The effect items' room for large items is given its pages a step at a time (at most a range of
// colours and one of words a step) up to what the screen's size wants, and once given it is not
// asked for again: a second round at the same size asks for nothing, a larger screen only for
// what it wants beyond (the whole-frame slot's room, a quarter of the larger screen).
TEST(CpuStage, TheEffectRoomForLargeItemsIsGivenItsPagesAStepAtATimeAndOnce) {
    HeadlessEngine e;
    const int width = Screen::width(), height = Screen::height();
    pages::WaitTaken();
    auto round = [](int w, int h) {
        Screen::SetResolution(w, h, false);
        size_t ranges = 0;
        for (int step = 0; step < 64; ++step) {
            const size_t asked = pages::RangesAsked();
            const bool more = Graphics::PrepareKeptEffectRoom();
            EXPECT_LE(pages::RangesAsked() - asked, 2u);
            ranges += pages::RangesAsked() - asked;
            if (!more) return ranges;
            pages::WaitTaken();
        }
        ADD_FAILURE() << "more than 64 steps at " << w << " x " << h;
        return ranges;
    };
    // 1024 x 1024: a quarter is 256 K pixels, a step in each of the five slots at most.
    EXPECT_LE(round(1024, 1024), 10u);
    EXPECT_EQ(round(1024, 1024), 0u);
    // 2048 x 1024: 512 K pixels of the whole-frame slot (the others hold 256 K), one step more
    // unless a test before this one drew so large an effect item.
    EXPECT_LE(round(2048, 1024), 2u);
    EXPECT_EQ(round(2048, 1024), 0u);
    EXPECT_EQ(round(1024, 512), 0u);
    // 4096 x 2048: the whole of the whole-frame slot (2 M pixels), more than any item kept before
    // can have given it, so this round asks, a step at a time.
    EXPECT_GE(round(4096, 2048), 2u);
    EXPECT_EQ(round(4096, 2048), 0u);
    pages::WaitTaken();
    Screen::SetResolution(width, height, false);
}

// An item whose triangles overlap lays its source twice on the pixels they share: such an
// item is not kept, and every drawing of it is the plain program's.
TEST(CpuStage, AnItemWhoseTrianglesOverlapIsNotKept) {
    HeadlessEngine e;
    const SourceShaders shaders("Test/KeptSourceOverlap");
    auto picture = Varied(5, 4, FilterMode::Bilinear, TextureWrapMode::Clamp);
    Material keptMaterial(shaders.kept), plainMaterial(shaders.plain);
    for (Material* m : {&keptMaterial, &plainMaterial}) {
        m->SetMainTexture(picture);
        m->SetColor(Color(1, 1, 1, 0.5f));
    }
    // Two quads in one item, the second over half of the first.
    const std::vector<RasterVertex> vertices = {
        {Vector3(0.1f, 0.1f, 0), Vector2(0, 0)}, {Vector3(0.1f, 0.7f, 0), Vector2(0, 1)},
        {Vector3(0.7f, 0.7f, 0), Vector2(1, 1)}, {Vector3(0.7f, 0.1f, 0), Vector2(1, 0)},
        {Vector3(0.4f, 0.3f, 0), Vector2(0, 0)}, {Vector3(0.4f, 0.9f, 0), Vector2(0, 1)},
        {Vector3(0.9f, 0.9f, 0), Vector2(1, 1)}, {Vector3(0.9f, 0.3f, 0), Vector2(1, 0)}};
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 64, 64));
        context.Clear(Color(0.2f, 0.3f, 0.4f, 1));
        context.DrawTriangles(vertices, indices, Matrix4x4::identity(), DrawState{nullptr, &material, BlendMode::Alpha});
    };
    auto target = std::make_shared<RenderTexture>(64, 64), plainTarget = std::make_shared<RenderTexture>(64, 64);
    for (int frame = 0; frame < 3; ++frame) {
        g_sourceCalls = 0;
        draw(*target, keptMaterial);
        EXPECT_GT(g_sourceCalls.load(), 0) << "frame " << frame;
        draw(*plainTarget, plainMaterial);
        EXPECT_EQ(Differing(*target, *plainTarget), 0) << "frame " << frame;
    }
}

// Source colours beyond what a byte holds, or not numbers, blended by the drawing code over a
// target of every kind of word: stored as the plain program (blended and packed a channel at a
// time) stores them, whether the item's colours are being kept (moved each frame) or not (its
// triangles overlap), over a target and after a clear to an odd size.
TEST(CpuStage, SourceColoursOfAnyValueBlendAsThePlainProgram) {
    HeadlessEngine e;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    static const std::vector<Color> table = {
        Color(0.3f, 0.6f, 0.9f, 1.0f),   Color(1.7f, -0.4f, 0.5f, 1.0f), Color(0.2f, 0.4f, 0.6f, 0.0f),
        Color(0.9f, 0.1f, 0.4f, 0.37f),  Color(nan, 0.5f, 0.5f, 0.5f),   Color(0.5f, 0.5f, 0.5f, nan),
        Color(2.0f, 3.0f, -1.0f, 1.4f),  Color(0.5f, 0.25f, 0.75f, -0.3f), Color(inf, 0.0f, 1.0f, 0.5f),
        Color(0.5f / 255, 1.5f / 255, 254.5f / 255, 0.5f),  // halves of a byte (to even)
        Color(-0.0f, 1.0f, 0.999f, 0.999f)};
    PreparedPixelProgram program;
    program.prepare = [](const Material&, const Texture*, PixelItem&) {};
    program.source = [](const PixelItem&, const PixelInput& in) {
        return table[static_cast<size_t>(in.x * 7 + in.y * 3) % table.size()];
    };
    program.usesWorld = false;
    auto keptShader = std::make_shared<Shader>("Test/SourceOfAnyValue");
    keptShader->SetPixelProgram(program);
    auto plainShader = std::make_shared<Shader>("Test/SourceOfAnyValuePlain");
    plainShader->SetPixelProgram([program](const PixelInput& in) { return program(in); });
    Material keptMaterial(keptShader), plainMaterial(plainShader);
    constexpr int kSide = 61;
    auto target = std::make_shared<RenderTexture>(kSide, kSide), plainTarget = std::make_shared<RenderTexture>(kSide, kSide);
    for (int frame = 0; frame < 4; ++frame) {
        ++render_detail::State().framesDrawn;
        const float shift = 0.013f * static_cast<float>(frame);  // moved: worked out anew every frame
        for (const bool overlapping : {false, true}) {
            auto draw = [&](RenderTexture& into, Material& material) {
                if (frame % 2 == 0) {  // words of every kind below: opaque, translucent, clear
                    for (int y = 0; y < kSide; ++y)
                        for (int x = 0; x < kSide; ++x)
                            into.SetDevicePixel(x, y, Color32(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                                                              static_cast<uint8_t>(x * y), static_cast<uint8_t>((x + 2 * y) % 3 * 127)));
                }
                DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, kSide, kSide));
                if (frame % 2) context.Clear(Color(0.1f, 0.7f, 0.2f, 0.6f));
                const float x0 = 0.05f + shift, x1 = 0.93f - shift;
                std::vector<RasterVertex> vertices = {{Vector3(x0, 0.04f, 0), Vector2(0, 0)}, {Vector3(x0, 0.97f, 0), Vector2(0, 1)},
                                                      {Vector3(x1, 0.97f, 0), Vector2(1, 1)}, {Vector3(x1, 0.04f, 0), Vector2(1, 0)}};
                std::vector<int> indices = {0, 1, 2, 2, 3, 0};
                if (overlapping) indices.insert(indices.end(), {0, 1, 2});
                context.DrawTriangles(vertices, indices, Matrix4x4::identity(), DrawState{nullptr, &material, BlendMode::Alpha});
            };
            draw(*target, keptMaterial);
            draw(*plainTarget, plainMaterial);
            EXPECT_EQ(Differing(*target, *plainTarget), 0) << "frame " << frame << (overlapping ? ", overlapping" : "");
        }
    }
}

// More unchanged items than kept sources, frame after frame: the items that found a source
// keep it and are laid from it, the others are drawn as they come, and no colours are worked
// out again for the room of another item (which every item did in turn when each took the room
// least recently drawn). Every frame is the plain program's, pixel for pixel.
TEST(CpuStage, MoreStillItemsThanKeptSourcesKeepTheirsFrameAfterFrame) {
    HeadlessEngine e;
    const SourceShaders shaders("Test/KeptSourceMany");
    constexpr int kItems = 7;
    std::vector<std::shared_ptr<Texture2D>> pictures;
    std::vector<Material> keptMaterials, plainMaterials;
    for (int i = 0; i < kItems; ++i) {
        pictures.push_back(Varied(5 + i, 4 + i, FilterMode::Bilinear, TextureWrapMode::Clamp));
        keptMaterials.emplace_back(shaders.kept);
        plainMaterials.emplace_back(shaders.plain);
    }
    for (int i = 0; i < kItems; ++i)
        for (Material* m : {&keptMaterials[static_cast<size_t>(i)], &plainMaterials[static_cast<size_t>(i)]}) {
            m->SetMainTexture(pictures[static_cast<size_t>(i)]);
            m->SetColor(Color(1, 0.7f + 0.04f * i, 0.9f, 0.8f));
        }
    auto draw = [&](RenderTexture& into, std::vector<Material>& materials) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        for (int i = 0; i < kItems; ++i) {
            const float x = 0.02f + 0.135f * static_cast<float>(i);
            Quad(context, x, 0.1f, x + 0.12f, 0.9f, DrawState{nullptr, &materials[static_cast<size_t>(i)], BlendMode::Alpha},
                 Color(1, 1, 0.8f, 0.9f));
            Quad(context, x, 0.0f, x + 0.05f, 0.05f, DrawState{}, Color::green());  // the device's: the item is drawn
        }
    };
    auto target = std::make_shared<RenderTexture>(96, 96), plainTarget = std::make_shared<RenderTexture>(96, 96);
    int firstCalls = 0;
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        const auto [fills, calls, differing] = DrawKeptAndPlain(draw, *target, keptMaterials, *plainTarget, plainMaterials);
        EXPECT_EQ(differing, 0);
        if (frame == 0) {
            firstCalls = calls;
            EXPECT_EQ(fills, 0);  // their keys noted
        } else if (frame == 1) {
            EXPECT_GT(fills, 0);
        } else {
            EXPECT_EQ(fills, 0);
            EXPECT_GT(calls, 0);               // the items without a source
            EXPECT_LT(calls, firstCalls / 2);  // most are laid
        }
    }
}

// An item that moves every frame is drawn as it comes, its colours never worked out to be kept
// (the next frame could not use them); once it holds still it is kept from its second drawing in
// place, and its kept colours are laid over what lies below as it changes: opaque ones stored as
// they are, translucent ones blended. Every frame is the plain program's, pixel for pixel.
TEST(CpuStage, AMovingItemIsKeptOnlyOnceItHoldsStill) {
    HeadlessEngine e;
    const SourceShaders shaders("Test/KeptSourceMoving");
    // Opaque texels and translucent ones, side by side.
    auto picture = std::make_shared<Texture2D>(4, 2);
    picture->filterMode = FilterMode::Point;
    picture->SetPixels32(std::vector<Color32>{Color32(200, 30, 40, 255), Color32(20, 180, 90, 120),
                                              Color32(90, 90, 250, 255),
                                              Color32(250, 250, 10, 30), Color32(10, 60, 200, 60),
                                              Color32(130, 20, 220, 255), Color32(40, 240, 140, 200),
                                              Color32(240, 120, 0, 255)});
    picture->Apply();
    Material keptMaterial(shaders.kept), plainMaterial(shaders.plain);
    for (Material* m : {&keptMaterial, &plainMaterial}) {
        m->SetMainTexture(picture);
        m->SetColor(Color(1, 0.9f, 0.8f, 1));
    }
    float left = 0.05f;
    Color below(0.1f, 0.2f, 0.3f, 1);
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 64, 64));
        context.Clear(below);
        Quad(context, 0.3f, 0.2f, 0.8f, 0.9f, DrawState{}, Color(0, 0.5f, 1, 1));  // the device, below the item
        Quad(context, left, 0.1f, left + 0.5f, 0.7f, DrawState{nullptr, &material, BlendMode::Alpha});
    };
    auto target = std::make_shared<RenderTexture>(64, 64), plainTarget = std::make_shared<RenderTexture>(64, 64);
    for (int frame = 0; frame < 11; ++frame) {
        SCOPED_TRACE(frame);
        const bool moving = frame < 6;  // still from frame 6 on, at its last place
        if (moving) left = 0.05f + 0.03f * static_cast<float>(frame);
        else below = Color(0.1f * static_cast<float>(frame - 5), 0.8f, 0.2f, 1);
        const auto [fills, calls, differing] = DrawKeptAndPlain(draw, *target, keptMaterial, *plainTarget, plainMaterial);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(fills, frame == 6 ? 1 : 0);  // noted where it came to rest (frame 5), filled at frame 6
        if (frame >= 7) {
            EXPECT_EQ(calls, 0);  // laid from the kept colours
        } else {
            EXPECT_GT(calls, 300);
        }
    }
    EXPECT_NE(At(*target, 40, 20), At(*target, 60, 60)) << "the item was drawn";
}

// An effect item laid by its colour's alpha is kept from its second drawing unchanged: later
// drawings blend its kept colours over whatever lies below, pixels its shape hides left as they
// are. Every change to what its colours come from (a material value, the picture's content or
// filter, a render texture written, the vertex colour, the place) works them out again. Each
// drawing is compared with the same frame drawn through a new material of the same values,
// which nothing kept.
TEST(CpuStage, AKeptEffectItemDrawsAsAFreshOneThroughEveryChange) {
    HeadlessEngine e;
    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Repeat);
    auto camera = VariedTarget(9, 5, RenderTextureFormat::ARGB32, FilterMode::Bilinear, TextureWrapMode::Clamp);
    struct Look {
        const Texture* main = nullptr;
        float fill = 0.7f;
        Color tint = Color(1, 0.9f, 0.8f, 0.85f);
        Color vertexColor = Color(1, 1, 0.7f, 0.9f);
        float right = 0.95f;
        Color below = Color(0.1f, 0.2f, 0.3f, 1);
    } look;
    std::shared_ptr<Texture> main = picture;
    auto setUp = [&](Material& m) {
        m.SetMainTexture(main);
        m.SetFloat("_Fill", look.fill);  // a radial fill: the rest of the quad keeps the target
        m.SetColor("_Tint", look.tint);
    };
    Material kept;
    setUp(kept);
    auto draw = [&](RenderTexture& into, Material& material) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 96, 96));
        context.Clear(look.below);
        Quad(context, 0.2f, 0.0f, 0.7f, 0.6f, DrawState{}, Color::green());  // the device, below the item
        Quad(context, 0.1f, 0.05f, look.right, 0.8f, DrawState{nullptr, &material, BlendMode::Alpha}, look.vertexColor);
    };
    // Each change and whether the item's key holds through it: what lies below and the material's
    // values set again as they were (`setUp` runs at every step) leave its colours kept.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool keyHolds = false;
    };
    const std::vector<Step> steps = {
        {"first drawing", [] {}},
        {"what lies below, the same values set again", [&] { look.below = Color(0.7f, 0.1f, 0.4f, 0.5f); }, true},
        {"the fill", [&] { look.fill = 0.4f; }},
        {"a tint whose alpha is over 1", [&] { look.tint = Color(0.5f, 1, 1, 1.6f); }},
        {"the picture's content", [&] {
             picture->SetPixel(3, 3, Color(0, 0, 1, 0.3f));
             picture->Apply();
         }},
        {"the picture's filter", [&] { picture->filterMode = FilterMode::Point; }},
        {"a render texture as the picture", [&] { main = camera; }},
        {"a render texture written", [&] { camera->SetDevicePixel(4, 2, Color(1, 0, 0, 1)); }},
        {"the vertex colour", [&] { look.vertexColor = Color(0.3f, 1, 1, 1); }},
        {"the quad's edge", [&] { look.right = 0.9f; }},
    };
    auto target = std::make_shared<RenderTexture>(96, 96), fresh = std::make_shared<RenderTexture>(96, 96);
    for (const auto& [what, change, keyHolds] : steps) {
        SCOPED_TRACE(what);
        change();
        setUp(kept);
        // The first drawing after a change notes it, the second works its colours out, the
        // third and later are laid from them; through a change the key holds they stay laid.
        // The material's first lookup (the first drawing) is worked out at once.
        const int firstLaid = std::string_view(what) == "first drawing" ? 1 : 2;
        for (int drawing = 0; drawing < 4; ++drawing) {
            const int laid = DrawKeptBesideFresh(*target, *fresh, kept, setUp, draw);
            EXPECT_EQ(Differing(*target, *fresh), 0) << "drawing " << drawing;
            EXPECT_EQ(laid, keyHolds || drawing >= firstLaid ? 1 : 0) << "drawing " << drawing;
            if (drawing == 2) look.below = Color(look.below.g, look.below.b, look.below.r, 1);  // kept over a new target
        }
    }
    EXPECT_NE(Color32(target->DevicePixel(60, 40)), Color32(target->DevicePixel(94, 94))) << "the item was drawn";
}

// An item that dissolves (or shows by its noise) keeps its colours and its noise while only its
// thresholds change: every drawing tests the kept noise against its own values, through values
// that hide nothing, everything, or come as NaN, over opaque and translucent texels. Any other
// change works its colours out anew. Each drawing is compared with the frame drawn through a new
// material of the same values. A picture of one colour, everywhere or inside an outline, is laid
// through its colour's table while the noise hides nothing, and its kept noises are the pixels'
// own all the same.
TEST(CpuStage, ADissolvingItemIsKeptThroughItsThresholdsAndDrawsAsAFreshOne) {
    HeadlessEngine e;
    auto varied = std::make_shared<Texture2D>(8, 8);
    varied->filterMode = FilterMode::Bilinear;
    std::vector<Color32> texels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)  // the left half opaque, the right half translucent
            texels.push_back(Color32(static_cast<uint8_t>(30 * x), static_cast<uint8_t>(200 - 20 * y), 90,
                                     static_cast<uint8_t>(x < 4 ? 255 : 60 + 20 * y)));
    varied->SetPixels32(texels);
    varied->Apply();
    auto outlined = std::make_shared<Texture2D>(16, 16);
    outlined->filterMode = FilterMode::Bilinear;
    texels.clear();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texels.push_back(x < 2 || y < 2 || x > 13 || y > 13 ? Color32(90, 90, 90, 255) : Color32(240, 242, 247, 255));
    outlined->SetPixels32(texels);
    outlined->Apply();
    const std::pair<const char*, std::shared_ptr<Texture2D>> pictures[] = {
        {"a varied picture", varied},
        {"a picture of one colour", testing_support::OneColourPicture(8, Color32(200, 180, 60, 170), FilterMode::Bilinear)},
        {"one colour inside an outline", outlined},
    };
    for (const auto& [pictureName, picture] : pictures) {
        SCOPED_TRACE(pictureName);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        struct Case {
            const char* property;
            std::vector<float> values;  // one drawing each, in turn
        };
        const std::vector<Case> cases = {
            {"_Dissolve", {0.0f, 0.0f, 0.0f, 0.15f, 0.4f, 0.4f, 0.75f, 1.0f, 1.5f, -0.2f, nan, 0.3f}},
            {"_ShowVal", {1.0f, 1.0f, 1.0f, 0.9f, 0.5f, 0.2f, 0.0f, -1.0f, 2.0f, nan, 0.6f}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.property);
            Vector4 scale(6.0f, 5.0f, 0, 0);
            auto setUp = [&](Material& m, float value) {
                m.SetMainTexture(picture);
                m.SetFloat(c.property, value);
                m.SetVector("_NoiseScale", scale);
            };
            auto draw = [&](RenderTexture& into, Material& material) {
                DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 80, 80));
                context.Clear(Color(0.2f, 0.5f, 0.3f, 1));
                Quad(context, 0.05f, 0.1f, 0.9f, 0.95f, DrawState{nullptr, &material, BlendMode::Alpha});
            };
            Material kept;
            auto target = std::make_shared<RenderTexture>(80, 80), fresh = std::make_shared<RenderTexture>(80, 80);
            auto drawBoth = [&](float value, int drawing) {
                setUp(kept, value);
                const int laid = DrawKeptBesideFresh(*target, *fresh, kept, [&](Material& m) { setUp(m, value); }, draw);
                EXPECT_EQ(Differing(*target, *fresh), 0) << "drawing " << drawing << " at " << value;
                return laid;
            };
            for (size_t i = 0; i < c.values.size(); ++i) {
                // Its material's first effects: shaded pixel by pixel, its colours are worked out at
                // the first drawing; laid through its colour's table (a picture of one colour, in
                // places or everywhere), its key is taken at the first drawing and its colours
                // worked out at the second. Laid from them from then on.
                const size_t firstLaid = picture == varied ? 1 : 2;
                EXPECT_EQ(drawBoth(c.values[i], static_cast<int>(i)), i >= firstLaid ? 1 : 0) << "drawing " << i;
            }
            // Another noise scale is another set of colours and noises.
            scale = Vector4(3.0f, 7.0f, 0, 0);
            EXPECT_EQ(drawBoth(0.45f, 100), 0);
            EXPECT_EQ(drawBoth(0.5f, 101), 0);
            EXPECT_EQ(drawBoth(0.55f, 102), 1);
        }
    }
}

// An effect item sliding with its camera (world and view moved by the same step, so every vertex
// keeps its screen place bit for bit) is kept when its effects never read the world position,
// and worked out anew each drawing when they do (a clip by world height). Each drawing is the
// frame drawn through a new material of the same values.
TEST(CpuStage, AnItemSlidingWithItsCameraIsKeptUnlessItsEffectsReadTheWorld) {
    HeadlessEngine e;
    auto picture = Varied(7, 6, FilterMode::Bilinear, TextureWrapMode::Clamp);
    struct Case {
        const char* what;
        std::function<void(Material&)> setUp;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a dissolve (by its texture coordinates)",
         [](Material& m) {
             m.SetFloat("_Dissolve", 0.3f);
             m.SetVector("_NoiseScale", {5.0f, 4.0f, 0, 0});
         },
         true},
        {"a tint", [](Material& m) { m.SetColor("_Tint", Color(1, 0.8f, 0.6f, 0.7f)); }, true},
        {"a clip by world height",
         [](Material& m) {
             m.SetFloat("_EnableClip", 1.0f);
             m.SetFloat("_ClipY", 2.5f);  // in the world's place of the second drawing on
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto setUp = [&](Material& m) {
            m.SetMainTexture(picture);
            c.setUp(m);
        };
        Material kept;
        setUp(kept);
        auto target = std::make_shared<RenderTexture>(64, 64), fresh = std::make_shared<RenderTexture>(64, 64);
        for (int drawing = 0; drawing < 4; ++drawing) {
            // Steps of whole units over corners of a few binary digits: sums and differences are exact.
            const Vector3 step(2.0f * static_cast<float>(drawing), 2.0f * static_cast<float>(drawing), 0.0f);
            const Matrix4x4 view = Graphics::UnitSquareProjection() * Matrix4x4::Translate(-step);
            auto draw = [&](RenderTexture& into, Material& material) {
                DrawContext context(&into, view, Rect(0, 0, 64, 64));
                context.Clear(Color(0.2f, 0.5f, 0.3f, 1));
                context.DrawQuad({Vector3(0.125f, 0.0625f, 0), Vector3(0.125f, 0.875f, 0), Vector3(0.75f, 0.875f, 0),
                                  Vector3(0.75f, 0.0625f, 0)},
                                 {0, 0}, {1, 1}, Color::white(), Matrix4x4::Translate(step),
                                 DrawState{nullptr, &material, BlendMode::Alpha});
            };
            const int laid = DrawKeptBesideFresh(*target, *fresh, kept, setUp, draw);
            EXPECT_EQ(Differing(*target, *fresh), 0) << "drawing " << drawing;
            // Its material's first effects: worked out at the first drawing, laid from the second.
            EXPECT_EQ(laid, c.kept && drawing >= 1 ? 1 : 0) << "drawing " << drawing;
        }
    }
}

// More unchanged effect items than rooms of their size, and a new one arriving while the others'
// colours are being worked out: the newcomer takes no room that is being filled (it would leave
// its key on another item's colours). Every frame is the frame drawn through new materials.
TEST(CpuStage, ANewEffectItemTakesNoRoomBeingFilled) {
    HeadlessEngine e;
    constexpr int kItems = 20;
    std::vector<std::shared_ptr<Material>> kept;
    auto tintOf = [](int i) { return Color(0.3f + 0.03f * i, 1.0f - 0.04f * i, 0.5f, 0.5f + 0.02f * i); };
    for (int i = 0; i < kItems; ++i) {
        kept.push_back(std::make_shared<Material>());
        kept.back()->SetColor("_Tint", tintOf(i));
    }
    auto draw = [&](RenderTexture& into, int items, bool fresh) {
        DrawContext context(&into, Graphics::UnitSquareProjection(), Rect(0, 0, 100, 100));
        context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        for (int i = 0; i < items; ++i) {
            std::shared_ptr<Material> material = kept[static_cast<size_t>(i)];
            if (fresh) {
                material = std::make_shared<Material>();
                material->SetColor("_Tint", tintOf(i));
            }
            const float x = 0.2f * static_cast<float>(i % 5), y = 0.25f * static_cast<float>(i / 5);
            Quad(context, x + 0.02f, y + 0.02f, x + 0.18f, y + 0.22f, DrawState{nullptr, material.get(), BlendMode::Alpha});
        }
    };
    auto target = std::make_shared<RenderTexture>(100, 100), fresh = std::make_shared<RenderTexture>(100, 100);
    // 17 items, then 18 (the newcomer while the 17 are filled), then 18 again and again.
    for (int items : {17, 18, 18, 18, kItems, kItems, kItems}) {
        SCOPED_TRACE(items);
        draw(*target, items, false);
        draw(*fresh, items, true);
        EXPECT_EQ(Differing(*target, *fresh), 0);
    }
}

// A large translucent rectangle of plain colour is blended by the CPU stage (on the workers)
// with the device's own arithmetic: every pixel and every channel, alpha included, is the one
// the device's blended fill gives, over a target holding every byte value, for a table of
// colours and alphas (and so do the fills the CPU stage leaves to the device, a small one and an
// opaque one, and one under a clip), on the workers and on the drawing thread alone.
TEST(CpuStage, ALargeTranslucentFillBlendsAsTheDeviceDoes) {
    HeadlessEngine e;
    // The target's pixels: red = x, green = y, blue = 255 - x, alpha = y (as words, through the
    // CPU copy), so a fill meets every byte in every channel.
    auto patterned = [](RenderTexture& t) {
        auto& words = t.CpuWords();
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                words[static_cast<size_t>(x + y * t.width())] =
                    uint32_t(y & 0xFF) << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(255 - (x & 0xFF));
        t.MarkCpuWritten();
    };
    struct Case {
        const char* name;
        Color color;
        float x0, y0, x1, y1;  // of the unit square over the 320 x 320 target
        bool clipped;
    };
    const Case cases[] = {
        {"faint dark veil over everything", Color(13 / 255.0f, 13 / 255.0f, 20 / 255.0f, 42 / 255.0f), 0, 0, 1, 1, false},
        {"half white", Color(1, 1, 1, 0.5f), 0, 0, 1, 1, false},
        {"nearly opaque red", Color(1, 0.1f, 0.2f, 254 / 255.0f), 0.05f, 0.05f, 0.95f, 0.95f, false},
        {"barely there", Color(0.3f, 0.6f, 0.9f, 1 / 255.0f), 0, 0, 1, 1, false},
        {"an odd rectangle past the edges", Color(0.7f, 0.2f, 0.5f, 0.3f), -0.13f, 0.07f, 1.2f, 0.93f, false},
        {"small: on the device", Color(0.2f, 0.8f, 0.4f, 0.6f), 0.2f, 0.2f, 0.4f, 0.4f, false},
        {"opaque: on the device", Color(0.2f, 0.8f, 0.4f, 1), 0, 0, 1, 1, false},
        {"clipped", Color(0.2f, 0.8f, 0.4f, 0.6f), 0, 0, 1, 1, true},
        {"clipped, past the edges", Color(0.9f, 0.3f, 0.1f, 0.45f), -0.2f, 0.1f, 1.3f, 0.8f, true},
    };
    const Rect clip(40, 50, 200, 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> drawn[3];
        for (int way = 0; way < 3; ++way) {  // 0: the device alone, 1: with workers, 2: no workers
            if (way == 0) DrawContext::SetCpuPictures(false);
            if (way != 1) parallel::SetWorkerLimit(0);
            auto target = std::make_shared<RenderTexture>(kSize, kSize);
            patterned(*target);
            {
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
                if (c.clipped) context.SetClipRect(&clip);
                Quad(context, c.x0, c.y0, c.x1, c.y1, DrawState{}, c.color);
                // A device item after it lands over it.
                Quad(context, 0.48f, 0.48f, 0.52f, 0.52f, DrawState{}, Color::green());
            }
            drawn[way] = target->CpuWords();
            DrawContext::SetCpuPictures(true);
            parallel::SetWorkerLimit(1000);  // back to the machine's default
        }
        testing_support::ExpectTheThreeWaysAgree(drawn, kSize, "the fill");
    }
}

namespace {

// Runs `draw` with the worker threads limited to `workers`; with kDeviceAlone, large pictures stay
// on the device.
constexpr int kDeviceAlone = -1;
template <class Draw>
void WithWorkers(int workers, Draw&& draw) {
    if (workers == kDeviceAlone) DrawContext::SetCpuPictures(false);
    parallel::SetWorkerLimit(std::max(workers, 0));
    draw();
    DrawContext::SetCpuPictures(true);
    parallel::SetWorkerLimit(1000);  // back to the machine's default
}

// A 256 x 256 picture holding every colour byte c (x) at every alpha a (y): red c, green
// 255 - c, blue c / 2 and a few colours of their own in the corner rows.
std::shared_ptr<Texture2D> EveryAlpha(FilterMode filter) {
    auto tex = std::make_shared<Texture2D>(256, 256);
    tex->filterMode = filter;
    tex->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color32> pixels;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            pixels.push_back(Color32(static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>(c / 2),
                                     static_cast<uint8_t>(a)));
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

using testing_support::FillStripedDestinations;


// The CPU stage's drawing word for word the device's (targets `width` pixels wide): how many
// words differ, and the first.
::testing::AssertionResult SameAsDevice(const std::vector<uint32_t>& device, const std::vector<uint32_t>& cpu, int width) {
    if (device.size() != cpu.size()) return ::testing::AssertionFailure() << "sizes " << device.size() << " and " << cpu.size();
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < device.size(); ++i)
        if (device[i] != cpu[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " differ, the first at (" << first % static_cast<size_t>(width) << ", "
                                         << first / static_cast<size_t>(width) << "): device " << std::hex << device[first]
                                         << ", CPU stage " << cpu[first];
}

// Draws `body(context)` into a width x height target (the unit square over all of it) over
// striped destinations with the device alone, then with the workers (all of them, and none), and
// expects the device's pixels each way; `check(workers, stats)` tests what the device was asked in
// each CPU-stage run.
template <class Body, class Check>
void ExpectDrawnAsTheDeviceAt(int width, int height, Body&& body, Check&& check) {
    auto draw = [&](int workers) {
        auto target = std::make_shared<RenderTexture>(width, height);
        WithWorkers(workers, [&] {
            FillStripedDestinations(*target);
            RenderDevice::Get().BeginFrameStats();
            DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
            body(context);
        });
        return target->CpuWords();
    };
    const std::vector<uint32_t> device = draw(kDeviceAlone);
    for (int workers : {1000, 0}) {
        const std::vector<uint32_t> cpu = draw(workers);
        check(workers, RenderDevice::Get().stats());
        EXPECT_TRUE(SameAsDevice(device, cpu, width)) << "workers " << workers;
    }
}
template <class Body, class Check>
void ExpectDrawnAsTheDevice(int size, Body&& body, Check&& check) {
    ExpectDrawnAsTheDeviceAt(size, size, std::forward<Body>(body), std::forward<Check>(check));
}
template <class Body>
void ExpectDrawnAsTheDevice(int size, Body&& body) {
    ExpectDrawnAsTheDevice(size, std::forward<Body>(body), [](int, const RenderDevice::Stats&) {});
}
// A check for ExpectDrawnAsTheDevice: the CPU stage drew it all, from and into its own copies.
void NothingMovedToOrFromTheDevice(int workers, const RenderDevice::Stats& moved) {
    EXPECT_EQ(moved.uploads + moved.readbacks, 0) << "workers " << workers << ": drawn by the device";
}
}  // namespace

// A large translucent picture is blended by the CPU stage exactly as the device blends it: each
// texel of a picture of every colour byte at every alpha, drawn one to one over destinations of
// many colours and alphas, untinted (the device's alpha blitter), with alpha alone, and with
// colour and alpha (its modulating blitter), gives every pixel the device gives.
TEST(CpuStage, ALargeTranslucentPictureBlendsAsTheDeviceDoes) {
    HeadlessEngine e;
    auto picture = EveryAlpha(FilterMode::Bilinear);
    for (const Color& tint : {Color::white(), Color(1, 1, 1, 0.7f), Color(0.8f, 0.5f, 1, 1), Color(0.3f, 0.9f, 0.6f, 0.45f)}) {
        SCOPED_TRACE(::testing::Message() << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
        ExpectDrawnAsTheDevice(300, [&](DrawContext& context) {
            const float lo = 20.0f / 300.0f, hi = 276.0f / 300.0f;  // pixels 20..276: one pixel a texel
            Quad(context, lo, lo, hi, hi, DrawState{picture.get(), nullptr, BlendMode::Alpha}, tint);
        });
    }
}

// A stretched picture of one colour (a plain rectangle drawn as a tinted small picture) is laid
// as that colour without sampling: the same pixels as sampling it, and the device's, over many
// destinations, opaque and blended, point and bilinear, wrapped, large and past the edges.
TEST(CpuStage, AStretchedPictureOfOneColourDrawsAsTheDeviceDoes) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        Color32 texel;
        FilterMode filter;
        TextureWrapMode wrap;
        Color tint;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"opaque, bilinear, over the whole target", Color32(30, 60, 200, 255), FilterMode::Bilinear, TextureWrapMode::Clamp,
         Color::white(), 0, 0, 1, 1},
        {"opaque, point, past the edges", Color32(250, 1, 128, 255), FilterMode::Point, TextureWrapMode::Repeat,
         Color::white(), -0.3f, 0.05f, 1.2f, 0.97f},
        {"translucent texels", Color32(200, 40, 90, 120), FilterMode::Bilinear, TextureWrapMode::Clamp, Color::white(), 0.02f,
         0.03f, 0.99f, 0.95f},
        {"translucent, tinted", Color32(200, 40, 90, 200), FilterMode::Point, TextureWrapMode::Clamp,
         Color(0.5f, 0.9f, 0.3f, 0.6f), 0, 0, 1, 1},
        {"opaque texels drawn faded", Color32(17, 170, 255, 255), FilterMode::Bilinear, TextureWrapMode::Clamp,
         Color(1, 1, 1, 0.45f), 0.1f, 0.1f, 0.95f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = std::make_shared<Texture2D>(8, 8);
        plain->filterMode = c.filter;
        plain->wrapMode = c.wrap;
        plain->SetPixels32(std::vector<Color32>(64, c.texel));
        plain->Apply();
        ExpectDrawnAsTheDevice(300, [&](DrawContext& context) {
            Quad(context, c.x0, c.y0, c.x1, c.y1, DrawState{plain.get(), nullptr, BlendMode::Alpha}, c.tint);
        });
    }
}

namespace {

// A camera's picture: a render texture of words of every colour and alpha, some texels fully
// clear and some fully opaque, as a camera's picture holds them.
std::shared_ptr<RenderTexture> CameraPicture(int width, int height) {
    auto picture = std::make_shared<RenderTexture>(width, height);
    std::vector<uint32_t>& words = picture->CpuWords();
    uint32_t seed = 12345u;
    for (uint32_t& w : words) {
        seed = seed * 1664525u + 1013904223u;
        w = seed;
    }
    for (size_t i = 0; i < words.size(); i += 5) words[i] |= 0xFF000000u;
    for (size_t i = 2; i < words.size(); i += 7) words[i] &= 0x00FFFFFFu;
    picture->MarkCpuWritten();
    return picture;
}

}  // namespace

// A camera's picture (a render texture) stretched square on over the target is stretched and laid
// by the CPU stage word for word as the device does it, over many destinations: of texels of every
// colour and alpha, enlarged by odd factors and by whole ones, shrunk, one to one, blended and
// opaque, and at the target's edges. It reads the picture's CPU copy: nothing goes up to the
// device or comes back.
TEST(CpuStage, AStretchedRenderTextureDrawsAsTheDeviceDoes) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        int width, height;  // the render texture's
        int x0, y0, x1, y1;  // target pixels
        BlendMode blend;
    };
    const Case cases[] = {
        {"enlarged by odd factors, blended", 37, 23, 10, 12, 290, 282, BlendMode::Alpha},
        {"three times, over the whole target", 100, 100, 0, 0, 300, 300, BlendMode::Alpha},
        {"shrunk", 400, 330, 5, 3, 296, 270, BlendMode::Alpha},
        {"one to one", 256, 260, 20, 30, 276, 290, BlendMode::Alpha},
        {"opaque, wider than tall", 64, 16, 0, 40, 300, 260, BlendMode::Opaque},
        {"two texels each way", 2, 2, 1, 1, 299, 299, BlendMode::Alpha},
    };
    constexpr int kTarget = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = CameraPicture(c.width, c.height);
        const float k = 1.0f / kTarget;
        ExpectDrawnAsTheDevice(
            kTarget,
            [&](DrawContext& context) {
                Quad(context, c.x0 * k, c.y0 * k, c.x1 * k, c.y1 * k, DrawState{picture.get(), nullptr, c.blend});
            },
            NothingMovedToOrFromTheDevice);
    }
}

// Camera pictures drawn while the page turns, under the page's limit (LimitTo), over a target of
// the screen's size: the CPU stage stretches the ones the device draws, and they land as the
// device's. The device clips a batch by what the whole of it reaches: one reaching across the
// limit's edge is drawn whole, one inside is clipped to it, one wholly outside draws nothing; a
// picture joins the batch waiting when that is of its texture and blend. So a picture inside the
// limit followed by one of the same texture outside it shows both, and a plain item between them
// ends the batch. The first cases are a level's own: a 160 x 160 picture shown at 270 x 270 at
// 1080 lines, and a 640 x 360 field view over the whole screen; the picture is on the device
// already, as a camera's target is once it has been drawn into.
TEST(CpuStage, AStretchedRenderTextureUnderALimitDrawsAsTheDeviceDoes) {
    HeadlessEngine e;
    constexpr int kW = 1920, kH = 1080;
    struct Draw {
        int picture;  // 0: the small one, 1: the field view, -1: a plain quad
        float x0, y0, x1, y1;  // target pixels
        BlendMode blend = BlendMode::Alpha;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        const Rect* limit = nullptr;
        const Rect* clip = nullptr;
        bool allOnCpu = false;  // nothing goes up to the device or comes back
    };
    const Rect whole(0, 0, kW, kH), leftEdge(0, 0, 65, kH), middle(700, 0, 520, kH), clip(1600, 300, 200, 150);
    const Draw small{0, 1575, 255, 1845, 525}, smallFarOff{0, -598365, 255, -598095, 525};
    const Draw field{1, 0, 0, kW, kH}, fieldFarOff{1, 598740, 0, 600660, kH};
    const Draw smallLeft{0, 10, 600, 50, 640}, plain{-1, 1000, 100, 1100, 200};
    const Case cases[] = {
        {"the small picture, no limit", {small}, nullptr, nullptr, true},
        {"the small picture inside the limit", {small}, &whole, nullptr, true},
        {"the small picture outside the limit", {small}, &leftEdge},
        {"the small picture far off, under a limit", {smallFarOff}, &leftEdge},
        {"the field view across the limit", {field}, &middle, nullptr, true},
        {"the field view across the whole screen's limit", {field}, &whole, nullptr, true},
        {"the field view, opaque, across the limit", {{1, 0, 0, kW, kH, BlendMode::Opaque}}, &middle, nullptr, true},
        {"the field view far off, under a limit", {fieldFarOff}, &middle},
        {"inside, then the same picture outside the limit", {small, smallLeft}, &middle},
        {"the same picture waiting outside the limit, then inside", {smallLeft, small}, &middle},
        {"across, then the same picture outside the limit", {field, {1, 10, 600, 50, 640}}, &middle},
        {"inside, a plain item, then the same picture outside", {small, plain, smallLeft}, &middle},
        {"inside the limit, cut by a clip", {small}, &whole, &clip},
        {"the small picture at fractions of a pixel, inside the limit", {{0, 1575.6f, 255.3f, 1845.4f, 525.9f}}, &whole,
         nullptr, true},
    };
    auto pictures = std::array{CameraPicture(160, 160), CameraPicture(640, 360)};
    for (auto& p : pictures) ASSERT_NE(p->DeviceTexture(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawnAsTheDeviceAt(
            kW, kH,
            [&](DrawContext& context) {
                if (c.limit) context.LimitTo(*c.limit);
                if (c.clip) context.SetClipRect(c.clip);
                for (const Draw& d : c.draws) {
                    const DrawState state = d.picture < 0 ? DrawState{} : DrawState{pictures[static_cast<size_t>(d.picture)].get(), nullptr, d.blend};
                    Quad(context, d.x0 / kW, d.y0 / kH, d.x1 / kW, d.y1 / kH, state, d.picture < 0 ? Color(0.2f, 0.9f, 0.4f, 0.6f) : Color::white());
                }
            },
            [&](int workers, const RenderDevice::Stats& moved) {
                if (c.allOnCpu) NothingMovedToOrFromTheDevice(workers, moved);
            });
    }
}

// A camera's picture stretched over the screen under a page that paints over part of it
// (SetHidden, then an opaque picture over that part): the CPU stage draws the stretch around the
// page, each part's pixels as the whole stretch gives them, so the frame is the device's whole
// drawing; the part under the page is left as it was until the page covers it. Hidden areas
// inside the stretch (odd edges, so the parts begin between texel pairs), across its corner and
// its edges, and off it.
TEST(CpuStage, AStretchedRenderTextureUnderAPageDrawsAroundIt) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        int hx0, hy0, hx1, hy1;  // the hidden area (target pixels)
        BlendMode blend;
    };
    const Case cases[] = {
        {"inside, blended", 41, 37, 253, 221, BlendMode::Alpha},
        {"inside, opaque", 60, 50, 201, 233, BlendMode::Opaque},
        {"across its lower left corner", 0, 0, 150, 120, BlendMode::Alpha},
        {"across its right edge, the whole height", 180, 0, 300, 300, BlendMode::Alpha},
        {"off it", 0, 0, 8, 300, BlendMode::Alpha},
    };
    constexpr int kTarget = 300;
    const int x0 = 10, y0 = 12, x1 = 290, y1 = 282;  // the stretch
    auto picture = std::make_shared<RenderTexture>(37, 23);
    {
        std::vector<uint32_t>& words = picture->CpuWords();
        uint32_t seed = 777u;
        for (uint32_t& w : words) {
            seed = seed * 1664525u + 1013904223u;
            w = seed | (seed % 3 == 0 ? 0xFF000000u : 0u);
        }
        picture->MarkCpuWritten();
    }
    auto page = Picture(1, FilterMode::Point);  // one opaque texel
    const float k = 1.0f / kTarget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect hidden = Rect::MinMaxRect(static_cast<float>(c.hx0), static_cast<float>(c.hy0), static_cast<float>(c.hx1),
                                             static_cast<float>(c.hy1));
        auto stretch = [&](DrawContext& context) {
            context.SetHidden(&hidden);
            Quad(context, x0 * k, y0 * k, x1 * k, y1 * k, DrawState{picture.get(), nullptr, c.blend});
            context.SetHidden(nullptr);
        };
        ExpectDrawnAsTheDevice(kTarget, [&](DrawContext& context) {
            stretch(context);
            Quad(context, c.hx0 * k, c.hy0 * k, c.hx1 * k, c.hy1 * k, DrawState{page.get(), nullptr, BlendMode::Opaque});
        });
        // Without the page, what lies under it is the destination's still, and the rest the stretch's.
        auto drawn = std::make_shared<RenderTexture>(kTarget, kTarget);
        testing_support::FillStripedDestinations(*drawn);
        const std::vector<uint32_t> before = drawn->CpuWords();
        {
            DrawContext context(drawn.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kTarget, kTarget));
            stretch(context);
        }
        const std::vector<uint32_t>& after = drawn->CpuWords();
        const int mx = std::clamp((c.hx0 + c.hx1) / 2, x0, x1 - 1), my = std::clamp((c.hy0 + c.hy1) / 2, y0, y1 - 1);
        const size_t middle = static_cast<size_t>(my) * kTarget + static_cast<size_t>(mx);
        const bool underPage = mx >= c.hx0 && mx < c.hx1 && my >= c.hy0 && my < c.hy1;
        if (underPage) EXPECT_EQ(after[middle], before[middle]);
        else EXPECT_NE(after[middle], before[middle]);
    }
}

// A camera's picture reaching past the target's edge (an eye camera's 512 x 390 picture sliding
// into a panel from off the screen at 1080 lines) is stretched whole by the device and copied
// where it shows: the CPU stage draws that part of the whole stretch, the same pixels, at every
// step of the slide (whole pixels and fractions), past each edge, under a clip (the panel), under
// a page hiding part of it and under a limit it reaches across; nothing goes up to the device or
// comes back. One inside the target but across the clip stays the device's (it clips the stretch
// otherwise), and so does one showing nothing or one stretched over more pixels on an axis than
// the device stretches (it draws no stretch then).
TEST(CpuStage, AStretchedRenderTexturePastTheTargetsEdgeDrawsAsTheDeviceDoes) {
    HeadlessEngine e;
    constexpr int kW = 1920, kH = 1080;
    struct Case {
        const char* name;
        float x0, y0, x1, y1;  // target pixels
        BlendMode blend = BlendMode::Alpha;
        const Rect* clip = nullptr;
        const Rect* hidden = nullptr;
        const Rect* limit = nullptr;
        bool allOnCpu = true;
    };
    const Rect panel(0, 0, 640, kH), page(100, 200, 300, 400), middle(700, 0, 520, kH);
    const Case cases[] = {
        {"sliding in from the left, nearly all off", -760, 300, 8, 885},
        {"sliding in from the left, half shown", -384, 300, 384, 885},
        {"sliding in from the left, at fractions of a pixel", -200.6f, 300.3f, 567.4f, 885.7f},
        {"one pixel past the left edge", -1, 300, 767, 885},
        {"into the panel, clipped by it", -300, 300, 468, 885, BlendMode::Alpha, &panel},
        {"into the panel at fractions, reaching past it", -100.25f, 250.5f, 667.75f, 835.5f, BlendMode::Alpha, &panel},
        {"opaque, from the left", -500, 100, 268, 685, BlendMode::Opaque},
        {"past the right edge", 1500, 200, 2268, 785},
        {"past the top and the bottom", 600, -300, 1368, 1285},
        {"shrunk, past the left edge", -100, 500, 300, 805},
        {"past the left edge, under a page", -300, 300, 468, 885, BlendMode::Alpha, nullptr, &page},
        {"past the left edge, across a limit", 400, -50, 1168, 535, BlendMode::Alpha, nullptr, nullptr, &middle},
        {"inside the target, across the clip", 300, 300, 1068, 885, BlendMode::Alpha, &panel, nullptr, nullptr, false},
        {"past the left edge, none of it in the clip", -800, 300, -32, 885, BlendMode::Alpha, &panel, nullptr, nullptr, false},
        {"past the top and the left at fractions", -10.7f, -20.2f, 700.1f, 500.9f},
        {"opaque, past the right edge at fractions", 1700.6f, 100.4f, 2100.2f, 500.5f, BlendMode::Opaque},
        {"zoomed to the most the device stretches", -60000, 300, 5535, 885},
        {"zoomed wider than the device stretches", -60000, 300, 5536, 885, BlendMode::Alpha, nullptr, nullptr, nullptr, false},
        {"zoomed taller than the device stretches", 300, -60000, 1068, 5536, BlendMode::Alpha, nullptr, nullptr, nullptr, false},
    };
    auto picture = CameraPicture(512, 390);
    auto cover = Picture(1, FilterMode::Point);  // one opaque texel
    ASSERT_NE(picture->DeviceTexture(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawnAsTheDeviceAt(
            kW, kH,
            [&](DrawContext& context) {
                if (c.limit) context.LimitTo(*c.limit);
                if (c.clip) context.SetClipRect(c.clip);
                if (c.hidden) context.SetHidden(c.hidden);
                Quad(context, c.x0 / kW, c.y0 / kH, c.x1 / kW, c.y1 / kH, DrawState{picture.get(), nullptr, c.blend});
                if (c.hidden) {
                    context.SetHidden(nullptr);
                    const Rect& h = *c.hidden;
                    Quad(context, h.x / kW, h.y / kH, (h.x + h.width) / kW, (h.y + h.height) / kH,
                         DrawState{cover.get(), nullptr, BlendMode::Opaque});
                }
            },
            [&](int workers, const RenderDevice::Stats& moved) {
                if (c.allOnCpu && !c.hidden) NothingMovedToOrFromTheDevice(workers, moved);
            });
    }
}

// A large picture of one colour drawn turned (a plain area of a level, faded, as the page turns)
// is filled by the CPU stage over exactly the pixels the device's triangles cover (centres inside,
// those on an edge by the top-left rule) with the device's arithmetic, over many destinations:
// quads at many angles (a few near square on), wound either way, past the target's edges, under
// a clip, opaque and blended, tinted, and a fan of thin triangles whose edges run through pixel
// centres. Without the device: nothing goes up to it or comes back.
TEST(CpuStage, ATurnedPictureOfOneColourFillsWhatTheDeviceCovers) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        Color32 texel;
        Color tint;
        float degrees, cx, cy, halfW, halfH;  // a quad turned about its centre (target pixels)
        bool clipped = false, fan = false, mirrored = false;
        const Rect* limit = nullptr;  // the context limited to it
    };
    // The device draws an item reaching across a limit's edge as without the limit, and one well
    // inside it clipped to it.
    const Rect acrossLimit(60, 40, 200, 230), aroundLimit(5, 5, 310, 310);
    const Case cases[] = {
        {"a faded white veil, turned a little", Color32(255, 255, 255, 255), Color(1, 1, 1, 0.3f), 7.0f, 150, 140, 190, 170},
        {"opaque, turned a quarter and a bit", Color32(30, 200, 90, 255), Color::white(), 93.0f, 160, 160, 150, 125},
        {"opaque, tinted", Color32(250, 128, 7, 255), Color(0.5f, 0.9f, 0.3f, 1), 33.0f, 170, 150, 150, 130},
        {"translucent texels, untinted", Color32(200, 40, 90, 120), Color::white(), -21.0f, 150, 160, 140, 120},
        {"translucent, tinted and faded", Color32(60, 240, 190, 200), Color(0.8f, 0.4f, 1, 0.55f), 140.0f, 160, 160, 170, 110},
        {"nearly square on", Color32(255, 255, 255, 255), Color(0.1f, 0.2f, 0.9f, 0.6f), 0.4f, 160, 160, 140, 140},
        {"wound the other way", Color32(255, 255, 255, 255), Color(1, 0.5f, 0.5f, 0.45f), 52.0f, 160, 160, 150, 130, false,
         false, true},
        {"past the edges", Color32(90, 90, 255, 255), Color(1, 1, 1, 0.7f), 12.0f, 100, 260, 300, 150},
        {"under a clip", Color32(255, 255, 255, 255), Color(0.2f, 0.7f, 0.4f, 0.5f), 25.0f, 160, 160, 150, 140, true},
        {"a fan through pixel centres", Color32(255, 255, 255, 255), Color(0.9f, 0.3f, 0.6f, 0.4f), 0, 160, 160, 0, 0,
         false, true},
        {"across a limit's edge", Color32(255, 255, 255, 255), Color(0.3f, 0.3f, 1, 0.5f), 18.0f, 160, 160, 150, 120, false,
         false, false, &acrossLimit},
        {"inside a limit, under a clip", Color32(255, 255, 255, 255), Color(1, 0.8f, 0.2f, 0.35f), 5.0f, 160, 160, 135, 125,
         true, false, false, &aroundLimit},
    };
    const Rect clip(37, 52, 201, 173);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = std::make_shared<Texture2D>(8, 8);
        plain->filterMode = FilterMode::Bilinear;
        plain->SetPixels32(std::vector<Color32>(64, c.texel));
        plain->Apply();
        std::vector<RasterVertex> corners;
        std::vector<int> indices;
        const float ox = 1.0f / kSize;  // target pixels to the unit square
        if (c.fan) {
            // Around (160, 160), eight corners far out, each step along an edge an odd number of
            // pixels both ways, so every edge runs through pixel centres; each spoke is shared by
            // two triangles, which the top-left rule gives its pixels to one of.
            const int ring[][2] = {{149, 75}, {75, 149}, {-75, 151}, {-149, 77}, {-151, -77}, {-77, -151}, {77, -149}, {151, -75}};
            corners.push_back({Vector3(160 * ox, 160 * ox, 0), {0.5f, 0.5f}, c.tint});
            for (const auto& r : ring)
                corners.push_back({Vector3((160 + 5 * r[0]) * ox, (160 + 5 * r[1]) * ox, 0), {0.5f, 0.5f}, c.tint});
            for (int k = 0; k < 8; ++k) indices.insert(indices.end(), {0, 1 + k, 1 + (k + 1) % 8});
        } else {
            const float a = c.degrees * 3.14159265f / 180.0f, co = std::cos(a), si = std::sin(a);
            const float local[4][2] = {{-c.halfW, -c.halfH}, {-c.halfW, c.halfH}, {c.halfW, c.halfH}, {c.halfW, -c.halfH}};
            const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                corners.push_back({Vector3((c.cx + local[k][0] * co - local[k][1] * si) * ox,
                                           (c.cy + local[k][0] * si + local[k][1] * co) * ox, 0),
                                   uvs[k], c.tint});
            indices = c.mirrored ? std::vector<int>{0, 2, 1, 2, 0, 3} : std::vector<int>{0, 1, 2, 2, 3, 0};
        }
        ExpectDrawnAsTheDevice(
            kSize,
            [&](DrawContext& context) {
                if (c.limit) context.LimitTo(*c.limit);
                if (c.clipped) context.SetClipRect(&clip);
                context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{plain.get(), nullptr, BlendMode::Alpha});
            },
            NothingMovedToOrFromTheDevice);
    }
}

// A large turned area of one colour with no picture (a stand-in's middle while its page slides)
// is filled by the CPU stage over the pixels the device's untextured fill covers, where that fill
// stores its colour: opaque, and blended at full alpha, alone or after and before plain opaque
// bands in the same batch; turned either way, wound the other way, past the target's edges, under
// a clip and under limits; under a translucent band drawn after it and over one drawn before it
// (each where they cross). One blended below full alpha, or after a translucent band in its batch
// (which makes the device blend the whole batch), draws as the device draws it all the same.
TEST(CpuStage, ATurnedAreaOfOneColourWithoutAPictureFillsWhatTheDeviceCovers) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        Color color;
        BlendMode blend;
        float degrees, cx, cy, halfW, halfH;  // a quad turned about its centre (target pixels)
        bool clipped = false, mirrored = false, bandBefore = false, bandAfter = false, translucentAfter = false;
        const Rect* limit = nullptr;
        bool onCpu = true;  // drawn with nothing moved to or from the device
        const float (*corners)[2] = nullptr;  // its four corners in target pixels instead of a turn
        bool translucentBefore = false;
        bool bandsAcross = false;  // the bands cross the area instead of lying beside it
    };
    const Rect acrossLimit(60, 40, 200, 230), aroundLimit(5, 5, 310, 310);
    // Turned by a hair: the long edges still along x (or y), the short ones a pixel aslant.
    const float alongX[4][2] = {{21, 14}, {20, 301}, {295, 301}, {296, 14}};
    const float alongY[4][2] = {{12, 20}, {12, 296}, {305, 297}, {305, 21}};
    const Case cases[] = {
        {"blended at full alpha, turned a little", Color(0.8f, 0.3f, 0.2f, 1), BlendMode::Alpha, 0.3f, 160, 160, 150, 140},
        {"opaque, turned a quarter and a bit", Color(0.1f, 0.7f, 0.4f, 1), BlendMode::Opaque, 93.0f, 160, 160, 150, 125},
        {"opaque below full alpha", Color(0.5f, 0.6f, 0.9f, 0.4f), BlendMode::Opaque, 20.0f, 150, 170, 140, 120},
        {"wound the other way", Color(0.9f, 0.9f, 0.2f, 1), BlendMode::Alpha, -31.0f, 160, 160, 150, 130, false, true},
        {"past the edges", Color(0.3f, 0.3f, 1, 1), BlendMode::Alpha, 12.0f, 100, 260, 300, 150},
        {"under a clip", Color(0.2f, 0.7f, 0.4f, 1), BlendMode::Alpha, 25.0f, 160, 160, 150, 140, true},
        {"across a limit's edge", Color(0.6f, 0.2f, 0.7f, 1), BlendMode::Alpha, 18.0f, 160, 160, 150, 120, false, false,
         false, false, false, &acrossLimit},
        {"inside a limit, under a clip", Color(1, 0.8f, 0.2f, 1), BlendMode::Alpha, 5.0f, 160, 160, 135, 125, true, false,
         false, false, false, &aroundLimit},
        {"between opaque bands of its batch", Color(0.4f, 0.5f, 0.6f, 1), BlendMode::Alpha, 1.0f, 160, 160, 140, 130, false,
         false, true, true, false, nullptr, false},
        {"before a translucent band of its batch", Color(0.4f, 0.5f, 0.6f, 1), BlendMode::Alpha, 1.0f, 160, 160, 140, 130,
         false, false, true, true, true, nullptr, false},
        {"after a translucent band of its batch", Color(0.4f, 0.5f, 0.6f, 1), BlendMode::Alpha, 1.0f, 160, 160, 140, 130,
         false, false, true, false, false, nullptr, false, nullptr, true},
        {"under a translucent band drawn after it", Color(0.4f, 0.5f, 0.6f, 1), BlendMode::Alpha, 1.0f, 160, 160, 140, 130,
         false, false, false, true, true, nullptr, false, nullptr, false, true},
        {"over a translucent band drawn before it", Color(0.4f, 0.5f, 0.6f, 1), BlendMode::Opaque, 1.0f, 160, 160, 140, 130,
         false, false, true, false, false, nullptr, false, nullptr, true, true},
        {"blended below full alpha", Color(0.7f, 0.2f, 0.5f, 0.6f), BlendMode::Alpha, 9.0f, 160, 160, 140, 130, false, false,
         false, false, false, nullptr, false},
        {"turned by a hair, long edges along x", Color(0.3f, 0.8f, 0.5f, 1), BlendMode::Alpha, 0, 0, 0, 0, 0, false, false,
         false, false, false, nullptr, true, alongX},
        {"turned by a hair, long edges along y", Color(0.8f, 0.4f, 0.1f, 1), BlendMode::Opaque, 0, 0, 0, 0, 0, false, false,
         false, false, false, nullptr, true, alongY},
    };
    const Rect clip(37, 52, 201, 173);
    const float ox = 1.0f / kSize;  // target pixels to the unit square
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float a = c.degrees * 3.14159265f / 180.0f, co = std::cos(a), si = std::sin(a);
        const float local[4][2] = {{-c.halfW, -c.halfH}, {-c.halfW, c.halfH}, {c.halfW, c.halfH}, {c.halfW, -c.halfH}};
        std::vector<RasterVertex> corners;
        for (int k = 0; k < 4; ++k) {
            const float* l = local[k];
            const Vector3 at = c.corners ? Vector3(c.corners[k][0] * ox, c.corners[k][1] * ox, 0)
                                         : Vector3((c.cx + l[0] * co - l[1] * si) * ox, (c.cy + l[0] * si + l[1] * co) * ox, 0);
            corners.push_back({at, {0, 0}, c.color});
        }
        const std::vector<int> indices = c.mirrored ? std::vector<int>{0, 2, 1, 2, 0, 3} : std::vector<int>{0, 1, 2, 2, 3, 0};
        auto draw = [&](DrawContext& context) {
            if (c.limit) context.LimitTo(*c.limit);
            if (c.clipped) context.SetClipRect(&clip);
            // Thin square-on bands (a stand-in's outline), which the device fills.
            const float before = c.bandsAcross ? 108 : 8, after = c.bandsAcross ? 200 : 300;
            if (c.bandBefore)
                Quad(context, 20 * ox, before * ox, 290 * ox, (before + 6) * ox, DrawState{nullptr, nullptr, BlendMode::Alpha},
                     Color(0.2f, 0.1f, 0.1f, c.translucentBefore ? 0.5f : 1.0f));
            context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{nullptr, nullptr, c.blend});
            if (c.bandAfter)
                Quad(context, 20 * ox, after * ox, 290 * ox, (after + 6) * ox, DrawState{nullptr, nullptr, c.blend},
                     Color(0.1f, 0.2f, 0.1f, c.translucentAfter ? 0.5f : 1.0f));
        };
        if (c.onCpu) ExpectDrawnAsTheDevice(kSize, draw, NothingMovedToOrFromTheDevice);
        else ExpectDrawnAsTheDevice(kSize, draw);
    }
}

// A turned picture of one colour under a page that paints over part of its box (SetHidden, then
// an opaque picture there): it is queued whole, its triangles shaping it, not cut into parts of
// its box around the page as a plain rectangle is, which would fill the box's corners outside the
// triangles. Hidden areas inside the box, across its corner, across its edge and off it.
TEST(CpuStage, ATurnedPictureOfOneColourUnderAPageFillsOnlyWhatTheDeviceCovers) {
    HeadlessEngine e;
    const Rect hiddenAreas[] = {Rect(120, 130, 80, 60), Rect(0, 0, 100, 90), Rect(140, 0, 40, kSize), Rect(0, 0, 5, 5)};
    auto plain = std::make_shared<Texture2D>(8, 8);
    plain->filterMode = FilterMode::Bilinear;
    plain->SetPixels32(std::vector<Color32>(64, Color32(40, 180, 220, 255)));
    plain->Apply();
    auto page = Picture(1, FilterMode::Point);  // one opaque texel
    const float ox = 1.0f / kSize, a = 30.0f * 3.14159265f / 180.0f, co = std::cos(a), si = std::sin(a);
    const float local[4][2] = {{-170, -130}, {-170, 130}, {170, 130}, {170, -130}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<RasterVertex> corners;
    for (int k = 0; k < 4; ++k)
        corners.push_back({Vector3((160 + local[k][0] * co - local[k][1] * si) * ox, (160 + local[k][0] * si + local[k][1] * co) * ox, 0),
                           uvs[k], Color(1, 1, 1, 0.6f)});
    const std::vector<int> indices{0, 1, 2, 2, 3, 0};
    for (const Rect& hidden : hiddenAreas) {
        SCOPED_TRACE(testing::Message() << "hidden " << hidden.x << "," << hidden.y << " " << hidden.width << "x" << hidden.height);
        ExpectDrawnAsTheDevice(kSize, [&](DrawContext& context) {
            context.SetHidden(&hidden);
            context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{plain.get(), nullptr, BlendMode::Alpha});
            context.SetHidden(nullptr);
            Quad(context, hidden.x * ox, hidden.y * ox, (hidden.x + hidden.width) * ox, (hidden.y + hidden.height) * ox,
                 DrawState{page.get(), nullptr, BlendMode::Opaque});
        });
    }
}

// A large item of textured triangles (a stand-in bent by a deformer: a grid of cells over a picture,
// its triangles in two halves as the deformer makes them) is drawn by the CPU stage texel for texel
// as the device's triangles read them: square on and turned, wound either way, over the whole
// picture or a part of it, blended and opaque, tinted and faded, point and bilinear, past the
// target's edges and under a clip. Cells whose two triangles come one after the other square on
// (which the device may copy as pictures) and corners of two colours stay the device's, alike;
// turned, such cells and a single turned quad (a sticker's picture shown large, turned a little,
// or settling square on with its corners a pixel or a few apart) are the device's triangles, and
// the CPU stage's. A single quad whose corners land square on in whole pixels but whose picture is
// turned a quarter on them stays the device's, alike: turned with its corners (the device draws
// its two triangles) or on corners in their first order (the device copies it flipped, not turned).
TEST(CpuStage, BentTexturedTrianglesDrawAsTheDeviceDoes) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> picture;
        Color tint;
        BlendMode blend;
        float degrees, cx, cy, halfW, halfH;  // the grid turned about its centre (target pixels)
        int columns = 8, rows = 8;
        Vector2 uv0{0, 0}, uv1{1, 1};
        bool mirrored = false, clipped = false, paired = false, twoColours = false;
        bool onCpu = true;  // drawn with nothing moved to or from the device
        const float (*at)[2] = nullptr;  // a single quad's corners (target pixels) instead of a turn
        bool pictureTurned = false;  // the picture turned a quarter on the corners
    };
    // A sticker's picture settling square on at 1080 lines, scaled down: each corner a pixel off
    // the rectangle, one corner alone a pixel off, and three or four (a frame before it settles).
    const float pixelOff[4][2] = {{21, 16}, {301, 17}, {20, 296}, {300, 297}};
    const float fewOff[4][2] = {{18, 19}, {300, 15}, {22, 299}, {304, 295}};
    const float oneOff[4][2] = {{20, 16}, {300, 16}, {20, 296}, {301, 296}};
    auto odd = Varied(13, 11, FilterMode::Point, TextureWrapMode::Clamp);
    auto linear = Varied(16, 16, FilterMode::Bilinear, TextureWrapMode::Clamp);
    auto sticker = Varied(128, 128, FilterMode::Bilinear, TextureWrapMode::Clamp);
    const auto& standIn = DrawContext::PlaceholderTexture();
    const Case cases[] = {
        {"a stand-in stretched square on", standIn, Color(0.27f, 0.5f, 0.27f, 1), BlendMode::Alpha, 0, 160, 160, 140, 150},
        {"every texel different, turned", odd, Color::white(), BlendMode::Alpha, 17.0f, 160, 160, 150, 120, 6, 7},
        {"wound the other way, tinted and faded", odd, Color(0.8f, 0.4f, 1, 0.55f), BlendMode::Alpha, -33.0f, 160, 160, 140,
         130, 8, 8, {0, 0}, {1, 1}, true},
        {"a part of the picture", odd, Color(1, 0.9f, 0.7f, 1), BlendMode::Alpha, 4.0f, 160, 160, 150, 150, 6, 4, {0.2f, 0.1f},
         {0.85f, 0.7f}},
        {"opaque, tinted", odd, Color(0.5f, 0.9f, 0.3f, 1), BlendMode::Opaque, 61.0f, 160, 160, 150, 110},
        {"opaque, square on", odd, Color::white(), BlendMode::Opaque, 0, 150, 170, 130, 140, 4, 9},
        {"bilinear", linear, Color(1, 1, 1, 0.8f), BlendMode::Alpha, 9.0f, 160, 160, 150, 150},
        {"past the edges", odd, Color(0.9f, 0.9f, 1, 0.7f), BlendMode::Alpha, 12.0f, 100, 260, 300, 150},
        {"under a clip", standIn, Color(0.2f, 0.7f, 0.4f, 1), BlendMode::Alpha, 0, 160, 160, 150, 140, 8, 8, {0, 0}, {1, 1},
         false, true},
        {"each cell's triangles in a row", odd, Color(1, 1, 1, 0.9f), BlendMode::Alpha, 0, 160, 160, 150, 150, 8, 8, {0, 0},
         {1, 1}, false, false, true},
        {"corners of two colours", odd, Color::white(), BlendMode::Alpha, 20.0f, 160, 160, 150, 150, 8, 8, {0, 0}, {1, 1},
         false, false, false, true},
        {"each cell's triangles in a row, turned", odd, Color(1, 1, 1, 0.9f), BlendMode::Alpha, 23.0f, 160, 160, 150, 150, 8,
         8, {0, 0}, {1, 1}, false, false, true},
        {"one quad turned a little, tinted (a sticker shown large)", sticker, Color(0.98f, 0.98f, 0.96f, 1), BlendMode::Alpha,
         0.75f, 150, 150, 135, 135, 1, 1, {0, 0}, {1, 1}, false, false, true},
        {"one quad turned a little the other way, opaque, past the edges", odd, Color::white(), BlendMode::Opaque, -2.5f, 120,
         190, 200, 160, 1, 1, {0, 0}, {1, 1}, false, false, true},
        {"one quad turned a degree, nearly a quarter", odd, Color::white(), BlendMode::Alpha, 89.0f, 160, 160, 140, 120, 1, 1,
         {0, 0}, {1, 1}, false, false, true},
        {"one quad settling square on, each corner a pixel off", sticker, Color(0.98f, 0.98f, 0.96f, 1), BlendMode::Alpha, 0,
         0, 0, 0, 0, 1, 1, {0, 0}, {1, 1}, false, false, true, false, true, pixelOff},
        {"one quad a few pixels off square on, opaque", sticker, Color::white(), BlendMode::Opaque, 0, 0, 0, 0, 0, 1, 1, {0, 0},
         {1, 1}, false, false, true, false, true, fewOff},
        {"one quad settling square on, three corners settled and one a pixel off", sticker, Color(0.98f, 0.98f, 0.96f, 1),
         BlendMode::Alpha, 0, 0, 0, 0, 0, 1, 1, {0, 0}, {1, 1}, false, false, true, false, true, oneOff},
        {"one quad a pixel off, under a clip", odd, Color(1, 1, 1, 0.7f), BlendMode::Alpha, 0, 0, 0, 0, 0, 1, 1, {0, 0}, {1, 1},
         false, true, true, false, true, pixelOff},
        {"one quad turned a quarter, square on in whole pixels", sticker, Color(0.98f, 0.98f, 0.96f, 1), BlendMode::Alpha,
         90.0f, 150, 150, 135, 135, 1, 1, {0, 0}, {1, 1}, false, false, true, false, false},
        {"one quad turned a quarter less a tenth, square on in whole pixels", odd, Color::white(), BlendMode::Alpha, 89.9f,
         160, 160, 140, 120, 1, 1, {0, 0}, {1, 1}, false, false, true, false, false},
        {"one quad square on, its picture turned a quarter on it", odd, Color(1, 1, 1, 0.8f), BlendMode::Alpha, 0, 160, 160,
         140, 120, 1, 1, {0, 0}, {1, 1}, false, false, true, false, false, nullptr, true},
    };
    const Rect clip(37, 52, 201, 173);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RasterVertex> corners;
        const float ox = 1.0f / kSize;  // target pixels to the unit square
        const float a = c.degrees * 3.14159265f / 180.0f, co = std::cos(a), si = std::sin(a);
        for (int j = 0; j <= c.rows; ++j)
            for (int i = 0; i <= c.columns; ++i) {
                const float fx = static_cast<float>(i) / c.columns, fy = static_cast<float>(j) / c.rows;
                const float lx = (2 * fx - 1) * c.halfW, ly = (2 * fy - 1) * c.halfH;
                const Color tint = c.twoColours && i == c.columns / 2 ? Color(0.5f, 1, 1, 1) : c.tint;
                const Vector3 position = c.at ? Vector3(c.at[j * 2 + i][0] * ox, c.at[j * 2 + i][1] * ox, 0)
                                              : Vector3((c.cx + lx * co - ly * si) * ox, (c.cy + lx * si + ly * co) * ox, 0);
                const float tx = c.pictureTurned ? fy : fx, ty = c.pictureTurned ? 1 - fx : fy;
                corners.push_back({position, {c.uv0.x + (c.uv1.x - c.uv0.x) * tx, c.uv0.y + (c.uv1.y - c.uv0.y) * ty}, tint});
            }
        std::vector<int> indices;
        if (c.paired) {
            for (int j = 0; j < c.rows; ++j)
                for (int i = 0; i < c.columns; ++i) {
                    const int p = j * (c.columns + 1) + i, q = p + c.columns + 1;
                    indices.insert(indices.end(), {p, q, q + 1, q + 1, p + 1, p});
                }
        } else {
            AppendGridTriangles(c.columns, c.rows, indices);
        }
        if (c.mirrored) std::reverse(indices.begin(), indices.end());
        // A cell's two triangles in a row square on may be the device's copy.
        const bool onCpu = c.onCpu && !(c.paired && c.degrees == 0 && !c.at) && !c.twoColours;
        ExpectDrawnAsTheDevice(
            kSize,
            [&](DrawContext& context) {
                if (c.clipped) context.SetClipRect(&clip);
                context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{c.picture.get(), nullptr, c.blend});
            },
            [&](int workers, const RenderDevice::Stats& moved) {
                if (onCpu) NothingMovedToOrFromTheDevice(workers, moved);
            });
    }
}

// A 32 x 32 picture for a sprite drawn in slices: its rim (outside texels 9..22 each way) of
// many colours, its middle of one (200, 120, middleBlue) reaching a texel past the slices' lines,
// as a rounded panel's does; split, the middle's column 16 of another red.
std::shared_ptr<Texture2D> SlicedPicture(uint8_t alpha, uint8_t rimBlue, uint8_t middleBlue, bool split = false) {
    auto sliced = std::make_shared<Texture2D>(32, 32);
    sliced->filterMode = FilterMode::Bilinear;
    std::vector<Color32> texels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool rim = x < 9 || x >= 23 || y < 9 || y >= 23;
            texels.push_back(rim ? Color32(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), rimBlue, alpha)
                                 : Color32(split && x == 16 ? 10 : 200, 120, middleBlue, alpha));
        }
    sliced->SetPixels32(texels);
    sliced->Apply();
    return sliced;
}

// The nine quads of a sliced sprite over (x0, y0)..(x1, y1) in target pixels: corners of 10
// pixels on the picture and on the target, edges and middle stretched.
void NineQuads(float x0, float y0, float x1, float y1, const Color& tint, std::vector<RasterVertex>& corners,
               std::vector<int>& indices) {
    const float xs[4] = {x0, x0 + 10, x1 - 10, x1}, ys[4] = {y0, y0 + 10, y1 - 10, y1};
    const float us[4] = {0, 10 / 32.0f, 22 / 32.0f, 1};
    const float ox = 1.0f / kSize;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int base = static_cast<int>(corners.size());
            corners.push_back({Vector3(xs[i] * ox, ys[j] * ox, 0), {us[i], us[j]}, tint});
            corners.push_back({Vector3(xs[i] * ox, ys[j + 1] * ox, 0), {us[i], us[j + 1]}, tint});
            corners.push_back({Vector3(xs[i + 1] * ox, ys[j + 1] * ox, 0), {us[i + 1], us[j + 1]}, tint});
            corners.push_back({Vector3(xs[i + 1] * ox, ys[j] * ox, 0), {us[i + 1], us[j]}, tint});
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
}

// A sprite drawn in slices (nine quads of one item over a 32 x 32 picture whose middle is of one
// colour, its rim of others) lays its large middle on the CPU stage and its rim on the device: the
// same pixels as the device drawing the whole item, translucent and opaque, tinted, past the
// target's edges; a middle of more than one colour stays the device's stretch, also alike.
TEST(CpuStage, ASlicedSpritesLargeMiddleOfOneColourDrawsAsTheDeviceDoes) {
    HeadlessEngine e;
    struct Case {
        const char* name;
        uint8_t alpha;
        Color tint;
        float x0, y0, x1, y1;  // the sprite's corners (target pixels)
        bool plainMiddle;
    };
    const Case cases[] = {
        {"translucent", 170, Color::white(), 20, 20, 300, 300, true},
        {"opaque, tinted", 255, Color(0.6f, 0.9f, 0.4f, 1), 10, 10, 310, 300, true},
        {"faded, past the edges", 255, Color(1, 1, 1, 0.4f), -40, 25, 360, 330, true},
        {"a middle of two colours", 200, Color::white(), 20, 20, 300, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sliced = SlicedPicture(c.alpha, 90, 40, !c.plainMiddle);
        std::vector<RasterVertex> corners;
        std::vector<int> indices;
        NineQuads(c.x0, c.y0, c.x1, c.y1, c.tint, corners, indices);
        ExpectDrawnAsTheDevice(
            kSize,
            [&](DrawContext& context) {
                context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{sliced.get(), nullptr, BlendMode::Alpha});
            },
            [&](int workers, const RenderDevice::Stats& moved) {
                // The rim's quads before and after the middle on the device, the middle on the CPU
                // stage; a middle of two colours: the whole item one batch of the device's.
                EXPECT_EQ(moved.drawCalls, c.plainMiddle ? 3 : 1) << workers << " workers";
            });
    }
}

// Under a limit (a page turn's page, drawn where the clip shows it), sliced sprites draw as the
// device draws them, whose batch of one picture is drawn as without the limit when it reaches
// across the limit's edge and clipped to it otherwise: items reaching across, and after them
// items of the same picture wholly outside the limit and inside it (which join that batch), an
// item after one of another picture, and items that would begin a batch inside or outside it.
TEST(CpuStage, SlicedSpritesUnderALimitDrawAsTheDeviceDoes) {
    HeadlessEngine e;
    const auto one = SlicedPicture(170, 90, 90), other = SlicedPicture(255, 30, 30);
    struct Item {
        const Texture2D* picture;
        float x0, y0, x1, y1;  // target pixels
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
    };
    const Rect limit(60, 50, 200, 210);  // pixels 60..260 x 50..260
    // Items of 280 x 280 pixels or more have a middle the CPU stage takes.
    const Case cases[] = {
        {"across, then one wholly outside joins its last batch",
         {{one.get(), 20, 20, 300, 300}, {one.get(), 275, 275, 318, 318}}},
        {"across, then a large one joins, then one wholly outside",
         {{one.get(), 20, 20, 300, 300}, {one.get(), 0, 0, 300, 300}, {one.get(), 300, 300, 319, 319}}},
        {"another picture inside first, then across, then one wholly outside",
         {{other.get(), 70, 70, 150, 150}, {one.get(), 10, 10, 310, 310}, {one.get(), 2, 290, 40, 318}}},
        {"a large one wholly outside, then one across joins it",
         {{one.get(), -300, -300, 20, 20}, {one.get(), 20, 20, 300, 300}, {one.get(), 100, 100, 200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawnAsTheDevice(kSize, [&](DrawContext& context) {
            context.LimitTo(limit);
            for (const Item& item : c.items) {
                std::vector<RasterVertex> corners;
                std::vector<int> indices;
                NineQuads(item.x0, item.y0, item.x1, item.y1, Color::white(), corners, indices);
                context.DrawTriangles(corners, indices, Matrix4x4::identity(), DrawState{item.picture, nullptr, BlendMode::Alpha});
            }
        });
    }
}

// A picture drawn again unchanged is laid from the words kept of its last drawing; every change
// that alters what sampling it gives (its pixels, filter, wrap, place, texture coordinate, tint,
// whether it is opaque) samples it again. Each step is compared with the same frame drawn with a
// fresh copy of the picture, which nothing kept.
TEST(CpuStage, AKeptPictureDrawsAsASampledOneThroughEveryChange) {
    HeadlessEngine e;
    auto picture = Varied(5, 4, FilterMode::Bilinear, TextureWrapMode::Repeat);
    struct Look {
        float x0 = 0.05f, y0 = 0.1f, x1 = 0.95f, y1 = 0.9f;
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        Color tint = Color::white();
    } look;
    auto copyOf = [](const Texture2D& t) {
        auto copy = std::make_shared<Texture2D>(t.width(), t.height());
        copy->filterMode = t.filterMode;
        copy->wrapMode = t.wrapMode;
        copy->SetPixels32(t.devicePixels());
        copy->Apply();
        return copy;
    };
    auto draw = [&](const Texture2D& p) {
        auto target = std::make_shared<RenderTexture>(kSize, kSize);
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
        context.Clear(Color(0.2f, 0.5f, 0.1f, 1));
        context.DrawQuad({Vector3(look.x0, look.y0, 0), Vector3(look.x0, look.y1, 0), Vector3(look.x1, look.y1, 0),
                          Vector3(look.x1, look.y0, 0)},
                         look.uvMin, look.uvMax, look.tint, Matrix4x4::identity(), DrawState{&p, nullptr, BlendMode::Alpha});
        Quad(context, 0.4f, 0.4f, 0.6f, 0.6f, DrawState{}, Color(1, 0, 0, 0.5f));  // a device item after it
        return target;
    };
    auto repaint = [&](uint8_t alpha) {
        std::vector<Color32> pixels = picture->devicePixels();
        for (Color32& c : pixels) c = Color32(static_cast<uint8_t>(255 - c.r), c.b, c.g, alpha);
        picture->SetPixels32(pixels);
        picture->Apply();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first drawing", [] {}},
        {"the same again", [] {}},
        {"new pixels", [&] { repaint(160); }},
        {"opaque pixels", [&] { repaint(255); }},
        {"point filter", [&] { picture->filterMode = FilterMode::Point; }},
        {"translucent again", [&] { repaint(90); }},
        {"coordinates beyond the picture", [&] { look.uvMin = {-0.5f, -0.25f}, look.uvMax = {1.5f, 1.25f}; }},
        {"clamped", [&] { picture->wrapMode = TextureWrapMode::Clamp; }},
        {"moved", [&] { look.x0 += 0.03f, look.x1 += 0.03f; }},
        {"tinted", [&] { look.tint = Color(0.5f, 1, 0.8f, 0.6f); }},
        {"the same again", [] {}},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        auto kept = draw(*picture);
        auto fresh = draw(*copyOf(*picture));
        const auto& a = kept->CpuWords();
        const auto& b = fresh->CpuWords();
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0);
    }
}

// The device and the CPU stage taking turns on one target copy only what changed between them
// (the box the device drew, the rows the CPU stage wrote): every pixel still ends as a target
// drawn by the device alone holds it. Large rectangles of one colour (filled or blended as the
// device fills them) and pictures one pixel a texel with point filtering, so both draw them
// alike; with the device alone every item here is its own, with no turns at all.
TEST(CpuStage, TurnsBetweenTheDeviceAndTheCpuStageLoseNoPixel) {
    HeadlessEngine e;
    auto translucent = EveryAlpha(FilterMode::Point);
    auto opaque = EveryAlpha(FilterMode::Point);
    {
        std::vector<Color32> pixels = opaque->devicePixels();
        for (Color32& c : pixels) c.a = 255;
        opaque->SetPixels32(pixels);
        opaque->Apply();
    }
    auto draw = [&](int workers) {
        auto target = std::make_shared<RenderTexture>(kSize, kSize);
        auto at = [](float pixel) { return pixel / static_cast<float>(kSize); };
        WithWorkers(workers, [&] {
            {
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
                context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
                // Large rectangles of one colour, opaque and translucent, partly outside the view.
                Quad(context, -0.2f, 0.05f, 1.1f, 0.95f, DrawState{}, Color(0.9f, 0.48f, 0.66f, 1));
                Quad(context, 0.02f, -0.3f, 0.97f, 0.9f, DrawState{}, Color(0.3f, 0.8f, 0.2f, 0.37f));
                Quad(context, at(10), at(30), at(266), at(286), DrawState{opaque.get(), nullptr, BlendMode::Alpha});
                Quad(context, 0.0f, 0.0f, 0.2f, 0.3f, DrawState{}, Color(0, 1, 0, 0.5f));  // device
                Quad(context, at(40), at(20), at(296), at(276), DrawState{translucent.get(), nullptr, BlendMode::Alpha});
                Quad(context, 0.5f, 0.8f, 1.0f, 1.0f, DrawState{}, Color(1, 1, 1, 1));  // device
            }
            {
                // A second context: the CPU copy out of date only where the last device item drew.
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
                Quad(context, at(60), at(60), at(316), at(316), DrawState{translucent.get(), nullptr, BlendMode::Alpha});
                Quad(context, 0.6f, 0.6f, 0.65f, 0.65f, DrawState{}, Color(0, 0, 1, 1));  // device
            }
        });
        return std::vector<uint32_t>(target->CpuWords());
    };
    const std::vector<uint32_t> device = draw(kDeviceAlone), turns = draw(1000), alone = draw(0);
    int differing = 0, differingAlone = 0;
    for (size_t i = 0; i < device.size(); ++i) differing += device[i] != turns[i], differingAlone += device[i] != alone[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(differingAlone, 0) << "with no workers";
    EXPECT_EQ(Color32(pixel_words::Unpack(turns[static_cast<size_t>(200 + 205 * kSize)])), Color32(0, 0, 255, 255));
}

namespace {

// Two pages and an edge between them, as a page turn draws them: left of `_Edge` (or below it,
// `_Across` 1) the second page, elsewhere the first; given pixel by pixel, or also by rows.
std::atomic<int> pageRows{0};
PreparedPixelProgram PagesProgram(bool byRows) {
    PreparedPixelProgram program;
    program.prepare = [](const Material& material, const Texture*, PixelItem& item) {
        item.SetTexture(0, material.mainTexture());
        item.SetTexture(1, material.GetTexture(OtherTexId()));
        item.floats[0] = material.GetFloat("_Edge");
        item.ints[0] = static_cast<int>(material.GetFloat("_Across"));
    };
    program.shade = [](const PixelItem& item, const PixelInput& in) {
        const bool second = (item.ints[0] ? in.uv.y : in.uv.x) < item.floats[0];
        const TexelSampler& page = item.textures[second ? 1 : 0];
        return page.empty() ? Color::black() : page.Sample(in.uv);
    };
    program.usesWorld = false;
    if (!byRows) return program;
    program.row = [](const PixelItem& item, const PixelRow& row) {
        ++pageRows;
        // The pixels of each page lie in one run: the edge is found pixel by pixel here.
        int x = row.first;
        const int end = row.first + row.count;
        while (x < end) {
            const Vector2 uv = row.UvAt(x);
            const bool second = (item.ints[0] ? uv.y : uv.x) < item.floats[0];
            int to = x + 1;
            while (to < end) {
                const Vector2 next = row.UvAt(to);
                if (((item.ints[0] ? next.y : next.x) < item.floats[0]) != second) break;
                ++to;
            }
            SampleRowInto(item.textures[second ? 1 : 0], row, x, to);
            x = to;
        }
    };
    return program;
}

}  // namespace

// A program's rows drawn at once are its pixels drawn one by one, word for word: pages at the
// target's own size (copied), stretched or shrunk (sampled), a page missing, the edge anywhere,
// the quad over all of the target or a part, among the device's items.
TEST(CpuStage, RowsDrawnAtOnceAreThePixelsDrawnOneByOne) {
    HeadlessEngine e;
    auto byPixels = std::make_shared<Shader>("Test/PagesByPixels");
    byPixels->SetPixelProgram(PagesProgram(false));
    auto byRows = std::make_shared<Shader>("Test/PagesByRows");
    byRows->SetPixelProgram(PagesProgram(true));
    constexpr int kW = 96, kH = 64;
    struct Case {
        const char* what;
        int pageW, pageH;
        float x0, y0, x1, y1;
        bool secondPage;
    };
    const Case cases[] = {
        {"pages at the target's size", kW, kH, 0, 0, 1, 1, true},
        {"stretched pages", 37, 23, 0, 0, 1, 1, true},
        {"shrunk pages", 150, 101, 0, 0, 1, 1, true},
        {"a part of the target", kW, kH, 0.13f, 0.2f, 0.81f, 0.93f, true},
        {"reaching past the target", kW, kH, -0.2f, -0.1f, 1.3f, 0.7f, true},
        {"no second page", kW, kH, 0, 0, 1, 1, false},
    };
    for (const Case& c : cases)
        for (const float edge : {0.0f, 0.37f, 0.5f, 1.0f})
            for (const int across : {0, 1}) {
                auto first = VariedTarget(c.pageW, c.pageH, RenderTextureFormat::ARGB32, FilterMode::Bilinear, TextureWrapMode::Clamp);
                auto second = VariedTarget(c.pageH, c.pageW, RenderTextureFormat::ARGB32, FilterMode::Bilinear, TextureWrapMode::Clamp);
                if (c.pageW == kW) second = VariedTarget(kW, kH, RenderTextureFormat::ARGB32, FilterMode::Point, TextureWrapMode::Repeat);
                auto draw = [&](const std::shared_ptr<Shader>& shader) {
                    auto target = std::make_shared<RenderTexture>(kW, kH);
                    Material material(shader);
                    material.SetMainTexture(first);
                    if (c.secondPage) material.SetTexture(OtherTexId(), second);
                    material.SetFloat("_Edge", edge);
                    material.SetFloat("_Across", static_cast<float>(across));
                    DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kW, kH));
                    context.Clear(Color(0.1f, 0.2f, 0.3f, 1));
                    Quad(context, 0.2f, 0.0f, 0.7f, 0.6f, DrawState{}, Color::green());  // device
                    Quad(context, c.x0, c.y0, c.x1, c.y1, DrawState{nullptr, &material, BlendMode::Alpha});
                    Quad(context, 0.6f, 0.6f, 0.7f, 0.7f, DrawState{}, Color::red());  // device after
                    return target;
                };
                const int rowsBefore = pageRows.load();
                auto rows = draw(byRows);
                EXPECT_GT(pageRows.load(), rowsBefore) << c.what << ": drawn by rows";
                auto pixels = draw(byPixels);
                const auto& a = rows->CpuWords();
                const auto& b = pixels->CpuWords();
                ASSERT_EQ(a.size(), b.size());
                int differing = 0, firstAt = -1;
                for (size_t i = 0; i < a.size(); ++i)
                    if (a[i] != b[i]) {
                        if (firstAt < 0) firstAt = static_cast<int>(i);
                        ++differing;
                    }
                EXPECT_EQ(differing, 0) << c.what << ", edge " << edge << (across ? " across" : " along") << ", first at "
                                        << firstAt;
            }
}
