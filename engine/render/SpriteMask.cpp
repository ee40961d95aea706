/*
 * Finds the sprite masks that apply to a renderer under one camera and draws their shapes.
 * MasksFor gathers candidates from the loaded scenes and asks Reaches about each; DrawShape paints
 * a single mask, or nothing when it has no sprite.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

Bounds SpriteMask::localBounds() const { return sprite_ ? sprite_->bounds() : Bounds(); }

bool SpriteMask::Reaches(const Renderer& renderer) const {
    if (!customRange_) return true;
    auto key = [](int layerId, int order) {
        // An order is a 32-bit int, so a step of 2^33 per layer keeps layers apart: layer value 1
        // with order -5 gives 2^33 - 5, still above every order of layer value 0.
        return static_cast<long long>(SortingLayer::GetLayerValueFromID(layerId)) * (1LL << 33) + order;
    };
    long long at = key(renderer.sortingLayerID(), renderer.sortingOrder());
    return at > key(backLayer_, backOrder_) && at <= key(frontLayer_, frontOrder_);
}

void SpriteMask::DrawShape(DrawContext& context) const {
    if (!sprite_) return;
    context.DrawSprite(*sprite_, Color::white(), false, false, transform().localToWorldMatrix());
}

void SpriteMask::MasksFor(const Renderer& renderer, const Camera& camera, std::vector<const SpriteMask*>& out) {
    out.clear();
    // The scene walk's list is kept between calls (drawing runs on the main thread only).
    static std::vector<SpriteMask*> found;
    found.clear();
    detail::ForEachLoadedRoot([](GameObject& root) {
        detail::CollectInChildren<SpriteMask>(root, false, &found, nullptr);
        return true;
    });
    for (SpriteMask* mask : found) {
        if (!mask->enabled() || !mask->sprite_) continue;
        // Masking with 31 keeps the shift within an int's 32 bits.
        if (!(camera.cullingMask() & (1 << (mask->gameObject().layer() & 31)))) continue;
        if (mask->Reaches(renderer)) out.push_back(mask);
    }
    found.clear();
}

}  // namespace engine
