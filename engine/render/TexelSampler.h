#pragma once
// Sampling a Texture2D's device copy with what it needs looked up once: loops over many pixels
// (the CPU drawing stage) sample through it, and Texture::Sample is it for a Texture2D, so both
// give the same colour for the same texture coordinate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A texel coordinate outside 0..size-1 brought inside by the wrap mode.
inline int WrapTexelCoord(int v, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat: {
            int m = v % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            int period = size * 2;
            int m = v % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            int m = v < 0 ? -v - 1 : v;
            return std::min(m, size - 1);
        }
        case TextureWrapMode::Clamp:
        default:
            return std::clamp(v, 0, size - 1);
    }
}

class TexelSampler {
public:
    explicit TexelSampler(const Texture2D& texture)
        : texels_(texture.devicePixels().data()),
          width_(texture.width()),
          height_(texture.height()),
          point_(texture.filterMode == FilterMode::Point),
          wrap_(texture.wrapMode) {}

    // By the filter and wrap modes the texture had when the sampler was made.
    Color Sample(const Vector2& uv) const {
        if (width_ <= 0 || height_ <= 0) return Color::clear();
        const float fx = uv.x * static_cast<float>(width_);
        const float fy = uv.y * static_cast<float>(height_);
        if (!std::isfinite(fx) || !std::isfinite(fy)) return Color::clear();
        if (point_) return Texel(WrapX(FloorToInt(fx)), WrapY(FloorToInt(fy)));
        const float px = fx - 0.5f;
        const float py = fy - 0.5f;
        const int x0 = FloorToInt(px);
        const int y0 = FloorToInt(py);
        const float tx = px - static_cast<float>(x0);
        const float ty = py - static_cast<float>(y0);
        const int xa = WrapX(x0), xb = WrapX(x0 + 1), ya = WrapY(y0), yb = WrapY(y0 + 1);
        const Color bottom = Lerp(Texel(xa, ya), Texel(xb, ya), tx);
        const Color top = Lerp(Texel(xa, yb), Texel(xb, yb), tx);
        return Lerp(bottom, top, ty);
    }

private:
    // floor without a library call where the cast cannot overflow (the same whole number).
    static int FloorToInt(float v) {
        if (!(std::fabs(v) < 1.0e9f)) return static_cast<int>(std::floor(v));
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    }
    int WrapX(int x) const { return x >= 0 && x < width_ ? x : WrapTexelCoord(x, width_, wrap_); }
    int WrapY(int y) const { return y >= 0 && y < height_ ? y : WrapTexelCoord(y, height_, wrap_); }
    Color Texel(int x, int y) const {  // x and y wrapped already
        const Color32& c = texels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
        constexpr float k = 1.0f / 255.0f;
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }

    const Color32* texels_;
    int width_, height_;
    bool point_;
    TextureWrapMode wrap_;
};

}  // namespace engine
