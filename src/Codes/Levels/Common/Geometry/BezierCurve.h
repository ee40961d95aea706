#pragma once
// BezierCurve: a cubic Bezier curve of four control points. The points are shared with whoever
// made the curve (not copied); a curve made without points has four at the origin. Reading a
// control point the list does not have throws std::out_of_range.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class BezierCurve {
public:
    std::shared_ptr<std::vector<engine::Vector3>> Points;

    BezierCurve();
    explicit BezierCurve(std::shared_ptr<std::vector<engine::Vector3>> points);

    engine::Vector3 StartPosition() const { return Points->at(0); }
    engine::Vector3 EndPosition() const { return Points->at(3); }
    // The point at t clamped to [0, 1]: u^3 P0 + 3 u^2 t P1 + 3 u t^2 P2 + t^3 P3, u = 1 - t.
    engine::Vector3 GetPoint(float t) const;
};
