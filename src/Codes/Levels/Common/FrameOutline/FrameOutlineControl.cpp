/*
 * Turns the clipped polygon into line segments, one renderer per edge. DrawFrameOutline asks the
 * calculator for the corners, thins them if there are too many, then rewrites each renderer it
 * has, so no edge of the previous outline lingers. An empty polygon blanks the whole outline.
 */
#include "Codes/Levels/Common/FrameOutline/FrameOutlineControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using engine::Vector3;

void FrameOutlineControl::DrawFrameOutline(float width, float height, float tilt, float offset) {
    if (!_clipRectCalculation) return;
    // Points at the calculator's own list to avoid a copy, and moves to kept only when points are
    // dropped.
    const std::vector<Vector3>* list = &_clipRectCalculation->CalculateCorners(width, height, tilt, offset);
    std::vector<Vector3> kept;
    if (list->size() > 5) {
        engine::Log::Warning(
            "Warning! Corners is above 5.Only change tilt to 0 when clip is 0 or 1 may cause this! Tried to remove "
            "duplicates corner.");
        kept = ClipRectCalculation::RemoveNearDuplicates(*list);
        list = &kept;
    }
    const std::vector<Vector3>& corners = *list;
    const size_t n = corners.size();
    if (n > _lineRenderers.size() && !reportedShortList_) {
        reportedShortList_ = true;
        engine::Log::Error("FrameOutlineControl on '" + gameObject().name() + "': " + std::to_string(n) +
                           " corners but only " + std::to_string(_lineRenderers.size()) +
                           " line renderers; the edges beyond them are not drawn");
    }
    for (size_t i = 0; i < _lineRenderers.size(); ++i) {
        engine::LineRenderer* line = _lineRenderers[i].get();
        if (!line) continue;
        if (i < n) {
            line->SetPositionCount(2);
            line->SetPosition(0, corners[i]);
            // With 4 corners, i = 3 gives (3 + 1) % 4 = 0; n cannot be 0 here because i < n.
            line->SetPosition(1, corners[(i + 1) % n]);
        } else {
            line->SetPositionCount(0);
        }
    }
}
