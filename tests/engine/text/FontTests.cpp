#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

float Width(const char* text, float size = 20.0f, const std::shared_ptr<FontAsset>& font = FontAsset::Default()) {
    ShapedText shaped;
    shaped.Shape(text, true, *font, nullptr);
    TextLayoutSettings s;
    s.fontSize = size;
    return MeasureText(shaped, s, 0.0f).x;
}

}  // namespace

TEST(Fonts, TheDefaultFontIsDejaVuWithTheCjkFontBehindIt) {
    auto font = FontAsset::Default();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    EXPECT_EQ(FontAsset::Load("DejaVu Sans"), font);
    ASSERT_FALSE(font->fallbackFonts.empty());
    EXPECT_EQ(font->fallbackFonts.front()->familyName(), "Noto Sans CJK SC");
    const FontFace& face = font->face();
    EXPECT_GT(face.ascender(), 0.5f);
    EXPECT_LT(face.descender(), 0.0f);
    EXPECT_GE(face.lineHeight(), face.ascender() - face.descender());
    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_FALSE(font->HasCharacter(U'你'));
    EXPECT_TRUE(font->HasCharacter(U'你', true));
}

TEST(Fonts, WidthsComeFromTheFontsOwnMetrics) {
    EXPECT_LT(Width("abc"), Width("abcd"));
    EXPECT_LT(Width("iiii"), Width("WWWW"));  // proportional, not one width for all
    EXPECT_NEAR(Width("abcd", 40.0f), 2.0f * Width("abcd", 20.0f), 1e-3f);  // sizes scale exactly
    EXPECT_EQ(Width(""), 0.0f);
    // The bold face is the family's own and sets wider.
    EXPECT_LT(Width("Moments"), Width("<b>Moments</b>"));
    const FontFace& bold = FontAsset::Default()->face(FontStyle::Bold);
    EXPECT_FALSE(bold.syntheticBold());
    EXPECT_NE(bold.path(), FontAsset::Default()->face().path());
}

TEST(Fonts, ChineseJapaneseAndKoreanShapeWithTheCjkFontWithNoMissingGlyphs) {
    for (const char* text : {"你好，世界", "こんにちは", "안녕하세요"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        ShapedText shaped;
        shaped.Shape(text, true, *FontAsset::Default(), nullptr);
        EXPECT_EQ(shaped.missingGlyphCount, 0);
        ASSERT_FALSE(shaped.characters.empty());
        for (const auto& c : shaped.characters) {
            ASSERT_NE(c.face, nullptr);
            EXPECT_EQ(c.face->familyName(), "Noto Sans CJK SC");
            EXPECT_NE(c.glyph, 0u);
            EXPECT_GT(c.advance, 0.5f);  // full-width characters are close to an em wide
        }
        EXPECT_EQ(log.Count(LogType::Warning), 0u);
    }
    // A mixed line keeps Latin in DejaVu and Chinese in the CJK font.
    ShapedText mixed;
    mixed.Shape("Adam 说", true, *FontAsset::Default(), nullptr);
    EXPECT_EQ(mixed.characters[0].face->familyName(), "DejaVu Sans");
    EXPECT_EQ(mixed.characters[5].face->familyName(), "Noto Sans CJK SC");
}

TEST(Fonts, AMissingFontIsAnErrorNamingItAndDejaVuStandsIn) {
    LogCapture log;
    auto font = FontAsset::Load("Nonexistent Typeface 42");
    EXPECT_EQ(font, FontAsset::Default());
    EXPECT_TRUE(log.Contains(LogType::Error, "Nonexistent Typeface 42"));
    EXPECT_TRUE(log.Contains(LogType::Error, "DejaVu Sans"));
    log.Clear();
    EXPECT_EQ(FontAsset::Load("Nonexistent Typeface 42"), font);  // told once
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // An installed family other than the default is found by name, with the default behind it.
    auto cjk = FontAsset::Load("Noto Sans CJK JP");
    EXPECT_EQ(cjk->familyName(), "Noto Sans CJK JP");
    EXPECT_NE(cjk, FontAsset::Default());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // A character no font has is drawn as the missing-glyph box, with a warning naming both.
    ShapedText shaped;
    shaped.Shape("\xF0\x9F\x9B\xB8", true, *FontAsset::Default(), nullptr);  // U+1F6F8
    EXPECT_EQ(shaped.missingGlyphCount, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "U+1F6F8"));
}

TEST(Fonts, GlyphImagesAreCachedPerFaceAndSize) {
    FontFace& face = FontAsset::Default()->face();
    uint32_t glyph = face.GlyphIndex(U'g');
    ASSERT_NE(glyph, 0u);
    const GlyphBitmap& small = face.Glyph(glyph, 16);
    size_t cached = face.cachedGlyphCount();
    EXPECT_EQ(&face.Glyph(glyph, 16), &small);  // the same image, not made again
    EXPECT_EQ(face.cachedGlyphCount(), cached);
    const GlyphBitmap& large = face.Glyph(glyph, 64);
    EXPECT_NE(&large, &small);
    EXPECT_GT(large.height, small.height * 3);
    EXPECT_GT(large.top, 0);                   // 'g' rises above the baseline
    EXPECT_GT(large.height, large.top);        // and hangs below it
    int ink = 0;
    for (uint8_t a : large.alpha) ink += a > 128;
    EXPECT_GT(ink, 50);
    EXPECT_TRUE(face.Glyph(face.GlyphIndex(U' '), 64).empty());
    // Sizes past the limit are rasterised at the limit.
    EXPECT_EQ(&face.Glyph(glyph, 100000), &face.Glyph(glyph, FontFace::kMaxPixelSize));
}

// A damaged font once made one glyph image of 3.5 GB. A font whose em is claimed to be tiny
// (units per em 16 instead of 2048) makes every outline 128 times too large: such glyphs are
// drawn empty with one warning, and the sound ones of other faces are untouched.
TEST(Fonts, AGlyphFarLargerThanItsSizeIsDrawnEmpty) {
    const std::string original = FontAsset::Default()->face().path();
    std::string bytes;
    {
        std::ifstream in(original, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 12u);
    auto u16 = [&](size_t at) { return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]); };
    auto u32 = [&](size_t at) { return (static_cast<size_t>(u16(at)) << 16) | u16(at + 2); };
    size_t head = 0;
    for (int t = 0, tables = u16(4); t < tables; ++t)
        if (bytes.compare(12 + 16 * t, 4, "head") == 0) head = u32(12 + 16 * t + 8);
    ASSERT_NE(head, 0u) << original << " has no head table";
    bytes[head + 18] = 0;  // unitsPerEm = 16
    bytes[head + 19] = 16;
    const std::string damaged = (std::filesystem::temp_directory_path() / ("moments-tiny-em-" + std::to_string(::getpid()) + ".ttf")).string();
    std::ofstream(damaged, std::ios::binary) << bytes;

    LogCapture log;
    auto font = FontAsset::FromFile("Damaged", damaged);
    FontFace& face = font->face();
    const uint32_t glyph = face.GlyphIndex(U'W');
    ASSERT_NE(glyph, 0u);
    EXPECT_TRUE(face.Glyph(glyph, 300).empty());
    EXPECT_TRUE(face.Glyph(face.GlyphIndex(U'M'), 300).empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "one warning for the face";
    EXPECT_TRUE(log.Contains(LogType::Warning, "Font \"" + damaged + "\": glyph " + std::to_string(glyph) + " at 300 px"));
    EXPECT_FALSE(FontAsset::Default()->face().Glyph(FontAsset::Default()->face().GlyphIndex(U'W'), 300).empty());
    std::filesystem::remove(damaged);
}

TEST(Fonts, MaterialsByName) {
    auto font = FontAsset::Load("Noto Sans CJK KR");
    ASSERT_TRUE(font->material());
    EXPECT_EQ(font->material()->name, "Noto Sans CJK KR Material");
    EXPECT_EQ(font->material()->GetColor("_FaceColor"), Color::white());
    auto outline = font->AddMaterial("Noto Sans CJK KR Outline");
    outline->SetColor("_FaceColor", Color::black());
    EXPECT_EQ(font->FindMaterial("Noto Sans CJK KR Outline"), outline);
    EXPECT_EQ(font->AddMaterial("Noto Sans CJK KR Outline"), outline);  // one of a name
    EXPECT_EQ(font->material()->GetColor("_FaceColor"), Color::white());  // a copy, not the default
    EXPECT_EQ(font->FindMaterial("nope"), nullptr);
    EXPECT_EQ(font->materials().size(), 2u);
}
