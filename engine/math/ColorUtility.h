#pragma once
// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the common colour names;
// the relative luminance of an sRGB colour and the contrast ratio of two.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct ColorUtility {
    // True when the text parsed; `color` is left as it was otherwise.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
    // The relative luminance of the colour's sRGB channels (alpha ignored), 0 (black) to 1 (white).
    static float RelativeLuminance(const Color& color);
    // The contrast ratio of two colours by their relative luminance, 1 (the same) to 21 (black on
    // white), in either order: large text reads from 3, small text from 4.5.
    static float ContrastRatio(const Color& a, const Color& b);
};

}  // namespace engine
