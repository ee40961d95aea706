/*
 * Converts float paths to Clipper's integer grid, runs one boolean operation there and converts
 * the result back; the area functions work on the float paths directly.
 */
#include "engine/geometry/PolygonClipping.h"

#include <clipper.hpp>

#include <cmath>

namespace engine::geometry {

namespace {

// Rounds to the nearest grid step: 1.23456 becomes 12346 and returns from FromClipper as 1.2346.
// Points closer than a step can therefore merge.
ClipperLib::Paths ToClipper(const Paths2D& paths) {
    ClipperLib::Paths out;
    out.reserve(paths.size());
    for (const Path2D& path : paths) {
        if (path.size() < 3) continue;
        ClipperLib::Path p;
        p.reserve(path.size());
        for (const Vector2& v : path)
            p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(v.x) * kClipScale)),
                           static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(v.y) * kClipScale)));
        out.push_back(std::move(p));
    }
    return out;
}

Paths2D FromClipper(const ClipperLib::Paths& paths) {
    Paths2D out;
    out.reserve(paths.size());
    for (const ClipperLib::Path& p : paths) {
        Path2D path;
        path.reserve(p.size());
        for (const ClipperLib::IntPoint& v : p)
            path.emplace_back(static_cast<float>(static_cast<double>(v.X) / kClipScale),
                              static_cast<float>(static_cast<double>(v.Y) / kClipScale));
        out.push_back(std::move(path));
    }
    return out;
}

}  // namespace

Paths2D Clip(const Paths2D& subject, const Paths2D& clip, ClipOperation op) {
    ClipperLib::Clipper clipper;
    ClipperLib::Paths s = ToClipper(subject), c = ToClipper(clip);
    // Empty sets are not added; the operation still runs, so a union with an empty clip goes
    // through the same grid rounding.
    if (!s.empty()) clipper.AddPaths(s, ClipperLib::ptSubject, true);
    if (!c.empty()) clipper.AddPaths(c, ClipperLib::ptClip, true);
    ClipperLib::ClipType type = ClipperLib::ctDifference;
    if (op == ClipOperation::Union) type = ClipperLib::ctUnion;
    if (op == ClipOperation::Intersection) type = ClipperLib::ctIntersection;
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return FromClipper(result);
}

// Shoelace sum in double, with the modulo joining the last point to the first. An empty path gives
// 0.
double SignedArea(const Path2D& path) {
    double area = 0.0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        const Vector2& a = path[i];
        const Vector2& b = path[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area * 0.5;
}

// Clockwise holes count as negative: a 4 x 4 outer path with a 1 x 1 hole gives 15.
double Area(const Paths2D& paths) {
    double area = 0.0;
    for (const Path2D& p : paths) area += SignedArea(p);
    return area;
}

}  // namespace engine::geometry
