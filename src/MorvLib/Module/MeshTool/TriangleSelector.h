#pragma once
// TriangleSelector: picks one triangle of a mesh and deletes it (a mesh-editing helper). The
// selection is -1 for none, and again -1 whenever the component is disabled.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace MorvLib::Module::MeshTool {

class TriangleSelector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TriangleSelector)

    std::shared_ptr<engine::Mesh> targetMesh;
    int selectedTriangleIndex = -1;

    // Selects the triangle when a mesh is set and 0 <= index < its triangle count; otherwise
    // the selection stays.
    void SelectTriangle(int index);
    // Removes the selected triangle's three indices (the others keep their order), clears the
    // selection and recomputes the mesh's normals and bounds. Nothing without a valid selection.
    void DeleteSelectedTriangle();

    void OnDisable() override { selectedTriangleIndex = -1; }

private:
    bool HasValidSelection() const;
};

}  // namespace MorvLib::Module::MeshTool
