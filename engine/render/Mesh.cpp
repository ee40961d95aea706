/*
 * Stores mesh data and keeps its arrays in step with one another. The attribute and index setters
 * check a whole new list against the current vertex count before storing it, so vertices go in
 * first and a refused call leaves the mesh as it was; SetVertices instead takes any list and drops
 * what no longer fits. triangles_ is a flat copy of the Triangles sub-meshes, refreshed whenever
 * the sub-meshes change, and the normals and CoversNoArea work from that copy. Bounds are stored
 * too, not worked out when read.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshArea.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Label(const Mesh& m) { return m.name.empty() ? std::string("mesh") : "mesh '" + m.name + "'"; }
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    size_t n = vertices_.size();
    // Only the lengths are compared: going from 4 vertices to another 4 keeps the old coordinates,
    // colours and normals, while going from 4 to 6 drops them. The bounds are not touched here.
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    if (normals_.size() != n) normals_.clear();
    for (SubMesh& sub : submeshes_) {
        for (int index : sub.indices) {
            if (index >= static_cast<int>(n)) {
                Log::Error("Mesh.vertices: " + Label(*this) + " has indices referencing vertices past the new " +
                           std::to_string(n) + "; the indices were cleared");
                // One index past the end empties every sub-mesh, not just the one holding it. The
                // sub-meshes themselves and their topologies stay. Returning at once matters, as
                // the lists being looped over have just been cleared.
                for (SubMesh& s : submeshes_) s.indices.clear();
                triangles_.clear();
                return;
            }
        }
    }
}

bool Mesh::UpdateVertices(std::span<const Vector3> vertices) {
    if (vertices.size() != vertices_.size()) {
        Log::Error("Mesh.UpdateVertices: " + Label(*this) + ": " + std::to_string(vertices.size()) +
                   " vertices for a mesh of " + std::to_string(vertices_.size()));
        return false;
    }
    // The equal count is what keeps the indices and per-vertex arrays valid without checking them
    // again. Normals are not recomputed; a caller that bends the surface calls RecalculateNormals
    // itself.
    std::copy(vertices.begin(), vertices.end(), vertices_.begin());
    RecalculateBounds();
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    // An empty list is accepted for any vertex count and removes the coordinates.
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Log::Error("Mesh.uv: " + Label(*this) + ": " + std::to_string(uv.size()) + " texture coordinates for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    uv_ = std::move(uv);
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Log::Error("Mesh.colors: " + Label(*this) + ": " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    colors_ = std::move(colors);
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::Error("Mesh.normals: " + Label(*this) + ": " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(vertices_.size()) + " vertices");
        return false;
    }
    normals_ = std::move(normals);
    return true;
}

// Tests a list without storing anything, so callers run it before their first change. An empty
// list passes, since 0 is a multiple of both group sizes; that is how a sub-mesh is emptied.
// `what` only names the calling operation in the log.
bool Mesh::CheckIndices(const std::vector<int>& indices, MeshTopology topology, const char* what) const {
    size_t group = topology == MeshTopology::Lines ? 2 : 3;
    if (indices.size() % group != 0) {
        Log::Error(std::string("Mesh.") + what + ": " + Label(*this) + ": " + std::to_string(indices.size()) +
                   " indices is not a multiple of " + std::to_string(group));
        return false;
    }
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) {
            Log::Error(std::string("Mesh.") + what + ": " + Label(*this) + ": index " + std::to_string(index) +
                       " references a vertex out of bounds (" + std::to_string(vertices_.size()) + " vertices)");
            return false;
        }
    }
    return true;
}

void Mesh::RebuildTriangles() {
    triangles_.clear();
    for (const SubMesh& sub : submeshes_)
        if (sub.topology == MeshTopology::Triangles) triangles_.insert(triangles_.end(), sub.indices.begin(), sub.indices.end());
}

bool Mesh::SetTriangles(std::vector<int> triangles, bool calculateBounds) {
    if (!CheckIndices(triangles, MeshTopology::Triangles, "triangles")) return false;
    // Drops every sub-mesh but the first. This comes after the check, so a bad list does not cost
    // the mesh its other sub-meshes.
    submeshes_.resize(1);
    submeshes_[0].topology = MeshTopology::Triangles;
    submeshes_[0].indices = std::move(triangles);
    // With a single Triangles sub-mesh the flat list equals its indices, so RebuildTriangles is
    // not needed.
    triangles_ = submeshes_[0].indices;
    if (calculateBounds) RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
    return SetIndices(std::move(triangles), MeshTopology::Triangles, submesh, calculateBounds);
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) {
        Log::Error("Mesh.subMeshCount: " + Label(*this) + ": " + std::to_string(count) + " sub-meshes; a mesh has at least one");
        return;
    }
    submeshes_.resize(static_cast<size_t>(count));
    // Shrinking may have dropped sub-meshes whose triangles are still in the flat list.
    RebuildTriangles();
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh.SetIndices: " + Label(*this) + ": sub-mesh " + std::to_string(submesh) + " is out of range (" +
                   std::to_string(subMeshCount()) + " sub-meshes)");
        return false;
    }
    if (!CheckIndices(indices, topology, "SetIndices")) return false;
    SubMesh& sub = submeshes_[static_cast<size_t>(submesh)];
    sub.indices = std::move(indices);
    sub.topology = topology;
    // The whole flat list is rebuilt because a new length shifts all that follows: with sub-meshes
    // of 6 and 3 indices, giving the first one 3 moves the second's from position 6 to 3. A switch
    // to Lines takes the sub-mesh's indices out altogether.
    RebuildTriangles();
    if (calculateBounds) RecalculateBounds();
    return true;
}

// Answers false whenever it can't cheaply prove that nothing is drawn. A mesh without any indices
// gives true.
bool CoversNoArea(const Mesh& mesh) {
    const auto& vertices_ = mesh.vertices();
    const auto& triangles_ = mesh.triangles();
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        if (mesh.GetTopology(s) == MeshTopology::Lines && !mesh.GetIndices(s).empty()) return false;
    // 16 triangles are 48 indices; the cap bounds the cost of the loop below.
    if (triangles_.size() > 3 * 16) return false;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
                   c = static_cast<size_t>(triangles_[i + 2]);
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) return false;
        // The cross product of two edges is zero exactly when the corners lie on one line, and a
        // linear transform keeps them on one line. Corners (0,0,0), (1,0,0), (2,0,0) give zero;
        // moving the last to (2,1,0) gives (0,0,1), so the mesh covers something.
        if (Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]).sqrMagnitude() > 0.0f) return false;
    }
    return true;
}

const std::vector<int>& Mesh::GetIndices(int submesh) const {
    // Static, so that the reference returned for a bad sub-mesh stays valid after the call.
    static const std::vector<int> kNone;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh.GetIndices: " + Label(*this) + ": sub-mesh " + std::to_string(submesh) + " is out of range (" +
                   std::to_string(subMeshCount()) + " sub-meshes)");
        return kNone;
    }
    return submeshes_[static_cast<size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh.GetTopology: " + Label(*this) + ": sub-mesh " + std::to_string(submesh) + " is out of range (" +
                   std::to_string(subMeshCount()) + " sub-meshes)");
        return MeshTopology::Triangles;
    }
    return submeshes_[static_cast<size_t>(submesh)].topology;
}

void Mesh::Clear(bool) {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    // One sub-mesh must remain, as sub-mesh 0 is the default target of SetIndices and GetIndices.
    submeshes_.assign(1, SubMesh{});
    triangles_.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // larger triangles pull a shared vertex's normal harder. Swapping two corners flips its
        // direction.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (auto& n : sums) n = n.normalized();
    normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it. Vertices that no index uses still count.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void AppendGridTriangles(int columns, int rows, std::vector<int>& triangles) {
    // A row has one more vertex than it has cells, so vertex (x, y) has index y * n + x. In a grid
    // of 2 x 1 cells n is 3, and the cell at x = 1 has a = 1, b = 2, c = 4, d = 5. Indices count
    // from 0 whatever the list already holds, and 6 are added per cell.
    const int n = columns + 1;
    for (int half = 0; half < 2; ++half)
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const int a = y * n + x, b = a + 1, c = a + n, d = c + 1;
                if (half == 0)
                    for (int i : {a, c, d}) triangles.push_back(i);
                else
                    for (int i : {d, b, a}) triangles.push_back(i);
            }
}

}  // namespace engine
