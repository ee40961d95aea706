/*
 * Cuts a polygon into triangles by clipping one corner at a time. Triangulate picks the direction
 * of travel from the signed area, then slides three neighbouring places u, v, w around the
 * shrinking list V until IsEar accepts the corner at v. V holds indices into points, while u, v
 * and w are places in V.
 */
#include "Codes/Levels/Common/Utils/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Codes::Levels::Common::Utils {

// Shoelace sum with p trailing q by one, positive for counter-clockwise: the square (0,0), (1,0),
// (1,1), (0,1) gives 1, and the reverse order -1.
float Triangulator::GetSignedArea() const {
    const int n = static_cast<int>(points.size());
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) area += points[p].x * points[q].y - points[q].x * points[p].y;
    return area * 0.5f;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> result;
    const int n = static_cast<int>(points.size());
    if (n < 3) return result;
    std::vector<int> V(static_cast<size_t>(n));
    if (GetSignedArea() > 0) {
        for (int i = 0; i < n; ++i) V[i] = i;
    } else {
        // A clockwise outline is entered backwards, so IsEar can take a positive cross product as
        // a convex corner.
        for (int i = 0; i < n; ++i) V[i] = n - 1 - i;
    }
    int nv = n;
    int attempts = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (attempts <= 0) return result;  // not a simple polygon: what was found, unreversed
        --attempts;
        // After the last place was erased v equals nv, hence the wrap to 0. With n = 4 the first
        // try is u = 3, v = 0, w = 1.
        int u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        int w = v + 1 < nv ? v + 1 : 0;
        if (IsEar(u, v, w, nv, V)) {
            result.push_back(V[u]);
            result.push_back(V[v]);
            result.push_back(V[w]);
            V.erase(V.begin() + v);
            --nv;
            // A clipped corner can turn its neighbours into ears, so two full rounds are granted
            // anew.
            attempts = 2 * nv;
        }
    }
    // Reversing the whole list also flips each triangle, from (u, v, w) to (w, v, u).
    std::reverse(result.begin(), result.end());
    return result;
}

bool Triangulator::IsEar(int u, int v, int w, int nv, const std::vector<int>& V) const {
    const engine::Vector2 A = points[V[u]], B = points[V[v]], C = points[V[w]];
    // Below the smallest positive float means zero or negative: a straight or reflex corner is no
    // ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        if (IsInsideTriangle(A, B, C, points[V[p]])) return false;
    }
    return true;
}

bool Triangulator::IsInsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                    const engine::Vector2& P) {
    // Zero counts as inside, so a vertex lying on the triangle's border also blocks the ear.
    const float bc = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    if (bc < 0) return false;
    const float ca = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    const float ab = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    return ca >= 0 && ab >= 0;
}

}  // namespace Codes::Levels::Common::Utils
