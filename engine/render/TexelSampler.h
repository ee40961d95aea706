#pragma once
// Sampling a texture with what it needs looked up once: loops over many pixels (the CPU drawing
// stage, prepared pixel programs) sample through it, and Texture::Sample is it for a Texture2D,
// so both give the same colour for the same texture coordinate. A render texture kept as words
// is read from its CPU copy with the same arithmetic as Texture::Sample uses for it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"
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
    // Samples nothing (empty()): every sample is transparent black.
    TexelSampler() = default;
    explicit TexelSampler(const Texture2D& texture)
        : texels_(texture.devicePixels().data()),
          width_(texture.width()),
          height_(texture.height()),
          point_(texture.filterMode == FilterMode::Point),
          uniform_(texture.deviceUniform()),
          wrap_(texture.wrapMode) {}

    // Any texture, made on the drawing thread: a render texture's CPU copy is brought up to date
    // here, and the sampler reads it until the texture next changes (safe from several threads).
    // Render textures kept as colours are sampled through Texture::Sample.
    static TexelSampler Of(const Texture& texture) {
        if (const Texture2D* own = texture.asTexture2D()) return TexelSampler(*own);
        TexelSampler s;
        texture.PrepareSampling();
        s.width_ = texture.width();
        s.height_ = texture.height();
        s.point_ = texture.filterMode == FilterMode::Point;
        s.wrap_ = texture.wrapMode;
        const auto* rt = dynamic_cast<const RenderTexture*>(&texture);
        if (rt && rt->keepsWords()) {
            const auto& copy = const_cast<RenderTexture*>(rt)->CpuWords();
            if (copy.size() >= static_cast<size_t>(s.width_) * static_cast<size_t>(s.height_)) {
                s.words_ = copy.data();
                // A mask cleared and not painted yet reads as one texel.
                s.uniform_ = rt->oneColour();
            }
        }
        if (!s.words_) s.other_ = &texture;
        return s;
    }

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The words of texels [x, x + count) of row y as they are, when the sampler reads a render
    // texture's words and they lie inside it (no wrap); else null.
    const uint32_t* WordsAt(int x, int y, int count) const {
        if (!words_ || x < 0 || y < 0 || count < 0 || x + count > width_ || y >= height_) return nullptr;
        return words_ + static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    // Reads the same memory, or the same texture, with the same size and modes.
    bool SameAs(const TexelSampler& o) const {
        return texels_ == o.texels_ && words_ == o.words_ && other_ == o.other_ && width_ == o.width_ &&
               height_ == o.height_ && point_ == o.point_ && wrap_ == o.wrap_;
    }

    // By the filter and wrap modes the texture had when the sampler was made. Inlined where it
    // is called: the colour then stays in registers instead of going out and back through memory.
    [[gnu::always_inline]] Color Sample(const Vector2& uv) const {
        if (other_) return other_->Sample(uv);
        if (width_ <= 0 || height_ <= 0) return Color::clear();
        const float fx = uv.x * static_cast<float>(width_);
        const float fy = uv.y * static_cast<float>(height_);
        if (!std::isfinite(fx) || !std::isfinite(fy)) return Color::clear();
        // Texels all alike: any filter of them gives that texel (a + (a - a) * t is a).
        if (uniform_) return Texel(0, 0);
        if (point_) return Texel(WrapX(FloorToInt(fx)), WrapY(FloorToInt(fy)));
        const float px = fx - 0.5f;
        const float py = fy - 0.5f;
        const int x0 = FloorToInt(px);
        const int y0 = FloorToInt(py);
        const float tx = px - static_cast<float>(x0);
        const float ty = py - static_cast<float>(y0);
        const int xa = WrapX(x0), xb = WrapX(x0 + 1), ya = WrapY(y0), yb = WrapY(y0 + 1);
        // Four texels alike (a picture's flat parts, a mask where nothing was drawn): the blend
        // of them is that texel (a + (a - a) * t is a for every finite t), so it is read once.
        if (SameTexels(xa, xb, ya, yb)) return Texel(xa, ya);
        const Color bottom = Lerp(Texel(xa, ya), Texel(xb, ya), tx);
        const Color top = Lerp(Texel(xa, yb), Texel(xb, yb), tx);
        return Lerp(bottom, top, ty);
    }

    // Where a texture coordinate falls among the texels (what Sample works out before it reads
    // any): the texels to read, wrapped, and the blend's weights.
    struct Spot {
        int xa = 0, xb = 0, ya = 0, yb = 0;
        float tx = 0.0f, ty = 0.0f;
        bool finite = false;
        bool wrapped = false;  // a texel outside the texture brought inside by the wrap mode
    };
    // Samplers of the same size and filter over texels of their own: the same coordinate falls on
    // the same spot of both, wherever their wrap modes are alike or leave the texels as they are.
    bool SameGrid(const TexelSampler& o) const {
        return !other_ && !o.other_ && !empty() && width_ == o.width_ && height_ == o.height_ && point_ == o.point_;
    }
    // Two samples at one coordinate, `a`'s and `b`'s: Sample's colours, the spot worked out once
    // when the two share their grid.
    [[gnu::always_inline]] static void SamplePair(const TexelSampler& a, const TexelSampler& b, const Vector2& uv, Color& ca,
                                                  Color& cb) {
        if (!a.SameGrid(b)) {
            ca = a.Sample(uv);
            cb = b.Sample(uv);
            return;
        }
        const Spot spot = a.Locate(uv);
        ca = a.SampleAt(spot);
        cb = spot.wrapped && a.wrap_ != b.wrap_ ? b.Sample(uv) : b.SampleAt(spot);
    }

private:
    // Sample's arithmetic for a sampler of texels of its own, not empty, in two steps.
    [[gnu::always_inline]] Spot Locate(const Vector2& uv) const {
        Spot s;
        const float fx = uv.x * static_cast<float>(width_);
        const float fy = uv.y * static_cast<float>(height_);
        if (!std::isfinite(fx) || !std::isfinite(fy)) return s;
        s.finite = true;
        if (point_) {
            const int x = FloorToInt(fx), y = FloorToInt(fy);
            s.wrapped = !Inside(x, width_) || !Inside(y, height_);
            s.xa = WrapX(x);
            s.ya = WrapY(y);
            return s;
        }
        const float px = fx - 0.5f;
        const float py = fy - 0.5f;
        const int x0 = FloorToInt(px);
        const int y0 = FloorToInt(py);
        s.tx = px - static_cast<float>(x0);
        s.ty = py - static_cast<float>(y0);
        s.wrapped = !Inside(x0, width_ - 1) || !Inside(y0, height_ - 1);
        s.xa = WrapX(x0), s.xb = WrapX(x0 + 1), s.ya = WrapY(y0), s.yb = WrapY(y0 + 1);
        return s;
    }
    [[gnu::always_inline]] Color SampleAt(const Spot& s) const {
        if (!s.finite) return Color::clear();
        if (uniform_) return Texel(0, 0);
        if (point_ || SameTexels(s.xa, s.xb, s.ya, s.yb)) return Texel(s.xa, s.ya);
        const Color bottom = Lerp(Texel(s.xa, s.ya), Texel(s.xb, s.ya), s.tx);
        const Color top = Lerp(Texel(s.xa, s.yb), Texel(s.xb, s.yb), s.tx);
        return Lerp(bottom, top, s.ty);
    }

    [[gnu::always_inline]] static bool Inside(int v, int size) { return v >= 0 && v < size; }
    // floor without a library call where the cast cannot overflow (the same whole number).
    [[gnu::always_inline]] static int FloorToInt(float v) {
        if (!(std::fabs(v) < 1.0e9f)) return static_cast<int>(std::floor(v));
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    }
    [[gnu::always_inline]] int WrapX(int x) const { return x >= 0 && x < width_ ? x : WrapTexelCoord(x, width_, wrap_); }
    [[gnu::always_inline]] int WrapY(int y) const { return y >= 0 && y < height_ ? y : WrapTexelCoord(y, height_, wrap_); }
    // Whether the texels at (xa, ya), (xb, ya), (xa, yb) and (xb, yb) hold the same bytes.
    [[gnu::always_inline]] bool SameTexels(int xa, int xb, int ya, int yb) const {
        static_assert(sizeof(Color32) == sizeof(uint32_t));
        const size_t w = static_cast<size_t>(width_);
        const size_t a = static_cast<size_t>(xa), b = static_cast<size_t>(xb);
        const size_t rowA = static_cast<size_t>(ya) * w, rowB = static_cast<size_t>(yb) * w;
        if (words_) {
            const uint32_t t = words_[a + rowA];
            return words_[b + rowA] == t && words_[a + rowB] == t && words_[b + rowB] == t;
        }
        auto bytes = [&](size_t i) {
            uint32_t v;
            std::memcpy(&v, &texels_[i], sizeof v);
            return v;
        };
        const uint32_t t = bytes(a + rowA);
        return bytes(b + rowA) == t && bytes(a + rowB) == t && bytes(b + rowB) == t;
    }
    [[gnu::always_inline]] Color Texel(int x, int y) const {  // x and y wrapped already
        if (words_) return pixel_words::Unpack(words_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)]);
        const Color32& c = texels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
        constexpr float k = 1.0f / 255.0f;
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    [[gnu::always_inline]] static Color Lerp(const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }

    const Color32* texels_ = nullptr;   // a Texture2D's device copy, else
    const uint32_t* words_ = nullptr;   // a render texture's CPU copy kept as words, else
    const Texture* other_ = nullptr;    // a texture sampled through Texture::Sample
    int width_ = 0, height_ = 0;
    bool point_ = false;
    bool uniform_ = false;  // texels all alike (a Texture2D's, or a render texture cleared to one colour)
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
};

}  // namespace engine
