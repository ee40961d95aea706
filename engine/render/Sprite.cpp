/*
 * Creates sprites from a rectangle of a texture, or as placeholders without one, and derives their
 * box and texture coordinates. Both factories log an error and return null on input they reject,
 * so a sprite they return starts with a pixelsPerUnit_ above 0, which bounds() divides by.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture given");
        return nullptr;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite.Create: pixelsPerUnit must be above 0 (texture '" + texture->name + "')");
        return nullptr;
    }
    // The far edges may touch the texture's border: in a 64 x 64 texture, x 32 with width 32 ends
    // at 64 and passes. A zero width or height passes too.
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
        Log::Error("Sprite.Create: the rect (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                   std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") lies outside texture '" +
                   texture->name + "' of " + std::to_string(texture->width()) + "x" +
                   std::to_string(texture->height()));
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    // The name has to be read before the next statement moves the texture pointer away.
    sprite->name = texture->name;
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::CreatePlaceholder(std::string name, const Vector2& size, const Vector2& pivot,
                                                  float pixelsPerUnit, const Vector4& border) {
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite.CreatePlaceholder: pixelsPerUnit must be above 0 (sprite '" + name + "')");
        return nullptr;
    }
    // Zero sizes are accepted; negative ones and NaN are not.
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f)) {
        Log::Error("Sprite.CreatePlaceholder: the size of sprite '" + name + "' must not be below 0");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name = std::move(name);
    sprite->rect_ = Rect(0, 0, size.x, size.y);
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

// Converts pixels to units, with the pivot as the origin. A 100 x 50 rect at 100 pixels per unit
// is 1 x 0.5; with pivot() at (0, 0) its centre is (0.5, 0.25), with pivot() at (50, 25) it is (0,
// 0).
Bounds Sprite::bounds() const {
    Vector2 size = rect_.size() / pixelsPerUnit_;
    Vector2 center = (rect_.size() * 0.5f - pivot()) / pixelsPerUnit_;
    return Bounds(Vector3(center), Vector3(size));
}

// The rect's lower corner as a fraction of the texture. In a 256 x 128 texture, the rect (64, 32,
// 128, 64) runs from (0.25, 0.25) here to (0.75, 0.75) in uvMax. Without a texture the pair spans
// the full 0 to 1 range.
Vector2 Sprite::uvMin() const {
    if (!texture_) return {0.0f, 0.0f};
    return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const {
    if (!texture_) return {1.0f, 1.0f};
    return {rect_.xMax() / static_cast<float>(texture_->width()), rect_.yMax() / static_cast<float>(texture_->height())};
}

}  // namespace engine
