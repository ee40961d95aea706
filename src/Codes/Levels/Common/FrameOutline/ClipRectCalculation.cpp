#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

using engine::Vector3;

namespace {

bool SameXY(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool ClipRectCalculation::ApproximatelyEqual(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 9.9999994e-11f;
}

std::vector<Vector3> ClipRectCalculation::RemoveNearDuplicates(const std::vector<Vector3>& points) {
    std::vector<Vector3> kept;
    kept.reserve(points.size());
    for (const Vector3& p : points) {
        bool seen = std::any_of(kept.begin(), kept.end(), [&](const Vector3& k) { return ApproximatelyEqual(k, p); });
        if (!seen) kept.push_back(p);
    }
    return kept;
}

Vector3 ClipRectCalculation::GetTheta(const Vector3& point) {
    const float x = point.x, y = point.y;
    float angle = 0.0f;
    if (x == 0.0f && y > 0.0f) angle = 90.0f;
    else if (x == 0.0f && y < 0.0f) angle = 270.0f;
    else if (x > 0.0f && y == 0.0f) angle = 0.0f;
    else if (x < 0.0f && y == 0.0f) angle = 180.0f;
    else if (x == 0.0f && y == 0.0f) engine::Log::Info("x and y are both 0, cannot get theta!");
    else {
        angle = std::atan(y / x) * 57.29578f;
        if (x < 0.0f) angle += 180.0f;
        else if (y < 0.0f) angle += 360.0f;
    }
    return {x, y, angle};
}

void ClipRectCalculation::SetWhole() { SetCorners({bottomRightCorner, topRightCorner, topLeftCorner, bottomLeftCorner}); }

void ClipRectCalculation::SetCorners(std::initializer_list<Vector3> points) {
    // assign() reuses the list's capacity (the whole rectangle's four corners fit after a first cut).
    corners.assign(points.begin(), points.end());
}

const std::vector<Vector3>& ClipRectCalculation::CalculateCorners(float width, float height, float slope, float offset) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    bottomLeftCorner = {-hw, -hh, 0.0f};
    topLeftCorner = {-hw, hh, 0.0f};
    topRightCorner = {hw, hh, 0.0f};
    bottomRightCorner = {hw, -hh, 0.0f};
    topIntersection = {slope * hh + offset, hh, 0.0f};
    bottomIntersection = {offset - slope * hh, -hh, 0.0f};
    // Room for the most points a calculation lists, taken once.
    if (corners.capacity() < 6) corners.reserve(6);
    if (sortedPoints.capacity() < 6) sortedPoints.reserve(6);
    corners.clear();

    if (slope != 0.0f) {
        // A crossing beyond a side of the rectangle slides along the line onto that side.
        if (topIntersection.x > hw) topIntersection = {hw, (hw - offset) / slope, 0.0f};
        else if (topIntersection.x < -hw) topIntersection = {-hw, (-hw - offset) / slope, 0.0f};
        if (bottomIntersection.x > hw) bottomIntersection = {hw, (hw - offset) / slope, 0.0f};
        if (bottomIntersection.x < -hw) bottomIntersection = {-hw, (-hw - offset) / slope, 0.0f};
        // A crossing within a rounding error of a corner is that corner: the cut then lists it
        // once, and a line through a corner alone leaves the whole rectangle on one side.
        for (Vector3* crossing : {&topIntersection, &bottomIntersection})
            for (const Vector3& corner : {bottomLeftCorner, topLeftCorner, topRightCorner, bottomRightCorner})
                if (ApproximatelyEqual(*crossing, corner)) *crossing = corner;

        if (!ApproximatelyEqual(topIntersection, bottomIntersection)) {
            ClipCornersByLine();
        } else if (topIntersection.x >= hw) {
            // The rectangle lies wholly left of the line.
            if (!clipLeft) SetWhole();
        } else if (topIntersection.x <= -hw) {
            // Wholly right of it.
            if (clipLeft) SetWhole();
        } else {
            ClipCornersByLine();
        }
    } else if (clipLeft) {
        if (offset <= -hw) SetWhole();
        else if (offset < hw) SetCorners({bottomRightCorner, topRightCorner, topIntersection, bottomIntersection});
    } else {
        if (offset >= hw) SetWhole();
        else if (offset > -hw) SetCorners({bottomIntersection, topIntersection, topLeftCorner, bottomLeftCorner});
    }
    return corners;
}

void ClipRectCalculation::SortPointsByTheta() {
    std::array<Vector3, 6> points = {GetTheta(bottomLeftCorner), GetTheta(topLeftCorner),   GetTheta(topRightCorner),
                                     GetTheta(bottomRightCorner), GetTheta(topIntersection), GetTheta(bottomIntersection)};
    // A stable insertion sort (equal angles keep their order, as std::stable_sort keeps them)
    // that needs no buffer of its own.
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 p = points[i];
        size_t j = i;
        for (; j > 0 && CompareByZ(p, points[j - 1]); --j) points[j] = points[j - 1];
        points[j] = p;
    }
    sortedPoints.clear();
    for (Vector3 p : points) {
        p.z = 0.0f;
        bool duplicate = std::any_of(sortedPoints.begin(), sortedPoints.end(), [&](const Vector3& k) {
            return k.x == p.x && k.y == p.y && k.z == p.z;
        });
        if (!duplicate) sortedPoints.push_back(p);
    }
}

void ClipRectCalculation::ClipCornersByLine() {
    SortPointsByTheta();
    int topIndex = 0, bottomIndex = 0;
    for (int i = 0; i < static_cast<int>(sortedPoints.size()); ++i) {
        if (SameXY(sortedPoints[static_cast<size_t>(i)], topIntersection)) topIndex = i;
        if (SameXY(sortedPoints[static_cast<size_t>(i)], bottomIntersection)) bottomIndex = i;
    }
    // Counter-clockwise from the bottom crossing to the top one runs along the boundary right of
    // the line; from the top crossing to the bottom one along the boundary left of it.
    const int from = clipLeft ? bottomIndex : topIndex;
    const int to = clipLeft ? topIndex : bottomIndex;
    corners.clear();
    if (from < to) {
        for (int i = from; i <= to; ++i) corners.push_back(sortedPoints[static_cast<size_t>(i)]);
    } else {
        for (int i = from; i < static_cast<int>(sortedPoints.size()); ++i) corners.push_back(sortedPoints[static_cast<size_t>(i)]);
        for (int i = 0; i <= to; ++i) corners.push_back(sortedPoints[static_cast<size_t>(i)]);
    }
}
