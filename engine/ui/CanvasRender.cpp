#include "engine/ui/CanvasRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ClipToPixel.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHelpers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace ui_render {

namespace {

// A screen canvas's own renderers (a mesh under the canvas, say) are drawn by the canvas, at
// their place in its hierarchy among its graphics: cameras leave them out (RenderOrder).
struct CanvasItem {
    Graphic* graphic = nullptr;
    const Renderer* renderer = nullptr;
};

void CollectItems(const Transform& node, const Transform& top, std::vector<CanvasItem>& out) {
    const GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    if (&node != &top && HasOwnSortingCanvas(go)) return;
    for (Component* c : go.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (g->enabled()) out.push_back({g, nullptr});
        } else if (auto* r = dynamic_cast<const Renderer*>(c)) {
            if (r->enabled()) out.push_back({nullptr, r});
        }
    }
    for (Transform* child : node.children()) CollectItems(*child, top, out);
}

// A stand-in's middle band on the target lies its corner radius (at most 16 pixels) in from its
// top and bottom edges and its outline (at most 2.5) in from its sides
// (DrawContext::DrawPlaceholder); a pixel to spare on each.
constexpr float kStandInCornerPixels = 17.0f;
constexpr float kStandInOutlinePixels = 3.5f;

// The box of target pixels inside the quad of local `r` under `toClip` (whole pixels, a pixel in
// from its edges); false when the quad is seen from behind the camera or the box is empty.
bool BoxInside(const Matrix4x4& toClip, const Rect& viewport, const Rect& r, Rect& box) {
    Vector2 p[4];
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        // Where the draw puts the quad's corner (its rounding too).
        SDL_FPoint q;
        if (!ClipToPixel(toClip, viewport, Vector3(local[i].x, local[i].y, 0.0f), q)) return false;
        p[i] = {q.x, q.y};
    }
    // A turned rectangle holds the box between its second and third corners on each axis.
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) xs[i] = p[i].x, ys[i] = p[i].y;
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    const float x0 = std::ceil(xs[1]) + 1.0f, x1 = std::floor(xs[2]) - 1.0f;
    const float y0 = std::ceil(ys[1]) + 1.0f, y1 = std::floor(ys[2]) - 1.0f;
    if (!(x1 > x0) || !(y1 > y0)) return false;
    // Each corner of the box on the inner side of every edge (either winding).
    auto cross = [](const Vector2& a, const Vector2& b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
    for (const float x : {x0, x1})
        for (const float y : {y0, y1}) {
            bool positive = false, negative = false;
            for (int i = 0; i < 4; ++i) {
                const float c = cross(p[i], p[(i + 1) % 4], x, y);
                positive = positive || c > 0.0f;
                negative = negative || c < 0.0f;
            }
            if (positive && negative) return false;
        }
    box = Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

}  // namespace

bool OpaqueArea(const DrawContext& context, const Canvas& sortingCanvas, Rect& area) {
    const Canvas* root = sortingCanvas.rootCanvas();
    const Camera* camera = root->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : context.camera();
    static thread_local std::vector<CanvasItem> items;
    items.clear();
    CollectItems(sortingCanvas.transform(), sortingCanvas.transform(), items);
    bool found = false;
    float best = 0.0f;
    for (const CanvasItem& item : items) {
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        if (!image || image->material()) continue;
        const RectTransform* rt = image->rectTransform();
        if (!rt) continue;
        const Rect r = rt->rect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f) || !(image->drawnColor().a >= 1.0f)) continue;
        const Sprite* sprite = image->sprite().get();
        if (sprite && (sprite->texture() || image->preserveAspect())) continue;
        Rect clip;
        if (RectMask2D::ScreenClipRect(*image, camera, clip)) continue;
        const Matrix4x4 toClip = context.viewProjection() * image->transform().localToWorldMatrix();
        Rect whole;
        if (!BoxInside(toClip, context.viewport(), r, whole)) continue;
        // A stand-in is filled in bands (DrawContext::DrawPlaceholder), which turned may leave
        // pixels between them unfilled: only its middle band counts, between its rounded
        // corners' heights and inside its outline.
        Rect inner = r;
        if (sprite) {
            const float inX = std::min(r.width * 0.5f, kStandInOutlinePixels * r.width / whole.width);
            const float inY = std::min(r.height * 0.5f, kStandInCornerPixels * r.height / whole.height);
            inner = Rect::MinMaxRect(r.xMin() + inX, r.yMin() + inY, r.xMax() - inX, r.yMax() - inY);
        }
        Rect box;
        if (!BoxInside(toClip, context.viewport(), inner, box)) continue;
        if (box.width * box.height > best) {
            best = box.width * box.height;
            area = box;
            found = true;
        }
    }
    return found;
}

void DrawCanvas(DrawContext& context, const Canvas& sortingCanvas) {
    // Rect masks clip in screen pixels, seen through the camera that draws (none for overlays).
    const Canvas* root = sortingCanvas.rootCanvas();
    const Camera* camera = root->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : context.camera();
    const bool ownRenderers = root->renderMode() != RenderMode::WorldSpace;
    static thread_local std::vector<CanvasItem> items;
    items.clear();
    CollectItems(sortingCanvas.transform(), sortingCanvas.transform(), items);
    for (const CanvasItem& item : items) {
        if (item.graphic) {
            Rect clip;
            bool clipped = RectMask2D::ScreenClipRect(*item.graphic, camera, clip);
            context.SetClipRect(clipped ? &clip : nullptr);
            item.graphic->Draw(context);
            continue;
        }
        if (!ownRenderers) continue;
        context.SetClipRect(nullptr);
        const int parts = item.renderer->drawPartCount();
        if (parts == 0) item.renderer->Draw(context);
        for (int p = 0; p < parts; ++p) item.renderer->DrawPart(context, p);
    }
    context.SetClipRect(nullptr);
}

void DrawOverlayCanvases(RenderTexture& screen) {
    struct Entry {
        int layer, order;
        const Canvas* canvas;
    };
    // Lists kept between frames (main thread); a drawing from inside one takes lists of its own.
    static std::vector<Canvas*> keptCanvases;
    static std::vector<Entry> keptEntries;
    static bool drawing = false;
    std::vector<Canvas*> nestedCanvases;
    std::vector<Entry> nestedEntries;
    auto& canvases = drawing ? nestedCanvases : keptCanvases;
    auto& entries = drawing ? nestedEntries : keptEntries;
    struct Done {
        bool outer;
        ~Done() {
            if (outer) drawing = false;
        }
    } done{!drawing};
    drawing = true;
    canvases.clear();
    entries.clear();
    detail::ForEachLoadedRoot([&canvases](GameObject& root) {
        detail::CollectInChildren<Canvas>(root, false, &canvases, nullptr);
        return true;
    });
    for (Canvas* c : canvases) {
        if (!c->enabled() || c->sortingCanvas() != c) continue;
        const Canvas* root = c->rootCanvas();
        RenderMode mode = root->renderMode();
        bool overlay = mode == RenderMode::ScreenSpaceOverlay ||
                       (mode == RenderMode::ScreenSpaceCamera && !root->worldCamera());
        if (!overlay) continue;
        entries.push_back({SortingLayer::GetLayerValueFromID(c->sortingLayerID()), c->sortingOrder(), c});
    }
    if (entries.empty()) return;
    // By layer, then order; equal ones in scene order (an insertion sort: stable, with no buffer).
    auto before = [](const Entry& a, const Entry& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; };
    for (size_t i = 1; i < entries.size(); ++i)
        for (size_t j = i; j > 0 && before(entries[j], entries[j - 1]); --j) std::swap(entries[j], entries[j - 1]);
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    Matrix4x4 pixelsToClip = Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f / w, 2.0f / h, 1.0f});
    DrawContext context(&screen, pixelsToClip, Rect(0, 0, w, h));
    for (const Entry& e : entries) DrawCanvas(context, *e.canvas);
}

}  // namespace ui_render

// ---------------------------------------------------------------- Image drawing

namespace {

void Quad(DrawContext& context, float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1, const Color& color,
          const Matrix4x4& m, const DrawState& state) {
    if (!(x1 > x0) || !(y1 > y0)) return;
    context.DrawQuad({Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)}, uv0, uv1, color,
                     m, state);
}

// The rectangle shrunk to the sprite's aspect, kept at the pivot.
Rect PreservedAspect(Rect r, const Vector2& spriteSize, const Vector2& pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.height <= 0) return r;
    float spriteRatio = spriteSize.x / spriteSize.y;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

// Radial fill over `r`: from straight down, clockwise, `amount` of a full turn.
void RadialFill(DrawContext& context, const Rect& r, Vector2 uv0, Vector2 uv1, float amount, const Color& color,
                const Matrix4x4& m, const DrawState& state) {
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float start = -90.0f, sweep = -360.0f * amount;
    std::vector<float> angles{start};
    // The corners as the sweep meets them: bottom-left, top-left, top-right, bottom-right.
    float base = std::atan2(hh, hw) * Mathf::Rad2Deg;
    for (float a : {-180.0f + base, -180.0f - base, -360.0f + base, -360.0f - base})
        if (a < start && a > start + sweep) angles.push_back(a);
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end(), std::greater<float>());
    auto uvAt = [&](const Vector2& p) {
        return Vector2(uv0.x + (uv1.x - uv0.x) * (p.x - r.x) / r.width, uv0.y + (uv1.y - uv0.y) * (p.y - r.y) / r.height);
    };
    auto onEdge = [&](float degrees) {
        float rad = degrees * Mathf::Deg2Rad;
        float dx = std::cos(rad), dy = std::sin(rad);
        float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vector2(c.x + dx * s, c.y + dy * s);
    };
    std::vector<RasterVertex> verts{{Vector3(c), uvAt(c), color}};
    for (float a : angles) {
        Vector2 p = onEdge(a);
        verts.push_back({Vector3(p), uvAt(p), color});
    }
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    context.DrawTriangles(verts, indices, m, state);
}

}  // namespace

void Image::Draw(DrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    Color color = drawnColor();
    if (!(color.a > 0.0f)) return;
    Matrix4x4 m = transform().localToWorldMatrix();
    DrawState state;
    state.material = material().get();
    if (state.material && state.material->shader()) state.blend = state.material->shader()->blendMode();
    if (!sprite_) {
        Quad(context, r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0, 0}, {1, 1}, color, m, state);
        return;
    }
    const Sprite& sp = *sprite_;
    Vector2 spriteSize = sp.rect().size();
    if (preserveAspect_ && (type_ == ImageType::Simple || type_ == ImageType::Filled))
        r = PreservedAspect(r, spriteSize, rt->pivot());
    if (!sp.texture()) {
        // The stand-in is still a quad the material's effects shade (a fill, a clip, a tint).
        context.DrawPlaceholder(sp.name, r, color, m, state.material);
        return;
    }
    state.texture = sp.texture().get();
    Vector2 uv0 = sp.uvMin(), uv1 = sp.uvMax();
    switch (type_) {
        case ImageType::Simple:
            Quad(context, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv0, uv1, color, m, state);
            return;
        case ImageType::Filled:
            if (fillAmount_ >= 1.0f) Quad(context, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv0, uv1, color, m, state);
            else if (fillAmount_ > 0.0f) RadialFill(context, r, uv0, uv1, fillAmount_, color, m, state);
            return;
        case ImageType::Sliced: {
            float ppu = pixelsPerUnit();
            const Vector4& b = sp.border();  // left, bottom, right, top in pixels
            float tw = static_cast<float>(sp.texture()->width()), th = static_cast<float>(sp.texture()->height());
            float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
            float sx = (left + right > r.width && left + right > 0) ? r.width / (left + right) : 1.0f;
            float sy = (bottom + top > r.height && bottom + top > 0) ? r.height / (bottom + top) : 1.0f;
            const float xs[4] = {r.xMin(), r.xMin() + left * sx, r.xMax() - right * sx, r.xMax()};
            const float ys[4] = {r.yMin(), r.yMin() + bottom * sy, r.yMax() - top * sy, r.yMax()};
            const float us[4] = {uv0.x, uv0.x + b.x / tw, uv1.x - b.z / tw, uv1.x};
            const float vs[4] = {uv0.y, uv0.y + b.y / th, uv1.y - b.w / th, uv1.y};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    Quad(context, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, m,
                         state);
            return;
        }
        case ImageType::Tiled: {
            Vector2 tile = spriteSize / pixelsPerUnit();
            if (!(tile.x > 0.0f) || !(tile.y > 0.0f)) return;
            int nx = static_cast<int>(std::ceil(r.width / tile.x)), ny = static_cast<int>(std::ceil(r.height / tile.y));
            if (static_cast<long long>(nx) * ny > 16384) return;
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    float x0 = r.xMin() + tile.x * i, y0 = r.yMin() + tile.y * j;
                    float x1 = std::min(x0 + tile.x, r.xMax()), y1 = std::min(y0 + tile.y, r.yMax());
                    Vector2 end(uv0.x + (uv1.x - uv0.x) * (x1 - x0) / tile.x, uv0.y + (uv1.y - uv0.y) * (y1 - y0) / tile.y);
                    Quad(context, x0, y0, x1, y1, uv0, end, color, m, state);
                }
            }
            return;
        }
    }
}

}  // namespace engine
