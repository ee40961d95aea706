/*
 * Turns a destination request into a plan on a navigation map, then copies the position the map's
 * crowd computes back to the transform on each update. `registered_` is the map whose crowd holds
 * the agent, while map() is the one it should be on; Update and SetDestination bring the two
 * together before using either. A request ends by arriving, failing, being replaced or being
 * stopped, and only the first two call its callback. Both clear the request before that call, so
 * the callback may safely start another walk.
 */
#include "engine/navigation/NavAgent2D.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The goal counts as reached this near even with a stopping distance of 0.
constexpr float kArriveDistance = 0.01f;
}  // namespace

NavAgent2D::NavAgent2D() = default;

NavAgent2D::~NavAgent2D() {
    if (NavMap2D* m = registered_.get()) m->RemoveAgent(*this);
}

NavMap2D* NavAgent2D::map() const {
    // Once SetMap was called its value decides, even when null: SetMap(nullptr) means no map, not
    // a return to the first active one.
    if (mapSet_) return map_.get();
    if (NavMap2D* m = registered_.get()) return m;
    return NavMap2D::FirstActive();
}

void NavAgent2D::SetMap(NavMap2D* map) {
    map_ = map;
    mapSet_ = true;
    // A disabled agent only remembers the map here; OnEnable registers it later through map().
    if (isActiveAndEnabled() && registered_.get() != map) {
        Unregister();
        if (map) Register(map);
    }
}

void NavAgent2D::SetMaxSpeed(float speed) {
    maxSpeed_ = std::max(speed, 0.0f);
    if (NavMap2D* m = registered_.get()) m->UpdateAgentParameters(*this);
}

void NavAgent2D::SetMaxForce(float force) {
    maxForce_ = std::max(force, 0.0f);
    if (NavMap2D* m = registered_.get()) m->UpdateAgentParameters(*this);
}

void NavAgent2D::SetStoppingDistance(float distance) { stoppingDistance_ = std::max(distance, 0.0f); }

void NavAgent2D::SetAvoidRadius(float radius) {
    avoidRadius_ = std::max(radius, 0.0f);
    if (NavMap2D* m = registered_.get()) m->UpdateAgentParameters(*this);
}

Vector2 NavAgent2D::position() const {
    Vector3 p = transform().position();
    return {p.x + centerOffset_.x, p.y + centerOffset_.y};
}

Vector2 NavAgent2D::velocity() const {
    NavMap2D* m = registered_.get();
    return m && request_.active ? m->AgentVelocity(*this) : Vector2();
}

Vector2 NavAgent2D::movingDirection() const {
    if (!request_.active) return {};
    Vector2 v = velocity();
    // At speeds of 0.001 or less the velocity gives no reliable direction, so the next corner is
    // used instead.
    if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    Vector2 toward = nextPoint() - position();
    return toward.sqrMagnitude() > 1e-10f ? toward.normalized() : Vector2();
}

Vector2 NavAgent2D::nextPoint() const {
    if (!request_.active) return position();
    Vector2 corner;
    if (NavMap2D* m = registered_.get(); m && m->AgentNextCorner(*this, corner)) return corner;
    return request_.goal;
}

std::vector<Vector2> NavAgent2D::remainingPath() const {
    std::vector<Vector2> path;
    if (!request_.active) return path;
    if (NavMap2D* m = registered_.get()) {
        m->AgentRemainingPath(*this, path);
    } else if (NavMap2D* other = map()) {
        // An agent outside any crowd, such as a disabled one, has no corridor to read, so the path
        // is searched afresh from where it stands.
        other->FindPath(position(), request_.goal, path);
    }
    return path;
}

float NavAgent2D::remainingDistance() const {
    std::vector<Vector2> path = remainingPath();
    float d = 0;
    // Starts at 1 because each step measures back to the previous point; an empty or one-point
    // path gives 0.
    for (size_t i = 1; i < path.size(); ++i) d += Vector2::Distance(path[i - 1], path[i]);
    return d;
}

Vector2 NavAgent2D::ClosestReachablePoint(const Vector2& target) const {
    NavMap2D* m = map();
    return m ? m->ClosestReachablePoint(position(), target) : position();
}

void NavAgent2D::MoveDestination(const Vector2& by) {
    if (!request_.active) return;
    // Taken out first because SetDestination clears the stored callback. The shift applies to the
    // point asked for, not to the goal, so a goal that was pulled onto the map is worked out anew.
    LiveHandler<void(bool)> callback = std::move(request_.callback);
    SetDestination(request_.asked + by, std::move(callback));
}

bool NavAgent2D::SetDestination(const Vector2& point, LiveHandler<void(bool)> callback) {
    // The earlier request ends here, without its callback.
    const bool wasWalking = request_.active;
    // Saved before the goal is overwritten, since Retarget needs the old one when the agent is
    // already walking.
    const Vector2 previousGoal = request_.goal;
    request_.active = false;
    request_.callback = {};
    request_.asked = point;
    request_.goal = point;
    pendingFailure_ = nullptr;

    NavMap2D* m = map();
    // Enabling or a new active map may have changed the map since the last update, so the agent
    // joins the right crowd before planning.
    if (isActiveAndEnabled() && m != registered_.get()) {
        Unregister();
        if (m) Register(m);
    }
    if (!m) {
        status_ = NavPathStatus::Invalid;
        WarnNoPath(point, "there is no navigation map");
        callback(false);
        return false;
    }
    Vector2 from = position();
    NavMap2D::Plan plan = m->PlanPath(from, point, closerPointOnInvalid_);
    if (!plan.ok) {
        status_ = NavPathStatus::Invalid;
        // The old request may still be steering the agent in the crowd, so its move is cancelled
        // there too.
        if (registered_.get() == m) m->ResetMove(*this);
        WarnNoPath(point, plan.reason);
        callback(false);
        return false;
    }
    warned_ = false;
    status_ = plan.status;
    request_.goal = plan.goal;
    request_.goalRef = plan.goalRef;
    // With a stopping distance of 0 the limit is 0.01; with 0.1 it is 0.1. Such a request never
    // becomes active, so Update cannot report it a second time.
    if (Vector2::Distance(from, plan.goal) <= std::max(stoppingDistance_, kArriveDistance)) {
        if (registered_.get() == m) m->ResetMove(*this);
        callback(true);
        return true;
    }
    request_.active = true;
    request_.callback = std::move(callback);
    if (registered_.get() == m) {
        if (wasWalking)
            m->Retarget(*this, previousGoal);
        else
            m->RequestMove(*this);
    }
    return true;
}

void NavAgent2D::Stop() {
    request_.active = false;
    request_.callback = {};
    pendingFailure_ = nullptr;
    status_ = NavPathStatus::None;
    if (NavMap2D* m = registered_.get()) m->ResetMove(*this);
}

void NavAgent2D::OnEnable() {
    if (NavMap2D* m = map()) Register(m);
}

void NavAgent2D::OnDisable() { Unregister(); }

void NavAgent2D::OnDestroy() { Unregister(); }

void NavAgent2D::Register(NavMap2D* map) {
    // Returning early keeps a second call for the same map from adding the agent twice.
    if (registered_.get() == map) return;
    Unregister();
    map->AddAgent(*this);
}

void NavAgent2D::Unregister() {
    if (NavMap2D* m = registered_.get()) m->RemoveAgent(*this);
    registered_ = nullptr;
    crowdIndex_ = -1;
}

void NavAgent2D::Update() {
    NavMap2D* m = map();
    if (m != registered_.get()) {
        Unregister();
        if (m) Register(m);
    }
    if (!m) {
        if (request_.active) Fail("there is no navigation map");
        return;
    }
    // Runs before `pendingFailure_` is read, so a failure recorded during this call is handled
    // straight away.
    m->Step();
    if (pendingFailure_) {
        const char* reason = pendingFailure_;
        pendingFailure_ = nullptr;
        if (request_.active) Fail(reason);
        return;
    }
    if (!request_.active) return;
    if (m->AgentFailed(*this)) {
        Fail("no path was found on the map");
        return;
    }
    Vector2 centre;
    if (!m->AgentPosition(*this, centre)) return;
    // Differences up to 1e-5 are not written, which leaves the transform untouched while the agent
    // stands.
    if ((centre - lastCentre_).sqrMagnitude() > 1e-10f) WriteCentre(centre);
    if (Vector2::Distance(centre, request_.goal) <= std::max(stoppingDistance_, kArriveDistance)) Arrive();
}

void NavAgent2D::WriteCentre(const Vector2& centre) {
    Vector3 p = transform().position();
    transform().SetPosition(Vector3(centre.x - centerOffset_.x, centre.y - centerOffset_.y, p.z));
    // Read back from the transform rather than copied from `centre`, so rounding in the round trip
    // is not mistaken later for a move by someone else.
    lastCentre_ = position();
}

void NavAgent2D::Arrive() {
    // The callback is moved to a local and the request closed before the call, so a SetDestination
    // made inside it is not wiped afterwards.
    LiveHandler<void(bool)> callback = std::move(request_.callback);
    request_.callback = {};
    request_.active = false;
    if (NavMap2D* m = registered_.get()) m->ResetMove(*this);
    callback(true);
}

void NavAgent2D::Fail(const char* reason) {
    LiveHandler<void(bool)> callback = std::move(request_.callback);
    request_.callback = {};
    request_.active = false;
    status_ = NavPathStatus::Invalid;
    if (NavMap2D* m = registered_.get()) m->ResetMove(*this);
    WarnNoPath(request_.asked, reason);
    callback(false);
}

void NavAgent2D::WarnNoPath(const Vector2& point, const char* reason) {
    // Only a successful plan in SetDestination clears `warned_`, so an agent that keeps asking for
    // an unreachable point logs one line.
    if (warned_) return;
    warned_ = true;
    NavMap2D* m = map();
    Log::Warning(fmt::format("NavAgent2D on \"{}\": no path to ({:.2f}, {:.2f}){}: {}", name(), point.x, point.y,
                             m ? fmt::format(" on the navigation map \"{}\"", m->name()) : std::string(), reason));
}

}  // namespace engine
