#pragma once
// Fonts: installed families found through fontconfig, shaped with HarfBuzz, rasterised with
// FreeType.
//
// A FontAsset is a named font: a family (or a file) with its four style faces, a list of
// fallback fonts searched for characters it lacks, and its materials. The default font is
// "DejaVu Sans" (Latin, Greek, Cyrillic) with "Noto Sans CJK SC" as its fallback, so Chinese,
// Japanese and Korean text shapes with the CJK font. Load(name) gives a registered asset, or
// the installed family of that name; a family that is not installed is an error naming it,
// and the default font stands in (registered under that name, so the error shows once).
//
// Faces. Bold and italic use the family's own bold and italic faces when they are installed;
// otherwise the regular face is emboldened or slanted when glyphs are rasterised (a synthetic
// bold face also advances 1/28 em further). Metrics are the font's own, in ems (design units
// divided by units per em), so layout does not depend on the size glyphs are drawn at.
//
// Glyph cache. Each face keeps the glyph images it has rasterised, per pixel size (pixels per
// em). An image, once made, stays at the same address for the rest of the run, so quads may
// point at it. Sizes above kMaxPixelSize are rasterised at that size; a glyph of a damaged font
// spanning more than kMaxGlyphEms ems gives an empty image (one warning per face).
//
// Main thread only. Faces and registered assets live for the whole process.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// Coverage of one glyph at one pixel size: 8-bit alpha, rows top first, `width` bytes a row.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen position to the image's left column
    int top = 0;   // pixels from the baseline up to the image's top row
    std::vector<uint8_t> alpha;
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return width == 0 || height == 0; }
};

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class FontFace {
public:
    static constexpr int kMaxPixelSize = 512;
    // A glyph whose outline spans more than this many ems (plus a margin) is not rasterised.
    static constexpr int kMaxGlyphEms = 8;

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int faceIndex() const { return index_; }
    const std::string& familyName() const { return family_; }
    const std::string& styleName() const { return style_; }
    bool syntheticBold() const { return syntheticBold_; }
    bool syntheticItalic() const { return syntheticItalic_; }
    int unitsPerEm() const { return unitsPerEm_; }

    // In ems: the ascender above the baseline (positive), the descender (negative), the
    // distance between two baselines, and the underline's centre (negative: below the
    // baseline) and thickness.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    float underlinePosition() const { return underlinePosition_; }
    float underlineThickness() const { return underlineThickness_; }

    // The glyph for a character; 0 when the face has none.
    uint32_t GlyphIndex(char32_t cp) const;
    // The horizontal advance of a glyph, in ems (the synthetic bold's extra included).
    float GlyphAdvance(uint32_t glyph) const;
    // Extra advance of every glyph of a synthetic bold face, in ems.
    float extraAdvance() const { return syntheticBold_ ? kBoldAdvance : 0.0f; }
    // The HarfBuzz font, scaled to design units.
    hb_font_t* shapingFont() const { return hbFont_; }

    // The glyph's image at `pixelSize` pixels per em (clamped to 1..kMaxPixelSize), made on
    // first use. A glyph FreeType cannot render gives an empty image.
    const GlyphBitmap& Glyph(uint32_t glyph, int pixelSize);
    size_t cachedGlyphCount() const { return cache_.size(); }

private:
    friend class FontLibrary;
    static constexpr float kBoldAdvance = 1.0f / 28.0f;
    FontFace() = default;

    std::string path_;
    int index_ = 0;
    std::string family_;
    std::string style_;
    bool syntheticBold_ = false;
    bool syntheticItalic_ = false;
    int unitsPerEm_ = 1000;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
    float underlinePosition_ = -0.1f, underlineThickness_ = 0.05f;
    FT_FaceRec_* ftFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int ftPixelSize_ = 0;  // the size FreeType is set to now
    bool warnedOversized_ = false;
    std::unordered_map<uint64_t, std::unique_ptr<GlyphBitmap>> cache_;
};

class FontAsset : public Asset {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr const char* kCjkFamily = "Noto Sans CJK SC";

    // A registered asset of that name, else the installed family of that name (then
    // registered). A family that is not installed logs an error naming it and gives the
    // default font.
    static std::shared_ptr<FontAsset> Load(std::string_view name);
    // A registered asset, or null.
    static std::shared_ptr<FontAsset> Find(std::string_view name);
    // Registers under the asset's name, or under another name (an alias).
    static void Register(const std::shared_ptr<FontAsset>& asset);
    static void Register(std::string_view name, const std::shared_ptr<FontAsset>& asset);
    // "DejaVu Sans" with "Noto Sans CJK SC" as fallback. Throws std::runtime_error when
    // DejaVu Sans is not installed (scripts/install-deps installs it).
    static std::shared_ptr<FontAsset> Default();
    // A font from a file (a face of a collection by index); its bold and italic are synthetic.
    // Throws std::runtime_error naming the file when FreeType cannot read it, or when it is not
    // a regular file or is over 128 MiB (it is read whole through FileRead).
    static std::shared_ptr<FontAsset> FromFile(std::string name, const std::string& path, int faceIndex = 0);

    const std::string& familyName() const { return family_; }
    // The face of a style (made on first use; never null).
    FontFace& face(FontStyle style = FontStyle::Normal) const;

    // Searched in order, depth first, for characters this font has no glyph for.
    std::vector<std::shared_ptr<FontAsset>> fallbackFonts;
    // Whether this font (and, when asked, one of its fallbacks) has the character.
    bool HasCharacter(char32_t cp, bool searchFallbacks = false) const;
    // The face that draws the character in that style: this font's, else the first fallback's
    // that has it; null when none has it.
    FontFace* FaceFor(char32_t cp, FontStyle style) const;

    // Materials: the default one ("<name> Material", shader "Text/Bitmap" whose "_FaceColor"
    // tints every glyph) and named presets.
    const std::shared_ptr<Material>& material() const { return materials_.front(); }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    // The material of that name among this font's; null when there is none.
    std::shared_ptr<Material> FindMaterial(std::string_view name) const;
    // Adds a copy of the default material under `name` (or returns the one of that name).
    std::shared_ptr<Material> AddMaterial(const std::string& name);
    // Adds a material (replacing one of the same name).
    void AddMaterial(const std::shared_ptr<Material>& material);

    // The shader of font materials.
    static std::shared_ptr<Shader> TextShader();

private:
    FontAsset() = default;
    static std::shared_ptr<FontAsset> MakeFromFamily(const std::string& name, const std::string& family);
    FontFace* FaceForImpl(char32_t cp, FontStyle style, int depth) const;

    std::string family_;
    std::string filePath_;  // set for a font made from a file
    int fileIndex_ = 0;
    mutable std::array<FontFace*, 4> faces_{};
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
