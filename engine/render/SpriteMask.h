#pragma once
// Sprite masks: an invisible sprite shape that decides where masked sprite renderers show.
// A sprite renderer whose maskInteraction is VisibleInsideMask shows only where some mask that
// reaches it covers (its sprite's alpha above the mask's alphaCutoff); VisibleOutsideMask shows
// only where none does. A mask reaches every masked renderer the same camera draws, or, with a
// custom range, only those whose sorting layer and order lie above the back bound and at or
// below the front bound.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class DrawContext;

class SpriteMask : public Renderer {
public:
    ENGINE_TYPE_NAME(SpriteMask)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float cutoff) { alphaCutoff_ = Mathf::Clamp01(cutoff); }

    bool isCustomRangeActive() const { return customRange_; }
    void SetCustomRangeActive(bool active) { customRange_ = active; }
    int frontSortingLayerID() const { return frontLayer_; }
    void SetFrontSortingLayerID(int id) { frontLayer_ = id; }
    int frontSortingOrder() const { return frontOrder_; }
    void SetFrontSortingOrder(int order) { frontOrder_ = order; }
    int backSortingLayerID() const { return backLayer_; }
    void SetBackSortingLayerID(int id) { backLayer_ = id; }
    int backSortingOrder() const { return backOrder_; }
    void SetBackSortingOrder(int order) { backOrder_ = order; }

    Bounds localBounds() const override;
    // Masks draw nothing themselves.
    void Draw(DrawContext&) const override {}

    // Whether this mask reaches `renderer` (its range; not whether they overlap).
    bool Reaches(const Renderer& renderer) const;
    // Draws the mask's shape in white (masked drawing reads its alpha).
    void DrawShape(DrawContext& context) const;
    // The enabled masks on active objects that `camera` draws and that reach `renderer`, into
    // `out` (cleared first; its room is reused, so a steady frame allocates nothing here).
    static void MasksFor(const Renderer& renderer, const Camera& camera, std::vector<const SpriteMask*>& out);

private:
    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.2f;
    bool customRange_ = false;
    int frontLayer_ = 0, frontOrder_ = 0, backLayer_ = 0, backOrder_ = 0;
};

}  // namespace engine
