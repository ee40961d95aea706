// The stand-ins of pictures that do not exist: rounded rectangles in a colour derived from the
// name.
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawContextInternal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/MaterialEffects.h"

namespace engine {

using namespace draw_detail;

namespace {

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

// The stand-in pictures kept, by pixel size and colour (main thread only), each with the frame
// it was last drawn in. Full, a new one takes the place of the one drawn longest ago, unless
// every one was drawn in this frame: then the new stand-in is drawn in parts. So the pictures
// follow the scenes played, however many there were.
constexpr size_t kStandInPictures = 256;
constexpr int kStandInMaxSide = 256;

struct KeptStandIn {
    std::shared_ptr<Texture2D> picture;
    unsigned lastFrame = 0;
};

std::unordered_map<uint64_t, KeptStandIn>& StandInPictures() {
    static std::unordered_map<uint64_t, KeptStandIn> pictures;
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
    const unsigned frame = render_detail::State().framesDrawn;
    if (auto it = pictures.find(key); it != pictures.end()) {
        it->second.lastFrame = frame;
        return it->second.picture.get();
    }
    // A stand-in whose colour changes from frame to frame (a fade, a tint) takes the picture of
    // its size drawn longest ago, if that was two frames ago or more (so not one drawn in every
    // frame), and paints it anew: the entry and its picture are reused, and such a stand-in
    // allocates nothing once it has two.
    auto reused = pictures.end();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (frame - it->second.lastFrame >= 2 && it->second.picture->width() == w && it->second.picture->height() == h &&
            (reused == pictures.end() || frame - it->second.lastFrame > frame - reused->second.lastFrame))
            reused = it;
    if (reused == pictures.end() && pictures.size() >= kStandInPictures) {
        // The one drawn longest ago goes, unless it was drawn in this frame (its picture may
        // still be waiting to be drawn).
        auto oldest = pictures.end();
        for (auto it = pictures.begin(); it != pictures.end(); ++it)
            if (it->second.lastFrame != frame &&
                (oldest == pictures.end() || frame - it->second.lastFrame > frame - oldest->second.lastFrame))
                oldest = it;
        if (oldest == pictures.end()) return nullptr;
        pictures.erase(oldest);
    }
    // The rounded square of the parts' drawing: corner radius a quarter of the short side (1 to
    // 16 pixels), outline in the shade, edges smoothed over a pixel.
    const float radius = std::clamp(static_cast<float>(std::min(w, h)) * 0.25f, 1.0f, kPlaceholderRadius);
    const float outline = radius * kPlaceholderOutline / kPlaceholderRadius;
    const float halfW = static_cast<float>(w) * 0.5f, halfH = static_cast<float>(h) * 0.5f;
    static std::vector<Color32> pixels;  // main thread only; its room kept
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));  // every pixel is written below
    // Well inside the outline (a pixel of margin past where the smoothing and the outline end)
    // every pixel is the colour itself: shade 1 and alpha 1 exactly, as the formula gives there.
    const float inner = std::min(0.0f, radius - outline - 1.5f);
    const Color32 inside(Color(color.r, color.g, color.b, color.a));
    // The shape is mirrored across both middles (a pixel's distances from them are exact halves,
    // alike on both sides): the top left quarter is worked out and copied to the other three.
    const int halfCols = (w + 1) / 2, halfRows = (h + 1) / 2;
    for (int y = 0; y < halfRows; ++y) {
        const float qy = std::fabs(static_cast<float>(y) + 0.5f - halfH) - (halfH - radius);
        Color32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < halfCols; ++x) {
            float qx = std::fabs(static_cast<float>(x) + 0.5f - halfW) - (halfW - radius);
            Color32 shaded = inside;
            if (!(qx <= inner && qy <= inner)) {
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                float edge = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
                float shade = 1.0f + (kPlaceholderShade - 1.0f) * edge;
                shaded = Color32(Color(color.r * shade, color.g * shade, color.b * shade, color.a * alpha));
            }
            row[x] = shaded;
            row[w - 1 - x] = shaded;
        }
        if (h - 1 - y != y)
            std::copy(row, row + w, pixels.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w));
    }
    if (reused != pictures.end()) {
        auto node = pictures.extract(reused);
        node.key() = key;
        node.mapped().lastFrame = frame;
        node.mapped().picture->SetPixels32(pixels);
        node.mapped().picture->Apply(false, false);
        return pictures.insert(std::move(node)).position->second.picture.get();
    }
    auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    t->name = "StandIn";
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Clamp;
    t->SetPixels32(pixels);
    t->Apply(false, false);
    return pictures.emplace(key, KeptStandIn{std::move(t), frame}).first->second.picture.get();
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
    // Drawn without the material's effects: its colour still tints the stand-in, as it tints a
    // picture drawn through it (the effects' path takes it there).
    if (material) {
        static const int kColor = Shader::PropertyToID("_Color");
        if (material->HasProperty(kColor)) color = color * material->GetColor(kColor);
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

}  // namespace engine
