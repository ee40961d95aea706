#pragma once
// FrameOutlineControl: the outline of one manga panel, the polygon its ClipRectCalculation
// leaves of the frame rectangle, drawn by a list of line renderers placed in the scene (their
// look is theirs; this sets only their points). Line renderer i draws the edge from corner i
// to corner i + 1, the last one back to corner 0; the renderers beyond the corner count get no
// points. The corners are in the frame's local space.
#include <vector>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

class FrameOutlineControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FrameOutlineControl)

    // Scene references.
    engine::Ref<ClipRectCalculation> _clipRectCalculation;
    // At least five: the most corners a panel has.
    std::vector<engine::Ref<engine::LineRenderer>> _lineRenderers;

    // The outline of the part of a width x height rectangle on this panel's side of the line
    // x = offset + tilt * y. More than five corners logs at Warning "Warning! Corners is above 5.Only
    // change tilt to 0 when clip is 0 or 1 may cause this! Tried to remove duplicates corner."
    // and drops the near duplicates first. Corners beyond the list of renderers are a scene
    // fault: they are not drawn, and an error says so once.
    void DrawFrameOutline(float width, float height, float tilt, float offset);

private:
    bool reportedShortList_ = false;
};
