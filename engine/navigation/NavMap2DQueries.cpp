// The navigation map's queries: valid and closest points, and paths across the map.
#include "engine/navigation/NavMap2D.h"

#include "engine/navigation/NavMap2DInternal.h"

namespace engine {

// ---- queries ----

NavMap2D::Plan NavMap2D::PlanPath(const Vector2& from, const Vector2& to, bool closerPointOnInvalid) {
    // Polygon references belong to one build, so the map is brought up to date before any is
    // looked up. No path is searched here: comparing islands is enough to tell whether the goal
    // can be reached.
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
        // The point lies over a polygon, so the goal is exactly what was asked for, not a snapped
        // copy.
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
    // Searches only the start's island. A point nearer to another island still gets a goal the
    // agent can walk to.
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
    // A valid point is returned untouched; only one off the map is replaced by its snapped
    // position.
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
    // Being on the map is not enough: a point on another island is replaced by the nearest one on
    // the island of `from`.
    if (mesh_->Nearest(to, ref, p, &over) && over && mesh_->IslandOf(ref) == k) return to;
    // Stays `from` when the island search finds nothing.
    Vector2 closest = from;
    mesh_->ClosestOnIsland(k, to, ref, closest);
    return closest;
}

bool NavMap2D::FindPath(const Vector2& from, const Vector2& to, std::vector<Vector2>& path) {
    path.clear();
    // A destination off the map is always accepted here, whatever an agent's own setting says.
    Plan plan = PlanPath(from, to, true);
    if (!plan.ok) return false;
    dtPolyRef startRef = 0;
    float start[3], end[3];
    // Repeats the lookup PlanPath() made, because the plan carries only the goal's polygon. It
    // succeeded there on the same mesh.
    mesh_->Nearest(from, startRef, start, nullptr);
    To3(plan.goal, end);
    int npolys = 0;
    mesh_->query->findPath(startRef, plan.goalRef, start, end, &mesh_->filter, mesh_->pathPolys.data(), &npolys,
                           kMaxPathPolys);
    if (npolys <= 0) return false;
    int count = 0;
    // Turns the chain of polygons into corner points, with the start first.
    mesh_->query->findStraightPath(start, end, mesh_->pathPolys.data(), npolys, mesh_->straight.data(), nullptr,
                                   nullptr, &count, kMaxPathPolys, 0);
    for (int i = 0; i < count; ++i) path.push_back(To2(&mesh_->straight[static_cast<size_t>(i) * 3]));
    return !path.empty();
}

void NavMap2D::FindPath(const Vector2& from, const Vector2& to,
                        LiveHandler<void(const std::vector<Vector2>&)> callback) {
    // The points live in this local vector, so the callback must copy what it wants to keep. The
    // result flag is dropped: an empty path says the same.
    std::vector<Vector2> path;
    FindPath(from, to, path);
    callback(path);
}

}  // namespace engine
