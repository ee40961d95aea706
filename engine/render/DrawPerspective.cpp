// Textured items seen in perspective: an item whose depth varies across it is mapped
// perspective-correct. Each pixel's texture coordinate and colour come from u/w, v/w, colour/w
// and 1/w, which are linear in screen space, sampled as Texture::Sample samples; the item's
// pixels are drawn into a staging picture over its box of target pixels, which the device then
// lays over the target with the item's blend (so masks, stencil runs and clips treat it as any
// other device item).
//
// An item the device's affine mapping draws to within kAffineTolerance of the projection is left
// to the device. The bound used: the perspective-correct barycentric weights of a triangle whose
// corners have 1/w values q0..q2 differ from the affine ones by at most (rho - 1) / 2 in sum
// (rho = max q / min q), so no point moves by more than (rho - 1) / 4 times the longest edge.
// An orthographic view (w the same everywhere) never comes here.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/Texture.h"

namespace engine {

using namespace draw_detail;

namespace {

// Pixels of the largest displacement the device's affine mapping may leave in an item.
constexpr double kAffineTolerance = 0.25;
// Rows a worker draws of a staging picture at a time, and the smallest picture worth sharing.
constexpr int kBandRows = 8;
constexpr long long kThreadedPixels = 128 * 128;

struct PerspectiveVertex {
    double x, y;    // exact screen position (pixels)
    double px, py;  // where the device puts it (whole pixels): coverage
    double q;       // 1 / clip w
    Vector2 uv;
    Color color;    // vertex colour times the material's tint
};

// One triangle ready to draw: its coverage corners (counter-clockwise) and the planes (a x + b y
// + c over pixel centres) of 1/w and of u, v and the colour times 1/w.
struct PerspectiveTriangle {
    ScreenVertex corner[3];
    double q[3], u[3], v[3];
    double colour[4][3];
    bool flat = true;  // one colour: `tint`
    Color tint;
    int rowBegin = 0, rowEnd = 0;
};

bool PerspectivePlane(const PerspectiveVertex& a, const PerspectiveVertex& b, const PerspectiveVertex& c, double fa, double fb,
           double fc, double out[3]) {
    const double d1x = b.x - a.x, d1y = b.y - a.y, d2x = c.x - a.x, d2y = c.y - a.y;
    const double det = d1x * d2y - d2x * d1y;
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) return false;
    out[0] = ((fb - fa) * d2y - (fc - fa) * d1y) / det;
    out[1] = ((fc - fa) * d1x - (fb - fa) * d2x) / det;
    out[2] = fa - out[0] * a.x - out[1] * a.y;
    return true;
}

// How far (in pixels) the affine mapping of a triangle can put a point from the projection.
double AffineError(const PerspectiveVertex& a, const PerspectiveVertex& b, const PerspectiveVertex& c) {
    const double qMin = std::min({a.q, b.q, c.q}), qMax = std::max({a.q, b.q, c.q});
    const double longest = std::sqrt(std::max({(b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y),
                                               (c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y),
                                               (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y)}));
    return (qMax / qMin - 1.0) * 0.25 * longest;
}

// Lays the pixel `c` (the item's colour there) into the staging word: what the blit with the
// item's blend then does to the target is what drawing the item's triangles in turn does.
inline void Compose(uint32_t& word, const Color& c, BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: {  // the sum of colour times alpha, added by the device
            const Color old = pixel_words::Unpack(word);
            word = pixel_words::Pack(Color(std::min(1.0f, old.r + c.r * c.a), std::min(1.0f, old.g + c.g * c.a),
                                           std::min(1.0f, old.b + c.b * c.a), 1.0f));
            return;
        }
        case BlendMode::Multiply: {  // target times (colour + 1 - alpha), multiplied by the device
            const Color old = word >> 24 ? pixel_words::Unpack(word) : Color(1, 1, 1, 1);
            auto f = [&](float s, float o) { return std::clamp((s + 1.0f - c.a) * o, 0.0f, 1.0f); };
            word = pixel_words::Pack(Color(f(c.r, old.r), f(c.g, old.g), f(c.b, old.b), 1.0f));
            return;
        }
        case BlendMode::Opaque:
            word = pixel_words::Pack(Color(c.r, c.g, c.b, 1.0f));
            return;
        case BlendMode::Alpha:
        default: {
            if (!(word >> 24)) {
                word = pixel_words::Pack(c);
                return;
            }
            // Two layers blended in turn are one layer blended once: `c` over what lies there.
            const Color old = pixel_words::Unpack(word);
            const float a = c.a + old.a * (1.0f - c.a);
            if (!(a > 0.0f)) return;
            const float k = old.a * (1.0f - c.a);
            word = pixel_words::Pack(Color((c.r * c.a + old.r * k) / a, (c.g * c.a + old.g * k) / a,
                                           (c.b * c.a + old.b * k) / a, a));
            return;
        }
    }
}

// The item's texture, sampled as Texture::Sample samples it: a Texture2D's texels read directly
// (with SSE2 where there is), anything else through its TexelSampler.
class ItemSampler {
public:
    explicit ItemSampler(const Texture& texture) : sampler_(TexelSampler::Of(texture)) {
        if (const Texture2D* own = texture.asTexture2D()) {
            texels_ = own->devicePixels().data();
            width_ = own->width();
            height_ = own->height();
            point_ = own->filterMode == FilterMode::Point;
            wrap_ = own->wrapMode;
            if (own->devicePixels().size() < static_cast<size_t>(width_) * static_cast<size_t>(height_)) texels_ = nullptr;
        }
    }

#if defined(__SSE2__)
    // The colour as lanes r, g, b, a.
    __m128 Sample(float u, float v) const {
        if (texels_ && width_ > 0 && height_ > 0) {
            const float fx = u * static_cast<float>(width_), fy = v * static_cast<float>(height_);
            if (std::fabs(fx) < kLimit && std::fabs(fy) < kLimit) {
                if (point_) return Texel(WrapX(FloorToInt(fx)), WrapY(FloorToInt(fy)));
                const float sx = fx - 0.5f, sy = fy - 0.5f;
                const int ix = FloorToInt(sx), iy = FloorToInt(sy);
                const __m128 tx = _mm_set1_ps(sx - static_cast<float>(ix)), ty = _mm_set1_ps(sy - static_cast<float>(iy));
                const int xa = WrapX(ix), xb = WrapX(ix + 1), ya = WrapY(iy), yb = WrapY(iy + 1);
                return Lerp(Lerp(Texel(xa, ya), Texel(xb, ya), tx), Lerp(Texel(xa, yb), Texel(xb, yb), tx), ty);
            }
        }
        const Color c = sampler_.Sample(Vector2(u, v));
        return _mm_setr_ps(c.r, c.g, c.b, c.a);
    }
#else
    Color Sample(float u, float v) const { return sampler_.Sample(Vector2(u, v)); }
#endif

private:
    static constexpr float kLimit = 1.0e8f;  // texel coordinates beyond take the sampler's own path
    static int FloorToInt(float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    }
    int WrapX(int x) const { return x >= 0 && x < width_ ? x : WrapTexelCoord(x, width_, wrap_); }
    int WrapY(int y) const { return y >= 0 && y < height_ ? y : WrapTexelCoord(y, height_, wrap_); }
#if defined(__SSE2__)
    __m128 Texel(int x, int y) const {
        uint32_t t;
        std::memcpy(&t, &texels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)], 4);
        const __m128i none = _mm_setzero_si128();
        const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), none), none);
        return _mm_mul_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(1.0f / 255.0f));  // r, g, b, a
    }
    static __m128 Lerp(__m128 a, __m128 b, __m128 t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); }
#endif

    TexelSampler sampler_;
    const Color32* texels_ = nullptr;
    int width_ = 0, height_ = 0;
    bool point_ = false;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
};

#if defined(__SSE2__)
// Keeps lanes r, g, b and clears a.
const __m128 kColourLanes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));

// pixel_words::Pack of lanes r, g, b, a (each clamped to 0..1 and rounded to the nearest byte).
inline uint32_t PackLanes(__m128 c) {
    const __m128 full = _mm_set1_ps(255.0f), magic = _mm_set1_ps(8388608.0f);
    c = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));  // NaN reads 0
    const __m128i bytes = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(_mm_mul_ps(c, full), magic), magic));
    const __m128i bgra = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i shorts = _mm_packs_epi32(bgra, bgra);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shorts, shorts)));
}
#endif

}  // namespace

// The perspective items waiting for the staging picture: their triangles in order, a sampler
// for each item, the box of target pixels they touch (x0, y0, x1, y1) and their blend (a run of
// more than one item is opaque: each pixel takes the last item's colour).
struct draw_detail::PerspectiveRun {
    struct Item {
        size_t firstTriangle = 0, triangleCount = 0;
    };
    std::vector<PerspectiveTriangle> triangles;
    std::vector<Item> items;
    std::vector<ItemSampler> samplers;
    std::array<int, 4> box = kNoBox;
    BlendMode blend = BlendMode::Opaque;
};

void draw_detail::PerspectiveRunDelete::operator()(PerspectiveRun* run) const { delete run; }

namespace {

// Whether the pixel centre (px, py) is the triangle's: inside, or on an edge it owns.
inline bool Covers(const PerspectiveTriangle& t, const bool own[3], double px, double py) {
    const ScreenVertex& v0 = t.corner[0];
    const ScreenVertex& v1 = t.corner[1];
    const ScreenVertex& v2 = t.corner[2];
    const double w0 = Edge(v1, v2, px, py), w1 = Edge(v2, v0, px, py), w2 = Edge(v0, v1, px, py);
    if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) return false;
    return !((w0 == 0.0 && !own[0]) || (w1 == 0.0 && !own[1]) || (w2 == 0.0 && !own[2]));
}

// Draws rows [rowBegin, rowEnd) (target rows) of one triangle into the staging picture, whose
// first word is target pixel (x0, y0).
void StageTriangle(const PerspectiveTriangle& t, const ItemSampler& sampler, BlendMode blend, uint32_t* staging,
                   size_t pitchWords, int x0, int y0, int x1, int rowBegin, int rowEnd) {
    const int from = std::max(rowBegin, t.rowBegin), to = std::min(rowEnd, t.rowEnd);
    if (from >= to) return;
    const ScreenVertex& v0 = t.corner[0];
    const ScreenVertex& v1 = t.corner[1];
    const ScreenVertex& v2 = t.corner[2];
    const bool own[3] = {OwnsEdge(v1, v2), OwnsEdge(v2, v0), OwnsEdge(v0, v1)};
    const ScreenVertex* edges[3][2] = {{&v1, &v2}, {&v2, &v0}, {&v0, &v1}};
    const double minX = std::max(static_cast<double>(x0), std::floor(std::min({v0.x, v1.x, v2.x})));
    const double maxX = std::min(static_cast<double>(x1), std::ceil(std::max({v0.x, v1.x, v2.x})));
    const float dq = static_cast<float>(t.q[0]), du = static_cast<float>(t.u[0]), dv = static_cast<float>(t.v[0]);
#if defined(__SSE2__)
    const __m128 tint = _mm_setr_ps(t.tint.r, t.tint.g, t.tint.b, t.tint.a);
#endif
    for (int y = from; y < to; ++y) {
        const double py = y + 0.5;
        // The row's span from the edges' crossings (a pixel of slack either side), then its ends
        // tested exactly: the pixels between two covered ones of a row are covered.
        double spanMin = minX, spanMax = maxX;
        if (!NarrowRowSpan(edges, py, spanMin, spanMax)) continue;
        int first = static_cast<int>(spanMin), last = static_cast<int>(spanMax) - 1;
        while (first <= last && !Covers(t, own, first + 0.5, py)) ++first;
        while (last >= first && !Covers(t, own, last + 0.5, py)) --last;
        if (first > last) continue;
        // 1/w, u/w and v/w along the row, stepped a pixel at a time in single precision and
        // worked out again from the planes every 32 pixels (so the steps' rounding stays small).
        const double rowQ = t.q[1] * py + t.q[2], rowU = t.u[1] * py + t.u[2], rowV = t.v[1] * py + t.v[2];
        float q = 0, uq = 0, vq = 0;
        uint32_t* row = staging + static_cast<size_t>(y - y0) * pitchWords;
        for (int x = first; x <= last; ++x, q += dq, uq += du, vq += dv) {
            if (((x - first) & 31) == 0) {
                const double px = x + 0.5;
                q = static_cast<float>(t.q[0] * px + rowQ);
                uq = static_cast<float>(t.u[0] * px + rowU);
                vq = static_cast<float>(t.v[0] * px + rowV);
            }
            if (!(q > 0.0f)) continue;
            const float inv = 1.0f / q;
            const double px = x + 0.5;
            auto at = [&](int k) {
                return static_cast<float>((t.colour[k][0] * px + t.colour[k][1] * py + t.colour[k][2]) * inv);
            };
            uint32_t& word = row[x - x0];
#if defined(__SSE2__)
            const __m128 sample = sampler.Sample(uq * inv, vq * inv);
            const __m128 c = _mm_mul_ps(sample, t.flat ? tint : _mm_setr_ps(at(0), at(1), at(2), at(3)));
            if (blend == BlendMode::Alpha && !word) {
                word = PackLanes(c);
                continue;
            }
            if (blend == BlendMode::Opaque) {  // Compose's opaque word: the colour at full alpha
                word = PackLanes(_mm_or_ps(_mm_and_ps(c, kColourLanes), _mm_setr_ps(0, 0, 0, 1)));
                continue;
            }
            alignas(16) float lanes[4];
            _mm_store_ps(lanes, c);
            Compose(word, Color(lanes[0], lanes[1], lanes[2], lanes[3]), blend);
#else
            const Color c = sampler.Sample(uq * inv, vq * inv) * (t.flat ? t.tint : Color(at(0), at(1), at(2), at(3)));
            if (blend == BlendMode::Alpha && !word) word = pixel_words::Pack(c);
            else Compose(word, c, blend);
#endif
        }
    }
}

}  // namespace

bool DrawContext::DrawPerspective(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                  const Matrix4x4& objectToWorld, const Texture& texture, const Color& tint,
                                  BlendMode blend) {
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    // w is the same everywhere (an orthographic view): the device's mapping is exact.
    if (toClip(3, 0) == 0.0f && toClip(3, 1) == 0.0f && toClip(3, 2) == 0.0f) return false;
    static std::vector<PerspectiveVertex> screen;  // main thread only; kept between items
    static std::vector<uint8_t> usable;
    screen.resize(vertices.size());
    usable.assign(vertices.size(), 0);
    const Rect& vp = viewport_;
    for (size_t i = 0; i < vertices.size(); ++i) {
        SDL_FPoint p{};
        if (!ClipToPixel(toClip, vp, vertices[i].position, p)) continue;
        const Vector4 clip = toClip * Vector4(vertices[i].position, 1.0f);
        const double ndcX = static_cast<double>(clip.x) / clip.w, ndcY = static_cast<double>(clip.y) / clip.w;
        screen[i] = {vp.x + (ndcX + 1.0) * 0.5 * vp.width, vp.y + (ndcY + 1.0) * 0.5 * vp.height, p.x, p.y,
                     1.0 / clip.w, vertices[i].uv, vertices[i].color * tint};
        usable[i] = 1;
    }
    const int count = static_cast<int>(vertices.size());
    double error = 0.0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        if (!usable[static_cast<size_t>(i0)] || !usable[static_cast<size_t>(i1)] || !usable[static_cast<size_t>(i2)])
            continue;
        error = std::max(error, AffineError(screen[static_cast<size_t>(i0)], screen[static_cast<size_t>(i1)],
                                            screen[static_cast<size_t>(i2)]));
    }
    if (!(error > kAffineTolerance)) return false;  // the device draws it as closely
    if (cpuRun_) HandRunToDevice();  // its staging picture is laid over the device's layer
    Batch& b = *batch_;
    if (!b.perspective) b.perspective.reset(new PerspectiveRun);
    PerspectiveRun& run = *b.perspective;
    // An opaque item joins the opaque items waiting before it; anything else drawn since, or any
    // other blend, lays them first (FlushCpu and FlushDevice do).
    const bool joins = blend == BlendMode::Opaque && !run.items.empty() && run.blend == BlendMode::Opaque &&
                       b.cpuItems.empty() && b.indices.empty();
    if (!joins) {
        FlushCpu();     // the CPU stage's items before this one land first,
        FlushDevice();  // and so does what the device holds
    }

    // The box of target pixels the item can touch, within the view, the clip and an open run.
    SDL_Rect box = ViewportRect(viewport_);
    auto cut = [&](const SDL_Rect& other) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&box, &other, &both)) both = SDL_Rect{box.x, box.y, 0, 0};
        box = both;
    };
    cut(SDL_Rect{0, 0, target_->width(), target_->height()});
    if (clipped_) cut(ViewportRect(clip_));
    if (stencilRun_ && !routeToMask_) cut(SDL_Rect{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]});
    const size_t first = run.triangles.size();
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ids[3] = {indices[t], indices[t + 1], indices[t + 2]};
        bool ok = true;
        for (int k : ids) ok = ok && k >= 0 && k < count && usable[static_cast<size_t>(k)];
        if (!ok) continue;
        const PerspectiveVertex* p[3] = {&screen[static_cast<size_t>(ids[0])], &screen[static_cast<size_t>(ids[1])],
                                         &screen[static_cast<size_t>(ids[2])]};
        PerspectiveTriangle tri;
        for (int k = 0; k < 3; ++k) tri.corner[k] = ScreenVertex{p[k]->px, p[k]->py, p[k]->q, {}, {}, {}};
        double area = Edge(tri.corner[0], tri.corner[1], tri.corner[2].x, tri.corner[2].y);
        if (area == 0.0 || !std::isfinite(area)) continue;  // covers no pixel centre
        if (area < 0.0) {
            std::swap(tri.corner[1], tri.corner[2]);
            std::swap(p[1], p[2]);
        }
        if (!PerspectivePlane(*p[0], *p[1], *p[2], p[0]->q, p[1]->q, p[2]->q, tri.q) ||
            !PerspectivePlane(*p[0], *p[1], *p[2], p[0]->uv.x * p[0]->q, p[1]->uv.x * p[1]->q, p[2]->uv.x * p[2]->q, tri.u) ||
            !PerspectivePlane(*p[0], *p[1], *p[2], p[0]->uv.y * p[0]->q, p[1]->uv.y * p[1]->q, p[2]->uv.y * p[2]->q, tri.v))
            continue;  // edge-on: no texture across it
        const Color& c0 = p[0]->color;
        tri.flat = std::memcmp(&c0, &p[1]->color, sizeof(Color)) == 0 && std::memcmp(&c0, &p[2]->color, sizeof(Color)) == 0;
        tri.tint = c0;
        if (!tri.flat) {
            for (int k = 0; k < 4; ++k) {
                auto channel = [&](const Color& c) { return static_cast<double>(k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a); };
                PerspectivePlane(*p[0], *p[1], *p[2], channel(p[0]->color) * p[0]->q, channel(p[1]->color) * p[1]->q,
                      channel(p[2]->color) * p[2]->q, tri.colour[k]);
            }
        }
        const double top = std::min({tri.corner[0].y, tri.corner[1].y, tri.corner[2].y});
        const double bottom = std::max({tri.corner[0].y, tri.corner[1].y, tri.corner[2].y});
        tri.rowBegin = static_cast<int>(std::max(static_cast<double>(box.y), std::floor(top)));
        tri.rowEnd = static_cast<int>(std::min(static_cast<double>(box.y + box.h), std::ceil(bottom)));
        if (tri.rowBegin >= tri.rowEnd) continue;
        minX = std::min({minX, tri.corner[0].x, tri.corner[1].x, tri.corner[2].x});
        maxX = std::max({maxX, tri.corner[0].x, tri.corner[1].x, tri.corner[2].x});
        minY = std::min(minY, top);
        maxY = std::max(maxY, bottom);
        run.triangles.push_back(tri);
    }
    if (run.triangles.size() == first) return true;
    cut(SDL_Rect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                 static_cast<int>(std::ceil(maxX) - std::floor(minX)), static_cast<int>(std::ceil(maxY) - std::floor(minY))});
    if (box.w <= 0 || box.h <= 0) {
        run.triangles.resize(first);
        return true;
    }
    std::array<int, 4> grown = run.items.empty() ? kNoBox : run.box;
    Unite(grown, {box.x, box.y, box.x + box.w, box.y + box.h});
    if (!RenderDevice::Get().Staging(grown[2] - grown[0], grown[3] - grown[1])) {
        run.triangles.resize(first);
        if (!run.items.empty()) {  // the items waiting are laid alone, then this one is tried alone
            FlushPerspective();
            return DrawPerspective(vertices, indices, objectToWorld, texture, tint, blend);
        }
        static bool told = false;
        if (!told) Log::Error(std::string("Perspective-correct drawing has no staging picture (") + SDL_GetError() +
                              "): textured items seen in perspective are mapped affinely");
        told = true;
        return false;  // the device draws it as it can
    }
    run.items.push_back({first, run.triangles.size() - first});
    run.samplers.emplace_back(texture);
    run.box = grown;
    run.blend = blend;
    const float bx0 = static_cast<float>(box.x), by0 = static_cast<float>(box.y);
    const float bx1 = static_cast<float>(box.x + box.w), by1 = static_cast<float>(box.y + box.h);
    if (masked_) {
        boxMinX_ = std::min(boxMinX_, bx0), boxMinY_ = std::min(boxMinY_, by0);
        boxMaxX_ = std::max(boxMaxX_, bx1), boxMaxY_ = std::max(boxMaxY_, by1);
    }
    if (stencilRun_) {
        runMinX_ = std::min(runMinX_, bx0), runMinY_ = std::min(runMinY_, by0);
        runMaxX_ = std::max(runMaxX_, bx1), runMaxY_ = std::max(runMaxY_, by1);
    }
    if (blend != BlendMode::Opaque) FlushPerspective();  // only opaque items wait for others
    return true;
}

void DrawContext::FlushPerspective() {
    if (!batch_->perspective || batch_->perspective->items.empty()) return;
    PerspectiveRun& run = *batch_->perspective;
    const SDL_Rect box{run.box[0], run.box[1], run.box[2] - run.box[0], run.box[3] - run.box[1]};
    const int triangleCount = static_cast<int>(run.triangles.size());
    auto& device = RenderDevice::Get();
    SDL_Texture* staging = device.Staging(box.w, box.h);
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, box.w, box.h};
    if (!staging || SDL_LockTexture(staging, &area, &locked, &pitch) != 0) {
        Log::Error(std::string("Perspective-correct drawing could not lock its staging picture (") + SDL_GetError() + "): " +
                   std::to_string(run.items.size()) + " textured items seen in perspective are not drawn");
        run.items.clear(), run.samplers.clear(), run.triangles.clear();
        return;
    }
    uint32_t* words = static_cast<uint32_t*>(locked);
    const size_t pitchWords = static_cast<size_t>(pitch) / sizeof(uint32_t);
    const int x0 = box.x, y0 = box.y, x1 = box.x + box.w;
    const BlendMode blend = run.blend;
    // Each band of rows draws every waiting item's triangles in order over its own rows.
    auto band = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            std::memset(words + static_cast<size_t>(y - y0) * pitchWords, 0, static_cast<size_t>(box.w) * sizeof(uint32_t));
        for (size_t i = 0; i < run.items.size(); ++i) {
            const PerspectiveRun::Item& item = run.items[i];
            const ItemSampler& sampler = run.samplers[i];
            for (size_t t = item.firstTriangle; t < item.firstTriangle + item.triangleCount; ++t)
                StageTriangle(run.triangles[t], sampler, blend, words, pitchWords, x0, y0, x1, from, to);
        }
    };
    if (static_cast<long long>(box.w) * box.h >= kThreadedPixels) parallel::For(box.y, box.y + box.h, kBandRows, band);
    else band(box.y, box.y + box.h);
    SDL_UnlockTexture(staging);
    run.items.clear(), run.samplers.clear(), run.triangles.clear();

    // The staging picture lands on the run's box alone.
    BindDrawTarget(&box);
    SDL_SetTextureBlendMode(staging, blend == BlendMode::Additive   ? SDL_BLENDMODE_ADD
                                     : blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                    : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(device.renderer(), staging, &area, &box);
    ++device.stats().drawCalls;
    device.stats().triangles += triangleCount;
    if (DrawsIntoTarget()) target_->MarkDeviceWritten(box.x, box.y, box.x + box.w, box.y + box.h);
}

}  // namespace engine
