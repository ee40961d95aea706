#pragma once
// A 2D navigation map: the walkable area that NavAgent2D components plan their paths on, built
// with Recast and searched with Detour (the 2D plane (x, y) is their ground plane (x, 0, y)).
//
// What is walkable:
// - the outline: the authored polygon (SetOutline, in the map object's local space) when there
//   is one, else the enabled 2D colliders on the map's own object (a PolygonCollider2D by its
//   paths, a point inside an odd number of them is inside, so an inner path is a hole; other
//   colliders by their shape). Several colliders add up.
// - minus the obstacles: the colliders of every enabled NavObstacle2D (on active objects), and
//   every enabled collider on an active object whose layer is in `obstacleLayers` (triggers
//   too), except the map's own colliders and those of objects carrying a NavAgent2D;
// - inflated by `agentRadius`: obstacles grow and the outline shrinks by it, so an agent's
//   centre kept on the map keeps that much clearance.
// The area is sampled on a grid of `cellSize`; borders are exact to about one cell.
//
// Building. The map builds on first use, and again after Refresh() (at once) or when it was
// marked dirty (before its next use): an obstacle enabled or disabled marks every map dirty, and
// the map object moved (its world placement changed, as when its whole scene is moved) rebuilds
// the map before its next use; obstacles moved alone, or an outline collider moved on its own
// child, take effect at the next Refresh. A rebuild keeps every
// agent walking: each one plans again from where it stands to what it was asked for, and one
// whose destination is no longer reachable fails (see NavAgent2D).
//
// The map works while it exists; its own enabled flag is not read. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class NavAgent2D;

// How an agent's last request was planned (kept after its arrival).
enum class NavPathStatus {
    None,      // nothing asked yet, or stopped
    Complete,  // the path ends at the asked point
    Partial,   // the asked point is off the map: the path ends at the closest reachable point
    Invalid,   // no path (a warning said why)
};

class NavMap2D : public Component {
public:
    ENGINE_TYPE_NAME(NavMap2D)
    NavMap2D();
    ~NavMap2D() override;

    // Settings; a change marks the map dirty.
    float cellSize() const { return cellSize_; }
    void SetCellSize(float size);
    float agentRadius() const { return agentRadius_; }
    void SetAgentRadius(float radius);
    int obstacleLayers() const { return obstacleLayers_; }
    void SetObstacleLayers(int layerMask);
    // Closed polygons in the map object's local space; empty: the map object's colliders.
    const std::vector<std::vector<Vector2>>& outline() const { return outline_; }
    void SetOutline(std::vector<std::vector<Vector2>> paths);

    // Rebuilds now from the current outline and obstacles.
    void Refresh();
    // Rebuilds before the next use.
    void MarkDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Builds done so far.
    int buildCount() const { return buildCount_; }
    // Polygons of the walkable area (builds when needed); 0 when nothing is walkable.
    int polygonCount();
    // Marks every map of the running engine dirty.
    static void MarkAllDirty();

    // Whether the point lies on the walkable area.
    bool PointIsValid(const Vector2& point);
    // The walkable point nearest to `point` (the point itself when valid; it when nothing is walkable).
    Vector2 ClosestPoint(const Vector2& point);
    // The point nearest to `to` among those reachable from `from` (`from` itself when nothing is walkable).
    Vector2 ClosestReachablePoint(const Vector2& from, const Vector2& to);
    // The corners of the shortest path from `from` to `to` (both taken to the map first; `to`
    // off the map goes to its closest reachable point), the start included. False and an
    // empty path when `to` lies on the map but cannot be reached, or nothing is walkable.
    bool FindPath(const Vector2& from, const Vector2& to, std::vector<Vector2>& path);
    // The same, answered through `callback` (at once; no points for no path).
    void FindPath(const Vector2& from, const Vector2& to, LiveHandler<void(const std::vector<Vector2>&)> callback);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NavAgent2D;
    struct Mesh;   // the Detour mesh, query and crowd
    struct Plan {
        bool ok = false;
        NavPathStatus status = NavPathStatus::Invalid;
        Vector2 goal;
        unsigned int goalRef = 0;
        const char* reason = "";
    };

    static NavMap2D* FirstActive();
    void EnsureBuilt();
    void Build();
    std::unique_ptr<Mesh> BuildMesh();
    void CreateCrowd(int capacity);
    Plan PlanPath(const Vector2& from, const Vector2& to, bool closerPointOnInvalid);

    // Agents (called by NavAgent2D).
    void AddAgent(NavAgent2D& agent);
    void RemoveAgent(NavAgent2D& agent);
    void UpdateAgentParameters(NavAgent2D& agent);
    void Replan(NavAgent2D& agent);
    void RequestMove(NavAgent2D& agent);
    void Retarget(NavAgent2D& agent, const Vector2& previousGoal);
    void ResetMove(NavAgent2D& agent);
    void Step();
    bool AgentPosition(const NavAgent2D& agent, Vector2& centre) const;
    Vector2 AgentVelocity(const NavAgent2D& agent) const;
    bool AgentNextCorner(const NavAgent2D& agent, Vector2& corner) const;
    bool AgentFailed(const NavAgent2D& agent) const;
    void AgentRemainingPath(const NavAgent2D& agent, std::vector<Vector2>& out);
    void PlaceInCrowd(NavAgent2D& agent, const Vector2& centre, const float* velocity);
    void SyncAgent(NavAgent2D& agent);
    void GrowCrowd();

    float cellSize_ = 0.1f;
    float agentRadius_ = 0.1f;
    int obstacleLayers_ = 0;
    std::vector<std::vector<Vector2>> outline_;

    bool dirty_ = true;
    bool warnedOutline_ = false;
    Matrix4x4 builtPlacement_;  // the map object's world placement at the last build
    int buildCount_ = 0;
    int stepFrame_ = -1;
    std::unique_ptr<Mesh> mesh_;
    std::vector<NavAgent2D*> agents_;  // registered: enabled agents walking on this map, in order
};

}  // namespace engine
