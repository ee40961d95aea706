/*
 * Measures a polyline, given as a line renderer or as plain points, and moves a renderer's
 * vertices into world coordinates by one common offset.
 */
#include "Codes/Levels/Common/Utils/LineRendererUtility.h"

#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Utils {

float LineRendererUtility::GetTotalLength(const engine::LineRenderer& line) {
    float total = 0.0f;
    for (int i = 0; i + 1 < line.positionCount(); ++i)
        total += engine::Vector3::Distance(line.GetPosition(i), line.GetPosition(i + 1));
    return total;
}

float LineRendererUtility::GetTotalLength(const std::vector<engine::Vector3>& points) {
    float total = 0.0f;
    // The size is unsigned, so the bound is written as i + 1 < size(): size() - 1 would wrap to a
    // huge number on an empty list. Points (0,0,0), (3,4,0), (3,4,2) give 5 + 2 = 7.
    for (size_t i = 0; i + 1 < points.size(); ++i) total += engine::Vector3::Distance(points[i], points[i + 1]);
    return total;
}

std::vector<engine::Vector3> LineRendererUtility::GetWorldPositions(const engine::LineRenderer& line) {
    const engine::Vector3 offset = line.useWorldSpace() ? engine::Vector3() : line.transform().position();
    std::vector<engine::Vector3> out(static_cast<size_t>(line.positionCount()));
    for (int i = 0; i < line.positionCount(); ++i) out[i] = line.GetPosition(i) + offset;
    return out;
}

}  // namespace Codes::Levels::Common::Utils
