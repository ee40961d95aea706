#pragma once
// Triangulator: ear clipping for a simple polygon given as its outline, in either winding.
// Triangulate gives indices into the outline, three a triangle, counter-clockwise; an outline
// on which no ear turns up in 2·n tries in a row (not a simple polygon) gives the triangles found
// until then, in clipping order.
#include <vector>

#include "engine/math/Vector2.h"

namespace Codes::Levels::Common::Utils {

class Triangulator {
public:
    explicit Triangulator(const std::vector<engine::Vector2>& outline) : points(outline) {}

    std::vector<int> Triangulate() const;

    std::vector<engine::Vector2> points;

private:
    float GetSignedArea() const;
    bool IsEar(int u, int v, int w, int nv, const std::vector<int>& V) const;
    static bool IsInsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                 const engine::Vector2& P);
};

}  // namespace Codes::Levels::Common::Utils
