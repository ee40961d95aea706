// The CPU stage: pixel programs, material effects and large opaque pictures, drawn into the
// target's CPU copy in bands of rows on the worker threads.
#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Parallel.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/effects/MaterialEffects.h"

namespace engine {

using namespace draw_detail;

namespace draw_detail {

// The source colours of an item whose prepared program gives them, kept from one drawing of
// the item to the next while everything they were worked out from stays the same: the
// program, the values it looked up, the content of its textures, the item's screen vertices,
// the target's size and the viewport. The colours do not depend on what the target holds, so
// a kept item is blended over whatever lies below it then.
struct KeptSource {
    const PreparedPixelProgram* program = nullptr;
    PixelItem values;  // what was looked up; its textures are not held (`keep` stays empty)
    std::array<std::weak_ptr<const Texture>, PixelItem::kTextures> textures;
    std::array<bool, PixelItem::kTextures> held{};
    std::array<uint64_t, PixelItem::kTextures> updates{};
    bool alongLine = false;
    int targetWidth = 0, targetHeight = 0;
    Rect viewport;
    std::vector<ScreenVertex> vertices;
    // The colours over the box [x0, x1) x [y0, y1) of target pixels; alpha NaN where the item
    // covers no pixel.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<Color> colors;
    bool valid = false;  // the colours are those of the key above
    bool busy = false;   // an item waiting to be drawn uses it
    // A pixel covered twice, outside the box or with no alpha: the item is drawn as it comes.
    std::atomic<bool> spoilt{false};
    uint64_t lastUse = 0;
};

}  // namespace draw_detail

namespace {

// Kept sources, main thread only (the workers read and fill the ones their items use).
constexpr size_t kKeptSources = 4;
// The most pixels one kept source covers (about two full 1920 x 1080 frames).
constexpr size_t kKeptPixels = size_t{4096} * 1024;

std::array<KeptSource, kKeptSources>& KeptSources() {
    static std::array<KeptSource, kKeptSources> kept;
    return kept;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameVertex(const ScreenVertex& a, const ScreenVertex& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.invW, b.invW) && SameBits(a.uv, b.uv) &&
           SameBits(a.color, b.color) && SameBits(a.world, b.world);
}

bool SameRect(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}

bool KeptMatches(const KeptSource& k, const CpuItem& item, const ScreenVertex* vertices, size_t count) {
    if (!k.valid || k.program != item.prepared || k.alongLine != item.alongLine || k.targetWidth != item.tex->width() ||
        k.targetHeight != item.tex->height() || !SameRect(k.viewport, item.viewport) || k.vertices.size() != count)
        return false;
    const PixelItem& v = item.preparedItem;
    for (size_t i = 0; i < PixelItem::kTextures; ++i) {
        if (!k.values.textures[i].SameAs(v.textures[i]) || k.held[i] != static_cast<bool>(v.keep[i])) return false;
        if (!v.keep[i]) continue;
        if (k.textures[i].expired() || k.textures[i].owner_before(v.keep[i]) || v.keep[i].owner_before(k.textures[i]) ||
            k.updates[i] != v.keep[i]->updateCount())
            return false;
    }
    if (!SameBits(k.values.colors, v.colors) || !SameBits(k.values.floats, v.floats) || !SameBits(k.values.ints, v.ints))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!SameVertex(k.vertices[i], vertices[i])) return false;
    return true;
}

// Finds the kept source of an item, or makes one to be filled as it is drawn; null when the
// item is not kept (its textures are not all known, all sources are in use, or it is too large).
KeptSource* FindKept(CpuItem& item, const ScreenVertex* vertices, size_t count) {
    const PixelItem& v = item.preparedItem;
    for (size_t i = 0; i < PixelItem::kTextures; ++i)
        if (!v.textures[i].empty() && !v.keep[i]) return nullptr;
    static uint64_t uses = 0;
    ++uses;
    auto& kept = KeptSources();
    for (KeptSource& k : kept) {
        if (KeptMatches(k, item, vertices, count)) {
            if (k.busy) return nullptr;  // the same item twice in one pass: drawn as it comes
            k.busy = true;
            k.lastUse = uses;
            item.keptFill = false;
            return &k;
        }
    }
    // The box of pixels the triangles can write (CpuTriangle's bounds, a pixel of slack).
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) return nullptr;
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
    }
    const double left = std::max({0.0, std::floor(static_cast<double>(item.viewport.xMin())), std::floor(minX) - 1.0});
    const double right = std::min({static_cast<double>(item.tex->width()), std::ceil(static_cast<double>(item.viewport.xMax())),
                                   std::ceil(maxX) + 1.0});
    if (!(left < right) || item.rowBegin >= item.rowEnd) return nullptr;
    const int x0 = static_cast<int>(left), x1 = static_cast<int>(right);
    const size_t pixels = static_cast<size_t>(x1 - x0) * static_cast<size_t>(item.rowEnd - item.rowBegin);
    if (pixels > kKeptPixels) return nullptr;
    KeptSource* slot = nullptr;
    for (KeptSource& k : kept)
        if (!k.busy && (!slot || (!k.valid && slot->valid) || (k.valid == slot->valid && k.lastUse < slot->lastUse)))
            slot = &k;  // an empty one, else the one least recently drawn
    if (!slot) return nullptr;
    KeptSource& k = *slot;
    k.valid = false;
    k.busy = true;
    k.lastUse = uses;
    k.spoilt.store(false, std::memory_order_relaxed);
    k.program = item.prepared;
    k.values.textures = v.textures;
    k.values.colors = v.colors;
    k.values.floats = v.floats;
    k.values.ints = v.ints;
    for (size_t i = 0; i < PixelItem::kTextures; ++i) {
        k.textures[i] = v.keep[i];
        k.held[i] = static_cast<bool>(v.keep[i]);
        k.updates[i] = v.keep[i] ? v.keep[i]->updateCount() : 0;
    }
    k.alongLine = item.alongLine;
    k.targetWidth = item.tex->width();
    k.targetHeight = item.tex->height();
    k.viewport = item.viewport;
    k.vertices.assign(vertices, vertices + count);
    k.x0 = x0, k.x1 = x1, k.y0 = item.rowBegin, k.y1 = item.rowEnd;
    k.colors.resize(pixels);  // each band clears its own rows before drawing into them
    item.keptFill = true;
    return &k;
}

// The kept colours of rows [rowBegin, rowEnd) of an item being filled, made empty.
void ClearKeptRows(const CpuItem& item, int rowBegin, int rowEnd) {
    KeptSource& k = *item.kept;
    const int y0 = std::max(rowBegin, k.y0), y1 = std::min(rowEnd, k.y1);
    if (y0 >= y1) return;
    const size_t w = static_cast<size_t>(k.x1 - k.x0);
    const Color none(0, 0, 0, std::numeric_limits<float>::quiet_NaN());
    std::fill(k.colors.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y0 - k.y0) * w),
              k.colors.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y1 - k.y0) * w), none);
}

// Rows [rowBegin, rowEnd) of a kept item: its kept colours laid over the target, each pixel
// as drawing the item's triangles lays it.
void KeptRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const KeptSource& k = *item.kept;
    const int y0 = std::max(rowBegin, k.y0), y1 = std::min(rowEnd, k.y1);
    const size_t w = static_cast<size_t>(k.x1 - k.x0);
    const size_t stride = static_cast<size_t>(item.tex->width());
    const StencilTest* test = item.tested ? &item.test : nullptr;
    const uint8_t* stencil = item.stencil ? item.stencil->data() : nullptr;
    const RenderTexture& tex = *item.tex;
    for (int y = y0; y < y1; ++y) {
        const Color* source = k.colors.data() + static_cast<size_t>(y - k.y0) * w;
        const size_t rowIndex = static_cast<size_t>(y) * stride + static_cast<size_t>(k.x0);
        for (size_t i = 0; i < w; ++i) {
            const Color& s = source[i];
            if (std::isnan(s.a)) continue;
            const size_t index = rowIndex + i;
            if (test && !test->Passes(stencil ? stencil[index] : uint8_t{0})) continue;
            if (item.words) item.words[index] = pixel_words::Pack(SourceOver(s, pixel_words::Unpack(item.words[index])));
            else item.pixels[index] = tex.Stored(SourceOver(s, item.pixels[index]));
        }
    }
}

// Pixel programs, drawn exactly as a pixel shader would.

// Rows a thread draws of the waiting items at a time.
constexpr int kCpuBandRows = 4;

// Draws the pixels of one triangle that lie in rows [rowBegin, rowEnd).
void CpuTriangle(const CpuItem& item, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, int rowBegin, int rowEnd) {
    // Rows first: most triangles of the waiting items lie outside a band altogether.
    const double triMinY = std::floor(std::min({v0.y, v1.y, v2.y})), triMaxY = std::ceil(std::max({v0.y, v1.y, v2.y}));
    if (!(triMinY < static_cast<double>(rowEnd)) || !(triMaxY > static_cast<double>(rowBegin))) return;
    double area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    if (area < 0.0) {
        std::swap(v1, v2);
        area = -area;
    }
    const RenderTexture& tex = *item.tex;
    const Rect& viewport = item.viewport;
    double clipMinX = std::max(0.0, static_cast<double>(viewport.xMin()));
    double clipMinY = std::max(static_cast<double>(rowBegin), static_cast<double>(viewport.yMin()));
    double clipMaxX = std::min(static_cast<double>(tex.width()), static_cast<double>(viewport.xMax()));
    double clipMaxY = std::min({static_cast<double>(tex.height()), static_cast<double>(viewport.yMax()),
                                static_cast<double>(rowEnd)});
    double minX = std::max(clipMinX, std::floor(std::min({v0.x, v1.x, v2.x})));
    double minY = std::max(clipMinY, triMinY);
    double maxX = std::min(clipMaxX, std::ceil(std::max({v0.x, v1.x, v2.x})));
    double maxY = std::min(clipMaxY, triMaxY);
    if (minX >= maxX || minY >= maxY) return;
    const bool own0 = OwnsEdge(v1, v2), own1 = OwnsEdge(v2, v0), own2 = OwnsEdge(v0, v1);
    Color* const pixels = item.pixels;
    uint32_t* const words = item.words;
    const size_t stride = static_cast<size_t>(tex.width());
    const double invArea = 1.0 / area;
    const bool affine = v0.invW == v1.invW && v1.invW == v2.invW && v0.invW > 0.0;
    const effects::ResolvedProgram& resolved = item.resolved;
    const StencilTest* test = item.tested ? &item.test : nullptr;
    const uint8_t* stencil = item.stencil ? item.stencil->data() : nullptr;
    const bool world = !resolved || resolved.usesWorld;
    const PreparedPixelProgram* prepared = item.prepared;
    KeptSource* fill = item.kept && item.keptFill ? item.kept : nullptr;
    PixelInput in;
    in.material = item.material;
    in.texture = item.texture;
    in.alongLine = item.alongLine;
    const ScreenVertex* edges[3][2] = {{&v1, &v2}, {&v2, &v0}, {&v0, &v1}};
    // Each edge function is (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x): its row part
    // is worked out once a row, the rest per pixel (the same operations in the same order).
    const double ex0 = v2.x - v1.x, ey0 = v2.y - v1.y, ex1 = v0.x - v2.x, ey1 = v0.y - v2.y, ex2 = v1.x - v0.x,
                 ey2 = v1.y - v0.y;
    for (int y = static_cast<int>(minY); y < static_cast<int>(maxY); ++y) {
        const double py = y + 0.5;
        // The row's span: where each edge function can be >= 0 (a pixel of slack either side;
        // the exact test below decides every pixel).
        double spanMin = minX, spanMax = maxX;
        for (const auto& e : edges) {
            const ScreenVertex& a = *e[0];
            const ScreenVertex& b = *e[1];
            const double dy = b.y - a.y;
            if (dy == 0.0) continue;
            const double cross = a.x + (b.x - a.x) * (py - a.y) / dy;  // the edge's x on this row
            if (!std::isfinite(cross)) continue;
            if (dy > 0.0) spanMax = std::min(spanMax, std::ceil(cross) + 1.0);
            else spanMin = std::max(spanMin, std::floor(cross) - 1.0);
        }
        if (!(spanMin < spanMax)) continue;
        const double row0 = ex0 * (py - v1.y), row1 = ex1 * (py - v2.y), row2 = ex2 * (py - v0.y);
        const size_t rowIndex = static_cast<size_t>(y) * stride;
        in.y = y;
        for (int x = static_cast<int>(spanMin); x < static_cast<int>(spanMax); ++x) {
            const double px = x + 0.5;
            const double w0 = row0 - ey0 * (px - v1.x);
            const double w1 = row1 - ey1 * (px - v2.x);
            const double w2 = row2 - ey2 * (px - v0.x);
            if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
            if ((w0 == 0.0 && !own0) || (w1 == 0.0 && !own1) || (w2 == 0.0 && !own2)) continue;
            const size_t index = static_cast<size_t>(x) + rowIndex;
            // An item being kept works out the colours of the pixels the stencil hides too.
            const bool passes = !test || test->Passes(stencil ? stencil[index] : uint8_t{0});
            if (!passes && !fill) continue;
            double b0 = w0 * invArea, b1 = w1 * invArea, b2 = w2 * invArea;
            float c0, c1, c2;
            if (affine) {  // one depth for the three corners (an orthographic view): no division
                c0 = static_cast<float>(b0), c1 = static_cast<float>(b1), c2 = static_cast<float>(b2);
            } else {
                double iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
                if (iw <= 0.0) continue;
                c0 = static_cast<float>(b0 * v0.invW / iw);
                c1 = static_cast<float>(b1 * v1.invW / iw);
                c2 = static_cast<float>(b2 * v2.invW / iw);
            }
            in.uv = v0.uv * c0 + v1.uv * c1 + v2.uv * c2;
            in.vertexColor = v0.color * c0 + v1.color * c1 + v2.color * c2;
            if (world) in.world = v0.world * c0 + v1.world * c1 + v2.world * c2;
            in.x = x;
            if (fill) {
                const Color source = prepared->source(item.preparedItem, in);
                const bool inBox = x >= fill->x0 && x < fill->x1 && y >= fill->y0 && y < fill->y1;
                Color* kept = inBox ? &fill->colors[static_cast<size_t>(x - fill->x0) +
                                                    static_cast<size_t>(y - fill->y0) * static_cast<size_t>(fill->x1 - fill->x0)]
                                    : nullptr;
                if (!kept || !std::isnan(kept->a) || std::isnan(source.a)) fill->spoilt.store(true, std::memory_order_relaxed);
                else *kept = source;
                if (!passes) continue;
                const Color d = words ? pixel_words::Unpack(words[index]) : pixels[index];
                const Color out = SourceOver(source, d);
                if (words) words[index] = pixel_words::Pack(out);
                else pixels[index] = tex.Stored(out);
                continue;
            }
            in.destination = words ? pixel_words::Unpack(words[index]) : pixels[index];
            Color out;
            if (resolved) {
                if (!resolved.shade(resolved.effects, in, out)) continue;  // the target stays as it is
            } else if (prepared) {
                out = prepared->Shade(item.preparedItem, in);
            } else {
                out = (*item.program)(in);
            }
            if (words) words[index] = pixel_words::Pack(out);
            else pixels[index] = tex.Stored(out);
        }
    }
}

// Copies rows [rowBegin, rowEnd) of a plain opaque picture filling a rectangle of whole pixels
// (times its colour): the device's opaque copy of a picture, filtered as Texture::Sample filters
// it, with the texture coordinate an affine function of the pixel centre.
void PictureRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int x0 = p.x0, x1 = p.x1;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const Texture2D& picture = *item.picture;
    const Color32* texels = picture.devicePixels().data();
    const int tw = picture.width(), th = picture.height();
    const TextureWrapMode wrap = picture.wrapMode;
    const bool point = picture.filterMode == FilterMode::Point;
    const TexelSampler sampler(picture);
    const size_t stride = static_cast<size_t>(item.tex->width());
    auto floorToInt = [](float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    };
    // Texel coordinates far outside the picture (or not finite) take the sampler's own path.
    const float limit = 1.0e8f;
#if defined(__SSE2__)
    const __m128 k = _mm_set1_ps(1.0f / 255.0f), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f),
                 full = _mm_set1_ps(255.0f), magic = _mm_set1_ps(8388608.0f);
    const __m128 tint = _mm_setr_ps(p.color.r, p.color.g, p.color.b, p.color.a);
    const __m128i none = _mm_setzero_si128();
    auto texel = [&](int x, int y) {
        uint32_t t;
        std::memcpy(&t, &texels[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(tw)], 4);
        const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), none), none);
        return _mm_mul_ps(_mm_cvtepi32_ps(lanes), k);  // r, g, b, a
    };
    auto lerp = [](__m128 a, __m128 b, __m128 t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); };
    auto word = [&](__m128 c) {
        c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(c, tint), zero), one);  // NaN reads 0
        const __m128i bytes = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(c, full), magic), magic));
        const __m128i bgra = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i shorts = _mm_packs_epi32(bgra, bgra);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
    };
#endif
    auto wrapX = [&](int x) { return x >= 0 && x < tw ? x : WrapTexelCoord(x, tw, wrap); };
    auto wrapY = [&](int y) { return y >= 0 && y < th ? y : WrapTexelCoord(y, th, wrap); };
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = item.words + static_cast<size_t>(y) * stride;
        const double py = y + 0.5;
        const double rowU = p.bu * py + p.cu, rowV = p.bv * py + p.cv;
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5;
            const Vector2 uv(static_cast<float>(p.au * px + rowU), static_cast<float>(p.av * px + rowV));
            const float fx = uv.x * static_cast<float>(tw), fy = uv.y * static_cast<float>(th);
#if defined(__SSE2__)
            if (std::fabs(fx) < limit && std::fabs(fy) < limit) {
                __m128 c;
                if (point) {
                    c = texel(wrapX(floorToInt(fx)), wrapY(floorToInt(fy)));
                } else {
                    const float sx = fx - 0.5f, sy = fy - 0.5f;
                    const int ix = floorToInt(sx), iy = floorToInt(sy);
                    const __m128 tx = _mm_set1_ps(sx - static_cast<float>(ix)), ty = _mm_set1_ps(sy - static_cast<float>(iy));
                    const int xa = wrapX(ix), xb = wrapX(ix + 1), ya = wrapY(iy), yb = wrapY(iy + 1);
                    c = lerp(lerp(texel(xa, ya), texel(xb, ya), tx), lerp(texel(xa, yb), texel(xb, yb), tx), ty);
                }
                row[x] = word(c);
                continue;
            }
#endif
            row[x] = pixel_words::Pack(sampler.Sample(uv) * p.color);
        }
    }
}

// Blends rows [rowBegin, rowEnd) of a translucent plain colour over its rectangle of words with
// the device's arithmetic for a blended fill: each channel d becomes (255 - a) d / 255 + c a / 255
// (alpha: (255 - a) d / 255 + a), every quotient taken whole.
void FillRows(const CpuItem& item, int rowBegin, int rowEnd) {
    const PictureRect& p = item.pictureRect;
    const int x0 = p.x0, x1 = p.x1;
    const int y0 = std::max(rowBegin, p.y0), y1 = std::min(rowEnd, p.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t c = item.fillColor;
    const uint32_t a = c >> 24, keep = 255 - a;
    const uint32_t add = a << 24 | (((c >> 16) & 0xFF) * a / 255) << 16 | (((c >> 8) & 0xFF) * a / 255) << 8 | (c & 0xFF) * a / 255;
    const size_t stride = static_cast<size_t>(item.tex->width());
    // x / 255 for 0 <= x <= 255 * 255 is (x + 1 + (x >> 8)) >> 8.
    auto scaled = [keep](uint32_t d) { const uint32_t x = d * keep; return (x + 1 + (x >> 8)) >> 8; };
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = item.words + static_cast<size_t>(y) * stride;
        int x = x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), keep16 = _mm_set1_epi16(static_cast<short>(keep)),
                      one = _mm_set1_epi16(1), add8 = _mm_set1_epi32(static_cast<int>(add));
        for (; x + 4 <= x1; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
            // Each sum is at most 255: (255 - a) d / 255 <= 255 - a and c a / 255 <= a.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_add_epi8(_mm_packus_epi16(lo, hi), add8));
        }
#endif
        for (; x < x1; ++x) {
            const uint32_t d = row[x];
            row[x] = (scaled(d >> 24) << 24 | scaled((d >> 16) & 0xFF) << 16 | scaled((d >> 8) & 0xFF) << 8 | scaled(d & 0xFF)) + add;
        }
    }
}

}  // namespace

void DrawContext::DrawOnCpu(std::span<const RasterVertex> vertices, std::span<const int> indices,
                            const Matrix4x4& objectToWorld, const Material& material, const PixelProgram& program,
                            const DrawState& state) {
    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    static std::vector<ScreenVertex> screen;  // main thread only; kept between items
    static std::vector<uint8_t> usable;
    screen.assign(vertices.size(), ScreenVertex{});
    usable.assign(vertices.size(), 0);
    const Rect& vp = viewport_;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector4 clip = toClip * Vector4(vertices[i].position, 1.0f);
        if (!(clip.w > 1e-6f)) continue;
        double ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
        screen[i] = {vp.x + (ndcX + 1.0) * 0.5 * vp.width, vp.y + (ndcY + 1.0) * 0.5 * vp.height, 1.0 / clip.w,
                     vertices[i].uv, vertices[i].color, objectToWorld.MultiplyPoint3x4(vertices[i].position)};
        usable[i] = 1;
    }
    Batch& b = *batch_;
    CpuItem item;
    item.resolved = effects::ResolveProgram(program, material);
    // The effect program is pure and waits with the items after it, and so does a prepared
    // program (it looks the material up here, once); any other shader's own program may keep
    // state (and its material may be a copy made for this call), so it runs here alone.
    bool waits = false;
    if (item.resolved) {
        waits = effects::PrepareForThreads(item.resolved, state.texture);
    } else if ((item.prepared = PreparedProgramOf(program))) {
        item.prepared->prepare(material, state.texture, item.preparedItem);
        if (state.texture) state.texture->PrepareSampling();
        waits = true;
    }
    if (!waits) FlushCpu();
    const size_t firstVertex = b.cpuVertices.size();
    const int count = static_cast<int>(vertices.size());
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        if (!usable[static_cast<size_t>(i0)] || !usable[static_cast<size_t>(i1)] || !usable[static_cast<size_t>(i2)])
            continue;
        for (int k : {i0, i1, i2}) {
            b.cpuVertices.push_back(screen[static_cast<size_t>(k)]);
            const double y = screen[static_cast<size_t>(k)].y;
            if (std::isfinite(y)) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const size_t triangles = (b.cpuVertices.size() - firstVertex) / 3;
    const int rowBegin = triangles ? static_cast<int>(std::max({0.0, static_cast<double>(viewport_.yMin()), std::floor(top)})) : 0;
    const int rowEnd = triangles ? static_cast<int>(std::min({static_cast<double>(target_->height()),
                                                              static_cast<double>(viewport_.yMax()), std::ceil(bottom)}))
                                 : 0;
    if (rowBegin >= rowEnd) {
        b.cpuVertices.resize(firstVertex);
        return;
    }
    item.tex = target_;
    // Fetched here, on the drawing thread (the device's drawing was sent before this item).
    if (target_->keepsWords()) item.words = target_->CpuWords().data();
    else item.pixels = target_->CpuPixels().data();
    item.viewport = viewport_;
    item.material = waits ? nullptr : &material;
    item.program = &program;
    item.tested = stencil_.enabled && !routeToMask_ && stencil_.tests();
    item.test = stencil_;
    item.stencil = stencilUsed_ ? &b.stencil : nullptr;
    item.texture = state.texture;
    item.alongLine = state.alongLine;
    item.threaded = waits;
    item.firstVertex = firstVertex;
    item.triangleCount = triangles;
    item.rowBegin = rowBegin;
    item.rowEnd = rowEnd;
    if (item.prepared && item.prepared->source)
        item.kept = FindKept(item, b.cpuVertices.data() + firstVertex, triangles * 3);
    if (b.cpuItems.empty()) b.cpuRowBegin = rowBegin, b.cpuRowEnd = rowEnd;
    b.cpuRowBegin = std::min(b.cpuRowBegin, rowBegin);
    b.cpuRowEnd = std::max(b.cpuRowEnd, rowEnd);
    b.cpuItems.push_back(std::move(item));
    if (!waits) FlushCpu();
}

bool DrawContext::QueuePicture(std::span<const RasterVertex> vertices, std::span<const int> indices,
                               const Matrix4x4& objectToWorld, const Texture2D& picture, const Color& tint) {
    // Only a quad of two triangles that fills a rectangle of whole pixels, in one colour, with
    // an affine texture coordinate (as the device draws it).
    if (indices.size() != 6 || vertices.size() < 3) return false;
    // One thread copies a picture about three times slower than the device does: only with
    // workers to share it is the CPU stage the faster.
    if (parallel::WorkerCount() < 3) return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int count = static_cast<int>(vertices.size());
    double xs[6], ys[6];
    for (int k = 0; k < 6; ++k) {
        const int i = indices[static_cast<size_t>(k)];
        SDL_FPoint p{};
        if (i < 0 || i >= count || !ToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p)) return false;
        xs[k] = p.x, ys[k] = p.y;
        const Color& c = vertices[static_cast<size_t>(i)].color;
        const Color& first = vertices[static_cast<size_t>(indices[0])].color;
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return false;
    }
    const double x0 = *std::min_element(xs, xs + 6), x1 = *std::max_element(xs, xs + 6);
    const double y0 = *std::min_element(ys, ys + 6), y1 = *std::max_element(ys, ys + 6);
    if ((x1 - x0) * (y1 - y0) < kCpuPictureArea) return false;
    double twice = 0.0;
    for (int k = 0; k < 6; ++k)
        if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;  // not a corner
    for (int t = 0; t < 6; t += 3)
        twice += std::fabs((xs[t + 1] - xs[t]) * (ys[t + 2] - ys[t]) - (ys[t + 1] - ys[t]) * (xs[t + 2] - xs[t]));
    if (std::fabs(twice - 2.0 * (x1 - x0) * (y1 - y0)) > 0.5) return false;  // the two halves do not tile it
    // The affine texture coordinate from the first triangle, checked against the second.
    const RasterVertex& a = vertices[static_cast<size_t>(indices[0])];
    const RasterVertex& b = vertices[static_cast<size_t>(indices[1])];
    const RasterVertex& c = vertices[static_cast<size_t>(indices[2])];
    const double d1x = xs[1] - xs[0], d1y = ys[1] - ys[0], d2x = xs[2] - xs[0], d2y = ys[2] - ys[0];
    const double det = d1x * d2y - d1y * d2x;
    if (det == 0.0) return false;
    PictureRect r;
    const double du1 = b.uv.x - a.uv.x, du2 = c.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, dv2 = c.uv.y - a.uv.y;
    r.au = (du1 * d2y - du2 * d1y) / det, r.bu = (du2 * d1x - du1 * d2x) / det;
    r.av = (dv1 * d2y - dv2 * d1y) / det, r.bv = (dv2 * d1x - dv1 * d2x) / det;
    r.cu = a.uv.x - r.au * xs[0] - r.bu * ys[0];
    r.cv = a.uv.y - r.av * xs[0] - r.bv * ys[0];
    for (int k = 3; k < 6; ++k) {
        const Vector2& uv = vertices[static_cast<size_t>(indices[static_cast<size_t>(k)])].uv;
        if (std::fabs(r.au * xs[k] + r.bu * ys[k] + r.cu - uv.x) > 1e-4 ||
            std::fabs(r.av * xs[k] + r.bv * ys[k] + r.cv - uv.y) > 1e-4)
            return false;
    }
    r.color = a.color * tint;
    const SDL_Rect vp = ViewportRect(viewport_);
    r.x0 = std::max({0, vp.x, static_cast<int>(x0)});
    r.x1 = std::min({target_->width(), vp.x + vp.w, static_cast<int>(x1)});
    r.y0 = std::max({0, vp.y, static_cast<int>(y0)});
    r.y1 = std::min({target_->height(), vp.y + vp.h, static_cast<int>(y1)});
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return true;  // covers nothing of the view
    FlushDevice();  // what the device holds before this picture lands first
    Batch& bt = *batch_;
    CpuItem item;
    item.tex = target_;
    item.words = target_->CpuWords().data();
    item.viewport = viewport_;
    item.picture = &picture;
    item.pictureRect = r;
    item.rowBegin = r.y0;
    item.rowEnd = r.y1;
    if (bt.cpuItems.empty()) bt.cpuRowBegin = item.rowBegin, bt.cpuRowEnd = item.rowEnd;
    bt.cpuRowBegin = std::min(bt.cpuRowBegin, item.rowBegin);
    bt.cpuRowEnd = std::max(bt.cpuRowEnd, item.rowEnd);
    bt.cpuItems.push_back(item);
    ++RenderDevice::Get().stats().drawCalls;
    RenderDevice::Get().stats().triangles += 2;
    return true;
}

bool draw_detail::MakeFillItem(const Matrix4x4& toClip, const Rect& viewport, RenderTexture& target,
                               std::span<const RasterVertex> vertices, std::span<const int> indices, const Color& tint,
                               CpuItem& item) {
    // Only a quad as DrawQuad makes it (corners bottom-left, top-left, top-right, bottom-right;
    // triangles 0 1 2 and 2 3 0), which the device fills as a rectangle, in one colour.
    static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
    if (vertices.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), kQuad)) return false;
    const SDL_Color c = ToSdl(vertices[0].color * tint);
    if (c.a == 0 || c.a == 255) return false;  // nothing to blend, or the device's plain fill
    for (const RasterVertex& v : vertices) {
        const SDL_Color o = ToSdl(v.color * tint);
        if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
    }
    SDL_FPoint p[4];
    for (int k = 0; k < 4; ++k)
        if (!ToPixel(toClip, viewport, vertices[static_cast<size_t>(k)].position, p[k])) return false;
    if (p[0].x != p[1].x || p[2].x != p[3].x || p[0].y != p[3].y || p[1].y != p[2].y) return false;
    if (!(p[3].x > p[0].x) || !(p[1].y > p[0].y)) return false;  // turned or mirrored
    const double area = (static_cast<double>(p[3].x) - p[0].x) * (static_cast<double>(p[1].y) - p[0].y);
    if (area < kCpuFillArea) return false;
    // One thread blends about as fast as the device: only with workers to share it is the CPU
    // stage the faster (counting the copies between the device and the CPU).
    if (parallel::WorkerCount() < 3) return false;
    PictureRect& r = item.pictureRect;
    const SDL_Rect vp = ViewportRect(viewport);
    r.x0 = std::max({0, vp.x, static_cast<int>(p[0].x)});
    r.x1 = std::min({target.width(), vp.x + vp.w, static_cast<int>(p[3].x)});
    r.y0 = std::max({0, vp.y, static_cast<int>(p[0].y)});
    r.y1 = std::min({target.height(), vp.y + vp.h, static_cast<int>(p[1].y)});
    item.tex = &target;
    item.viewport = viewport;
    item.fill = true;
    item.fillColor = uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    item.rowBegin = r.y0;
    item.rowEnd = r.x0 < r.x1 ? r.y1 : r.y0;  // no rows when it covers nothing of the view
    return true;
}

void DrawContext::FlushCpu() {
    Batch& b = *batch_;
    if (b.cpuItems.empty()) return;
    const std::vector<CpuItem>& items = b.cpuItems;
    const ScreenVertex* vertices = b.cpuVertices.data();
    // Each band of rows draws every waiting item's triangles in order over its own rows, so a
    // pixel sees the items in the order they came whatever thread draws it.
    auto band = [&](int from, int to) {
        for (const CpuItem& item : items) {
            if (item.rowEnd <= from || item.rowBegin >= to) continue;
            const ScreenVertex* v = vertices + item.firstVertex;
            if (item.fill) {
                FillRows(item, from, to);
            } else if (item.picture) {
                PictureRows(item, from, to);
            } else if (item.kept && !item.keptFill) {
                KeptRows(item, from, to);
            } else {
                if (item.kept) ClearKeptRows(item, from, to);
                for (size_t t = 0; t < item.triangleCount; ++t, v += 3) CpuTriangle(item, v[0], v[1], v[2], from, to);
            }
        }
    };
    const bool single = !items.front().threaded;  // such an item never waits with others
    if (single) band(b.cpuRowBegin, b.cpuRowEnd);
    else parallel::For(b.cpuRowBegin, b.cpuRowEnd, kCpuBandRows, band);
    for (const CpuItem& item : items) {
        if (!item.kept) continue;
        if (item.keptFill) item.kept->valid = !item.kept->spoilt.load(std::memory_order_relaxed);
        item.kept->busy = false;
    }
    b.cpuItems.clear();  // releases the items' hold on their resolved effects
    b.cpuVertices.clear();
    target_->MarkCpuWritten();
}

}  // namespace engine
