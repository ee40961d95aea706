#pragma once
// A path placed in a scene: a polyline or a chain of cubic Bézier segments through points in
// its object's local space, with its length and the position at a parameter from 0 (start) to
// 1 (end). The parameter is arc-length normalised: equal steps of it cover equal distances, so
// something moved along it at length / seconds flies at that speed.
//
// Bézier points run anchor, control, control, anchor, control, control, anchor...: 3n + 1
// points make n segments. Points past the last whole segment are not used (said once at
// Warning level). Lengths are measured in world space on `samplesPerSegment` straight pieces
// per segment, again whenever the points or the object's placement change.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CurvePathKind { Polyline, Bezier };

class CurvePath : public Component {
public:
    ENGINE_TYPE_NAME(CurvePath)

    void SetPoints(std::vector<Vector3> localPoints, CurvePathKind kind = CurvePathKind::Polyline);
    const std::vector<Vector3>& points() const { return points_; }
    CurvePathKind kind() const { return kind_; }
    // Straight pieces each Bézier segment is measured on (at least 1); a polyline needs none.
    void SetSamplesPerSegment(int samples);
    int samplesPerSegment() const { return samples_; }
    // Whole segments in use (0 with fewer than two points, or fewer than four for Bézier).
    int SegmentCount() const;

    // Length along the path in world units.
    float Length() const;
    // World position at arc-length fraction `t` (clamped to 0..1). Without a segment: the
    // first point, or the object's position when there is none.
    Vector3 PositionAt(float t) const;
    // The point of segment `segment` at its own curve parameter `u` (0..1), in local space.
    Vector3 LocalPointOnSegment(int segment, float u) const;

private:
    void Measure() const;

    std::vector<Vector3> points_;
    CurvePathKind kind_ = CurvePathKind::Polyline;
    int samples_ = 32;
    bool warnedExtra_ = false;
    // Measured world samples: positions and the length from the start at each.
    mutable std::vector<Vector3> worldSamples_;
    mutable std::vector<float> lengths_;
    mutable bool measured_ = false;
    mutable uint64_t measuredPlacement_ = 0;
};

}  // namespace engine
