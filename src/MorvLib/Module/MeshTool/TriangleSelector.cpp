/*
 * Edits a mesh's flat index list, where three consecutive entries form one triangle. Deletion
 * builds a shortened copy and hands it back to the mesh.
 */
#include "MorvLib/Module/MeshTool/TriangleSelector.h"

#include <vector>

namespace MorvLib::Module::MeshTool {

namespace {
int TriangleCount(const engine::Mesh& mesh) { return static_cast<int>(mesh.triangles().size() / 3); }
}  // namespace

// Checked again at deletion because both fields are public and the mesh may have changed since the
// selection.
bool TriangleSelector::HasValidSelection() const {
    return targetMesh && selectedTriangleIndex >= 0 && selectedTriangleIndex < TriangleCount(*targetMesh);
}

void TriangleSelector::SelectTriangle(int index) {
    if (targetMesh && index >= 0 && index < TriangleCount(*targetMesh)) selectedTriangleIndex = index;
}

void TriangleSelector::DeleteSelectedTriangle() {
    if (!HasValidSelection()) return;
    const std::vector<int>& old = targetMesh->triangles();
    std::vector<int> kept;
    // A valid selection guarantees at least three indices, so the subtraction cannot wrap.
    kept.reserve(old.size() - 3);
    // Triangle 2 starts at 6, so entries 6, 7 and 8 are dropped.
    const size_t first = static_cast<size_t>(selectedTriangleIndex) * 3;
    for (size_t i = 0; i < old.size(); ++i)
        if (i < first || i >= first + 3) kept.push_back(old[i]);
    targetMesh->SetTriangles(std::move(kept));
    selectedTriangleIndex = -1;
    targetMesh->RecalculateNormals();
    targetMesh->RecalculateBounds();
}

}  // namespace MorvLib::Module::MeshTool
