#pragma once
// Boolean operations on polygons (difference, union, intersection) over Clipper. Polygons are
// closed paths of points in world units; a set of paths is read with the even-odd rule (a point
// is inside when a ray from it crosses the paths an odd number of times), so a path inside another
// is a hole. Clipper works on integers: points are scaled by `kClipScale` (1/10000 of a unit) and
// rounded, and the results scaled back, so results are exact to that grid.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::geometry {

using Path2D = std::vector<Vector2>;
using Paths2D = std::vector<Path2D>;

// Integer units per world unit inside the clipper.
constexpr double kClipScale = 10000.0;

enum class ClipOperation { Difference, Union, Intersection };

// `subject` op `clip`, both read even-odd. The result's outer paths run counter-clockwise, its
// holes clockwise; paths with fewer than 3 points are ignored on input.
Paths2D Clip(const Paths2D& subject, const Paths2D& clip, ClipOperation op);
inline Paths2D Difference(const Paths2D& subject, const Paths2D& clip) {
    return Clip(subject, clip, ClipOperation::Difference);
}
inline Paths2D Union(const Paths2D& subject, const Paths2D& clip) { return Clip(subject, clip, ClipOperation::Union); }
inline Paths2D Intersection(const Paths2D& subject, const Paths2D& clip) {
    return Clip(subject, clip, ClipOperation::Intersection);
}

// Signed area of a closed path (positive counter-clockwise) and the even-odd area of a set
// whose paths do not cross (outer paths counter-clockwise, holes clockwise, as Clip returns them).
double SignedArea(const Path2D& path);
double Area(const Paths2D& paths);

}  // namespace engine::geometry
