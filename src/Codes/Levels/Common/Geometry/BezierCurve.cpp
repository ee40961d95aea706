/*
 * Evaluates the curve straight from the cubic weights, without subdivision or cached state, so a
 * changed control point counts at the next call.
 */
#include "Codes/Levels/Common/Geometry/BezierCurve.h"

#include <algorithm>
#include <stdexcept>

BezierCurve::BezierCurve() : Points(std::make_shared<std::vector<engine::Vector3>>(4, engine::Vector3::zero())) {}

// Null is refused here because the readers dereference Points unchecked.
BezierCurve::BezierCurve(std::shared_ptr<std::vector<engine::Vector3>> points) : Points(std::move(points)) {
    if (!Points) throw std::invalid_argument("BezierCurve: no control points");
}

engine::Vector3 BezierCurve::GetPoint(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    const std::vector<engine::Vector3>& p = *Points;
    // The weights add up to 1: t = 0.5 gives 0.125, 0.375, 0.375 and 0.125.
    return p.at(0) * (u * u * u) + p.at(1) * (3.0f * u * u * t) + p.at(2) * (3.0f * u * t * t) + p.at(3) * (t * t * t);
}
