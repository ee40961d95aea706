#pragma once
// Meshes: vertices, texture coordinates, colours, normals and a triangle index list.
// Per-vertex arrays other than the vertices must be empty or as long as the vertex list;
// triangle indices must point at vertices. A set that breaks this logs an error and changes
// nothing. Setting triangles recalculates the bounds (as SetTriangles(..., true) does).
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"

namespace engine {

class Mesh : public Asset {
public:
    Mesh() = default;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<int>& triangles() const { return triangles_; }

    // A vertex list of another length drops per-vertex arrays that no longer fit and, when
    // triangles point past the new end, the triangles too (with an error logged).
    void SetVertices(std::vector<Vector3> vertices);
    bool SetUVs(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    bool SetNormals(std::vector<Vector3> normals);
    // The length must be a multiple of 3 and every index in [0, vertexCount).
    bool SetTriangles(std::vector<int> triangles, bool calculateBounds = true);

    // Empties the mesh (keepVertexLayout has no meaning here and is accepted for callers).
    void Clear(bool keepVertexLayout = true);

    // Per-vertex normals: the normalised sum of the face normals (cross(b - a, c - a)) of the
    // triangles using the vertex; vertices of no triangle get (0, 0, 0).
    void RecalculateNormals();
    // The box around every vertex; zero bounds for a mesh without vertices.
    void RecalculateBounds();

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace engine
