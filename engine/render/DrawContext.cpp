#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {

using namespace draw_detail;

std::vector<std::unique_ptr<DrawContext::Batch>>& draw_detail::FreeBatches() {
    static std::vector<std::unique_ptr<DrawContext::Batch>> pool;
    return pool;
}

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

SDL_Rect DrawContext::BindDrawTarget(const SDL_Rect* touched, std::span<const std::array<int, 4>> boxes) {
    auto& device = RenderDevice::Get();
    if (routeToMask_) {
        device.BindRawTarget(device.Scratch(1, target_->width(), target_->height()));
    } else if (stencilRun_) {
        device.BindRawTarget(device.Scratch(2, target_->width(), target_->height()));
    } else if (masked_) {
        device.BindRawTarget(device.Scratch(0, target_->width(), target_->height()));
    } else if (touched && !boxes.empty()) {
        // Only the boxes the draw touches need to be up to date on the device.
        if (SDL_Texture* t = target_->DeviceTexture(boxes)) device.BindRawTarget(t);
    } else if (touched) {
        // Only the box the draw touches needs to be up to date on the device.
        if (SDL_Texture* t = target_->DeviceTexture(touched->x, touched->y, touched->x + touched->w, touched->y + touched->h))
            device.BindRawTarget(t);
    } else {
        device.BindTarget(target_);
    }
    SDL_Rect r = DrawClip();
    if (stencilRun_ && !routeToMask_) {
        // A stencil run draws only where its test can pass.
        SDL_Rect c{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]};
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    device.SetClip(r.x, r.y, r.w, r.h);
    return r;
}

SDL_Rect DrawContext::DrawClip() const {
    SDL_Rect r = ViewportRect(viewport_);
    if (clipped_) {
        SDL_Rect c = ViewportRect(clip_);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    if (limited_ && !batchUnlimited_ && !itemUnlimited_) {
        const SDL_Rect l = ViewportRect(limit_);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &l, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    return r;
}

void DrawContext::LimitTo(const Rect& area) {
    Flush();
    limited_ = true;
    limit_ = area;
}

void DrawContext::SetHidden(const Rect* area) {
    if (!area) {
        hidden_ = false;
        return;
    }
    hiddenX0_ = static_cast<int>(std::ceil(area->xMin())), hiddenY0_ = static_cast<int>(std::ceil(area->yMin()));
    hiddenX1_ = static_cast<int>(std::floor(area->xMax())), hiddenY1_ = static_cast<int>(std::floor(area->yMax()));
    hidden_ = hiddenX1_ > hiddenX0_ && hiddenY1_ > hiddenY0_;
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

void DrawContext::Clear(const Color& color) {
    if (cpuRun_) HandRunToDevice();
    Flush();
    auto& device = RenderDevice::Get();
    // A clear of the whole target needs no earlier content brought to the device first.
    const bool whole = DrawsIntoTarget() && !clipped_ && !limited_ && viewport_.xMin() <= 0.0f && viewport_.yMin() <= 0.0f &&
                       viewport_.xMax() >= static_cast<float>(target_->width()) &&
                       viewport_.yMax() >= static_cast<float>(target_->height());
    if (whole) target_->DiscardContentForDeviceFill();
    SDL_Rect r = ViewportRect(viewport_);
    SDL_Rect both{};  // the box the fill covers, when it is not the whole target
    if (!whole && DrawsIntoTarget()) {
        // Only the box the fill covers needs to be up to date on the device, and of it only the
        // tiles the fill covers in part.
        const SDL_Rect c = DrawClip();
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        target_->DropCpuWritesUnder(both.x, both.y, both.x + both.w, both.y + both.h);
        BindDrawTarget(&both);
    } else {
        BindDrawTarget();
    }
    Color stored = target_->Stored(color);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), ToByte(stored.r), ToByte(stored.g), ToByte(stored.b), ToByte(stored.a));
    SDL_RenderFillRect(device.renderer(), &r);
    ++device.stats().drawCalls;
    if (whole) {
        target_->MarkDeviceWritten();
        target_->MarkDeviceFilled(stored);  // a CPU copy needs no readback until the next draw
    } else if (DrawsIntoTarget()) {
        if (both.w > 0 && both.h > 0) target_->MarkDeviceWritten(both.x, both.y, both.x + both.w, both.y + both.h);
        else target_->MarkDeviceWritten(0, 0, 0, 0);
    }  // a CPU copy needs no readback until the next draw
}

void DrawContext::Flush() {
    FlushCpu();
    FlushDevice();
}

namespace {

bool g_plainFills = true;

// Whether each triangle's three corners have one colour.
bool OneColourTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    auto same = [](const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Color& c = vertices[static_cast<size_t>(indices[t])].color;
        if (!same(c, vertices[static_cast<size_t>(indices[t + 1])].color) || !same(c, vertices[static_cast<size_t>(indices[t + 2])].color))
            return false;
    }
    return true;
}

}  // namespace

bool DrawContext::ReachesAcrossLimit(float minX, float minY, float maxX, float maxY) const {
    const SDL_Rect l = ViewportRect(limit_);
    const float lx0 = static_cast<float>(l.x), ly0 = static_cast<float>(l.y);
    const float lx1 = static_cast<float>(l.x + l.w), ly1 = static_cast<float>(l.y + l.h);
    const bool inside = minX >= lx0 + 2.0f && minY >= ly0 + 2.0f && maxX <= lx1 - 2.0f && maxY <= ly1 - 2.0f;
    const bool outside = maxX <= lx0 - 2.0f || maxY <= ly0 - 2.0f || minX >= lx1 + 2.0f || minY >= ly1 + 2.0f;
    return !inside && !outside;
}

void DrawContext::SetPlainFills(bool enabled) { g_plainFills = enabled; }

void DrawContext::FlushDevice() {
    FlushPerspective();
    Batch& b = *batch_;
    if (b.indices.empty()) {
        b.vertices.clear();
        if (!itemUnlimited_) b.unlimited = false;  // something else lands before what would join it
        return;
    }
    auto& device = RenderDevice::Get();
    // Under a limit, a batch reaching across its edge is drawn as without it: the device copies a
    // square-on picture clipped otherwise than whole (another path, another rounding), so only
    // batches inside the limit or wholly outside it (drawing nothing) take it.
    struct Unlimited {
        bool& flag;
        ~Unlimited() { flag = false; }
    } unlimited{batchUnlimited_};
    // The batch's outer box, for the limit and for what the batch changes.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    if (limited_ || DrawsIntoTarget()) {
        for (int i : b.indices) {
            const SDL_FPoint& p = b.vertices[static_cast<size_t>(i)].position;
            minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    }
    if (limited_) batchUnlimited_ = b.unlimited || itemUnlimited_ || ReachesAcrossLimit(minX, minY, maxX, maxY);
    if (!itemUnlimited_) b.unlimited = false;
    // A batch wholly under what is drawn over it later (SetHidden) shows nothing: it is left out
    // (not in a masked or stencilled run, whose layer is laid over the target as a whole).
    if (hidden_ && DrawsIntoTarget() && !stencil_.enabled &&
        minX >= static_cast<float>(hiddenX0_) + 2.0f && minY >= static_cast<float>(hiddenY0_) + 2.0f &&
        maxX <= static_cast<float>(hiddenX1_) - 2.0f && maxY <= static_cast<float>(hiddenY1_) - 2.0f) {
        b.vertices.clear();
        b.indices.clear();
        return;
    }
    // In a run whose layer is the CPU stage's, the device draws over the part of it the batch
    // covers, which is then read back.
    std::array<int, 4> lent{};
    const bool lend = LayerOnCpu();
    if (lend && !LendRunLayer(lent)) {  // nothing of the batch can land
        b.vertices.clear();
        b.indices.clear();
        return;
    }
    // Only the boxes of the batch's triangles change (a pixel of slack, inside the clip), and the
    // device reads the target nowhere else: what the CPU stage wrote between them (a stand-in's
    // middle between its edges) stays on the CPU side, not uploaded and read back again.
    SDL_Rect touched{};
    auto& boxes = b.touchedBoxes;
    boxes.clear();
    if (DrawsIntoTarget()) {
        const SDL_Rect clip = DrawClip();
        auto pixelBox = [&](float minX, float minY, float maxX, float maxY) {
            return std::array<int, 4>{std::max(clip.x, static_cast<int>(std::floor(minX)) - 1),
                                      std::max(clip.y, static_cast<int>(std::floor(minY)) - 1),
                                      std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)) + 1),
                                      std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)) + 1)};
        };
        for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
            float tx0 = std::numeric_limits<float>::infinity(), ty0 = tx0, tx1 = -tx0, ty1 = -tx0;
            for (size_t k = 0; k < 3; ++k) {
                const SDL_FPoint& p = b.vertices[static_cast<size_t>(b.indices[t + k])].position;
                tx0 = std::min(tx0, p.x), ty0 = std::min(ty0, p.y), tx1 = std::max(tx1, p.x), ty1 = std::max(ty1, p.y);
            }
            const std::array<int, 4> box = pixelBox(tx0, ty0, tx1, ty1);
            if (box[0] >= box[2] || box[1] >= box[3]) continue;
            // A triangle sharing its box with the one before (a quad's two) adds nothing.
            if (!boxes.empty() && boxes.back() == box) continue;
            boxes.push_back(box);
        }
        const std::array<int, 4> all = pixelBox(minX, minY, maxX, maxY);
        touched = {all[0], all[1], std::max(all[2] - all[0], 0), std::max(all[3] - all[1], 0)};
    }
    const SDL_Rect clip = BindDrawTarget(DrawsIntoTarget() ? &touched : nullptr, boxes);
    BlendMode blend = b.blend;
    if (!b.texture && blend == BlendMode::Alpha &&
        std::all_of(b.vertices.begin(), b.vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; }))
        blend = BlendMode::Opaque;  // the same picture, filled without reading the target
    // An opaque white picture is a triangle's vertex colour wherever the device samples it, when
    // its three corners have one colour: the device fills such triangles in that colour, with the
    // same pixels, instead of sampling the stretch pixel by pixel (a turned plain quad over half
    // the screen took 8 to 19 ms).
    SDL_Texture* texture = b.texture;
    if (texture && g_plainFills && b.textureWhite && blend == BlendMode::Opaque && OneColourTriangles(b.vertices, b.indices))
        texture = nullptr;
    device.SetBlend(b.texture, blend);
    if (!texture) device.SetBlend(nullptr, blend);
    // A few long thin or turned triangles the device would test box by box (a diagonal stroke
    // across the frame) are drawn through tiles of the clip each holding only what they cover;
    // a picture of one colour is that colour wherever the device's stretch samples it.
    const int rowsFrom = DrawsIntoTarget() ? std::max(clip.y, touched.y) : clip.y;
    const int rowsTo = DrawsIntoTarget() ? std::min(clip.y + clip.h, touched.y + touched.h) : clip.y + clip.h;
    if ((b.texture && !b.textureOneColour) || blend != BlendMode::Opaque || !DrawInTiles(clip, rowsFrom, rowsTo)) {
        SDL_RenderGeometry(device.renderer(), texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
        if (texture != b.texture) ++device.stats().plainFills;
    }
    ++device.stats().drawCalls;
    device.stats().triangles += static_cast<int>(b.indices.size() / 3);
    if (lend) ReturnRunLayer(lent);
    if (DrawsIntoTarget()) target_->MarkDeviceWritten(boxes);
    b.vertices.clear();
    b.indices.clear();
}

namespace {

// The x range a triangle may reach in the rows between y0 and y1: its corners there and where its
// edges cross those two lines. False when it reaches none of them.
bool SpanInRows(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2, double y0, double y1, double& lo,
                double& hi) {
    lo = std::numeric_limits<double>::infinity(), hi = -lo;
    const SDL_FPoint* p[3] = {&p0, &p1, &p2};
    for (int k = 0; k < 3; ++k) {
        const double ax = p[k]->x, ay = p[k]->y, bx = p[(k + 1) % 3]->x, by = p[(k + 1) % 3]->y;
        if (ay >= y0 && ay <= y1) lo = std::min(lo, ax), hi = std::max(hi, ax);
        for (const double y : {y0, y1})
            if ((ay - y) * (by - y) < 0.0) {
                const double x = ax + (y - ay) * (bx - ax) / (by - ay);
                lo = std::min(lo, x), hi = std::max(hi, x);
            }
    }
    return lo <= hi;
}

bool g_deviceTiles = true;

}  // namespace

void DrawContext::SetDeviceTiles(bool enabled) { g_deviceTiles = enabled; }

bool DrawContext::DrawInTiles(const SDL_Rect& clip, int rowsFrom, int rowsTo) {
    Batch& b = *batch_;
    const size_t triangles = b.indices.size() / 3;
    if (!g_deviceTiles || triangles == 0 || triangles > static_cast<size_t>(kTiledTrianglesAtMost) || rowsTo <= rowsFrom) return false;
    auto corner = [&](size_t t, int k) -> const SDL_FPoint& {
        return b.vertices[static_cast<size_t>(b.indices[t * 3 + static_cast<size_t>(k)])].position;
    };
    // The device tests every pixel of a triangle's box inside the clip: worth tiles only where
    // those boxes are large and mostly empty.
    double boxes = 0.0, covered = 0.0;
    for (size_t t = 0; t < triangles; ++t) {
        const SDL_FPoint &p0 = corner(t, 0), &p1 = corner(t, 1), &p2 = corner(t, 2);
        // Two textured triangles making a rectangle square on are copied by the device as a
        // picture, whose clipped copy may take another path and round its tint otherwise: a
        // textured batch is tiled only when no triangle has an edge along x or y.
        if (b.texture && (p0.x == p1.x || p1.x == p2.x || p2.x == p0.x || p0.y == p1.y || p1.y == p2.y || p2.y == p0.y))
            return false;
        const double x0 = std::max<double>(clip.x, std::min({p0.x, p1.x, p2.x}));
        const double x1 = std::min<double>(clip.x + clip.w, std::max({p0.x, p1.x, p2.x}));
        const double y0 = std::max<double>(rowsFrom, std::min({p0.y, p1.y, p2.y}));
        const double y1 = std::min<double>(rowsTo, std::max({p0.y, p1.y, p2.y}));
        if (x1 <= x0 || y1 <= y0) continue;
        boxes += (x1 - x0) * (y1 - y0);
        covered += 0.5 * std::fabs((static_cast<double>(p1.x) - p0.x) * (static_cast<double>(p2.y) - p0.y) -
                                   (static_cast<double>(p1.y) - p0.y) * (static_cast<double>(p2.x) - p0.x));
    }
    if (boxes < kTiledBoxArea || boxes < kTiledWaste * covered) return false;
    // Each band of rows is cut into the x ranges its triangles reach (two pixels of slack on
    // every side, beyond any rounding of the device's), merged so no pixel is in two tiles, and
    // each tile draws, clipped to it, the triangles whose ranges it holds, in the batch's order:
    // every pixel is tested against the same edges as before, in one tile only. A triangle wholly
    // outside the clip is not given to the device, which fails on it (an error each time, whose
    // text SDL keeps in memory of its own, grown when a longer one comes).
    auto& device = RenderDevice::Get();
    auto& spans = b.tileSpans;
    auto& drawn = b.tileTriangles;
    auto& tileIndices = b.tileIndices;
    for (int y = rowsFrom; y < rowsTo; y += kTiledBandRows) {
        const int rows = std::min(kTiledBandRows, rowsTo - y);
        spans.clear();
        for (size_t t = 0; t < triangles; ++t) {
            double lo = 0.0, hi = 0.0;
            if (!SpanInRows(corner(t, 0), corner(t, 1), corner(t, 2), y - 2.0, y + rows + 2.0, lo, hi)) continue;
            const int x0 = std::max(clip.x, static_cast<int>(std::floor(lo)) - 2);
            const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(hi)) + 2);
            if (x1 > x0) spans.push_back({x0, x1, static_cast<int>(t)});
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size();) {
            int x0 = spans[i][0], x1 = spans[i][1];
            drawn.clear();
            drawn.push_back(spans[i][2]);
            for (++i; i < spans.size() && spans[i][0] <= x1; ++i) {
                x1 = std::max(x1, spans[i][1]);
                drawn.push_back(spans[i][2]);
            }
            std::sort(drawn.begin(), drawn.end());
            tileIndices.clear();
            for (const int t : drawn)
                for (int k = 0; k < 3; ++k) tileIndices.push_back(b.indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)]);
            device.SetClip(x0, y, x1 - x0, rows);
            SDL_RenderGeometry(device.renderer(), b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               tileIndices.data(), static_cast<int>(tileIndices.size()));
        }
    }
    device.SetClip(clip.x, clip.y, clip.w, clip.h);
    ++device.stats().tiledBatches;
    return true;
}

bool DrawContext::DrawNearClipped(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                  const Matrix4x4& objectToWorld, const DrawState& state) {
    if (nearClipping_ || !camera_ || camera_->orthographic()) return false;
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    // w of a point in clip space is its depth in front of the camera.
    const float wx = toClip.m[3], wy = toClip.m[7], wz = toClip.m[11], w1 = toClip.m[15];
    auto depth = [&](const Vector3& p) { return wx * p.x + wy * p.y + wz * p.z + w1; };
    const float nearW = camera_->nearClipPlane();
    bool reaches = false;
    for (const RasterVertex& v : vertices)
        if (!(depth(v.position) >= nearW)) {
            reaches = true;
            break;
        }
    if (!reaches) return false;
    auto& out = batch_->nearVertices;
    auto& outIndices = batch_->nearIndices;
    out.clear();
    outIndices.clear();
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ids[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (ids[0] < 0 || ids[1] < 0 || ids[2] < 0 || ids[0] >= count || ids[1] >= count || ids[2] >= count) continue;
        const RasterVertex* v[3] = {&vertices[static_cast<size_t>(ids[0])], &vertices[static_cast<size_t>(ids[1])],
                                    &vertices[static_cast<size_t>(ids[2])]};
        float d[3];
        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            d[k] = depth(v[k]->position);
            finite = finite && std::isfinite(d[k]);
        }
        if (!finite) continue;
        // The polygon left beyond the plane (three or four corners), in the triangle's winding.
        RasterVertex kept[4];
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const int next = (k + 1) % 3;
            const bool in = d[k] >= nearW, nextIn = d[next] >= nearW;
            if (in) kept[n++] = *v[k];
            if (in != nextIn) {
                const float f = (d[k] - nearW) / (d[k] - d[next]);
                const RasterVertex& a = *v[k];
                const RasterVertex& b = *v[next];
                kept[n++] = {a.position + (b.position - a.position) * f, a.uv + (b.uv - a.uv) * f,
                             Color(a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                                   a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f)};
            }
        }
        if (n < 3) continue;  // wholly nearer than the plane
        const int base = static_cast<int>(out.size());
        for (int k = 0; k < n; ++k) out.push_back(kept[k]);
        for (int k = 1; k + 1 < n; ++k) {
            outIndices.push_back(base);
            outIndices.push_back(base + k);
            outIndices.push_back(base + k + 1);
        }
    }
    if (!outIndices.empty()) {
        nearClipping_ = true;
        DrawTriangles(out, outIndices, objectToWorld, state);
        nearClipping_ = false;
    }
    return true;
}

void DrawContext::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                const Matrix4x4& objectToWorld, const DrawState& state) {
    if (vertices.empty() || indices.size() < 3) return;
    if (DrawNearClipped(vertices, indices, objectToWorld, state)) return;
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
    // A large render texture stretched square on over a target whose colour the CPU stage keeps
    // (a camera's picture shown across the screen) is stretched there as the device stretches it,
    // from its CPU copy: its device copy is not brought up to date for it; under a limit too
    // (QueueStretchedWords). (A render texture is never taken for opaque: its blend is the state's.)
    Color tint = Color::white();
    if (state.material) {
        static const int kColor = Shader::PropertyToID("_Color");
        if (state.material->HasProperty(kColor)) tint = state.material->GetColor(kColor);
    }
    if ((state.blend == BlendMode::Opaque || state.blend == BlendMode::Alpha) && texture && !texture->asTexture2D() &&
        !stencil_.enabled && DrawsIntoTarget() && target_->keepsWords())
        if (auto* words = dynamic_cast<RenderTexture*>(const_cast<Texture*>(texture)))
            if (QueueStretchedWords(vertices, indices, objectToWorld, *words, tint, state.blend == BlendMode::Alpha)) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = RenderDevice::Get().Sampled(*texture);
        if (!sdlTexture) return;
    }
    // A picture with full alpha everywhere, drawn with full vertex alpha, replaces what lies under
    // it: the device copies it without reading the target (its cheapest stretch).
    BlendMode blend = state.blend;
    if (blend == BlendMode::Alpha && texture && texture->deviceHandle().opaque && tint.a >= 1.0f &&
        std::all_of(vertices.begin(), vertices.end(), [&](const RasterVertex& v) { return v.color.a * tint.a >= 1.0f; }))
        blend = BlendMode::Opaque;
    // A textured item whose depth varies across it is mapped perspective-correct
    // (DrawPerspective.cpp) unless the device's affine mapping is as close.
    if (texture && DrawPerspective(vertices, indices, objectToWorld, *texture, tint, blend)) return;
    // A large plain picture over a target whose colour the CPU stage keeps is copied or blended
    // there (on the workers, with the effect items around it), and so is every plain picture of
    // a run whose layer the CPU stage keeps (a sprite-masked run's stretched ones excepted).
    const bool onCpu = (!stencil_.enabled && DrawsIntoTarget() && target_->keepsWords()) || LayerOnCpu();
    // An item of several quads (a sliced sprite) with a large one among them is drawn quad by
    // quad, in order: a large quad the CPU stage draws as the device does (one texel a pixel, or
    // texels of one colour) goes there, the rest to the device, which draws each pair of triangles
    // alike whichever batch holds it. Under a limit, where the batch's reach decides how the limit
    // clips it, only an item that would begin a batch and reaches across the limit's edge (that
    // batch is drawn as without the limit whatever joins it, and so is every quad of the item and
    // what joins the device's last batch of them), or one that would join such a batch.
    if ((blend == BlendMode::Opaque || blend == BlendMode::Alpha) && texture && texture->asTexture2D() && !inPart_ &&
        !stencil_.enabled && DrawsIntoTarget() && target_->keepsWords() && cpuPictures() && indices.size() > 6 &&
        indices.size() % 6 == 0 && HasLargeQuad(vertices, indices, objectToWorld) &&
        (!limited_ ||
         (batch_->unlimited && batch_->texture == sdlTexture && batch_->blend == blend) ||  // it joins such a batch
         ((batch_->indices.empty() || batch_->texture != sdlTexture || batch_->blend != blend) &&
          ItemReachesAcrossLimit(vertices, indices, objectToWorld)))) {
        const bool unlimited = limited_;
        if (unlimited) FlushDevice();  // what waits before it is drawn under the limit as it was
        struct Part {
            bool& flag;
            bool& unlimited;
            ~Part() { flag = false, unlimited = false; }
        } part{inPart_, itemUnlimited_};
        inPart_ = true;
        itemUnlimited_ = unlimited;
        if (unlimited) batch_->unlimited = true;
        for (size_t q = 0; q < indices.size(); q += 6) DrawTriangles(vertices, indices.subspan(q, 6), objectToWorld, state);
        // Whatever the device's batch of its last quads is, what joins it is drawn unlimited too
        // (its texture and blend are the item's when it holds any).
        if (unlimited) {
            batch_->unlimited = true;
            if (batch_->indices.empty()) batch_->texture = sdlTexture, batch_->blend = blend;
        }
        return;
    }
    if ((blend == BlendMode::Opaque || blend == BlendMode::Alpha) && texture && texture->asTexture2D() && onCpu &&
        QueuePicture(vertices, indices, objectToWorld, texture->asTexture2D(), tint, blend == BlendMode::Alpha, inPart_))
        return;
    // So is a large rectangle of one colour (the device fills the triangles of a batch pixel by
    // pixel, opaque or blended, about 4 ms for the whole frame).
    if ((blend == BlendMode::Alpha || blend == BlendMode::Opaque) && !texture && onCpu &&
        QueuePicture(vertices, indices, objectToWorld, nullptr, tint, blend == BlendMode::Alpha))
        return;
    // And so is a large picture of one colour drawn turned, and a large turned area of one colour
    // with no picture (a stand-in's middle as the pause page slides): that colour over its
    // triangles. (Under a limit, an item the batch before would take in stays with it: what the
    // batch reaches decides how the limit clips it.)
    if ((blend == BlendMode::Opaque || blend == BlendMode::Alpha) && (!texture || texture->asTexture2D()) &&
        !stencil_.enabled && DrawsIntoTarget() && target_->keepsWords() &&
        (!limited_ || (batch_->indices.empty() && !batch_->unlimited) || batch_->texture != sdlTexture ||
         batch_->blend != blend) &&
        QueueTurnedPicture(vertices, indices, objectToWorld, texture ? texture->asTexture2D() : nullptr, tint,
                           blend == BlendMode::Alpha))
        return;
    // And so is a large item of textured triangles the device would sample one by one (a stand-in
    // bent by a deformer over half the screen): each texel as the device's triangle reads it.
    if ((blend == BlendMode::Opaque || blend == BlendMode::Alpha) && texture && texture->asTexture2D() &&
        !stencil_.enabled && DrawsIntoTarget() && target_->keepsWords() && !limited_ &&
        QueueTexturedTriangles(vertices, indices, objectToWorld, *texture->asTexture2D(), tint, blend == BlendMode::Alpha))
        return;
    FlushCpu();  // the CPU stage's items before this one land first
    Batch& b = *batch_;
    if (!b.indices.empty() && (b.texture != sdlTexture || b.blend != blend)) Flush();
    if (b.indices.empty() && !itemUnlimited_ && (b.texture != sdlTexture || b.blend != blend)) b.unlimited = false;
    // Only an opaque textured batch may be tiled (DrawInTiles), and only when its picture is of
    // one colour.
    if (b.indices.empty()) {
        Color32 texel{};
        b.textureOneColour = blend == BlendMode::Opaque && texture && texture->asTexture2D() &&
                             OneColourPicture(*texture->asTexture2D(), &texel);
        b.textureWhite = b.textureOneColour && texel.r == 255 && texel.g == 255 && texel.b == 255 && texel.a == 255;
    }
    b.texture = sdlTexture;
    b.blend = blend;

    Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const Rect& vp = viewport_;
    int base = static_cast<int>(b.vertices.size());
    b.usable.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RasterVertex& v = vertices[i];
        SDL_Vertex out{};
        b.usable[i] = ClipToPixel(toClip, vp, v.position, out.position) ? 1 : 0;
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

bool DrawContext::ItemReachesAcrossLimit(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                         const Matrix4x4& objectToWorld) const {
    // The box of the corners the device would take of it, as a batch of it alone gives it.
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int count = static_cast<int>(vertices.size());
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        SDL_FPoint p[3];
        for (int k = 0; k < 3; ++k) {
            const int i = indices[t + static_cast<size_t>(k)];
            if (i < 0 || i >= count || !ClipToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p[k]))
                return false;  // left out by the device: not worked out here
        }
        for (const SDL_FPoint& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return x0 <= x1 && ReachesAcrossLimit(x0, y0, x1, y1);
}

bool DrawContext::HasLargeQuad(std::span<const RasterVertex> vertices, std::span<const int> indices,
                               const Matrix4x4& objectToWorld) const {
    const Matrix4x4 toClip = viewProjection_ * objectToWorld;
    const int count = static_cast<int>(vertices.size());
    for (size_t q = 0; q + 5 < indices.size(); q += 6) {
        float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
        bool seen = true;
        for (size_t k = q; k < q + 6 && seen; ++k) {
            const int i = indices[k];
            SDL_FPoint p{};
            seen = i >= 0 && i < count && ClipToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (seen && (static_cast<double>(x1) - x0) * (static_cast<double>(y1) - y0) >= kCpuPictureArea) return true;
    }
    return false;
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

}  // namespace engine
