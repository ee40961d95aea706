#include "engine/text/GlyphDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/ClipToPixel.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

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
            Dirty& dirty = dirty_.back();
            dirty.x0 = std::min(dirty.x0, penX_);
            dirty.y0 = std::min(dirty.y0, penY_);
            dirty.x1 = std::max(dirty.x1, penX_ + glyph.width);
            dirty.y1 = std::max(dirty.y1, penY_ + glyph.height);
            penX_ += glyph.width + 1;
            rowHeight_ = std::max(rowHeight_, glyph.height);
        }
        return slots_.emplace(&glyph, slot).first->second;
    }
    // The page ready to draw (its new glyphs uploaded: a new page whole, then the block its new
    // glyphs take).
    const Texture2D* Page(int index) {
        if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
        Texture2D& page = *pages_[static_cast<size_t>(index)];
        Dirty& dirty = dirty_[static_cast<size_t>(index)];
        if (dirty.whole) {
            page.Apply(false, false);
        } else if (dirty.x1 > dirty.x0) {
            page.ApplyBlock(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
        }
        dirty = Dirty{false};
        return &page;
    }
    // The atlas made ready ahead of the first text, a step a call (each a page's memory first
    // touched, or its device texture made and uploaded, which would cost a frame several
    // milliseconds): the first page made, then uploaded; then one page more, kept aside until the
    // last page made is full, made, then uploaded. Returns whether it did a step.
    bool Prepare() {
        if (pages_.empty()) {
            NewPage();
            return true;
        }
        if (!firstPrepared_) {
            if (const Texture2D* page = Page(0)) RenderDevice::Get().Sampled(*page);
            firstPrepared_ = true;
            return true;
        }
        if (!spare_) {
            spare_ = BlankPage(pages_.size());
            spareOnDevice_ = false;
            return true;
        }
        if (!spareOnDevice_) {
            spare_->Apply(false, false);
            RenderDevice::Get().Sampled(*spare_);
            spareOnDevice_ = true;
            return true;
        }
        return false;
    }

private:
    // A page of no glyphs yet (white, alpha 0), named by the index it takes.
    static std::shared_ptr<Texture2D> BlankPage(size_t index) {
        auto page = std::make_shared<Texture2D>(kPage, kPage, TextureFormat::RGBA32, false);
        page->name = "GlyphAtlas" + std::to_string(index);
        page->filterMode = FilterMode::Bilinear;
        page->wrapMode = TextureWrapMode::Clamp;
        auto raw = page->GetRawTextureData();
        for (size_t i = 0; i < raw.size(); i += 4) raw[i] = raw[i + 1] = raw[i + 2] = 255, raw[i + 3] = 0;
        return page;
    }
    // The next page: the one made ahead (once on the device, only its new glyphs go up), or a new
    // one (uploaded whole when first drawn).
    void NewPage() {
        if (spare_) {
            pages_.push_back(std::move(spare_));
            dirty_.push_back(Dirty{!spareOnDevice_});
            spareOnDevice_ = false;
        } else {
            pages_.push_back(BlankPage(pages_.size()));
            dirty_.push_back(Dirty{true});
        }
        penX_ = 1;
        penY_ = 1;
        rowHeight_ = 0;
    }
    // What of a page is not uploaded yet: all of it, or the box of its new glyphs.
    struct Dirty {
        bool whole = false;
        int x0 = kPage, y0 = kPage, x1 = 0, y1 = 0;
    };
    std::vector<std::shared_ptr<Texture2D>> pages_;
    std::vector<Dirty> dirty_;
    std::shared_ptr<Texture2D> spare_;  // the next page, made ahead (Prepare), or null
    bool spareOnDevice_ = false;        // spare_ uploaded to the device
    bool firstPrepared_ = false;        // the first page made and uploaded ahead
    std::unordered_map<const GlyphBitmap*, Slot> slots_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};


// Each quad drawn on its own (through the atlas): what a run's picture reproduces. `white`: every
// quad in opaque white (a run's coverage, for its picture).
// `given`: 4 corners a quad to draw it over (a deformed text) in place of its rectangle.
void DrawEachQuad(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                  const Matrix4x4& objectToWorld, bool white = false, std::span<const Vector3> given = {}) {
    auto& atlas = GlyphAtlas::Get();
    for (const GlyphQuad& q : quads)
        if (q.glyph) atlas.Place(*q.glyph);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPage);
    DrawState bar;
    const bool deformed = given.size() == quads.size() * 4;
    for (size_t i = 0; i < quads.size(); ++i) {
        const GlyphQuad& q = quads[i];
        Color color = white ? Color::white() : q.color * faceColor;
        float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
        std::array<Vector3, 4> corners{Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
        if (deformed) corners = {given[i * 4], given[i * 4 + 1], given[i * 4 + 2], given[i * 4 + 3]};
        if (q.glyph) {
            const auto& slot = atlas.Place(*q.glyph);
            const Texture2D* page = atlas.Page(slot.page);
            if (!page) continue;
            context.DrawQuad(corners, {slot.x * inv, slot.y * inv}, {(slot.x + slot.w) * inv, (slot.y + slot.h) * inv}, color,
                     objectToWorld, DrawState{page, nullptr, BlendMode::Alpha});
        } else if (q.sprite) {
            const Sprite& sp = *q.sprite;
            if (!sp.texture()) {
                context.DrawPlaceholder(sp.name, q.rect, color, objectToWorld);
                continue;
            }
            context.DrawQuad(corners, sp.uvMin(), sp.uvMax(), color, objectToWorld, DrawState{sp.texture().get(), nullptr, BlendMode::Alpha});
        } else {
            context.DrawQuad(corners, {0, 0}, {1, 1}, color, objectToWorld, bar);
        }
    }
}

// What decides a quad's coverage on the target: its glyph (or none, a bar) and the whole pixels
// its four corners land on (relative to the run's box). The device samples a quad from exactly
// these, so two runs with equal pieces cover equal pixels wherever their boxes lie.
struct Piece {
    const GlyphBitmap* glyph = nullptr;
    std::array<int32_t, 8> corners{};
    bool operator==(const Piece&) const = default;
};

// Where a vertex lands on the target: the whole pixel the draw context puts it on.
bool TargetPixel(const DrawContext& context, const Matrix4x4& toClip, const Vector3& position, int& x, int& y) {
    SDL_FPoint p{};
    if (!ClipToPixel(toClip, context.viewport(), position, p)) return false;
    x = static_cast<int>(p.x);
    y = static_cast<int>(p.y);
    return true;
}

// The same, unrounded.
bool TargetPoint(const DrawContext& context, const Matrix4x4& toClip, const Vector3& position, Vector2& out) {
    const Vector4 clip = toClip * Vector4(position, 1.0f);
    if (!(clip.w > 1e-6f)) return false;
    const Rect& vp = context.viewport();
    out = {vp.x + (clip.x / clip.w + 1.0f) * 0.5f * vp.width, vp.y + (clip.y / clip.w + 1.0f) * 0.5f * vp.height};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

uint64_t& FrameNumber() {
    static uint64_t frame = 0;
    return frame;
}


// A quad's box of target pixels [x0, x1) x [y0, y1) and the glyph image stretched over it (null:
// it covers the whole box).
struct QuadBox {
    int x0, y0, x1, y1;
    const GlyphBitmap* glyph;
};

// A laid-out text of one colour drawn as one picture: its quads drawn once, in opaque white, into a
// layer of their own (by the device, sampled exactly as they are over the target) and kept as a
// white image of the run's box of target pixels whose alpha is their coverage; the device then
// copies it one to one tinted by the run's colour, through the same blend the quads take (an
// untinted picture takes the device's faster blend, which rounds otherwise). The colour is not
// part of what is kept: a text that fades keeps its picture. Kept per text (the owner), bounded in
// count and pixels, the least recently drawn given up first.
class RunImages {
public:
    static RunImages& Get() {
        static RunImages cache;
        return cache;
    }

    GlyphRunImageUse use = GlyphRunImageUse::WhereCheaper;
    size_t maxEntries = kDefaultEntries;
    int64_t maxPixels = kDefaultPixels;
    uint64_t builds = 0;

    void Draw(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
              const Matrix4x4& objectToWorld, const void* owner) {
        if (use == GlyphRunImageUse::Never || !owner || quads.empty() || !Measure(context, quads, faceColor, objectToWorld)) {
            DrawEachQuad(context, quads, faceColor, objectToWorld);
            return;
        }
        const uint64_t frame = FrameNumber();
        Entry* entry = Find(owner);
        if (entry && entry->pieces == pieces_ && entry->width == boxW() && entry->height == boxH()) {
            entry->lastFrame = frame;
            if (entry->image || (!entry->unbuildable && Build(context, *entry, quads, faceColor, objectToWorld))) {
                DrawImage(context, *entry, objectToWorld);
                return;
            }
        } else {
            // A new or changed text is drawn as quads until it is drawn unchanged again: a text
            // that changes every frame is never rasterised twice over.
            if (!entry) entry = Take(owner, frame);
            if (entry) {
                entry->pieces.assign(pieces_.begin(), pieces_.end());
                entry->width = boxW();
                entry->height = boxH();
                entry->lastFrame = frame;
                entry->unbuildable = false;
                Drop(*entry);
            }
        }
        DrawEachQuad(context, quads, faceColor, objectToWorld);
    }

    void Clear() {
        for (Entry& e : entries_) Drop(e);
        entries_.clear();
        builds = 0;
    }

    size_t entryCount() const { return entries_.size(); }
    size_t imageCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.image ? 1 : 0;
        return n;
    }
    int64_t pixels() const { return pixels_; }

    static constexpr size_t kDefaultEntries = 64;
    static constexpr int64_t kDefaultPixels = int64_t{4} << 20;  // 16 MB of images
    static constexpr int kMaxSide = 2048;

private:
    struct Entry {
        const void* owner = nullptr;
        uint64_t lastFrame = 0;
        std::vector<Piece> pieces;
        int width = 0, height = 0;
        std::shared_ptr<Texture2D> image;  // null until built
        bool unbuildable = false;          // these pieces cannot be drawn as one picture
    };

    int boxW() const { return box_[2] - box_[0]; }
    int boxH() const { return box_[3] - box_[1]; }

    // The run's pieces, box and colour; false when it cannot be one picture, or is better drawn as
    // quads: a <sprite> among its quads, quads of several colours, a mapping that is not affine on
    // the target (a tilted text under perspective), a point behind the camera, a box too large,
    // or a box much larger than its quads together.
    bool Measure(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                 const Matrix4x4& objectToWorld) {
        toClip_ = context.viewProjection() * objectToWorld;
        pieces_.clear();
        box_ = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                std::numeric_limits<int>::min()};
        int64_t quadArea = 0;  // the target pixels the quads' boxes cover, overlaps counted twice
        constexpr float kInf = std::numeric_limits<float>::infinity();
        float lx0 = kInf, ly0 = kInf, lx1 = -kInf, ly1 = -kInf;
        for (const GlyphQuad& q : quads) {
            if (q.sprite) return false;
            if (q.glyph && (q.glyph->width + 2 > GlyphAtlas::kPage || q.glyph->height + 2 > GlyphAtlas::kPage)) return false;
            Piece piece;
            piece.glyph = q.glyph;
            const Color color = q.color * faceColor;
            if (pieces_.empty()) runColor_ = color;
            else if (!(color == runColor_)) return false;  // a run of several colours stays quads
            const float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
            const Vector3 corners[4] = {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
            for (int k = 0; k < 4; ++k) {
                int px = 0, py = 0;
                if (!TargetPixel(context, toClip_, corners[k], px, py)) return false;
                piece.corners[static_cast<size_t>(2 * k)] = px;
                piece.corners[static_cast<size_t>(2 * k + 1)] = py;
                box_[0] = std::min(box_[0], px);
                box_[1] = std::min(box_[1], py);
                box_[2] = std::max(box_[2], px);
                box_[3] = std::max(box_[3], py);
            }
            lx0 = std::min(lx0, x0), ly0 = std::min(ly0, y0), lx1 = std::max(lx1, x1), ly1 = std::max(ly1, y1);
            int px0 = piece.corners[0], py0 = piece.corners[1], px1 = px0, py1 = py0;
            for (size_t k = 2; k < 8; k += 2) {
                px0 = std::min(px0, piece.corners[k]), px1 = std::max(px1, piece.corners[k]);
                py0 = std::min(py0, piece.corners[k + 1]), py1 = std::max(py1, piece.corners[k + 1]);
            }
            quadArea += static_cast<int64_t>(px1 - px0) * (py1 - py0);
            pieces_.push_back(piece);
        }
        if (boxW() < 1 || boxH() < 1 || boxW() > kMaxSide || boxH() > kMaxSide) return false;
        const int64_t boxArea = static_cast<int64_t>(boxW()) * boxH();
        if (boxArea > maxPixels) return false;
        // The device blends a tinted picture at about the cost per pixel of a tinted quad, and a
        // quad costs about 64 pixels more: a sparse text (a wide title, short lines under long
        // ones) is cheaper as its quads.
        if (use == GlyphRunImageUse::WhereCheaper && static_cast<double>(boxArea) > 1.1 * static_cast<double>(quadArea + 64 * static_cast<int64_t>(pieces_.size())))
            return false;
        for (Piece& piece : pieces_)
            for (size_t k = 0; k < 8; k += 2) piece.corners[k] -= box_[0], piece.corners[k + 1] -= box_[1];
        // The local plane's map to target pixels, which the picture's corners are found through: it
        // must be affine over the text (a text facing a perspective camera is; a tilted one is not).
        Vector2 p00, p10, p01, p11;
        if (!TargetPoint(context, toClip_, Vector3(lx0, ly0, 0), p00) || !TargetPoint(context, toClip_, Vector3(lx1, ly0, 0), p10) ||
            !TargetPoint(context, toClip_, Vector3(lx0, ly1, 0), p01) || !TargetPoint(context, toClip_, Vector3(lx1, ly1, 0), p11))
            return false;
        const float w = lx1 - lx0, h = ly1 - ly0;
        if (!(w > 0.0f) || !(h > 0.0f)) return false;
        const Vector2 ex = (p10 - p00) / w, ey = (p01 - p00) / h;  // pixels per local unit along x and y
        const Vector2 skew = p11 - p10 - p01 + p00;
        if (std::fabs(skew.x) > 0.01f || std::fabs(skew.y) > 0.01f) return false;
        const float det = ex.x * ey.y - ex.y * ey.x;
        if (!(std::fabs(det) > 1e-12f)) return false;
        // Local point of a target pixel: the inverse of p = p00 + ex (x - lx0) + ey (y - ly0).
        auto local = [&](float px, float py) {
            const float dx = px - p00.x, dy = py - p00.y;
            return Vector3(lx0 + (dx * ey.y - dy * ey.x) / det, ly0 + (ex.x * dy - ex.y * dx) / det, 0.0f);
        };
        const float bx0 = static_cast<float>(box_[0]), by0 = static_cast<float>(box_[1]);
        const float bx1 = static_cast<float>(box_[2]), by1 = static_cast<float>(box_[3]);
        pictureCorners_ = {local(bx0, by0), local(bx0, by1), local(bx1, by1), local(bx1, by0)};
        // The picture's corners must land on the box's pixels exactly.
        const int expect[8] = {box_[0], box_[1], box_[0], box_[3], box_[2], box_[3], box_[2], box_[1]};
        for (int k = 0; k < 4; ++k) {
            int px = 0, py = 0;
            if (!TargetPixel(context, toClip_, pictureCorners_[static_cast<size_t>(k)], px, py) || px != expect[2 * k] ||
                py != expect[2 * k + 1])
                return false;
        }
        return true;
    }

    Entry* Find(const void* owner) {
        for (Entry& e : entries_)
            if (e.owner == owner) return &e;
        return nullptr;
    }

    // An entry for a text not kept yet: a new one while there is room, else the least recently
    // drawn one, unless every entry was drawn this frame or the one before (then the text is not
    // kept, so a frame of more texts than entries does not give up and rebuild pictures each frame).
    Entry* Take(const void* owner, uint64_t frame) {
        if (entries_.size() < maxEntries) {
            if (entries_.capacity() < maxEntries) entries_.reserve(maxEntries);
            entries_.emplace_back();
            entries_.back().owner = owner;
            return &entries_.back();
        }
        Entry* oldest = nullptr;
        for (Entry& e : entries_)
            if (!oldest || e.lastFrame < oldest->lastFrame) oldest = &e;
        if (!oldest || oldest->lastFrame + 1 >= frame) return nullptr;
        Drop(*oldest);
        oldest->owner = owner;
        return oldest;
    }

    void Drop(Entry& e) {
        if (e.image) pixels_ -= static_cast<int64_t>(e.image->width()) * e.image->height();
        e.image.reset();
    }

    // Whether two of the run's quads may both cover one pixel: the device blends them one after
    // the other over the target, which a picture (blended once) does not give exactly. A glyph's
    // image covers a pixel where its texel there (or, filtered, a neighbour) is not empty; a bar
    // and a quad that is not an upright rectangle cover their whole box.
    bool QuadsOverlap() const {
        using Box = QuadBox;
        boxes_.clear();
        for (const Piece& p : pieces_) {
            const auto& c = p.corners;
            const bool upright = c[0] == c[2] && c[4] == c[6] && c[1] == c[7] && c[3] == c[5] && c[4] > c[0] && c[3] > c[1];
            int x0 = c[0], y0 = c[1], x1 = c[0], y1 = c[1];
            for (size_t k = 2; k < 8; k += 2)
                x0 = std::min(x0, c[k]), x1 = std::max(x1, c[k]), y0 = std::min(y0, c[k + 1]), y1 = std::max(y1, c[k + 1]);
            boxes_.push_back({x0, y0, x1, y1, upright ? p.glyph : nullptr});
        }
        // Whether the box covers pixel (x, y) (inside it).
        auto covers = [](const Box& b, int x, int y) {
            if (!b.glyph) return true;
            const GlyphBitmap& g = *b.glyph;
            const double sx = static_cast<double>(g.width) / (b.x1 - b.x0), sy = static_cast<double>(g.height) / (b.y1 - b.y0);
            const int tx = static_cast<int>((x - b.x0 + 0.5) * sx);
            const int ty = g.height - 1 - static_cast<int>((y - b.y0 + 0.5) * sy);  // the image's rows run top first
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = tx + dx, v = ty + dy;
                    if (u >= 0 && v >= 0 && u < g.width && v < g.height && g.At(u, v) != 0) return true;
                }
            return false;
        };
        for (size_t i = 0; i < boxes_.size(); ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                const Box& a = boxes_[i];
                const Box& b = boxes_[j];
                const int x0 = std::max(a.x0, b.x0), x1 = std::min(a.x1, b.x1), y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (covers(a, x, y) && covers(b, x, y)) return true;
            }
        return false;
    }

    bool Build(DrawContext& context, Entry& entry, std::span<const GlyphQuad> quads, const Color& faceColor,
               const Matrix4x4& objectToWorld) {
        const int w = boxW(), h = boxH();
        // The layer draws only what its viewport (the target's, moved) shows, as the target does:
        // a picture of a text reaching past the viewport's edge would lack that part, and show it
        // lacking once the text moves into view by whole pixels. Such a text stays quads until it
        // lies wholly in view.
        const Rect& vp = context.viewport();
        const Rect shifted(vp.x - static_cast<float>(box_[0]), vp.y - static_cast<float>(box_[1]), vp.width, vp.height);
        if (std::lround(shifted.xMin()) > 0 || std::lround(shifted.yMin()) > 0 || std::lround(shifted.xMax()) < w ||
            std::lround(shifted.yMax()) < h)
            return false;
        if (QuadsOverlap()) {
            entry.unbuildable = true;
            return false;
        }
        const int64_t area = static_cast<int64_t>(w) * h;
        const uint64_t frame = entry.lastFrame;
        // Room in the pixel budget: the least recently drawn images not drawn this frame go first.
        while (pixels_ + area > maxPixels) {
            Entry* oldest = nullptr;
            for (Entry& e : entries_)
                if (e.image && e.lastFrame < frame && (!oldest || e.lastFrame < oldest->lastFrame)) oldest = &e;
            if (!oldest) return false;
            Drop(*oldest);
        }
        // The layer: transparent, the run's box at its bottom-left corner, drawn through the same
        // projection with the viewport moved by whole pixels, so every vertex lands on the pixel
        // it lands on over the target, less the box's corner.
        if (!layer_ || layer_->width() < w || layer_->height() < h) {
            const int lw = std::max(w, layer_ ? layer_->width() : 0), lh = std::max(h, layer_ ? layer_->height() : 0);
            layer_ = std::make_shared<RenderTexture>(lw, lh);
            layer_->name = "GlyphRunLayer";
        }
        context.Flush();  // what waits in the context lands before the device draws elsewhere
        {
            DrawContext layer(layer_.get(), context.viewProjection(), shifted);
            // Every vertex must land on its pixel over the target less the box's corner: with the
            // viewport moved, a coordinate at a half pixel could round the other way.
            size_t i = 0;
            for (const GlyphQuad& q : quads) {
                const float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
                const Vector3 corners[4] = {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
                for (int k = 0; k < 4; ++k) {
                    int px = 0, py = 0;
                    if (!TargetPixel(layer, toClip_, corners[k], px, py) ||
                        px != pieces_[i].corners[static_cast<size_t>(2 * k)] ||
                        py != pieces_[i].corners[static_cast<size_t>(2 * k + 1)]) {
                        entry.unbuildable = true;
                        return false;
                    }
                }
                ++i;
            }
        }
        {
            DrawContext layer(layer_.get(), context.viewProjection(), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
            layer.Clear(Color(0, 0, 0, 0));
        }
        {
            DrawContext layer(layer_.get(), context.viewProjection(), shifted);
            DrawEachQuad(layer, quads, faceColor, objectToWorld, true);
        }
        auto& device = RenderDevice::Get();
        device.BindTarget(layer_.get());
        if (!device.ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), read_)) {
            entry.unbuildable = true;
            return false;
        }
        // The layer holds the quads' white blended over transparent black: its alpha is the
        // coverage the device blends the quads with.
        if (!entry.image) {
            entry.image = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
            entry.image->name = "GlyphRun";
            entry.image->filterMode = FilterMode::Point;
            entry.image->wrapMode = TextureWrapMode::Clamp;
        }
        auto raw = entry.image->GetRawTextureData();  // RGBA, bottom row first, as the layer's rows
        for (size_t i = 0; i < read_.size(); ++i) {
            const auto* px = reinterpret_cast<const uint8_t*>(&read_[i]);  // R, G, B, A bytes
            uint8_t* out = &raw[i * 4];
            out[0] = out[1] = out[2] = 255;
            out[3] = px[3];
        }
        entry.image->Apply(false, false);
        pixels_ += area;
        ++builds;
        return true;
    }

    void DrawImage(DrawContext& context, const Entry& entry, const Matrix4x4& objectToWorld) {
        context.DrawQuad(pictureCorners_, {0, 0}, {1, 1}, runColor_, objectToWorld,
                         DrawState{entry.image.get(), nullptr, BlendMode::Alpha});
    }

    std::vector<Entry> entries_;
    int64_t pixels_ = 0;
    std::vector<Piece> pieces_;        // the run being drawn
    std::array<int, 4> box_{};         // its box of target pixels (x0, y0, x1, y1)
    std::array<Vector3, 4> pictureCorners_{};
    Matrix4x4 toClip_;
    Color runColor_;  // the colour of every quad of the run being drawn
    std::shared_ptr<RenderTexture> layer_;
    std::vector<uint32_t> read_;
    mutable std::vector<QuadBox> boxes_;  // QuadsOverlap's list, kept between calls
};

}  // namespace

void DrawDeformedGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, std::span<const Vector3> corners,
                            const Color& faceColor, const Matrix4x4& objectToWorld) {
    DrawEachQuad(context, quads, faceColor, objectToWorld, false, corners);
}

void DrawGlyphQuads(DrawContext& context, std::span<const GlyphQuad> quads, const Color& faceColor,
                    const Matrix4x4& objectToWorld, const void* owner) {
    RunImages::Get().Draw(context, quads, faceColor, objectToWorld, owner);
}

void BeginGlyphRunFrame() { ++FrameNumber(); }

bool PrepareGlyphAtlas() { return GlyphAtlas::Get().Prepare(); }
void ResetGlyphAtlas() { GlyphAtlas::Get() = GlyphAtlas{}; }

void SetGlyphRunImageUse(GlyphRunImageUse use) { RunImages::Get().use = use; }

GlyphRunImageUse GlyphRunImageUseNow() { return RunImages::Get().use; }

void SetGlyphRunImageBounds(size_t entries, int64_t pixels) {
    auto& cache = RunImages::Get();
    cache.Clear();
    cache.maxEntries = entries;
    cache.maxPixels = pixels;
}

void ClearGlyphRunImages() { RunImages::Get().Clear(); }

GlyphRunImageStats GlyphRunImageInfo() {
    const auto& cache = RunImages::Get();
    return {cache.entryCount(), cache.imageCount(), cache.pixels(), cache.builds};
}

}  // namespace engine
