#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Label(const Mesh& m) { return m.name.empty() ? std::string("mesh") : "mesh '" + m.name + "'"; }
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    size_t n = vertices_.size();
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    if (normals_.size() != n) normals_.clear();
    for (int index : triangles_) {
        if (index >= static_cast<int>(n)) {
            Log::Error("Mesh.vertices: " + Label(*this) + " has triangles referencing vertices past the new " +
                       std::to_string(n) + "; the triangles were cleared");
            triangles_.clear();
            break;
        }
    }
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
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

bool Mesh::SetTriangles(std::vector<int> triangles, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh.triangles: " + Label(*this) + ": " + std::to_string(triangles.size()) +
                   " indices is not a multiple of 3");
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) {
            Log::Error("Mesh.triangles: " + Label(*this) + ": index " + std::to_string(index) +
                       " references a vertex out of bounds (" + std::to_string(vertices_.size()) + " vertices)");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    return true;
}

void Mesh::Clear(bool) {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    triangles_.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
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
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
