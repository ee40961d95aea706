/*
 * Keeps a virtual camera inside a collider's outline in x and y: it insets the outline by half the
 * view, then moves the camera to the nearest point of what is left. At the Body stage the callback
 * rebuilds the outline in world space, swaps in the convex hull when a view must fit a concave
 * shape, and passes both to ConfineToConvex, which looks for a smaller view if the full one does
 * not fit. The convex helpers depend on counter-clockwise order, which ReadShape and ConvexHull
 * establish. The member vectors are work buffers, refilled before use.
 */
#include "engine/camera/CameraConfiner2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A distance in world units when clipping; IsConvex scales it by edge length and InsideConvex
// squares it to compare with an area.
constexpr float kEps = 1e-4f;

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise order and negative for clockwise. The square (0,0),
// (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, halved to 4.
float SignedArea(const std::vector<Vector2>& poly) {
    float area = 0.0f;
    for (size_t i = 0, n = poly.size(); i < n; ++i) area += Cross(poly[i], poly[(i + 1) % n]);
    return area * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& ccw) {
    size_t n = ccw.size();
    if (n < 4) return true;
    for (size_t i = 0; i < n; ++i) {
        Vector2 e1 = ccw[(i + 1) % n] - ccw[i];
        Vector2 e2 = ccw[(i + 2) % n] - ccw[(i + 1) % n];
        // A right turn means a dent. The tolerance grows with the two edges, so rounding at an
        // almost straight corner does not make the outline count as concave.
        if (Cross(e1, e2) < -kEps * (e1.magnitude() + e2.magnitude())) return false;
    }
    return true;
}

// Counter-clockwise hull without collinear points (monotone chain).
void ConvexHull(std::vector<Vector2> points, std::vector<Vector2>& out) {
    out.clear();
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3) {
        out = points;
        return;
    }
    // Room for the lower and upper chains together; k counts the entries in use.
    out.resize(points.size() * 2);
    size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(out[k - 1] - out[k - 2], p - out[k - 2]) <= 0.0f) --k;
        out[k++] = p;
    }
    // The first pass uses the second last point, because the last one already ends the lower
    // chain. `lower` stops the pops from eating into that chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        const Vector2& p = points[i];
        while (k >= lower && Cross(out[k - 1] - out[k - 2], p - out[k - 2]) <= 0.0f) --k;
        out[k++] = p;
    }
    // The upper chain ends on the starting point again, so the repeat is dropped.
    out.resize(k - 1);
}

// Keeps the part of the convex polygon `poly` where n·x <= d.
void ClipHalfPlane(const std::vector<Vector2>& poly, const Vector2& n, float d, std::vector<Vector2>& out) {
    out.clear();
    size_t count = poly.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % count];
        // Signed distances from the border, positive outside; they are true distances only while n
        // has unit length.
        float da = Vector2::Dot(n, a) - d, db = Vector2::Dot(n, b) - d;
        // The tolerance lets a region squeezed to a line or a point survive, as when the view is
        // exactly as wide as the shape.
        bool aIn = da <= kEps, bIn = db <= kEps;
        if (aIn) out.push_back(a);
        if (aIn != bIn && std::fabs(da - db) > 0.0f) {
            // Where the edge crosses the border: with da = -1 and db = 3, t = -1 / -4 = 0.25, a
            // quarter of the way from a to b.
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
}

// The convex region where the centre of a view of half extents (hw, hh) fits in `outline`.
bool Erode(const std::vector<Vector2>& outline, float hw, float hh, std::vector<Vector2>& region,
           std::vector<Vector2>& scratch) {
    region = outline;
    size_t n = outline.size();
    // A point or a segment has no interior, so only a view of practically no size fits it.
    if (n < 3) return !region.empty() && hw <= kEps && hh <= kEps;
    for (size_t i = 0; i < n && !region.empty(); ++i) {
        Vector2 edge = outline[(i + 1) % n] - outline[i];
        float len = edge.magnitude();
        // Repeated points give an edge without a direction; dividing by its length would spoil the
        // normal.
        if (len <= 0.0f) continue;
        Vector2 normal(edge.y / len, -edge.x / len);  // outward for a counter-clockwise outline
        // Moves the edge inward by the view's reach along the normal. For a right edge at x = 5
        // and hw = 2, the normal is (1, 0) and d = 5 - 2 = 3, so the centre may go no further than
        // x = 3.
        float d = Vector2::Dot(normal, outline[i]) - (std::fabs(normal.x) * hw + std::fabs(normal.y) * hh);
        ClipHalfPlane(region, normal, d, scratch);
        region.swap(scratch);
    }
    return !region.empty();
}

Vector2 ClosestOnSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Needs at least one point. On a tie the earlier edge wins, since only a strictly shorter distance
// replaces the best.
Vector2 ClosestOnBoundary(const std::vector<Vector2>& poly, const Vector2& p) {
    if (poly.size() == 1) return poly[0];
    Vector2 best = poly[0];
    float bestDistance = (best - p).sqrMagnitude();
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vector2 c = ClosestOnSegment(poly[i], poly[(i + 1) % n], p);
        float dist = (c - p).sqrMagnitude();
        if (dist < bestDistance) {
            best = c;
            bestDistance = dist;
        }
    }
    return best;
}

bool InsideConvex(const std::vector<Vector2>& ccw, const Vector2& p) {
    size_t n = ccw.size();
    // A region collapsed to a line counts as having no inside. The cross products alone would
    // accept points on that line beyond its ends; this way ClampInto projects them onto the
    // region.
    if (n < 3 || SignedArea(ccw) <= kEps * kEps) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[(i + 1) % n] - ccw[i], p - ccw[i]) < 0.0f) return false;
    return true;
}

// Crossing rule; for simple polygons of either winding.
bool InsidePolygon(const std::vector<Vector2>& poly, const Vector2& p) {
    bool inside = false;
    for (size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        // Comparing both ends with the same strict test skips horizontal edges, which would divide
        // by zero, and counts a vertex shared by two edges just once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector2 ClampInto(const std::vector<Vector2>& region, const Vector2& p) {
    return InsideConvex(region, p) ? p : ClosestOnBoundary(region, p);
}
}  // namespace

Vector2 CameraConfiner2D::ConfineToConvex(const std::vector<Vector2>& outline, const Vector2& halfSize,
                                          const Vector2& point, std::vector<Vector2>& region,
                                          std::vector<Vector2>& scratch) {
    if (outline.empty()) return point;
    float hw = std::max(0.0f, halfSize.x), hh = std::max(0.0f, halfSize.y);
    if (Erode(outline, hw, hh, region, scratch)) return ClampInto(region, point);
    // The view is larger than the shape in some direction: shrink the view along the axis (or
    // axes) that do not fit, as little as needed, so the camera keeps to the middle there.
    float sx = 1.0f, sy = 1.0f;
    float* shrink;
    // Tests each axis with the other set to zero: if the height fits alone, the width gives way,
    // and the reverse. `shrink` only marks that axis; null scales both together.
    if (Erode(outline, 0.0f, hh, region, scratch)) {
        shrink = &sx;
    } else if (Erode(outline, hw, 0.0f, region, scratch)) {
        shrink = &sy;
    } else {
        shrink = nullptr;
    }
    float lo = 0.0f, hi = 1.0f;
    // Bisects for the largest scale that fits. With a shape 10 wide and hw = 8 it closes in on
    // about 0.625, as 8 × 0.625 = 5, which leaves a region close to the middle line.
    for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (lo + hi);
        float x = shrink == &sy ? hw : hw * mid;
        float y = shrink == &sx ? hh : hh * mid;
        if (Erode(outline, x, y, region, scratch))
            lo = mid;
        else
            hi = mid;
    }
    float x = shrink == &sy ? hw : hw * lo;
    float y = shrink == &sx ? hh : hh * lo;
    // The last trial may have been one that failed, so the region is built again for `lo`. If even
    // that does not fit, the point is returned unchanged.
    if (!Erode(outline, x, y, region, scratch)) return point;
    return ClampInto(region, point);
}

bool CameraConfiner2D::ReadShape() {
    Collider2D* shape = shape_.get();
    outline_.clear();
    if (!shape) return false;
    const Transform& t = shape->transform();
    Vector2 offset = shape->offset();
    auto add = [&](const Vector2& local) {
        // The offset is added in local space, so the transform rotates and scales it along with
        // the shape.
        Vector3 world = t.TransformPoint(Vector3(local.x + offset.x, local.y + offset.y, 0.0f));
        outline_.push_back({world.x, world.y});
    };
    if (auto* box = dynamic_cast<BoxCollider2D*>(shape)) {
        Vector2 h = box->size() * 0.5f;
        add({-h.x, -h.y});
        add({h.x, -h.y});
        add({h.x, h.y});
        add({-h.x, h.y});
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(shape); polygon && polygon->pathCount() > 0) {
        for (const Vector2& p : polygon->points()) add(p);
    } else {
        if (!warnedType_) {
            warnedType_ = true;
            Log::Warning("CameraConfiner2D on " + gameObject().name() + ": " + shape->TypeName() +
                         " is not a box or polygon collider; the camera is not confined");
        }
        return false;
    }
    if (outline_.size() < 3) return false;
    // A clockwise path or a mirroring transform gives a negative area; the edge normals in Erode
    // would then point inward.
    if (SignedArea(outline_) < 0.0f) std::reverse(outline_.begin(), outline_.end());
    return true;
}

void CameraConfiner2D::PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) {
    if (stage != CameraStage::Body) return;
    // Reset after the stage check, so callbacks for other stages keep the Body result.
    displaced_ = false;
    if (!ReadShape()) return;
    Vector2 point(state.rawPosition.x, state.rawPosition.y);
    Vector2 confined;
    bool convex = IsConvex(outline_);
    bool fitView = confineScreenEdges_ && state.lens.orthographic;
    if (!fitView && !convex) {
        confined = InsidePolygon(outline_, point) ? point : ClosestOnBoundary(outline_, point);
    } else {
        const std::vector<Vector2>* outline = &outline_;
        if (!convex) {
            if (!warnedConcave_) {
                warnedConcave_ = true;
                Log::Warning("CameraConfiner2D on " + gameObject().name() +
                             ": the bounding shape is concave; the view is kept inside its convex hull");
            }
            ConvexHull(outline_, hull_);
            outline = &hull_;
        }
        // orthographicSize is half the view's height: size 5 at aspect 1.6 gives half extents (8,
        // 5). A zero half size confines the position alone.
        Vector2 half = fitView ? Vector2(state.lens.orthographicSize * state.lens.aspect, state.lens.orthographicSize)
                               : Vector2::zero();
        confined = ConfineToConvex(*outline, half, point, region_, scratch_);
    }
    // An exact comparison works because a point already inside comes back unaltered. z is left
    // alone.
    if (confined.x != point.x || confined.y != point.y) {
        displaced_ = true;
        state.rawPosition.x = confined.x;
        state.rawPosition.y = confined.y;
    }
}

}  // namespace engine
