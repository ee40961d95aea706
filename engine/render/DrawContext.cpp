#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"
#include "engine/render/TexelSampler.h"
#include "engine/render/effects/MaterialEffects.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

struct ScreenVertex {
    double x, y;  // pixels
    double invW;  // 1 / clip w
    Vector2 uv;
    Color color;
    Vector3 world;
};

// A plain picture over a rectangle of whole target pixels [x0, x1) x [y0, y1): its texture
// coordinate at pixel centre (px, py) is (au px + bu py + cu, av px + bv py + cv).
struct PictureRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double au = 0, bu = 0, cu = 0, av = 0, bv = 0, cv = 0;
    Color color = Color::white();
};

// What one item draws on the CPU: the same for every triangle and every band of rows.
struct CpuItem {
    RenderTexture* tex = nullptr;
    Color* pixels = nullptr;     // the CPU copy of a target kept as colours, else
    uint32_t* words = nullptr;   // the CPU copy of a target kept as words
    Rect viewport;
    const Material* material = nullptr;  // for a shader's own program only (effects are resolved)
    const PixelProgram* program = nullptr;
    effects::ResolvedProgram resolved;  // looked up once for the item, not per pixel
    bool tested = false;  // each pixel is tested against the stencil first
    StencilTest test;
    const std::vector<uint8_t>* stencil = nullptr;  // null reads zero
    const Texture* texture = nullptr;               // the item's own picture
    bool alongLine = false;
    bool threaded = true;  // false: drawn on the drawing thread, alone
    const Texture2D* picture = nullptr;  // a plain opaque picture (no program), copied over the target
    PictureRect pictureRect;
    size_t firstVertex = 0, triangleCount = 0;  // its triangles among the waiting vertices
    int rowBegin = 0, rowEnd = 0;               // the rows its triangles can touch
};

}  // namespace

struct DrawContext::Batch {
    // Effect items wait here until something else draws or reads (DrawContext::FlushCpu), so
    // consecutive ones are drawn side by side in one pass over bands of rows.
    std::vector<CpuItem> cpuItems;
    std::vector<ScreenVertex> cpuVertices;  // three per triangle
    int cpuRowBegin = 0, cpuRowEnd = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<uint8_t> usable;
    SDL_Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    // The stencil of the context (target width x height, bottom row first) and the triangles
    // (in target pixels, three points each) whose writes wait for the end of their run.
    std::vector<uint8_t> stencil;
    std::vector<SDL_FPoint> stencilTriangles;
    // Boxes (x0, y0, x1, y1, in pixels, x1 and y1 past the end) around the pixels written, and
    // around those given each value; the latter are exact only while every write stored a
    // known value (the reference, or zero).
    std::array<int, 4> writtenBox{};
    std::array<std::array<int, 4>, 256> valueBoxes{};
    bool valueBoxesExact = true;
};

namespace {

// Batches are reused from one context to the next, so a steady frame allocates nothing here.
std::vector<std::unique_ptr<DrawContext::Batch>>& FreeBatches();

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The shader's own pixel program, else the material effects' when the material sets any.
const PixelProgram* ProgramOf(const Material* material) {
    if (!material) return nullptr;
    if (material->shader() && material->shader()->pixelProgram()) return &material->shader()->pixelProgram();
    return effects::ProgramFor(*material);
}

SDL_Rect ViewportRect(const Rect& vp) {
    int x0 = static_cast<int>(std::lround(vp.xMin())), y0 = static_cast<int>(std::lround(vp.yMin()));
    int x1 = static_cast<int>(std::lround(vp.xMax())), y1 = static_cast<int>(std::lround(vp.yMax()));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- the CPU stage: pixel programs, drawn exactly as a pixel shader would

double Edge(const ScreenVertex& a, const ScreenVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// One of the two directions of every edge owns the pixels lying exactly on it.
bool OwnsEdge(const ScreenVertex& a, const ScreenVertex& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0.0 || (dy == 0.0 && dx < 0.0);
}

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
            if (test && !test->Passes(stencil ? stencil[index] : uint8_t{0})) continue;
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
            in.destination = words ? pixel_words::Unpack(words[index]) : pixels[index];
            in.x = x;
            Color out;
            if (resolved) {
                if (!resolved.shade(resolved.effects, in, out)) continue;  // the target stays as it is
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

// Pictures smaller than this (in target pixels) are left to the device, which copies them as
// fast; larger plain opaque pictures are copied by the CPU stage, on the workers.
constexpr double kCpuPictureArea = 256.0 * 256.0;

// Where a vertex lands on the target, on whole pixels (so pieces that share an edge meet
// without a seam); false behind the camera or far outside.
bool ToPixel(const Matrix4x4& toClip, const Rect& vp, const Vector3& position, SDL_FPoint& out) {
    Vector4 clip = toClip * Vector4(position, 1.0f);
    if (!(clip.w > 1e-6f)) return false;
    float x = vp.x + (clip.x / clip.w + 1.0f) * 0.5f * vp.width;
    float y = vp.y + (clip.y / clip.w + 1.0f) * 0.5f * vp.height;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= 1e7f || std::fabs(y) >= 1e7f) return false;
    out = {std::floor(x + 0.5f), std::floor(y + 0.5f)};
    return true;
}

constexpr std::array<int, 4> kNoBox{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

void Grow(std::array<int, 4>& box, int x0, int y, int x1) {
    box[0] = std::min(box[0], x0);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x1);
    box[3] = std::max(box[3], y + 1);
}

void Unite(std::array<int, 4>& box, const std::array<int, 4>& other) {
    box[0] = std::min(box[0], other[0]);
    box[1] = std::min(box[1], other[1]);
    box[2] = std::max(box[2], other[2]);
    box[3] = std::max(box[3], other[3]);
}

// ---- the stand-in picture

Color FromHsv(float h, float s, float v) {
    float c = v * s;
    float hp = std::fmod(h, 360.0f) / 60.0f;
    float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) r = c, g = x;
    else if (hp < 2) r = x, g = c;
    else if (hp < 3) g = c, b = x;
    else if (hp < 4) g = x, b = c;
    else if (hp < 5) r = x, b = c;
    else r = c, b = x;
    float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

constexpr int kPlaceholderSize = 64;
constexpr float kPlaceholderRadius = 16.0f;   // pixels of the picture; also its slicing border
constexpr float kPlaceholderOutline = 2.5f;   // outline width in the picture's pixels
constexpr float kPlaceholderShade = 0.42f;    // the outline's brightness against the fill

}  // namespace

namespace {
std::vector<std::unique_ptr<DrawContext::Batch>>& FreeBatches() {
    static std::vector<std::unique_ptr<DrawContext::Batch>> pool;
    return pool;
}
}  // namespace

// ---------------------------------------------------------------- DrawContext

DrawContext::DrawContext(RenderTexture* target, const Matrix4x4& viewProjection, const Rect& viewport,
                         const Camera* camera)
    : target_(target ? target : Graphics::ScreenBuffer().get()),
      viewProjection_(viewProjection),
      viewport_(viewport),
      camera_(camera) {
    target_->Create();
    auto& pool = FreeBatches();
    if (!pool.empty()) {
        batch_ = std::move(pool.back());
        pool.pop_back();
    } else {
        batch_ = std::make_unique<Batch>();
    }
    batch_->vertices.clear();
    batch_->indices.clear();
    batch_->texture = nullptr;
    batch_->stencilTriangles.clear();
    batch_->cpuItems.clear();
    batch_->cpuVertices.clear();
}

DrawContext::~DrawContext() {
    SettleStencil();
    if (masked_) EndMasked();
    Flush();
    FreeBatches().push_back(std::move(batch_));
}

void DrawContext::BindDrawTarget() {
    auto& device = RenderDevice::Get();
    if (routeToMask_) {
        device.BindRawTarget(device.Scratch(1, target_->width(), target_->height()));
    } else if (stencilRun_) {
        device.BindRawTarget(device.Scratch(2, target_->width(), target_->height()));
    } else if (masked_) {
        device.BindRawTarget(device.Scratch(0, target_->width(), target_->height()));
    } else {
        device.BindTarget(target_);
    }
    SDL_Rect r = ViewportRect(viewport_);
    if (clipped_) {
        SDL_Rect c = ViewportRect(clip_);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    if (stencilRun_ && !routeToMask_) {
        // A stencil run draws only where its test can pass.
        SDL_Rect c{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]};
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    device.SetClip(r.x, r.y, r.w, r.h);
}

void DrawContext::SetClipRect(const Rect* clip) {
    if (!clip && !clipped_) return;
    if (clip && clipped_ && *clip == clip_) return;
    Flush();
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

float DrawContext::PixelsPerUnit(const Matrix4x4& objectToWorld) const {
    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    auto pixel = [&](float x, float y, Vector2& out) {
        Vector4 c = toClip * Vector4(x, y, 0.0f, 1.0f);
        if (!(c.w > 1e-6f)) return false;
        out = {(c.x / c.w) * 0.5f * viewport_.width, (c.y / c.w) * 0.5f * viewport_.height};
        return true;
    };
    Vector2 o, px, py;
    if (!pixel(0, 0, o) || !pixel(1, 0, px) || !pixel(0, 1, py)) return 1.0f;
    float s = std::max(Vector2::Distance(o, px), Vector2::Distance(o, py));
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

namespace {

// Glyph images packed into shared atlas pages (white, alpha = coverage), placed once each: the
// images stay at one address for the whole run.
class GlyphAtlas {
public:
    static constexpr int kPage = 1024;
    struct Slot {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;
    };
    static GlyphAtlas& Get() {
        static GlyphAtlas atlas;
        return atlas;
    }
    const Slot& Place(const GlyphBitmap& glyph) {
        auto it = slots_.find(&glyph);
        if (it != slots_.end()) return it->second;
        Slot slot;
        if (glyph.width > 0 && glyph.height > 0 && glyph.width + 2 <= kPage && glyph.height + 2 <= kPage) {
            if (pages_.empty() || penX_ + glyph.width + 1 > kPage) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (pages_.empty() || penY_ + glyph.height + 1 > kPage) NewPage();
            slot = {static_cast<int>(pages_.size()) - 1, penX_, penY_, glyph.width, glyph.height};
            Texture2D& page = *pages_.back();
            auto raw = page.GetRawTextureData();  // RGBA, bottom row first
            for (int row = 0; row < glyph.height; ++row) {
                int y = penY_ + (glyph.height - 1 - row);  // the image's rows run top first
                for (int col = 0; col < glyph.width; ++col)
                    raw[(static_cast<size_t>(y) * kPage + penX_ + col) * 4 + 3] = glyph.At(col, row);
            }
            dirty_[pages_.size() - 1] = true;
            penX_ += glyph.width + 1;
            rowHeight_ = std::max(rowHeight_, glyph.height);
        }
        return slots_.emplace(&glyph, slot).first->second;
    }
    // The page ready to draw (its new glyphs uploaded).
    const Texture2D* Page(int index) {
        if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
        if (dirty_[static_cast<size_t>(index)]) {
            pages_[static_cast<size_t>(index)]->Apply(false, false);
            dirty_[static_cast<size_t>(index)] = false;
        }
        return pages_[static_cast<size_t>(index)].get();
    }

private:
    void NewPage() {
        auto page = std::make_shared<Texture2D>(kPage, kPage, TextureFormat::RGBA32, false);
        page->name = "GlyphAtlas" + std::to_string(pages_.size());
        page->filterMode = FilterMode::Bilinear;
        page->wrapMode = TextureWrapMode::Clamp;
        auto raw = page->GetRawTextureData();
        for (size_t i = 0; i < raw.size(); i += 4) raw[i] = raw[i + 1] = raw[i + 2] = 255, raw[i + 3] = 0;
        pages_.push_back(std::move(page));
        dirty_.push_back(true);
        penX_ = 1;
        penY_ = 1;
        rowHeight_ = 0;
    }
    std::vector<std::shared_ptr<Texture2D>> pages_;
    std::vector<bool> dirty_;
    std::unordered_map<const GlyphBitmap*, Slot> slots_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace

void DrawContext::DrawGlyphQuads(std::span<const GlyphQuad> quads, const Color& faceColor,
                                 const Matrix4x4& objectToWorld) {
    auto& atlas = GlyphAtlas::Get();
    for (const GlyphQuad& q : quads)
        if (q.glyph) atlas.Place(*q.glyph);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPage);
    DrawState bar;
    for (const GlyphQuad& q : quads) {
        Color color = q.color * faceColor;
        float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
        std::array<Vector3, 4> corners{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
        if (q.glyph) {
            const auto& slot = atlas.Place(*q.glyph);
            const Texture2D* page = atlas.Page(slot.page);
            if (!page) continue;
            DrawQuad(corners, {slot.x * inv, slot.y * inv}, {(slot.x + slot.w) * inv, (slot.y + slot.h) * inv}, color,
                     objectToWorld, DrawState{page, nullptr, BlendMode::Alpha});
        } else if (q.sprite) {
            const Sprite& sp = *q.sprite;
            if (!sp.texture()) {
                DrawPlaceholder(sp.name, q.rect, color, objectToWorld);
                continue;
            }
            DrawQuad(corners, sp.uvMin(), sp.uvMax(), color, objectToWorld, DrawState{sp.texture().get(), nullptr, BlendMode::Alpha});
        } else {
            DrawQuad(corners, {0, 0}, {1, 1}, color, objectToWorld, bar);
        }
    }
}

void DrawContext::Clear(const Color& color) {
    Flush();
    auto& device = RenderDevice::Get();
    // A clear of the whole target needs no earlier content brought to the device first.
    const bool whole = DrawsIntoTarget() && !clipped_ && viewport_.xMin() <= 0.0f && viewport_.yMin() <= 0.0f &&
                       viewport_.xMax() >= static_cast<float>(target_->width()) &&
                       viewport_.yMax() >= static_cast<float>(target_->height());
    if (whole) target_->DiscardContent();
    BindDrawTarget();
    Color stored = target_->Stored(color);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), ToByte(stored.r), ToByte(stored.g), ToByte(stored.b), ToByte(stored.a));
    SDL_Rect r = ViewportRect(viewport_);
    SDL_RenderFillRect(device.renderer(), &r);
    ++device.stats().drawCalls;
    if (DrawsIntoTarget()) target_->MarkDeviceWritten();
    if (whole) target_->MarkDeviceFilled(stored);  // a CPU copy needs no readback until the next draw
}

void DrawContext::Flush() {
    FlushCpu();
    FlushDevice();
}

void DrawContext::FlushDevice() {
    Batch& b = *batch_;
    if (b.indices.empty()) {
        b.vertices.clear();
        return;
    }
    auto& device = RenderDevice::Get();
    BindDrawTarget();
    BlendMode blend = b.blend;
    if (!b.texture && blend == BlendMode::Alpha &&
        std::all_of(b.vertices.begin(), b.vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; }))
        blend = BlendMode::Opaque;  // the same picture, filled without reading the target
    device.SetBlend(b.texture, blend);
    SDL_RenderGeometry(device.renderer(), b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                       b.indices.data(), static_cast<int>(b.indices.size()));
    ++device.stats().drawCalls;
    device.stats().triangles += static_cast<int>(b.indices.size() / 3);
    if (DrawsIntoTarget()) target_->MarkDeviceWritten();
    b.vertices.clear();
    b.indices.clear();
}

void DrawContext::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                const Matrix4x4& objectToWorld, const DrawState& state) {
    if (vertices.empty() || indices.size() < 3) return;
    const bool stencilled = stencil_.enabled && !routeToMask_;
    if (stencilled && stencil_.writes()) QueueStencilWrites(vertices, indices, objectToWorld);
    if (stencilled && !stencil_.colorWrite) return;
    if (const PixelProgram* program = ProgramOf(state.material)) {
        FlushDevice();  // effect items waiting before this one stay waiting
        if (stencilRun_) EndStencilRun();  // what the run holds was drawn before this item
        DrawOnCpu(vertices, indices, objectToWorld, *state.material, *program, state);
        return;
    }
    if (stencilled && stencil_.tests() && !stencilRun_) {
        FlushCpu();
        BeginStencilRun();
    }
    if (stencilRun_ && runBox_[2] <= runBox_[0]) return;  // the test passes nowhere
    const Texture* texture = state.texture;
    if (!texture && state.material) texture = state.material->mainTexture().get();
    if (texture == target_) return;  // a target cannot be sampled while drawn into
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = RenderDevice::Get().Sampled(*texture);
        if (!sdlTexture) return;
    }
    Color tint = Color::white();
    if (state.material) {
        static const int kColor = Shader::PropertyToID("_Color");
        if (state.material->HasProperty(kColor)) tint = state.material->GetColor(kColor);
    }
    // A picture with full alpha everywhere, drawn with full vertex alpha, replaces what lies under
    // it: the device copies it without reading the target (its cheapest stretch).
    BlendMode blend = state.blend;
    if (blend == BlendMode::Alpha && texture && texture->deviceHandle().opaque && tint.a >= 1.0f &&
        std::all_of(vertices.begin(), vertices.end(), [&](const RasterVertex& v) { return v.color.a * tint.a >= 1.0f; }))
        blend = BlendMode::Opaque;
    // A large opaque picture over a target whose colour the CPU stage keeps is copied there (on
    // the workers, with the effect items around it).
    if (blend == BlendMode::Opaque && texture && texture->asTexture2D() && !stencil_.enabled && !clipped_ &&
        DrawsIntoTarget() && target_->keepsWords() &&
        QueuePicture(vertices, indices, objectToWorld, *texture->asTexture2D(), tint))
        return;
    FlushCpu();  // the CPU stage's items before this one land first
    Batch& b = *batch_;
    if (!b.indices.empty() && (b.texture != sdlTexture || b.blend != blend)) Flush();
    b.texture = sdlTexture;
    b.blend = blend;

    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const Rect& vp = viewport_;
    int base = static_cast<int>(b.vertices.size());
    b.usable.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RasterVertex& v = vertices[i];
        SDL_Vertex out{};
        b.usable[i] = ToPixel(toClip, vp, v.position, out.position) ? 1 : 0;
        out.color = ToSdl(v.color * tint);
        out.tex_coord = {v.uv.x, v.uv.y};
        b.vertices.push_back(out);
    }
    int count = static_cast<int>(vertices.size());
    size_t before = b.indices.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        if (!b.usable[static_cast<size_t>(i0)] || !b.usable[static_cast<size_t>(i1)] ||
            !b.usable[static_cast<size_t>(i2)])
            continue;
        b.indices.push_back(base + i0);
        b.indices.push_back(base + i1);
        b.indices.push_back(base + i2);
    }
    if (masked_ && b.indices.size() > before) {
        for (size_t k = before; k < b.indices.size(); ++k) {
            const SDL_FPoint& p = b.vertices[static_cast<size_t>(b.indices[k])].position;
            boxMinX_ = std::min(boxMinX_, p.x);
            boxMinY_ = std::min(boxMinY_, p.y);
            boxMaxX_ = std::max(boxMaxX_, p.x);
            boxMaxY_ = std::max(boxMaxY_, p.y);
        }
    }
    if (stencilRun_ && b.indices.size() > before) {
        for (size_t k = before; k < b.indices.size(); ++k) {
            const SDL_FPoint& p = b.vertices[static_cast<size_t>(b.indices[k])].position;
            runMinX_ = std::min(runMinX_, p.x);
            runMinY_ = std::min(runMinY_, p.y);
            runMaxX_ = std::max(runMaxX_, p.x);
            runMaxY_ = std::max(runMaxY_, p.y);
        }
    }
}

void DrawContext::DrawQuad(const std::array<Vector3, 4>& corners, const Vector2& uvMin, const Vector2& uvMax,
                           const Color& color, const Matrix4x4& objectToWorld, const DrawState& state) {
    const RasterVertex quad[4] = {{corners[0], {uvMin.x, uvMin.y}, color},
                                  {corners[1], {uvMin.x, uvMax.y}, color},
                                  {corners[2], {uvMax.x, uvMax.y}, color},
                                  {corners[3], {uvMax.x, uvMin.y}, color}};
    static const int kQuad[6] = {0, 1, 2, 2, 3, 0};
    DrawTriangles(quad, kQuad, objectToWorld, state);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Color& color, bool flipX, bool flipY,
                             const Matrix4x4& objectToWorld, const Material* material, BlendMode blend) {
    float ppu = sprite.pixelsPerUnit();
    Vector2 lo = -sprite.pivot() / ppu;
    Vector2 hi = (sprite.rect().size() - sprite.pivot()) / ppu;
    auto fx = [&](float x) { return flipX ? -x : x; };
    auto fy = [&](float y) { return flipY ? -y : y; };
    if (!sprite.texture()) {
        float x0 = fx(lo.x), x1 = fx(hi.x), y0 = fy(lo.y), y1 = fy(hi.y);
        DrawPlaceholder(sprite.name, Rect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)),
                        color, objectToWorld, material);
        return;
    }
    DrawState state{sprite.texture().get(), material, blend};
    DrawQuad({Vector3(fx(lo.x), fy(lo.y), 0), Vector3(fx(lo.x), fy(hi.y), 0), Vector3(fx(hi.x), fy(hi.y), 0),
              Vector3(fx(hi.x), fy(lo.y), 0)},
             sprite.uvMin(), sprite.uvMax(), color, objectToWorld, state);
}

Color DrawContext::PlaceholderColor(std::string_view name) {
    if (name.empty()) return {0.7f, 0.7f, 0.7f, 1.0f};
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    float hue = static_cast<float>(h % 360u);
    float sat = 0.40f + static_cast<float>((h >> 9) % 25u) / 100.0f;
    float val = 0.78f + static_cast<float>((h >> 17) % 17u) / 100.0f;
    return FromHsv(hue, sat, val);
}

const std::shared_ptr<Texture2D>& DrawContext::PlaceholderTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(kPlaceholderSize, kPlaceholderSize, TextureFormat::RGBA32, false);
        t->name = "Placeholder";
        // Corners are drawn near their own size and the rest is uniform along its stretch, so
        // point sampling loses nothing (and keeps the software device fast).
        t->filterMode = FilterMode::Point;
        t->wrapMode = TextureWrapMode::Clamp;
        std::vector<Color32> pixels(static_cast<size_t>(kPlaceholderSize * kPlaceholderSize));
        const float half = kPlaceholderSize * 0.5f, r = kPlaceholderRadius;
        for (int y = 0; y < kPlaceholderSize; ++y) {
            for (int x = 0; x < kPlaceholderSize; ++x) {
                // Signed distance to the rounded square's edge (negative inside).
                float px = std::fabs(x + 0.5f - half) - (half - r);
                float py = std::fabs(y + 0.5f - half) - (half - r);
                float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
                float d = outside + std::min(std::max(px, py), 0.0f) - r;
                float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                float edge = std::clamp(d + kPlaceholderOutline + 0.5f, 0.0f, 1.0f);
                float shade = 1.0f + (kPlaceholderShade - 1.0f) * edge;
                pixels[static_cast<size_t>(x + y * kPlaceholderSize)] = Color32(Color(shade, shade, shade, alpha));
            }
        }
        t->SetPixels32(pixels);
        t->Apply(false, false);
        return t;
    }();
    return texture;
}

namespace {

// The stand-in pictures made so far, by pixel size and colour (main thread only). Full, it
// makes no more: stand-ins of other sizes and colours are drawn in parts.
constexpr size_t kStandInPictures = 256;
constexpr int kStandInMaxSide = 256;

std::unordered_map<uint64_t, std::shared_ptr<Texture2D>>& StandInPictures() {
    static std::unordered_map<uint64_t, std::shared_ptr<Texture2D>> pictures;
    return pictures;
}

// The whole stand-in as one picture of its pixel size and colour, for one whose corners land at
// p0, px (local x) and py (local y) on the target; null when it is turned, too large, or no more
// pictures are kept.
const Texture2D* StandInPicture(const Vector2& p0, const Vector2& px, const Vector2& py, const Color& color) {
    // Square on: the local x axis along the target's x, the local y axis along its y.
    if (std::fabs(px.y - p0.y) > 1e-3f || std::fabs(py.x - p0.x) > 1e-3f) return nullptr;
    const float wPx = std::fabs(px.x - p0.x), hPx = std::fabs(py.y - p0.y);
    const int w = static_cast<int>(std::lround(wPx)), h = static_cast<int>(std::lround(hPx));
    if (w < 1 || h < 1 || w > kStandInMaxSide || h > kStandInMaxSide) return nullptr;
    const Color32 c(color);
    const uint64_t key = static_cast<uint64_t>(w) << 48 | static_cast<uint64_t>(h) << 32 |
                         static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
                         static_cast<uint64_t>(c.b) << 8 | c.a;
    auto& pictures = StandInPictures();
    if (auto it = pictures.find(key); it != pictures.end()) return it->second.get();
    if (pictures.size() >= kStandInPictures) return nullptr;
    // The rounded square of the parts' drawing: corner radius a quarter of the short side (1 to
    // 16 pixels), outline in the shade, edges smoothed over a pixel.
    const float radius = std::clamp(static_cast<float>(std::min(w, h)) * 0.25f, 1.0f, kPlaceholderRadius);
    const float outline = radius * kPlaceholderOutline / kPlaceholderRadius;
    const float halfW = static_cast<float>(w) * 0.5f, halfH = static_cast<float>(h) * 0.5f;
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float qx = std::fabs(static_cast<float>(x) + 0.5f - halfW) - (halfW - radius);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - halfH) - (halfH - radius);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            float edge = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
            float shade = 1.0f + (kPlaceholderShade - 1.0f) * edge;
            pixels[static_cast<size_t>(x + y * w)] =
                Color32(Color(color.r * shade, color.g * shade, color.b * shade, color.a * alpha));
        }
    }
    auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    t->name = "StandIn";
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Clamp;
    t->SetPixels32(pixels);
    t->Apply(false, false);
    return pictures.emplace(key, std::move(t)).first->second.get();
}

}  // namespace

void DrawContext::DrawPlaceholder(std::string_view name, const Rect& local, const Color& tint,
                                  const Matrix4x4& objectToWorld, const Material* material) {
    if (!(local.width > 0.0f) || !(local.height > 0.0f)) return;
    Color color = PlaceholderColor(name) * tint;
    if (material && effects::HasEffects(*material)) {
        const float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
        DrawQuad({Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)}, {0, 0}, {1, 1}, color,
                 objectToWorld, DrawState{PlaceholderTexture().get(), material, BlendMode::Alpha});
        return;
    }
    // The corner radius is measured on the target, so outlines look alike at every size.
    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    auto toPixels = [&](float x, float y, Vector2& out) {
        Vector4 c = toClip * Vector4(x, y, 0.0f, 1.0f);
        if (!(c.w > 1e-6f)) return false;
        out = {(c.x / c.w) * 0.5f * viewport_.width, (c.y / c.w) * 0.5f * viewport_.height};
        return true;
    };
    Vector2 p0, px, py;
    float rx = std::min(local.width, local.height) * 0.25f, ry = rx;
    const bool seen = toPixels(local.x, local.y, p0) && toPixels(local.x + local.width, local.y, px) &&
                      toPixels(local.x, local.y + local.height, py);
    if (seen) {
        float wPx = Vector2::Distance(p0, px), hPx = Vector2::Distance(p0, py);
        if (wPx > 0.0f && hPx > 0.0f) {
            float radius = std::clamp(std::min(wPx, hPx) * 0.25f, 1.0f, kPlaceholderRadius);
            rx = std::min(radius * local.width / wPx, local.width * 0.5f);
            ry = std::min(radius * local.height / hPx, local.height * 0.5f);
        }
    }
    // A stand-in seen square on (not turned) of at most 256 x 256 pixels is one picture of its own
    // size and colour, made once: the device copies it untinted, its fastest blended path.
    if (const Texture2D* picture = seen ? StandInPicture(p0, px, py, color) : nullptr) {
        const float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
        DrawQuad({Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)}, {0, 0}, {1, 1},
                 Color::white(), objectToWorld, DrawState{picture, nullptr, BlendMode::Alpha});
        return;
    }
    // Flat parts are plain colour (the device fills them fast); only the four corners sample
    // the rounded picture.
    float ox = rx * kPlaceholderOutline / kPlaceholderRadius, oy = ry * kPlaceholderOutline / kPlaceholderRadius;
    float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
    Color edge(color.r * kPlaceholderShade, color.g * kPlaceholderShade, color.b * kPlaceholderShade, color.a);
    DrawState flat;
    auto band = [&](float ax, float ay, float bx, float by, const Color& c) {
        if (!(bx > ax) || !(by > ay)) return;
        DrawQuad({Vector3(ax, ay, 0), Vector3(ax, by, 0), Vector3(bx, by, 0), Vector3(bx, ay, 0)}, {0, 0}, {1, 1}, c,
                 objectToWorld, flat);
    };
    band(x0 + ox, y0 + ry, x1 - ox, y1 - ry, color);
    band(x0 + rx, y0 + oy, x1 - rx, y0 + ry, color);
    band(x0 + rx, y1 - ry, x1 - rx, y1 - oy, color);
    band(x0, y0 + ry, x0 + ox, y1 - ry, edge);
    band(x1 - ox, y0 + ry, x1, y1 - ry, edge);
    band(x0 + rx, y0, x1 - rx, y0 + oy, edge);
    band(x0 + rx, y1 - oy, x1 - rx, y1, edge);
    const float b = kPlaceholderRadius / kPlaceholderSize;
    DrawState corners{PlaceholderTexture().get(), nullptr, BlendMode::Alpha};
    auto corner = [&](float ax, float ay, float u0, float v0) {
        DrawQuad({Vector3(ax, ay, 0), Vector3(ax, ay + ry, 0), Vector3(ax + rx, ay + ry, 0), Vector3(ax + rx, ay, 0)},
                 {u0, v0}, {u0 + b, v0 + b}, color, objectToWorld, corners);
    };
    corner(x0, y0, 0.0f, 0.0f);
    corner(x1 - rx, y0, 1.0f - b, 0.0f);
    corner(x0, y1 - ry, 0.0f, 1.0f - b);
    corner(x1 - rx, y1 - ry, 1.0f - b, 1.0f - b);
}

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
    // The effect program is pure and waits with the items after it; a shader's own program may
    // keep state (and its material may be a copy made for this call), so it runs here alone.
    const bool waits = effects::PrepareForThreads(item.resolved, state.texture);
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
    if (b.cpuItems.empty()) b.cpuRowBegin = rowBegin, b.cpuRowEnd = rowEnd;
    b.cpuRowBegin = std::min(b.cpuRowBegin, rowBegin);
    b.cpuRowEnd = std::max(b.cpuRowEnd, rowEnd);
    b.cpuItems.push_back(item);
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
            if (item.picture) PictureRows(item, from, to);
            else
                for (size_t t = 0; t < item.triangleCount; ++t, v += 3) CpuTriangle(item, v[0], v[1], v[2], from, to);
        }
    };
    const bool single = !items.front().threaded;  // such an item never waits with others
    if (single) band(b.cpuRowBegin, b.cpuRowEnd);
    else parallel::For(b.cpuRowBegin, b.cpuRowEnd, kCpuBandRows, band);
    b.cpuItems.clear();  // releases the items' hold on their resolved effects
    b.cpuVertices.clear();
    target_->MarkCpuWritten();
}

// ---------------------------------------------------------------- masked runs

void DrawContext::BeginMasked(bool visibleInside, std::vector<const SpriteMask*> masks) {
    SettleStencil();
    if (masked_) EndMasked();
    Flush();
    masked_ = true;
    maskInside_ = visibleInside;
    masks_ = std::move(masks);
    boxMinX_ = boxMinY_ = std::numeric_limits<float>::max();
    boxMaxX_ = boxMaxY_ = std::numeric_limits<float>::lowest();
    // The run draws into a cleared layer first.
    Clear(Color::clear());
}

void DrawContext::EndMasked() {
    if (!masked_) return;
    SettleStencil();
    Flush();
    auto& device = RenderDevice::Get();
    SDL_Rect vp = ViewportRect(viewport_);
    int x0 = std::max(vp.x, static_cast<int>(std::floor(boxMinX_)));
    int y0 = std::max(vp.y, static_cast<int>(std::floor(boxMinY_)));
    int x1 = std::min(vp.x + vp.w, static_cast<int>(std::ceil(boxMaxX_)));
    int y1 = std::min(vp.y + vp.h, static_cast<int>(std::ceil(boxMaxY_)));
    std::vector<const SpriteMask*> masks = std::move(masks_);
    masks_.clear();
    if (x1 <= x0 || y1 <= y0) {
        masked_ = false;
        return;
    }
    int w = x1 - x0, h = y1 - y0;
    // The masks' shapes, drawn white into a second layer.
    routeToMask_ = true;
    Clear(Color::clear());
    float cutoff = 1.0f;
    for (const SpriteMask* mask : masks) {
        mask->DrawShape(*this);
        cutoff = std::min(cutoff, mask->alphaCutoff());
    }
    if (masks.empty()) cutoff = 0.0f;
    Flush();
    routeToMask_ = false;
    masked_ = false;

    std::vector<uint32_t> layer, shape;
    Rect box(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
    device.BindRawTarget(device.Scratch(1, target_->width(), target_->height()));
    bool ok = device.ReadPixels(box, shape);
    device.BindRawTarget(device.Scratch(0, target_->width(), target_->height()));
    ok = ok && device.ReadPixels(box, layer);
    if (!ok || layer.size() != static_cast<size_t>(w) * h || shape.size() != layer.size()) {
        Log::Error(std::string("Masked drawing: the layers could not be read back: ") + SDL_GetError());
        return;
    }
    // The layer holds premultiplied colour; the result goes back as straight colour whose alpha
    // is the layer's coverage times the mask's.
    for (size_t i = 0; i < layer.size(); ++i) {
        auto* l = reinterpret_cast<uint8_t*>(&layer[i]);
        const auto* m = reinterpret_cast<const uint8_t*>(&shape[i]);
        bool in = static_cast<float>(m[3]) / 255.0f > cutoff;
        bool show = maskInside_ ? in : !in;
        uint8_t a = l[3];
        if (!show || a == 0) {
            layer[i] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) l[c] = static_cast<uint8_t>(std::min(255, (l[c] * 255 + a / 2) / a));
    }
    SDL_Texture* stream = device.Streaming(w, h);
    if (!stream) return;
    SDL_Rect src{0, 0, w, h};
    SDL_UpdateTexture(stream, &src, layer.data(), w * 4);
    device.BindTarget(target_);
    device.SetClip(vp.x, vp.y, vp.w, vp.h);
    SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(stream, 255, 255, 255);
    SDL_SetTextureAlphaMod(stream, 255);
    SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(device.renderer(), stream, &src, &dst);
    ++device.stats().drawCalls;
    target_->MarkDeviceWritten();
}

// ---------------------------------------------------------------- the stencil

void DrawContext::SetStencil(const StencilTest& test) {
    if (test == stencil_) return;
    SettleStencil();
    stencil_ = test;
}

void DrawContext::SettleStencil() {
    Flush();
    if (stencilRun_) EndStencilRun();
    ApplyStencilWrites();
}

void DrawContext::QueueStencilWrites(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                     const Matrix4x4& objectToWorld) {
    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    auto& out = batch_->stencilTriangles;
    int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        SDL_FPoint p[3];
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            int i = indices[t + static_cast<size_t>(k)];
            ok = i >= 0 && i < count && ToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p[k]);
        }
        if (!ok) continue;
        out.insert(out.end(), p, p + 3);
    }
}

void DrawContext::ApplyStencilWrites() {
    auto& tris = batch_->stencilTriangles;
    if (tris.empty()) return;
    Batch& b = *batch_;
    const int width = target_->width(), height = target_->height();
    auto& buffer = b.stencil;
    if (!stencilUsed_) {
        buffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        b.writtenBox = kNoBox;
        b.valueBoxes.fill(kNoBox);
        b.valueBoxesExact = true;
        stencilUsed_ = true;
    }
    long minX = std::max(0L, std::lround(viewport_.xMin())), minY = std::max(0L, std::lround(viewport_.yMin()));
    long maxX = std::min(static_cast<long>(width), std::lround(viewport_.xMax()));
    long maxY = std::min(static_cast<long>(height), std::lround(viewport_.yMax()));
    if (clipped_) {
        minX = std::max(minX, std::lround(clip_.xMin()));
        minY = std::max(minY, std::lround(clip_.yMin()));
        maxX = std::min(maxX, std::lround(clip_.xMax()));
        maxY = std::min(maxY, std::lround(clip_.yMax()));
    }
    const StencilTest test = stencil_;
    const bool known = test.pass == StencilOp::Replace || test.pass == StencilOp::Zero;
    const uint8_t storedValue = test.pass == StencilOp::Zero ? 0 : test.reference;
    const bool fill = test.compare == CompareFunction::Always && known && test.writeMask == 255;
    if (!known) b.valueBoxesExact = false;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        ScreenVertex v0{tris[t].x, tris[t].y, 1.0, {}, {}, {}};
        ScreenVertex v1{tris[t + 1].x, tris[t + 1].y, 1.0, {}, {}, {}};
        ScreenVertex v2{tris[t + 2].x, tris[t + 2].y, 1.0, {}, {}, {}};
        double area2 = Edge(v0, v1, v2.x, v2.y);
        if (area2 == 0.0 || !std::isfinite(area2)) continue;
        if (area2 < 0.0) std::swap(v1, v2);
        const int x0 = static_cast<int>(std::max<double>(minX, std::floor(std::min({v0.x, v1.x, v2.x}))));
        const int y0 = static_cast<int>(std::max<double>(minY, std::floor(std::min({v0.y, v1.y, v2.y}))));
        const int x1 = static_cast<int>(std::min<double>(maxX, std::ceil(std::max({v0.x, v1.x, v2.x}))));
        const int y1 = static_cast<int>(std::min<double>(maxY, std::ceil(std::max({v0.y, v1.y, v2.y}))));
        const ScreenVertex* edges[3][2] = {{&v1, &v2}, {&v2, &v0}, {&v0, &v1}};
        const bool owns[3] = {OwnsEdge(v1, v2), OwnsEdge(v2, v0), OwnsEdge(v0, v1)};
        for (int y = y0; y < y1; ++y) {
            const double py = y + 0.5;
            auto inside = [&](int x) {
                const double px = x + 0.5;
                for (int k = 0; k < 3; ++k) {
                    double w = Edge(*edges[k][0], *edges[k][1], px, py);
                    if (w < 0.0 || (w == 0.0 && !owns[k])) return false;
                }
                return true;
            };
            // The row's span from the three edges (each linear in x), made exact at its ends:
            // the pixels inside a triangle's row are one run.
            double lo = x0, hi = x1;
            bool empty = false;
            for (int k = 0; k < 3 && !empty; ++k) {
                const ScreenVertex& a = *edges[k][0];
                const ScreenVertex& c = *edges[k][1];
                const double slope = a.y - c.y;
                const double base = (c.x - a.x) * (py - a.y) + (c.y - a.y) * a.x;
                if (slope > 0.0) lo = std::max(lo, std::ceil(-base / slope - 0.5));
                else if (slope < 0.0) hi = std::min(hi, std::floor(-base / slope - 0.5) + 1.0);
                else if (base < 0.0) empty = true;
            }
            if (empty || !(lo < hi + 2.0)) continue;
            int first = static_cast<int>(std::clamp(lo, static_cast<double>(x0), static_cast<double>(x1)));
            int end = static_cast<int>(std::clamp(hi, static_cast<double>(x0), static_cast<double>(x1)));
            if (end < first) end = first;
            while (first > x0 && inside(first - 1)) --first;
            while (first < end && !inside(first)) ++first;
            while (end < x1 && inside(end)) ++end;
            while (end > first && !inside(end - 1)) --end;
            if (first >= end) continue;
            uint8_t* row = buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            if (fill) {
                std::fill(row + first, row + end, storedValue);
            } else {
                for (int x = first; x < end; ++x)
                    if (test.Passes(row[x])) row[x] = test.Apply(row[x]);
            }
            Grow(b.writtenBox, first, y, end);
            if (known) Grow(b.valueBoxes[storedValue], first, y, end);
        }
    }
    tris.clear();
}

void DrawContext::BeginStencilRun() {
    Flush();
    stencilRun_ = true;
    runMinX_ = runMinY_ = std::numeric_limits<float>::max();
    runMaxX_ = runMaxY_ = std::numeric_limits<float>::lowest();
    // Where the test can pass: everywhere when 0 passes (pixels never written hold 0), else
    // only inside the boxes of the written values that pass.
    SDL_Rect vp = ViewportRect(viewport_);
    std::array<int, 4> box{vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
    if (!stencil_.Passes(0)) {
        std::array<int, 4> passing = kNoBox;
        if (stencilUsed_) {
            passing = batch_->writtenBox;
            if (batch_->valueBoxesExact) {
                passing = kNoBox;
                for (int v = 1; v < 256; ++v)
                    if (stencil_.Passes(static_cast<uint8_t>(v))) Unite(passing, batch_->valueBoxes[static_cast<size_t>(v)]);
            }
        }
        box = {std::max(box[0], passing[0]), std::max(box[1], passing[1]), std::min(box[2], passing[2]),
               std::min(box[3], passing[3])};
    }
    if (box[2] <= box[0] || box[3] <= box[1]) box = {vp.x, vp.y, vp.x, vp.y};
    runBox_ = box;
    // The run draws into a cleared layer of its own.
    if (runBox_[2] > runBox_[0]) Clear(Color::clear());
}

void DrawContext::EndStencilRun() {
    if (!stencilRun_) return;
    Flush();
    stencilRun_ = false;
    auto& device = RenderDevice::Get();
    SDL_Rect vp = ViewportRect(viewport_);
    int x0 = std::max(vp.x, static_cast<int>(std::floor(runMinX_)));
    int y0 = std::max(vp.y, static_cast<int>(std::floor(runMinY_)));
    int x1 = std::min(vp.x + vp.w, static_cast<int>(std::ceil(runMaxX_)));
    int y1 = std::min(vp.y + vp.h, static_cast<int>(std::ceil(runMaxY_)));
    x0 = std::max(x0, runBox_[0]);
    y0 = std::max(y0, runBox_[1]);
    x1 = std::min(x1, runBox_[2]);
    y1 = std::min(y1, runBox_[3]);
    if (x1 <= x0 || y1 <= y0) return;
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint32_t> layer;
    Rect box(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
    device.BindRawTarget(device.Scratch(2, target_->width(), target_->height()));
    if (!device.ReadPixels(box, layer) || layer.size() != static_cast<size_t>(w) * h) {
        Log::Error(std::string("Stencilled drawing: the layer could not be read back: ") + SDL_GetError());
        return;
    }
    // The layer holds premultiplied colour; what passes the test goes back as straight colour.
    const std::vector<uint8_t>* stencil = stencilUsed_ ? &batch_->stencil : nullptr;
    const size_t stride = static_cast<size_t>(target_->width());
    std::array<uint8_t, 256> passes{};
    for (int v = 0; v < 256; ++v) passes[static_cast<size_t>(v)] = stencil_.Passes(static_cast<uint8_t>(v)) ? 1 : 0;
    for (int row = 0; row < h; ++row) {
        const uint8_t* stored = stencil ? stencil->data() + static_cast<size_t>(y0 + row) * stride + x0 : nullptr;
        uint32_t* out = layer.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
        for (int col = 0; col < w; ++col) {
            auto* l = reinterpret_cast<uint8_t*>(&out[col]);
            const uint8_t a = l[3];
            if (a == 0 || !passes[stored ? stored[col] : 0]) {
                out[col] = 0;
                continue;
            }
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) l[c] = static_cast<uint8_t>(std::min(255, (l[c] * 255 + a / 2) / a));
        }
    }
    SDL_Texture* stream = device.Streaming(w, h);
    if (!stream) return;
    SDL_Rect src{0, 0, w, h};
    SDL_UpdateTexture(stream, &src, layer.data(), w * 4);
    // Into the sprite-masked layer when a masked run is open, else into the target.
    if (masked_) device.BindRawTarget(device.Scratch(0, target_->width(), target_->height()));
    else device.BindTarget(target_);
    device.SetClip(vp.x, vp.y, vp.w, vp.h);
    SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(stream, 255, 255, 255);
    SDL_SetTextureAlphaMod(stream, 255);
    SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(device.renderer(), stream, &src, &dst);
    ++device.stats().drawCalls;
    if (masked_) {
        boxMinX_ = std::min(boxMinX_, static_cast<float>(x0));
        boxMinY_ = std::min(boxMinY_, static_cast<float>(y0));
        boxMaxX_ = std::max(boxMaxX_, static_cast<float>(x1));
        boxMaxY_ = std::max(boxMaxY_, static_cast<float>(y1));
    } else {
        target_->MarkDeviceWritten();
    }
}

}  // namespace engine
