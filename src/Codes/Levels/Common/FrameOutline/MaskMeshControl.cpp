#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"

std::vector<int> MaskMeshControl::FanTriangles(int cornerCount) {
    if (cornerCount < 3 || cornerCount > 5) return {};
    std::vector<int> triangles;
    for (int i = 1; i + 1 < cornerCount; ++i) {
        triangles.push_back(0);
        triangles.push_back(i + 1);
        triangles.push_back(i);
    }
    return triangles;
}

void MaskMeshControl::DrawMaskMesh(float width, float height, float tilt, float offset) {
    if (!clipRectCalculation) return;
    std::vector<engine::Vector3> corners = clipRectCalculation->CalculateCorners(width, height, tilt, offset);
    if (corners.size() > 5) corners = ClipRectCalculation::RemoveNearDuplicates(corners);
    maskMesh.reset();
    maskMesh = std::make_shared<engine::Mesh>();
    maskMesh->name = "MaskMesh";
    const int count = static_cast<int>(corners.size());
    maskMesh->SetVertices(std::move(corners));
    maskMesh->SetTriangles(FanTriangles(count));
    if (meshFilter) meshFilter->SetMesh(maskMesh);
}
