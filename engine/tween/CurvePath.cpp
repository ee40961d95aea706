/*
 * Turns a list of local points into world positions spread evenly by distance. Setters only store
 * their input and drop the cache. A query for length or position first goes through Measure, which
 * samples the segments in order, moves each sample to world space and keeps running lengths beside
 * them. PositionAt then searches those lengths and blends two neighbouring samples, so its result
 * lies on the measured chords and not on the exact curve.
 */
#include "engine/tween/CurvePath.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void CurvePath::SetPoints(std::vector<Vector3> localPoints, CurvePathKind kind) {
    points_ = std::move(localPoints);
    kind_ = kind;
    measured_ = false;
    // Six Bézier points give (6 - 1) % 3 = 2, so one segment is made and two points are left over.
    // The flag is never reset, so later calls stay silent. Points and kind must be stored by now
    // because SegmentCount() reads both.
    if (kind_ == CurvePathKind::Bezier && points_.size() >= 4 && (points_.size() - 1) % 3 != 0 && !warnedExtra_) {
        warnedExtra_ = true;
        Log::Warning("CurvePath on \"" + gameObject().name() + "\": " + std::to_string(points_.size()) +
                     " Bézier points make " + std::to_string(SegmentCount()) +
                     " whole segments; the points after the last one are not used");
    }
}

void CurvePath::SetSamplesPerSegment(int samples) {
    samples_ = std::max(1, samples);
    measured_ = false;
}

int CurvePath::SegmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (kind_ == CurvePathKind::Polyline) return n < 2 ? 0 : n - 1;
    return n < 4 ? 0 : (n - 1) / 3;
}

Vector3 CurvePath::LocalPointOnSegment(int segment, float u) const {
    const int segments = SegmentCount();
    if (segments <= 0) return points_.empty() ? Vector3::zero() : points_.front();
    segment = std::clamp(segment, 0, segments - 1);
    u = std::clamp(u, 0.0f, 1.0f);
    if (kind_ == CurvePathKind::Polyline) {
        return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], u);
    }
    const Vector3& p0 = points_[segment * 3];
    const Vector3& p1 = points_[segment * 3 + 1];
    const Vector3& p2 = points_[segment * 3 + 2];
    const Vector3& p3 = points_[segment * 3 + 3];
    const float v = 1.0f - u;
    // Cubic Bernstein weights, which sum to 1: at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
}

void CurvePath::Measure() const {
    const Transform& t = transform();
    const uint64_t placement = t.hierarchyVersion();
    // Const queries refill the mutable cache here. It stays valid until a setter clears measured_
    // or the transform's version differs from the stored one. A path without segments is cached
    // too, as two empty arrays.
    if (measured_ && measuredPlacement_ == placement) return;
    measured_ = true;
    measuredPlacement_ = placement;
    worldSamples_.clear();
    lengths_.clear();
    const int segments = SegmentCount();
    if (segments <= 0) return;
    const int pieces = kind_ == CurvePathKind::Polyline ? 1 : samples_;
    worldSamples_.reserve(static_cast<size_t>(segments * pieces + 1));
    lengths_.reserve(worldSamples_.capacity());
    worldSamples_.push_back(t.TransformPoint(LocalPointOnSegment(0, 0.0f)));
    lengths_.push_back(0.0f);
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= pieces; ++k) {
            Vector3 p = t.TransformPoint(LocalPointOnSegment(s, static_cast<float>(k) / pieces));
            // The length must be added before the sample, since worldSamples_.back() still has to
            // be the previous point.
            lengths_.push_back(lengths_.back() + Vector3::Distance(worldSamples_.back(), p));
            worldSamples_.push_back(p);
        }
    }
}

float CurvePath::Length() const {
    Measure();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

Vector3 CurvePath::PositionAt(float t) const {
    Measure();
    if (worldSamples_.empty()) {
        return points_.empty() ? transform().position() : transform().TransformPoint(points_.front());
    }
    const float total = lengths_.back();
    if (total <= 0.0f) return worldSamples_.front();
    const float along = std::clamp(t, 0.0f, 1.0f) * total;
    // Finds the first sample farther than `along`. With lengths 0, 3, 10 and t = 0.5, along is 5,
    // hi is 2, lo is 1 and f is 2/7. At t = 1 nothing is farther, so hi is held at the last sample
    // and f becomes 1.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), along);
    const size_t hi = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
    if (hi == 0) return worldSamples_.front();
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float f = span > 0.0f ? (along - lengths_[lo]) / span : 0.0f;
    return Vector3::LerpUnclamped(worldSamples_[lo], worldSamples_[hi], f);
}

}  // namespace engine
