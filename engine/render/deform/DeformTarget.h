#pragma once
// A renderer of a higher layer (a world text) that a modify-object component may deform: it gives
// its source as vertices in its local space and draws what the component rebuilt from them (the
// same vertices, moved), while that mesh has as many vertices as the source it gave last.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine::deform {

class DeformTarget {
public:
    virtual ~DeformTarget() = default;
    // The source's vertices now (replacing `out`'s content); false when there is nothing to deform.
    virtual bool ReadDeformSource(std::vector<Vector3>& out) = 0;
    // The rebuilt vertices to draw (null: draw the source as it is).
    virtual void SetDeformedMesh(std::shared_ptr<const Mesh> mesh) = 0;
    virtual const std::shared_ptr<const Mesh>& deformedMesh() const = 0;
};

}  // namespace engine::deform
