/*
 * Point and overlap tests for rectangles, plus mapping to and from normalised coordinates.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {
// Mirrors negative sizes into positive ones over the same span: x = 10, width = -4 becomes x = 6,
// width = 4.
Rect OrderedRect(const Rect& r) {
    Rect o = r;
    if (o.width < 0) {
        o.x += o.width;
        o.width = -o.width;
    }
    if (o.height < 0) {
        o.y += o.height;
        o.height = -o.height;
    }
    return o;
}
}  // namespace

bool Rect::Contains(const Vector2& p, bool allowInverse) const {
    // Without allowInverse, a negative size puts the maximum below the minimum, so no point can
    // pass.
    const Rect r = allowInverse ? OrderedRect(*this) : *this;
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? OrderedRect(*this) : *this;
    const Rect b = allowInverse ? OrderedRect(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& r, const Vector2& n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
}

}  // namespace engine
