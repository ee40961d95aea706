#pragma once
// The rich-text markup: tags in angle brackets that style the characters between them. Tag
// names ignore case; values may be quoted ("..." or '...').
//
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>   colour (nests)
//   <size=N> <size=N%> <size=+N> <size=-N> ... </size>        size in points, a percentage of
//                                                             the enclosing size, or added to it
//   <b> </b>  <i> </i>  <u> </u>                              bold, italic, underline
//   <link=id> ... </link>                                     a link span with an id
//   <sprite=N>  <sprite index=N>  <sprite name="x">          a picture of the sprite asset
//   <br>                                                      a line break (as "\n")
//   <line-height=N> <line-height=N%> ... </line-height>       distance from this line to the
//                                                             next, in points or percent of the
//                                                             font's own
//   <mspace=N> <mspace=Nem> ... </mspace>                     monospace: every character takes
//                                                             N points (or N ems of its size),
//                                                             its glyph centred in that width
//
// A tag left open (a "<color=red>" never closed) styles the text to its end.
//
// Anything else in angle brackets (an unknown tag, a malformed one, a "<" with no ">") is
// plain text and is drawn. A closing tag with nothing open is dropped. With rich text off,
// every character is text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class LineHeightMode : uint8_t { None, Points, Percent };

struct MarkupCharacter {
    char32_t code = 0;
    int sourceIndex = 0;          // byte offset of the character in the text
    int sourceLength = 0;         // its bytes (a <br> or a sprite tag: the whole tag)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColor = false;
    Color color = Color::white();
    // Size = base size x sizeScale + sizeAdd (an absolute <size=N> has scale 0).
    float sizeScale = 1.0f;
    float sizeAdd = 0.0f;
    int link = -1;                // index into links
    int sprite = -1;              // index into sprites (the character is then U+FFFC)
    LineHeightMode lineHeightMode = LineHeightMode::None;
    float lineHeight = 0.0f;
    float monospace = 0.0f;       // 0: the glyph's own advance
    bool monospaceEm = false;     // monospace in ems of the character's size, else in points
};

struct MarkupLink {
    std::string id;
    int firstCharacter = 0;
    int characterCount = 0;
};

struct MarkupSprite {
    int index = -1;        // -1 when named
    std::string name;
};

struct ParsedMarkup {
    std::vector<MarkupCharacter> characters;
    std::vector<MarkupLink> links;
    std::vector<MarkupSprite> sprites;
    void clear() {
        characters.clear();
        links.clear();
        sprites.clear();
    }
};

// Parses `text` into `out` (cleared first).
void ParseRichText(std::string_view text, bool richText, ParsedMarkup& out);
// The text without its tags (a <br> gives "\n", a sprite U+FFFC).
std::string StripRichText(std::string_view text);

}  // namespace engine
