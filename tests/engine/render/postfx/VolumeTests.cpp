#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/frame/FrameRender.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;
using namespace engine::postfx;

namespace {

// A 64 x 32 screen of one colour (the camera's background, drawn before the volumes act).
Camera& Screen64x32(const Color& background) {
    Screen::SetResolution(64, 32, false);
    auto& go = GameObject::Create("Main Camera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographicSize(1.6f);
    cam.SetBackgroundColor(background);
    return cam;
}

Volume& MakeVolume(const char* name, std::shared_ptr<Profile> profile, int layer = 0) {
    auto& go = GameObject::Create(name);
    go.SetLayer(layer);
    auto& v = go.AddComponent<Volume>();
    v.SetProfile(std::move(profile));
    return v;
}

Color Pixel(int x, int y) { return Graphics::ScreenBuffer()->DevicePixel(x, y); }

}  // namespace

TEST(PostProcessing, AVignetteDarkensTheCornersNotTheCentre) {
    HeadlessEngine e;
    Screen64x32(Color::white());
    auto profile = std::make_shared<Profile>();
    profile->Add<Vignette>().intensity = 0.8f;
    MakeVolume("Volume", profile);
    FrameRender::Render();
    EXPECT_FLOAT_EQ(Pixel(32, 16).r, 1.0f);
    EXPECT_LT(Pixel(0, 0).r, 0.3f);
    EXPECT_LT(Pixel(63, 31).r, 0.3f);
    EXPECT_GT(Pixel(48, 16).r, Pixel(62, 16).r);  // darker toward the edge
    // Tweened back to 0 it leaves the frame alone.
    profile->Get<Vignette>()->intensity = 0.0f;
    FrameRender::Render();
    EXPECT_FLOAT_EQ(Pixel(0, 0).r, 1.0f);
}

TEST(PostProcessing, VolumesBlendByWeightAndPriorityAndFollowTheirCamerasLayers) {
    HeadlessEngine e;
    auto& cam = Screen64x32(Color::white());
    auto full = std::make_shared<Profile>();
    full->Add<Vignette>().intensity = 1.0f;
    full->Add<BoxBlur>().amount = 0.6f;
    auto& a = MakeVolume("A", full);
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 1.0f);
    a.weight = 0.5f;
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(cam).blurAmount, 0.3f);
    // A higher priority comes later and moves the values toward its own.
    auto none = std::make_shared<Profile>();
    none->Add<Vignette>().intensity = 0.0f;
    auto& b = MakeVolume("B", none);
    b.priority = 1.0f;
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(cam).blurAmount, 0.3f);  // B has no blur
    b.weight = 0.25f;
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.375f);
    // An inactive override, a disabled volume, a volume on a layer the camera does not draw:
    // none counts.
    none->Get<Vignette>()->active = false;
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.5f);
    a.SetEnabled(false);
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.0f);
    a.SetEnabled(true);
    cam.SetCullingMask(~1);
    EXPECT_FLOAT_EQ(Evaluate(cam).vignetteIntensity, 0.0f);
    Destroy(a.gameObject());
    e.step(1);
    cam.SetCullingMask(-1);
    EXPECT_TRUE(Evaluate(cam).changesNothing());
}

TEST(PostProcessing, BlursSpreadAnEdgeAndLeaveFlatAreasAlone) {
    HeadlessEngine e;
    Screen64x32(Color::black());
    // White on the right half of the screen.
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
    tex->Apply();
    auto& go = GameObject::Create("Half");
    go.transform().SetPosition({1.6f, 0, 0});
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f / 3.2f));  // 3.2 x 3.2 units
    auto profile = std::make_shared<Profile>();
    auto& blur = profile->Add<BoxBlur>();
    blur.amount = 0.0f;
    MakeVolume("Volume", profile);
    FrameRender::Render();
    EXPECT_FLOAT_EQ(Pixel(31, 16).r, 0.0f);
    EXPECT_FLOAT_EQ(Pixel(32, 16).r, 1.0f);
    blur.amount = 0.9f;  // radius 0.9 * 10 * 32 / 720 = 0.4 pixels: rounds to nothing
    FrameRender::Render();
    EXPECT_FLOAT_EQ(Pixel(31, 16).r, 0.0f);
    blur.amount = 4.5f;  // radius 2 pixels
    FrameRender::Render();
    EXPECT_NEAR(Pixel(31, 16).r, 0.4f, 0.01f);
    EXPECT_NEAR(Pixel(32, 16).r, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(Pixel(10, 16).r, 0.0f);
    EXPECT_FLOAT_EQ(Pixel(50, 16).r, 1.0f);
    // The radial blur smears toward the centre: pixels right of the edge keep white, the ones
    // left of it (whose way to the centre crosses nothing white) stay black at the far left.
    blur.amount = 0.0f;
    auto& radial = profile->Add<RadialBlur>();
    radial.amount = 0.4f;
    radial.center = {1.0f, 0.5f};  // the right edge
    FrameRender::Render();
    EXPECT_GT(Pixel(24, 16).r, 0.2f);  // half its way to the centre is white
    EXPECT_FLOAT_EQ(Pixel(2, 16).r, 0.0f);
    EXPECT_FLOAT_EQ(Pixel(50, 16).r, 1.0f);
}

TEST(PostProcessing, AColourLookupGradesByItsIntensity) {
    HeadlessEngine e;
    Screen64x32(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A 2-slice table that swaps red and blue.
    auto lut = std::make_shared<Texture2D>(4, 2);
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r) lut->SetPixel(b * 2 + r, g, Color(b, g, r, 1));
    lut->Apply();
    auto profile = std::make_shared<Profile>();
    auto& grade = profile->Add<ColorLookup>();
    grade.texture = lut;
    grade.intensity = 1.0f;
    MakeVolume("Volume", profile);
    FrameRender::Render();
    EXPECT_NEAR(Pixel(10, 10).r, 0.0f, 0.01f);
    EXPECT_NEAR(Pixel(10, 10).b, 1.0f, 0.01f);
    grade.intensity = 0.3f;
    FrameRender::Render();
    EXPECT_NEAR(Pixel(10, 10).r, 0.7f, 0.01f);
    EXPECT_NEAR(Pixel(10, 10).b, 0.3f, 0.01f);
    // Without a table the intensity changes nothing, and says so once.
    LogCapture log;
    grade.texture = nullptr;
    FrameRender::Render();
    FrameRender::Render();
    EXPECT_NEAR(Pixel(10, 10).r, 1.0f, 0.01f);
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("no lookup texture") != std::string::npos) ++warnings;
    EXPECT_LE(warnings, 1);
}

TEST(PostProcessing, ProfilesFindTheirOverridesByType) {
    Profile p;
    RadialBlur* radial = nullptr;
    EXPECT_FALSE(p.TryGet(radial));
    auto& added = p.Add<RadialBlur>();
    EXPECT_EQ(&p.Add<RadialBlur>(), &added);  // one of a type
    EXPECT_TRUE(p.TryGet(radial));
    EXPECT_EQ(radial, &added);
    EXPECT_FALSE(p.Has<Vignette>());
    EXPECT_TRUE(p.Remove<RadialBlur>());
    EXPECT_FALSE(p.Remove<RadialBlur>());
    EXPECT_TRUE(p.effects().empty());
}

// Each camera gets the volumes on its layers, over its own rectangle of the screen.
TEST(PostProcessing, EffectsStayInsideTheirCamerasRectangle) {
    HeadlessEngine e;
    auto& left = Screen64x32(Color::white());
    left.SetRect(Rect(0, 0, 0.5f, 1));
    auto& rightGo = GameObject::Create("Right Camera");
    rightGo.transform().SetPosition({0, 0, -10});
    auto& right = rightGo.AddComponent<Camera>();
    right.SetRect(Rect(0.5f, 0, 0.5f, 1));
    right.SetBackgroundColor(Color::white());
    right.SetCullingMask(~(1 << 5));
    auto profile = std::make_shared<Profile>();
    profile->Add<Vignette>().intensity = 1.0f;
    MakeVolume("Volume", profile, 5);
    FrameRender::Render();
    EXPECT_LT(Pixel(0, 0).r, 0.2f);    // the left camera's corners
    EXPECT_LT(Pixel(31, 31).r, 0.2f);
    EXPECT_FLOAT_EQ(Pixel(16, 16).r, 1.0f);  // its centre
    EXPECT_FLOAT_EQ(Pixel(32, 0).r, 1.0f);   // the right camera does not take layer 5
    EXPECT_FLOAT_EQ(Pixel(63, 31).r, 1.0f);
}

// A camera drawing into a texture of which a part is used (a page of a page turn) draws that part
// and as far around it as its volumes' box blur reaches: inside the part every pixel is what a
// whole drawing gives, with or without a vignette after the blur; farther off the earlier content
// stays. A radial blur takes colour from anywhere, so that camera draws its picture whole.
TEST(PostProcessing, ABlurredCameraDrawsAUsedPartAndWhatItsBlurReaches) {
    HeadlessEngine e;
    auto& cam = Screen64x32(Color(0.1f, 0.3f, 0.2f, 1));
    // Columns of a new colour every pixel, over x in [0, 24) and [48, 64) of the screen: one
    // wholly left of the used part and what its blur reaches, one inside it, and the clear alone
    // between them, so only a part drawn far enough around the used one blurs into it as a whole
    // drawing does.
    auto stripes = [](const char* name, int x0, int x1) {
        const int w = x1 - x0;
        auto tex = std::make_shared<Texture2D>(w, 4);
        tex->filterMode = FilterMode::Point;
        std::vector<Color32> texels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w; ++x)
                texels.push_back(Color32(static_cast<uint8_t>(37 * x), static_cast<uint8_t>(90 + 61 * y), static_cast<uint8_t>(255 - 11 * x), 255));
        tex->SetPixels32(texels);
        tex->Apply();
        auto& go = GameObject::Create(name);
        go.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), 4), {0.5f, 0.5f}, 10.0f));
        go.transform().SetPosition({(static_cast<float>(x0 + x1) / 2.0f - 32.0f) / 10.0f, 0, 0});
        go.transform().SetLocalScale({1.0f, 8.0f, 1.0f});  // the view's whole height
    };
    stripes("Left", 0, 24);
    stripes("Right", 48, 64);
    auto profile = std::make_shared<Profile>();
    auto& blur = profile->Add<BoxBlur>();
    auto& vignette = profile->Add<Vignette>();
    auto& radial = profile->Add<RadialBlur>();
    MakeVolume("Volume", profile);
    auto whole = std::make_shared<RenderTexture>(64, 32), part = std::make_shared<RenderTexture>(64, 32);
    const Color before(1, 0, 1, 1);
    const Rect used = Rect::MinMaxRect(40, 0, 64, 32);
    struct Case {
        const char* what;
        float blur, vignette, radial;
        int reach;  // -1: the whole picture
    };
    const Case cases[] = {
        {"no blur", 0.0f, 0.0f, 0.0f, 0},
        {"a blur of 4 pixels", 9.0f, 0.0f, 0.0f, 4},  // 9 * 10 * 32 / 720
        {"a blur of 6 pixels and a vignette", 13.5f, 0.6f, 0.0f, 6},
        {"a radial blur", 0.0f, 0.0f, 0.3f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        blur.amount = c.blur;
        vignette.intensity = c.vignette;
        radial.amount = c.radial;
        EXPECT_EQ(BlurReach(cam, *part), c.reach);
        cam.SetTargetTexture(whole);
        cam.Render();
        part->Clear(before);
        part->SetUsedArea(&used);
        cam.SetTargetTexture(part);
        cam.Render();
        part->SetUsedArea(nullptr);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = c.reach < 0 ? 0 : 40; x < 64; ++x)
                differing += Color32(whole->DevicePixel(x, y)) != Color32(part->DevicePixel(x, y));
        EXPECT_EQ(differing, 0);
        if (c.reach < 0 || c.vignette > 0.0f) continue;
        // Left of what the blur reaches into the part the camera drew nothing (nor the left
        // stripes): the earlier content, blurred with itself, stays.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40 - 2 * c.reach - 1; ++x)
                ASSERT_EQ(Color32(part->DevicePixel(x, y)), Color32(before)) << x << "," << y;
    }
    cam.SetTargetTexture(nullptr);
}

// A target kept as words and one kept as colours, given the same bytes and the same blur and
// vignette (or the vignette alone), store the same bytes: the words' passes are the colours'
// passes one after the other, pixel for pixel, whatever the radius (up to more than the area)
// and the area (targets taller than the words' bands of rows, heights that leave one row over from
// the rows blurred in pairs, widths that are no multiple of the four pixels packed at once nor of
// the strips of columns), in bands (no workers) and in one (workers), the rows' storage kept from
// one area to the next.
TEST(PostProcessing, ABlurWithAVignetteStoresInWordsWhatColoursGetPassByPass) {
    HeadlessEngine e;
    constexpr int kW = 96, kH = 40;
    struct Case {
        float blur, vignette, smoothness;
        Vector2 center;
        int x0, y0, w, h;
        int targetW = kW, targetH = kH;
    };
    const Case cases[] = {
        {9.0f, 0.8f, 0.2f, {0.5f, 0.5f}, 0, 0, kW, kH},    // radius 5 over the whole target
        {2.0f, 1.0f, 0.01f, {0.2f, 0.9f}, 0, 0, kW, kH},   // radius 1, a hard vignette off the centre
        {36.0f, 0.5f, 0.6f, {0.5f, 0.5f}, 0, 0, kW, kH},   // radius 20: the window wider than half the area
        {30.0f, 0.7f, 0.3f, {0.5f, 0.5f}, 13, 7, 50, 21},  // a camera's rectangle inside the target
        {80.0f, 0.9f, 0.2f, {0.5f, 0.5f}, 90, 3, 6, 30},   // a narrow strip, radius past its width
        {0.0f, 0.6f, 0.2f, {0.5f, 0.5f}, 0, 0, kW, kH},    // the vignette alone
        {0.0f, 1.0f, 0.05f, {0.7f, 0.3f}, 20, 10, 60, 25}, // the vignette alone in a rectangle
        {2.0f, 0.8f, 0.2f, {0.5f, 0.5f}, 0, 0, 67, 601, 67, 601},      // radius 17 over three bands, 67 columns
        {0.5f, 1.0f, 0.1f, {0.4f, 0.6f}, 0, 0, 5, 530, 5, 530},        // radius 4, five columns
        {10.0f, 0.6f, 0.4f, {0.5f, 0.5f}, 3, 1, 127, 297, 130, 300},   // radius 41, a rectangle over a band's end
        {1.0f, 0.9f, 0.2f, {0.5f, 0.5f}, 0, 0, 3, 257, 3, 257},        // one row past two bands, three columns
        {3.0f, 0.7f, 0.3f, {0.5f, 0.2f}, 0, 0, 1, 300, 1, 300},        // one column
        {0.3f, 0.5f, 0.2f, {0.5f, 0.5f}, 0, 0, 70, 262, 70, 262},      // radius 1, rows past two bands
    };
    // With no workers the rows go in bands; with workers the area is one band.
    for (const int workers : {0, 3})
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "workers " << workers << " blur " << c.blur << " area " << c.x0 << "," << c.y0
                                        << " " << c.w << "x" << c.h);
        RenderTexture words(c.targetW, c.targetH, 0, RenderTextureFormat::ARGB32);
        RenderTexture colours(c.targetW, c.targetH, 0, RenderTextureFormat::ARGBFloat);
        ASSERT_TRUE(words.keepsWords());
        ASSERT_FALSE(colours.keepsWords());
        auto& in = words.CpuWords();
        auto& px = colours.CpuPixels();
        uint32_t seed = 12345u;
        for (size_t i = 0; i < in.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            in[i] = seed;
            px[i] = pixel_words::Unpack(seed);
        }
        const std::vector<uint32_t> original = in;
        words.MarkCpuWritten();
        colours.MarkCpuWritten();
        EffectValues v;
        v.blurAmount = c.blur;
        v.vignetteIntensity = c.vignette;
        v.vignetteSmoothness = c.smoothness;
        v.vignetteColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
        v.vignetteCenter = c.center;
        parallel::SetWorkerLimit(workers);
        Apply(v, words, c.x0, c.y0, c.w, c.h);
        parallel::SetWorkerLimit(1000);  // back to the machine's default
        Apply(v, colours, c.x0, c.y0, c.w, c.h);
        const auto& out = words.CpuWords();
        const auto& expected = colours.CpuPixels();
        int unlike = 0, changed = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] != pixel_words::Pack(expected[i])) ++unlike;
            if (out[i] != original[i]) ++changed;
        }
        EXPECT_EQ(unlike, 0);
        EXPECT_GT(changed, c.w * c.h / 2);  // the effects did act
    }
}

// The vignette's weight is Mathf::SmoothStep's curve from a quarter of the way to the corners,
// exactly: a grey target darkened toward black gives grey * (1 - weight) at every pixel.
TEST(PostProcessing, AVignetteWeighsEachPixelBySmoothStepOfItsDistance) {
    HeadlessEngine e;
    constexpr int kW = 40, kH = 24;
    RenderTexture target(kW, kH, 0, RenderTextureFormat::ARGBFloat);
    auto& px = target.CpuPixels();
    std::fill(px.begin(), px.end(), Color(0.8f, 0.6f, 0.4f, 1.0f));
    target.MarkCpuWritten();
    EffectValues v;
    v.vignetteIntensity = 0.7f;
    v.vignetteSmoothness = 0.3f;
    v.vignetteCenter = {0.4f, 0.6f};
    Apply(v, target, 0, 0, kW, kH);
    const float from = 0.25f, to = from + 0.5f + 0.3f;
    int unlike = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kW - 0.4f, dy = (static_cast<float>(y) + 0.5f) / kH - 0.6f;
            const float t = 0.7f * Mathf::SmoothStep(0.0f, 1.0f, (std::sqrt(2.0f * (dx * dx + dy * dy)) - from) / (to - from));
            Color c(0.8f, 0.6f, 0.4f, 1.0f);
            if (t > 0.0f) c = Color(c.r + (0.0f - c.r) * t, c.g + (0.0f - c.g) * t, c.b + (0.0f - c.b) * t, c.a);
            const Color got = target.CpuPixels()[static_cast<size_t>(x + y * kW)];
            if (got.r != c.r || got.g != c.g || got.b != c.b || got.a != c.a) ++unlike;
        }
    EXPECT_EQ(unlike, 0);
    EXPECT_LT(target.CpuPixels()[0].r, 0.8f);  // the corner is darkened
}
