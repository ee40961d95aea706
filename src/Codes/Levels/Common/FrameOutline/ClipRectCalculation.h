#pragma once
// ClipRectCalculation: the corners of the part of a rectangle that lies on one side of a
// slanted line. The rectangle is x in [-width/2, width/2], y in [-height/2, height/2] (centred
// on the frame's origin); the line is x = offset + slope * y (slope 0: vertical).
//
// The result runs counter-clockwise with z = 0: empty when nothing of the rectangle is on the
// kept side (a line lying on an edge counts as outside), the whole rectangle as bottom-right,
// top-right, top-left, bottom-left, otherwise 3, 4 or 5 corners. A cut is found by sorting the
// four corners and the two crossings of the line by their polar angle and walking from one
// crossing to the other; duplicates are dropped only when exactly equal. A crossing that lies
// within a rounding error (ApproximatelyEqual) of a corner is first put on that corner, so a line
// through a corner gives that corner once (a frame resized with its split at an end passes the
// line through a corner on every frame of the resize); callers still drop near duplicates that
// are left (see RemoveNearDuplicates).
#include <initializer_list>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class ClipRectCalculation : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClipRectCalculation)

    // True keeps the part right of the line (x >= slope * y + offset); false the part left of it.
    bool clipLeft = false;

    // The results of the last calculation.
    std::vector<engine::Vector3> corners;
    engine::Vector3 bottomLeftCorner;
    engine::Vector3 topLeftCorner;
    engine::Vector3 topRightCorner;
    engine::Vector3 bottomRightCorner;
    // Where the line leaves the rectangle at its top and at its bottom.
    engine::Vector3 topIntersection;
    engine::Vector3 bottomIntersection;
    // The candidate points of the last general cut, by polar angle.
    std::vector<engine::Vector3> sortedPoints;

    // `corners` after the calculation (valid until the next one). A steady caller allocates
    // nothing: the lists keep their capacity from one calculation to the next.
    const std::vector<engine::Vector3>& CalculateCorners(float width, float height, float slope, float offset);

    // Squared distance below 9.9999994e-11 (a distance of 0.00001).
    static bool ApproximatelyEqual(const engine::Vector3& a, const engine::Vector3& b);
    // The points in order, each kept only when no point kept before is approximately equal to it.
    static std::vector<engine::Vector3> RemoveNearDuplicates(const std::vector<engine::Vector3>& points);
    // The shared ascending comparison of the corner sort: by z, which holds each point's polar
    // angle in degrees while the points are sorted.
    static bool CompareByZ(const engine::Vector3& a, const engine::Vector3& b) { return a.z < b.z; }
    // (x, y, polar angle in degrees, 0 <= angle < 360). The origin logs
    // "x and y are both 0, cannot get theta!" and takes angle 0.
    static engine::Vector3 GetTheta(const engine::Vector3& point);

private:
    void SetWhole();
    void SetCorners(std::initializer_list<engine::Vector3> points);
    void ClipCornersByLine();
    void SortPointsByTheta();
};
