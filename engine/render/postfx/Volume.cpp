#include "engine/render/postfx/Volume.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelLanes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine::postfx {

namespace {

static_assert(sizeof(Color) == 4 * sizeof(float), "colours are read as runs of floats");

// The enabled volumes of the running engine, in the order they were enabled.
struct VolumeList {
    std::vector<Volume*> volumes;
};

VolumeList* List() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->ModuleState<VolumeList>() : nullptr;
}

float Towards(float from, float to, float w) { return from + (to - from) * w; }

// A lookup texture read once into a cube of colours (refreshed when the texture changes).
struct LookupCube {
    std::weak_ptr<Texture> texture;
    uint64_t version = ~uint64_t{0};
    int size = 0;
    std::vector<Color> cells;  // r fastest, then g, then b
};

bool Load(LookupCube& cube, const std::shared_ptr<Texture>& table) {
    const Texture& texture = *table;
    if (cube.texture.lock() == table && cube.version == texture.updateCount()) return cube.size > 0;
    cube.texture = table;
    cube.version = texture.updateCount();
    const int n = texture.height();
    if (n < 2 || texture.width() != n * n) {
        cube.size = 0;
        Log::Error("Colour lookup: texture '" + texture.name + "' is " + std::to_string(texture.width()) + "x" +
                   std::to_string(texture.height()) + ", not a strip of N slices of N x N");
        return false;
    }
    cube.size = n;
    cube.cells.resize(static_cast<size_t>(n) * n * n);
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                cube.cells[static_cast<size_t>(r + n * (g + n * b))] = texture.DevicePixel(b * n + r, g);
    return true;
}

Color LookUp(const LookupCube& cube, const Color& c) {
    const int n = cube.size;
    const float s = static_cast<float>(n - 1);
    float fr = Mathf::Clamp01(c.r) * s, fg = Mathf::Clamp01(c.g) * s, fb = Mathf::Clamp01(c.b) * s;
    int r0 = std::min(static_cast<int>(fr), n - 2), g0 = std::min(static_cast<int>(fg), n - 2),
        b0 = std::min(static_cast<int>(fb), n - 2);
    float tr = fr - r0, tg = fg - g0, tb = fb - b0;
    auto at = [&](int r, int g, int b) -> const Color& { return cube.cells[static_cast<size_t>(r + n * (g + n * b))]; };
    auto lerp = [](const Color& a, const Color& b, float t) { return a + (b - a) * t; };
    Color c00 = lerp(at(r0, g0, b0), at(r0 + 1, g0, b0), tr), c10 = lerp(at(r0, g0 + 1, b0), at(r0 + 1, g0 + 1, b0), tr);
    Color c01 = lerp(at(r0, g0, b0 + 1), at(r0 + 1, g0, b0 + 1), tr);
    Color c11 = lerp(at(r0, g0 + 1, b0 + 1), at(r0 + 1, g0 + 1, b0 + 1), tr);
    return lerp(lerp(c00, c10, tg), lerp(c01, c11, tg), tb);
}

// What an 8-bit target stores of a colour.
inline float Quantize(float v) {
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return ((v * 255.0f + 8388608.0f) - 8388608.0f) / 255.0f;  // nearest byte, halves to even
}

// Columns (of the blur's column pass) and rows (of the other passes) a thread takes at a time.
constexpr int kStripColumns = 64;
constexpr int kBandRows = 16;

// One row's box blur: each of its w pixels the mean of the 2 * radius + 1 pixels of `line`
// around it (the ends repeated past the edges), as a running sum.
inline void BoxLine(const Color* line, Color* row, int w, int radius, float inv) {
    Color sum = Color::clear();
    for (int i = -radius; i <= radius; ++i) sum = sum + line[static_cast<size_t>(std::clamp(i, 0, w - 1))];
    for (int x = 0; x < w; ++x) {
        row[x] = sum * inv;
        const int add = std::min(x + radius + 1, w - 1), drop = std::max(x - radius, 0);
        sum = sum + line[static_cast<size_t>(add)] - line[static_cast<size_t>(drop)];
    }
}

// The blur's row pass over rows [from, to) of the area.
void BlurRows(Color* area, int stride, int w, int from, int to, int radius, float inv) {
    thread_local std::vector<Color> line;  // each thread's own, kept between frames
    line.resize(static_cast<size_t>(w));
    for (int y = from; y < to; ++y) {
        Color* row = area + static_cast<size_t>(y) * stride;
        std::copy(row, row + w, line.begin());
        BoxLine(line.data(), row, w, radius, inv);
    }
}

// The blur's column pass over columns [from, to) of the area, with one running sum per column
// (so it walks memory in order along each row of the strip).
void BlurColumns(Color* area, int stride, int h, int from, int to, int radius, float inv, bool quantize) {
    const int w = to - from;
    auto rowAt = [&](int y) { return area + from + static_cast<size_t>(std::clamp(y, 0, h - 1)) * stride; };
    thread_local std::vector<Color> sums, ring;  // each thread's own, kept between frames
    sums.assign(static_cast<size_t>(w), Color::clear());
    for (int i = -radius; i <= radius; ++i) {
        const Color* r = rowAt(i);
        for (int x = 0; x < w; ++x) sums[static_cast<size_t>(x)] = sums[static_cast<size_t>(x)] + r[x];
    }
    // Rows are blurred in place: each row's original is kept in a ring of the last 2r + 1 rows
    // before it is overwritten, where the rows that leave the window are read back.
    const int window = 2 * radius + 1;
    ring.resize(static_cast<size_t>(window) * static_cast<size_t>(w));
    auto saved = [&](int y) { return ring.data() + static_cast<size_t>(y % window) * static_cast<size_t>(w); };
    // Colours are four floats in a row: the column sums run over plain float arrays.
    const size_t n = static_cast<size_t>(w) * 4;
    float* sum = reinterpret_cast<float*>(sums.data());
    for (int y = 0; y < h; ++y) {
        Color* outRow = rowAt(y);
        std::copy(outRow, outRow + w, saved(y));
        const float* leaving = reinterpret_cast<const float*>(saved(std::max(y - radius, 0)));
        const int next = std::min(y + radius + 1, h - 1);
        const float* entering = reinterpret_cast<const float*>(next > y ? rowAt(next) : saved(next));
        float* out = reinterpret_cast<float*>(outRow);
        if (quantize) {
            for (size_t i = 0; i < n; ++i) {
                out[i] = Quantize(sum[i] * inv);
                sum[i] += entering[i] - leaving[i];
            }
        } else {
            for (size_t i = 0; i < n; ++i) {
                out[i] = sum[i] * inv;
                sum[i] += entering[i] - leaving[i];
            }
        }
    }
}

// Mathf::SmoothStep(0, 1, t), the same operations, inline (it is asked once a pixel).
inline float SmoothStep01(float t) {
    t = Mathf::Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return 1.0f * t + 0.0f * (1.0f - t);
}

// The vignette's curve over a w x h area before its intensity: 0 at the centre's side, rising
// towards the corners, one value a pixel (rows of w), worked out again only when the area's
// size, the curve's end or the centre change (main thread only; kept between frames).
const float* VignetteCurve(int width, int height, float from, float to, Vector2 center) {
    static struct {
        int w = 0, h = 0;
        float from = 0.0f, to = 0.0f;
        Vector2 center;
        std::vector<float> values;
    } kept;
    if (kept.w == width && kept.h == height && kept.from == from && kept.to == to && kept.center.x == center.x &&
        kept.center.y == center.y)
        return kept.values.data();
    kept.values.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    parallel::For(0, height, kBandRows, [&](int rowFrom, int rowTo) {
        for (int y = rowFrom; y < rowTo; ++y) {
            const float dy = (static_cast<float>(y) + 0.5f) / h - center.y;
            float* row = kept.values.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            int x = 0;
#if defined(__SSE2__)
            // Four pixels at a time, the same operations lane by lane (Clamp01 keeps a NaN).
            const __m128 lanes = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps(),
                         one = _mm_set1_ps(1.0f);
            const __m128 across = _mm_set1_ps(w), cx = _mm_set1_ps(center.x), dy2 = _mm_set1_ps(dy * dy);
            const __m128 start = _mm_set1_ps(from), span = _mm_set1_ps(to - from);
            for (; x + 4 <= width; x += 4) {
                const __m128 px = _mm_add_ps(_mm_add_ps(_mm_set1_ps(static_cast<float>(x)), lanes), half);
                const __m128 dx = _mm_sub_ps(_mm_div_ps(px, across), cx);
                const __m128 d = _mm_sqrt_ps(_mm_mul_ps(_mm_set1_ps(2.0f), _mm_add_ps(_mm_mul_ps(dx, dx), dy2)));
                __m128 t = _mm_div_ps(_mm_sub_ps(d, start), span);
                t = _mm_or_ps(_mm_andnot_ps(_mm_cmplt_ps(t, zero), t), _mm_and_ps(_mm_cmplt_ps(t, zero), zero));
                t = _mm_or_ps(_mm_andnot_ps(_mm_cmpgt_ps(t, one), t), _mm_and_ps(_mm_cmpgt_ps(t, one), one));
                const __m128 cubic = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(-2.0f), t), t), t);
                t = _mm_add_ps(cubic, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(3.0f), t), t));
                t = _mm_add_ps(_mm_mul_ps(one, t), _mm_mul_ps(zero, _mm_sub_ps(one, t)));
                _mm_storeu_ps(row + x, t);
            }
#endif
            for (; x < width; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / w - center.x;
                const float d = std::sqrt(2.0f * (dx * dx + dy * dy));  // 0 at the centre, 1 at the corners
                row[x] = SmoothStep01((d - from) / (to - from));
            }
        }
    });
    kept.w = width, kept.h = height, kept.from = from, kept.to = to, kept.center = center;
    return kept.values.data();
}

// The vignette over a w x h area: a pixel's weight is the intensity times the curve there (one
// arithmetic for the pass of its own and the blur's last pass).
struct VignetteShape {
    float k = 0.0f;
    Color tone;
    const float* curve = nullptr;
    size_t width = 0;
    VignetteShape(const EffectValues& v, int w, int h)
        : k(Mathf::Clamp01(v.vignetteIntensity)),
          tone(v.vignetteColor),
          curve(VignetteCurve(w, h, 0.25f, 0.25f + 0.5f + std::max(v.vignetteSmoothness, 0.01f), v.vignetteCenter)),
          width(static_cast<size_t>(w)) {}
    const float* Row(int y) const { return curve + static_cast<size_t>(y) * width; }
    void Shade(Color& c, float t) const {
        c = Color(c.r + (tone.r - c.r) * t, c.g + (tone.g - c.g) * t, c.b + (tone.b - c.b) * t, c.a);
    }
#if defined(__SSE2__)
    // The same in lanes: c + (tone - c) t in r, g and b, alpha as it is.
    __m128 Shade(__m128 c, float t) const {
        const __m128 toward = _mm_setr_ps(tone.r, tone.g, tone.b, 0.0f);
        const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
        const __m128 shaded = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(toward, c), _mm_set1_ps(t)));
        return _mm_or_ps(_mm_andnot_ps(alphaLane, shaded), _mm_and_ps(alphaLane, c));
    }
#endif
};

#if defined(__SSE2__)
// The blur with the vignette over words keeps its rows and sums in the words' own channel order
// (b, g, r, a: lanes are summed and scaled one by one, so the order changes no value), so that
// the stored colours are packed four at a time without a shuffle.
inline __m128 UnpackWordOrder(uint32_t w, const float* unit) {
    return _mm_setr_ps(unit[w & 0xFF], unit[(w >> 8) & 0xFF], unit[(w >> 16) & 0xFF], unit[w >> 24]);
}

// pixel_lanes::Pack's bytes of lanes in the words' order, as four 32-bit lanes: each clamped
// (NaN reads 0), the nearest byte, halves to even.
inline __m128i WordBytes(__m128 c) {
    const __m128 v = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128 shift = _mm_set1_ps(8388608.0f);  // 2^23 leaves no fraction bits
    return _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), shift), shift));
}

inline uint32_t PackWordOrder(__m128 c) {
    const __m128i lanes = WordBytes(c);
    const __m128i shorts = _mm_packs_epi32(lanes, lanes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
}

// Four colours in the words' order to four words, stored at `out`.
inline void PackFourWordOrder(__m128 c0, __m128 c1, __m128 c2, __m128 c3, uint32_t* out) {
    const __m128i low = _mm_packs_epi32(WordBytes(c0), WordBytes(c1));
    const __m128i high = _mm_packs_epi32(WordBytes(c2), WordBytes(c3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
}

// The blur's row pass over N rows of words at once, into `rows` (lanes in the words' order):
// each row's running sum is its own, with the same operations in the same order as a row alone;
// the rows side by side only keep the adder busy while one sum waits on its last step.
template <int N>
void BlurWordRowsTogether(const uint32_t* const* in, float* const* rows, int w, int radius, float inv) {
    thread_local std::vector<float> lines;  // each thread's own, kept between frames
    const size_t span = 4 * static_cast<size_t>(w);
    lines.resize(N * span);
    const float* unit = pixel_words::ByteUnits();
    const __m128 scale = _mm_set1_ps(inv);
    float* line[N];
    __m128 sum[N];
    for (int j = 0; j < N; ++j) {
        line[j] = lines.data() + static_cast<size_t>(j) * span;
        for (int x = 0; x < w; ++x) _mm_storeu_ps(line[j] + 4 * static_cast<size_t>(x), UnpackWordOrder(in[j][x], unit));
        sum[j] = _mm_setzero_ps();
        for (int i = -radius; i <= radius; ++i)
            sum[j] = _mm_add_ps(sum[j], _mm_loadu_ps(line[j] + 4 * static_cast<size_t>(std::clamp(i, 0, w - 1))));
    }
    for (int x = 0; x < w; ++x) {
        const size_t at = 4 * static_cast<size_t>(x);
        const size_t add = 4 * static_cast<size_t>(std::min(x + radius + 1, w - 1));
        const size_t drop = 4 * static_cast<size_t>(std::max(x - radius, 0));
        for (int j = 0; j < N; ++j) {
            _mm_storeu_ps(rows[j] + at, _mm_mul_ps(sum[j], scale));
            sum[j] = _mm_sub_ps(_mm_add_ps(sum[j], _mm_loadu_ps(line[j] + add)), _mm_loadu_ps(line[j] + drop));
        }
    }
}
#endif

// The blur's row pass over rows [from, to) of the area of words, row y into `rowAt(y)` (what
// turning the words into colours and then blurring each row in place gives).
template <class RowAt>
void BlurWordRows(const uint32_t* region, int stride, int from, int to, const RowAt& rowAt, int w, int radius, float inv) {
#if defined(__SSE2__)
    constexpr int kTogether = 2;
    const uint32_t* in[kTogether];
    float* rows[kTogether];
    int y = from;
    for (; y < to; y += kTogether) {
        const int n = std::min(kTogether, to - y);
        for (int j = 0; j < n; ++j) {
            in[j] = region + static_cast<size_t>(y + j) * stride;
            rows[j] = &rowAt(y + j)->r;
        }
        // Two rows at once (four, each with its line, were slower: the lines crowd the caches).
        if (n == 2) {
            BlurWordRowsTogether<2>(in, rows, w, radius, inv);
        } else {
            BlurWordRowsTogether<1>(in, rows, w, radius, inv);
        }
    }
#else
    thread_local std::vector<Color> line;  // each thread's own, kept between frames
    line.resize(static_cast<size_t>(w));
    for (int y = from; y < to; ++y) {
        const uint32_t* in = region + static_cast<size_t>(y) * stride;
        Color* row = rowAt(y);
        for (int x = 0; x < w; ++x) line[static_cast<size_t>(x)] = pixel_words::Unpack(in[x]);
        BoxLine(line.data(), row, w, radius, inv);
    }
#endif
}

// The blur's column pass over rows [y0, y1) and columns [from, to) of the area, each blurred
// pixel vignetted and stored in `words` (the same rows and columns): the column pass, the
// vignette pass and the words' packing in one walk. `rowAt(y)` is the row pass's row y (clamped
// to the area), from its column 0; `sums` the columns' running sums (from column 0 as well),
// carried from one call to the next down the area and started at y0 = 0.
template <class RowAt>
void BlurColumnsToWords(const RowAt& rowAt, Color* sums, int y0, int y1, int from, int to, int radius, float inv,
                        const VignetteShape& vignette, uint32_t* words, int stride) {
    const int w = to - from;
    Color* columns = sums + from;
    if (y0 == 0) {
        std::fill(columns, columns + w, Color::clear());
        for (int i = -radius; i <= radius; ++i) {
            const Color* r = rowAt(i) + from;
            for (int x = 0; x < w; ++x) columns[x] = columns[x] + r[x];
        }
    }
#if defined(__SSE2__)
    // The same arithmetic in lanes (the words' order): a colour's four channels at once, four
    // pixels' vignette weights at once, four words packed and stored at once.
    float* sum = &columns[0].r;
    const __m128 scale = _mm_set1_ps(inv), zero = _mm_setzero_ps(), weight = _mm_set1_ps(vignette.k);
    const __m128 toward = _mm_setr_ps(vignette.tone.b, vignette.tone.g, vignette.tone.r, 0.0f);
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    // c + (tone - c) t in b, g and r; alpha as it is (c's alpha is finite, and c.a + (0 - c.a) 0
    // is c.a, its zero's sign aside, which no byte keeps).
    auto shade = [&](__m128 c, __m128 t) { return _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(toward, c), _mm_and_ps(t, colourLanes))); };
    for (int y = y0; y < y1; ++y) {
        const float* leaving = &(rowAt(y - radius) + from)->r;
        const float* entering = &(rowAt(y + radius + 1) + from)->r;
        uint32_t* row = words + static_cast<size_t>(y) * stride + from;
        const float* curve = vignette.Row(y) + from;
        auto step = [&](int x) {
            const size_t i = 4 * static_cast<size_t>(x);
            const __m128 s = _mm_loadu_ps(sum + i);
            _mm_storeu_ps(sum + i, _mm_add_ps(s, _mm_sub_ps(_mm_loadu_ps(entering + i), _mm_loadu_ps(leaving + i))));
            return _mm_mul_ps(s, scale);
        };
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            __m128 c0 = step(x), c1 = step(x + 1), c2 = step(x + 2), c3 = step(x + 3);
            const __m128 t = _mm_mul_ps(weight, _mm_loadu_ps(curve + x));
            const int shaded = _mm_movemask_ps(_mm_cmpgt_ps(t, zero));  // NaN and 0 leave a pixel as it is
            if (shaded) {
                if (shaded & 1) c0 = shade(c0, _mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0)));
                if (shaded & 2) c1 = shade(c1, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
                if (shaded & 4) c2 = shade(c2, _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 2, 2)));
                if (shaded & 8) c3 = shade(c3, _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 3, 3)));
            }
            PackFourWordOrder(c0, c1, c2, c3, row + x);
        }
        for (; x < w; ++x) {
            __m128 c = step(x);
            const float t = vignette.k * curve[x];
            if (t > 0.0f) c = shade(c, _mm_set1_ps(t));
            row[x] = PackWordOrder(c);
        }
    }
#else
    for (int y = y0; y < y1; ++y) {
        const Color* leaving = rowAt(y - radius) + from;
        const Color* entering = rowAt(y + radius + 1) + from;
        uint32_t* row = words + static_cast<size_t>(y) * stride + from;
        const float* curve = vignette.Row(y) + from;
        for (int x = 0; x < w; ++x) {
            Color c = columns[x] * inv;
            columns[x] = columns[x] + (entering[x] - leaving[x]);
            const float t = vignette.k * curve[x];
            if (t > 0.0f) vignette.Shade(c, t);
            row[x] = pixel_words::Pack(c);
        }
    }
#endif
}

// Colours kept between frames for a pass to write before it reads them: made without setting
// them, so that no thread clears them first and their pages are taken in by the first pass's
// writes, on the threads that make them. (A colour is four floats: such storage holds colours.)
class UnsetColours {
public:
    UnsetColours() = default;
    UnsetColours(const UnsetColours&) = delete;
    UnsetColours& operator=(const UnsetColours&) = delete;
    ~UnsetColours() { ::operator delete(data_); }
    // At least `count` colours, their values unset (what was there before is not kept).
    Color* Reserve(size_t count) {
        if (count > count_) {
            ::operator delete(data_);
            data_ = nullptr;
            count_ = 0;
            data_ = static_cast<Color*>(::operator new(count * sizeof(Color)));
            count_ = count;
        }
        return data_;
    }

private:
    Color* data_ = nullptr;
    size_t count_ = 0;
};

// A blur of `radius` and then the vignette over an area of words, in bands of rows down the
// area: the rows a band's columns need are blurred along (bands of rows side by side) into a ring
// that holds the band's rows and the window's, then the band's columns are summed, vignetted and
// stored (strips of columns side by side). The same arithmetic in the same order as the row
// pass over the whole area and then the column pass, whatever the bands.
//
// With workers a band is the rows of up to 2 M pixels, the whole of a 1920x1080 area (its blurred
// rows held whole, 16 bytes a pixel, 32 MB at most besides the window's rows): each pass is then
// one call over the whole area, where bands of 128 rows made two calls a band, each of whose
// helpers woke only after the caller's first chunks and took its first rows from another core (at
// 1920x1080 with seven workers, 5.2 ms against 2.2). Alone, a thread keeps to bands of 128 rows,
// whose ring stays in the caches (the whole area held took it 1.5 times as long).
void BlurVignetteWords(uint32_t* region, int stride, int w, int h, int radius, float inv, const VignetteShape& vignette) {
    constexpr int kAloneBand = 128;
    constexpr int kBandPixelsWithWorkers = 1 << 21;
    const int band = parallel::WorkerCount() >= 2 ? std::max(kAloneBand, kBandPixelsWithWorkers / w) : kAloneBand;
    // A ring of the area's height holds each row in a slot of its own.
    const int ringRows = std::min(band + 2 * radius + 2, h);
    static UnsetColours ring;    // main thread only; kept between frames
    static std::vector<Color> sums;  // main thread only; kept between frames
    Color* const rows = ring.Reserve(static_cast<size_t>(ringRows) * static_cast<size_t>(w));
    sums.resize(static_cast<size_t>(w));
    auto rowAt = [&](int y) {
        return rows + static_cast<size_t>(std::clamp(y, 0, h - 1) % ringRows) * static_cast<size_t>(w);
    };
    int ready = -1;  // the rows up to this one are in the ring
    for (int y0 = 0; y0 < h; y0 += band) {
        const int y1 = std::min(y0 + band, h);
        // The last row the band's columns read (the ring then holds every row from y0 - radius on).
        const int need = std::min(y1 + radius, h - 1);
        if (need > ready) {
            parallel::For(ready + 1, need + 1, kBandRows / 2,
                          [&](int from, int to) { BlurWordRows(region, stride, from, to, rowAt, w, radius, inv); });
            ready = need;
        }
        parallel::For(0, w, kStripColumns, [&](int from, int to) {
            BlurColumnsToWords(rowAt, sums.data(), y0, y1, from, to, radius, inv, vignette, region, stride);
        });
    }
}

// A box blur of `radius` over the area, edges clamped: rows, then columns. With `quantize` the
// column pass stores what an 8-bit target keeps (saving a pass when the blur comes last). Bands
// of rows, then strips of columns, are blurred side by side on the worker threads.
void BoxBlurArea(std::vector<Color>& pixels, int stride, int x0, int y0, int w, int h, int radius, bool quantize) {
    const float inv = 1.0f / static_cast<float>(2 * radius + 1);
    Color* area = pixels.data() + static_cast<size_t>(x0) + static_cast<size_t>(y0) * stride;
    parallel::For(0, h, kBandRows, [&](int from, int to) { BlurRows(area, stride, w, from, to, radius, inv); });
    parallel::For(0, w, kStripColumns,
                  [&](int from, int to) { BlurColumns(area, stride, h, from, to, radius, inv, quantize); });
}

// The box blur of a target kept as words, in whole numbers: each channel's sum over the
// (2r + 1)^2 box (edges clamped) divided by the box's size and rounded to the nearest byte (the
// size is odd, so a quotient never lies halfway). Strips of columns run side by side, each
// reading the picture's rows as they enter its window (row sums kept in a ring of the window's
// rows) and writing the blurred strip to `out`; nothing is read from `out`.
constexpr int kMaxWordRadius = 2047;
constexpr int kWordStripColumns = 32;  // the sums of a wider box would not fit 32 bits

#if defined(__SSE2__)
// A word's four bytes as four 32-bit lanes (b, g, r, a), and back (each lane at most 255).
inline __m128i Lanes(uint32_t word) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), zero), zero);
}
inline uint32_t Word(__m128i lanes) {
    const __m128i shorts = _mm_packs_epi32(lanes, lanes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
}
#endif

void BlurWordStrip(const uint32_t* in, int stride, uint32_t* out, int outStride, int w, int h, int from, int to,
                   int radius) {
    const int n = to - from;
    const int window = 2 * radius + 1;
    const uint32_t box = static_cast<uint32_t>(window) * static_cast<uint32_t>(window);
    thread_local std::vector<uint32_t> ring, sums;  // each thread's own, kept between frames
    const size_t slot = static_cast<size_t>(n) * 4;
    ring.assign(static_cast<size_t>(window) * slot, 0u);
    sums.assign(slot, 0u);
    // Puts the sums over [x - r, x + r] of row y (clamped) for the strip's columns, channel by
    // channel (b, g, r, a), into `into`, and moves the column sums from what `into` held to them.
    auto enter = [&](int y, uint32_t* into) {
        const uint32_t* row = in + static_cast<size_t>(std::clamp(y, 0, h - 1)) * stride;
        uint32_t* sum = sums.data();
#if defined(__SSE2__)
        __m128i s = _mm_setzero_si128();
        for (int i = from - radius; i <= from + radius; ++i) s = _mm_add_epi32(s, Lanes(row[std::clamp(i, 0, w - 1)]));
        for (int x = from; x < to; ++x, into += 4, sum += 4) {
            const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(into));
            const __m128i total = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sum), _mm_add_epi32(total, _mm_sub_epi32(s, held)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(into), s);
            s = _mm_add_epi32(s, _mm_sub_epi32(Lanes(row[std::min(x + radius + 1, w - 1)]), Lanes(row[std::max(x - radius, 0)])));
        }
#else
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int i = from - radius; i <= from + radius; ++i) {
            const uint32_t v = row[std::clamp(i, 0, w - 1)];
            s0 += v & 0xFF, s1 += (v >> 8) & 0xFF, s2 += (v >> 16) & 0xFF, s3 += v >> 24;
        }
        for (int x = from; x < to; ++x, into += 4, sum += 4) {
            sum[0] += s0 - into[0], sum[1] += s1 - into[1], sum[2] += s2 - into[2], sum[3] += s3 - into[3];
            into[0] = s0, into[1] = s1, into[2] = s2, into[3] = s3;
            const uint32_t add = row[std::min(x + radius + 1, w - 1)], drop = row[std::max(x - radius, 0)];
            s0 += (add & 0xFF) - (drop & 0xFF);
            s1 += ((add >> 8) & 0xFF) - ((drop >> 8) & 0xFF);
            s2 += ((add >> 16) & 0xFF) - ((drop >> 16) & 0xFF);
            s3 += (add >> 24) - (drop >> 24);
        }
#endif
    };
    // Row y's sums live in slot (y + r) % window: the row leaving the window and the one
    // entering it share a slot.
    for (int y = -radius; y <= radius; ++y) enter(y, ring.data() + static_cast<size_t>((y + radius) % window) * slot);
    const float invF = 1.0f / static_cast<float>(box);
    const double invD = 1.0 / static_cast<double>(box);
    for (int y = 0; y < h; ++y) {
        uint32_t* o = out + static_cast<size_t>(y) * outStride + from;
        const uint32_t* s = sums.data();
        if (box <= 8192) {  // a float quotient is exact enough to round
#if defined(__SSE2__)
            const __m128 inv = _mm_set1_ps(invF), half = _mm_set1_ps(0.5f);
            for (int x = 0; x < n; ++x, s += 4) {
                const __m128 q = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))), inv), half);
                o[x] = Word(_mm_cvttps_epi32(q));
            }
#else
            for (int x = 0; x < n; ++x, s += 4)
                o[x] = static_cast<uint32_t>(static_cast<float>(s[0]) * invF + 0.5f) |
                       (static_cast<uint32_t>(static_cast<float>(s[1]) * invF + 0.5f) << 8) |
                       (static_cast<uint32_t>(static_cast<float>(s[2]) * invF + 0.5f) << 16) |
                       (static_cast<uint32_t>(static_cast<float>(s[3]) * invF + 0.5f) << 24);
#endif
        } else {
            for (int x = 0; x < n; ++x, s += 4)
                o[x] = static_cast<uint32_t>(static_cast<double>(s[0]) * invD + 0.5) |
                       (static_cast<uint32_t>(static_cast<double>(s[1]) * invD + 0.5) << 8) |
                       (static_cast<uint32_t>(static_cast<double>(s[2]) * invD + 0.5) << 16) |
                       (static_cast<uint32_t>(static_cast<double>(s[3]) * invD + 0.5) << 24);
        }
        // Row y - r leaves the window and row y + r + 1 enters it, in the same slot.
        if (y + 1 < h) enter(y + radius + 1, ring.data() + static_cast<size_t>(y % window) * slot);
    }
}

void BoxBlurWords(std::vector<uint32_t>& words, int stride, int x0, int y0, int w, int h, int radius) {
    radius = std::min(radius, kMaxWordRadius);
    static std::vector<uint32_t> blurred;  // main thread only; kept between frames
    blurred.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t* in = words.data() + static_cast<size_t>(x0) + static_cast<size_t>(y0) * stride;
    parallel::For(0, w, kWordStripColumns,
                  [&](int from, int to) { BlurWordStrip(in, stride, blurred.data(), w, w, h, from, to, radius); });
    if (x0 == 0 && y0 == 0 && static_cast<size_t>(w) * static_cast<size_t>(h) == words.size()) {
        words.swap(blurred);  // the whole picture: the blurred copy becomes it (the old one the next scratch)
        return;
    }
    parallel::For(0, h, kBandRows, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            std::copy_n(blurred.data() + static_cast<size_t>(y) * w, w,
                        words.data() + static_cast<size_t>(x0) + static_cast<size_t>(y0 + y) * stride);
    });
}

}  // namespace

void Volume::OnEnable() {
    if (VolumeList* list = List()) list->volumes.push_back(this);
}

void Volume::OnDisable() {
    if (VolumeList* list = List()) std::erase(list->volumes, this);
}

bool EffectValues::changesNothing() const {
    return !(lookupIntensity > 0.0f && lookup) && !(radialAmount > 0.0f) && !(blurAmount > 0.0f) &&
           !(vignetteIntensity > 0.0f);
}

EffectValues Evaluate(const Camera& camera) {
    EffectValues v;
    VolumeList* list = List();
    if (!list || list->volumes.empty()) return v;
    // The camera's volumes by priority, in a list kept between frames (main thread only) and
    // sorted in place (an insertion sort: stable, and no buffer as std::stable_sort would take),
    // so a steady frame allocates nothing.
    static std::vector<const Volume*> volumes;
    volumes.clear();
    for (const Volume* volume : list->volumes) {
        if (!volume->profile() || !(volume->weight > 0.0f)) continue;
        if (!(camera.cullingMask() & (1 << volume->gameObject().layer()))) continue;
        volumes.push_back(volume);
    }
    for (size_t i = 1; i < volumes.size(); ++i)
        for (size_t j = i; j > 0 && volumes[j]->priority < volumes[j - 1]->priority; --j) std::swap(volumes[j], volumes[j - 1]);
    for (const Volume* volume : volumes) {
        const float w = Mathf::Clamp01(volume->weight);
        for (const auto& effect : volume->profile()->effects()) {
            if (!effect->active) continue;
            if (auto* lut = dynamic_cast<const ColorLookup*>(effect.get())) {
                v.lookupIntensity = Towards(v.lookupIntensity, lut->intensity, w);
                if (lut->texture) v.lookup = lut->texture;
            } else if (auto* radial = dynamic_cast<const RadialBlur*>(effect.get())) {
                v.radialAmount = Towards(v.radialAmount, radial->amount, w);
                v.radialCenter = radial->center;
                v.radialSamples = radial->samples;
            } else if (auto* blur = dynamic_cast<const BoxBlur*>(effect.get())) {
                v.blurAmount = Towards(v.blurAmount, blur->amount, w);
            } else if (auto* vignette = dynamic_cast<const Vignette*>(effect.get())) {
                v.vignetteIntensity = Towards(v.vignetteIntensity, vignette->intensity, w);
                v.vignetteSmoothness = Towards(v.vignetteSmoothness, vignette->smoothness, w);
                v.vignetteColor = vignette->color;
                v.vignetteCenter = vignette->center;
            }
        }
        for (const auto& effect : volume->profile()->effects()) {
            auto* lut = dynamic_cast<const ColorLookup*>(effect.get());
            if (lut && effect->active && lut->intensity > 0.0f && !lut->texture) {
                static bool warned = false;
                if (!warned) {
                    warned = true;
                    Log::Warning("Colour lookup: the profile of volume '" + volume->gameObject().name() +
                                 "' has no lookup texture, so its intensity changes nothing");
                }
            }
        }
    }
    return v;
}

namespace {

// The box blur's radius in pixels over an area of w x h pixels (0: no blur).
int BlurRadius(const EffectValues& v, int w, int h) {
    if (!(v.blurAmount > 0.0f)) return 0;
    // Past the picture's own size a wider window changes nothing.
    const float wanted = std::min(v.blurAmount * 10.0f * static_cast<float>(h) / 720.0f, static_cast<float>(std::max(w, h)));
    return static_cast<int>(std::lround(wanted));
}

// The camera's view on its target (pixels, bottom-left origin), as the volumes take it; false
// when it holds no pixel.
bool VolumeArea(const Camera& camera, const RenderTexture& target, int& x0, int& y0, int& w, int& h) {
    const Rect r = camera.pixelRect();
    x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    w = static_cast<int>(std::lround(r.xMax())) - x0, h = static_cast<int>(std::lround(r.yMax())) - y0;
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    w = std::min(w, target.width() - x0);
    h = std::min(h, target.height() - y0);
    return w > 0 && h > 0;
}

}  // namespace

void Apply(const EffectValues& v, RenderTexture& target, int x0, int y0, int w, int h) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    w = std::min(w, target.width() - x0);
    h = std::min(h, target.height() - y0);
    if (w <= 0 || h <= 0 || v.changesNothing()) return;
    const int stride = target.width();
    const bool words = target.keepsWords();
    const bool lookup = v.lookupIntensity > 0.0f && v.lookup;
    const bool blurOnly = !lookup && !(v.radialAmount > 0.0f) && !(v.vignetteIntensity > 0.0f);
    const int blurRadius = BlurRadius(v, w, h);
    if (words && blurOnly) {
        if (blurRadius <= 0) return;
        BoxBlurWords(target.CpuWords(), stride, x0, y0, w, h, blurRadius);
        target.MarkCpuWritten();
        return;
    }
    // The other effects work on colours: a target kept as words is turned into colours first
    // and back at the end.
    static std::vector<Color> colours;  // main thread only; kept between frames
    if (words && !lookup && !(v.radialAmount > 0.0f) && v.vignetteIntensity > 0.0f && blurRadius > 0) {
        // A blur and then the vignette: the words are turned into colours by the blur's row pass
        // and back by its column pass, which vignettes each pixel as it stores it (the same
        // arithmetic as the passes one after the other, in fewer walks over the frame).
        const float inv = 1.0f / static_cast<float>(2 * blurRadius + 1);
        uint32_t* region = target.CpuWords().data() + static_cast<size_t>(x0) + static_cast<size_t>(y0) * stride;
        const VignetteShape vignette(v, w, h);
        BlurVignetteWords(region, stride, w, h, blurRadius, inv, vignette);
        target.MarkCpuWritten();
        return;
    }
    if (words && !lookup && !(v.radialAmount > 0.0f) && v.vignetteIntensity > 0.0f && blurRadius <= 0) {
        // The vignette alone over words: each pixel it darkens is turned into a colour and back
        // where it lies; the others keep their word (what turning it into a colour and back gives).
        const VignetteShape vignette(v, w, h);
        uint32_t* region = target.CpuWords().data() + static_cast<size_t>(x0) + static_cast<size_t>(y0) * stride;
        parallel::For(0, h, kBandRows, [&](int rowFrom, int rowTo) {
            for (int y = rowFrom; y < rowTo; ++y) {
                const float* curve = vignette.Row(y);
                uint32_t* row = region + static_cast<size_t>(y) * stride;
                for (int x = 0; x < w; ++x) {
                    const float t = vignette.k * curve[x];
                    if (t <= 0.0f) continue;
#if defined(__SSE2__)
                    row[x] = pixel_lanes::Pack(vignette.Shade(pixel_lanes::Unpack(row[x], pixel_words::ByteUnits()), t));
#else
                    Color c = pixel_words::Unpack(row[x]);
                    vignette.Shade(c, t);
                    row[x] = pixel_words::Pack(c);
#endif
                }
            }
        });
        target.MarkCpuWritten();
        return;
    }
    std::vector<uint32_t>* wordCopy = words ? &target.CpuWords() : nullptr;
    if (wordCopy) {
        colours.resize(wordCopy->size());
        const uint32_t* in = wordCopy->data();
        parallel::For(0, target.height(), kBandRows, [&](int from, int to) {
            for (size_t i = static_cast<size_t>(from) * stride; i < static_cast<size_t>(to) * stride; ++i)
                colours[i] = pixel_words::Unpack(in[i]);
        });
    }
    std::vector<Color>& pixels = words ? colours : target.CpuPixels();
    auto at = [&](int x, int y) -> Color& {
        return pixels[static_cast<size_t>(x0 + x) + static_cast<size_t>(y0 + y) * stride];
    };
    static std::vector<Color> scratch;  // main thread only; kept between frames
    const bool fourBytes = words;
    bool quantizedByBlur = false;  // the blur came last and stored bytes already
    if (v.lookupIntensity > 0.0f && v.lookup) {
        static LookupCube cube;
        if (Load(cube, v.lookup)) {
            const float k = Mathf::Clamp01(v.lookupIntensity);
            parallel::For(0, h, kBandRows, [&](int from, int to) {
                for (int y = from; y < to; ++y)
                    for (int x = 0; x < w; ++x) {
                        Color& c = at(x, y);
                        Color graded = LookUp(cube, c);
                        c = Color(c.r + (graded.r - c.r) * k, c.g + (graded.g - c.g) * k, c.b + (graded.b - c.b) * k,
                                  c.a);
                    }
            });
        }
    }
    if (v.radialAmount > 0.0f) {
        scratch = pixels;
        const float amount = std::min(v.radialAmount, 1.0f);
        const int samples = std::clamp(v.radialSamples, 2, 32);
        const float cx = v.radialCenter.x * w, cy = v.radialCenter.y * h;
        parallel::For(0, h, kBandRows, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < w; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float dx = (cx - px) * amount / static_cast<float>(samples - 1);
                float dy = (cy - py) * amount / static_cast<float>(samples - 1);
                Color sum = Color::clear();
                for (int s = 0; s < samples; ++s) {
                    int sx = std::clamp(static_cast<int>(px + dx * s), 0, w - 1);
                    int sy = std::clamp(static_cast<int>(py + dy * s), 0, h - 1);
                    sum = sum + scratch[static_cast<size_t>(x0 + sx) + static_cast<size_t>(y0 + sy) * stride];
                }
                at(x, y) = sum / static_cast<float>(samples);
            }
        });
    }
    if (blurRadius > 0) {
        quantizedByBlur = fourBytes && !(v.vignetteIntensity > 0.0f);
        BoxBlurArea(pixels, stride, x0, y0, w, h, blurRadius, quantizedByBlur);
    }
    if (v.vignetteIntensity > 0.0f) {
        const VignetteShape vignette(v, w, h);
        parallel::For(0, h, kBandRows, [&](int rowFrom, int rowTo) {
        for (int y = rowFrom; y < rowTo; ++y) {
            const float* curve = vignette.Row(y);
            for (int x = 0; x < w; ++x) {
                const float t = vignette.k * curve[x];
                if (t <= 0.0f) continue;
                vignette.Shade(at(x, y), t);
            }
        }
        });
    }
    if (wordCopy) {
        // Back into words (what the blur's last pass stored already is kept exactly).
        parallel::For(0, h, kBandRows, [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                uint32_t* row = wordCopy->data() + static_cast<size_t>(x0) + static_cast<size_t>(y0 + y) * stride;
                for (int x = 0; x < w; ++x) row[x] = pixel_words::Pack(at(x, y));
            }
        });
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = target.Stored(at(x, y));
    }
    target.MarkCpuWritten();
}

int BlurReach(const Camera& camera, const RenderTexture& target) {
    VolumeList* list = List();
    if (!list || list->volumes.empty()) return 0;
    const EffectValues v = Evaluate(camera);
    if (v.changesNothing()) return 0;
    if (v.radialAmount > 0.0f) return -1;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    return VolumeArea(camera, target, x0, y0, w, h) ? BlurRadius(v, w, h) : 0;
}

void ApplyVolumes(const Camera& camera, RenderTexture& target) {
    VolumeList* list = List();
    if (!list || list->volumes.empty()) return;
    EffectValues v = Evaluate(camera);
    if (v.changesNothing()) return;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    if (VolumeArea(camera, target, x0, y0, w, h)) Apply(v, target, x0, y0, w, h);
}

}  // namespace engine::postfx
