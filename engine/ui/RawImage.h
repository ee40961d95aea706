#pragma once
// A UI graphic showing a texture (or the part of it in uvRect, in 0..1 texture coordinates)
// stretched over its rectangle. As a layout element its preferred size is the texture's pixel
// size (of the uv part).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class RawImage : public Graphic, public ILayoutElement {
public:
    ENGINE_TYPE_NAME(RawImage)

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const Rect& r) { uvRect_ = r; }
    // Sizes the rectangle to the texture's pixels (of the uv part).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    // The uv part of the texture stretched over the rectangle; without a texture, the colour.
    void Draw(DrawContext& context) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
