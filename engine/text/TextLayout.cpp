/*
 * Turns marked-up text into shaped characters, then into placed lines and characters, then into
 * rectangles to draw. ShapedText::Shape parses the tags, picks a face for the characters and runs
 * HarfBuzz, leaving advances in ems so that one shaping serves any font size. MeasureText and
 * LayoutText break that result into lines through BreakLines, sharing one static set of working
 * arrays that the next call overwrites. BuildGlyphQuads reads nothing but the finished TextInfo,
 * so the order is Shape, LayoutText, BuildGlyphQuads. Character indices refer to the parsed text
 * without tags, and y points up, so baselines fall from zero into negative values.
 */
#include "engine/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Tolerance in local units, added to the limit in width and height tests, so that text exactly as
// wide as its rectangle does not wrap or overflow through rounding.
constexpr float kEpsilon = 0.001f;
constexpr char32_t kEllipsis = 0x2026;

// Whitespace here draws nothing, adds nothing to a line's width when it trails, and cannot trigger
// a wrap. The no-break space (0x00A0) is included for those reasons, and Shape excludes it
// separately from the places where a line may break.
bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables (0xAC00 to 0xD7A3) lie outside these ranges, so Korean text wraps at its
    // spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The cast relies on FontStyle being numbered as bits: 1 bold, 2 italic, 3 both.
FontStyle StyleOf(const MarkupCharacter& c) {
    return static_cast<FontStyle>((c.bold ? 1 : 0) | (c.italic ? 2 : 0));
}

// The keys are kept for the whole run. Shape runs again when a text changes, and without this a
// missing glyph would log on each change.
void WarnOnce(const std::string& key, const std::string& text) {
    static std::set<std::string> seen;
    if (seen.insert(key).second) Log::Warning(text);
}

// Pads to at least four hex digits, so 0x41 gives "U+0041". The longest result, eight digits,
// still fits the buffer with its terminator.
std::string CodePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

const hb_feature_t* ShapingFeatures(unsigned& count) {
    // One glyph per character (no ligatures), so every character keeps its own box; kerning stays.
    static hb_feature_t features[2];
    // The initialiser of a function-local static runs once, so the features are parsed on the
    // first call and later calls return the same array. The -1 tells HarfBuzz that the string is
    // null-terminated.
    static bool made = [] {
        hb_feature_from_string("-liga", -1, &features[0]);
        hb_feature_from_string("-clig", -1, &features[1]);
        return true;
    }();
    (void)made;
    count = 2;
    return features;
}

// A line owns the line break that ends it, so end may point just past a newline. BreakLines
// creates no line without characters, but a cut in LayoutText can shorten one to nothing.
struct Line {
    int start = 0, end = 0;  // [start, end) of parsed characters
    float width = 0.0f;
    float ascender = 0.0f, descender = 0.0f;
    float height = 0.0f;     // distance to the next baseline
    bool fixedHeight = false;
    float baseline = 0.0f;   // relative to the top of the block
};

// Per-layout working arrays, reused between layouts.
struct Scratch {
    // The first three arrays are indexed by parsed character. Entries before the layout's first
    // character are not written and may hold values from an earlier text.
    std::vector<float> size;     // local units per em
    std::vector<float> advance;  // local units
    std::vector<float> pen;      // x from the line's start
    std::vector<Line> lines;
    std::vector<int> linkMap;
};

// The one instance is shared by all texts, so a result in it is good only until the next
// BreakLines call, and two layouts must not overlap.
Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// Applies the size tags to the base size in points, then converts to local units. With base 36,
// scale 0.5 and add 4 the size is 22 points. A negative result becomes 0, so the character takes
// no room.
float CharSize(const MarkupCharacter& m, float base, float unitsPerPoint) {
    float s = base * m.sizeScale + m.sizeAdd;
    return (s > 0.0f ? s : 0.0f) * unitsPerPoint;
}

// The width of the widest line without trailing whitespace, and the distance from the top of the
// block to the last line's descender.
struct Measure {
    float maxWidth = 0.0f;
    float height = 0.0f;
};

// Breaks [first, n) into lines at `base` size and places the baselines.
Measure BreakLines(const ShapedText& text, const TextLayoutSettings& s, float base, float wrapWidth, Scratch& sc) {
    const auto& chars = text.characters;
    const auto& marks = text.markup.characters;
    const int n = static_cast<int>(chars.size());
    // A continuing text may start at or past the end of the characters; clamping then gives no
    // lines instead of reading out of range.
    const int first = std::clamp(s.firstCharacter, 0, n);
    sc.size.resize(n);
    sc.advance.resize(n);
    sc.pen.resize(n);
    sc.lines.clear();
    for (int i = first; i < n; ++i) {
        sc.size[i] = CharSize(marks[i], base, s.unitsPerPoint);
        sc.advance[i] = chars[i].advance * sc.size[i];
        // A monospace tag replaces the shaped advance. Its value is in ems of this character or in
        // points: 0.5 em at size 20 gives a cell of 10 units.
        if (marks[i].monospace > 0.0f)
            sc.advance[i] = marks[i].monospace * (marks[i].monospaceEm ? sc.size[i] : s.unitsPerPoint);
    }
    const bool wrap = wrapWidth > 0.0f;
    int lineStart = first;
    // The last character in the current line after which a break is allowed, or -1 while there is
    // none.
    int lastBreak = -1;
    float x = 0.0f;
    auto push = [&](int start, int end) {
        Line line;
        line.start = start;
        line.end = end;
        sc.lines.push_back(line);
    };
    for (int i = first; i < n; ++i) {
        const char32_t code = marks[i].code;
        if (code == U'\n') {
            sc.pen[i] = x;
            push(lineStart, i + 1);
            lineStart = i + 1;
            lastBreak = -1;
            x = 0.0f;
            continue;
        }
        // Whitespace may hang past the edge instead of starting a new line. Requiring i >
        // lineStart keeps at least one character on a line, so the loop still advances when the
        // width is narrower than a single glyph.
        if (wrap && !chars[i].whitespace && i > lineStart && x + sc.advance[i] > wrapWidth + kEpsilon) {
            // Breaks after the last allowed place, or splits the word before this character when
            // there is none. With "one two", advances of 10 and a width of 50, the "w" would end
            // at 60, so the line ends after the space and "two" moves down.
            int breakAt = lastBreak >= lineStart ? lastBreak + 1 : i;
            push(lineStart, breakAt);
            lineStart = breakAt;
            lastBreak = -1;
            x = 0.0f;
            // The characters between the break and i were already placed on the old line, so their
            // pens are set again from zero. In the example "t" moves from 40 to 0, and "w" then
            // lands at 10.
            for (int k = lineStart; k < i; ++k) {
                sc.pen[k] = x;
                x += sc.advance[k];
                if (chars[k].breakAfter) lastBreak = k;
            }
        }
        sc.pen[i] = x;
        x += sc.advance[i];
        if (chars[i].breakAfter) lastBreak = i;
    }
    // Text that ends in a line break gets no empty line after it, and empty text gets no lines at
    // all.
    if (lineStart < n) push(lineStart, n);

    // Vertical metrics.
    const FontFace& primary = text.font->face();
    const float baseUnits = (base > 0.0f ? base : 0.0f) * s.unitsPerPoint;
    // Line spacing is in hundredths of an em of the base size, untouched by size tags: 50 at a
    // base of 20 units adds 10.
    const float spacing = s.lineSpacing * 0.01f * baseUnits;
    Measure m;
    for (auto& line : sc.lines) {
        float asc = 0.0f, desc = 0.0f, natural = 0.0f, width = 0.0f;
        bool any = false;
        for (int k = line.start; k < line.end; ++k) {
            const FontFace* f = chars[k].face ? chars[k].face : &primary;
            float size = sc.size[k];
            // The first character seeds the values, so they come from the fonts and not from the
            // initial zero. Newlines take part with their own face and size, which gives an empty
            // line its height.
            asc = any ? std::max(asc, f->ascender() * size) : f->ascender() * size;
            desc = any ? std::min(desc, f->descender() * size) : f->descender() * size;
            natural = std::max(natural, f->lineHeight() * size);
            any = true;
            // Trailing whitespace does not widen the line, so it shifts neither alignment nor
            // measurement. Inner spaces still count, through the pens of the characters after
            // them.
            if (!chars[k].whitespace) width = std::max(width, sc.pen[k] + sc.advance[k]);
        }
        line.ascender = asc;
        line.descender = desc;
        line.width = width;
        line.height = natural + spacing;
        // The line height tag in force at the line's last character decides for the whole line. A
        // percentage refers to the primary face at the base size: 50 percent of a line height of
        // 1.2 at 20 units gives 12.
        const MarkupCharacter& last = marks[line.end - 1];
        if (last.lineHeightMode == LineHeightMode::Points) {
            line.height = last.lineHeight * s.unitsPerPoint;
            line.fixedHeight = true;
        } else if (last.lineHeightMode == LineHeightMode::Percent) {
            line.height = last.lineHeight * 0.01f * primary.lineHeight() * baseUnits;
            line.fixedHeight = true;
        }
        m.maxWidth = std::max(m.maxWidth, width);
    }
    float baseline = 0.0f;
    for (size_t k = 0; k < sc.lines.size(); ++k) {
        Line& line = sc.lines[k];
        if (k == 0) {
            baseline = -line.ascender;
        } else {
            const Line& prev = sc.lines[k - 1];
            // The step down belongs to the previous line. A natural height grows when the next
            // line is taller: with height 24, descender -5 and a next ascender of 40 the step is
            // 45. A height fixed by a tag is used as it is, even if the lines then overlap.
            float step = prev.fixedHeight ? prev.height : std::max(prev.height, line.ascender - prev.descender);
            baseline -= step;
        }
        line.baseline = baseline;
    }
    // Both terms are normally negative: a last baseline at -40 with descender -5 gives a height of
    // 45.
    if (!sc.lines.empty()) m.height = -(sc.lines.back().baseline + sc.lines.back().descender);
    return m;
}

// A rectangle side of zero or less sets no limit on that axis. The width matters even with
// wrapping on, since a single character can be wider than the rectangle.
bool Fits(const TextLayoutSettings& s, const Scratch& sc) {
    const float w = s.rect.width, h = s.rect.height;
    for (const auto& line : sc.lines) {
        if (h > 0.0f && -(line.baseline + line.descender) > h + kEpsilon) return false;
        if (w > 0.0f && line.width > w + kEpsilon) return false;
    }
    return true;
}

// Finds the largest size that fits, by bisection. The two limits may be given in either order. The
// largest is tried first; if not even the smallest fits, that one is returned and the overflow
// mode deals with the rest.
float FitSize(const ShapedText& text, const TextLayoutSettings& s, float wrapWidth, Scratch& sc) {
    float lo = std::min(s.fontSizeMin, s.fontSizeMax), hi = std::max(s.fontSizeMin, s.fontSizeMax);
    BreakLines(text, s, hi, wrapWidth, sc);
    if (Fits(s, sc)) return hi;
    BreakLines(text, s, lo, wrapWidth, sc);
    if (!Fits(s, sc)) return lo;
    // Here lo has fitted and hi has not, and each step keeps it so. A range of 18 to 72 takes 13
    // halvings to get below 0.01. The search assumes that a smaller size fits wherever a larger
    // one does.
    while (hi - lo > 0.01f) {
        float mid = (lo + hi) * 0.5f;
        BreakLines(text, s, mid, wrapWidth, sc);
        if (Fits(s, sc)) lo = mid;
        else hi = mid;
    }
    // Rounded down, since rounding to nearest could give a size above the one that was tested.
    return std::floor(lo * 100.0f) / 100.0f;
}

}  // namespace

// ---------------------------------------------------------------- TextInfo

void TextInfo::Clear() {
    characterCount = visibleCharacterCount = spriteCount = lineCount = linkCount = 0;
    // Clearing the vectors keeps their storage, so laying out again can reuse it.
    characterInfo.clear();
    lineInfo.clear();
    linkInfo.clear();
    fontSize = 0.0f;
    textBounds = Rect();
    firstOverflowCharacterIndex = -1;
    isTextOverflowing = false;
    missingGlyphCount = 0;
}

// When several links share an id, the first one wins; -1 means there is none.
int TextInfo::FindLink(std::string_view id) const {
    for (size_t i = 0; i < linkInfo.size(); ++i)
        if (linkInfo[i].linkId == id) return static_cast<int>(i);
    return -1;
}

// The point must be in the same local space as the layout. A link that wraps over several lines
// works because its characters are tested one by one.
int TextInfo::FindLinkAt(const Vector2& p) const {
    for (size_t l = 0; l < linkInfo.size(); ++l) {
        const TextLinkInfo& link = linkInfo[l];
        for (int k = 0; k < link.linkTextLength; ++k) {
            int ci = link.linkTextfirstCharacterIndex + k;
            if (ci < 0 || ci >= static_cast<int>(characterInfo.size())) continue;
            const TextCharacterInfo& c = characterInfo[ci];
            if (c.character == U'\n') continue;
            const TextLineInfo& line = lineInfo[c.lineNumber];
            // Across, the character's own box counts; up and down, the whole line's, so a small
            // character beside a tall one can be hit anywhere in the line's height.
            if (p.x >= c.bottomLeft.x && p.x <= c.topRight.x && p.y >= line.descender && p.y <= line.ascender)
                return static_cast<int>(l);
        }
    }
    return -1;
}

// Built from the characters laid out, so a link cut by the overflow mode gives just the part that
// was kept. An index out of range gives an empty string.
std::string TextInfo::GetLinkText(int linkIndex) const {
    std::string out;
    if (linkIndex < 0 || linkIndex >= static_cast<int>(linkInfo.size())) return out;
    const TextLinkInfo& link = linkInfo[linkIndex];
    for (int k = 0; k < link.linkTextLength; ++k) {
        int ci = link.linkTextfirstCharacterIndex + k;
        if (ci >= 0 && ci < static_cast<int>(characterInfo.size())) utf8::Append(out, characterInfo[ci].character);
    }
    return out;
}

// ---------------------------------------------------------------- shaping

void ShapedText::Shape(std::string_view text, bool richText, const FontAsset& fontAsset,
                       const TextSpriteAsset* sprites, uint8_t baseStyle) {
    // A plain pointer, as are the faces stored per character, so the font asset must live as long
    // as this shaping is used.
    font = &fontAsset;
    missingGlyphCount = 0;
    ParseRichText(text, richText, markup);
    // The whole text's style is added to that of the tags and cannot remove any of it. Bit 1 is
    // bold, 2 italic, 4 underline.
    if (baseStyle != 0) {
        for (auto& m : markup.characters) {
            m.bold = m.bold || (baseStyle & 1);
            m.italic = m.italic || (baseStyle & 2);
            m.underline = m.underline || (baseStyle & 4);
        }
    }
    const auto& marks = markup.characters;
    const int n = static_cast<int>(marks.size());
    // Replaces all old entries. The advances are summed up below and must start from zero.
    characters.assign(n, Character{});
    FontFace& primary = fontAsset.face();
    for (int i = 0; i < n; ++i) {
        const MarkupCharacter& m = marks[i];
        Character& c = characters[i];
        c.whitespace = IsWhitespace(m.code);
        FontStyle style = StyleOf(m);
        if (m.sprite >= 0) {
            // A sprite still needs a face, for the ascender and descender of its box and its line.
            c.face = &fontAsset.face(style);
            const MarkupSprite& tag = markup.sprites[m.sprite];
            const TextSpriteAsset::Entry* entry = nullptr;
            // An index in the tag takes precedence over a name.
            if (sprites) entry = tag.index >= 0 ? sprites->At(tag.index) : sprites->At(sprites->FindIndex(tag.name));
            if (entry && entry->sprite && entry->sprite->rect().height > 0.0f) {
                c.sprite = entry->sprite;
                float aspect = entry->sprite->rect().width / entry->sprite->rect().height;
                // The sprite is as tall as the primary face from descender to ascender, and its
                // width follows its proportions. A 64 by 32 picture with ascender 0.9 and
                // descender -0.3 advances 2.4 em.
                c.advance = aspect * (primary.ascender() - primary.descender());
            } else {
                std::string what = tag.index >= 0 ? "index " + std::to_string(tag.index) : "\"" + tag.name + "\"";
                WarnOnce("sprite " + what + (sprites ? sprites->name : ""),
                         "Text sprite " + what + " is not in the sprite asset" +
                             (sprites ? " \"" + sprites->name + "\"" : " (no sprite asset set)") +
                             "; it is left out");
                // Treated as whitespace of zero width, the character draws nothing yet keeps its
                // index, so links and maxVisibleCharacters still count the same.
                c.whitespace = true;
            }
            continue;
        }
        if (m.code == U'\n') {
            c.face = &fontAsset.face(style);
            continue;
        }
        FontFace* face = nullptr;
        // The previous face must have the space itself; otherwise its width would come from that
        // face's missing-glyph shape.
        if (c.whitespace && i > 0 && characters[i - 1].face && characters[i - 1].face->GlyphIndex(m.code) != 0)
            face = characters[i - 1].face;  // keep runs whole across spaces
        if (!face) face = fontAsset.FaceFor(m.code, style);
        if (!face) {
            // The requested face stands in, and shaping then gives its glyph 0, so the gap in the
            // font takes up room in the text.
            face = &fontAsset.face(style);
            c.missing = true;
            ++missingGlyphCount;
            // The newline in the key keeps the font name and the number apart, so two different
            // pairs cannot form the same key.
            WarnOnce(fontAsset.name + "\n" + std::to_string(m.code),
                     "Font \"" + fontAsset.name + "\" and its fallbacks have no glyph for " + CodePointName(m.code));
        }
        c.face = face;
    }
    // Shape each run of one face between line breaks and sprites.
    hb_buffer_t* buffer = hb_buffer_create();
    unsigned featureCount = 0;
    const hb_feature_t* features = ShapingFeatures(featureCount);
    std::vector<uint32_t> codes;
    for (int start = 0; start < n;) {
        if (marks[start].code == U'\n' || marks[start].sprite >= 0) {
            ++start;
            continue;
        }
        FontFace* face = characters[start].face;
        int end = start;
        while (end < n && marks[end].code != U'\n' && marks[end].sprite < 0 && characters[end].face == face) ++end;
        codes.clear();
        for (int k = start; k < end; ++k) codes.push_back(static_cast<uint32_t>(marks[k].code));
        hb_buffer_clear_contents(buffer);
        // With UTF-32 input, HarfBuzz sets a glyph's cluster to the index in the run of the
        // character it came from. The loop below uses this to get back to characters[start +
        // cluster].
        hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
        // Clearing the buffer also resets its direction, so it is set for each run. The guess that
        // follows fills in just what is unset, the script and language. Left to right keeps glyphs
        // in parsed order, which the pens in BreakLines depend on.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->shapingFont(), buffer, features, featureCount);
        unsigned glyphCount = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &glyphCount);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &glyphCount);
        // Dividing by the units per em makes the values independent of size: an advance of 600 in
        // a face of 1000 units becomes 0.6.
        const float em = static_cast<float>(face->unitsPerEm());
        int lastCluster = -1;
        for (unsigned g = 0; g < glyphCount; ++g) {
            int cluster = static_cast<int>(info[g].cluster);
            if (cluster < 0 || cluster >= end - start) continue;
            Character& c = characters[start + cluster];
            // When one character yields several glyphs, the first gives its picture and offset,
            // while the advances of all of them add up to its width.
            if (cluster != lastCluster) {
                c.glyph = info[g].codepoint;
                c.offsetX = static_cast<float>(pos[g].x_offset) / em;
                c.offsetY = static_cast<float>(pos[g].y_offset) / em;
                lastCluster = cluster;
            }
            c.advance += static_cast<float>(pos[g].x_advance) / em + face->extraAdvance();
        }
        start = end;
    }
    hb_buffer_destroy(buffer);
    for (int i = 0; i < n; ++i) {
        Character& c = characters[i];
        // The glyph is dropped but the advance stays, so a space still moves the pen.
        if (c.whitespace) c.glyph = 0;
        // Allows a break between a Latin letter and a following character of a script without
        // spaces, although the letter alone would not permit one.
        bool nextAnywhere = i + 1 < n && BreaksAnywhere(marks[i + 1].code);
        c.breakAfter = (c.whitespace && marks[i].code != 0x00A0) || BreaksAnywhere(marks[i].code) || nextAnywhere;
    }
}

// ---------------------------------------------------------------- layout

Vector2 MeasureText(const ShapedText& text, const TextLayoutSettings& settings, float width) {
    // Without a font nothing has been shaped yet, and the size is zero. A width of 0 measures
    // unwrapped; the word wrap setting is not consulted here.
    if (!text.font) return {};
    TextLayoutSettings s = settings;
    // Measures the whole text, even for one whose settings start in the middle.
    s.firstCharacter = 0;
    // With automatic sizing the measure is taken at the largest allowed size, not at the size that
    // would fit the present rectangle.
    float base = s.autoSize ? std::max(s.fontSizeMin, s.fontSizeMax) : s.fontSize;
    Measure m = BreakLines(text, s, base, width, TheScratch());
    return {m.maxWidth, m.height};
}

void LayoutText(const ShapedText& text, const TextLayoutSettings& s, TextInfo& info) {
    info.Clear();
    if (!text.font) return;
    Scratch& sc = TheScratch();
    const auto& chars = text.characters;
    const auto& marks = text.markup.characters;
    const int n = static_cast<int>(chars.size());
    const int first = std::clamp(s.firstCharacter, 0, n);
    const bool wrap = s.wordWrap && s.rect.width > 0.0f;
    const float wrapWidth = wrap ? s.rect.width : 0.0f;

    float base = s.autoSize ? FitSize(text, s, wrapWidth, sc) : s.fontSize;
    // Needed even after FitSize, whose last trial may have used a different size than the one it
    // returned.
    BreakLines(text, s, base, wrapWidth, sc);
    info.fontSize = base;

    // Where the laid-out part ends.
    int end = n;
    bool ellipsis = false;
    float dotsAdvance = 0.0f;
    if (s.overflow != TextOverflowMode::Overflow) {
        const float w = s.rect.width, h = s.rect.height;
        size_t keep = sc.lines.size();
        for (size_t k = 0; k < sc.lines.size(); ++k) {
            // The first line whose bottom falls below the rectangle ends the text. With a height
            // of 50 and line bottoms at 24, 48 and 72, two lines stay and end is the start of the
            // third. If the first line is already too tall, nothing stays.
            if (h > 0.0f && -(sc.lines[k].baseline + sc.lines[k].descender) > h + kEpsilon) {
                keep = k;
                end = sc.lines[k].start;
                break;
            }
        }
        sc.lines.resize(keep);
        // Wrapped lines were already broken to the width. Unwrapped, the first character past the
        // right edge ends the whole text, including any lines after it. Searching just the lines
        // kept above means this can only move the end forward in the text's beginning, not past
        // the height cut.
        if (!wrap && w > 0.0f) {
            for (size_t k = 0; k < sc.lines.size(); ++k) {
                Line& line = sc.lines[k];
                int cut = -1;
                for (int i = line.start; i < line.end; ++i) {
                    if (!chars[i].whitespace && sc.pen[i] + sc.advance[i] > w + kEpsilon) {
                        cut = i;
                        break;
                    }
                }
                if (cut >= 0) {
                    end = cut;
                    line.end = cut;
                    sc.lines.resize(k + 1);
                    break;
                }
            }
        }
        if (end < n && s.overflow == TextOverflowMode::Ellipsis && !sc.lines.empty()) {
            Line& line = sc.lines.back();
            // A newline at the end of the kept line is dropped, so the dots follow the line's last
            // character.
            if (line.end > line.start && marks[line.end - 1].code == U'\n') --line.end;
            // The dots take face, size and style from the last character kept at this point, or
            // from the line's first one if the line is empty.
            const int ref = line.end > line.start ? line.end - 1 : line.start;
            FontFace* face = chars[ref].face ? chars[ref].face : &text.font->face();
            float size = sc.size[ref];
            float dots = face->GlyphAdvance(face->GlyphIndex(kEllipsis)) * size;
            // Measured again after each character removed. In a width of 100 with dots of 12, ten
            // characters of 10 shrink to eight, 92 in all. Spaces left at the end then go too, so
            // the dots touch the last word.
            auto width = [&] {
                float wdt = 0.0f;
                for (int i = line.start; i < line.end; ++i)
                    if (!chars[i].whitespace) wdt = std::max(wdt, sc.pen[i] + sc.advance[i]);
                return wdt;
            };
            while (line.end > line.start && w > 0.0f && width() + dots > w + kEpsilon) --line.end;
            while (line.end > line.start && chars[line.end - 1].whitespace) --line.end;
            // Moves back over the characters that gave way to the dots, so they count as
            // overflowing too.
            end = line.end;
            ellipsis = true;
            dotsAdvance = dots;
        }
        if (end < n) {
            // An index into the whole parsed text, not relative to first, so a linked text can use
            // it directly as its own starting character.
            info.firstOverflowCharacterIndex = end;
            info.isTextOverflowing = true;
        }
    } else {
        // In this mode nothing is cut, so just the flag is set and the overflow index stays -1.
        const float w = s.rect.width, h = s.rect.height;
        for (const auto& line : sc.lines) {
            if ((h > 0.0f && -(line.baseline + line.descender) > h + kEpsilon) || (w > 0.0f && line.width > w + kEpsilon))
                info.isTextOverflowing = true;
        }
    }
    // Recompute widths of lines shortened by a cut.
    for (auto& line : sc.lines) {
        float wdt = 0.0f;
        for (int i = line.start; i < line.end; ++i)
            if (!chars[i].whitespace) wdt = std::max(wdt, sc.pen[i] + sc.advance[i]);
        line.width = wdt;
    }
    // The dots count towards the width, so centred and right-aligned lines make room for them. An
    // ellipsis is set only when a line remains, so back() is valid.
    if (ellipsis) sc.lines.back().width += dotsAdvance;

    // Alignment.
    float blockHeight = sc.lines.empty() ? 0.0f : -(sc.lines.back().baseline + sc.lines.back().descender);
    float top = s.rect.yMax();
    // A block of 40 around a centre at y 0 starts at 20. One taller than the rectangle sticks out
    // equally above and below.
    if (s.vertical == VerticalAlignment::Middle) top = s.rect.center().y + blockHeight * 0.5f;
    else if (s.vertical == VerticalAlignment::Bottom) top = s.rect.yMin() + blockHeight;

    bool boundsSet = false;
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    // Links, in the part laid out here. Characters are stored in parsed order from `first`,
    // with an added "…" only at the very end.
    std::vector<int>& linkMap = sc.linkMap;
    // Maps a link of the markup to its place in info.linkInfo, or -1 when it lies outside this
    // part.
    linkMap.assign(text.markup.links.size(), -1);
    for (size_t l = 0; l < text.markup.links.size(); ++l) {
        const MarkupLink& link = text.markup.links[l];
        // Cuts the link to the part laid out here and makes it relative. With first 10 and end 20,
        // a link over characters 5 to 12 starts at 0 and has length 3. A link without text is kept
        // with length 0, so it can still be found by its id.
        int a = std::max(link.firstCharacter, first), b = std::min(link.firstCharacter + link.characterCount, end);
        bool empty = link.characterCount == 0 && link.firstCharacter >= first && link.firstCharacter <= end;
        if (b <= a && !empty) continue;
        TextLinkInfo li;
        li.linkId = link.id;
        li.linkTextfirstCharacterIndex = a - first;
        li.linkTextLength = std::max(0, b - a);
        linkMap[l] = static_cast<int>(info.linkInfo.size());
        info.linkInfo.push_back(std::move(li));
    }
    info.linkCount = static_cast<int>(info.linkInfo.size());

    // styleIndex: the parsed character whose style and source it takes; order: its place for
    // maxVisibleCharacters.
    auto addCharacter = [&](int styleIndex, int order, char32_t code, bool added, int lineNumber, const Line& line,
                            float lineX, float pen, float advance, float size, FontFace* face, uint32_t glyph,
                            bool missing, const std::shared_ptr<Sprite>& sprite, float offX, float offY,
                            bool whitespace) {
        const MarkupCharacter& m = marks[styleIndex];
        TextCharacterInfo c;
        c.character = code;
        // The added dots have no place in the source, so their index is -1; they also join no
        // link.
        c.index = added ? -1 : m.sourceIndex;
        c.parsedIndex = order;
        c.elementType = m.sprite >= 0 && !added ? TextElementType::Sprite : TextElementType::Character;
        c.lineNumber = lineNumber;
        c.pointSize = s.unitsPerPoint > 0.0f ? size / s.unitsPerPoint : 0.0f;
        c.style = StyleOf(m);
        c.underline = m.underline;
        if (m.hasColor) {
            c.color = m.color;
            // Fading the whole text thus fades tagged characters too: a tag alpha of 1 under a
            // text alpha of 0.5 gives 0.5, while 0.2 stays 0.2.
            c.color.a = std::min(m.color.a, s.color.a);
        } else {
            c.color = s.color;
        }
        const float baseline = top + line.baseline;
        c.origin = {lineX + pen, baseline};
        c.xAdvance = lineX + pen + advance;
        c.baseLine = baseline;
        const FontFace* metrics = face ? face : &text.font->face();
        c.ascender = baseline + metrics->ascender() * size;
        c.descender = baseline + metrics->descender() * size;
        // The box spans the advance and the font's ascender and descender, not the inked shape, so
        // neighbours on a line meet without gaps for hit tests.
        c.bottomLeft = {c.origin.x, c.descender};
        c.topLeft = {c.origin.x, c.ascender};
        c.topRight = {c.xAdvance, c.ascender};
        c.bottomRight = {c.xAdvance, c.descender};
        c.face = face;
        c.glyph = glyph;
        c.missingGlyph = missing;
        c.emSize = size;
        c.glyphOffset = {offX * size, offY * size};
        c.sprite = sprite;
        if (!added && m.link >= 0) c.linkIndex = linkMap[m.link];
        bool drawable = !whitespace && code != U'\n' && (c.elementType != TextElementType::Sprite || sprite);
        // The order counts from the start of the whole text, so a continuation that starts at
        // character 100 shows nothing at a limit of 90. Hidden characters keep their positions,
        // and revealing them moves nothing.
        c.isVisible = drawable && order < s.maxVisibleCharacters;
        if (c.isVisible) {
            ++info.visibleCharacterCount;
            if (!boundsSet) {
                bx0 = c.bottomLeft.x, by0 = c.bottomLeft.y, bx1 = c.topRight.x, by1 = c.topRight.y;
                boundsSet = true;
            } else {
                bx0 = std::min(bx0, c.bottomLeft.x), by0 = std::min(by0, c.bottomLeft.y);
                bx1 = std::max(bx1, c.topRight.x), by1 = std::max(by1, c.topRight.y);
            }
        }
        if (c.elementType == TextElementType::Sprite) ++info.spriteCount;
        if (missing) ++info.missingGlyphCount;
        info.characterInfo.push_back(std::move(c));
    };

    for (size_t k = 0; k < sc.lines.size(); ++k) {
        const Line& line = sc.lines[k];
        float lineX = s.rect.xMin();
        if (s.horizontal == HorizontalAlignment::Center) lineX = s.rect.xMin() + (s.rect.width - line.width) * 0.5f;
        else if (s.horizontal == HorizontalAlignment::Right) lineX = s.rect.xMax() - line.width;
        TextLineInfo li;
        li.firstCharacterIndex = static_cast<int>(info.characterInfo.size());
        li.width = line.width;
        li.ascender = top + line.baseline + line.ascender;
        li.descender = top + line.baseline + line.descender;
        li.baseline = top + line.baseline;
        li.lineHeight = line.height;
        li.x = lineX;
        for (int i = line.start; i < line.end; ++i) {
            const auto& c = chars[i];
            // A monospaced glyph sits in the middle of its cell.
            float offX = c.offsetX;
            // Expressed in ems, because addCharacter multiplies by the size. In a cell of 6 units,
            // a glyph of 0.4 em at size 10 is 4 wide and shifts by 0.1 em, or 1 unit.
            if (marks[i].monospace > 0.0f && sc.size[i] > 0.0f)
                offX += (sc.advance[i] - c.advance * sc.size[i]) * 0.5f / sc.size[i];
            addCharacter(i, i, marks[i].code, false, static_cast<int>(k), line, lineX, sc.pen[i], sc.advance[i],
                         sc.size[i], c.face, c.glyph, c.missing, c.sprite, offX, c.offsetY, c.whitespace);
        }
        if (ellipsis && k + 1 == sc.lines.size()) {
            const int ref = line.end > line.start ? line.end - 1 : line.start;
            FontFace* face = chars[ref].face ? chars[ref].face : &text.font->face();
            float size = sc.size[ref];
            // The line's width already includes the dots, so taking them off gives the end of the
            // last visible character.
            float pen = line.width - dotsAdvance;
            uint32_t glyph = face->GlyphIndex(kEllipsis);
            float advance = dotsAdvance;
            // The dots are ordered at end, the first character cut off: with end 8 they appear
            // once the visible limit reaches 9.
            addCharacter(ref, end, kEllipsis, true, static_cast<int>(k), line, lineX, pen, advance, size, face, glyph,
                         glyph == 0, nullptr, 0.0f, 0.0f, false);
        }
        // For a line left without characters this is one less than the first index, which makes
        // the count 0.
        li.lastCharacterIndex = static_cast<int>(info.characterInfo.size()) - 1;
        li.characterCount = li.lastCharacterIndex - li.firstCharacterIndex + 1;
        for (int ci = li.firstCharacterIndex; ci <= li.lastCharacterIndex; ++ci) {
            if (!info.characterInfo[ci].isVisible) continue;
            if (li.firstVisibleCharacterIndex < 0) li.firstVisibleCharacterIndex = ci;
            li.lastVisibleCharacterIndex = ci;
            ++li.visibleCharacterCount;
        }
        info.lineInfo.push_back(li);
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
    info.lineCount = static_cast<int>(info.lineInfo.size());
    info.textBounds = boundsSet ? Rect::MinMaxRect(bx0, by0, bx1, by1) : Rect();

}

// ---------------------------------------------------------------- quads

void BuildGlyphQuads(const TextInfo& info, float pixelsPerUnit, const Color& tint, std::vector<GlyphQuad>& out) {
    out.clear();
    // Written as a negated comparison so that NaN is caught as well as zero and negative scales;
    // the list then stays empty.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return;
    auto tinted = [&](Color c) {
        return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    };
    for (size_t i = 0; i < info.characterInfo.size(); ++i) {
        const TextCharacterInfo& c = info.characterInfo[i];
        if (!c.isVisible) continue;
        if (c.elementType == TextElementType::Sprite) {
            GlyphQuad q;
            q.rect = Rect::MinMaxRect(c.bottomLeft.x, c.bottomLeft.y, c.topRight.x, c.topRight.y);
            // White keeps the picture's own colours; from the text colour it takes just the alpha.
            q.color = tinted(Color(1.0f, 1.0f, 1.0f, c.color.a));
            q.sprite = c.sprite;
            q.characterIndex = static_cast<int>(i);
            out.push_back(std::move(q));
            continue;
        }
        if (!c.face || c.emSize <= 0.0f) continue;
        // Images are made at whole pixel sizes, so 30.45 becomes 30. Text that rounds to less than
        // one pixel is skipped, and above the largest size the image is stretched.
        int pixels = static_cast<int>(std::lround(c.emSize * pixelsPerUnit));
        if (pixels < 1) continue;
        pixels = std::min(pixels, FontFace::kMaxPixelSize);
        const GlyphBitmap& bitmap = c.face->Glyph(c.glyph, pixels);
        if (bitmap.empty()) continue;
        // Uses the rounded pixel size, so the rectangle keeps its true local size: 30 pixels for
        // an em of 20 gives 1.5, and an image 15 pixels wide covers 10 units.
        const float k = static_cast<float>(pixels) / c.emSize;  // image pixels per local unit
        GlyphQuad q;
        // The rectangle starts at its lower edge. An image with top 12 and height 15 begins 3
        // pixels below the baseline, as for a letter with a descender.
        q.rect = Rect(c.origin.x + c.glyphOffset.x + static_cast<float>(bitmap.left) / k,
                      c.baseLine + c.glyphOffset.y + static_cast<float>(bitmap.top - bitmap.height) / k,
                      static_cast<float>(bitmap.width) / k, static_cast<float>(bitmap.height) / k);
        q.color = tinted(c.color);
        // The quad borrows the image from the face and does not own it.
        q.glyph = &bitmap;
        q.characterIndex = static_cast<int>(i);
        out.push_back(std::move(q));
    }
    // Underlines: one bar per run of visible underlined characters on a line.
    for (size_t i = 0; i < info.characterInfo.size();) {
        const TextCharacterInfo& c = info.characterInfo[i];
        // A run has to start at a visible character, so leading spaces get no bar.
        if (!c.underline || !c.isVisible || !c.face) {
            ++i;
            continue;
        }
        size_t j = i;
        float x1 = c.xAdvance;
        while (j + 1 < info.characterInfo.size()) {
            const TextCharacterInfo& d = info.characterInfo[j + 1];
            bool joins = d.underline && d.lineNumber == c.lineNumber && d.character != U'\n';
            if (!joins) break;
            ++j;
            // Spaces and hidden characters inside the run are bridged, but the bar stops at the
            // last visible character, so trailing spaces stay bare.
            if (d.isVisible) x1 = d.xAdvance;
        }
        // Thickness, height and colour come from the run's first character, which keeps the bar
        // straight and even when sizes change within it.
        float thickness = c.face->underlineThickness() * c.emSize;
        float centre = c.baseLine + c.face->underlinePosition() * c.emSize;
        GlyphQuad q;
        q.rect = Rect(c.origin.x, centre - thickness * 0.5f, x1 - c.origin.x, thickness);
        q.color = tinted(c.color);
        out.push_back(std::move(q));
        i = j + 1;
    }
}

}  // namespace engine
