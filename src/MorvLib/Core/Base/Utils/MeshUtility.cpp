/*
 * Builds a four-vertex quad as a new mesh shared with the caller.
 */
#include "MorvLib/Core/Base/Utils/MeshUtility.h"

namespace MorvLib::Core::Base::Utils {

// The offset is the pivot's distance from the bottom-left corner: size (2, 1) with offset (1, 0.5)
// spans x -1 to 1 and y -0.5 to 0.5, centred on the origin.
std::shared_ptr<engine::Mesh> MeshUtility::GenerateQuad(const engine::Vector3& size, const engine::Vector3& offset) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float z = -offset.z;
    mesh->SetVertices({
        {-offset.x, size.y - offset.y, z},
        {size.x - offset.x, size.y - offset.y, z},
        {size.x - offset.x, -offset.y, z},
        {-offset.x, -offset.y, z},
    });
    mesh->SetUVs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    mesh->SetColors({engine::Color::white(), engine::Color::white(), engine::Color::white(), engine::Color::white()});
    return mesh;
}

}  // namespace MorvLib::Core::Base::Utils
