/*
 * Turns a set of world points into a density texture on the CPU: each point is mapped to pixels
 * and adds a round falloff to the alpha around it, and the finished picture goes into the target
 * in the form that target keeps. The component gathers its points, works out the rectangle and
 * radius in world units, and passes them on with a texture made at first use. The point buffer and
 * the full-precision splat buffer are reused from call to call.
 */
#include "engine/render/effects/Liquid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::effects {

void SplatDrops(RenderTexture& target, const Rect& area, std::span<const Vector2> drops, float radius,
                const Color& color) {
    const int w = target.width(), h = target.height();
    // The density adds up in full precision, then lands in the target as its format keeps it.
    static std::vector<Color> splat;  // main thread only; kept between frames
    const bool words = target.keepsWords();
    // A target that keeps words is summed up in the static buffer and packed at the end; any other
    // target is summed up directly in its own CPU pixels.
    std::vector<Color>& pixels = words ? splat : target.CpuPixels();
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color(color.r, color.g, color.b, 0.0f));
    if (area.width > 0.0f && area.height > 0.0f && radius > 0.0f) {
        const float sx = static_cast<float>(w) / area.width, sy = static_cast<float>(h) / area.height;
        // The radius is scaled per axis, so a drop stays round in the world even if the texture is
        // stretched. An area 2 wide on 256 pixels gives 128 pixels a unit, so a radius of 0.2
        // covers 25.6 pixels.
        const float rx = radius * sx, ry = radius * sy;
        for (const Vector2& p : drops) {
            // A NaN or infinite position would make the casts to int below undefined.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            const float cx = (p.x - area.x) * sx, cy = (p.y - area.y) * sy;
            const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
            const int x1 = std::min(w, static_cast<int>(std::ceil(cx + rx)));
            const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
            const int y1 = std::min(h, static_cast<int>(std::ceil(cy + ry)));
            for (int y = y0; y < y1; ++y) {
                const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                for (int x = x0; x < x1; ++x) {
                    const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
                    // q is 1 at the centre and 0 at the rim. Halfway out it is 0.75, which adds
                    // 0.5625, so two drops that both lie halfway from a pixel fill it to the cap
                    // of 1.
                    const float q = 1.0f - (dx * dx + dy * dy);
                    if (q <= 0.0f) continue;
                    float& a = pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * w].a;
                    a = std::min(1.0f, a + q * q);
                }
            }
        }
    }
    if (words) {
        target.DiscardContent();  // every pixel is written: nothing to read back first
        std::vector<uint32_t>& out = target.CpuWords();
        for (size_t i = 0; i < out.size(); ++i) out[i] = pixel_words::Pack(pixels[i]);
    } else {
        for (Color& c : pixels) c = target.Stored(c);
    }
    target.MarkCpuWritten();
}

const std::shared_ptr<RenderTexture>& LiquidSplatter::texture() {
    if (!texture_) {
        // The size is read only here: later changes to textureWidth or textureHeight do not resize
        // a texture that exists.
        texture_ = std::make_shared<RenderTexture>(std::clamp(textureWidth, 1, 4096), std::clamp(textureHeight, 1, 4096));
        texture_->name = gameObject().name() + " Liquid";
        texture_->filterMode = FilterMode::Bilinear;
        texture_->Create();
    }
    return texture_;
}

void LiquidSplatter::CollectDrops(std::vector<Vector2>& out) const {
    out.clear();
    if (dropsParent) {
        const Transform& parent = *dropsParent;
        for (int i = 0; i < parent.childCount(); ++i) {
            const Transform* child = parent.GetChild(i);
            if (child && child->gameObject().activeInHierarchy()) out.push_back(ToVector2(child->position()));
        }
    }
    if (dropLayerMask != 0) {
        for (Transform* t : FindObjectsOfType<Transform>())
            if (dropLayerMask & (1 << t->gameObject().layer())) out.push_back(ToVector2(t->position()));
    }
    for (const Ref<Transform>& t : drops)
        if (t && t->gameObject().activeInHierarchy()) out.push_back(ToVector2(t->position()));
}

Rect LiquidSplatter::WorldArea() const {
    if (!areaFollowsObject) return area;
    const Vector3 at = transform().position(), scale = transform().lossyScale();
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    return Rect(at.x + area.x * sx, at.y + area.y * sy, area.width * sx, area.height * sy);
}

void LiquidSplatter::Splat() {
    CollectDrops(points_);  // the buffer is kept between frames
    const float radius = areaFollowsObject ? dropRadius * std::abs(transform().lossyScale().x) : dropRadius;
    SplatDrops(*texture(), WorldArea(), points_, radius, color);
}

}  // namespace engine::effects
