/*
 * Answers plane questions about polygons and segments, and keeps a box that grows point by point.
 * IntersectSegments is the base of the crossing tests: the path form tries it edge by edge and
 * stops at the first hit. The polygon walks pair each vertex with the one before it, starting with
 * the last, so a point list needs no repeated closing vertex.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIO/Helper/Geometry.h"

#include <cmath>
#include <cstddef>

namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper {

using engine::Vector2;
using engine::Vector3;

// Without this start the zeros of a new box would count as a point: (5, 5) and (7, 8) alone would
// give a box from (0, 0).
void Rect::ResetTo(const Vector2& point) {
    minX = maxX = point.x;
    minY = maxY = point.y;
}

void Rect::Clear() { minY = minX = maxX = maxY = 0.0f; }

void Rect::Encapsulate(const Vector2& point) {
    if (point.x < minX) {
        minX = point.x;
    } else if (point.x > maxX) {
        maxX = point.x;
    }
    if (point.y < minY) {
        minY = point.y;
    } else if (point.y > maxY) {
        maxY = point.y;
    }
}

bool Rect::Overlaps(const Rect& other, float m) const {
    // Each box grows, so a gap of up to twice the margin still overlaps: with 0.25, boxes ending
    // at 1 and starting at 1.4 do.
    if (minX - m > other.maxX + m) return false;
    if (other.minX - m > maxX + m) return false;
    if (maxY + m < other.minY - m) return false;
    if (other.maxY + m < minY - m) return false;
    return true;
}

bool Geometry::IsPointInPolygon(const Path& polygon, const Vector2& p, bool inclusive) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& vi = polygon[i];
        const Vector2& vj = polygon[j];
        if (inclusive) {
            // An edge counts when it spans the point's height and crosses it at or to the right of
            // the point. The height test comes first and also rules out horizontal edges, so the
            // division is never by zero.
            if ((vi.y >= p.y) != (vj.y >= p.y) && p.x <= (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x) {
                inside = !inside;
            }
        } else if ((vi.y > p.y) != (vj.y > p.y) && p.x < (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x) {
            inside = !inside;
        }
    }
    return inside;
}

namespace {
float CrossZ(const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; }
}  // namespace

bool Geometry::IntersectSegments(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                                 Vector2& point) {
    point = Vector2{0.0f, 0.0f};
    if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2) return false;
    const float d1 = CrossZ(a2 - a1, b1 - a1);
    const float d2 = CrossZ(a2 - a1, b2 - a1);
    // A zero counts as not negative, so collinear segments, with both values 0, never cross.
    if ((d1 < 0) == (d2 < 0)) return false;
    const float e1 = (a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y);
    const float e2 = (a2.y - b1.y) * (b2.x - b1.x) - (a2.x - b1.x) * (b2.y - b1.y);
    if ((e1 < 0) == (e2 < 0)) return false;
    // The signs differ, so the divisor is not 0. For (0, 0)-(4, 0) and (1, -1)-(1, 1), e1 is 2 and
    // e2 is -6, so t is 2 / 8 = 0.25 and the point is (1, 0).
    const float t = std::abs(e1) / std::abs(e2 - e1);
    point = a1 + (a2 - a1) * t;
    return true;
}

bool Geometry::IntersectSegmentWithPath(const Vector2& from, const Vector2& to, const Path* path, Vector2& point,
                                        std::vector<int>* edge, bool closed) {
    point = Vector2{0.0f, 0.0f};
    if (path == nullptr || path->size() < 2) return false;
    const std::size_t n = path->size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = i + 1;
        if (j == n) {
            if (!closed) break;
            j = 0;
        }
        if (IntersectSegments(from, to, (*path)[i], (*path)[j], point)) {
            if (edge != nullptr) {
                // The indices are added to what the list already holds; the closing edge of a
                // four-point path adds 3 and 0.
                edge->push_back(static_cast<int>(i));
                edge->push_back(static_cast<int>(i + 1 < n ? i + 1 : 0));
            }
            return true;
        }
    }
    return false;
}

bool Geometry::IntersectSegmentWithPath(const Vector2 (&segment)[2], const Path* path, Vector2& point, bool closed) {
    return IntersectSegmentWithPath(segment[0], segment[1], path, point, nullptr, closed);
}

int Geometry::FindNearestPointIndex(const Path& points, const Vector3& point) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - point.x;
        const float dy = points[i].y - point.y;
        const float d = dx * dx + dy * dy;
        // Squared distances order the points as the real ones do, and z is ignored.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Geometry::Path Geometry::CreateRectangle(float w, float h, const Vector2& c) {
    return Path{{c.x - w / 2, c.y - h / 2}, {c.x - w / 2, c.y + h / 2}, {c.x + w / 2, c.y + h / 2},
                {c.x + w / 2, c.y - h / 2}};
}

Vector3 Geometry::ClampToRectangle(const Vector3& point, float w, float h, const Vector2& c) {
    Vector3 result = point;
    const auto clamp = [](float v, float lo, float hi) {
        if (v < lo) v = lo;
        if (v > hi) v = hi;
        return v;
    };
    result.x = clamp(point.x, c.x - w / 2, c.x + w / 2);
    result.y = clamp(point.y, c.y - h / 2, c.y + h / 2);
    return result;
}

float Triangulator::SignedArea(const std::vector<Vector2>& polygon) {
    float sum = 0.0f;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // For (0, 0), (2, 0), (2, 2), (0, 2) the terms add up to 8, giving an area of 4;
        // CreateRectangle's order gives a negative one.
        sum += polygon[j].x * polygon[i].y - polygon[j].y * polygon[i].x;
    }
    return sum * 0.5f;
}

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper
