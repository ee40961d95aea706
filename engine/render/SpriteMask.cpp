#include "engine/render/SpriteMask.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

Bounds SpriteMask::localBounds() const { return sprite_ ? sprite_->bounds() : Bounds(); }

bool SpriteMask::Reaches(const Renderer& renderer) const {
    if (!customRange_) return true;
    auto key = [](int layerId, int order) {
        return static_cast<long long>(SortingLayer::GetLayerValueFromID(layerId)) * (1LL << 33) + order;
    };
    long long at = key(renderer.sortingLayerID(), renderer.sortingOrder());
    return at > key(backLayer_, backOrder_) && at <= key(frontLayer_, frontOrder_);
}

void SpriteMask::DrawShape(DrawContext& context) const {
    if (!sprite_) return;
    context.DrawSprite(*sprite_, Color::white(), false, false, transform().localToWorldMatrix());
}

std::vector<const SpriteMask*> SpriteMask::MasksFor(const Renderer& renderer, const Camera& camera) {
    std::vector<const SpriteMask*> out;
    for (SpriteMask* mask : FindObjectsOfType<SpriteMask>(false)) {
        if (!mask->enabled() || !mask->sprite_) continue;
        if (!(camera.cullingMask() & (1 << (mask->gameObject().layer() & 31)))) continue;
        if (mask->Reaches(renderer)) out.push_back(mask);
    }
    return out;
}

}  // namespace engine
