#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>
#include <vector>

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

    // Physics shapes: closed outlines in the sprite's local space (units, the pivot at the origin),
    // for colliders built from the sprite. Traced from the image's alpha when the assets are
    // built and kept beside the image ("<image>.physics.json", see engine/geometry/OutlineTracing.h).
    int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes_.size()); }
    int GetPhysicsShapePointCount(int shapeIndex) const;
    // Fills `points` with the shape's points; returns their count (0 past the end).
    int GetPhysicsShape(int shapeIndex, std::vector<Vector2>& points) const;
    const std::vector<std::vector<Vector2>>& physicsShapes() const { return physicsShapes_; }
    void OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes) { physicsShapes_ = std::move(shapes); }
    // Takes the shapes of a physics-shape file's text (outlines in the texture's pixels): each is
    // cut to the sprite's rect, moved to its pivot and scaled by pixelsPerUnit. False, with an
    // error naming `name` logged and the shapes unchanged, for a file that is not one.
    bool LoadPhysicsShapes(const std::string& fileText, const std::string& name);
    // Reads the physics-shape file beside `imagePath` when there is one (true), else keeps the
    // shapes and returns false; a broken file logs an error.
    bool LoadPhysicsShapesBeside(const std::string& imagePath);

private:
    Sprite() = default;
    std::vector<std::vector<Vector2>> physicsShapes_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
