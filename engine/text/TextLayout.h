#pragma once
// Text layout: shaping a parsed rich text with its font, then placing its characters in a
// rectangle (lines, wrapping, alignment, overflow, automatic size), and the glyph quads a
// renderer draws.
//
// Units. Layout works in the text's local units (a UI text: canvas units; a world text:
// world units). A character of size S points is S x unitsPerPoint local units per em. The
// rectangle is in the same space, y up.
//
// Characters. Every character of the parsed text counts, tags excluded: letters, spaces,
// line breaks and sprites. maxVisibleCharacters hides the characters from that index on
// (they keep their places). A character is visible when it is drawn: not white space or a
// line break, below maxVisibleCharacters, inside the laid-out part of the text.
//
// Lines. A line ends at a line break, or, with word wrap and a rectangle width above zero,
// before the word that would pass the right edge (after the last space; Chinese and
// Japanese characters break anywhere; a word wider than the line breaks between characters).
// Spaces at the end of a line hang past the edge and do not count in its width. Baselines:
// the first at the line's ascender below the top; each next one the line's own height below
// (the fonts' line height, or the <line-height> in force at the line's end), at least enough
// to clear the next line's ascender.
//
// Overflow. A rectangle side of zero or less sets no limit. Overflow draws everything;
// Truncate stops before the first line that does not fit in the height (without wrap, also
// at the first character past the right edge); Ellipsis does the same and ends the last line
// with "…" (removing characters until it fits); Linked stops like Truncate and hands the rest
// to the linked text. firstOverflowCharacterIndex is the first character left out (-1: none).
//
// Automatic size: the largest base size between the minimum and the maximum (to 0.01 point)
// at which the text fits the rectangle, else the minimum. Sizes given in points by <size=N>
// do not scale.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/text/TextSpriteAsset.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextOverflowMode { Overflow, Ellipsis, Truncate, Linked };
enum class TextElementType { Character, Sprite };

struct TextCharacterInfo {
    char32_t character = 0;
    int index = 0;             // byte offset in the source text (-1 for an added "…")
    int parsedIndex = 0;       // position among the parsed text's characters
    TextElementType elementType = TextElementType::Character;
    bool isVisible = false;
    int lineNumber = 0;
    int linkIndex = -1;        // into TextInfo::linkInfo
    float pointSize = 0.0f;
    FontStyle style = FontStyle::Normal;
    bool underline = false;
    Color color = Color::white();
    // Placement, local units: the pen position on the baseline, the advance, and the box from
    // the pen to the advance and from the descender to the ascender of its font.
    Vector2 origin;
    float xAdvance = 0.0f;     // x where the next character starts
    float baseLine = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    // The four corners of its box, after layout (local units).
    Vector2 bottomLeft;
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomRight;
    // What draws it.
    FontFace* face = nullptr;
    uint32_t glyph = 0;        // 0: none (white space), or the font's missing-glyph box
    bool missingGlyph = false;
    float emSize = 0.0f;       // local units per em
    Vector2 glyphOffset;       // shaping offset, local units
    std::shared_ptr<Sprite> sprite;
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int firstVisibleCharacterIndex = -1;
    int lastVisibleCharacterIndex = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float width = 0.0f;        // from the line's start to its last non-blank character's advance
    float ascender = 0.0f;     // y of the line's top
    float descender = 0.0f;    // y of the line's bottom
    float baseline = 0.0f;
    float lineHeight = 0.0f;   // distance to the next baseline
    float x = 0.0f;            // where the line starts (after alignment)
};

struct TextLinkInfo {
    std::string linkId;
    int linkTextfirstCharacterIndex = 0;  // into characterInfo
    int linkTextLength = 0;
    const std::string& GetLinkID() const { return linkId; }
};

struct TextInfo {
    int characterCount = 0;
    int visibleCharacterCount = 0;
    int spriteCount = 0;
    int lineCount = 0;
    int linkCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextLinkInfo> linkInfo;
    float fontSize = 0.0f;               // the base size used (after automatic sizing)
    Rect textBounds;                     // around the visible characters; empty at 0,0 without any
    int firstOverflowCharacterIndex = -1;  // a parsed-character index
    bool isTextOverflowing = false;
    int missingGlyphCount = 0;

    // The link's index, or -1.
    int FindLink(std::string_view linkId) const;
    // The link whose characters (between their line's top and bottom) hold the local point, or -1.
    int FindLinkAt(const Vector2& localPoint) const;
    // The characters of a link as UTF-8.
    std::string GetLinkText(int linkIndex) const;
    void Clear();
};

// A parsed text shaped with one font; sizes apply later, so one shaping serves every size.
class ShapedText {
public:
    struct Character {
        FontFace* face = nullptr;
        uint32_t glyph = 0;
        bool missing = false;
        bool whitespace = false;
        bool breakAfter = false;
        float advance = 0.0f;  // ems
        float offsetX = 0.0f, offsetY = 0.0f;
        std::shared_ptr<Sprite> sprite;
    };
    ParsedMarkup markup;
    std::vector<Character> characters;
    const FontAsset* font = nullptr;
    int missingGlyphCount = 0;

    // Parses and shapes. A character no font has is drawn as the font's missing-glyph box
    // (a warning names the font and the character once per run of the process).
    // `baseStyle` (FontStyles bits) styles every character on top of its tags.
    void Shape(std::string_view text, bool richText, const FontAsset& font, const TextSpriteAsset* sprites,
               uint8_t baseStyle = 0);
};

// Styles of a whole text, combined as bits: text.SetFontStyle(text.fontStyle() | FontStyles::Underline)
// adds the underline keeping the others, `& ~FontStyles::Underline` takes it away.
enum class FontStyles : uint8_t { Normal = 0, Bold = 1, Italic = 2, Underline = 4 };
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr FontStyles operator~(FontStyles a) { return static_cast<FontStyles>(~static_cast<uint8_t>(a) & 7); }
constexpr bool HasStyle(FontStyles styles, FontStyles style) { return (styles & style) == style; }

struct TextLayoutSettings {
    float fontSize = 36.0f;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    float unitsPerPoint = 1.0f;
    Rect rect;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    float lineSpacing = 0.0f;       // added between lines, in hundredths of an em of the base size
    int maxVisibleCharacters = 99999;
    int firstCharacter = 0;         // a linked text starts here
    Color color = Color::white();   // a <color> tag's alpha is limited to this alpha
};

// Lays out the shaped characters from settings.firstCharacter on into `out`.
void LayoutText(const ShapedText& text, const TextLayoutSettings& settings, TextInfo& out);
// The size of the text laid out without limits: the widest line (wrapping at `width` when it
// is above zero) and the height of all lines, at the base size.
Vector2 MeasureText(const ShapedText& text, const TextLayoutSettings& settings, float width);

// One drawn rectangle of a text, in the text's local units.
struct GlyphQuad {
    Rect rect;
    Color color;
    // The glyph's coverage image (rows top first), stretched over rect; null for a sprite or a
    // solid bar (an underline).
    const GlyphBitmap* glyph = nullptr;
    // Set for a <sprite>: draw the sprite over rect.
    std::shared_ptr<Sprite> sprite;
    int characterIndex = -1;  // into TextInfo::characterInfo; -1 for an underline
};

// The quads of the visible characters, glyph images rasterised for `pixelsPerUnit` screen
// pixels per local unit; colours multiplied by `tint` (its alpha too).
void BuildGlyphQuads(const TextInfo& info, float pixelsPerUnit, const Color& tint, std::vector<GlyphQuad>& out);

}  // namespace engine
