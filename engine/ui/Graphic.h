#pragma once
// UI graphics: things drawn on a canvas inside their rect transform. Graphics are drawn in
// hierarchy order (depth first: a parent before its children, siblings by index), so later
// ones cover earlier ones. Widgets build on Graphic.
#include <memory>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class DrawContext;

class Graphic : public Component {
public:
    ENGINE_TYPE_NAME(Graphic)
    Graphic() = default;
    ~Graphic() override;

    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color) { color_ = color; }
    // Whether UI raycasts can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The material drawn with; null means the default UI material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    // The nearest enabled canvas at or above the object; null when there is none.
    Canvas* canvas() const;
    // Place in its sorting canvas's drawing order (0 drawn first); -1 when not on a canvas or
    // not drawn (inactive or disabled).
    int depth() const;

    // The colour the canvas applies on top of `color` (cross fades change it; white at rest).
    const Color& canvasRendererColor() const { return rendererColor_; }
    void SetCanvasRendererColor(const Color& c) { rendererColor_ = c; }
    // color × canvas-renderer colour, with alpha × the canvas groups' alpha.
    Color drawnColor() const;

    // Fades the canvas-renderer colour to `target` over `duration` seconds (unscaled time when
    // ignoreTimeScale), only the channels asked for. A zero duration, or an inactive object,
    // sets it at once. A new fade replaces the running one.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fadeHook_ != 0; }

    // True when the screen point (through the camera; null for overlays) lies in the rectangle.
    bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* eventCamera) const;
    // A graphic's own refusal of a point it contains (alpha tests); true by default.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const { return true; }

    // The graphics a sorting canvas draws, in drawing order: active and enabled ones at and
    // below it, not those under a nested canvas that overrides sorting.
    static std::vector<Graphic*> DrawOrder(const Canvas& sortingCanvas);

    // Hands the graphic's draw items to the context (see DrawContext.h) in its rect
    // transform's space; the base draws nothing. Widgets that draw override it.
    virtual void Draw(DrawContext& context) const {}

private:
    void StopFade();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    Color rendererColor_ = Color::white();
    Engine::HookId fadeHook_ = 0;
    Engine* fadeEngine_ = nullptr;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

// As a layout element an image's preferred size is its sprite's size in canvas units.
class Image : public Graphic, public ILayoutElement {
public:
    ENGINE_TYPE_NAME(Image)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v) { pixelsPerUnitMultiplier_ = v > 0.01f ? v : 0.01f; }

    // Raycasts hit only where the sprite's alpha is at least this (0 hits the whole rectangle).
    float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHitTestMinimumThreshold_ = v; }

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    // With a threshold above 0, the sprite's alpha under the point (bilinear, by the sliced or
    // simple layout) must reach it. No sprite, or a texture that cannot be read (an error is
    // logged), accepts every point.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // Draws the sprite over the rectangle by the image type (no sprite: the colour alone; a
    // sprite without a texture: its stand-in). Filled images fill radially from the bottom,
    // clockwise, by fillAmount.
    void Draw(DrawContext& context) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1.0f;
    float pixelsPerUnitMultiplier_ = 1.0f;
    float alphaHitTestMinimumThreshold_ = 0.0f;
};

}  // namespace engine
