#pragma once
// The liquid pass: many small bodies (drops) splatted into a render texture as a density field,
// which a quad draws through a material with "_Opacity" (see MaterialEffects.h): where the
// density reaches kLiquidThreshold the drops merge into one surface of alpha _Opacity.
//
// SplatDrops does the splatting for any set of world points. LiquidSplatter (a component) does
// it every frame in its LateUpdate for the drops it is given: the children of `dropsParent`,
// the active objects on the layers of `dropLayerMask`, and the transforms in `drops`.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class RenderTexture;
class Transform;
}  // namespace engine

namespace engine::effects {

// Clears `target` and adds each drop's bump (1 at its centre falling smoothly to 0 at `radius`,
// world units) over the world rectangle `area` the texture covers; alpha is the density
// (clamped to 1), colour `color`.
void SplatDrops(RenderTexture& target, const Rect& area, std::span<const Vector2> drops, float radius,
                const Color& color = Color::white());

class LiquidSplatter : public Component {
public:
    ENGINE_TYPE_NAME(LiquidSplatter)
    Ref<Transform> dropsParent;
    int dropLayerMask = 0;
    std::vector<Ref<Transform>> drops;
    float dropRadius = 0.2f;
    Rect area{-1.0f, -1.0f, 2.0f, 2.0f};  // world rectangle the texture covers
    // True: `area` is in the splatter object's own units (its world position added, its world
    // scale applied; no rotation) at each splat, so the texture goes along with a view that moves
    // or scales (a panel sliding in); `dropRadius` is then in those units too (the x scale).
    bool areaFollowsObject = false;
    Color color = Color::white();
    int textureWidth = 256;
    int textureHeight = 256;

    // The density texture (made at the first use at textureWidth x textureHeight).
    const std::shared_ptr<RenderTexture>& texture();
    // Writes the world points of the drops as they are now into `out` (cleared first).
    void CollectDrops(std::vector<Vector2>& out) const;
    // The world rectangle the texture covers now.
    Rect WorldArea() const;
    // Splats the current drops now (LateUpdate does it every frame).
    void Splat();

    void LateUpdate() override { Splat(); }

private:
    std::shared_ptr<RenderTexture> texture_;
    std::vector<Vector2> points_;
};

}  // namespace engine::effects
