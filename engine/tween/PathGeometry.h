#pragma once
// The geometry of a tween path: straight or Catmull-Rom segments through points, measured so
// that a point can be found by its distance along the path.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class PathGeometry {
public:
    // `points` in order; `closed` adds a segment from the last point back to the first.
    // Curved segments are measured with `resolution` samples each (at least 1).
    void Build(std::vector<Vector3> points, PathType type, bool closed, int resolution);

    const std::vector<Vector3>& points() const { return points_; }
    double Length() const { return segmentStart_.empty() ? 0.0 : segmentStart_.back(); }
    int SegmentCount() const { return static_cast<int>(segmentStart_.size()) - 1; }

    // The point `distance` along the path (clamped to the path).
    Vector3 PointAt(double distance) const;
    // The index of the last point passed at `distance`: 0 at the start, SegmentCount() at the end.
    int PointIndexAt(double distance) const;

private:
    Vector3 Evaluate(int segment, float t) const;
    Vector3 Control(int index) const;

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    int resolution_ = 1;
    // Length along the path at the start of each segment, then the whole length.
    std::vector<double> segmentStart_;
    // Per segment, the length from its start at each of its resolution_ + 1 samples.
    std::vector<std::vector<double>> samples_;
};

}  // namespace engine
