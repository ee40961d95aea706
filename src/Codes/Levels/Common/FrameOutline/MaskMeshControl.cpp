#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"

#include <algorithm>

void MaskMeshControl::FillFanTriangles(int cornerCount, std::vector<int>& out) {
    out.clear();
    if (cornerCount < 3 || cornerCount > 5) return;
    for (int i = 1; i + 1 < cornerCount; ++i) {
        out.push_back(0);
        out.push_back(i + 1);
        out.push_back(i);
    }
}

std::vector<int> MaskMeshControl::FanTriangles(int cornerCount) {
    std::vector<int> triangles;
    FillFanTriangles(cornerCount, triangles);
    return triangles;
}

void MaskMeshControl::DrawMaskMesh(float width, float height, float tilt, float offset) {
    if (!clipRectCalculation) return;
    const std::vector<engine::Vector3>& corners = clipRectCalculation->CalculateCorners(width, height, tilt, offset);
    corners_.clear();
    if (corners.size() > 5) {
        // The near duplicates dropped, as ClipRectCalculation::RemoveNearDuplicates does.
        for (const engine::Vector3& p : corners) {
            const bool seen = std::any_of(corners_.begin(), corners_.end(),
                                          [&](const engine::Vector3& k) { return ClipRectCalculation::ApproximatelyEqual(k, p); });
            if (!seen) corners_.push_back(p);
        }
    } else {
        corners_.assign(corners.begin(), corners.end());
    }
    FillFanTriangles(static_cast<int>(corners_.size()), triangles_);
    if (!maskMesh) {
        maskMesh = std::make_shared<engine::Mesh>();
        maskMesh->name = "MaskMesh";
    }
    if (maskMesh->vertexCount() == static_cast<int>(corners_.size())) {
        // As many corners as before: the same fan, the vertices overwritten in place.
        if (!corners_.empty()) maskMesh->UpdateVertices(corners_);
    } else {
        // Another count (the line has passed a corner): new lists, the old fan dropped first so
        // that no index points past the new vertices.
        maskMesh->SetTriangles({});
        maskMesh->SetVertices(corners_);
        maskMesh->SetTriangles(triangles_);
    }
    if (meshFilter && meshFilter->sharedMesh() != maskMesh) meshFilter->SetMesh(maskMesh);
}
