// Texts drawn as kept pictures of their laid-out runs: every frame is the one their quads draw,
// pixel for pixel (a text two of whose quads cover one pixel stays quads); a changed text is drawn
// anew, a recoloured one keeps its picture; the kept pictures stay within their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../ui/UiTestFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"

using namespace engine;
using namespace ui_test;

namespace {

// Where two pictures of the screen differ: how many pixels, and the largest step of a channel.
struct Difference {
    int pixels = 0;
    int largest = 0;
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    if (a.size() != b.size()) return {-1, 256};
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8) {
            const int step = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            d.largest = std::max(d.largest, step);
        }
    }
    return d;
}

std::vector<uint32_t> DrawScreen() {
    FrameRender::Render();
    return Graphics::ScreenBuffer()->CpuWords();
}

struct GlyphRunImages : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        SetGlyphRunImageUse(GlyphRunImageUse::Always);
        SetGlyphRunImageBounds(64, int64_t{4} << 20);
        // A patterned backdrop, so that blending over it shows every difference.
        for (int i = 0; i < 4; ++i) {
            auto& stripe = MakeUi("Stripe" + std::to_string(i), nullptr, {800, 150}, {0, -225.0f + 150.0f * i});
            stripe.AddComponent<Image>().SetColor(Color(0.2f + 0.2f * i, 0.7f - 0.15f * i, 0.35f, 1.0f));
        }
    }
    void TearDown() override {
        SetGlyphRunImageUse(GlyphRunImageUse::WhereCheaper);
        SetGlyphRunImageBounds(64, int64_t{4} << 20);
    }
    UIText& Text(const std::string& text, Vector2 size, Vector2 at, float points = 28.0f) {
        auto& label = MakeUi("Label", nullptr, size, at).AddComponent<UIText>();
        label.SetText(text);
        label.SetFontSize(points);
        label.SetColor(Color(1.0f, 0.95f, 0.8f, 1.0f));
        return label;
    }
    // The frame drawn with every text as quads, then again with pictures (the first drawing
    // notes each text, the second makes its picture, the third draws the kept one).
    struct BothWays {
        std::vector<uint32_t> quads, pictures;
        uint64_t built = 0;  // pictures made
    };
    BothWays DrawBothWays() {
        e.step(1);
        BothWays out;
        SetGlyphRunImageUse(GlyphRunImageUse::Never);
        out.quads = DrawScreen();
        SetGlyphRunImageUse(GlyphRunImageUse::Always);
        DrawScreen();
        DrawScreen();
        out.built = GlyphRunImageInfo().builds;
        out.pictures = DrawScreen();
        EXPECT_EQ(GlyphRunImageInfo().builds, out.built) << "an unchanged text's picture is made once";
        return out;
    }
};

}  // namespace

TEST_F(GlyphRunImages, TextsDrawAsTheirQuadsDo) {
    struct Case {
        const char* name;
        const char* text;
        float points;
        float turn;     // degrees about z
        float scale;
        float alpha;
        Vector2 at;     // from the screen's centre
        bool picture;   // drawn as a picture (not when two of its quads cover one pixel)
    };
    const Case cases[] = {
        {"a line of Latin", "Start the game", 28, 0, 1, 1, {0.25f, 0.4f}, true},
        {"a small text at a fractional place", "Settings and credits", 13, 0, 1, 1, {-101.37f, 20.61f}, false},
        {"Chinese", "开始游戏 设置 制作人员", 30, 0, 1, 1, {0, -120}, true},
        {"Japanese", "ゲームをはじめる　せってい", 30, 0, 1, 1, {0, 120}, true},
        {"scaled by a fraction", "Moments", 24, 0, 1.37f, 1, {10.5f, 0}, true},
        {"turned (its quads' boxes overlap)", "A turned label", 26, 30, 1, 1, {0, 0}, false},
        {"rich text of one colour: bold, italic, underline (over its glyphs)", "<b>bold</b> <i>tilted wavy</i> <u>under</u>", 26,
         0, 1, 1, {0, 40}, false},
        {"rich text of two colours: quads", "<color=#ff4060>red</color> and the rest", 26, 0, 1, 1, {0, 80}, false},
        {"kerned and italic capitals", "<i>AVATAR WAVE Ty</i>", 40, 0, 1, 1, {0, -40}, true},
        {"half transparent", "faded words", 28, 0, 1, 0.5f, {-100, -200}, true},
        {"partly off the screen (quads until it lies whole in view)", "Off the edge of the screen", 40, 0, 1, 1, {330, 250}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearGlyphRunImages();
        auto& label = Text(c.text, {520, 80}, c.at, c.points);
        label.transform().SetLocalEulerAngles({0, 0, c.turn});
        label.transform().SetLocalScale({c.scale, c.scale, 1});
        label.SetAlpha(c.alpha);
        const BothWays both = DrawBothWays();
        EXPECT_EQ(both.built > 0, c.picture);
        const Difference d = Compare(both.quads, both.pictures);
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
        Destroy(label.gameObject());
        e.step(1);
    }
}

TEST_F(GlyphRunImages, ATextUnderARectMaskIsClippedAsItsQuadsAre) {
    auto& mask = MakeUi("Mask", nullptr, {150, 60}, {-20, 0});
    mask.AddComponent<RectMask2D>();
    auto& go = MakeUi("Label", &mask.transform(), {400, 60}, {60, 0});
    auto& label = go.AddComponent<UIText>();
    label.SetText("Clipped by the mask on both sides");
    label.SetFontSize(26);
    const BothWays both = DrawBothWays();
    EXPECT_GT(both.built, 0u);
    const Difference d = Compare(both.quads, both.pictures);
    EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
}

TEST_F(GlyphRunImages, AChangedTextIsDrawnAnew) {
    struct Change {
        const char* name;
        void (*apply)(UIText&);
        bool samePicture;  // the kept picture still draws it
    };
    const Change changes[] = {
        {"text", [](UIText& t) { t.SetText("Menu"); }, false},
        {"colour", [](UIText& t) { t.SetColor(Color(0.2f, 0.3f, 1.0f, 1.0f)); }, true},
        {"alpha", [](UIText& t) { t.SetAlpha(0.5f); }, true},
        {"size", [](UIText& t) { t.SetFontSize(31); }, false},
        {"layout width (wraps)",
         [](UIText& t) {
             t.SetText("Menu menu menu");
             static_cast<RectTransform&>(t.transform()).SetSizeDelta({120, 80});
         },
         false},
        {"font style", [](UIText& t) { t.SetFontStyle(FontStyles::Bold); }, false},
        {"a fraction of a pixel",
         [](UIText& t) {
             auto& rt = static_cast<RectTransform&>(t.transform());
             rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2(0.5f, 0.25f));
         },
         false},
        {"whole pixels",
         [](UIText& t) {
             auto& rt = static_cast<RectTransform&>(t.transform());
             rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2(7, -3));
         },
         true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ClearGlyphRunImages();
        auto& label = Text("Before", {400, 80}, {0.3f, 0.2f});
        e.step(1);
        for (int f = 0; f < 3; ++f) DrawScreen();
        ASSERT_EQ(GlyphRunImageInfo().builds, 1u);
        c.apply(label);
        e.step(1);
        SetGlyphRunImageUse(GlyphRunImageUse::Never);
        const auto quads = DrawScreen();
        SetGlyphRunImageUse(GlyphRunImageUse::Always);
        // The first frame after the change draws the text as quads (or the picture kept, for a
        // new colour or a move by whole pixels); the next makes its new picture.
        Difference d = Compare(quads, DrawScreen());
        EXPECT_EQ(d.pixels, 0) << "first frame, largest step " << d.largest;
        EXPECT_EQ(GlyphRunImageInfo().builds, 1u);
        EXPECT_EQ(GlyphRunImageInfo().images, c.samePicture ? 1u : 0u) << "the changed text's picture is given up";
        d = Compare(quads, DrawScreen());
        EXPECT_EQ(d.pixels, 0) << "second frame, largest step " << d.largest;
        EXPECT_EQ(GlyphRunImageInfo().builds, c.samePicture ? 1u : 2u);
        Destroy(label.gameObject());
        e.step(1);
    }
}

// A text drawn unchanged while it reaches past the screen's edge, then moved by whole pixels into
// view (a row sliding in, a frame drawn twice): it has no picture holding only its part in view, so
// every frame is its quads', and it becomes a picture once it lies whole in view.
TEST_F(GlyphRunImages, ATextMovedIntoViewByWholePixelsShowsWhatWasPastTheEdge) {
    struct Case {
        const char* name;
        Vector2 from, step;  // from the screen's centre; the move of each frame
    };
    const Case cases[] = {
        {"past the left edge", {-450, 100}, {40, 0}},
        {"past the bottom edge", {-100, -320}, {0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearGlyphRunImages();
        auto& label = Text("Sliding in 44", {300, 80}, c.from);
        auto& rt = static_cast<RectTransform&>(label.transform());
        e.step(1);
        for (int f = 0; f < 3; ++f) DrawScreen();  // unchanged, partly out of view
        EXPECT_EQ(GlyphRunImageInfo().builds, 0u);
        for (int move = 1; move <= 6; ++move) {
            rt.SetAnchoredPosition(c.from + c.step * static_cast<float>(move));
            e.step(1);
            SetGlyphRunImageUse(GlyphRunImageUse::Never);
            const auto quads = DrawScreen();
            SetGlyphRunImageUse(GlyphRunImageUse::Always);
            for (int again = 0; again < 2; ++again) {
                const Difference d = Compare(quads, DrawScreen());
                EXPECT_EQ(d.pixels, 0) << "move " << move << ", drawing " << again << ", largest step " << d.largest;
            }
        }
        EXPECT_GT(GlyphRunImageInfo().builds, 0u) << "whole in view, it is a picture";
        Destroy(label.gameObject());
        e.step(1);
    }
}

TEST_F(GlyphRunImages, ATextThatChangesEveryFrameIsNeverMadeAPicture) {
    auto& label = Text("0", {300, 80}, {0, 0});
    e.step(1);
    DrawScreen();
    for (int frame = 1; frame <= 20; ++frame) {
        label.SetText(std::to_string(1000 + frame * 37));
        e.step(1);
        SetGlyphRunImageUse(GlyphRunImageUse::Never);
        const auto quads = DrawScreen();
        SetGlyphRunImageUse(GlyphRunImageUse::Always);
        // Each frame's text is new to the cache: drawn as its quads.
        const Difference d = Compare(quads, DrawScreen());
        EXPECT_EQ(d.pixels, 0) << "frame " << frame;
    }
    EXPECT_EQ(GlyphRunImageInfo().builds, 0u);
}

TEST_F(GlyphRunImages, TheKeptPicturesStayWithinTheirBounds) {
    std::vector<UIText*> labels;
    for (int i = 0; i < 8; ++i) labels.push_back(&Text("Label number " + std::to_string(i), {300, 40}, {-200.0f + 57.0f * (i % 2), -250.0f + 62.0f * i}, 22));
    struct Bound {
        const char* name;
        size_t entries;
        int64_t pixels;
    };
    // One text's picture, to size the pixel bound by.
    SetGlyphRunImageBounds(1, int64_t{4} << 20);
    DrawBothWays();
    const int64_t one = GlyphRunImageInfo().pixels;
    ASSERT_GT(one, 0);
    const Bound bounds[] = {{"five texts", 5, int64_t{4} << 20}, {"pixels for about three", 64, one * 3 + one / 2},
                            {"no room", 64, one / 2}};
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.name);
        SetGlyphRunImageBounds(b.entries, b.pixels);
        const BothWays both = DrawBothWays();
        const GlyphRunImageStats stats = GlyphRunImageInfo();
        EXPECT_LE(stats.entries, b.entries);
        EXPECT_LE(stats.pixels, b.pixels);
        EXPECT_LT(stats.images, labels.size()) << "not all fit";
        if (b.pixels > one) {
            EXPECT_GE(stats.images, std::min<size_t>(b.entries, 2)) << "some texts are kept";
        }
        else EXPECT_EQ(stats.images, 0u);
        const Difference d = Compare(both.quads, both.pictures);
        EXPECT_EQ(d.pixels, 0) << "largest step " << d.largest;
    }
    // The least recently drawn give way: with room for five, hiding the first five and drawing
    // the rest a few frames keeps the last three.
    SetGlyphRunImageBounds(5, int64_t{4} << 20);
    for (int f = 0; f < 3; ++f) DrawScreen();
    for (int i = 0; i < 5; ++i) labels[static_cast<size_t>(i)]->gameObject().SetActive(false);
    e.step(1);
    for (int f = 0; f < 4; ++f) DrawScreen();
    const GlyphRunImageStats stats = GlyphRunImageInfo();
    EXPECT_EQ(stats.entries, 5u);
    EXPECT_EQ(stats.images, 5u) << "the three shown texts took the places of three hidden ones";
}

TEST_F(GlyphRunImages, WhereCheaperASparseTextStaysQuadsAndADenseOneIsAPicture) {
    SetGlyphRunImageUse(GlyphRunImageUse::WhereCheaper);
    struct Case {
        const char* name;
        const char* text;
        float points;
        bool picture;
    };
    const Case cases[] = {
        {"words far apart", "I                     i", 40, false},
        {"many small glyphs close together", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearGlyphRunImages();
        auto& label = Text(c.text, {700, 80}, {0, 0}, c.points);
        e.step(1);
        SetGlyphRunImageUse(GlyphRunImageUse::Never);
        const auto quads = DrawScreen();
        SetGlyphRunImageUse(GlyphRunImageUse::WhereCheaper);
        DrawScreen();
        DrawScreen();
        EXPECT_EQ(GlyphRunImageInfo().images, c.picture ? 1u : 0u);
        EXPECT_EQ(Compare(quads, DrawScreen()).pixels, 0);
        Destroy(label.gameObject());
        e.step(1);
    }
}

// Large glyphs, each new, fill the atlas's first page, the page made ahead (PrepareGlyphAtlas) and
// the ones made after it: every glyph shows, as quads and as a picture alike, on whichever page it
// lands, however far the preparation went before the first text (the page made ahead may be
// taken before it is uploaded).
TEST_F(GlyphRunImages, GlyphsOnEveryAtlasPageShow) {
    for (int steps : {4, 3, 2, 1}) {
        SCOPED_TRACE("preparation steps " + std::to_string(steps));
        ClearGlyphRunImages();
        ResetGlyphAtlas();
        for (int i = 0; i < steps; ++i) EXPECT_TRUE(PrepareGlyphAtlas());
        if (steps == 4) {
            EXPECT_FALSE(PrepareGlyphAtlas()) << "nothing is left after four steps";
        }
        e.step(1);
        SetGlyphRunImageUse(GlyphRunImageUse::Never);
        const auto backdrop = DrawScreen();
        // About 16 glyphs of 300 points take a page of 1024x1024: these 62 take four.
        const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (char c : glyphs) {
            SCOPED_TRACE(std::string("glyph ") + c);
            ClearGlyphRunImages();
            auto& label = Text(std::string(1, c), {700, 500}, {0, 0}, 300.0f);
            const BothWays both = DrawBothWays();
            EXPECT_GT(Compare(backdrop, both.quads).pixels, 500) << "the glyph shows";
            EXPECT_EQ(Compare(both.quads, both.pictures).pixels, 0);
            Destroy(label.gameObject());
            e.step(1);
        }
    }
}
