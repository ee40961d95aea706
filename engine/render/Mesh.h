#pragma once
// Meshes: vertices, texture coordinates, colours, normals and index lists in sub-meshes.
// Per-vertex arrays other than the vertices must be empty or as long as the vertex list;
// indices must point at vertices. A set that breaks this logs an error and changes nothing.
// Setting indices recalculates the bounds (as SetTriangles(..., true) does).
//
// Each sub-mesh has a topology: Triangles (indices in threes) or Lines (indices in pairs, one
// segment each; line drawing and emission shapes read them). triangles() is every triangle of
// every Triangles sub-mesh in sub-mesh order; SetTriangles(list) makes the mesh one sub-mesh.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class MeshTopology { Triangles, Lines };

class Mesh : public Asset {
public:
    Mesh() = default;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    // Every triangle of the Triangles sub-meshes, in sub-mesh order.
    const std::vector<int>& triangles() const { return triangles_; }

    // A vertex list of another length drops per-vertex arrays that no longer fit and, when
    // indices point past the new end, the indices too (with an error logged).
    void SetVertices(std::vector<Vector3> vertices);
    // Overwrites the vertices in place with as many new ones (no allocation), then recalculates
    // the bounds. False, with an error logged, for another count.
    bool UpdateVertices(std::span<const Vector3> vertices);
    bool SetUVs(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);
    bool SetNormals(std::vector<Vector3> normals);
    // Makes the mesh one Triangles sub-mesh. The length must be a multiple of 3 and every index
    // in [0, vertexCount).
    bool SetTriangles(std::vector<int> triangles, bool calculateBounds = true);
    // The triangles of one sub-mesh (which becomes a Triangles sub-mesh).
    bool SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);

    // Sub-meshes. A new mesh has one, empty, of Triangles. Growing the count adds empty
    // Triangles sub-meshes; shrinking drops the last ones. A count below 1 logs an error.
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices of a sub-mesh in [0, subMeshCount): a multiple of 3 for Triangles, of 2 for
    // Lines, each in [0, vertexCount). A bad sub-mesh or list logs an error and changes nothing.
    bool SetIndices(std::vector<int> indices, MeshTopology topology, int submesh = 0, bool calculateBounds = true);
    // Empty (with an error logged) for a sub-mesh out of range.
    const std::vector<int>& GetIndices(int submesh = 0) const;
    MeshTopology GetTopology(int submesh = 0) const;

    // Empties the mesh to one empty Triangles sub-mesh (keepVertexLayout has no meaning here
    // and is accepted for callers).
    void Clear(bool keepVertexLayout = true);

    // Per-vertex normals: the normalised sum of the face normals (cross(b - a, c - a)) of the
    // triangles using the vertex; vertices of no triangle get (0, 0, 0).
    void RecalculateNormals();
    // The box around every vertex; zero bounds for a mesh without vertices.
    void RecalculateBounds();

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    bool CheckIndices(const std::vector<int>& indices, MeshTopology topology, const char* what) const;
    void RebuildTriangles();

    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<SubMesh> submeshes_ = std::vector<SubMesh>(1);
    std::vector<int> triangles_;
    Bounds bounds_;
};

// Appends the triangles of a grid of columns x rows cells whose (columns + 1) x (rows + 1)
// vertices are listed row by row from the bottom left: each cell as its lower-left and its
// upper-right half, counter-clockwise. Every cell's lower-left half comes first, then every
// upper-right half, so that no two triangles in a row share an edge: SDL's software renderer takes
// two consecutive triangles that share two corners for a rectangle when their corners line up on
// whole pixels, and draws that rectangle instead; for neighbouring cells of a tilted grid the
// guess is wrong and a half cell goes undrawn.
void AppendGridTriangles(int columns, int rows, std::vector<int>& triangles);

}  // namespace engine
