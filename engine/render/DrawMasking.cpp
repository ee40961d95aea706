// Masked runs (items shown only inside or outside sprite masks) and the context's stencil.
#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/render/DrawContextInternal.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {

using namespace draw_detail;

namespace {

// Blends a straight-colour layer, uploaded into `stream`, over the bound target with its top left
// at (x0, y0), untinted.
void DrawLayer(RenderDevice& device, SDL_Texture* stream, const SDL_Rect& src, int x0, int y0) {
    SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(stream, 255, 255, 255);
    SDL_SetTextureAlphaMod(stream, 255);
    SDL_Rect dst{x0, y0, src.w, src.h};
    SDL_RenderCopy(device.renderer(), stream, &src, &dst);
    ++device.stats().drawCalls;
}

// Clears `reach` of a layer of the device's (`stored`: the clear colour as the target stores it)
// whatever clip or limit the draws have: a run's items reach different parts of it under
// different clips, and its end reads back the box of all its items within the view.
void ClearLayerReach(RenderDevice& device, SDL_Texture* layer, const SDL_Rect& reach, const Color& stored) {
    if (!layer || reach.w <= 0 || reach.h <= 0) return;
    device.BindRawTarget(layer);
    device.SetClip(reach.x, reach.y, reach.w, reach.h);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), ToByte(stored.r), ToByte(stored.g), ToByte(stored.b), ToByte(stored.a));
    SDL_RenderFillRect(device.renderer(), &reach);
    ++device.stats().drawCalls;
}

// Rows of a masked run's layers a worker makes straight at a time.
constexpr int kMaskBandRows = 16;

}  // namespace

// ---------------------------------------------------------------- masked runs

void DrawContext::ClearMaskLayer(int x0, int y0, int x1, int y1) {
    Flush();
    auto& device = RenderDevice::Get();
    // The whole box within the view is read back, also where the clip keeps the shapes out.
    const SDL_Rect vp = ViewportRect(viewport_), box{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect both{};
    if (SDL_IntersectRect(&vp, &box, &both))
        ClearLayerReach(device, device.Scratch(1, target_->width(), target_->height()), both, target_->Stored(Color::clear()));
    BindDrawTarget();
}

void DrawContext::BeginMasked(bool visibleInside, std::span<const SpriteMask* const> masks) {
    SettleStencil();
    if (masked_) EndMasked();
    Flush();
    masked_ = true;
    maskInside_ = visibleInside;
    batch_->masks.assign(masks.begin(), masks.end());
    boxMinX_ = boxMinY_ = std::numeric_limits<float>::max();
    boxMaxX_ = boxMaxY_ = std::numeric_limits<float>::lowest();
    // Over a target kept as words the run draws into the CPU stage's layer (cleared as its items
    // reach new parts of it), else into a cleared layer of the device's.
    cpuRun_ = cpuPictures() && target_->keepsWords();
    if (cpuRun_) {
        const SDL_Rect vp = ViewportRect(viewport_);
        runBox_ = {vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
        batch_->runLayer.Reserve(static_cast<size_t>(target_->width()) * static_cast<size_t>(target_->height()));
        layerBox_ = {runBox_[0], runBox_[1], runBox_[0], runBox_[1]};
        return;
    }
    // The run's end reads its items' box within the view back whatever clip they were drawn under.
    auto& device = RenderDevice::Get();
    ClearLayerReach(device, device.Scratch(0, target_->width(), target_->height()), ViewportRect(viewport_),
                    target_->Stored(Color::clear()));
    BindDrawTarget();
}

bool DrawContext::MaskRects(std::span<const SpriteMask* const> masks, std::vector<std::array<int, 4>>& out) const {
    out.clear();
    if (camera_ && !camera_->orthographic()) return false;
    const SDL_Rect clip = DrawClip();
    for (const SpriteMask* mask : masks) {
        const Sprite* sprite = mask->sprite().get();
        if (!sprite) continue;  // its shape draws nothing
        const Texture2D* texture = sprite->texture().get();
        if (!texture) return false;  // a stand-in's shape
        if (!RenderDevice::Get().Sampled(*texture) || !texture->deviceHandle().opaque) return false;
        // The quad DrawShape draws (DrawSprite's, unflipped), where its corners land.
        const float ppu = sprite->pixelsPerUnit();
        const Vector2 lo = -sprite->pivot() / ppu, hi = (sprite->rect().size() - sprite->pivot()) / ppu;
        const Vector3 corners[4] = {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0)};
        const Matrix4x4 toClip = viewProjection_ * mask->transform().localToWorldMatrix();
        double xs[4], ys[4];
        for (int k = 0; k < 4; ++k) {
            SDL_FPoint p{};
            if (!ClipToPixel(toClip, viewport_, corners[k], p)) return false;
            xs[k] = p.x, ys[k] = p.y;
        }
        const double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
        const double y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
        for (int k = 0; k < 4; ++k)
            if ((xs[k] != x0 && xs[k] != x1) || (ys[k] != y0 && ys[k] != y1)) return false;  // turned
        // Its two triangles (0 1 2, 2 3 0) tile the rectangle.
        const double twice = std::fabs((xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0])) +
                             std::fabs((xs[3] - xs[2]) * (ys[0] - ys[2]) - (ys[3] - ys[2]) * (xs[0] - xs[2]));
        if (std::fabs(twice - 2.0 * (x1 - x0) * (y1 - y0)) > 0.5) return false;
        const std::array<int, 4> r{std::max({0, clip.x, static_cast<int>(x0)}), std::max({0, clip.y, static_cast<int>(y0)}),
                                   std::min({target_->width(), clip.x + clip.w, static_cast<int>(x1)}),
                                   std::min({target_->height(), clip.y + clip.h, static_cast<int>(y1)})};
        if (r[0] < r[2] && r[1] < r[3]) out.push_back(r);
    }
    return out.size() <= static_cast<size_t>(kMaskRectsAtMost);
}

void DrawContext::EndMaskedOnCpu(int x0, int y0, int x1, int y1) {
    cpuRun_ = false;
    std::vector<const SpriteMask*>& masks = batch_->masks;
    Batch& b = *batch_;
    // Only the cleared part of the layer holds what the run drew.
    x0 = std::max(x0, layerBox_[0]), y0 = std::max(y0, layerBox_[1]);
    x1 = std::min(x1, layerBox_[2]), y1 = std::min(y1, layerBox_[3]);
    const bool drew = x1 > x0 && y1 > y0;
    float cutoff = 1.0f;
    for (const SpriteMask* mask : masks) cutoff = std::min(cutoff, mask->alphaCutoff());
    if (masks.empty()) cutoff = 0.0f;
    // The masks' shapes: their rectangles where that is all they are, else drawn white by the
    // device into the masks' layer and read back over the box.
    const bool rects = !drew || MaskRects(masks, b.maskRects);
    bool shapeRead = false;
    if (drew && !rects) {
        auto& device = RenderDevice::Get();
        routeToMask_ = true;
        ClearMaskLayer(x0, y0, x1, y1);
        for (const SpriteMask* mask : masks) mask->DrawShape(*this);
        Flush();
        routeToMask_ = false;
        const Rect box(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
        device.BindRawTarget(device.Scratch(1, target_->width(), target_->height()));
        shapeRead = device.ReadPixels(box, b.maskShape) && b.maskShape.size() == static_cast<size_t>(x1 - x0) * (y1 - y0);
        if (!shapeRead) Log::Error(std::string("Masked drawing: the masks' layer could not be read back: ") + SDL_GetError());
    }
    masks.clear();
    masked_ = false;
    if (!drew || (!rects && !shapeRead)) return;
    for (int v = 0; v < 256; ++v) {
        const bool in = static_cast<float>(v) / 255.0f > cutoff;
        b.maskShows[static_cast<size_t>(v)] = (maskInside_ ? in : !in) ? 1 : 0;
    }
    // The run's end is one more item of the CPU stage, after the run's own.
    CpuItem item;
    item.tex = target_;
    item.words = target_->CpuWords().data();
    item.viewport = viewport_;
    item.layer = b.runLayer.data();
    item.passes = &b.maskShows;
    item.masked = true;
    if (rects) {
        item.maskRects = b.maskRects.data();
        item.maskRectCount = static_cast<int>(b.maskRects.size());
    } else {
        item.maskShape = b.maskShape.data();
        item.maskX0 = x0, item.maskY0 = y0, item.maskStride = x1 - x0;
    }
    item.pictureRect.x0 = x0, item.pictureRect.y0 = y0, item.pictureRect.x1 = x1, item.pictureRect.y1 = y1;
    item.rowBegin = y0;
    item.rowEnd = y1;
    b.QueueCpuItem(std::move(item));
    ++RenderDevice::Get().stats().drawCalls;
    FlushCpu();  // the layer is cleared anew by the next run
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
    std::vector<const SpriteMask*>& masks = batch_->masks;
    if (cpuRun_) {
        EndMaskedOnCpu(x0, y0, x1, y1);
        return;
    }
    if (x1 <= x0 || y1 <= y0) {
        masks.clear();
        masked_ = false;
        return;
    }
    int w = x1 - x0, h = y1 - y0;
    // The masks' shapes, drawn white into a second layer, cleared where it is read back.
    routeToMask_ = true;
    ClearMaskLayer(x0, y0, x1, y1);
    float cutoff = 1.0f;
    for (const SpriteMask* mask : masks) {
        mask->DrawShape(*this);
        cutoff = std::min(cutoff, mask->alphaCutoff());
    }
    if (masks.empty()) cutoff = 0.0f;
    Flush();
    masks.clear();
    routeToMask_ = false;
    masked_ = false;

    std::vector<uint32_t>& layer = batch_->maskedLayer;
    std::vector<uint32_t>& shape = batch_->maskShape;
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
    // is the layer's coverage times the mask's. Which mask alphas show is worked out once for
    // each of the 256; a pixel of full alpha keeps its colour ((c 255 + 127) / 255 is c); the
    // rows are shared among the workers.
    std::array<bool, 256> shows{};
    for (int v = 0; v < 256; ++v) {
        const bool in = static_cast<float>(v) / 255.0f > cutoff;
        shows[static_cast<size_t>(v)] = maskInside_ ? in : !in;
    }
    auto rows = [&](int from, int to) {
        for (size_t i = static_cast<size_t>(from) * w, end = static_cast<size_t>(to) * w; i < end; ++i) {
            auto* l = reinterpret_cast<uint8_t*>(&layer[i]);
            const auto* m = reinterpret_cast<const uint8_t*>(&shape[i]);
            const uint8_t a = l[3];
            if (!shows[m[3]] || a == 0) {
                layer[i] = 0;
                continue;
            }
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) l[c] = static_cast<uint8_t>(std::min(255, (l[c] * 255 + a / 2) / a));
        }
    };
    parallel::For(0, h, kMaskBandRows, rows);
    SDL_Texture* stream = device.Streaming(w, h);
    if (!stream) return;
    SDL_Rect src{0, 0, w, h};
    SDL_UpdateTexture(stream, &src, layer.data(), w * 4);
    // The layer lands on its own box alone: only that needs to be up to date on the device, and
    // only that is out of date on the CPU side after.
    if (SDL_Texture* t = target_->DeviceTexture(x0, y0, x0 + w, y0 + h)) device.BindRawTarget(t);
    device.SetClip(vp.x, vp.y, vp.w, vp.h);
    DrawLayer(device, stream, src, x0, y0);
    target_->MarkDeviceWritten(x0, y0, x0 + w, y0 + h);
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
            ok = i >= 0 && i < count && ClipToPixel(toClip, viewport_, vertices[static_cast<size_t>(i)].position, p[k]);
        }
        if (!ok) continue;
        out.insert(out.end(), p, p + 3);
    }
}

namespace {

// Every byte of the batch's stencil 0 over `width` x `height`: what the context before wrote
// (its written box, in its own rows) is cleared, the rest never held anything else.
void ClearStencil(DrawContext::Batch& b, int width, int height) {
    auto& buffer = b.stencil;
    const std::array<int, 4>& had = b.writtenBox;
    if (had[2] > had[0] && had[3] > had[1] && b.stencilWidth > 0) {
        const size_t stride = static_cast<size_t>(b.stencilWidth);
        for (int y = had[1]; y < had[3]; ++y)
            std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride + static_cast<size_t>(had[0])),
                      buffer.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride + static_cast<size_t>(had[2])), 0);
    }
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (buffer.size() < size) buffer.resize(size, 0);
    b.stencilWidth = width;
}

}  // namespace

void DrawContext::ReserveRunLayers(int width, int height) {
    if (width <= 0 || height <= 0) return;
    auto& device = RenderDevice::Get();
    // A sprite-masked run's layer (0), its masks' shapes (1) and a stencilled run's layer (2).
    for (int slot = 0; slot < 3; ++slot) device.ReserveScratch(slot, width, height);
    // The batch the next context takes (the pool's last).
    auto& pool = FreeBatches();
    if (pool.empty()) pool.push_back(std::make_unique<Batch>());
    Batch& b = *pool.back();
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    b.runLayer.Reserve(size, true);
    if (b.stencil.size() < size) b.stencil.resize(size, 0);
}

void DrawContext::ApplyStencilWrites() {
    auto& tris = batch_->stencilTriangles;
    if (tris.empty()) return;
    Batch& b = *batch_;
    const int width = target_->width(), height = target_->height();
    auto& buffer = b.stencil;
    if (!stencilUsed_) {
        ClearStencil(b, width, height);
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
    if (cpuRun_) HandRunToDevice();  // an open sprite-masked run's: the stencilled run lands in the device's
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
    if (runBox_[2] <= runBox_[0]) return;
    // The run draws into a cleared layer of its own: the CPU stage's over a target it keeps as
    // words (cleared as its items reach new parts of it), else the device's.
    cpuRun_ = cpuPictures() && target_->keepsWords() && !masked_;
    if (cpuRun_) {
        batch_->runLayer.Reserve(static_cast<size_t>(target_->width()) * static_cast<size_t>(target_->height()));
        layerBox_ = {runBox_[0], runBox_[1], runBox_[0], runBox_[1]};
        return;
    }
    // The run's end reads its items' box within the run's box back whatever clip they were drawn
    // under.
    auto& device = RenderDevice::Get();
    ClearLayerReach(device, device.Scratch(2, target_->width(), target_->height()),
                    SDL_Rect{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]},
                    target_->Stored(Color::clear()));
    BindDrawTarget();
}

void DrawContext::ClearRunLayer(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, runBox_[0]), y0 = std::max(y0, runBox_[1]);
    x1 = std::min(x1, runBox_[2]), y1 = std::min(y1, runBox_[3]);
    if (x1 <= x0 || y1 <= y0) return;
    std::array<int, 4>& had = layerBox_;
    const bool none = had[2] <= had[0] || had[3] <= had[1];
    const std::array<int, 4> grown = none ? std::array<int, 4>{x0, y0, x1, y1}
                                          : std::array<int, 4>{std::min(x0, had[0]), std::min(y0, had[1]),
                                                               std::max(x1, had[2]), std::max(y1, had[3])};
    uint32_t* layer = batch_->runLayer.data();
    const size_t stride = static_cast<size_t>(target_->width());
    auto clear = [&](int ax, int ay, int bx, int by) {
        for (int y = ay; y < by; ++y)
            if (bx > ax) std::fill(layer + static_cast<size_t>(y) * stride + ax, layer + static_cast<size_t>(y) * stride + bx, 0u);
    };
    // What the grown box adds to the cleared one: rows above and below it, columns beside it.
    if (none) {
        clear(grown[0], grown[1], grown[2], grown[3]);
    } else {
        clear(grown[0], grown[1], grown[2], had[1]);
        clear(grown[0], had[3], grown[2], grown[3]);
        clear(grown[0], had[1], had[0], had[3]);
        clear(had[2], had[1], grown[2], had[3]);
    }
    had = grown;
}

bool DrawContext::LendRunLayer(std::array<int, 4>& box) {
    const Batch& b = *batch_;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (int i : b.indices) {
        const SDL_FPoint& p = b.vertices[static_cast<size_t>(i)].position;
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // What the device can write: the batch's box (a pixel of slack) within its clip.
    const SDL_Rect clip = DrawClip();
    box = {std::max({clip.x, runBox_[0], static_cast<int>(std::floor(minX)) - 1}),
           std::max({clip.y, runBox_[1], static_cast<int>(std::floor(minY)) - 1}),
           std::min({clip.x + clip.w, runBox_[2], static_cast<int>(std::ceil(maxX)) + 1}),
           std::min({clip.y + clip.h, runBox_[3], static_cast<int>(std::ceil(maxY)) + 1})};
    if (!(minX <= maxX) || box[2] <= box[0] || box[3] <= box[1]) return false;
    FlushCpu();  // the layer holds what the run drew before the batch
    ClearRunLayer(box[0], box[1], box[2], box[3]);
    auto& device = RenderDevice::Get();
    const int w = box[2] - box[0], h = box[3] - box[1];
    SDL_Texture* staging = device.Staging(w, h);
    if (!staging) return false;
    const size_t stride = static_cast<size_t>(target_->width());
    SDL_Rect src{0, 0, w, h};
    SDL_UpdateTexture(staging, &src, batch_->runLayer.data() + static_cast<size_t>(box[1]) * stride + static_cast<size_t>(box[0]),
                      static_cast<int>(stride * 4));
    device.BindRawTarget(device.Scratch(stencilRun_ ? 2 : 0, target_->width(), target_->height()));
    device.SetClip(box[0], box[1], w, h);
    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(staging, 255, 255, 255);
    SDL_SetTextureAlphaMod(staging, 255);
    SDL_Rect dst{box[0], box[1], w, h};
    SDL_RenderCopy(device.renderer(), staging, &src, &dst);
    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_BLEND);
    ++device.stats().drawCalls;
    return true;
}

void DrawContext::ReturnRunLayer(const std::array<int, 4>& box) {
    auto& device = RenderDevice::Get();
    const size_t stride = static_cast<size_t>(target_->width());
    const SDL_Rect r{box[0], box[1], box[2] - box[0], box[3] - box[1]};
    ++device.stats().readbacks;
    if (SDL_RenderReadPixels(device.renderer(), &r, SDL_PIXELFORMAT_ARGB8888,
                             batch_->runLayer.data() + static_cast<size_t>(box[1]) * stride + static_cast<size_t>(box[0]),
                             static_cast<int>(stride * 4)) != 0)
        Log::Error(std::string("Stencilled drawing: the layer could not be read back: ") + SDL_GetError());
}

void DrawContext::HandRunToDevice() {
    if (!cpuRun_) return;
    FlushCpu();
    cpuRun_ = false;
    auto& device = RenderDevice::Get();
    // The device's layer (a sprite-masked run's or a stencilled run's), cleared where the run
    // can keep colour, takes what the CPU stage drew.
    device.BindRawTarget(device.Scratch(stencilRun_ ? 2 : 0, target_->width(), target_->height()));
    device.SetClip(runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), 0, 0, 0, 0);
    SDL_Rect run{runBox_[0], runBox_[1], runBox_[2] - runBox_[0], runBox_[3] - runBox_[1]};
    SDL_RenderFillRect(device.renderer(), &run);
    ++device.stats().drawCalls;
    const int w = layerBox_[2] - layerBox_[0], h = layerBox_[3] - layerBox_[1];
    if (w <= 0 || h <= 0) return;
    SDL_Texture* staging = device.Staging(w, h);
    if (!staging) return;
    SDL_Rect src{0, 0, w, h};
    const size_t stride = static_cast<size_t>(target_->width());
    SDL_UpdateTexture(staging, &src, batch_->runLayer.data() + static_cast<size_t>(layerBox_[1]) * stride + layerBox_[0],
                      static_cast<int>(stride * 4));
    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(staging, 255, 255, 255);
    SDL_SetTextureAlphaMod(staging, 255);
    SDL_Rect dst{layerBox_[0], layerBox_[1], w, h};
    SDL_RenderCopy(device.renderer(), staging, &src, &dst);
    SDL_SetTextureBlendMode(staging, SDL_BLENDMODE_BLEND);
    ++device.stats().drawCalls;
}

void DrawContext::EndStencilRun() {
    if (!stencilRun_) return;
    FlushDevice();
    const bool onCpu = cpuRun_;
    if (!onCpu) FlushCpu();
    stencilRun_ = false;
    cpuRun_ = false;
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
    if (onCpu) {
        // Only the cleared part of the layer holds what the run drew; its end is one more item
        // of the CPU stage, after the run's own.
        x0 = std::max(x0, layerBox_[0]), y0 = std::max(y0, layerBox_[1]);
        x1 = std::min(x1, layerBox_[2]), y1 = std::min(y1, layerBox_[3]);
        if (x1 > x0 && y1 > y0) {
            Batch& b = *batch_;
            for (int v = 0; v < 256; ++v) b.runPasses[static_cast<size_t>(v)] = stencil_.Passes(static_cast<uint8_t>(v)) ? 1 : 0;
            CpuItem item;
            item.tex = target_;
            item.words = target_->CpuWords().data();
            item.viewport = viewport_;
            item.layer = b.runLayer.data();
            item.passes = &b.runPasses;
            item.stencil = stencilUsed_ ? &b.stencil : nullptr;
            item.pictureRect.x0 = x0, item.pictureRect.y0 = y0, item.pictureRect.x1 = x1, item.pictureRect.y1 = y1;
            item.rowBegin = y0;
            item.rowEnd = y1;
            b.QueueCpuItem(std::move(item));
            ++device.stats().drawCalls;
        }
        FlushCpu();  // the layer is cleared anew by the next run
        return;
    }
    if (x1 <= x0 || y1 <= y0) return;
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint32_t>& layer = batch_->stencilLayer;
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
    else if (SDL_Texture* t = target_->DeviceTexture(x0, y0, x0 + w, y0 + h)) device.BindRawTarget(t);
    device.SetClip(vp.x, vp.y, vp.w, vp.h);
    DrawLayer(device, stream, src, x0, y0);
    if (masked_) {
        boxMinX_ = std::min(boxMinX_, static_cast<float>(x0));
        boxMinY_ = std::min(boxMinY_, static_cast<float>(y0));
        boxMaxX_ = std::max(boxMaxX_, static_cast<float>(x1));
        boxMaxY_ = std::max(boxMaxY_, static_cast<float>(y1));
    } else {
        target_->MarkDeviceWritten(x0, y0, x0 + w, y0 + h);
    }
}

}  // namespace engine
