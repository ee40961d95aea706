#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

class Sprite : public Asset {
public:
    // `rect` in texture pixels (it must lie inside the texture), `pivot` as fractions of the
    // rect (0.5, 0.5 is the centre), `border` (left, bottom, right, top) in pixels for sliced
    // drawing. Null, with an error logged, for a missing texture, a rect outside it or a
    // pixelsPerUnit that is not above zero.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          const Vector4& border = {});

    // A sprite whose picture does not exist here: `name`, a size in pixels, a pivot, a scale and a
    // border, and no texture. It measures as the picture would and draws as a stand-in (a rounded
    // shape in a colour derived from the name). Null, with an error logged, for a size below
    // zero or a pixelsPerUnit that is not above zero.
    static std::shared_ptr<Sprite> CreatePlaceholder(std::string name, const Vector2& sizeInPixels,
                                                     const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                                     const Vector4& border = {});

    // Null for a stand-in sprite.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    // The pivot as fractions of the rect.
    const Vector2& normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    // Local bounds in units, the pivot at the origin; zero depth.
    Bounds bounds() const;
    // Texture coordinates of the rect: (min, max); (0, 0) and (1, 1) without a texture.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
