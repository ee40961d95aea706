#pragma once
// What the draw context's files share (engine/render internal): the CPU stage's items, the
// context's batch, and small conversions. DrawContext.cpp: the context, its device batch and the
// plain items; DrawCpuStage.cpp: pixel programs, material effects and large pictures drawn on
// the CPU; DrawStandIns.cpp: the stand-ins of missing pictures; DrawMasking.cpp: masked runs and
// the stencil.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ClipToPixel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/PreparedPixelProgram.h"
#include "engine/render/Shader.h"
#include "engine/render/Stencil.h"
#include "engine/render/effects/MaterialEffects.h"

namespace engine {

class RenderTexture;
class Texture;
class Texture2D;

namespace draw_detail {

struct ScreenVertex {
    double x, y;  // pixels
    double invW;  // 1 / clip w
    Vector2 uv;
    Color color;
    Vector3 world;
};

// Narrows [spanMin, spanMax) to where a triangle's row at height py can be covered, from its
// edges' crossings (a pixel of slack either side: an exact test decides every pixel); false when
// nothing of the row can be. `edges` are the triangle's three edges, in the winding the callers
// test (an edge going down bounds the span on the right).
inline bool NarrowRowSpan(const ScreenVertex* const (&edges)[3][2], double py, double& spanMin, double& spanMax) {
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
    return spanMin < spanMax;
}

// A plain picture over a rectangle of whole target pixels [x0, x1) x [y0, y1): its texture
// coordinate at pixel centre (px, py) is (au px + bu py + cu, av px + bv py + cv). Opaque, it is
// copied times `color`; blended, it is laid over the target as the device blends a stretched
// picture modulated by the bytes `modulate` (SdlSource, SdlBlend).
struct PictureRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double au = 0, bu = 0, cu = 0, av = 0, bv = 0, cv = 0;
    Color color = Color::white();
    bool blended = false;
    Color32 modulate{255, 255, 255, 255};
    // One texel a pixel with texel centres on pixel centres (every filter reads the texel
    // itself): pixel (x0 + i, y0 + j) is texel (texelX + i, texelY + j) of the picture.
    bool direct = false;
    int texelX = 0, texelY = 0;
    // Every texel alike and every texture coordinate the sampler takes on its fast path: each
    // pixel gets what sampling one texel gives (no sampling, nothing kept). Also every texel the
    // rectangle can reach, of a picture of more colours: then texel (oneX, oneY) is that colour.
    bool oneColour = false;
    int oneX = 0, oneY = 0;
    // No picture: one colour `fillSource` stored as it is (opaque), or blended as the device fills
    // a rectangle (its premultiplied word: each channel s a / 255 + (255 - a) d / 255, SdlBlend's
    // premultiplied form).
    bool fill = false;
    uint32_t fillSource = 0;
};

// The device's alpha blend of a picture (SDL's software blitters, byte for byte). A texel
// (straight alpha, an ARGB word) becomes its source word once, SdlBlend lays that over a target
// word. Unmodulated (all four bytes 255) the source is the texel and the blend is the alpha
// blitter's: alpha 0 leaves the target, 255 replaces it, else each colour d + ((s - d) a >> 8),
// alpha a + (d (255 - a) >> 8). Modulated it is the generic blitter's: the texel times the bytes
// (each s m / 255), premultiplied by its alpha below 255, then s + (255 - a) d / 255 for every
// channel; that source is kept premultiplied, since the blend then needs nothing else of it.
inline bool Unmodulated(const Color32& m) { return m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255; }

inline uint32_t SdlSource(uint32_t texel, const Color32& m) {
    if (Unmodulated(m)) return texel;
    uint32_t a = (texel >> 24) * m.a / 255;
    uint32_t r = ((texel >> 16) & 0xFF) * m.r / 255, g = ((texel >> 8) & 0xFF) * m.g / 255, b = (texel & 0xFF) * m.b / 255;
    if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t SdlBlend(uint32_t source, uint32_t target, bool premultiplied) {
    const int a = static_cast<int>(source >> 24);
    if (!premultiplied) {
        if (a == 255) return source;
        if (a == 0) return target;
        auto channel = [&](int shift) {
            const int s = static_cast<int>((source >> shift) & 0xFF), d = static_cast<int>((target >> shift) & 0xFF);
            return static_cast<uint32_t>(d + (((s - d) * a) >> 8)) << shift;
        };
        const uint32_t alpha = static_cast<uint32_t>(a + ((static_cast<int>(target >> 24) * (255 - a)) >> 8));
        return (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
    const uint32_t rest = static_cast<uint32_t>(255 - a);
    auto channel = [&](int shift) {
        return (((source >> shift) & 0xFF) + rest * ((target >> shift) & 0xFF) / 255) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// A triangle as the device's software rasteriser fills it: its corners are whole pixels, and a
// pixel (x, y) is covered where e.a x + e.b y + e.c >= 0 for each of its three edges: the edge
// function at the pixel's centre (in half pixels, the device's fixed point), signed so the inside
// is positive, less one on an edge the top-left rule does not give the pixels lying on it.
// Rows [y0, y1) hold its corners' span.
struct DeviceEdge {
    int64_t a = 0, b = 0, c = 0;
};
struct DeviceTriangle {
    DeviceEdge edges[3];
    int y0 = 0, y1 = 0;
};

// The device's triangle over corners of whole pixels (in the order given); false when it is flat
// (the device draws nothing of it).
bool MakeDeviceTriangle(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2, DeviceTriangle& out);

// The pixels [x0, x1) of row y the device covers of the triangle (x0 >= x1: none).
inline void DeviceTriangleSpan(const DeviceTriangle& t, int y, int& x0, int& x1) {
    // floor(n / d) for d > 0
    auto floorDiv = [](int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (const DeviceEdge& e : t.edges) {
        const int64_t rest = e.b * y + e.c;  // a x + rest >= 0
        if (e.a > 0) lo = std::max(lo, -floorDiv(rest, e.a));  // x >= ceil(-rest / a)
        else if (e.a < 0) hi = std::min(hi, floorDiv(rest, -e.a) + 1);  // x <= floor(rest / -a)
        else if (rest < 0) hi = lo;
    }
    x0 = static_cast<int>(std::clamp<int64_t>(lo, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    x1 = static_cast<int>(std::clamp<int64_t>(hi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A textured triangle as the device's software rasteriser draws it: `cover` its pixels, and a
// pixel's texel on each axis (w0 (s0 - s2) + w1 (s1 - s2) + s2 area) / area, w0 and w1 the edge
// functions of edges 1-2 and 2-0 at its centre (a x + b y + c, in half pixels, the inside
// positive, no top-left bias), area twice the triangle's (the same units, positive), s0..s2 the
// corners' texels as the device takes them (TexturedTriangleRows).
struct TexturedTriangle {
    DeviceTriangle cover;
    int64_t area = 0;
    int64_t w0a = 0, w0b = 0, w0c = 0, w1a = 0, w1b = 0, w1c = 0;
    int64_t s20x = 0, s21x = 0, s20y = 0, s21y = 0;  // s0 - s2 and s1 - s2
    int64_t s2xArea = 0, s2yArea = 0;                // s2 times the area
};

struct KeptSource;   // DrawCpuStage.cpp
struct KeptPicture;  // DrawCpuStage.cpp
// The perspective items waiting for one staging picture (DrawPerspective.cpp), kept with the
// batch so a steady frame reuses its room.
struct PerspectiveRun;
struct PerspectiveRunDelete {
    void operator()(PerspectiveRun* run) const;
};

// A texture is gone: what the CPU stage kept of it is dropped (Texture's destructor).
void ForgetKeptPicture(const Texture* texture);

// The device's linear stretch of `source` texels over `target` pixels along one axis, in 16.16
// fixed point: pixel i reads from texel start + i step (its whole part, the next texel weighted
// by the top 7 bits of the fraction); the first `before` pixels take the first texel alone (they
// fall before it), the last `after` the last texel alone.
struct LinearStretch {
    int start = 0, step = 0, before = 0, after = 0;
};
inline LinearStretch LinearStretchOf(int source, int target) {
    LinearStretch s;
    s.step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(target));
    // The first pixel's centre, half a pixel, in texels rounded to the fixed point, less half a texel.
    s.start = ((s.step + 1) >> 1) - (1 << 15);
    for (int i = 0, at = s.start; i < target; ++i, at += s.step) {
        if (at < 0) ++s.before;
        else if ((at >> 16) > source - 2) ++s.after;
    }
    return s;
}

// What one item draws on the CPU: the same for every triangle and every band of rows.
struct CpuItem {
    RenderTexture* tex = nullptr;
    Color* pixels = nullptr;     // the CPU copy of a target kept as colours, else
    uint32_t* words = nullptr;   // the CPU copy of a target kept as words
    Rect viewport;
    const Material* material = nullptr;  // for a shader's own program only (effects are resolved)
    const PixelProgram* program = nullptr;
    effects::ResolvedProgram resolved;  // looked up once for the item, not per pixel
    const PreparedPixelProgram* prepared = nullptr;  // a shader's prepared program, shading from:
    PixelItem preparedItem;                          // what it looked up for this item
    KeptSource* kept = nullptr;  // a prepared program's source colours kept between frames:
    bool keptFill = false;       // worked out by this drawing (else blended from them)
    bool tested = false;  // each pixel is tested against the stencil first
    StencilTest test;
    const std::vector<uint8_t>* stencil = nullptr;  // null reads zero
    const Texture* texture = nullptr;               // the item's own picture
    bool alongLine = false;
    bool threaded = true;  // false: drawn on the drawing thread, alone
    const Texture2D* picture = nullptr;  // a plain picture (no program), copied or blended over the target
    PictureRect pictureRect;
    KeptPicture* keptPicture = nullptr;  // the picture's source words kept between frames:
    bool keptPictureFill = false;        // sampled by this drawing (else copied from them)
    bool intoLayer = false;  // draws into an open stencil run's layer, not the target
    // The end of a run whose layer is the CPU stage's: the layer's rows over pictureRect's box
    // laid over the target where the test passes, as the device lays its read-back layer.
    const uint32_t* layer = nullptr;
    const std::array<uint8_t, 256>* passes = nullptr;  // the run's test for each stored value
    // A sprite-masked run's end tests each pixel's mask alpha instead of a stored value: the
    // masks' shapes read back over the box from (maskX0, maskY0), `maskStride` words a row, or
    // else the `maskRectCount` rectangles their shapes cover at alpha 255 (0 elsewhere).
    const uint32_t* maskShape = nullptr;
    int maskX0 = 0, maskY0 = 0, maskStride = 0;
    const std::array<int, 4>* maskRects = nullptr;
    int maskRectCount = 0;
    bool masked = false;
    // Eyelids of one colour (effects::UniformLidsHalfGap): rows wholly inside a lid are laid
    // through `lidBytes` (the shaded byte of each channel, a, r, g, b, for each target byte),
    // rows wholly inside the gap are left, only rows along the gap's edges shaded pixel by pixel.
    int lidIndex = -1;  // its table among the batch's, pointed to once the batch is drawn
    const std::array<uint8_t, 1024>* lidBytes = nullptr;
    float lidHalfGap = 0;
    // Lids with no table whose only pixels lie outside the picture's one-colour box (the box in
    // the gap): shaded a texel's run at a time as the pixels outside the box of lids with one.
    bool lidTexels = false;
    // Where in texture coordinates its picture is one colour (everywhere() for a picture of one
    // colour): lid pixels outside it are shaded pixel by pixel.
    effects::UvBox lidBox;
    // The one source colour its lid pixels lay (alpha-blended items only), kept for them when the
    // item's colours are kept as it is drawn; alpha NaN when there is none.
    Color lidSource{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()};
    float gapHalf = -1;  // any eyelid item's half gap (effects::LidsHalfGap): rows wholly inside are left
    float speedLineHidden = -1;  // the disc its speed lines hide (effects::SpeedLineHiddenRadius): left out of each row
    size_t firstVertex = 0, triangleCount = 0;  // its triangles among the waiting vertices
    int rowBegin = 0, rowEnd = 0;               // the rows its triangles can touch
    // The box its triangles' pixels are drawn in, pixels [x0, x1) x [y0, y1): where the context
    // is limited to a part of its target (DrawContext::LimitTo), or the part of its kept colours
    // this drawing works out.
    std::array<int, 4> limit{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    // The part of its kept colours laid over the target (`kept`; empty when none is).
    std::array<int, 4> keptLay{};
    // A picture of one colour drawn turned: pictureRect's fill colour (its box the triangles'
    // pixels within the clip) laid over the pixels the device covers of these triangles
    // (Batch::deviceTriangles), in order.
    size_t firstDeviceTriangle = 0, deviceTriangleCount = 0;
    // Textured triangles (a bent stand-in): `texturedPicture`'s texels over the pixels the device
    // covers of these triangles (Batch::texturedTriangles), each texel as the device's triangle
    // takes it, modulated and laid (copied, or blended premultiplied) within pictureRect's box.
    const Texture2D* texturedPicture = nullptr;
    size_t firstTexturedTriangle = 0, texturedTriangleCount = 0;
    // A render texture's words stretched over the rectangle of stretchW x stretchH pixels from
    // (stretchX0, stretchY0) as the device stretches a picture of linear filtering
    // (StretchedRows), then copied or blended (pictureRect.blended, unmodulated), over the part
    // of it pictureRect holds.
    const uint32_t* stretchWords = nullptr;
    int stretchWidth = 0, stretchHeight = 0;
    LinearStretch stretchAcross, stretchDown;  // its columns' and rows' (LinearStretchOf)
    int stretchX0 = 0, stretchY0 = 0, stretchW = 0, stretchH = 0;
};

// Words of a layer kept with a batch: grown to a target's size, never shrunk, and not cleared
// as a whole (their values are unspecified until written: a run clears what it reads).
class LayerWords {
public:
    uint32_t* data() { return words_.get(); }
    size_t size() const { return size_; }
    // At least `count` words; with `touch` their pages are written now (to 0), not in the frame
    // that first draws into them.
    void Reserve(size_t count, bool touch = false) {
        if (count <= size_) return;
        words_.reset(touch ? new uint32_t[count]() : new uint32_t[count]);
        size_ = count;
    }

private:
    std::unique_ptr<uint32_t[]> words_;
    size_t size_ = 0;
};

}  // namespace draw_detail

struct DrawContext::Batch {
    // Effect items wait here until something else draws or reads (DrawContext::FlushCpu), so
    // consecutive ones are drawn side by side in one pass over bands of rows.
    std::vector<draw_detail::CpuItem> cpuItems;
    std::vector<draw_detail::ScreenVertex> cpuVertices;  // three per triangle
    std::vector<draw_detail::DeviceTriangle> deviceTriangles;  // the waiting turned fills' (CpuItem)
    std::vector<draw_detail::TexturedTriangle> texturedTriangles;  // the waiting textured items' (CpuItem)
    int cpuRowBegin = 0, cpuRowEnd = 0;
    // Queues an item, the waiting rows widened to its own.
    void QueueCpuItem(draw_detail::CpuItem&& item) {
        if (cpuItems.empty()) cpuRowBegin = item.rowBegin, cpuRowEnd = item.rowEnd;
        cpuRowBegin = std::min(cpuRowBegin, item.rowBegin);
        cpuRowEnd = std::max(cpuRowEnd, item.rowEnd);
        cpuItems.push_back(std::move(item));
    }
    std::vector<std::array<uint8_t, 1024>> lidBytes;  // the waiting eyelid items' (CpuItem::lidBytes)
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<uint8_t> usable;
    // The boxes of the batch's triangles on the target (x0, y0, x1, y1), where it is drawn.
    std::vector<std::array<int, 4>> touchedBoxes;
    // A band's x ranges, each with its triangle, and a tile's triangles and their indices
    // (DrawContext::DrawInTiles).
    std::vector<std::array<int, 3>> tileSpans;
    std::vector<int> tileTriangles;
    std::vector<int> tileIndices;
    // An item cut at a perspective camera's near plane (DrawContext::DrawNearClipped).
    std::vector<RasterVertex> nearVertices;
    std::vector<int> nearIndices;
    // Perspective items that wait (DrawContext::FlushPerspective); made at the first one.
    std::unique_ptr<draw_detail::PerspectiveRun, draw_detail::PerspectiveRunDelete> perspective;
    SDL_Texture* texture = nullptr;
    bool textureOneColour = false;  // the batch's picture is of one colour (DrawContext::DrawInTiles)
    bool textureWhite = false;      // and that colour is opaque white
    // Under a limit, the batch is drawn as without it whatever it reaches: it holds the device's
    // quads of a sliced item that reaches across the limit's edge (the batch the whole item would
    // have begun), and what joins it after them. Cleared once it is drawn or another begins.
    bool unlimited = false;
    BlendMode blend = BlendMode::Alpha;
    // The stencil of the context (target width x height, bottom row first) and the triangles
    // (in target pixels, three points each) whose writes wait for the end of their run.
    // Its rows are `stencilWidth` bytes long; only the pixels inside `writtenBox` (of the context
    // that last used the batch) can be other than 0, so the next one clears that box alone.
    std::vector<uint8_t> stencil;
    int stencilWidth = 0;
    std::vector<SDL_FPoint> stencilTriangles;
    // The read-back layer of a stencilled run, kept with the batch so a steady frame reuses it.
    std::vector<uint32_t> stencilLayer;
    // The layer of a run drawn on the CPU stage (target width x height words, premultiplied as
    // the device's layer holds them) and its test for each stored value. The layer is never
    // cleared whole: a run clears the parts its items reach (DrawContext::ClearRunLayer) and
    // reads no other.
    draw_detail::LayerWords runLayer;
    std::array<uint8_t, 256> runPasses{};
    // The open masked run's masks and, at its end, its two read-back layers (what it drew, the
    // masks' shapes), kept with the batch so a steady frame reuses them.
    std::vector<const SpriteMask*> masks;
    std::vector<uint32_t> maskedLayer, maskShape;
    // A masked run's end on the CPU stage: which mask alphas show, and the rectangles of the
    // masks' shapes when those are all it needs.
    std::array<uint8_t, 256> maskShows{};
    std::vector<std::array<int, 4>> maskRects;
    // Boxes (x0, y0, x1, y1, in pixels, x1 and y1 past the end) around the pixels written, and
    // around those given each value; the latter are exact only while every write stored a
    // known value (the reference, or zero).
    std::array<int, 4> writtenBox{};
    std::array<std::array<int, 4>, 256> valueBoxes{};
    bool valueBoxesExact = true;
};

namespace draw_detail {

// Batches are reused from one context to the next, so a steady frame allocates nothing here.
std::vector<std::unique_ptr<DrawContext::Batch>>& FreeBatches();

// A colour's byte, rounded as the CPU stage rounds its lanes (to the nearest, a half to the even
// byte: 0.3 is 76, not 77), so the device and the CPU stage draw one colour alike.
inline uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>((v * 255.0f + 8388608.0f) - 8388608.0f);
}

inline SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The shader's own pixel program, else the material effects' when the material sets any.
inline const PixelProgram* ProgramOf(const Material* material) {
    if (!material) return nullptr;
    if (material->shader() && material->shader()->pixelProgram()) return &material->shader()->pixelProgram();
    return effects::ProgramFor(*material);
}

inline SDL_Rect ViewportRect(const Rect& vp) {
    int x0 = static_cast<int>(std::lround(vp.xMin())), y0 = static_cast<int>(std::lround(vp.yMin()));
    int x1 = static_cast<int>(std::lround(vp.xMax())), y1 = static_cast<int>(std::lround(vp.yMax()));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Pictures smaller than this (in target pixels) are left to the device, which copies them as
// fast; larger plain pictures are copied or blended by the CPU stage, on the workers.
inline constexpr double kCpuPictureArea = 256.0 * 256.0;
// Pictures drawn one texel a pixel need no sampling: from this size on the CPU stage reads their
// texels straight (the device blends such a sprite of 64 x 64 pixels in about 11 us).
inline constexpr double kCpuDirectPictureArea = 64.0 * 64.0;
// The widest render texture the CPU stage stretches (StretchedRows works a source row out on its
// stack).
inline constexpr int kMaxStretchedWidth = 2048;

// The most masks a sprite-masked run's end tests by their rectangles (more: by their shapes).
inline constexpr int kMaskRectsAtMost = 16;
// Whether every texel of a small picture (at most 64 x 64 texels) is the same (that texel in
// `colour`, when given).
bool OneColourPicture(const Texture2D& picture, Color32* colour = nullptr);
// Whether every texel a picture's rectangle can read (its texture coordinates inside the picture,
// a texel of margin each way) is the same, and which one that is.
bool OneColourTexels(const Texture2D& picture, const PictureRect& r, int& texelX, int& texelY);

// The device's batches of at most this many opaque triangles, untextured or of a picture of one
// colour, whose boxes cover at least this area and this many times what they fill, are drawn tile
// by tile: rows in bands of this height, each band cut into the spans its triangles reach
// (DrawContext::DrawInTiles).
inline constexpr int kTiledTrianglesAtMost = 64;
inline constexpr double kTiledBoxArea = 256.0 * 1024.0;
inline constexpr double kTiledWaste = 4.0;
inline constexpr int kTiledBandRows = 32;

inline constexpr std::array<int, 4> kNoBox{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

inline void Grow(std::array<int, 4>& box, int x0, int y, int x1) {
    box[0] = std::min(box[0], x0);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x1);
    box[3] = std::max(box[3], y + 1);
}

inline void Unite(std::array<int, 4>& box, const std::array<int, 4>& other) {
    box[0] = std::min(box[0], other[0]);
    box[1] = std::min(box[1], other[1]);
    box[2] = std::max(box[2], other[2]);
    box[3] = std::max(box[3], other[3]);
}

// Twice the signed area of (a, b, p): which side of the edge a -> b the point lies on.
inline double Edge(const ScreenVertex& a, const ScreenVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// One of the two directions of every edge owns the pixels lying exactly on it.
inline bool OwnsEdge(const ScreenVertex& a, const ScreenVertex& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0.0 || (dy == 0.0 && dx < 0.0);
}

}  // namespace draw_detail
}  // namespace engine
