/*
 * Converts between float and byte colours and blends both kinds. Each Lerp limits t to 0..1 and
 * hands it to its LerpUnclamped, which takes t as given and so can go beyond the two inputs.
 */
#include "engine/math/Color.h"

#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index " + std::to_string(index));
    }
}

// The cast lets the switch above serve const objects too; the reference is only read here, and a
// copy is returned.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

bool operator==(const Color& x, const Color& y) { return x.ToVector4() == y.ToVector4(); }

namespace {
uint8_t Channel32(float channel) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f)); }
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
    // b - a is computed as int and may be negative: 200 to 100 at 0.25 gives 175. The cast below
    // drops the fraction, so 0 to 255 at 0.5 gives 127.
    float v = a + (b - a) * t;
    // Unclamped factors can leave the byte range; saturate rather than wrap.
    return static_cast<uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
}
}  // namespace

Color32::Color32(const Color& c) : r(Channel32(c.r)), g(Channel32(c.g)), b(Channel32(c.b)), a(Channel32(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

}  // namespace engine
