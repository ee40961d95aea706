#pragma once
// The hair of the haircut: an object drawn from a triangle mesh (its mesh filter's shared mesh)
// authored as `rowCount` rows of triangles, the outer row (where cutting starts) first. Every
// triangle is numbered by row and column (the triangle at index-buffer position j has row
// j / trianglesPerRow and column j mod trianglesPerRow), and a circular cutter of `circleRadius`
// removes the triangles with a corner under it, but only when it also touches the outermost
// uncut triangle of some column: hair is cut from its outer edge inwards.
//
// The cut (RemoveTrianglesInOverlappingArea): corners are tested in world space (3D distance to
// the centre at most the radius); each covered mesh triangle maps to the first stored triangle
// with equal corners (cyclic rotations only, exact components, whatever its removed flag). The
// line "canCut: True"/"canCut: False" is logged in green on every call that has a mesh filter.
// A cut that removes anything rebuilds the mesh's index list without the covered triangles,
// recalculates normals and bounds, raises onMeshTrianglesChanged (before the removed flags and
// the outer row change: a listener still sees the state before the cut), then marks every
// covered triangle removed and rebuilds the outer row (per column the unremoved triangle of the
// lowest row, columns in the order first met).
//
// Scene values that leave no triangle a row (`rowCount` 0 or less, or above the mesh's triangle
// count) are refused at creation with an error: the table stays empty and every operation finds
// nothing. A random peek at an empty outer row logs a warning and returns none.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIEvent.h"

namespace Codes::Levels::L061 {

class HaircutMeshController : public engine::Component {
public:
    ENGINE_TYPE_NAME(HaircutMeshController)

    class HairTriangle {
    public:
        HairTriangle(int rowIndex, int columnIndex, const engine::Vector3& vertexA, const engine::Vector3& vertexB,
                     const engine::Vector3& vertexC)
            : vertexA(vertexA), vertexB(vertexB), vertexC(vertexC), rowIndex(rowIndex), columnIndex(columnIndex) {}
        // A search probe: row and column -1.
        HairTriangle(const engine::Vector3& vertexA, const engine::Vector3& vertexB, const engine::Vector3& vertexC)
            : vertexA(vertexA), vertexB(vertexB), vertexC(vertexC) {}

        // The same corners, exactly, under one of the three cyclic rotations; the mirrored winding
        // is another triangle. Row, column and removed flag take no part.
        bool operator==(const HairTriangle& other) const;

        engine::Vector3 vertexA, vertexB, vertexC;
        bool isRemoved = false;
        int rowIndex = -1;
        int columnIndex = -1;
    };

    // Scene data.
    int rowCount = 8;
    float circleRadius = 0.3f;
    // Raised after each cut that changed the mesh.
    engine::UIEvent<> onMeshTrianglesChanged;

    void Awake() override { InitializeOriginalMesh(); }
    void Start() override;

    void InitializeOriginalMesh();
    void RemoveTrianglesInOverlappingArea(const engine::Vector3& center);
    // The live outer row (not a copy).
    std::vector<HairTriangle*>& GetOuterRowOfUnremovedTriangles() { return _outerRowTriangles; }
    // Takes a uniformly drawn triangle out of the outer row (only out of the list: it stays in
    // the mesh and is not marked removed); none, with a warning, when the row is empty.
    HairTriangle* RandomPeekOuterRowOfUnremovedTriangles();
    // The unremoved triangle whose world centroid is nearest (the earliest of equally near ones);
    // none when every triangle is removed.
    HairTriangle* GetClosestTriangle(const engine::Vector3& point);
    // The centroid in world space; zero for none.
    engine::Vector3 GetHairTriangleWorldPosition(const HairTriangle* triangle) const;

    // The table, for readers of the hair (the level's end rule, the cutter's report).
    const std::vector<HairTriangle>& HairTriangles() const { return _hairTriangles; }
    int TrianglesPerRow() const { return _trianglesPerRow; }
    int UncutTriangleCount() const;

private:
    void UpdateOuterRowOfUnremovedTriangles();
    HairTriangle* FindHairTriangle(const HairTriangle& probe);

    int _trianglesPerRow = 0;
    std::vector<HairTriangle> _hairTriangles;
    std::vector<HairTriangle*> _outerRowTriangles;
    // Kept room of the cut and the outer-row walk.
    std::vector<std::size_t> overlapping_;
    std::vector<HairTriangle*> mapped_;
    std::vector<HairTriangle*> columnTaken_;
};

}  // namespace Codes::Levels::L061
