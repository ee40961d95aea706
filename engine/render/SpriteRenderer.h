#pragma once
// Sprite renderers: draw a sprite tinted by a colour, optionally mirrored, at its own size
// (simple) or stretched to a size (sliced: corners kept by the sprite's border; tiled: the
// sprite repeated).
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME(SpriteRenderer)
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // In simple mode the size follows the new sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite);

    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size in units: the sprite's own size in simple mode, else the size set.
    Vector2 size() const;
    // Kept for sliced and tiled drawing; in simple mode it is stored for a later mode change.
    void SetSize(const Vector2& size) { size_ = size; }

    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

    // A mesh drawn in place of the sprite's rectangle (a deformer's output, flips already in
    // it), textured by the sprite (a stand-in sprite by its stand-in picture) and tinted by the
    // colour. Null draws the sprite itself.
    void SetDeformedMesh(std::shared_ptr<const Mesh> mesh) { deformedMesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& deformedMesh() const { return deformedMesh_; }

    // The drawn rectangle around the pivot, mirrored by the flips (the deformed mesh's bounds
    // while one is drawn).
    Bounds localBounds() const override;
    Bounds bounds() const override;

    // A sprite without a texture draws its stand-in over the drawn rectangle.
    void Draw(DrawContext& context) const override;

    // The material every sprite renderer starts with ("Sprites-Default").
    static std::shared_ptr<Material> DefaultMaterial();

protected:
    std::shared_ptr<Material> FallbackMaterial() const override { return DefaultMaterial(); }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    std::shared_ptr<const Mesh> deformedMesh_;
    void DrawDeformed(DrawContext& context, const Material& material, const Matrix4x4& toWorld) const;
    // The copy of a pixel program's material that names the sprite's texture, kept while the
    // material (the same one, at the same version) and the texture stay.
    mutable std::shared_ptr<Material> programmed_;
    mutable std::weak_ptr<const Material> programmedFrom_;
    mutable uint64_t programmedVersion_ = 0;
    mutable std::weak_ptr<const Texture2D> programmedTexture_;
    mutable std::vector<RasterVertex> scratchVertices_;
    mutable std::vector<int> scratchIndices_;
};

}  // namespace engine
