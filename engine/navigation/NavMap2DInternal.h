/*
 * Holds the Detour objects behind a map and the conversions between the 2D plane and Detour's
 * ground plane. Mesh owns the navigation mesh, query and crowd, along with scratch buffers that
 * successive searches overwrite. FloodIslands() groups connected polygons once the mesh exists;
 * after that, two points can reach each other when Nearest() puts them on polygons of the same
 * island. ClosestOnIsland() uses the same groups to find a substitute for a point that cannot be
 * reached.
 */
#pragma once
// The navigation map's Detour state and the plane's conversions, shared by the map's sources.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/navigation/NavMap2D.h"

namespace engine {

// Plan::goalRef is declared in a header that does not include Detour; a wider reference type would
// be cut short there.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavMap2D keeps polygon references as unsigned int");

constexpr float kGroundY = 0.0f;             // the 2D plane's height in Detour's space
// Sizes both path buffers and is passed to the searches as their limit, so the two must stay
// equal.
constexpr int kMaxPathPolys = 1024;

// An agent's centre moved less than this by someone else counts as where the crowd has it.
inline constexpr float kMoveEpsilon = 1e-4f;

inline void To3(const Vector2& p, float* out) {
    out[0] = p.x;
    out[1] = kGroundY;
    out[2] = p.y;
}
// Drops the height: (3, 4) becomes {3, 0, 4} in To3() and comes back as (3, 4).
inline Vector2 To2(const float* p) { return {p[0], p[2]}; }

// ---- the Detour state ----

struct NavMap2D::Mesh {
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    dtQueryFilter filter;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    float cellSize = 0.1f;
    int polyCount = 0;
    std::vector<int> island;                       // per polygon index
    std::vector<std::vector<dtPolyRef>> islandPolys;

    // Scratch kept between frames (no allocation in a steady frame).
    struct Pinned {
        int index;
        float pos[3];
        dtPolyRef ref;
    };
    std::vector<Pinned> pinned;
    mutable std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxPathPolys * 3);

    Mesh() = default;
    // The raw Detour pointers have one owner; a copy would free them twice.
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() {
        // The crowd and the query point into the mesh, so it is freed last.
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (nav) dtFreeNavMesh(nav);
    }

    // Gives -1 for a null reference or an index outside the table. Only the polygon index is
    // looked at, which is enough with a single tile.
    int IslandOf(dtPolyRef ref) const {
        if (!nav || !ref) return -1;
        unsigned int index = nav->decodePolyIdPoly(ref);
        return index < island.size() ? island[index] : -1;
    }

    // The polygon under or nearest to `p`.
    bool Nearest(const Vector2& p, dtPolyRef& ref, float* point, bool* over) const {
        ref = 0;
        if (!query) return false;
        float c[3];
        To3(p, c);
        // Tries a box of one cell around the point first, which is cheap and settles the common
        // case of a point on the map.
        float local[3] = {cellSize, 1.0f, cellSize};
        bool isOver = false;
        query->findNearestPoly(c, local, &filter, &ref, point, &isOver);
        if (ref && isOver) {
            if (over) *over = true;
            return true;
        }
        // Half sizes that cover the whole map from wherever the point is. With a map from x = 0 to
        // 10 and a point at 30, this is 10 + 25 + 1 = 36, reaching from -6 to 66.
        float wide[3] = {(bmax[0] - bmin[0]) + std::fabs(p.x - (bmin[0] + bmax[0]) * 0.5f) + 1.0f, 1.0f,
                         (bmax[2] - bmin[2]) + std::fabs(p.y - (bmin[2] + bmax[2]) * 0.5f) + 1.0f};
        isOver = false;
        query->findNearestPoly(c, wide, &filter, &ref, point, &isOver);
        if (over) *over = ref && isOver;
        return ref != 0;
    }

    // The point of island `k` nearest to `p`.
    bool ClosestOnIsland(int k, const Vector2& p, dtPolyRef& bestRef, Vector2& best) const {
        // Scans every polygon of the island, so the cost grows with its size. `best` is written
        // only when a polygon is found, and ClosestReachablePoint() relies on that for its
        // fallback.
        if (k < 0 || k >= static_cast<int>(islandPolys.size())) return false;
        float c[3], q[3];
        To3(p, c);
        float bestD = Mathf::Infinity;
        bestRef = 0;
        for (dtPolyRef ref : islandPolys[static_cast<size_t>(k)]) {
            if (dtStatusFailed(query->closestPointOnPolyBoundary(ref, c, q))) continue;
            float d = dtVdist2DSqr(c, q);
            if (d < bestD) {
                bestD = d;
                bestRef = ref;
                best = To2(q);
            }
        }
        return bestRef != 0;
    }

    // Numbers the connected groups of polygons in tile 0. If 0 and 1 are linked and 2 stands
    // alone, `island` becomes {0, 0, 1} and `islandPolys` holds two lists.
    void FloodIslands() {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav)->getTile(0);
        polyCount = tile && tile->header ? tile->header->polyCount : 0;
        island.assign(static_cast<size_t>(polyCount), -1);
        islandPolys.clear();
        dtPolyRef base = nav->getPolyRefBase(tile);
        std::vector<int> stack;
        for (int start = 0; start < polyCount; ++start) {
            if (island[static_cast<size_t>(start)] >= 0) continue;
            int k = static_cast<int>(islandPolys.size());
            islandPolys.emplace_back();
            island[static_cast<size_t>(start)] = k;
            stack.push_back(start);
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                islandPolys.back().push_back(base | static_cast<dtPolyRef>(i));
                const dtPoly& poly = tile->polys[i];
                for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                    dtPolyRef nref = tile->links[l].ref;
                    if (!nref) continue;
                    unsigned int j = nav->decodePolyIdPoly(nref);
                    if (j < island.size() && island[j] < 0) {
                        // Marked when pushed, not when popped, so a polygon with several
                        // neighbours enters the stack once.
                        island[j] = k;
                        stack.push_back(static_cast<int>(j));
                    }
                }
            }
        }
    }
};

}  // namespace engine
