/*
 * Turns marked-up text into a flat list of characters, each carrying its full style, so later
 * stages need no knowledge of tags. ParseRichText walks the bytes once and offers each bracketed
 * piece to ApplyTag, which either changes the running State (or emits a break or sprite) or
 * declines, leaving the "<" to be read as text. Stamp copies the State into a character as it is
 * emitted, so a tag affects just what follows it. Links are ranges over the output list, so
 * CloseLink must also run at the end of the text. StripRichText reuses the same parse and keeps
 * the codes alone.
 */
#include "engine/text/RichTextMarkup.h"

#include <cctype>
#include <charconv>

#include "engine/math/ColorUtility.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Measured from "<" to ">", so a tag's body holds at most 255 bytes. A "<" whose ">" lies further
// off is read as text.
constexpr size_t kMaxTagLength = 256;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// the bytes of a multi-byte UTF-8 character are where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's text and copies nothing, so it must not outlive that
// text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of quotes, and only when both ends carry the same mark: 'x" stays as it is, and
// so does a lone quote. Blanks inside the quotes survive, since trimming happens before they come
// off.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Succeeds only when the whole trimmed string is a number: "12x" stops at the x and fails. On
// false, `out` may already hold the leading number, so callers must go by the result.
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    // std::from_chars takes a minus sign but no plus, so the plus is dropped by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// As ParseFloat, but without the plus rule, so "+3" is refused. A number too large for an int
// fails too.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// name="value" pairs after the tag name (the tag's own value is `=value` right after it).
bool FindAttribute(std::string_view body, std::string_view key, std::string_view& value) {
    // Walks the body pair by pair and returns the first match. For ` index=3 name="a b"` and key
    // "name", it passes over index=3 and yields a b. Words without "=" are skipped. `key` must be
    // given in lower case, since only the name found is lowered.
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string_view name = body.substr(nameStart, i - nameStart);
        if (i < body.size() && body[i] == '=') {
            ++i;
            size_t valueStart = i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                // A quoted value runs to its own kind of quote, so it may hold blanks, "=" or the
                // other quote. Without a closing quote it takes the rest of the body.
                char q = body[i++];
                while (i < body.size() && body[i] != q) ++i;
                if (i < body.size()) ++i;
            } else {
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            }
            if (Lower(name) == key) {
                value = Unquote(body.substr(valueStart, i - valueStart));
                return true;
            }
        } else if (name.empty()) {
            ++i;
        }
    }
    return false;
}

// The styles in force at the current point of the text. Tags with a value keep a stack whose last
// entry applies, so closing one brings the enclosing value back. Bold, italic and underline need
// only a depth. Since each kind is tracked apart, tags may close out of order, as in
// <b><i></b></i>.
struct State {
    std::vector<Color> colors;
    struct Size {
        float scale, add;
    };
    std::vector<Size> sizes;
    struct LineHeight {
        LineHeightMode mode;
        float value;
    };
    std::vector<LineHeight> lineHeights;
    struct Mono {
        float value;
        bool em;
    };
    std::vector<Mono> monospaces;
    int bold = 0, italic = 0, underline = 0;
    // Index into ParsedMarkup::links of the open link, -1 when none is. A single index is enough
    // because links do not nest.
    int link = -1;
};

// Where a stack is empty, the character keeps its own defaults (no colour, scale 1, no line
// height, the glyph's own advance), so `c` must come in freshly made.
void Stamp(const State& st, MarkupCharacter& c) {
    c.bold = st.bold > 0;
    c.italic = st.italic > 0;
    c.underline = st.underline > 0;
    if (!st.colors.empty()) {
        c.hasColor = true;
        c.color = st.colors.back();
    }
    if (!st.sizes.empty()) {
        c.sizeScale = st.sizes.back().scale;
        c.sizeAdd = st.sizes.back().add;
    }
    if (!st.lineHeights.empty()) {
        c.lineHeightMode = st.lineHeights.back().mode;
        c.lineHeight = st.lineHeights.back().value;
    }
    if (!st.monospaces.empty()) {
        c.monospace = st.monospaces.back().value;
        c.monospaceEm = st.monospaces.back().em;
    }
    c.link = st.link;
}

void CloseLink(State& st, ParsedMarkup& out) {
    if (st.link < 0) return;
    MarkupLink& l = out.links[st.link];
    // The length is known only now: a link begun at character 5 and closed when 8 characters exist
    // covers 3. A link with nothing in it gets 0.
    l.characterCount = static_cast<int>(out.characters.size()) - l.firstCharacter;
    st.link = -1;
}

// Applies the tag body (between the brackets) when it is one of ours; false leaves it as text.
bool ApplyTag(std::string_view body, int sourceIndex, int sourceLength, State& st, ParsedMarkup& out) {
    if (body.empty()) return false;
    // A known closing tag is consumed even when nothing of its kind is open, hence the checks
    // before each decrement or pop. An unknown one returns false and stays visible.
    if (body.front() == '/') {
        std::string name = Lower(Trim(body.substr(1)));
        if (name == "b") {
            if (st.bold > 0) --st.bold;
        } else if (name == "i") {
            if (st.italic > 0) --st.italic;
        } else if (name == "u") {
            if (st.underline > 0) --st.underline;
        } else if (name == "color") {
            if (!st.colors.empty()) st.colors.pop_back();
        } else if (name == "size") {
            if (!st.sizes.empty()) st.sizes.pop_back();
        } else if (name == "line-height") {
            if (!st.lineHeights.empty()) st.lineHeights.pop_back();
        } else if (name == "mspace") {
            if (!st.monospaces.empty()) st.monospaces.pop_back();
        } else if (name == "link") {
            CloseLink(st, out);
        } else {
            return false;
        }
        return true;
    }
    size_t nameEnd = 0;
    // Stopping at "/" as well lets "br/" split into the name br and the rest "/".
    while (nameEnd < body.size() && body[nameEnd] != '=' && !std::isspace(static_cast<unsigned char>(body[nameEnd])) &&
           body[nameEnd] != '/')
        ++nameEnd;
    std::string name = Lower(body.substr(0, nameEnd));
    std::string_view rest = body.substr(nameEnd);
    std::string_view value;
    bool hasValue = !rest.empty() && rest.front() == '=';
    if (hasValue) {
        // The value runs to the first blank outside quotes.
        std::string_view v = rest.substr(1);
        // After this step `rest` holds what follows the value, which the sprite tag searches for
        // attributes: in sprite="a" name="x" the value is a and the rest is ` name="x"`.
        size_t end = 0;
        if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
            size_t close = v.find(v.front(), 1);
            end = close == std::string_view::npos ? v.size() : close + 1;
        } else {
            while (end < v.size() && !std::isspace(static_cast<unsigned char>(v[end]))) ++end;
        }
        value = Unquote(v.substr(0, end));
        rest = v.substr(end);
    }
    if (name == "b" || name == "i" || name == "u") {
        // These take neither value nor attributes, so "<b 1>" remains text.
        if (hasValue || !Trim(rest).empty()) return false;
        (name == "b" ? st.bold : name == "i" ? st.italic : st.underline)++;
        return true;
    }
    if (name == "br") {
        std::string_view r = Trim(rest);
        // Accepts <br>, <br/> and <br />.
        if (hasValue || !(r.empty() || r == "/")) return false;
        MarkupCharacter c;
        // The break is stamped like any other character, so it carries the line height and size in
        // force where it stands. Its source range spans the whole tag.
        c.code = U'\n';
        c.sourceIndex = sourceIndex;
        c.sourceLength = sourceLength;
        Stamp(st, c);
        out.characters.push_back(c);
        return true;
    }
    if (name == "color") {
        Color color;
        if (!hasValue || !ColorUtility::TryParseHtmlString(value, color)) return false;
        st.colors.push_back(color);
        return true;
    }
    if (name == "size") {
        if (!hasValue) return false;
        std::string_view v = Trim(value);
        if (v.size() >= 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
        // Sizes are kept as scale and addend because the base size is not known here. With a base
        // of 20, <size=150%> gives {1.5, 0} or 30; <size=+4> inside it gives {1.5, 4} or 34;
        // <size=50%> inside that gives {0.75, 2} or 17, half of the enclosing 34.
        State::Size current = st.sizes.empty() ? State::Size{1.0f, 0.0f} : st.sizes.back();
        float n = 0.0f;
        if (!v.empty() && v.back() == '%') {
            if (!ParseFloat(v.substr(0, v.size() - 1), n) || n < 0.0f) return false;
            st.sizes.push_back({current.scale * n / 100.0f, current.add * n / 100.0f});
        } else if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
            // The sign has chosen this branch and is applied below, so only the digits after it
            // are parsed: -4 gives n = 4 and adds -4.
            if (!ParseFloat(v.substr(1), n)) return false;
            st.sizes.push_back({current.scale, current.add + (v.front() == '-' ? -n : n)});
        } else {
            if (!ParseFloat(v, n) || n < 0.0f) return false;
            // Scale 0 cuts the base and every enclosing size out of the result.
            st.sizes.push_back({0.0f, n});
        }
        return true;
    }
    if (name == "mspace") {
        if (!hasValue) return false;
        std::string_view v = Trim(value);
        bool em = false;
        if (v.size() >= 2 && Lower(v.substr(v.size() - 2)) == "em") {
            v.remove_suffix(2);
            em = true;
        } else if (v.size() >= 2 && Lower(v.substr(v.size() - 2)) == "px") {
            v.remove_suffix(2);
        }
        float n = 0.0f;
        // Zero is allowed: inside another mspace it gives the glyphs their own advance back until
        // it is closed.
        if (!ParseFloat(v, n) || n < 0.0f) return false;
        st.monospaces.push_back({n, em});
        return true;
    }
    if (name == "line-height") {
        if (!hasValue) return false;
        std::string_view v = Trim(value);
        float n = 0.0f;
        if (!v.empty() && v.back() == '%') {
            if (!ParseFloat(v.substr(0, v.size() - 1), n)) return false;
            // The percentage is stored as written, 120 for 120%, unlike sizes, which are divided
            // by 100. It replaces an enclosing line height rather than scaling it.
            st.lineHeights.push_back({LineHeightMode::Percent, n});
        } else {
            if (v.size() >= 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
            if (!ParseFloat(v, n)) return false;
            st.lineHeights.push_back({LineHeightMode::Points, n});
        }
        return true;
    }
    if (name == "link") {
        if (!hasValue) return false;
        // A link opened inside another ends the outer one here. The outer does not resume when the
        // inner closes.
        CloseLink(st, out);
        MarkupLink link;
        link.id = std::string(value);
        // The index the next emitted character will get.
        link.firstCharacter = static_cast<int>(out.characters.size());
        out.links.push_back(std::move(link));
        st.link = static_cast<int>(out.links.size()) - 1;
        return true;
    }
    if (name == "sprite") {
        MarkupSprite sprite;
        std::string_view attr;
        if (hasValue) {
            // A value that is no plain index is taken as an asset's name, and the sprite must then
            // be given by a name or index attribute.
            if (!ParseInt(value, sprite.index) || sprite.index < 0) {
                // <sprite="asset" name="x"> names the asset first; only one asset is used here.
                if (FindAttribute(rest, "name", attr)) sprite.name = std::string(attr);
                else if (FindAttribute(rest, "index", attr) && ParseInt(attr, sprite.index) && sprite.index >= 0) {
                } else {
                    return false;
                }
            }
        } else if (FindAttribute(rest, "index", attr)) {
            if (!ParseInt(attr, sprite.index) || sprite.index < 0) return false;
        } else if (FindAttribute(rest, "name", attr)) {
            sprite.name = std::string(attr);
            sprite.index = -1;
        } else {
            return false;
        }
        // Added only once the tag is known to be valid, so a declined tag leaves no entry behind.
        out.sprites.push_back(std::move(sprite));
        MarkupCharacter c;
        // The object replacement character stands for the picture, so a sprite counts as one
        // character in link ranges.
        c.code = 0xFFFC;
        c.sourceIndex = sourceIndex;
        c.sourceLength = sourceLength;
        Stamp(st, c);
        c.sprite = static_cast<int>(out.sprites.size()) - 1;
        out.characters.push_back(c);
        return true;
    }
    return false;
}

}  // namespace

// Offsets and lengths recorded in the characters are in bytes of `text`, not in code points.
void ParseRichText(std::string_view text, bool richText, ParsedMarkup& out) {
    out.clear();
    State st;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i <= kMaxTagLength) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                if (ApplyTag(body, static_cast<int>(i), static_cast<int>(close - i + 1), st, out)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A declined tag gives up just its "<", and reading goes on right behind it. In "<x<b>"
        // the body "x<b" is refused, "<" and "x" become characters, and the "<b>" after them still
        // works.
        size_t start = i;
        char32_t cp = utf8::Next(text, i);
        // Nothing is emitted for a lone "\r" either, so source indexes may skip a byte between
        // neighbouring characters.
        if (cp == U'\r') continue;  // "\r\n" is one line break
        MarkupCharacter c;
        c.code = cp;
        c.sourceIndex = static_cast<int>(start);
        c.sourceLength = static_cast<int>(i - start);
        Stamp(st, c);
        out.characters.push_back(c);
    }
    // Without this, a link left open would keep a count of 0.
    CloseLink(st, out);
}

// Parses with rich text on whatever the owner's setting, so callers with it off must not come
// here.
std::string StripRichText(std::string_view text) {
    ParsedMarkup parsed;
    ParseRichText(text, true, parsed);
    std::string out;
    out.reserve(text.size());
    for (const auto& c : parsed.characters) utf8::Append(out, c.code);
    return out;
}

}  // namespace engine
