/*
 * Finds points on a tween path by distance travelled. Build must run first: it stores the points,
 * then walks the segments and records each one's start distance and a table of lengths at even
 * curve parameters. PointAt picks the segment through PointIndexAt, turns the remaining distance
 * into a curve parameter with that table, and evaluates the curve itself there.
 */
#include "engine/tween/PathGeometry.h"

#include <algorithm>

namespace engine {

void PathGeometry::Build(std::vector<Vector3> points, PathType type, bool closed, int resolution) {
    points_ = std::move(points);
    type_ = type;
    closed_ = closed && points_.size() > 1;
    resolution_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    segmentStart_.clear();
    samples_.clear();
    int n = static_cast<int>(points_.size());
    int segments = n < 2 ? 0 : (closed_ ? n : n - 1);
    double total = 0;
    for (int s = 0; s < segments; ++s) {
        segmentStart_.push_back(total);
        std::vector<double> lengths(resolution_ + 1, 0.0);
        Vector3 prev = Evaluate(s, 0.0f);
        double along = 0;
        for (int k = 1; k <= resolution_; ++k) {
            Vector3 p = Evaluate(s, static_cast<float>(k) / resolution_);
            along += Vector3::Distance(prev, p);
            lengths[k] = along;
            prev = p;
        }
        samples_.push_back(std::move(lengths));
        total += along;
    }
    // The closing entry is the whole length, pushed even without segments. Three points on a
    // closed path leave four entries, and SegmentCount() relies on that extra one.
    segmentStart_.push_back(total);
}

Vector3 PathGeometry::Control(int index) const {
    int n = static_cast<int>(points_.size());
    // The second modulo handles -1, which % leaves negative: with 4 points it becomes 3.
    if (closed_) return points_[((index % n) + n) % n];
    // An open path has no neighbour beyond its ends, so one is mirrored through the end point.
    // This needs at least two points, which holds while a segment exists.
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index >= n) return points_[n - 1] * 2.0f - points_[n - 2];
    return points_[index];
}

Vector3 PathGeometry::Evaluate(int segment, float t) const {
    Vector3 p1 = Control(segment);
    Vector3 p2 = Control(segment + 1);
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    Vector3 p0 = Control(segment - 1);
    Vector3 p3 = Control(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

int PathGeometry::PointIndexAt(double distance) const {
    int segments = SegmentCount();
    if (segments <= 0) return 0;
    if (distance >= Length()) return segments;
    if (distance <= 0) return 0;
    // The total is left out of the search. With starts 0 and 4 and a length of 10, distance 4
    // gives index 1: a point counts as passed once it is reached.
    auto it = std::upper_bound(segmentStart_.begin(), segmentStart_.end() - 1, distance);
    return static_cast<int>(it - segmentStart_.begin()) - 1;
}

Vector3 PathGeometry::PointAt(double distance) const {
    if (points_.empty()) return Vector3::zero();
    int segments = SegmentCount();
    if (segments <= 0) return points_[0];
    if (distance <= 0) return points_[0];
    if (distance >= Length()) return closed_ ? points_[0] : points_.back();
    int s = std::clamp(PointIndexAt(distance), 0, segments - 1);
    double local = distance - segmentStart_[s];
    const auto& lengths = samples_[s];
    if (lengths.back() <= 0) return Evaluate(s, 0.0f);
    auto it = std::upper_bound(lengths.begin(), lengths.end(), local);
    // The clamp keeps k + 1 inside the table when rounding puts `local` at or past the last
    // length.
    int k = std::clamp(static_cast<int>(it - lengths.begin()) - 1, 0, resolution_ - 1);
    double span = lengths[k + 1] - lengths[k];
    double f = span > 0 ? (local - lengths[k]) / span : 0.0;
    // With lengths 0, 1, 3, 6, 10 and local = 2, k is 1 and f is 0.5, so t = 1.5 / 4 = 0.375.
    float t = static_cast<float>((k + std::clamp(f, 0.0, 1.0)) / resolution_);
    return Evaluate(s, t);
}

}  // namespace engine
