/*
 * Converts colours to and from HTML text and measures how bright and how distinct they look.
 * Parsing turns a name into its hex form and then runs the same hex path, writing the colour only
 * once the whole text has passed. Formatting goes the other way through HexByte. The contrast
 * ratio builds on the relative luminance. No state is kept between calls.
 */
#include "engine/math/ColorUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Returns -1 for a character that is not a hex digit. The cast to unsigned char matters because
// std::tolower is undefined for negative values, which a plain char can hold.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
struct Named {
    const char* name;
    const char* hex;
};
// Names must be lower case, because the parser lowers its input before comparing. Each hex value
// must start with '#', or the parser would look it up as a name again.
constexpr Named kNames[] = {
    {"red", "#FF0000"},      {"cyan", "#00FFFF"},  {"blue", "#0000FF"},      {"darkblue", "#0000A0"},
    {"lightblue", "#ADD8E6"}, {"purple", "#800080"}, {"yellow", "#FFFF00"},    {"lime", "#00FF00"},
    {"fuchsia", "#FF00FF"},  {"white", "#FFFFFF"}, {"silver", "#C0C0C0"},    {"grey", "#808080"},
    {"gray", "#808080"},     {"black", "#000000"}, {"orange", "#FFA500"},    {"brown", "#A52A2A"},
    {"maroon", "#800000"},   {"green", "#008000"}, {"olive", "#808000"},     {"navy", "#000080"},
    {"teal", "#008080"},     {"aqua", "#00FFFF"},  {"magenta", "#FF00FF"},
};
// Rounds first and clamps after, so 0.5 gives 127.5 and then 128, while 2.0 gives 510 and then
// 255.
uint8_t HexByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const auto& n : kNames)
            if (lower == n.name) return TryParseHtmlString(n.hex, color);
        return false;
    }
    std::string_view digits = text.substr(1);
    // Checking every digit up front keeps Hex's -1 out of the sums below.
    for (char c : digits)
        if (Hex(c) < 0) return false;
    // Alpha stays at 255 (opaque) when the text has no alpha digits.
    int v[4] = {255, 255, 255, 255};
    if (digits.size() == 3 || digits.size() == 4) {
        // Times 17 repeats the digit: 8 becomes 0x88, which is 136, and F becomes 255.
        for (size_t i = 0; i < digits.size(); ++i) v[i] = Hex(digits[i]) * 17;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i) v[i] = Hex(digits[2 * i]) * 16 + Hex(digits[2 * i + 1]);
    } else {
        return false;
    }
    color = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
    return true;
}

// The result has no leading '#', so a caller must add one before TryParseHtmlString will read it
// as hex.
std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
    char buf[8];
    std::snprintf(buf, sizeof(buf), "%02X%02X%02X", HexByte(c.r), HexByte(c.g), HexByte(c.b));
    return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
    char buf[10];
    std::snprintf(buf, sizeof(buf), "%02X%02X%02X%02X", HexByte(c.r), HexByte(c.g), HexByte(c.b), HexByte(c.a));
    return buf;
}

float ColorUtility::RelativeLuminance(const Color& c) {
    // Undoes the sRGB curve, since the weights apply to linear light: 0.5 becomes about 0.214.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float ColorUtility::ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 also keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace engine
