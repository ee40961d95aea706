#pragma once
// Builds the one-quad mesh that painting surfaces draw on.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace MorvLib::Core::Base::Utils {

class MeshUtility {
public:
    // A quad of size.x by size.y in the plane z = -offset.z, its bottom-left corner at
    // (-offset.x, -offset.y): vertices top-left, top-right, bottom-right, bottom-left with
    // texture coordinates (0,1), (1,1), (1,0), (0,0), all white, triangles 0,1,2 and 2,3,0.
    // size.z is not used.
    static std::shared_ptr<engine::Mesh> GenerateQuad(const engine::Vector3& size, const engine::Vector3& offset);
};

}  // namespace MorvLib::Core::Base::Utils
