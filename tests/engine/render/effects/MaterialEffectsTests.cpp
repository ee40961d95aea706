// Each effect kind drawn on a small quad: a 32 x 32 target whose unit square (world 0..1 in x
// and y, uv 0..1) is covered by one white quad over black, pixels checked at chosen points.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/Liquid.h"
#include "engine/render/effects/MaterialEffects.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// The pixel numbers in the tests below are absolute, so they hold for this size only. Pixel i has
// its centre at (i + 0.5) / 32: pixel 8 lies at 0.266, 16 at 0.516 and 24 at 0.766. The middle of
// the square falls between pixels 15 and 16, so no centre lies exactly on a 0.5 edge.
constexpr int kSize = 32;

// Calls `at` row by row, x running fastest, and hands the colours over in that order. Point
// sampling with a size of kSize puts one texel under each pixel of Draw's quad, so a test reads
// texel colours unmixed and can count on an edge between two columns.
std::shared_ptr<Texture2D> Filled(const std::function<Color(int x, int y)>& at, int size = kSize) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->filterMode = FilterMode::Point;
    tex->wrapMode = TextureWrapMode::Clamp;
    std::vector<Color> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(at(x, y));
    tex->SetPixels(pixels);
    tex->Apply();
    return tex;
}

// Four texels a side are enough, since every uv reads the same colour.
std::shared_ptr<Texture2D> Solid(const Color& c) {
    return Filled([c](int, int) { return c; }, 4);
}

// Draws the unit quad with `material` (its picture white unless the material names one) over
// `background`; `alongLine` marks the quad as a line renderer's strip.
std::shared_ptr<RenderTexture> Draw(const Material& material, bool alongLine = false,
                                    const Color& background = Color::black(), const Texture* picture = nullptr) {
    // Made at the first call and shared by the later ones, in whichever test they come.
    static const auto white = Solid(Color::white());
    auto target = std::make_shared<RenderTexture>(kSize, kSize);
    target->Clear(background);
    {
        // The context lives in its own block, so it is gone before the target is returned and its
        // pixels are read.
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kSize, kSize));
        // A picture given by the caller comes first. Without one, a material that has a main
        // texture gets null here, so that the white picture does not stand in front of its own;
        // any other material gets the white one.
        DrawState state{picture ? picture : material.mainTexture() ? nullptr : white.get(), &material,
                        BlendMode::Alpha, alongLine};
        // The corners go lower left, upper left, upper right, lower right, with uv running from
        // (0, 0) to (1, 1) alongside, which makes uv and world position the same number at every
        // pixel.
        context.DrawQuad({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)}, {0, 0}, {1, 1},
                         Color::white(), Matrix4x4::identity(), state);
    }
    return target;
}

// Rows count upward: y = 24 is world 0.766, above the middle.
Color At(const std::shared_ptr<RenderTexture>& t, int x, int y) { return t->DevicePixel(x, y); }
// Reads red alone, which tells white from black. Looks without red, such as the cyan liquid or a
// blue picture, have to be checked through At and another channel.
bool Drawn(const std::shared_ptr<RenderTexture>& t, int x, int y) { return At(t, x, y).r > 0.5f; }

// One pixel and whether it should show. ColourCase below borrows the type for its position and
// does not read `drawn`.
struct Point {
    int x, y;
    bool drawn;
};

// One row of the shape table: `set` gives a new material its values, and the points are then
// checked on a single drawing of it.
struct ShapeCase {
    const char* name;
    std::function<void(Material&)> set;
    bool alongLine;
    std::vector<Point> points;
};

}  // namespace

// For a half fill, pixel (20, 28) lies at (0.64, 0.89), about 20 degrees clockwise from up and so
// within the first 180; pixel (12, 28) mirrors it at about 344 degrees and is hidden.
TEST(MaterialEffects, ShapesShowAndHideWhereTheirValuesSay) {
    HeadlessEngine e;
    // Pixel (x, y) has its centre at uv = world = ((x + 0.5) / 32, (y + 0.5) / 32).
    const std::vector<ShapeCase> cases = {
        {"_Fill 0.5 shows the right half (clockwise from up)", [](Material& m) { m.SetFloat("_Fill", 0.5f); }, false,
         {{24, 16, true}, {8, 16, false}, {20, 28, true}, {12, 28, false}}},
        {"_Fill 0.25 from 90 degrees shows the lower right quarter",
         [](Material& m) {
             // A quarter starting at 90 degrees spans 90 to 180, clockwise from up. Pixel (24, 8)
             // stands at about 131 degrees and shows; (24, 24) at 45 and (8, 8) at 225 fall
             // outside.
             m.SetFloat("_Fill", 0.25f);
             m.SetFloat("_InitialDegree", 90.0f);
         },
         false, {{24, 8, true}, {24, 24, false}, {8, 8, false}}},
        {"_Fill 0 shows nothing, 1 everything", [](Material& m) { m.SetFloat("_Fill", 0.0f); }, false,
         {{24, 16, false}, {8, 16, false}}},
        {"_Fill along a line keeps the stretch toward the last point", [](Material& m) { m.SetFloat("_Fill", 0.5f); },
         true, {{24, 16, true}, {8, 16, false}}},
        {"_ClipValue 0.25: the ring's first quarter", [](Material& m) { m.SetFloat("_ClipValue", 0.25f); }, false,
         {{24, 24, true}, {24, 8, false}, {8, 24, false}}},
        {"_ClipY hides what lies above",
         [](Material& m) {
             m.SetFloat("_EnableClip", 1);
             m.SetFloat("_TopToBottom", 1);
             m.SetFloat("_ClipY", 0.5f);
         },
         false, {{16, 24, false}, {16, 8, true}}},
        {"_ClipY with _TopToBottom 0 hides what lies below",
         [](Material& m) {
             // "_EnableClip" is not set in this case and the clip works all the same; the next
             // case shows that an explicit 0 turns it off.
             m.SetFloat("_TopToBottom", 0);
             m.SetFloat("_ClipY", 0.5f);
         },
         false, {{16, 24, true}, {16, 8, false}}},
        {"_ClipY with _EnableClip 0 hides nothing",
         [](Material& m) {
             m.SetFloat("_EnableClip", 0);
             m.SetFloat("_ClipY", 0.5f);
         },
         false, {{16, 24, true}, {16, 8, true}}},
        {"_MinX/_MaxX keep the world x between",
         [](Material& m) {
             // Pixels 4, 16 and 28 have their centres at 0.14, 0.516 and 0.89, so only the middle
             // one lies between the limits.
             m.SetFloat("_MinX", 0.25f);
             m.SetFloat("_MaxX", 0.75f);
         },
         false, {{4, 16, false}, {16, 16, true}, {28, 16, false}}},
        {"_MinY/_MaxY keep the world y between",
         [](Material& m) {
             m.SetFloat("_MinY", 0.25f);
             m.SetFloat("_MaxY", 0.75f);
         },
         false, {{16, 4, false}, {16, 16, true}, {16, 28, false}}},
        {"_ClipRange keeps a world box", [](Material& m) { m.SetVector("_ClipRange", Vector4(0.5f, 1, 0, 0.5f)); },
         false, {{24, 8, true}, {8, 8, false}, {24, 24, false}}},
        {"_SinkClip sinks the bottom part away", [](Material& m) { m.SetFloat("_SinkClip", 0.5f); }, false,
         {{16, 8, false}, {16, 24, true}}},
        {"_EllipseRoot hides below the water line around the root",
         [](Material& m) {
             // Pixel (16, 18) is at height 0.578, above the root's 0.5, and is still hidden:
             // straight over the root the line runs higher than the root itself. Pixel (2, 8) is
             // 0.42 to the side, beyond the width of 0.25, and stays although it is lower.
             m.SetFloat("_EnableClip", 1);
             m.SetVector("_EllipseRoot", Vector4(0.5f, 0.5f, 0, 0));
             m.SetFloat("_EllipseWidth", 0.25f);
         },
         false, {{16, 8, false}, {16, 18, false}, {16, 28, true}, {2, 8, true}}},
        {"_EllipseWidth alone: a light cone from the top centre",
         [](Material& m) { m.SetFloat("_EllipseWidth", 1.0f); }, false,
         {{16, 30, true}, {4, 30, false}, {4, 2, true}}},
        {"_EyeOpen 0: no gap", [](Material& m) { m.SetFloat("_EyeOpen", 0.0f); }, false,
         {{16, 16, true}, {16, 2, true}, {16, 30, true}}},
        {"_EyeOpen 0.5: a gap of half the height between the lids", [](Material& m) { m.SetFloat("_EyeOpen", 0.5f); },
         false, {{16, 16, false}, {16, 10, false}, {16, 4, true}, {16, 28, true}}},
        {"_EyeOpen 1: the lids are gone", [](Material& m) { m.SetFloat("_EyeOpen", 1.0f); }, false,
         {{16, 1, false}, {16, 30, false}}},
        {"_SegmentStart/_SegmentLength keep a stretch",
         [](Material& m) {
             // The stretch runs from 0.25 to 0.25 + 0.5 = 0.75 of the line, which leaves out pixel
             // 4 at 0.14 and pixel 28 at 0.89.
             m.SetFloat("_SegmentStart", 0.25f);
             m.SetFloat("_SegmentLength", 0.5f);
         },
         true, {{4, 16, false}, {16, 16, true}, {28, 16, false}}},
        {"_SegmentLength 0 draws nothing", [](Material& m) { m.SetFloat("_SegmentLength", 0.0f); }, true,
         {{4, 16, false}, {16, 16, false}}},
        {"_SpeedLineRemap shows from the rim inward", [](Material& m) { m.SetFloat("_SpeedLineRemap", 0.5f); }, false,
         {{16, 16, false}, {1, 1, true}}},
        {"_LineOffsetFromCenter empties the centre", [](Material& m) { m.SetFloat("_LineOffsetFromCenter", 0.2f); },
         false, {{16, 16, false}, {1, 1, true}}},
        {"_ShowVal 0 shows nothing", [](Material& m) { m.SetFloat("_ShowVal", 0.0f); }, false,
         {{16, 16, false}, {3, 3, false}}},
        {"_ShowVal 1 shows everything", [](Material& m) { m.SetFloat("_ShowVal", 1.0f); }, false,
         {{16, 16, true}, {3, 3, true}}},
        {"_Dissolve 1 shows nothing", [](Material& m) { m.SetFloat("_Dissolve", 1.0f); }, false,
         {{16, 16, false}, {3, 3, false}}},
        {"_Dissolve 0 shows everything", [](Material& m) { m.SetFloat("_Dissolve", 0.0f); }, false,
         {{16, 16, true}, {3, 3, true}}},
    };
    for (const ShapeCase& c : cases) {
        // A new material for each case: the mere presence of a property can switch an effect on,
        // so values left from an earlier case would mix into this one.
        Material m;
        c.set(m);
        auto t = Draw(m, c.alongLine);
        for (const Point& p : c.points)
            EXPECT_EQ(Drawn(t, p.x, p.y), p.drawn) << c.name << " at (" << p.x << ", " << p.y << ")";
    }
}

// Draws the two opposite dissolves at one half over the same noise: a pixel shown by one must be
// hidden by the other. The noise scales have to be equal, or the two patterns would not line up.
TEST(MaterialEffects, DissolvesFollowTheNoiseAndAreComplementary) {
    HeadlessEngine e;
    Material in, out;
    in.SetFloat("_ShowVal", 0.5f);
    in.SetVector("_NoiseScale", Vector4(6, 6, 0, 0));
    out.SetFloat("_Dissolve", 0.5f);
    out.SetVector("_NoiseScale", Vector4(6, 6, 0, 0));
    auto a = Draw(in), b = Draw(out);
    int shownIn = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Adds 1 for a drawn pixel. Of the 1024 pixels, more than 204 and fewer than 819 must
            // show, which leaves room for the noise not being spread evenly around one half.
            shownIn += Drawn(a, x, y);
            EXPECT_NE(Drawn(a, x, y), Drawn(b, x, y)) << "at " << x << ", " << y;
        }
    // Half the value shows a fair share of the picture, neither all nor nothing.
    EXPECT_GT(shownIn, kSize * kSize / 5);
    EXPECT_LT(shownIn, kSize * kSize * 4 / 5);
}

TEST(MaterialEffects, ColourEffectsChangeThePicture) {
    HeadlessEngine e;
    // These two own the textures that the table holds as raw pointers, so they must outlive the
    // loop over the cases.
    auto red = Solid(Color::red());
    auto blue = Solid(Color::blue());
    struct ColourCase {
        const char* name;
        std::function<void(Material&)> set;
        Point at;
        Color want;
        // Null leaves the choice to Draw: the material's main texture if it has one, otherwise
        // white.
        const Texture* picture = nullptr;
    };
    const std::vector<ColourCase> cases = {
        {"_Tint multiplies", [](Material& m) { m.SetColor("_Tint", Color(0.5f, 0.25f, 1.0f, 1.0f)); }, {16, 16, true},
         Color(0.5f, 0.25f, 1.0f)},
        {"_Tint's alpha fades", [](Material& m) { m.SetColor("_Tint", Color(1, 1, 1, 0.5f)); }, {16, 16, true},
         Color(0.5f, 0.5f, 0.5f)},
        {"_Intensity scales the brightness", [](Material& m) { m.SetFloat("_Intensity", 0.5f); }, {16, 16, true},
         Color(0.5f, 0.5f, 0.5f)},
        {"_IsPaused 0 shows nothing of the pause picture", [](Material& m) { m.SetFloat("_IsPaused", 0.0f); },
         {16, 16, false}, Color(0, 0, 0)},
        {"_Wetness darkens toward the wet colour",
         [](Material& m) {
             m.SetFloat("_Wetness", 1.0f);
             m.SetVector("_WetColor", Vector4(0.5f, 0.5f, 0.5f, 1.0f));
         },
         {16, 16, true}, Color(0.5f, 0.5f, 0.5f)},
        {"_OverrideTexture replaces the picture", [red](Material& m) { m.SetTexture("_OverrideTexture", red); },
         {16, 16, true}, Color(1, 0, 0)},
        {"_RenderTex replaces the picture", [blue](Material& m) { m.SetTexture("_RenderTex", blue); },
         {16, 16, true}, Color(0, 0, 1)},
        {"a wipe shows the next level where the edge has passed",
         [red, blue](Material& m) {
             // The edge stands at 0.5 and direction 0 moves it from the left: pixel 8, at 0.266,
             // is already passed and shows the next level, while pixel 24, at 0.766, in the case
             // after this still shows the present one.
             m.SetTexture("_RenderTexThisLevel", red);
             m.SetTexture("_RenderTexNextLevel", blue);
             m.SetFloat("_Clip", 0.5f);
             m.SetFloat("_ClipDirection", 0);
         },
         {8, 16, true}, Color(0, 0, 1)},
        {"... and this level where it has not",
         [red, blue](Material& m) {
             m.SetTexture("_RenderTexThisLevel", red);
             m.SetTexture("_RenderTexNextLevel", blue);
             m.SetFloat("_Clip", 0.5f);
             m.SetFloat("_ClipDirection", 0);
         },
         {24, 16, true}, Color(1, 0, 0)},
        {"_Blend 1 turns a red picture to grey stone", [](Material& m) { m.SetFloat("_Blend", 1.0f); },
         {16, 16, true}, Color(0.3645f, 0.3645f, 0.379f), red.get()},
        {"_Blend 0 keeps it", [](Material& m) { m.SetFloat("_Blend", 0.0f); }, {16, 16, true}, Color(1, 0, 0),
         red.get()},
        {"_Blend reaches _BlendTex when set",
         [blue](Material& m) {
             // With "_BlendTex" set, a full blend ends at that texture instead of the grey stone;
             // no red of the picture is left.
             m.SetFloat("_Blend", 1.0f);
             m.SetTexture("_BlendTex", blue);
         },
         {16, 16, true}, Color(0, 0, 1), red.get()},
        {"_UseSubTexSlider 1 shows _SubTex",
         [blue](Material& m) {
             m.SetFloat("_UseSubTexSlider", 1.0f);
             m.SetTexture("_SubTex", blue);
         },
         {16, 16, true}, Color(0, 0, 1), red.get()},
        {"_ProjectorReplaceValue 0 keeps the own look", [](Material& m) { m.SetFloat("_ProjectorReplaceValue", 0.0f); },
         {16, 16, true}, Color(1, 0, 0), red.get()},
    };
    for (const ColourCase& c : cases) {
        Material m;
        c.set(m);
        auto t = Draw(m, false, Color::black(), c.picture);
        Color got = At(t, c.at.x, c.at.y);
        // A tolerance is needed because a channel kept in 8 bits cannot hold 0.5 exactly: 128 /
        // 255 is 0.502.
        EXPECT_NEAR(got.r, c.want.r, 0.01f) << c.name;
        EXPECT_NEAR(got.g, c.want.g, 0.01f) << c.name;
        EXPECT_NEAR(got.b, c.want.b, 0.01f) << c.name;
    }
}

TEST(MaterialEffects, RegionalTintsLandWhereTheirValuesSay) {
    HeadlessEngine e;
    {
        Material butter;
        butter.SetFloat("_angle_0_90", 1.0f);  // upper right only
        auto t = Draw(butter);
        // The tint takes blue out of white, so blue shows where it landed. The neighbouring
        // quarters must keep exactly 1, not merely something close to it.
        EXPECT_LT(At(t, 24, 24).b, 0.7f);
        EXPECT_FLOAT_EQ(At(t, 8, 24).b, 1.0f);
        EXPECT_FLOAT_EQ(At(t, 24, 8).b, 1.0f);
    }
    {
        Material milk;
        milk.SetFloat("_MaskSlider", 0.5f);
        // On a red picture any green must come from the milk. Row 8 lies at 0.266, under the
        // slider's 0.5, and row 24 at 0.766, over it. The temporary picture lives until the end of
        // this statement, so it outlasts the drawing.
        auto t = Draw(milk, false, Color::black(), Solid(Color::red()).get());
        EXPECT_GT(At(t, 16, 8).g, 0.7f);   // milk below the slider
        EXPECT_LT(At(t, 16, 24).g, 0.01f);  // the own look above
    }
    {
        Material cloth;  // fully scorched cloth is the burn colour everywhere
        cloth.SetFloat("_Scorch", 1.0f);
        cloth.SetVector("_BurnColor", Vector4(0.1f, 0.05f, 0.0f, 1.0f));
        // The seed may take any value here, since a full scorch has to cover the cloth whatever
        // the pattern.
        cloth.SetFloat("_RandomSeed", 3.0f);
        auto t = Draw(cloth);
        EXPECT_NEAR(At(t, 5, 27).r, 0.1f, 0.01f);
        // The same cloth is used again, so the scorch goes back to 0 first; otherwise the burn
        // colour would cover the glow. The picture is grey, with red and blue equal, so the
        // difference checked below comes from the heat alone.
        cloth.SetFloat("_Scorch", 0.0f);
        cloth.SetFloat("_Temperature", 1.0f);  // heat glows red
        auto hot = Draw(cloth, false, Color::black(), Solid(Color::gray()).get());
        EXPECT_GT(At(hot, 5, 27).r, At(hot, 5, 27).b + 0.3f);
    }
}

TEST(MaterialEffects, AlphaShapesAndTheScratchMask) {
    HeadlessEngine e;
    // Alpha rising from 0 at the left edge to 1 at the right.
    auto ramp = Filled([](int x, int) { return Color(1, 1, 1, (x + 0.5f) / kSize); });
    {
        Material corner;
        // The value is the lowest alpha that shows. Pixel 8 has alpha 8.5 / 32 = 0.266 and is
        // hidden at 0.5, pixel 20 has 0.64 and shows; lowered to 0.1, the value lets pixel 8
        // through as well.
        corner.SetFloat("_SampleValue", 0.5f);
        auto t = Draw(corner, false, Color::black(), ramp.get());
        EXPECT_FALSE(Drawn(t, 8, 16));
        EXPECT_FLOAT_EQ(At(t, 20, 16).r, 1.0f);  // opaque, not the ramp's 0.64
        corner.SetFloat("_SampleValue", 0.1f);    // lower: wider
        EXPECT_TRUE(Drawn(Draw(corner, false, Color::black(), ramp.get()), 8, 16));
    }
    {
        Material liquid;
        // Opacity sets how strongly the liquid covers, not which alpha counts as liquid. Pixels 18
        // and 28, with alpha 0.58 and 0.89, both come out at 0.5, while pixel 8 with 0.27 stays
        // empty.
        liquid.SetFloat("_Opacity", 0.5f);
        auto t = Draw(liquid, false, Color::black(), ramp.get());
        EXPECT_FLOAT_EQ(At(t, 8, 16).r, 0.0f);
        EXPECT_NEAR(At(t, 28, 16).r, 0.5f, 0.01f);  // every pixel above the threshold alike
        EXPECT_NEAR(At(t, 18, 16).r, 0.5f, 0.01f);
    }
    {
        auto mask = Filled([](int x, int) { return x < kSize / 2 ? Color::white() : Color::clear(); });
        Material surface;
        surface.SetTexture("_MaskTex", mask);
        auto t = Draw(surface);
        EXPECT_FALSE(Drawn(t, 8, 16));  // scratched away
        EXPECT_TRUE(Drawn(t, 24, 16));
    }
    {
        Material brush;  // reverse subtract: a white brush takes white away
        // The material's blend operation takes over from the alpha blending that Draw asks for:
        // target minus source gives 1 - 1 = 0. Adding, below, gives 0.25 + 1, held at 1.
        brush.SetInt("_BlendOpValue", 2);
        auto t = Draw(brush, false, Color::white());
        EXPECT_FLOAT_EQ(At(t, 16, 16).r, 0.0f);
        brush.SetInt("_BlendOpValue", 0);  // add
        auto added = Draw(brush, false, Color(0.25f, 0.25f, 0.25f, 1));
        EXPECT_FLOAT_EQ(At(added, 16, 16).r, 1.0f);
    }
}

TEST(MaterialEffects, OnlyMaterialsWithEffectsTakeTheEffectProgram) {
    HeadlessEngine e;
    Material plain;
    EXPECT_FALSE(effects::HasEffects(plain));
    EXPECT_EQ(effects::ProgramFor(plain), nullptr);
    plain.SetFloat("_StencilRef", 2);  // the stencil's, not an effect
    EXPECT_EQ(effects::ProgramFor(plain), nullptr);
    // Setting the property is what selects the program; the value does not have to hide anything.
    plain.SetFloat("_Fill", 1.0f);
    EXPECT_NE(effects::ProgramFor(plain), nullptr);
    // A shader's own pixel program wins.
    auto shader = std::make_shared<Shader>("EffectsTest/Own");
    shader->SetPixelProgram([](const PixelInput&) { return Color::green(); });
    Material own(shader);
    // A fill of 0 would leave the target black if the effects were applied, so the green pixel
    // below shows that the shader's own program ran and the fill was ignored.
    own.SetFloat("_Fill", 0.0f);
    EXPECT_EQ(effects::ProgramFor(own), nullptr);
    EXPECT_FLOAT_EQ(At(Draw(own), 16, 16).g, 1.0f);
    // Every name in the list must be recognised by its property ID too, so the list and the lookup
    // have to change together.
    for (const std::string& name : effects::EffectPropertyNames())
        EXPECT_TRUE(effects::IsEffectProperty(Shader::PropertyToID(name))) << name;
}

TEST(MaterialEffects, AChangedValueIsDrawnAtTheNextDraw) {
    HeadlessEngine e;
    // One material is drawn before and after each change. Effect values resolved for an earlier
    // drawing must not be used again once a property has been set.
    Material m;
    m.SetFloat("_Fill", 0.0f);
    EXPECT_FALSE(Drawn(Draw(m), 24, 16));
    m.SetFloat("_Fill", 0.5f);
    EXPECT_TRUE(Drawn(Draw(m), 24, 16));
    Material copy(m);  // a copy draws its own values
    copy.SetFloat("_Fill", 0.0f);
    EXPECT_FALSE(Drawn(Draw(copy), 24, 16));
    // Draws the first material once more, after the copy was changed, to show that the copy's 0
    // did not reach it.
    EXPECT_TRUE(Drawn(Draw(m), 24, 16));
}

// A renderer's own material is a copy: its effects draw on that renderer alone.
TEST(MaterialEffects, AnInstanceChangeLeavesTheSharedMaterialAndItsOtherRenderersAlone) {
    HeadlessEngine e;
    Screen::SetResolution(64, 32, false);
    auto& camGo = GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1.6f);  // 10 pixels a unit
    cam.SetBackgroundColor(Color::black());
    auto tex = Solid(Color::white());
    // 4 pixels at 2 a unit make 2 units, or 20 screen pixels. With world x 0 at pixel 32, the
    // sprites centred at -1.6 and 1.6 cover columns 6 to 26 and 38 to 58 and do not overlap.
    auto sprite = Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 2.0f);  // 2 x 2 units
    auto shared = std::make_shared<Material>();
    shared->name = "Shared";
    SpriteRenderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        auto& go = GameObject::Create(i ? "Right" : "Left");
        go.transform().SetPosition({i ? 1.6f : -1.6f, 0, 0});
        renderers[i] = &go.AddComponent<SpriteRenderer>();
        renderers[i]->SetSprite(sprite);
        renderers[i]->SetSharedMaterial(shared);
    }
    // material() gives this renderer its own copy to write to. The check two lines down calls it
    // again and must get that same copy, not a new one taken from the shared material.
    renderers[1]->material()->SetFloat("_Fill", 0.5f);
    EXPECT_FALSE(shared->HasProperty("_Fill"));
    EXPECT_FLOAT_EQ(renderers[1]->material()->GetFloat("_Fill"), 0.5f);
    FrameRender::Render();
    auto screen = Graphics::ScreenBuffer();
    // The right sprite (centre at pixel 48, 16) shows its right half only; the left one all.
    EXPECT_GT(screen->DevicePixel(52, 16).r, 0.5f);
    EXPECT_LT(screen->DevicePixel(44, 16).r, 0.5f);
    EXPECT_GT(screen->DevicePixel(12, 16).r, 0.5f);
    EXPECT_GT(screen->DevicePixel(20, 16).r, 0.5f);
}

TEST(MaterialEffects, ALineRendererFillsAlongItsPoints) {
    HeadlessEngine e;
    Screen::SetResolution(64, 32, false);
    auto& camGo = GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1.6f);
    cam.SetBackgroundColor(Color::black());
    auto& go = GameObject::Create("Fuse");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    // At 10 pixels a unit the line runs from column 2 to column 62. The quarter that is left
    // covers 1.5 of its 6 units, from world x 1.5 to 3: columns 47 to 62.
    line.SetPosition(0, {-3, 0, 0});  // the lit end, on the left
    line.SetPosition(1, {3, 0, 0});
    line.SetStartWidth(0.5f);
    line.SetEndWidth(0.5f);
    line.SetSharedMaterial(std::make_shared<Material>());
    line.material()->SetFloat("_Fill", 0.25f);  // a quarter left, at the far end
    // Tiling repeats the picture along the line but must not repeat the fill. Measured within each
    // of three tiles, a quarter fill would also light columns 37 to 42; the dark pixel at column
    // 40 rules that out.
    line.material()->SetVector("_Tiling", Vector4(3, 1, 0, 0));
    FrameRender::Render();
    auto screen = Graphics::ScreenBuffer();
    EXPECT_GT(screen->DevicePixel(58, 16).r, 0.5f);
    EXPECT_LT(screen->DevicePixel(40, 16).r, 0.5f);
    EXPECT_LT(screen->DevicePixel(8, 16).r, 0.5f);
}

TEST(Liquid, DropsCloseTogetherMergeIntoOneSurface) {
    HeadlessEngine e;
    auto density = std::make_shared<RenderTexture>(kSize, kSize);
    const Rect area(0, 0, 1, 1);
    // The centres are 0.2 apart, less than twice the radius of 0.15, so the drops overlap. Pixel
    // 16, at 0.516, is within reach of both; pixel (16, 28) is about 0.39 above them and stays
    // empty.
    const Vector2 close[] = {{0.4f, 0.5f}, {0.6f, 0.5f}};
    effects::SplatDrops(*density, area, close, 0.15f);
    Material liquid;
    // The density becomes the material's main texture, so Draw adds no white picture of its own.
    liquid.SetTexture("_MainTex", density);
    liquid.SetFloat("_Opacity", 1.0f);
    liquid.SetColor("_Color", Color::cyan());
    auto t = Draw(liquid);
    EXPECT_GT(At(t, 16, 16).b, 0.9f);  // between the drops: one surface
    EXPECT_GT(At(t, 12, 16).b, 0.9f);  // at a drop
    EXPECT_FLOAT_EQ(At(t, 16, 28).b, 0.0f);
    EXPECT_FLOAT_EQ(At(t, 12, 16).r, 0.0f);  // the liquid's colour
    // Apart, the gap between them stays empty.
    const Vector2 apart[] = {{0.2f, 0.5f}, {0.8f, 0.5f}};
    // Splats into the texture that still holds the first pair. The old drops have to be cleared
    // first, or the middle would stay filled. The new ones end at 0.35 and begin again at 0.65,
    // with pixel 16 between them.
    effects::SplatDrops(*density, area, apart, 0.15f);
    liquid.SetTexture("_MainTex", density);
    auto t2 = Draw(liquid);
    EXPECT_FLOAT_EQ(At(t2, 16, 16).b, 0.0f);
    EXPECT_GT(At(t2, 6, 16).b, 0.9f);
}

TEST(Liquid, TheSplatterTakesChildrenLayersAndListedTransforms) {
    HeadlessEngine e;
    auto& holder = GameObject::Create("Drops");
    auto& a = GameObject::Create("A", &holder.transform());
    a.transform().SetPosition({0.25f, 0.25f, 0});
    auto& hidden = GameObject::Create("Hidden", &holder.transform());
    // The inactive child stays at the origin, on the corner of the area, so it is its inactive
    // state that must keep it out of the count of three.
    hidden.SetActive(false);
    auto& layered = GameObject::Create("Layered");
    layered.SetLayer(9);
    layered.transform().SetPosition({0.75f, 0.75f, 0});
    auto& listed = GameObject::Create("Listed");
    listed.transform().SetPosition({0.25f, 0.75f, 0});
    auto& go = GameObject::Create("Liquid");
    auto& splatter = go.AddComponent<effects::LiquidSplatter>();
    splatter.dropsParent = holder.transform();
    // A layer mask has one bit for each layer; bit 9 matches the layer given to the object above.
    splatter.dropLayerMask = 1 << 9;
    splatter.drops.push_back(listed.transform());
    splatter.area = Rect(0, 0, 1, 1);
    splatter.textureWidth = splatter.textureHeight = kSize;
    splatter.dropRadius = 0.1f;
    std::vector<Vector2> drops;
    splatter.CollectDrops(drops);
    EXPECT_EQ(drops.size(), 3u);
    e.step(1);  // LateUpdate splats
    // This reference is read again after the later steps, so the splatter has to go on writing to
    // the same texture object.
    auto& tex = *splatter.texture();
    EXPECT_GT(tex.DevicePixel(8, 8).a, 0.9f);
    EXPECT_GT(tex.DevicePixel(24, 24).a, 0.9f);
    EXPECT_GT(tex.DevicePixel(8, 24).a, 0.9f);
    EXPECT_FLOAT_EQ(tex.DevicePixel(24, 8).a, 0.0f);
    // The splatter's list still has its entry for this object. Once the object is gone the entry
    // must be passed over, and its drop must vanish from the texture.
    Destroy(listed);
    e.step(2);  // destroyed at the end of the first
    EXPECT_FLOAT_EQ(tex.DevicePixel(8, 24).a, 0.0f);
}

// A splatter whose area follows its object: moving or scaling the object (a panel sliding in)
// moves and scales the covered rectangle with it, so a drop that goes along stays on its texel.
TEST(MaterialEffects, ALiquidAreaThatFollowsItsObjectMovesWithIt) {
    HeadlessEngine e;
    constexpr int kSize = 32;
    auto& go = GameObject::Create("Liquid");
    go.transform().SetPosition({10, 5, 0});
    auto& drop = GameObject::Create("Drop", &go.transform());
    drop.transform().SetLocalPosition({0.25f, 0.25f, 0});
    auto& splatter = go.AddComponent<effects::LiquidSplatter>();
    // The object is the parent of its own drop, so moving or scaling it carries the drop along.
    splatter.dropsParent = go.transform();
    splatter.area = Rect(0, 0, 1, 1);
    splatter.areaFollowsObject = true;
    splatter.textureWidth = splatter.textureHeight = kSize;
    splatter.dropRadius = 0.1f;
    // While following, the area is taken relative to the object: (0, 0) moved by (10, 5). The drop
    // at 10.25 is then a quarter of the way in, which is texel 8 of 32.
    EXPECT_EQ(splatter.WorldArea(), Rect(10, 5, 1, 1));
    e.step(1);
    auto& tex = *splatter.texture();
    EXPECT_GT(tex.DevicePixel(8, 8).a, 0.9f);
    go.transform().SetPosition({-3, 2, 0});
    e.step(1);
    EXPECT_GT(tex.DevicePixel(8, 8).a, 0.9f) << "the drop moved with the object and the area";
    // Taken as a world rectangle, the area is 0 to 1 again, while the drop is at (-2.75, 2.25).
    splatter.areaFollowsObject = false;
    e.step(1);
    EXPECT_FLOAT_EQ(tex.DevicePixel(8, 8).a, 0.0f) << "a world area: the drop is out of it";
    splatter.areaFollowsObject = true;
    go.transform().SetLocalScale({2, 2, 1});  // the drop now lies at (0.5, 0.5) world units in: a quarter in
    EXPECT_EQ(splatter.WorldArea(), Rect(-3, 2, 2, 2));
    e.step(1);
    EXPECT_GT(tex.DevicePixel(8, 8).a, 0.9f) << "the area scales with the object";
}

// A picture that does not exist yet is drawn as its stand-in, through the effects all the same.
TEST(MaterialEffects, AStandInIsDrawnThroughItsMaterialsEffects) {
    HeadlessEngine e;
    Screen::SetResolution(64, 32, false);
    auto& camGo = GameObject::Create("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(1.6f);
    cam.SetBackgroundColor(Color::black());
    auto& go = GameObject::Create("Figure");
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::CreatePlaceholder("Figure", {200, 200}));  // 2 x 2 units at 100 a unit
    r.SetSharedMaterial(std::make_shared<Material>());
    // The clip height is in world units and, with nothing else set, hides what lies above it. Row
    // 16 begins at world y 0, so row 10 is at -0.55 and shows, and row 22 is at 0.65 and is
    // hidden, though both lie within the sprite's rows 6 to 26.
    r.material()->SetFloat("_ClipY", 0.0f);
    FrameRender::Render();
    auto screen = Graphics::ScreenBuffer();
    const Color below = screen->DevicePixel(32, 10), above = screen->DevicePixel(32, 22);
    EXPECT_GT(below.r + below.g + below.b, 0.5f);
    EXPECT_FLOAT_EQ(above.r + above.g + above.b, 0.0f);
    // Its colour is the stand-in's, tinted once by the material's colour.
    r.material()->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1.0f));
    FrameRender::Render();
    const Color PlaceholderColor = DrawContext::PlaceholderColor("Figure");
    EXPECT_NEAR(screen->DevicePixel(32, 10).g, PlaceholderColor.g * 0.5f, 0.02f);
}

TEST(MaterialEffects, TheScratchProgressIsTheMaskMeanOverTheOpaqueSurface) {
    HeadlessEngine e;
    // Scratched (red 1) in the left quarter; the surface image is opaque in the left half only.
    auto mask = Filled([](int x, int) { return x < kSize / 4 ? Color::white() : Color::black(); });
    auto surface = Filled([](int x, int) { return Color(1, 1, 1, x < kSize / 2 ? 1.0f : 0.0f); });
    Material progress;
    progress.SetTexture("_MainTex", mask);
    progress.SetTexture("_SourceTex", surface);
    // One pixel stands for the whole mask. Its centre is at uv 0.5, where the mask is black, so a
    // plain sample would read 0; the result has to come from averaging.
    auto one = std::make_shared<RenderTexture>(1, 1);
    {
        DrawContext context(one.get(), Graphics::UnitSquareProjection(), Rect(0, 0, 1, 1));
        context.DrawQuad({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)}, {0, 0}, {1, 1},
                         Color::white(), Matrix4x4::identity(), DrawState{nullptr, &progress, BlendMode::Alpha});
    }
    // The scratched part is 8 of the 16 opaque columns, which gives 0.5. Averaged over all 32
    // columns it would be 0.25, so the transparent half must be left out of the divisor too.
    EXPECT_NEAR(one->DevicePixel(0, 0).r, 0.5f, 0.01f);
}
