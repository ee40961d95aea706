/*
 * Keeps a table of the hair's triangles beside the mesh that is drawn, and cuts both together.
 * InitializeOriginalMesh fills the table once from the index buffer; a cut then shortens the
 * mesh's index list, while the table keeps its size and just flags entries as removed. The outer
 * row is a list of pointers into that table, rebuilt after each cut, and it decides whether the
 * next cut is allowed. Since positions in the index buffer shift with each cut, mesh triangles are
 * matched to table entries by their corners.
 */
#include "Codes/Levels/L061/HaircutMeshController.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "MorvLib/Core/Base/FluentExtension/Engine/RenderExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L061 {

using MorvLib::Core::Logger::D;

namespace {

// Exact, component by component: the mesh hands back the very floats it was given.
bool L061SameCorner(const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// With corners A, B, C this equals (B, C, A) and (C, A, B), but not (A, C, B).
bool HaircutMeshController::HairTriangle::operator==(const HairTriangle& o) const {
    const auto& a = vertexA;
    const auto& b = vertexB;
    const auto& c = vertexC;
    return (L061SameCorner(a, o.vertexA) && L061SameCorner(b, o.vertexB) && L061SameCorner(c, o.vertexC)) ||
           (L061SameCorner(a, o.vertexB) && L061SameCorner(b, o.vertexC) && L061SameCorner(c, o.vertexA)) ||
           (L061SameCorner(a, o.vertexC) && L061SameCorner(b, o.vertexA) && L061SameCorner(c, o.vertexB));
}

void HaircutMeshController::Start() {
    onMeshTrianglesChanged.AddListener(*this, [this] { D::Log(" " + gameObject().name() + " OnMeshTrianglesChanged"); });
}

void HaircutMeshController::InitializeOriginalMesh() {
    // The table and the outer row are emptied together, because the row's pointers lead into the
    // table.
    _hairTriangles.clear();
    _outerRowTriangles.clear();
    _trianglesPerRow = 0;
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) {
        D::Warning(gameObject().name() + ": the hair has no mesh to cut");
        return;
    }
    const int count = MorvLib::Core::Base::FluentExtension::Engine::RendererExtensions::GetMeshTriangleCount(*mesh);
    // A row count of 0 or less, or above the triangle count, gives no row a triangle: the rows
    // would divide by zero.
    if (rowCount <= 0 || rowCount > count) {
        D::Err(engine::Format("{0}: rowCount {1} does not fit a mesh of {2} triangles; the hair cannot be cut", gameObject().name(),
                              rowCount, count));
        return;
    }
    // Whole division: 50 triangles in 8 rows give 6 per row, and the two left over, positions 48
    // and 49, get row 8 with columns 0 and 1.
    _trianglesPerRow = count / rowCount;
    const auto& vertices = mesh->vertices();
    const auto& indices = mesh->triangles();
    // After this loop the table must not grow or shrink, because the outer row, columnTaken_ and
    // mapped_ hold pointers to its elements.
    _hairTriangles.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const auto at = static_cast<std::size_t>(3 * j);
        _hairTriangles.emplace_back(j / _trianglesPerRow, j % _trianglesPerRow, vertices[static_cast<std::size_t>(indices[at])],
                                    vertices[static_cast<std::size_t>(indices[at + 1])], vertices[static_cast<std::size_t>(indices[at + 2])]);
    }
    _outerRowTriangles.reserve(static_cast<std::size_t>(_trianglesPerRow));
    columnTaken_.assign(static_cast<std::size_t>(_trianglesPerRow), nullptr);
    UpdateOuterRowOfUnremovedTriangles();
}

// One pass finds each column's first unremoved triangle. With 6 per row and only position 2
// removed, the walk takes 0, 1, 3, 4 and 5, then position 8 for column 2, so that column comes
// last in the list.
void HaircutMeshController::UpdateOuterRowOfUnremovedTriangles() {
    _outerRowTriangles.clear();
    std::fill(columnTaken_.begin(), columnTaken_.end(), nullptr);
    // Columns are taken in the order first met; walking in table order that is column order
    // within the first row that still has a triangle of the column.
    for (auto& triangle : _hairTriangles) {
        if (triangle.isRemoved) continue;
        auto& taken = columnTaken_[static_cast<std::size_t>(triangle.columnIndex)];
        if (taken) continue;
        taken = &triangle;
        _outerRowTriangles.push_back(&triangle);
    }
}

HaircutMeshController::HairTriangle* HaircutMeshController::FindHairTriangle(const HairTriangle& probe) {
    for (auto& triangle : _hairTriangles)
        if (triangle == probe) return &triangle;
    return nullptr;
}

// The centre is a world position; the mesh's corners are local and are transformed before they are
// measured. The first loop only collects, and nothing changes until the outer-row test has passed.
void HaircutMeshController::RemoveTrianglesInOverlappingArea(const engine::Vector3& center) {
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) return;
    const std::shared_ptr<engine::Mesh> mesh = filter->sharedMesh();
    const float radius = circleRadius;
    overlapping_.clear();
    mapped_.clear();
    if (mesh) {
        const auto& vertices = mesh->vertices();
        const auto& indices = mesh->triangles();
        const engine::Transform& t = transform();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const engine::Vector3& a = vertices[static_cast<std::size_t>(indices[i])];
            const engine::Vector3& b = vertices[static_cast<std::size_t>(indices[i + 1])];
            const engine::Vector3& c = vertices[static_cast<std::size_t>(indices[i + 2])];
            const bool covered = engine::Vector3::Distance(t.TransformPoint(a), center) <= radius ||
                                 engine::Vector3::Distance(t.TransformPoint(b), center) <= radius ||
                                 engine::Vector3::Distance(t.TransformPoint(c), center) <= radius;
            if (!covered) continue;
            // Offsets are stored in rising order, which the rebuild loop below depends on.
            overlapping_.push_back(i);
            if (auto* stored = FindHairTriangle(HairTriangle(a, b, c))) mapped_.push_back(stored);
        }
    }
    bool canCut = false;
    // One covered outer triangle is enough to allow the whole cut, so covered triangles of deeper
    // rows go with it.
    for (const auto* stored : mapped_) {
        for (const auto* outer : _outerRowTriangles)
            if (*stored == *outer) {
                canCut = true;
                break;
            }
        if (canCut) break;
    }
    D::Info(engine::Format("canCut: {0}", canCut), engine::Color(0, 1, 0, 1));
    // A missing mesh leaves overlapping_ empty and so returns here, which is why the mesh can be
    // used below without another check.
    if (overlapping_.empty() || !canCut) return;

    const auto& indices = mesh->triangles();
    std::vector<int> kept;
    kept.reserve(indices.size());
    std::size_t next = 0;
    // Walks the index list and the sorted offsets side by side. With offsets 0, 3, 6, 9 and
    // covered 3 and 9, the triangles at 0 and 6 are kept, six indices in all.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (next < overlapping_.size() && overlapping_[next] == i) {
            ++next;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    mesh->SetTriangles(std::move(kept));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    // mapped_ is still needed after the listeners return, so a listener must not start another cut
    // or rebuild the table.
    onMeshTrianglesChanged.Invoke();

    // Flags come first, because the rebuild of the outer row skips the flagged triangles.
    for (auto* stored : mapped_) stored->isRemoved = true;
    UpdateOuterRowOfUnremovedTriangles();
}

HaircutMeshController::HairTriangle* HaircutMeshController::RandomPeekOuterRowOfUnremovedTriangles() {
    if (_outerRowTriangles.empty()) {
        D::Warning(gameObject().name() + ": no outer row of hair is left to peek at");
        return nullptr;
    }
    // The drawn triangle no longer counts as outer in the cut's test until the next cut rebuilds
    // the row.
    return MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::PopRandom(_outerRowTriangles);
}

HaircutMeshController::HairTriangle* HaircutMeshController::GetClosestTriangle(const engine::Vector3& point) {
    HairTriangle* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& triangle : _hairTriangles) {
        if (triangle.isRemoved) continue;
        const float d = engine::Vector3::Distance(GetHairTriangleWorldPosition(&triangle), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = &triangle;
        }
    }
    return best;
}

engine::Vector3 HaircutMeshController::GetHairTriangleWorldPosition(const HairTriangle* triangle) const {
    if (!triangle) return engine::Vector3(0, 0, 0);
    // The corners are averaged in local space and transformed once: (0,0,0), (3,0,0) and (0,3,0)
    // give the local point (1,1,0).
    return transform().TransformPoint((triangle->vertexA + triangle->vertexB + triangle->vertexC) / 3.0f);
}

// Counts table flags, not mesh indices. An empty table also gives 0, so 0 alone does not prove
// that hair was cut.
int HaircutMeshController::UncutTriangleCount() const {
    int n = 0;
    for (const auto& triangle : _hairTriangles)
        if (!triangle.isRemoved) ++n;
    return n;
}

}  // namespace Codes::Levels::L061
