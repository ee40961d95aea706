// The navigation map component: its settings, and its walkable mesh built with Recast and Detour.
#include "engine/navigation/NavMap2D.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2DInternal.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr long kMaxCells = 4'000'000;        // a finer grid is coarsened (with a warning)
constexpr int kPadCells = 2;                 // empty cells around the outline's bounds
constexpr int kMaxNodes = 4096;              // search nodes of the map's own queries
constexpr int kMinCrowdCapacity = 16;

struct NavigationState {
    std::vector<NavMap2D*> maps;  // in the order they woke
};

// Null when no engine is current; callers then skip their list work, which lets a map be destroyed
// without an engine.
NavigationState* State() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->ModuleState<NavigationState>() : nullptr;
}

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the segment and clamps to its ends. A segment of zero length uses t = 0, which
// avoids dividing by zero and measures to a.
float SegmentDistanceSq(const Vector2& p, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    float len = ab.sqrMagnitude();
    float t = len > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

// Keeps the x and y rows of the matrix with the translation from column 3, so depth plays no part
// in the 2D map.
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
        // Starts inverted so that the first point sets all four sides; the radius is added once at
        // the end. Needs at least one point, which AddColliderShapes ensures.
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
                // A point is inside when it lies on the same side of each edge. Tracking both
                // signs accepts either winding, so a mirrored transform that flips the order still
                // works; a cross product of 0, on an edge, counts as inside.
                bool pos = false, neg = false;
                size_t n = points.size();
                for (size_t i = 0; i < n; ++i) {
                    float c = Cross(points[(i + 1) % n] - points[i], p - points[i]);
                    if (c > 0) pos = true;
                    if (c < 0) neg = true;
                }
                if (!(pos && neg)) return true;
                if (radius <= 0) return false;
                // A polygon with a radius has rounded borders: a point outside the core still
                // counts when it is within the radius of an edge.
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
        s.points.assign(piece.points.begin(), piece.points.end());
        s.radius = piece.radius;
        switch (piece.kind) {
            case ShapePrimitive2D::Circle:
                s.kind = Shape::Circle;
                // `continue` leaves the switch and goes on to the next piece, dropping this one;
                // `break` keeps it.
                if (s.points.empty()) continue;
                break;
            case ShapePrimitive2D::Edge:
                s.kind = Shape::Segment;
                if (s.points.size() < 2) continue;
                // An axis-aligned line is never more than half a cell from the nearest row of
                // centres, so 0.51 ensures it hits one. With a thinner line, cells could be missed
                // and the wall would leak.
                s.radius = std::max(s.radius, cellSize * 0.51f);
                break;
            case ShapePrimitive2D::Polygon: {
                s.kind = Shape::Polygon;
                if (s.points.size() < 3) continue;
                float area = 0;
                for (size_t i = 0; i < s.points.size(); ++i)
                    area += Cross(s.points[i], s.points[(i + 1) % s.points.size()]);
                // `area` is twice the signed area, hence the fabs for either winding. A flat
                // polygon without a radius covers nothing and is dropped; with a radius it still
                // blocks through the edge distances in Contains.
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
    // Recast's progress messages and warnings are dropped; the length passed in bounds the text.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Warning(fmt::format("NavMap2D \"{}\": {}", owner_, std::string_view(msg, static_cast<size_t>(len))));
    }

private:
    std::string owner_;
};

// Recast objects must go back through their own free functions. Naming the function as a template
// argument ties it to the pointer type, so each early return in BuildMesh releases what was
// allocated.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;

}  // namespace

// ---- the component ----

NavMap2D::NavMap2D() = default;

// Repeats the detaching done in OnDestroy, which is harmless after it since both lists are then
// empty of this map and its agents. Without it an agent could keep an index into a crowd that is
// gone.
NavMap2D::~NavMap2D() {
    if (NavigationState* s = State()) std::erase(s->maps, this);
    for (NavAgent2D* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->registered_ = nullptr;
    }
    agents_.clear();
}

void NavMap2D::Awake() {
    // The order of these appends decides which map FirstActive returns.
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

// Only sets flags. Each map builds at its next EnsureBuilt, so several changes in a row cost one
// build.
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
    // The floor keeps the divisions by the cell size in BuildMesh away from zero.
    cellSize_ = std::max(size, 0.01f);
    dirty_ = true;
}

void NavMap2D::SetAgentRadius(float radius) {
    agentRadius_ = std::max(radius, 0.0f);
    dirty_ = true;
}

void NavMap2D::SetObstacleLayers(int layerMask) {
    // A mask of 0 turns layer obstacles off; objects with a NavObstacle2D still block.
    obstacleLayers_ = layerMask;
    dirty_ = true;
}

void NavMap2D::SetOutline(std::vector<std::vector<Vector2>> paths) {
    // An empty set of paths makes BuildMesh take the outline from the object's own colliders.
    outline_ = std::move(paths);
    dirty_ = true;
}

void NavMap2D::Refresh() {
    dirty_ = true;
    EnsureBuilt();
}

void NavMap2D::EnsureBuilt() {
    // A map whose object was moved (its scene parked and brought back, a room shifted) holds the
    // area where it stood when built: it builds again where it stands now.
    if (!dirty_ && buildCount_ > 0 && !(transform().localToWorldMatrix() == builtPlacement_)) dirty_ = true;
    if (!dirty_) return;
    // Cleared before building, so a build that yields no mesh is not repeated on each call, and a
    // change flagged during the build is kept for the next one.
    dirty_ = false;
    Build();
}

int NavMap2D::polygonCount() {
    EnsureBuilt();
    return mesh_ ? mesh_->polyCount : 0;
}

// Replaces the mesh and its crowd while the agents keep walking. The order matters: agent states
// are read from the old crowd, the old mesh is freed, the new one is built, and then the agents
// are placed and replanned.
void NavMap2D::Build() {
    ++buildCount_;
    builtPlacement_ = transform().localToWorldMatrix();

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
        // An agent moved by someone else since the crowd last saw it (moved with the map) stands
        // where its transform is; else it goes on from the crowd's place and speed.
        const bool movedAway = Vector2::Distance(a.position(), a.lastCentre_) > kMoveEpsilon;
        // Without a valid crowd entry the agent keeps the transform position set above and starts
        // without a carried velocity.
        if (!movedAway && mesh_ && mesh_->crowd && a.crowdIndex_ >= 0) {
            const dtCrowdAgent* ag = mesh_->crowd->getAgent(a.crowdIndex_);
            if (ag && ag->active) {
                carried[i].centre = To2(ag->npos);
                dtVcopy(carried[i].vel, ag->vel);
                carried[i].inCrowd = true;
            }
        }
        // The index belongs to the crowd about to be freed and must not be used with the next one.
        a.crowdIndex_ = -1;
    }
    mesh_.reset();
    mesh_ = BuildMesh();

    // The agents go on from where they stand (or fail in their next update).
    if (mesh_) {
        // Twice the current number leaves room for agents that join later: 5 agents give 16
        // places, 20 give 40.
        CreateCrowd(std::max(kMinCrowdCapacity, static_cast<int>(agents_.size()) * 2));
        for (size_t i = 0; i < agents_.size(); ++i)
            PlaceInCrowd(*agents_[i], carried[i].centre, carried[i].inCrowd ? carried[i].vel : nullptr);
    }
    // Outside the mesh test, so agents are also replanned when the build gave no mesh.
    for (size_t i = 0; i < agents_.size(); ++i) Replan(*agents_[i]);
}

// Rasterises the outline into a grid of walkable cells, clears those under obstacles, and passes
// the rest through Recast into a single Detour tile. Returns null when there is no outline,
// nothing is walkable or a library step fails; the map then has no mesh until the next build.
std::unique_ptr<NavMap2D::Mesh> NavMap2D::BuildMesh() {
    // The outline: even-odd path sets and convex shapes, in world space.
    std::vector<std::vector<std::vector<Vector2>>> evenOdd;
    std::vector<Shape> walkShapes;
    // A local copy, so coarsening a large grid below does not change the setting.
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
            // Polygon colliders may be concave or have holes, which the even-odd rule handles
            // across all their paths; the other kinds arrive as convex pieces.
            if (auto* poly = dynamic_cast<PolygonCollider2D*>(c)) {
                Affine2D m = WorldAffine(poly->transform());
                auto& set = evenOdd.emplace_back();
                for (int i = 0; i < poly->pathCount(); ++i) {
                    auto& out = set.emplace_back();
                    // The offset is in the collider's local space, so it is added before the
                    // transform scales and rotates it.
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
            // Skipped here as in the scanline pass, so a path that fills nothing does not enlarge
            // the grid.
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
    // With no usable points the bounds are still inverted infinities, so this also catches an
    // empty outline before any size is computed.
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
        // The cell count falls with the square of the cell size, hence the root. 4000 x 4000 cells
        // are four times the limit, so the size is doubled and the extra 1% makes it 2.02 times;
        // this covers the rounding up and the padding, giving 1983 x 1983.
        float coarser = cs * std::sqrt(static_cast<float>(w * h) / static_cast<float>(kMaxCells)) * 1.01f;
        Log::Warning(fmt::format("NavMap2D \"{}\": a cell size of {} makes {} x {} cells; building with {}", name(), cs,
                                 w, h, coarser));
        cs = coarser;
        w = static_cast<long>(std::ceil((maxX - minX) / cs)) + 2 * kPadCells;
        h = static_cast<long>(std::ceil((maxY - minY) / cs)) + 2 * kPadCells;
    }
    const float ch = cs;
    // Recast's y axis points up, so the map's y becomes Recast's z and the grid is a thin slab of
    // one cell height above and below the ground.
    float bmin[3] = {minX - kPadCells * cs, kGroundY - ch, minY - kPadCells * cs};
    float bmax[3] = {bmin[0] + static_cast<float>(w) * cs, kGroundY + ch, bmin[2] + static_cast<float>(h) * cs};
    const int W = static_cast<int>(w), H = static_cast<int>(h);
    auto centreX = [&](int x) { return bmin[0] + (static_cast<float>(x) + 0.5f) * cs; };
    auto centreY = [&](int z) { return bmin[2] + (static_cast<float>(z) + 0.5f) * cs; };

    std::vector<unsigned char> walkable(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    // Even-odd sets by scanlines through the cell centres.
    std::vector<float> xs;
    // Parity is counted within one set, so a path inside another cuts a hole. Separate sets only
    // ever write 1, so where they overlap they join instead of cancelling out.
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
                    // The half-open test counts a corner lying exactly on the scanline once when
                    // the path crosses there. It also skips horizontal edges, so b.y - a.y is
                    // never 0.
                    if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                // Selects the cells whose centres lie between the two crossings. With cells of 1
                // from 0, crossings at 2 and 5 give ceil(1.5) = 2 to floor(4.5) = 4, the centres
                // 2.5 to 4.5.
                int x0 = std::max(0, static_cast<int>(std::ceil((xs[k] - bmin[0]) / cs - 0.5f)));
                int x1 = std::min(W - 1, static_cast<int>(std::floor((xs[k + 1] - bmin[0]) / cs - 0.5f)));
                for (int x = x0; x <= x1; ++x) walkable[static_cast<size_t>(z) * W + x] = 1;
            }
        }
    }
    // Visits only the cells around the shape's bounds, rounded outwards and clamped to the grid;
    // Contains makes the exact decision for each centre.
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
            // Uses the possibly coarsened size, so thin lines are thickened to match the grid
            // really built.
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
            // The mask has one bit per layer: layer 3 is matched by the bit 1 << 3 = 8.
            if (!c->enabled() || !(obstacleLayers_ & (1 << go.layer()))) continue;
            // The map's own colliders may be the outline itself and would erase the floor they
            // define; objects with a NavObstacle2D were handled in the loop above.
            if (&go == &gameObject() || go.GetComponent<NavObstacle2D>()) continue;
            // A collider on an agent or below it would cut a hole in the mesh right where that
            // agent stands.
            if (go.GetComponentInParent<NavAgent2D>(true)) continue;
            AddColliderShapes(*c, cs, obstacles);
        }
    }
    // Written after all the walkable shapes, so an obstacle wins wherever the two overlap.
    for (const Shape& s : obstacles) forCells(s, 0);

    // Recast: spans for the walkable cells, eroded by the radius, into polygons.
    RecastContext ctx(name());
    HeightfieldPtr hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, W, H, bmin, bmax, cs, ch)) return nullptr;
    int cells = 0;
    for (int z = 0; z < H; ++z)
        for (int x = 0; x < W; ++x)
            if (walkable[static_cast<size_t>(z) * W + x]) {
                // Each walkable cell gets the same span from height 0 to 1, which makes one flat
                // floor; cells without a span are gaps.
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
    // The 2 and 1 are the clearance and the climb in cells; the same values appear in world units
    // in the Detour parameters below.
    if (!chf || !rcBuildCompactHeightfield(&ctx, 2, 1, *hf, *chf)) return nullptr;
    hf.reset();
    // Rounds up so the margin is not less than the radius beyond the small slack: 0.35 with cells
    // of 0.1 gives 4. The slack keeps a quotient that float error puts just above 3 from costing a
    // whole extra cell.
    int radiusCells = static_cast<int>(std::ceil(agentRadius_ / cs - 1e-3f));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *chf)) return nullptr;
    // No border is needed because the map is a single tile; isolated regions of fewer than 4 cells
    // are dropped.
    if (!rcBuildLayerRegions(&ctx, *chf, 0, 4)) return nullptr;
    ContoursPtr cset(rcAllocContourSet());
    // Simplified contours may stray up to one cell from the raster edge; the 0 leaves long edges
    // unsplit.
    if (!cset || !rcBuildContours(&ctx, *chf, 1.0f, 0, *cset)) return nullptr;
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) return nullptr;
    // Reached when cells were walkable but the erosion or the region step left none of them.
    if (pmesh->npolys == 0) {
        empty();
        return nullptr;
    }

    // Detour's query filters skip polygons that share no flag with them, so each polygon needs at
    // least one bit set.
    std::vector<unsigned short> flags(static_cast<size_t>(pmesh->npolys), 1);
    dtNavMeshCreateParams params;
    // The fields not set below stay zero, which tells Detour there is no detail mesh and there are
    // no off-mesh links.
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
    // The nav mesh takes over `data` only when init succeeds, so on failure the buffer is freed
    // here.
    if (!mesh->nav || dtStatusFailed(mesh->nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    mesh->query = dtAllocNavMeshQuery();
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, kMaxNodes))) return nullptr;
    rcVcopy(mesh->bmin, bmin);
    rcVcopy(mesh->bmax, bmax);
    // Stores the size actually built with, which is larger than `cellSize_` after coarsening.
    mesh->cellSize = cs;
    mesh->FloodIslands();
    return mesh;
}

}  // namespace engine
