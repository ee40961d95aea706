#pragma once
// Measuring and converting the vertices of a line renderer.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace Codes::Levels::Common::Utils {

struct LineRendererUtility {
    // Sum of the straight distances between consecutive stored vertices (the renderer's own
    // space); 0 below two vertices.
    static float GetTotalLength(const engine::LineRenderer& line);
    static float GetTotalLength(const std::vector<engine::Vector3>& points);
    // Each stored vertex plus the renderer object's world position when it draws in its own
    // space (a translation only: rotation and scale are not applied), as stored otherwise.
    static std::vector<engine::Vector3> GetWorldPositions(const engine::LineRenderer& line);
};

}  // namespace Codes::Levels::Common::Utils
