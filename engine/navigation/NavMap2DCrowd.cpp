// The navigation map's agents: placed, moved, steered and read back through Detour's crowd.
#include "engine/navigation/NavMap2D.h"

#include <algorithm>
#include <cstring>

#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2DInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Read by ParamsOf() and SyncAgent(), these limits say when a radius is replaced and when an
// outside move counts as a jump.
constexpr float kMinCrowdRadius = 0.05f;     // Detour's steering divides by the radius
constexpr float kAgentHeight = 2.0f;         // any height: the map is flat
constexpr float kTeleportDistance = 1.0f;    // a longer outside move places the agent anew
constexpr float kRetargetDistance = 3.0f;    // a goal moved less keeps the crowd's path, its end slid

// Fills a whole parameter set from the agent each time, so joining the crowd (PlaceInCrowd) and a
// later change of settings (UpdateAgentParameters) give the same result. The memset zeroes
// whatever is not assigned here.
dtCrowdAgentParams ParamsOf(const NavAgent2D& a, float maxSpeed, float maxForce, float avoidRadius) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    // The ranges grow with the radius but have a floor. A radius of 0.5 gives a query range of 6
    // and an optimization range of 15; a radius of 0 becomes 0.05, and the floors of 1 and 5
    // apply.
    float r = avoidRadius > 0 ? avoidRadius : kMinCrowdRadius;
    p.radius = r;
    p.height = kAgentHeight;
    p.maxAcceleration = std::max(maxForce, 0.0f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    p.collisionQueryRange = std::max(r * 12.0f, 1.0f);
    p.pathOptimizationRange = std::max(r * 30.0f, 5.0f);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // With no avoidance radius the agent neither steers around the others nor keeps apart from
    // them, though it still sits in the crowd with the minimum radius.
    if (avoidRadius > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    p.userData = const_cast<NavAgent2D*>(&a);
    return p;
}

}  // namespace

// Replaces the crowd, and every agent in the old one goes with it: a crowdIndex_ from before the
// call means nothing afterwards. GrowCrowd() therefore saves its agents first and places them
// again after.
void NavMap2D::CreateCrowd(int capacity) {
    if (!mesh_ || !mesh_->nav) return;
    if (mesh_->crowd) dtFreeCrowd(mesh_->crowd);
    mesh_->crowd = dtAllocCrowd();
    // Detour sizes its neighbour grid and its placement search from this radius, so the widest
    // registered agent sets it, with 1 as the minimum.
    float maxRadius = 1.0f;
    for (NavAgent2D* a : agents_) maxRadius = std::max(maxRadius, a->avoidRadius_);
    if (!mesh_->crowd || !mesh_->crowd->init(capacity, maxRadius, mesh_->nav)) {
        // A failed init leaves no crowd at all rather than a half-made one; the methods here test
        // the pointer and then do nothing or plan without the crowd.
        if (mesh_->crowd) dtFreeCrowd(mesh_->crowd);
        mesh_->crowd = nullptr;
        mesh_->crowdCapacity = 0;
        return;
    }
    mesh_->crowdCapacity = capacity;
    // Starts from Detour's own values so that the fields not set below keep them. Slot 0 is the
    // one ParamsOf() selects through obstacleAvoidanceType.
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, mesh_->crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    mesh_->crowd->setObstacleAvoidanceParams(0, &avoid);
    // Step() pins at most one entry per crowd slot, so after this reserve its push_backs need no
    // allocation.
    mesh_->pinned.reserve(static_cast<size_t>(capacity));
}

// Doubles the crowd's capacity. Positions and velocities are copied out before CreateCrowd() frees
// the agents that hold them, then each agent is placed again with its motion intact.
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
        // Clearing the index also takes the agent out of the count in PlaceInCrowd(). With 4 of 4
        // slots used, the new crowd has 8 and the placements below count 0 to 3 agents, so none of
        // them grows the crowd again.
        a->crowdIndex_ = -1;
    }
    CreateCrowd(mesh_->crowdCapacity * 2);
    for (Carried& c : carried) {
        PlaceInCrowd(*c.agent, c.centre, c.vel);
        // The new crowd knows no targets. The stored goal and its polygon still hold, since the
        // navigation mesh itself has not changed.
        RequestMove(*c.agent);
    }
}

void NavMap2D::PlaceInCrowd(NavAgent2D& agent, const Vector2& centre, const float* velocity) {
    // Cleared first so that the agent is neither counted as active nor carried over by GrowCrowd()
    // while it is being placed. It stays -1 when there is no crowd.
    agent.crowdIndex_ = -1;
    if (!mesh_ || !mesh_->crowd) return;
    // Detour's getAgentCount() is the number of slots, not of agents in them, so the used ones are
    // counted from the registered agents.
    if (mesh_->crowd->getAgentCount() > 0) {
        int active = 0;
        for (NavAgent2D* a : agents_)
            if (a->crowdIndex_ >= 0) ++active;
        if (active >= mesh_->crowdCapacity) GrowCrowd();
        // Growing replaces the crowd and can fail, so the pointer is tested again.
        if (!mesh_->crowd) return;
    }
    dtPolyRef ref = 0;
    float pos[3];
    To3(centre, pos);
    float onMesh[3];
    // Nearest() can reach across the whole map, while addAgent() looks only in a limited box
    // around the position it gets. Snapping first lets an agent that stands far off the map still
    // start on a polygon.
    if (mesh_->Nearest(centre, ref, onMesh, nullptr)) dtVcopy(pos, onMesh);
    dtCrowdAgentParams params = ParamsOf(agent, agent.maxSpeed_, agent.maxForce_, agent.avoidRadius_);
    int index = mesh_->crowd->addAgent(pos, &params);
    agent.crowdIndex_ = index;
    // addAgent() starts the agent at rest, so a carried velocity has to be written after it.
    if (index >= 0 && velocity) {
        dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(index);
        dtVcopy(ag->vel, velocity);
    }
}

// ---- agents ----

void NavMap2D::AddAgent(NavAgent2D& agent) {
    agents_.push_back(&agent);
    agent.registered_ = this;
    // Recorded before anything is placed, so the next SyncAgent() measures outside moves from
    // here.
    agent.lastCentre_ = agent.position();
    EnsureBuilt();  // a build places every registered agent, this one included
    if (agent.crowdIndex_ < 0) PlaceInCrowd(agent, agent.lastCentre_, nullptr);
    Replan(agent);
}

// The crowd slot is released while the index is still known. The erase keeps the order of the
// remaining agents.
void NavMap2D::RemoveAgent(NavAgent2D& agent) {
    if (mesh_ && mesh_->crowd && agent.crowdIndex_ >= 0) mesh_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.registered_ = nullptr;
    std::erase(agents_, &agent);
}

// Changes the settings in place, so the agent keeps its path and velocity. Outside the crowd there
// is nothing to update: PlaceInCrowd() reads the same fields when the agent joins.
void NavMap2D::UpdateAgentParameters(NavAgent2D& agent) {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = ParamsOf(agent, agent.maxSpeed_, agent.maxForce_, agent.avoidRadius_);
    mesh_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavMap2D::Replan(NavAgent2D& agent) {
    if (!agent.request_.active) return;
    Vector2 from = agent.position();
    // Overwrites `from` with the crowd's position when the agent has one; otherwise the object's
    // own position stands.
    AgentPosition(agent, from);
    // Plans to the point that was asked for, not to the last goal, so a destination that was only
    // partly reachable can become complete once the map has changed.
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

// Hands the planned goal to the crowd, which searches its own path during later updates. Until
// then AgentNextCorner() and AgentRemainingPath() plan one themselves.
void NavMap2D::RequestMove(NavAgent2D& agent) {
    if (!agent.request_.active || !mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    float goal[3];
    To3(agent.request_.goal, goal);
    mesh_->crowd->requestMoveTarget(agent.crowdIndex_, agent.request_.goalRef, goal);
}

// Expects request_.goal to hold the new goal already. Depending on how far it moved, the walked
// path is left alone, has its end slid, or is requested anew.
void NavMap2D::Retarget(NavAgent2D& agent, const Vector2& previousGoal) {
    if (!agent.request_.active || !mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    const Vector2& goal = agent.request_.goal;
    float moved = Vector2::Distance(goal, previousGoal);
    bool planned = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                   ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    // The same goal again (a chaser asking every step): the path being walked stands.
    if (planned && moved <= kMoveEpsilon && ag->targetRef == agent.request_.goalRef) return;
    // A goal that moved 2 units is tried by sliding the path's end; one that moved 5 units goes
    // straight to a new request.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && moved < kRetargetDistance) {
        float p[3];
        To3(goal, p);
        // The slide stops at walls, so it counts only when the end arrives within 0.001 of the
        // goal (1e-6 is the squared distance). A goal behind a wall falls through to
        // RequestMove().
        if (ag->corridor.moveTargetPosition(p, mesh_->query, &mesh_->filter) &&
            dtVdist2DSqr(ag->corridor.getTarget(), p) < 1e-6f) {
            // Keeps the crowd's target in step with the corridor. The crowd compares the two, and
            // a stale polygon here could make it plan again.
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
    // Dropping the target does not clear the current velocity. Zeroing it stops the agent at once
    // instead of letting it brake over several updates.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

// Carries moves made by something other than the crowd into it. Step() has checked the crowd
// before calling, so it is used here without a test.
void NavMap2D::SyncAgent(NavAgent2D& agent) {
    if (agent.crowdIndex_ < 0) return;
    Vector2 now = agent.position();
    float moved = Vector2::Distance(now, agent.lastCentre_);
    // lastCentre_ is left alone on this return, so tiny moves add up until they pass the
    // threshold.
    if (moved <= kMoveEpsilon) return;
    agent.lastCentre_ = now;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    // A walking agent pushed 0.4 units keeps its path and velocity, and its corridor slides along
    // the surface, stopping at borders. A push of 3 units, or any counted move of a standing
    // agent, places it anew below.
    if (agent.request_.active && moved < kTeleportDistance && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        float p[3];
        To3(now, p);
        ag->corridor.movePosition(p, mesh_->query, &mesh_->filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        return;
    }
    mesh_->crowd->removeAgent(agent.crowdIndex_);
    PlaceInCrowd(agent, now, nullptr);
    // An agent added again has no target, so its request is repeated; for a standing agent this
    // does nothing.
    RequestMove(agent);
}

void NavMap2D::Step() {
    // The first call in a frame moves the whole crowd and later ones return, so several callers
    // cannot advance it twice.
    int frame = Time::frameCount();
    if (stepFrame_ == frame) return;
    stepFrame_ = frame;
    EnsureBuilt();
    if (!mesh_ || !mesh_->crowd) return;
    for (size_t i = 0; i < agents_.size(); ++i) SyncAgent(*agents_[i]);
    float dt = Time::deltaTime();
    // With time stopped, outside moves have still been taken over above, but nobody walks.
    if (dt <= 0) return;

    // Standing agents are avoided but not pushed: they keep their place.
    auto& pinned = mesh_->pinned;
    // Collected after the sync, so a standing agent that was moved from outside is held at its new
    // place.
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
        // The update may have shifted the corridor along with the position, so both go back
        // together, on the polygon saved before it.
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
        // Corners exist once an update has steered the agent; the first is the one it is heading
        // for.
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
    // At most two points are asked for, which is what `corners` holds: the start and the next
    // corner. The corner is therefore read at offset 3, and a single point means there is none.
    mesh_->query->findStraightPath(start, end, mesh_->pathPolys.data(), npolys, corners, nullptr, nullptr, &count, 2, 0);
    if (count < 2) return false;
    corner = To2(corners + 3);
    return true;
}

// Reports a failure of the crowd's own path search. Failures found while planning go through
// pendingFailure_ in Replan() instead.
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
    // A corridor that does not end on the goal's polygon still belongs to an earlier state.
    if (npath <= 0 || ag->corridor.getLastPoly() != agent.request_.goalRef) {
        // Still waiting for the crowd's path: plan it here.
        FindPath(To2(ag->npos), agent.request_.goal, out);
        return;
    }
    // Straightens the corridor from where the agent is now, so the part already walked is not
    // included.
    mesh_->query->findStraightPath(ag->npos, end, path, npath, mesh_->straight.data(), nullptr, nullptr, &count,
                                   kMaxPathPolys, 0);
    for (int i = 0; i < count; ++i) out.push_back(To2(&mesh_->straight[static_cast<size_t>(i) * 3]));
}

}  // namespace engine
