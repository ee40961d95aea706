#pragma once
// MaskMeshControl: the stencil mask of one manga panel. Each redraw refills its one mesh with the
// polygon its ClipRectCalculation leaves of the rectangle, as a fan of triangles from corner 0
// (each written 0, i + 1, i). The mesh is kept: while the corner count holds, a redraw overwrites
// its vertices in place and allocates nothing (the frames of a moving split); a change of count
// (the line passing a corner) gives it new lists. The object's mesh renderer draws it with a material whose shader
// writes the panel's stencil value (a scene asset; see engine/render/Stencil.h), so the panel's
// content shows only where the mask lies.
//
// Near-duplicate corners (the six-point rounding case of the corner calculation) are dropped
// before meshing, as the outline drops them, so the mask never vanishes where its outline
// still shows.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

class MaskMeshControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(MaskMeshControl)

    // Scene references.
    engine::Ref<ClipRectCalculation> clipRectCalculation;
    engine::Ref<engine::MeshFilter> meshFilter;
    // The mask's mesh: made at the first redraw, refilled at every later one.
    std::shared_ptr<engine::Mesh> maskMesh;

    void DrawMaskMesh(float width, float height, float tilt, float offset);

    // The triangle list of a fan over `cornerCount` corners: 3 to 5 corners; none otherwise.
    static std::vector<int> FanTriangles(int cornerCount);
    // The same list written into `out` (cleared first).
    static void FillFanTriangles(int cornerCount, std::vector<int>& out);

private:
    std::vector<engine::Vector3> corners_;
    std::vector<int> triangles_;
};
