#pragma once
// An axis-aligned 2D rectangle: position (x, y) of its minimum corner, width and height.
// Contains takes the minimum edges in and leaves the maximum edges out.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
    void SetYMin(float v) { float oldMax = yMax(); y = v; height = oldMax - y; }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
    void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
    void SetPosition(const Vector2& v) { x = v.x; y = v.y; }
    void SetSize(const Vector2& v) { width = v.x; height = v.y; }
    void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

    // xMin <= p.x < xMax and yMin <= p.y < yMax. With allowInverse a negative width or height
    // is taken as the mirrored rectangle.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    bool Contains(const Vector3& point, bool allowInverse = false) const { return Contains(ToVector2(point), allowInverse); }
    // True when the two rectangles share some area (touching edges do not count).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // The point at normalised coordinates (0..1 each way) inside the rectangle, and back.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);
};

// Exact comparison.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
