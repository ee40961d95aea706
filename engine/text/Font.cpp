/*
 * Finds fonts by family name or by file and turns their characters into alpha bitmaps. A FontAsset
 * asks FontLibrary, one shared object, for faces and keeps plain pointers to them, while the
 * library owns the faces, the file bytes under them and the registry of named assets. A character
 * goes through FaceFor, which picks this asset or a fallback, then GlyphIndex, GlyphAdvance and
 * Glyph on the chosen face. HarfBuzz gives glyph numbers and advances, FreeType draws the image.
 * Faces must be closed before their bytes are freed, and both teardown paths keep that order.
 */
#include "engine/text/Font.h"
#include "engine/text/FontFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace engine {

namespace {

// Compares byte by byte, ignoring case. The unsigned char casts matter because tolower is
// undefined for negative values, which the bytes of UTF-8 names would give where char is signed.
bool SameFamily(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The outcome of a fontconfig search. When found is false the path is not to be used; weight and
// slant are fontconfig constants describing the face that was found, which may differ from what
// was asked.
struct FontMatch {
    bool found = false;
    std::string path;
    int index = 0;
    std::string family;  // the requested family as the match spells it
    std::string style;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

}  // namespace

// Owns FreeType, fontconfig, every open face and the registry of named assets.
class FontLibrary {
public:
    // Built on first use. If the constructor throws, the static stays uninitialised and the next
    // call tries again.
    static FontLibrary& Get() {
        static FontLibrary library;
        return library;
    }

    // Returns the face for a path, index and pair of synthetic flags, opening it on the first
    // request. The names are not part of the key, so those of the first opener stay; an empty name
    // is taken from the font itself.
    FontFace& OpenFace(const std::string& path, int index, bool bold, bool italic, const std::string& family,
                       const std::string& style) {
        // The flags make separate faces of one file: index 0 ends the key in "0" when regular and
        // in "0bi" with both styles synthetic. These faces share one entry in files_.
        std::string key = path + '\n' + std::to_string(index) + (bold ? "b" : "") + (italic ? "i" : "");
        auto it = faces_.find(key);
        if (it != faces_.end()) return *it->second;
        std::unique_ptr<FontFace> face(new FontFace());
        face->path_ = path;
        face->index_ = index;
        face->syntheticBold_ = bold;
        face->syntheticItalic_ = italic;
        // FreeType and HarfBuzz both read the face from the file's bytes, which stay in memory
        // as long as the faces, for the rest of the run. A file no face opens from is not kept.
        auto known = files_.find(path);
        FontFile fresh;
        // A newly read file stays in this local until FreeType has accepted it, so the throw below
        // frees it and files_ is left untouched.
        if (known == files_.end()) fresh = ReadFile(path);
        const FontFile& file = known != files_.end() ? known->second : fresh;
        if (FT_New_Memory_Face(ft_, file.bytes.data(), static_cast<FT_Long>(file.bytes.size()), index,
                               &face->ftFace_) != 0 ||
            !face->ftFace_)
            throw std::runtime_error("font file \"" + path + "\" (face " + std::to_string(index) +
                                     ") cannot be read");
        FT_Face ft = face->ftFace_;
        face->family_ = !family.empty() ? family : (ft->family_name ? ft->family_name : "");
        face->style_ = !style.empty() ? style : (ft->style_name ? ft->style_name : "");
        // Fonts without outlines can report 0 units per em; 1000 keeps the divisions here and in
        // GlyphAdvance defined.
        int upem = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
        face->unitsPerEm_ = upem;
        float u = static_cast<float>(upem);
        // Metrics are stored as fractions of the em, so they suit any pixel size: an ascender of
        // 1900 in a 2000-unit em becomes 0.95. The descender is normally negative, being below the
        // baseline.
        if (FT_IS_SCALABLE(ft)) {
            face->ascender_ = static_cast<float>(ft->ascender) / u;
            face->descender_ = static_cast<float>(ft->descender) / u;
            face->lineHeight_ = static_cast<float>(ft->height) / u;
            if (ft->underline_thickness > 0) {
                face->underlineThickness_ = static_cast<float>(ft->underline_thickness) / u;
                face->underlinePosition_ = static_cast<float>(ft->underline_position) / u;
            }
        }
        // A line is at least as high as the ascender and descender together, so neighbouring lines
        // do not overlap: 0.95 and -0.25 raise a line height of 1.0 to 1.2.
        if (face->lineHeight_ < face->ascender_ - face->descender_)
            face->lineHeight_ = face->ascender_ - face->descender_;

        hb_face_t* hbFace = hb_face_create(file.blob, static_cast<unsigned>(index));
        // Moving the vector hands over its buffer without relocating it, so the pointers FreeType
        // and the blob already hold stay valid. The reference named file may now refer to an
        // emptied object and must not be read after this.
        if (known == files_.end()) files_.emplace(path, std::move(fresh));
        face->hbFont_ = hb_font_create(hbFace);
        // The font holds its own reference to the HarfBuzz face, so this drops just the local one.
        hb_face_destroy(hbFace);
        // With the scale equal to the em, HarfBuzz reports advances in font units, which is what
        // GlyphAdvance divides by unitsPerEm_.
        hb_font_set_scale(face->hbFont_, upem, upem);
        FontFace& out = *face;
        faces_.emplace(std::move(key), std::move(face));
        return out;
    }

    // Asks fontconfig for the closest face and accepts it only if it carries the requested family
    // name. Weight and slant are wishes: the caller must look at the returned values to see
    // whether they were met.
    FontMatch Match(std::string_view family, int weight, int slant) {
        FontMatch m;
        FcPattern* pattern = FcPatternCreate();
        std::string name(family);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        FcPatternAddInteger(pattern, FC_SLANT, slant);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return m;
        FcChar8* value = nullptr;
        // Fontconfig substitutes another family when the requested one is not installed, so the
        // name has to be checked. A font may list several names, for instance in different
        // languages, and one match among them is enough.
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
            if (SameFamily(reinterpret_cast<const char*>(value), family)) {
                m.found = true;
                m.family = reinterpret_cast<const char*>(value);
                break;
            }
        }
        if (m.found && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
            m.path = reinterpret_cast<const char*>(value);
        } else {
            m.found = false;
        }
        // Strings obtained from the pattern belong to it, so they are copied before the pattern is
        // destroyed. A missing integer property leaves the default set in FontMatch.
        if (FcPatternGetString(match, FC_STYLE, 0, &value) == FcResultMatch) m.style = reinterpret_cast<const char*>(value);
        FcPatternGetInteger(match, FC_INDEX, 0, &m.index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &m.weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &m.slant);
        FcPatternDestroy(match);
        return m;
    }

    // The transparent std::less<> lets Find look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> registry;

    // Closes the faces opened from the file and frees its bytes, with the registered assets made from it.
    void CloseFile(const std::string& path) {
        // This has to come first: the test reads the path through each asset's face, which the
        // loop below destroys.
        std::erase_if(registry, [&](const auto& entry) { return entry.second && entry.second->face().path() == path; });
        for (auto it = faces_.begin(); it != faces_.end();) {
            if (it->second->path_ != path) {
                ++it;
                continue;
            }
            // The faces go before files_.erase, because FreeType and HarfBuzz read from those
            // bytes until they are closed.
            if (it->second->hbFont_) hb_font_destroy(it->second->hbFont_);
            if (it->second->ftFace_) FT_Done_Face(it->second->ftFace_);
            it = faces_.erase(it);
        }
        files_.erase(path);
    }

private:
    FontLibrary() {
        if (FT_Init_FreeType(&ft_) != 0) throw std::runtime_error("FreeType cannot start");
        FcInit();
    }
    ~FontLibrary() {
        // Assets go first since they point to faces, then the faces, then the bytes they read, and
        // FreeType last. The FontFace destructor does not release the two handles, so it is done
        // here and in CloseFile.
        registry.clear();
        for (auto& [key, face] : faces_) {
            if (face->hbFont_) hb_font_destroy(face->hbFont_);
            if (face->ftFace_) FT_Done_Face(face->ftFace_);
        }
        faces_.clear();
        files_.clear();
        FT_Done_FreeType(ft_);
        FcFini();
    }

    // A font file is outside input: read whole through FileRead, so that a pipe, a device or a
    // directory is refused at once and a huge file is not taken. The largest installed
    // collections (Noto CJK) are about 20 MB.
    static constexpr std::size_t kMaxFontFileBytes = 128u << 20;
    // Keeps a file's bytes together with the HarfBuzz blob that points into them. The destructor
    // body releases the blob before the vector member is freed.
    struct FontFile {
        std::vector<std::uint8_t> bytes;
        hb_blob_t* blob = nullptr;  // over `bytes`, whose buffer a move leaves in place

        FontFile() = default;
        // The source's blob is set to null so that it is destroyed once, by the new owner.
        FontFile(FontFile&& other) noexcept : bytes(std::move(other.bytes)), blob(std::exchange(other.blob, nullptr)) {}
        // Swapping passes the old contents to the source, whose destructor releases them.
        FontFile& operator=(FontFile&& other) noexcept {
            std::swap(bytes, other.bytes);
            std::swap(blob, other.blob);
            return *this;
        }
        ~FontFile() {
            if (blob) hb_blob_destroy(blob);
        }
    };

    static FontFile ReadFile(const std::string& path) {
        FontFile file;
        std::string why;
        if (!FileRead::Whole(path, kMaxFontFileBytes, file.bytes, why))
            throw std::runtime_error("font file \"" + path + "\" cannot be read: " + why);
        if (file.bytes.empty()) throw std::runtime_error("font file \"" + path + "\" cannot be read: it is empty");
        // Read-only mode makes the blob refer to the vector's buffer without copying it, and the
        // null callback leaves ownership of the bytes with the vector.
        file.blob = hb_blob_create_or_fail(reinterpret_cast<const char*>(file.bytes.data()),
                                           static_cast<unsigned>(file.bytes.size()), HB_MEMORY_MODE_READONLY,
                                           nullptr, nullptr);
        if (!file.blob) throw std::runtime_error("font file \"" + path + "\" cannot be read");
        return file;
    }

    FT_Library ft_ = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FontFile> files_;
};

// ---------------------------------------------------------------- FontFace

FontFace::~FontFace() = default;

// Returns 0, the font's missing-glyph slot, when the character is not covered; HasCharacter and
// FaceForImpl rely on that value.
uint32_t FontFace::GlyphIndex(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, cp, &glyph)) return 0;
    return glyph;
}

// The result is in ems, to be multiplied by the font size: 1200 units in a 2000-unit em give 0.6,
// plus extraAdvance().
float FontFace::GlyphAdvance(uint32_t glyph) const {
    return static_cast<float>(hb_font_get_glyph_h_advance(hbFont_, glyph)) / static_cast<float>(unitsPerEm_) +
           extraAdvance();
}

// Returns the image from the cache, drawing it on first request. A glyph that cannot be loaded or
// drawn is cached as an empty bitmap, so the failure is not repeated at that size.
const GlyphBitmap& FontFace::Glyph(uint32_t glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The size fills the upper 32 bits and the glyph the lower 32, so no two pairs collide: size
    // 32 and glyph 5 give 0x2000000005.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto it = cache_.find(key);
    if (it != cache_.end()) return *it->second;
    auto bitmap = std::make_unique<GlyphBitmap>();
    FT_Face ft = ftFace_;
    bool ok = true;
    if (ftPixelSize_ != pixelSize) {
        ok = FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) == 0;
        // After a failure the stored size is 0, which no clamped size equals, so the next uncached
        // glyph sets the size again.
        ftPixelSize_ = ok ? pixelSize : 0;
    }
    if (ok) {
        if (syntheticItalic_) {
            // The matrix is in 16.16 fixed point, where 0x10000 is 1. It adds 0.21 of the height
            // to x, so a point 100 pixels above the baseline moves 21 to the right. The transform
            // stays set on the face, hence the reset in the other branch.
            FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.21 * 0x10000), 0, 0x10000};
            FT_Set_Transform(ft, &shear, nullptr);
        } else {
            FT_Set_Transform(ft, nullptr, nullptr);
        }
        // Embedded bitmaps are ignored, because the shear and the emboldening work on outlines.
        ok = FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0;
    }
    if (ok && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A damaged font can hold a glyph many times its em: its image would take gigabytes.
        // Such a glyph is drawn empty.
        FT_BBox box;
        FT_Outline_Get_CBox(&ft->glyph->outline, &box);
        // The box is in 1/64 pixel, so 2560 units are 40 pixels. The limit grows with the size,
        // and the extra 64 pixels leave room at small sizes. The check must precede
        // FT_Render_Glyph, which allocates the image.
        const long long limit = static_cast<long long>(kMaxGlyphEms) * pixelSize + 64;
        const long long width = (static_cast<long long>(box.xMax) - box.xMin) / 64;
        const long long height = (static_cast<long long>(box.yMax) - box.yMin) / 64;
        if (width > limit || height > limit) {
            ok = false;
            if (!warnedOversized_) {
                warnedOversized_ = true;
                Log::Warning("Font \"" + path_ + "\": glyph " + std::to_string(glyph) + " at " + std::to_string(pixelSize) +
                             " px would be " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels, far larger than its size; such glyphs are drawn empty");
            }
        }
    }
    if (ok) {
        FT_GlyphSlot slot = ft->glyph;
        if (syntheticBold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The strength is in 1/64 pixel and scales with the size. Half of it is used
            // vertically, so strokes thicken more in width than in height.
            FT_Pos strength = static_cast<FT_Pos>(pixelSize * 64 * kBoldAdvance);
            FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& b = slot->bitmap;
            bitmap->width = static_cast<int>(b.width);
            bitmap->height = static_cast<int>(b.rows);
            bitmap->left = slot->bitmap_left;
            bitmap->top = slot->bitmap_top;
            bitmap->alpha.resize(static_cast<size_t>(bitmap->width) * bitmap->height);
            for (int y = 0; y < bitmap->height; ++y) {
                // Rows are copied top to bottom without padding. A negative pitch means the bottom
                // row comes first in memory: with 3 rows and a pitch of -4, row 0 is at byte 8 and
                // row 2 at byte 0.
                const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                                        : b.buffer + static_cast<ptrdiff_t>(b.rows - 1 - y) * -b.pitch;
                std::copy(row, row + bitmap->width, bitmap->alpha.begin() + static_cast<ptrdiff_t>(y) * bitmap->width);
            }
        }
    }
    // The bitmap is held by pointer, so this reference stays good after the move and while the
    // cache grows.
    const GlyphBitmap& out = *bitmap;
    cache_.emplace(key, std::move(bitmap));
    return out;
}

// ---------------------------------------------------------------- FontAsset

std::shared_ptr<Shader> FontAsset::TextShader() {
    // Runs once; a shader already registered under this name takes precedence over the one built
    // here.
    static std::shared_ptr<Shader> shader = [] {
        if (auto existing = Shader::Find("Text/Bitmap")) return existing;
        ShaderProperty face;
        face.name = "_FaceColor";
        face.type = ShaderPropertyType::Color;
        face.colorValue = Color::white();
        auto s = std::make_shared<Shader>("Text/Bitmap", std::vector<ShaderProperty>{face});
        Shader::Register(s);
        return s;
    }();
    return shader;
}

// Returns null if the family is not installed. The asset is not registered here, and its empty
// filePath_ tells face() to search fontconfig for other styles.
std::shared_ptr<FontAsset> FontAsset::MakeFromFamily(const std::string& name, const std::string& family) {
    FontMatch m = FontLibrary::Get().Match(family, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN);
    if (!m.found) return nullptr;
    std::shared_ptr<FontAsset> asset(new FontAsset());
    asset->name = name;
    asset->family_ = m.family;
    asset->faces_[0] = &FontLibrary::Get().OpenFace(m.path, m.index, false, false, m.family, m.style);
    auto material = std::make_shared<Material>(TextShader());
    material->name = name + " Material";
    asset->materials_.push_back(material);
    return asset;
}

// Throws if the file cannot be opened as a font. Setting filePath_ makes face() derive bold and
// italic from this same file instead of searching installed fonts. Registration is left to the
// caller.
std::shared_ptr<FontAsset> FontAsset::FromFile(std::string name, const std::string& path, int faceIndex) {
    std::shared_ptr<FontAsset> asset(new FontAsset());
    FontFace& face = FontLibrary::Get().OpenFace(path, faceIndex, false, false, "", "");
    asset->name = std::move(name);
    asset->family_ = face.familyName();
    asset->filePath_ = path;
    asset->fileIndex_ = faceIndex;
    asset->faces_[0] = &face;
    auto material = std::make_shared<Material>(TextShader());
    material->name = asset->name + " Material";
    asset->materials_.push_back(material);
    return asset;
}

// Pointers and references to faces of this file end here, including those inside an asset still
// held elsewhere, so such holders must be finished with them first.
void CloseFontFile(const std::string& path) { FontLibrary::Get().CloseFile(path); }

std::shared_ptr<FontAsset> FontAsset::Find(std::string_view name) {
    auto& registry = FontLibrary::Get().registry;
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void FontAsset::Register(const std::shared_ptr<FontAsset>& asset) {
    if (asset) Register(asset->name, asset);
}

// Replaces an earlier entry of the same name. The name may differ from the asset's own, which Load
// uses to make an alias.
void FontAsset::Register(std::string_view name, const std::shared_ptr<FontAsset>& asset) {
    if (!asset) return;
    FontLibrary::Get().registry[std::string(name)] = asset;
}

std::shared_ptr<FontAsset> FontAsset::Default() {
    // Held weakly, so this cache does not keep the asset alive once its owners have let it go.
    static std::weak_ptr<FontAsset> cached;
    if (auto asset = cached.lock()) return asset;
    auto asset = Find(kDefaultFamily);
    if (!asset) {
        asset = MakeFromFamily(kDefaultFamily, kDefaultFamily);
        if (!asset)
            throw std::runtime_error(std::string("font \"") + kDefaultFamily +
                                     "\" is not installed (Debian package fonts-dejavu-core; run scripts/install-deps)");
        auto cjk = Find(kCjkFamily);
        if (!cjk) {
            cjk = MakeFromFamily(kCjkFamily, kCjkFamily);
            if (cjk) {
                Register(cjk);
            } else {
                Log::Error(std::string("Font \"") + kCjkFamily +
                           "\" is not installed (Debian package fonts-noto-cjk): Chinese, Japanese and Korean "
                           "characters cannot be drawn");
            }
        }
        if (cjk) asset->fallbackFonts.push_back(cjk);
        Register(asset);
    }
    cached = asset;
    return asset;
}

std::shared_ptr<FontAsset> FontAsset::Load(std::string_view name) {
    if (auto found = Find(name)) return found;
    std::string key(name);
    // The default font is obtained before the requested one because it serves both as substitute
    // and as fallback. Load therefore throws if it is not installed.
    std::shared_ptr<FontAsset> def = Default();
    if (SameFamily(name, kDefaultFamily)) return def;
    auto asset = MakeFromFamily(key, key);
    if (!asset) {
        Log::Error("Font \"" + key + "\" is not installed; \"" + kDefaultFamily + "\" is used in its place");
        // The missing name becomes an alias of the default font, so later calls return at the
        // first line without another search or log entry.
        Register(key, def);
        return def;
    }
    // Characters this family lacks come from the default font and its fallbacks.
    asset->fallbackFonts.push_back(def);
    Register(asset);
    return asset;
}

// Finds the face for a style on first use and remembers it in faces_. Bit 1 is bold and bit 2
// italic, so bold italic is slot 3. Slot 0 must already be filled, as both factory methods do.
FontFace& FontAsset::face(FontStyle style) const {
    int s = static_cast<int>(style) & 3;
    if (faces_[s]) return *faces_[s];
    FontFace& regular = *faces_[0];
    bool wantBold = (s & 1) != 0, wantItalic = (s & 2) != 0;
    auto& library = FontLibrary::Get();
    FontFace* result = nullptr;
    if (filePath_.empty()) {
        FontMatch m = library.Match(family_, wantBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                                    wantItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Semibold counts as bold and oblique as italic. If bold italic is wanted and the match is
        // bold but upright, that face is opened with only the slant synthetic.
        bool hasBold = m.found && m.weight >= FC_WEIGHT_DEMIBOLD;
        bool hasItalic = m.found && m.slant != FC_SLANT_ROMAN;
        // The installed face serves when it has one of the wanted styles; the other is synthetic.
        if ((wantBold && hasBold) || (wantItalic && hasItalic))
            result = &library.OpenFace(m.path, m.index, wantBold && !hasBold, wantItalic && !hasItalic, m.family,
                                       m.style);
    }
    // Reached for assets made from a file and for families lacking the wanted styles: the regular
    // face is reopened with those styles synthetic.
    if (!result)
        result = &library.OpenFace(regular.path(), regular.faceIndex(), wantBold, wantItalic, regular.familyName(),
                                   regular.styleName());
    faces_[s] = result;
    return *result;
}

bool FontAsset::HasCharacter(char32_t cp, bool searchFallbacks) const {
    if (faces_[0]->GlyphIndex(cp) != 0) return true;
    return searchFallbacks && FaceForImpl(cp, FontStyle::Normal, 0) != nullptr;
}

FontFace* FontAsset::FaceFor(char32_t cp, FontStyle style) const { return FaceForImpl(cp, style, 0); }

// Searches depth first, in the order of fallbackFonts. Coverage is judged by the regular face, and
// the styled face is opened only once the character is found there.
FontFace* FontAsset::FaceForImpl(char32_t cp, FontStyle style, int depth) const {
    if (faces_[0]->GlyphIndex(cp) != 0) return &face(style);
    if (depth > 8) return nullptr;  // a fallback chain that loops
    for (const auto& fallback : fallbackFonts) {
        // Skips a direct self-reference; longer loops are ended by the depth limit.
        if (!fallback || fallback.get() == this) continue;
        if (FontFace* f = fallback->FaceForImpl(cp, style, depth + 1)) return f;
    }
    return nullptr;
}

std::shared_ptr<Material> FontAsset::FindMaterial(std::string_view materialName) const {
    for (const auto& m : materials_)
        if (m->name == materialName) return m;
    return nullptr;
}

// Returns the existing material of that name unchanged, or adds a copy of material() under the new
// name.
std::shared_ptr<Material> FontAsset::AddMaterial(const std::string& materialName) {
    if (auto existing = FindMaterial(materialName)) return existing;
    auto m = std::make_shared<Material>(*material());
    m->name = materialName;
    materials_.push_back(m);
    return m;
}

void FontAsset::AddMaterial(const std::shared_ptr<Material>& m) {
    if (!m) return;
    for (auto& existing : materials_) {
        // Slots are compared by address to exempt the first entry, the material created with the
        // asset, from replacement. Other entries of the same name are swapped in place, keeping
        // their position.
        if (existing->name == m->name && &existing != &materials_.front()) {
            existing = m;
            return;
        }
    }
    materials_.push_back(m);
}

}  // namespace engine
