#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/core/Utf8.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

struct RichText : ::testing::Test {
    HeadlessEngine e;
    Canvas* canvas = nullptr;
    void SetUp() override {
        Screen::SetResolution(800, 600, false);
        canvas = &GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
    }
    UIText& MakeText(const std::string& text, Vector2 size = {400, 200}, float fontSize = 20.0f) {
        auto& go = GameObject::CreateWith<RectTransform>("Text", &canvas->transform());
        static_cast<RectTransform&>(go.transform()).SetSizeDelta(size);
        auto& t = go.AddComponent<UIText>();
        t.SetFontSize(fontSize);
        t.SetText(text);
        return t;
    }
    static std::string Visible(TextElement& t) {
        std::string out;
        for (const auto& c : t.textInfo().characterInfo)
            if (c.isVisible) utf8::Append(out, c.character);
        return out;
    }
    static Vector2 CharCentre(TextElement& t, int index) {
        const auto& c = t.textInfo().characterInfo[index];
        return {(c.bottomLeft.x + c.topRight.x) * 0.5f, (c.bottomLeft.y + c.topRight.y) * 0.5f};
    }
};

}  // namespace

TEST(RichTextMarkupParse, TagsStyleCharactersAndUnknownTagsStayText) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    const Case cases[] = {
        {"<color=#FF0000>red</color> plain", "red plain"},
        {"<b>bold</b><i>it</i><u>u</u>", "bolditu"},
        {"<size=50%>half</size><size=+4>more</size><size=30>abs</size>", "halfmoreabs"},
        {"one<br>two", "one\ntwo"},
        {"<link=\"id\">go</link>", "go"},
        {"a < b and c > d", "a < b and c > d"},
        {"<foo>bar</foo>", "<foo>bar</foo>"},       // unknown tags are text
        {"<color=nocolour>x</color>", "<color=nocolour>x"},  // a bad value too; the closing tag is ours
        {"</b>closed nothing", "closed nothing"},
        {"<line-height=50>x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripRichText(c.text), c.stripped) << c.text;

    ParsedMarkup p;
    ParseRichText("<color=#00FF0080><b>g</b></color>n<size=50%><size=+2>s</size></size>", true, p);
    ASSERT_EQ(p.characters.size(), 3u);
    EXPECT_TRUE(p.characters[0].hasColor && p.characters[0].bold);
    EXPECT_NEAR(p.characters[0].color.a, 0.5f, 0.01f);
    EXPECT_FALSE(p.characters[1].hasColor || p.characters[1].bold);
    EXPECT_FLOAT_EQ(p.characters[2].sizeScale, 0.5f);  // half the base size, plus 2 points
    EXPECT_FLOAT_EQ(p.characters[2].sizeAdd, 2.0f);
    ParseRichText("<b>raw</b>", false, p);
    EXPECT_EQ(p.characters.size(), 10u);  // rich text off: every character is text
}

TEST_F(RichText, MaxVisibleCharactersCountsDrawnCharactersNotTags) {
    UIText& t = MakeText("<color=#FF0000>Hello</color> <b>world</b>");
    EXPECT_EQ(t.textInfo().characterCount, 11);  // "Hello world": tags are not characters
    t.SetMaxVisibleCharacters(5);
    EXPECT_EQ(Visible(t), "Hello");
    t.SetMaxVisibleCharacters(7);
    EXPECT_EQ(Visible(t), "Hellow");  // the space counts as a character but is not drawn
    t.SetMaxVisibleCharacters(0);
    EXPECT_EQ(Visible(t), "");
    EXPECT_EQ(t.textInfo().characterCount, 11);  // hidden characters keep their places
    // A typewriter stepping one "character" per step over the whole source string shows
    // everything well before its step count reaches the string's length.
    const int length = static_cast<int>(utf8::Utf16Length(t.text()));
    int steps = 0;
    for (int n = 0; n <= length; ++n) {
        t.SetMaxVisibleCharacters(n);
        if (Visible(t) == "Helloworld") {
            steps = n;
            break;
        }
    }
    EXPECT_EQ(steps, 11);
    EXPECT_LT(steps, length);
}

TEST_F(RichText, LinksAreFoundByIdAndByPosition) {
    UIText& t = MakeText("Read <link=terms>the terms</link> or <link=\"privacy\">privacy</link>.");
    const TextInfo& info = t.textInfo();
    ASSERT_EQ(info.linkCount, 2);
    EXPECT_EQ(info.FindLink("privacy"), 1);
    EXPECT_EQ(info.FindLink("terms"), 0);
    EXPECT_EQ(info.FindLink("missing"), -1);
    EXPECT_EQ(info.GetLinkText(0), "the terms");
    EXPECT_EQ(info.linkInfo[1].GetLinkID(), "privacy");
    const int p = info.linkInfo[1].linkTextfirstCharacterIndex;
    EXPECT_EQ(info.characterInfo[p].character, U'p');
    EXPECT_EQ(info.characterInfo[p].linkIndex, 1);
    EXPECT_EQ(info.characterInfo[0].linkIndex, -1);
    EXPECT_EQ(info.FindLinkAt(CharCentre(t, p + 2)), 1);
    EXPECT_EQ(info.FindLinkAt(CharCentre(t, 1)), -1);  // "e" of "Read"
    // Through the screen: the overlay canvas puts the text's centre at the screen's.
    Canvas::ForceUpdateCanvases();
    Vector3 world = t.transform().TransformPoint(ToVector3(CharCentre(t, info.linkInfo[0].linkTextfirstCharacterIndex)));
    EXPECT_EQ(TextElement::FindIntersectingLink(t, ToVector2(world), nullptr), 0);
    EXPECT_EQ(TextElement::FindIntersectingLink(t, {5, 5}, nullptr), -1);
}

TEST_F(RichText, PreferredSizesFollowTheText) {
    UIText& t = MakeText("abc");
    float abc = t.preferredWidth();
    t.SetText("abcd");
    EXPECT_LT(abc, t.preferredWidth());
    EXPECT_GT(abc, 0.0f);
    // Two lines are taller than one; wrapping at a narrow width makes more lines and a taller text.
    float oneLine = t.preferredHeight();
    t.SetText("abcd\nabcd");
    EXPECT_GT(t.preferredHeight(), oneLine * 1.8f);
    t.SetText("a few words that will not fit on one narrow line");
    Vector2 wide = t.GetPreferredValues(1000.0f);
    Vector2 narrow = t.GetPreferredValues(80.0f);
    EXPECT_EQ(wide.x, narrow.x);  // the width is the unwrapped text's
    EXPECT_GT(narrow.y, wide.y * 3.0f);
    EXPECT_LT(t.GetPreferredValues("ab", 0.0f).x, t.GetPreferredValues("abab", 0.0f).x);
}

TEST_F(RichText, WordWrapBreaksAtSpacesAndBetweenCjkCharacters) {
    UIText& t = MakeText("alpha beta gamma delta epsilon", {150, 400});
    const TextInfo& info = t.textInfo();
    ASSERT_GT(info.lineCount, 1);
    for (const auto& line : info.lineInfo) {
        EXPECT_LE(line.width, 150.0f + 0.01f);
        // Every line starts at a word's start.
        EXPECT_NE(info.characterInfo[line.firstCharacterIndex].character, U' ');
        if (line.firstCharacterIndex > 0) {
            EXPECT_EQ(info.characterInfo[line.firstCharacterIndex - 1].character, U' ');
        }
    }
    EXPECT_GT(info.lineInfo[0].baseline, info.lineInfo[1].baseline);
    t.SetEnableWordWrapping(false);
    EXPECT_EQ(t.textInfo().lineCount, 1);
    // Chinese has no spaces: lines break between characters.
    UIText& zh = MakeText("我们一起去看看今天的日落吧好不好", {100, 400});
    EXPECT_GT(zh.textInfo().lineCount, 2);
    for (const auto& line : zh.textInfo().lineInfo) EXPECT_LE(line.width, 100.0f + 0.01f);
    // A word longer than the line breaks between its characters.
    UIText& word = MakeText("Supercalifragilistic", {60, 400});
    EXPECT_GT(word.textInfo().lineCount, 2);
}

TEST_F(RichText, AlignmentPlacesLinesInTheRectangle) {
    UIText& t = MakeText("short", {300, 100});
    Rect r = t.layoutRect();
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    for (auto h : {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right}) {
        for (auto v : {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom}) {
            t.SetAlignment(h, v);
            const TextLineInfo& line = t.textInfo().lineInfo[0];
            float expectX = h == HorizontalAlignment::Left     ? r.xMin()
                            : h == HorizontalAlignment::Center ? r.center().x - line.width / 2
                                                               : r.xMax() - line.width;
            EXPECT_NEAR(line.x, expectX, 0.01f);
            float top = line.ascender, bottom = line.descender;
            if (v == VerticalAlignment::Top) {
                EXPECT_NEAR(top, r.yMax(), 0.01f);
            }
            if (v == VerticalAlignment::Bottom) {
                EXPECT_NEAR(bottom, r.yMin(), 0.01f);
            }
            if (v == VerticalAlignment::Middle) {
                EXPECT_NEAR((top + bottom) / 2, r.center().y, 0.01f);
            }
        }
    }
    // The text's bounds follow the characters.
    t.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Top);
    Bounds b = t.textBounds();
    EXPECT_NEAR(b.max().x, r.xMax(), 0.01f);
    EXPECT_NEAR(b.size().x, t.textInfo().lineInfo[0].width, 0.01f);
}

TEST_F(RichText, OverflowModesCutWhatDoesNotFit) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    UIText& t = MakeText(text, {120, 60});
    // Overflow draws everything and says it overflows.
    int all = t.textInfo().characterCount;
    EXPECT_TRUE(t.isTextOverflowing());
    EXPECT_EQ(t.firstOverflowCharacterIndex(), -1);
    // Truncate keeps the lines that fit in the height.
    t.SetOverflowMode(TextOverflowMode::Truncate);
    const TextInfo& cut = t.textInfo();
    ASSERT_GT(cut.lineCount, 0);
    EXPECT_LT(cut.characterCount, all);
    EXPECT_EQ(cut.firstOverflowCharacterIndex, cut.characterCount);
    EXPECT_GE(cut.lineInfo.back().descender, t.layoutRect().yMin() - 0.01f);
    // Ellipsis ends the last line with "…" inside the width.
    t.SetOverflowMode(TextOverflowMode::Ellipsis);
    const TextInfo& dots = t.textInfo();
    ASSERT_GT(dots.characterCount, 0);
    EXPECT_EQ(dots.characterInfo.back().character, U'\u2026');
    EXPECT_EQ(dots.characterInfo.back().index, -1);
    EXPECT_LE(dots.lineInfo.back().width, 120.0f + 0.01f);
    // Linked: the rest continues in the next text.
    auto& nextGo = GameObject::CreateWith<RectTransform>("Next", &canvas->transform());
    static_cast<RectTransform&>(nextGo.transform()).SetSizeDelta({400, 400});
    auto& next = nextGo.AddComponent<UIText>();
    next.SetFontSize(20.0f);
    next.SetText("ignored while linked");
    t.SetOverflowMode(TextOverflowMode::Linked);
    t.SetLinkedTextComponent(&next);
    int first = t.textInfo().characterCount;
    EXPECT_EQ(next.textInfo().characterCount, all - first);
    EXPECT_EQ(next.textInfo().characterInfo[0].parsedIndex, first);
    EXPECT_EQ(Visible(t) + Visible(next), "onetwothreefourfivesixseveneightnineteneleventwelve");
    // A loop is refused.
    LogCapture log;
    next.SetLinkedTextComponent(&t);
    EXPECT_EQ(next.linkedTextComponent(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "loop"));
}

TEST_F(RichText, AutoSizeFindsTheLargestSizeThatFits) {
    UIText& t = MakeText("Fit me in the box please", {200, 60});
    t.SetEnableAutoSizing(true);
    t.SetFontSizeMin(8);
    t.SetFontSizeMax(60);
    float size = t.textInfo().fontSize;
    EXPECT_GT(size, 8.0f);
    EXPECT_LT(size, 60.0f);
    EXPECT_FALSE(t.isTextOverflowing());
    // A little larger would not fit.
    UIText& probe = MakeText("Fit me in the box please", {200, 60}, size + 0.5f);
    EXPECT_TRUE(probe.isTextOverflowing());
    static_cast<RectTransform&>(t.transform()).SetSizeDelta({400, 120});
    EXPECT_GT(t.textInfo().fontSize, size);  // a larger box, a larger text
    static_cast<RectTransform&>(t.transform()).SetSizeDelta({5, 2});
    EXPECT_EQ(t.textInfo().fontSize, 8.0f);  // nothing fits: the minimum
}

TEST_F(RichText, LineHeightTagAndSizesSetTheLines) {
    UIText& t = MakeText("a\nb\nc");
    const TextInfo& info = t.textInfo();
    ASSERT_EQ(info.lineCount, 3);
    float natural = info.lineInfo[0].baseline - info.lineInfo[1].baseline;
    EXPECT_GT(natural, 20.0f);  // more than the em: the font's line gap counts
    t.SetText("<line-height=50>a\nb</line-height>\nc");
    EXPECT_NEAR(t.textInfo().lineInfo[0].baseline - t.textInfo().lineInfo[1].baseline, 50.0f, 0.01f);
    // The line break after the closing tag is back to the font's own height.
    EXPECT_NEAR(t.textInfo().lineInfo[1].baseline - t.textInfo().lineInfo[2].baseline, natural, 0.01f);
    t.SetText("<line-height=200%>a\nb");
    EXPECT_NEAR(t.textInfo().lineInfo[0].baseline - t.textInfo().lineInfo[1].baseline, 2.0f * natural, 0.01f);
    t.SetText("a<size=40>B</size>c");
    EXPECT_FLOAT_EQ(t.textInfo().characterInfo[1].pointSize, 40.0f);
    EXPECT_FLOAT_EQ(t.textInfo().characterInfo[2].pointSize, 20.0f);
    EXPECT_GT(t.textInfo().characterInfo[1].topRight.y, t.textInfo().characterInfo[0].topRight.y);
}

TEST_F(RichText, GlyphQuadsCarryColourImagesAndUnderlines) {
    UIText& t = MakeText("<color=#FF000080>Hi</color> <u>you</u>");
    t.SetColor(Color(1, 1, 1, 0.5f));
    const auto& quads = t.GetGlyphQuads(2.0f);
    // "H", "i", "y", "o", "u" and one underline bar.
    int glyphs = 0, bars = 0;
    for (const auto& q : quads) {
        if (q.glyph) {
            ++glyphs;
            EXPECT_EQ(static_cast<int>(q.glyph->alpha.size()), q.glyph->width * q.glyph->height);
            EXPECT_GT(q.rect.width, 0.0f);
        } else if (!q.sprite) {
            ++bars;
        }
    }
    EXPECT_EQ(glyphs, 5);
    EXPECT_EQ(bars, 1);
    const GlyphQuad& h = quads[0];
    EXPECT_EQ(t.textInfo().characterInfo[h.characterIndex].character, U'H');
    EXPECT_NEAR(h.color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(h.color.g, 0.0f, 1e-3f);
    EXPECT_NEAR(h.color.a, 0.5f, 0.01f);  // the tag's alpha, limited by the text's
    // Images are rasterised for the scale asked: twice the pixels per unit, twice the image.
    int rows2 = h.glyph->height;
    const GlyphQuad& h4 = t.GetGlyphQuads(4.0f)[0];
    EXPECT_NEAR(h4.glyph->height, rows2 * 2, 2);
    EXPECT_NEAR(h4.rect.height, h.rect.height, 0.6f);  // the same place in local units
    // Canvas groups fade the quads; hidden characters have none.
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    EXPECT_NEAR(t.GetGlyphQuads(4.0f)[0].color.a, 0.25f, 0.01f);
    t.SetMaxVisibleCharacters(2);
    EXPECT_EQ(t.GetGlyphQuads(4.0f).size(), 2u);
}

TEST_F(RichText, SpriteTagsDrawPicturesOfTheSpriteAsset) {
    auto tex = std::make_shared<Texture2D>(32, 16);
    auto asset = std::make_shared<TextSpriteAsset>();
    asset->name = "Icons";
    asset->sprites.push_back({"heart", Sprite::Create(tex, Rect(0, 0, 32, 16))});
    UIText& t = MakeText("I <sprite name=\"heart\"> you <sprite=0><sprite=7>");
    t.SetSpriteAsset(asset);
    LogCapture log;
    const TextInfo& info = t.textInfo();
    EXPECT_EQ(info.spriteCount, 3);
    int shown = 0;
    for (const auto& q : t.GetGlyphQuads(1.0f)) {
        if (!q.sprite) continue;
        ++shown;
        EXPECT_NEAR(q.rect.width, q.rect.height * 2.0f, 0.01f);  // the sprite's shape
    }
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(log.Contains(LogType::Warning, "index 7"));
}

TEST_F(RichText, WorldTextUsesATenthOfAUnitPerPointAndMaterialsByName) {
    auto& go = GameObject::Create("Title");
    go.transform().SetPosition({10, 0, 0});
    auto& world = go.AddComponent<WorldText>();
    world.SetFontSize(20.0f);
    world.SetText("Moments");
    UIText& ui = MakeText("Moments");
    EXPECT_NEAR(world.textBounds().size().x, ui.textBounds().size().x * 0.1f, 1e-3f);
    Bounds b = world.bounds();
    EXPECT_NEAR(b.center.x, 10.0f + world.textBounds().center.x, 1e-3f);
    world.SetColor(Color(0, 0, 1, 0.25f));
    EXPECT_FLOAT_EQ(world.alpha(), 0.25f);
    world.SetAlpha(1.0f);
    EXPECT_EQ(world.color(), Color::blue());
    // Font and material by name.
    world.SetFontByName("Noto Sans CJK JP");
    EXPECT_EQ(world.font()->familyName(), "Noto Sans CJK JP");
    EXPECT_EQ(world.fontSharedMaterial(), world.font()->material());
    auto style = world.font()->AddMaterial("Noto Sans CJK JP Glow");
    EXPECT_TRUE(world.SetFontMaterialByName("Noto Sans CJK JP Glow"));
    EXPECT_EQ(world.fontSharedMaterial(), style);
    LogCapture log;
    EXPECT_FALSE(world.SetFontMaterialByName("Missing"));
    EXPECT_EQ(world.fontSharedMaterial(), style);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Missing"));
    world.SetFont(nullptr);
    EXPECT_EQ(world.font(), FontAsset::Default());
}

// Monospace cells: "<mspace=0.35em>" + digits (a counter) keeps every digit the same width, in
// ems of the character's size or in points; the plain text is kept for reading back.
TEST_F(RichText, MonospaceTagGivesEveryCharacterTheSameCell) {
    struct Case {
        const char* text;
        float cell;  // expected distance between pens, canvas units (20 point text)
    };
    const Case cases[] = {{"<mspace=0.35em>1141</mspace>", 7.0f},
                          {"<mspace=.7em>1141", 14.0f},  // left open: to the end
                          {"<mspace=12>1141</mspace>", 12.0f},
                          {"<mspace=\"10px\">1141</mspace>", 10.0f}};
    for (const auto& c : cases) {
        UIText& t = MakeText(c.text);
        EXPECT_EQ(Visible(t), "1141") << c.text;
        const auto& info = t.textInfo().characterInfo;
        ASSERT_EQ(info.size(), 4u) << c.text;
        for (int i = 1; i < 4; ++i)
            EXPECT_NEAR(info[i].origin.x - info[i - 1].origin.x, c.cell, 1e-3f) << c.text << " at " << i;
        EXPECT_NEAR(info[3].xAdvance - info[0].origin.x, 4 * c.cell, 1e-3f) << c.text;
    }
    // After the closing tag characters take their own advances again; a bad value is text.
    UIText& t = MakeText("<mspace=1em>1</mspace>11");
    const auto& info = t.textInfo().characterInfo;
    EXPECT_NEAR(info[1].origin.x - info[0].origin.x, 20.0f, 1e-3f);
    EXPECT_LT(info[2].origin.x - info[1].origin.x, 20.0f);
    EXPECT_EQ(StripRichText("<mspace=wide>1"), "<mspace=wide>1");
}

TEST_F(RichText, UnclosedColourAndUnderlineSwitchedOnAndOff) {
    LogCapture capture;
    UIText& t = MakeText("<color=#00FF00>green to the end <b>and bold");
    const auto& info = t.textInfo().characterInfo;
    ASSERT_FALSE(info.empty());
    EXPECT_NEAR(info.back().color.g, 1.0f, 1e-3f);
    EXPECT_NEAR(info.back().color.r, 0.0f, 1e-3f);
    EXPECT_EQ(info.back().style, FontStyle::Bold);
    EXPECT_FALSE(t.GetGlyphQuads(1.0f).empty());
    EXPECT_TRUE(capture.Lines().empty());
    // Underline on then off in the middle of other styles leaves them as they were.
    t.SetText("<i>a<u>b</u>c</i>");
    const auto& styled = t.textInfo().characterInfo;
    ASSERT_EQ(styled.size(), 3u);
    EXPECT_EQ((std::vector<bool>{styled[0].underline, styled[1].underline, styled[2].underline}),
              (std::vector<bool>{false, true, false}));
    for (const auto& c : styled) EXPECT_EQ(c.style, FontStyle::Italic);
}

// The underline flag of the whole text added and taken away with the other flags kept, and the
// laid-out character table: per character its code and four corners, which a forced rebuild
// lays out again after a change the text cannot see.
TEST_F(RichText, FontStyleFlagsAndTheCharacterTable) {
    UIText& t = MakeText("a<b>b</b>");
    t.SetFontStyle(FontStyles::Italic);
    t.SetFontStyle(t.fontStyle() | FontStyles::Underline);
    EXPECT_TRUE(HasStyle(t.fontStyle(), FontStyles::Italic));
    const auto& on = t.textInfo().characterInfo;
    ASSERT_EQ(on.size(), 2u);
    EXPECT_TRUE(on[0].underline && on[1].underline);
    EXPECT_EQ(on[0].style, FontStyle::Italic);
    EXPECT_EQ(on[1].style, FontStyle::BoldItalic);  // the tag's bold is kept too
    t.SetFontStyle(t.fontStyle() & ~FontStyles::Underline);
    EXPECT_EQ(t.fontStyle(), FontStyles::Italic);
    const auto& off = t.textInfo().characterInfo;
    EXPECT_FALSE(off[0].underline || off[1].underline);
    EXPECT_EQ(off[1].style, FontStyle::BoldItalic);

    t.SetFontStyle(FontStyles::Normal);
    t.SetText("Hi");
    const auto& info = t.textInfo().characterInfo;
    ASSERT_EQ(info.size(), 2u);
    for (const auto& c : info) {
        EXPECT_EQ(c.topLeft, Vector2(c.bottomLeft.x, c.topRight.y));
        EXPECT_EQ(c.bottomRight, Vector2(c.topRight.x, c.bottomLeft.y));
        EXPECT_LT(c.bottomLeft.x, c.bottomRight.x);
        EXPECT_LT(c.bottomLeft.y, c.topLeft.y);
    }
    EXPECT_EQ(info[0].character, U'H');
    EXPECT_EQ(info[1].character, U'i');
    EXPECT_NEAR(info[1].bottomLeft.x, info[0].bottomRight.x, 1e-3f);
    // A resized rectangle is seen at once; a forced rebuild lays out even when nothing says so.
    const float before = info[0].bottomLeft.x;
    t.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Top);
    t.ForceMeshUpdate();
    EXPECT_GT(t.textInfo().characterInfo[0].bottomLeft.x, before);
}
