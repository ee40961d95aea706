#include "engine/navigation/NavMap2D.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavMap2D keeps polygon references as unsigned int");

namespace {

constexpr float kGroundY = 0.0f;             // the 2D plane's height in Detour's space
constexpr long kMaxCells = 4'000'000;        // a finer grid is coarsened (with a warning)
constexpr int kPadCells = 2;                 // empty cells around the outline's bounds
constexpr int kMaxNodes = 4096;              // search nodes of the map's own queries
constexpr int kMaxPathPolys = 1024;
constexpr float kMinCrowdRadius = 0.05f;     // Detour's steering divides by the radius
constexpr float kAgentHeight = 2.0f;         // any height: the map is flat
constexpr float kTeleportDistance = 1.0f;    // a longer outside move places the agent anew
constexpr float kMoveEpsilon = 1e-4f;
constexpr float kRetargetDistance = 3.0f;    // a goal moved less keeps the crowd's path, its end slid
constexpr int kMinCrowdCapacity = 16;

struct NavigationState {
    std::vector<NavMap2D*> maps;  // in the order they woke
};

NavigationState* State() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->ModuleState<NavigationState>() : nullptr;
}

void To3(const Vector2& p, float* out) {
    out[0] = p.x;
    out[1] = kGroundY;
    out[2] = p.y;
}
Vector2 To2(const float* p) { return {p[0], p[2]}; }

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

float SegmentDistanceSq(const Vector2& p, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    float len = ab.sqrMagnitude();
    float t = len > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

Affine2D WorldAffine(const Transform& t) {
    Matrix4x4 m = t.localToWorldMatrix();
    Affine2D a;
    a.a = m(0, 0);
    a.b = m(0, 1);
    a.c = m(1, 0);
    a.d = m(1, 1);
    a.tx = m(0, 3);
    a.ty = m(1, 3);
    return a;
}

// A convex piece in world space: what a cell centre is tested against.
struct Shape {
    enum Kind { Polygon, Circle, Segment } kind = Polygon;
    std::vector<Vector2> points;
    float radius = 0.0f;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    void ComputeBounds() {
        minX = minY = Mathf::Infinity;
        maxX = maxY = -Mathf::Infinity;
        for (const Vector2& p : points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        minX -= radius;
        minY -= radius;
        maxX += radius;
        maxY += radius;
    }

    bool Contains(const Vector2& p) const {
        switch (kind) {
            case Circle:
                return (p - points[0]).sqrMagnitude() <= radius * radius;
            case Segment:
                return SegmentDistanceSq(p, points[0], points[1]) <= radius * radius;
            case Polygon: {
                bool pos = false, neg = false;
                size_t n = points.size();
                for (size_t i = 0; i < n; ++i) {
                    float c = Cross(points[(i + 1) % n] - points[i], p - points[i]);
                    if (c > 0) pos = true;
                    if (c < 0) neg = true;
                }
                if (!(pos && neg)) return true;
                if (radius <= 0) return false;
                for (size_t i = 0; i < n; ++i)
                    if (SegmentDistanceSq(p, points[i], points[(i + 1) % n]) <= radius * radius) return true;
                return false;
            }
        }
        return false;
    }
};

// Converts a collider's convex pieces; lines get at least half a cell of thickness so they block.
void AddColliderShapes(const Collider2D& collider, float cellSize, std::vector<Shape>& out) {
    std::vector<ShapePrimitive2D> pieces;
    collider.BuildShapes(WorldAffine(collider.transform()), pieces);
    for (auto& piece : pieces) {
        Shape s;
        s.points = std::move(piece.points);
        s.radius = piece.radius;
        switch (piece.kind) {
            case ShapePrimitive2D::Circle:
                s.kind = Shape::Circle;
                if (s.points.empty()) continue;
                break;
            case ShapePrimitive2D::Edge:
                s.kind = Shape::Segment;
                if (s.points.size() < 2) continue;
                s.radius = std::max(s.radius, cellSize * 0.51f);
                break;
            case ShapePrimitive2D::Polygon: {
                s.kind = Shape::Polygon;
                if (s.points.size() < 3) continue;
                float area = 0;
                for (size_t i = 0; i < s.points.size(); ++i)
                    area += Cross(s.points[i], s.points[(i + 1) % s.points.size()]);
                if (std::fabs(area) < 1e-9f) {
                    if (s.radius <= 0) continue;
                }
                break;
            }
        }
        s.ComputeBounds();
        out.push_back(std::move(s));
    }
}

// Forwards Recast's errors to the log.
class RecastContext : public rcContext {
public:
    explicit RecastContext(const std::string& owner) : rcContext(true), owner_(owner) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Warning(fmt::format("NavMap2D \"{}\": {}", owner_, std::string_view(msg, static_cast<size_t>(len))));
    }

private:
    std::string owner_;
};

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;

}  // namespace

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
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() {
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (nav) dtFreeNavMesh(nav);
    }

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
        float local[3] = {cellSize, 1.0f, cellSize};
        bool isOver = false;
        query->findNearestPoly(c, local, &filter, &ref, point, &isOver);
        if (ref && isOver) {
            if (over) *over = true;
            return true;
        }
        float wide[3] = {(bmax[0] - bmin[0]) + std::fabs(p.x - (bmin[0] + bmax[0]) * 0.5f) + 1.0f, 1.0f,
                         (bmax[2] - bmin[2]) + std::fabs(p.y - (bmin[2] + bmax[2]) * 0.5f) + 1.0f};
        isOver = false;
        query->findNearestPoly(c, wide, &filter, &ref, point, &isOver);
        if (over) *over = ref && isOver;
        return ref != 0;
    }

    // The point of island `k` nearest to `p`.
    bool ClosestOnIsland(int k, const Vector2& p, dtPolyRef& bestRef, Vector2& best) const {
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
                        island[j] = k;
                        stack.push_back(static_cast<int>(j));
                    }
                }
            }
        }
    }
};

namespace {

dtCrowdAgentParams ParamsOf(const NavAgent2D& a, float maxSpeed, float maxForce, float avoidRadius) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    float r = avoidRadius > 0 ? avoidRadius : kMinCrowdRadius;
    p.radius = r;
    p.height = kAgentHeight;
    p.maxAcceleration = std::max(maxForce, 0.0f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    p.collisionQueryRange = std::max(r * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(r * 30.0f, 5.0f);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidRadius > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    p.userData = const_cast<NavAgent2D*>(&a);
    return p;
}

}  // namespace

// ---- the component ----

NavMap2D::NavMap2D() = default;

NavMap2D::~NavMap2D() {
    if (NavigationState* s = State()) std::erase(s->maps, this);
    for (NavAgent2D* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->registered_ = nullptr;
    }
    agents_.clear();
}

void NavMap2D::Awake() {
    if (NavigationState* s = State()) s->maps.push_back(this);
}

void NavMap2D::OnDestroy() {
    if (NavigationState* s = State()) std::erase(s->maps, this);
    for (NavAgent2D* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->registered_ = nullptr;
    }
    agents_.clear();
    mesh_.reset();
}

void NavMap2D::MarkAllDirty() {
    if (NavigationState* s = State())
        for (NavMap2D* map : s->maps) map->dirty_ = true;
}

NavMap2D* NavMap2D::FirstActive() {
    if (NavigationState* s = State())
        for (NavMap2D* map : s->maps)
            if (!map->IsDestroyRequested() && map->gameObject().activeInHierarchy()) return map;
    return nullptr;
}

void NavMap2D::SetCellSize(float size) {
    cellSize_ = std::max(size, 0.01f);
    dirty_ = true;
}

void NavMap2D::SetAgentRadius(float radius) {
    agentRadius_ = std::max(radius, 0.0f);
    dirty_ = true;
}

void NavMap2D::SetObstacleLayers(int layerMask) {
    obstacleLayers_ = layerMask;
    dirty_ = true;
}

void NavMap2D::SetOutline(std::vector<std::vector<Vector2>> paths) {
    outline_ = std::move(paths);
    dirty_ = true;
}

void NavMap2D::Refresh() {
    dirty_ = true;
    EnsureBuilt();
}

void NavMap2D::EnsureBuilt() {
    if (!dirty_) return;
    dirty_ = false;
    Build();
}

int NavMap2D::polygonCount() {
    EnsureBuilt();
    return mesh_ ? mesh_->polyCount : 0;
}

void NavMap2D::Build() {
    ++buildCount_;

    // What the agents carry over: where they stand and how fast they go.
    struct Carried {
        Vector2 centre;
        float vel[3] = {0, 0, 0};
        bool inCrowd = false;
    };
    std::vector<Carried> carried(agents_.size());
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent2D& a = *agents_[i];
        carried[i].centre = a.position();
        if (mesh_ && mesh_->crowd && a.crowdIndex_ >= 0) {
            const dtCrowdAgent* ag = mesh_->crowd->getAgent(a.crowdIndex_);
            if (ag && ag->active) {
                carried[i].centre = To2(ag->npos);
                dtVcopy(carried[i].vel, ag->vel);
                carried[i].inCrowd = true;
            }
        }
        a.crowdIndex_ = -1;
    }
    mesh_.reset();
    mesh_ = BuildMesh();

    // The agents go on from where they stand (or fail in their next update).
    if (mesh_) {
        CreateCrowd(std::max(kMinCrowdCapacity, static_cast<int>(agents_.size()) * 2));
        for (size_t i = 0; i < agents_.size(); ++i)
            PlaceInCrowd(*agents_[i], carried[i].centre, carried[i].inCrowd ? carried[i].vel : nullptr);
    }
    for (size_t i = 0; i < agents_.size(); ++i) Replan(*agents_[i]);
}

std::unique_ptr<NavMap2D::Mesh> NavMap2D::BuildMesh() {
    // The outline: even-odd path sets and convex shapes, in world space.
    std::vector<std::vector<std::vector<Vector2>>> evenOdd;
    std::vector<Shape> walkShapes;
    float cs = cellSize_;
    Affine2D toWorld = WorldAffine(transform());
    if (!outline_.empty()) {
        auto& set = evenOdd.emplace_back();
        for (const auto& path : outline_) {
            auto& out = set.emplace_back();
            for (const Vector2& p : path) out.push_back(toWorld.Apply(p));
        }
    } else {
        for (Collider2D* c : gameObject().GetComponents<Collider2D>()) {
            if (!c->enabled()) continue;
            if (auto* poly = dynamic_cast<PolygonCollider2D*>(c)) {
                Affine2D m = WorldAffine(poly->transform());
                auto& set = evenOdd.emplace_back();
                for (int i = 0; i < poly->pathCount(); ++i) {
                    auto& out = set.emplace_back();
                    for (const Vector2& p : poly->GetPath(i)) out.push_back(m.Apply(p + poly->offset()));
                }
            } else {
                AddColliderShapes(*c, cs, walkShapes);
            }
        }
    }

    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    for (const auto& set : evenOdd)
        for (const auto& path : set) {
            if (path.size() < 3) continue;
            for (const Vector2& p : path) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        }
    for (const Shape& s : walkShapes) {
        minX = std::min(minX, s.minX);
        minY = std::min(minY, s.minY);
        maxX = std::max(maxX, s.maxX);
        maxY = std::max(maxY, s.maxY);
    }
    if (!(minX < maxX && minY < maxY)) {
        if (!warnedOutline_)
            Log::Warning(fmt::format(
                "NavMap2D \"{}\": no walkable outline (no polygon set and no enabled 2D collider on its object)", name()));
        warnedOutline_ = true;
        return nullptr;
    }
    warnedOutline_ = false;

    // The grid.
    long w = static_cast<long>(std::ceil((maxX - minX) / cs)) + 2 * kPadCells;
    long h = static_cast<long>(std::ceil((maxY - minY) / cs)) + 2 * kPadCells;
    if (w * h > kMaxCells) {
        float coarser = cs * std::sqrt(static_cast<float>(w * h) / static_cast<float>(kMaxCells)) * 1.01f;
        Log::Warning(fmt::format("NavMap2D \"{}\": a cell size of {} makes {} x {} cells; building with {}", name(), cs,
                                 w, h, coarser));
        cs = coarser;
        w = static_cast<long>(std::ceil((maxX - minX) / cs)) + 2 * kPadCells;
        h = static_cast<long>(std::ceil((maxY - minY) / cs)) + 2 * kPadCells;
    }
    const float ch = cs;
    float bmin[3] = {minX - kPadCells * cs, kGroundY - ch, minY - kPadCells * cs};
    float bmax[3] = {bmin[0] + static_cast<float>(w) * cs, kGroundY + ch, bmin[2] + static_cast<float>(h) * cs};
    const int W = static_cast<int>(w), H = static_cast<int>(h);
    auto centreX = [&](int x) { return bmin[0] + (static_cast<float>(x) + 0.5f) * cs; };
    auto centreY = [&](int z) { return bmin[2] + (static_cast<float>(z) + 0.5f) * cs; };

    std::vector<unsigned char> walkable(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    // Even-odd sets by scanlines through the cell centres.
    std::vector<float> xs;
    for (const auto& set : evenOdd) {
        for (int z = 0; z < H; ++z) {
            float y = centreY(z);
            xs.clear();
            for (const auto& path : set) {
                size_t n = path.size();
                if (n < 3) continue;
                for (size_t i = 0; i < n; ++i) {
                    const Vector2& a = path[i];
                    const Vector2& b = path[(i + 1) % n];
                    if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                int x0 = std::max(0, static_cast<int>(std::ceil((xs[k] - bmin[0]) / cs - 0.5f)));
                int x1 = std::min(W - 1, static_cast<int>(std::floor((xs[k + 1] - bmin[0]) / cs - 0.5f)));
                for (int x = x0; x <= x1; ++x) walkable[static_cast<size_t>(z) * W + x] = 1;
            }
        }
    }
    auto forCells = [&](const Shape& s, unsigned char value) {
        int x0 = std::max(0, static_cast<int>(std::floor((s.minX - bmin[0]) / cs)));
        int x1 = std::min(W - 1, static_cast<int>(std::ceil((s.maxX - bmin[0]) / cs)));
        int z0 = std::max(0, static_cast<int>(std::floor((s.minY - bmin[2]) / cs)));
        int z1 = std::min(H - 1, static_cast<int>(std::ceil((s.maxY - bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (s.Contains({centreX(x), centreY(z)})) walkable[static_cast<size_t>(z) * W + x] = value;
    };
    for (const Shape& s : walkShapes) forCells(s, 1);

    // The obstacles.
    std::vector<Shape> obstacles;
    for (NavObstacle2D* o : FindObjectsOfType<NavObstacle2D>(false)) {
        if (!o->enabled()) continue;
        bool any = false;
        for (Collider2D* c : o->gameObject().GetComponents<Collider2D>()) {
            if (!c->enabled()) continue;
            AddColliderShapes(*c, cs, obstacles);
            any = true;
        }
        if (!any && !o->warnedNoCollider_) {
            Log::Warning(fmt::format("NavObstacle2D on \"{}\": no enabled 2D collider, so it blocks nothing", o->name()));
            o->warnedNoCollider_ = true;
        }
    }
    if (obstacleLayers_ != 0) {
        for (Collider2D* c : FindObjectsOfType<Collider2D>(false)) {
            GameObject& go = c->gameObject();
            if (!c->enabled() || !(obstacleLayers_ & (1 << go.layer()))) continue;
            if (&go == &gameObject() || go.GetComponent<NavObstacle2D>()) continue;
            if (go.GetComponentInParent<NavAgent2D>(true)) continue;
            AddColliderShapes(*c, cs, obstacles);
        }
    }
    for (const Shape& s : obstacles) forCells(s, 0);

    // Recast: spans for the walkable cells, eroded by the radius, into polygons.
    RecastContext ctx(name());
    HeightfieldPtr hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, W, H, bmin, bmax, cs, ch)) return nullptr;
    int cells = 0;
    for (int z = 0; z < H; ++z)
        for (int x = 0; x < W; ++x)
            if (walkable[static_cast<size_t>(z) * W + x]) {
                rcAddSpan(&ctx, *hf, x, z, 0, 1, RC_WALKABLE_AREA, 1);
                ++cells;
            }
    auto empty = [&] {
        Log::Warning(fmt::format("NavMap2D \"{}\": nothing is walkable (the obstacles, inflated by {}, cover the outline)",
                                 name(), agentRadius_));
    };
    if (cells == 0) {
        empty();
        return nullptr;
    }
    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, 2, 1, *hf, *chf)) return nullptr;
    hf.reset();
    int radiusCells = static_cast<int>(std::ceil(agentRadius_ / cs - 1e-3f));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf)) return nullptr;
    if (!rcBuildLayerRegions(&ctx, *chf, 0, 4)) return nullptr;
    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, 1.0f, 0, *cset)) return nullptr;
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) return nullptr;
    if (pmesh->npolys == 0) {
        empty();
        return nullptr;
    }

    std::vector<unsigned short> flags(static_cast<size_t>(pmesh->npolys), 1);
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.walkableHeight = 2 * ch;
    params.walkableRadius = agentRadius_;
    params.walkableClimb = ch;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Warning(fmt::format("NavMap2D \"{}\": the walkable area has too many corners for one mesh", name()));
        return nullptr;
    }

    auto mesh = std::make_unique<Mesh>();
    mesh->nav = dtAllocNavMesh();
    if (!mesh->nav || dtStatusFailed(mesh->nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    mesh->query = dtAllocNavMeshQuery();
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, kMaxNodes))) return nullptr;
    rcVcopy(mesh->bmin, bmin);
    rcVcopy(mesh->bmax, bmax);
    mesh->cellSize = cs;
    mesh->FloodIslands();
    return mesh;
}

void NavMap2D::CreateCrowd(int capacity) {
    if (!mesh_ || !mesh_->nav) return;
    if (mesh_->crowd) dtFreeCrowd(mesh_->crowd);
    mesh_->crowd = dtAllocCrowd();
    float maxRadius = 1.0f;
    for (NavAgent2D* a : agents_) maxRadius = std::max(maxRadius, a->avoidRadius_);
    if (!mesh_->crowd || !mesh_->crowd->init(capacity, maxRadius, mesh_->nav)) {
        if (mesh_->crowd) dtFreeCrowd(mesh_->crowd);
        mesh_->crowd = nullptr;
        mesh_->crowdCapacity = 0;
        return;
    }
    mesh_->crowdCapacity = capacity;
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, mesh_->crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    mesh_->crowd->setObstacleAvoidanceParams(0, &avoid);
    mesh_->pinned.reserve(static_cast<size_t>(capacity));
}

void NavMap2D::GrowCrowd() {
    if (!mesh_ || !mesh_->crowd) return;
    struct Carried {
        NavAgent2D* agent;
        Vector2 centre;
        float vel[3];
    };
    std::vector<Carried> carried;
    for (NavAgent2D* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
        Carried c{a, To2(ag->npos), {0, 0, 0}};
        dtVcopy(c.vel, ag->vel);
        carried.push_back(c);
        a->crowdIndex_ = -1;
    }
    CreateCrowd(mesh_->crowdCapacity * 2);
    for (Carried& c : carried) {
        PlaceInCrowd(*c.agent, c.centre, c.vel);
        RequestMove(*c.agent);
    }
}

void NavMap2D::PlaceInCrowd(NavAgent2D& agent, const Vector2& centre, const float* velocity) {
    agent.crowdIndex_ = -1;
    if (!mesh_ || !mesh_->crowd) return;
    if (mesh_->crowd->getAgentCount() > 0) {
        int active = 0;
        for (NavAgent2D* a : agents_)
            if (a->crowdIndex_ >= 0) ++active;
        if (active >= mesh_->crowdCapacity) GrowCrowd();
        if (!mesh_->crowd) return;
    }
    dtPolyRef ref = 0;
    float pos[3];
    To3(centre, pos);
    float onMesh[3];
    if (mesh_->Nearest(centre, ref, onMesh, nullptr)) dtVcopy(pos, onMesh);
    dtCrowdAgentParams params = ParamsOf(agent, agent.maxSpeed_, agent.maxForce_, agent.avoidRadius_);
    int index = mesh_->crowd->addAgent(pos, &params);
    agent.crowdIndex_ = index;
    if (index >= 0 && velocity) {
        dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(index);
        dtVcopy(ag->vel, velocity);
    }
}

// ---- agents ----

void NavMap2D::AddAgent(NavAgent2D& agent) {
    agents_.push_back(&agent);
    agent.registered_ = this;
    agent.lastCentre_ = agent.position();
    EnsureBuilt();  // a build places every registered agent, this one included
    if (agent.crowdIndex_ < 0) PlaceInCrowd(agent, agent.lastCentre_, nullptr);
    Replan(agent);
}

void NavMap2D::RemoveAgent(NavAgent2D& agent) {
    if (mesh_ && mesh_->crowd && agent.crowdIndex_ >= 0) mesh_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.registered_ = nullptr;
    std::erase(agents_, &agent);
}

void NavMap2D::UpdateAgentParameters(NavAgent2D& agent) {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = ParamsOf(agent, agent.maxSpeed_, agent.maxForce_, agent.avoidRadius_);
    mesh_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavMap2D::Replan(NavAgent2D& agent) {
    if (!agent.request_.active) return;
    Vector2 from = agent.position();
    AgentPosition(agent, from);
    Plan plan = PlanPath(from, agent.request_.asked, agent.closerPointOnInvalid_);
    if (!plan.ok) {
        agent.pendingFailure_ = plan.reason;
        ResetMove(agent);
        return;
    }
    agent.request_.goal = plan.goal;
    agent.request_.goalRef = plan.goalRef;
    agent.status_ = plan.status;
    RequestMove(agent);
}

void NavMap2D::RequestMove(NavAgent2D& agent) {
    if (!agent.request_.active || !mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    float goal[3];
    To3(agent.request_.goal, goal);
    mesh_->crowd->requestMoveTarget(agent.crowdIndex_, agent.request_.goalRef, goal);
}

void NavMap2D::Retarget(NavAgent2D& agent, const Vector2& previousGoal) {
    if (!agent.request_.active || !mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    const Vector2& goal = agent.request_.goal;
    float moved = Vector2::Distance(goal, previousGoal);
    bool planned = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                   ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    // The same goal again (a chaser asking every step): the path being walked stands.
    if (planned && moved <= kMoveEpsilon && ag->targetRef == agent.request_.goalRef) return;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && moved < kRetargetDistance) {
        float p[3];
        To3(goal, p);
        if (ag->corridor.moveTargetPosition(p, mesh_->query, &mesh_->filter) &&
            dtVdist2DSqr(ag->corridor.getTarget(), p) < 1e-6f) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return;
        }
    }
    RequestMove(agent);
}

void NavMap2D::ResetMove(NavAgent2D& agent) {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    mesh_->crowd->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

void NavMap2D::SyncAgent(NavAgent2D& agent) {
    if (agent.crowdIndex_ < 0) return;
    Vector2 now = agent.position();
    float moved = Vector2::Distance(now, agent.lastCentre_);
    if (moved <= kMoveEpsilon) return;
    agent.lastCentre_ = now;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    if (agent.request_.active && moved < kTeleportDistance && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        float p[3];
        To3(now, p);
        ag->corridor.movePosition(p, mesh_->query, &mesh_->filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        return;
    }
    mesh_->crowd->removeAgent(agent.crowdIndex_);
    PlaceInCrowd(agent, now, nullptr);
    RequestMove(agent);
}

void NavMap2D::Step() {
    int frame = Time::frameCount();
    if (stepFrame_ == frame) return;
    stepFrame_ = frame;
    EnsureBuilt();
    if (!mesh_ || !mesh_->crowd) return;
    for (size_t i = 0; i < agents_.size(); ++i) SyncAgent(*agents_[i]);
    float dt = Time::deltaTime();
    if (dt <= 0) return;

    // Standing agents are avoided but not pushed: they keep their place.
    auto& pinned = mesh_->pinned;
    pinned.clear();
    for (NavAgent2D* a : agents_) {
        if (a->request_.active || a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
        Mesh::Pinned p{a->crowdIndex_, {0, 0, 0}, ag->corridor.getFirstPoly()};
        dtVcopy(p.pos, ag->npos);
        pinned.push_back(p);
    }
    mesh_->crowd->update(dt, nullptr);
    for (const Mesh::Pinned& p : pinned) {
        dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(p.index);
        dtVcopy(ag->npos, p.pos);
        ag->corridor.reset(p.ref, p.pos);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

bool NavMap2D::AgentPosition(const NavAgent2D& agent, Vector2& centre) const {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return false;
    centre = To2(mesh_->crowd->getAgent(agent.crowdIndex_)->npos);
    return true;
}

Vector2 NavMap2D::AgentVelocity(const NavAgent2D& agent) const {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return {};
    return To2(mesh_->crowd->getAgent(agent.crowdIndex_)->vel);
}

bool NavMap2D::AgentNextCorner(const NavAgent2D& agent, Vector2& corner) const {
    if (!mesh_ || !mesh_->query || !agent.request_.active) return false;
    Vector2 from = agent.position();
    if (mesh_->crowd && agent.crowdIndex_ >= 0) {
        const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowdIndex_);
        if (ag->ncorners > 0) {
            corner = To2(ag->cornerVerts);
            return true;
        }
        from = To2(ag->npos);
    }
    // Before the crowd has steered it: the first corner of a path planned here.
    dtPolyRef startRef = 0;
    float start[3], end[3], corners[6];
    if (!mesh_->Nearest(from, startRef, start, nullptr)) return false;
    To3(agent.request_.goal, end);
    int npolys = 0, count = 0;
    mesh_->query->findPath(startRef, agent.request_.goalRef, start, end, &mesh_->filter, mesh_->pathPolys.data(),
                           &npolys, kMaxPathPolys);
    if (npolys <= 0) return false;
    mesh_->query->findStraightPath(start, end, mesh_->pathPolys.data(), npolys, corners, nullptr, nullptr, &count, 2, 0);
    if (count < 2) return false;
    corner = To2(corners + 3);
    return true;
}

bool NavMap2D::AgentFailed(const NavAgent2D& agent) const {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return false;
    return mesh_->crowd->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_FAILED;
}

void NavMap2D::AgentRemainingPath(const NavAgent2D& agent, std::vector<Vector2>& out) {
    out.clear();
    if (!agent.request_.active) return;
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) {
        FindPath(agent.position(), agent.request_.goal, out);
        return;
    }
    const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowdIndex_);
    int count = 0;
    float end[3];
    To3(agent.request_.goal, end);
    const dtPolyRef* path = ag->corridor.getPath();
    int npath = ag->corridor.getPathCount();
    if (npath <= 0 || ag->corridor.getLastPoly() != agent.request_.goalRef) {
        // Still waiting for the crowd's path: plan it here.
        FindPath(To2(ag->npos), agent.request_.goal, out);
        return;
    }
    mesh_->query->findStraightPath(ag->npos, end, path, npath, mesh_->straight.data(), nullptr, nullptr, &count,
                                   kMaxPathPolys, 0);
    for (int i = 0; i < count; ++i) out.push_back(To2(&mesh_->straight[static_cast<size_t>(i) * 3]));
}

// ---- queries ----

NavMap2D::Plan NavMap2D::PlanPath(const Vector2& from, const Vector2& to, bool closerPointOnInvalid) {
    EnsureBuilt();
    Plan plan;
    if (!mesh_ || !mesh_->query) {
        plan.reason = "nothing on the map is walkable";
        return plan;
    }
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    if (!mesh_->Nearest(from, startRef, startPt, nullptr)) {
        plan.reason = "nothing on the map is walkable";
        return plan;
    }
    int startIsland = mesh_->IslandOf(startRef);
    bool over = false;
    mesh_->Nearest(to, endRef, endPt, &over);
    if (over) {
        if (mesh_->IslandOf(endRef) != startIsland) {
            plan.reason = "the destination cannot be reached from where the agent stands";
            return plan;
        }
        plan.ok = true;
        plan.status = NavPathStatus::Complete;
        plan.goal = to;
        plan.goalRef = endRef;
        return plan;
    }
    if (!closerPointOnInvalid) {
        plan.reason = "the destination is off the map";
        return plan;
    }
    dtPolyRef ref = 0;
    Vector2 closest;
    if (!mesh_->ClosestOnIsland(startIsland, to, ref, closest)) {
        plan.reason = "nothing on the map is walkable";
        return plan;
    }
    plan.ok = true;
    plan.status = NavPathStatus::Partial;
    plan.goal = closest;
    plan.goalRef = ref;
    return plan;
}

bool NavMap2D::PointIsValid(const Vector2& point) {
    EnsureBuilt();
    if (!mesh_) return false;
    dtPolyRef ref = 0;
    float p[3];
    bool over = false;
    return mesh_->Nearest(point, ref, p, &over) && over;
}

Vector2 NavMap2D::ClosestPoint(const Vector2& point) {
    EnsureBuilt();
    if (!mesh_) return point;
    dtPolyRef ref = 0;
    float p[3];
    bool over = false;
    if (!mesh_->Nearest(point, ref, p, &over)) return point;
    return over ? point : To2(p);
}

Vector2 NavMap2D::ClosestReachablePoint(const Vector2& from, const Vector2& to) {
    EnsureBuilt();
    if (!mesh_) return from;
    dtPolyRef startRef = 0, ref = 0;
    float p[3];
    if (!mesh_->Nearest(from, startRef, p, nullptr)) return from;
    int k = mesh_->IslandOf(startRef);
    bool over = false;
    if (mesh_->Nearest(to, ref, p, &over) && over && mesh_->IslandOf(ref) == k) return to;
    Vector2 closest = from;
    mesh_->ClosestOnIsland(k, to, ref, closest);
    return closest;
}

bool NavMap2D::FindPath(const Vector2& from, const Vector2& to, std::vector<Vector2>& path) {
    path.clear();
    Plan plan = PlanPath(from, to, true);
    if (!plan.ok) return false;
    dtPolyRef startRef = 0;
    float start[3], end[3];
    mesh_->Nearest(from, startRef, start, nullptr);
    To3(plan.goal, end);
    int npolys = 0;
    mesh_->query->findPath(startRef, plan.goalRef, start, end, &mesh_->filter, mesh_->pathPolys.data(), &npolys,
                           kMaxPathPolys);
    if (npolys <= 0) return false;
    int count = 0;
    mesh_->query->findStraightPath(start, end, mesh_->pathPolys.data(), npolys, mesh_->straight.data(), nullptr,
                                   nullptr, &count, kMaxPathPolys, 0);
    for (int i = 0; i < count; ++i) path.push_back(To2(&mesh_->straight[static_cast<size_t>(i) * 3]));
    return !path.empty();
}

void NavMap2D::FindPath(const Vector2& from, const Vector2& to,
                        LiveHandler<void(const std::vector<Vector2>&)> callback) {
    std::vector<Vector2> path;
    FindPath(from, to, path);
    callback(path);
}

}  // namespace engine
