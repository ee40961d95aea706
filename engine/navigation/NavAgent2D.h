#pragma once
// An agent that walks its object over a NavMap2D, steered and kept apart from the other agents
// of the map by Detour's crowd.
//
// The agent's centre is its transform's (x, y) plus `centerOffset`. It moves in Update, on
// scaled time (so not while the game is paused), and writes its object's world position (z
// kept). While it has no destination it does not move its object, and others steer around it;
// a transform moved by someone else (a tween, a spring, a teleport) is where the agent stands
// from then on.
//
// SetDestination(point, callback): plans from where the agent stands and replaces any earlier
// request (whose callback is dropped, not called). The callback is called once, on the main
// thread, with
//   true  when the agent arrives within `stoppingDistance` of its goal (at once, inside the
//         call, when it already stands there);
//   false when there is no path (at once, inside the call; later, when a rebuilt map cuts the
//         way off): the point lies on the map but cannot be reached from here, the point is off
//         the map and `closerPointOnInvalid` is off, or there is no map or nothing walkable.
//         Each failure logs a warning (once until a request succeeds again) and leaves the
//         agent standing, never stuck on a path.
// A point off the map (outside the outline or within an obstacle's inflated area) with
// `closerPointOnInvalid` on (the default) sends the agent to the closest point it can reach,
// and its arrival there counts as arriving. Stop() drops the request without a call; a
// destroyed agent calls nothing more. Callbacks bound to a component (LiveHandler::Bind) are
// not called once it is destroyed.
//
// While disabled (or inactive) the agent leaves the crowd and does not move; it keeps its
// request and goes on when enabled again. The map is the one set with SetMap; when none was
// ever set, the first map (in the order they woke) on an active object.
#include <vector>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/scene/Component.h"

namespace engine {

class NavAgent2D : public Component {
public:
    ENGINE_TYPE_NAME(NavAgent2D)
    NavAgent2D();
    ~NavAgent2D() override;

    // The map walked on: the one set, else (none ever set) the one it walks on or the first found.
    NavMap2D* map() const;
    void SetMap(NavMap2D* map);

    // Settings, in world units and seconds.
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed);
    // The steering acceleration: how fast the velocity may change.
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    // The agent's radius among the other agents; 0 switches avoidance off.
    float avoidRadius() const { return avoidRadius_; }
    void SetAvoidRadius(float radius);
    const Vector2& centerOffset() const { return centerOffset_; }
    void SetCenterOffset(const Vector2& offset) { centerOffset_ = offset; }
    bool closerPointOnInvalid() const { return closerPointOnInvalid_; }
    void SetCloserPointOnInvalid(bool closer) { closerPointOnInvalid_ = closer; }

    // Asks for a walk to `point`; returns whether a path exists (false: the callback was told).
    bool SetDestination(const Vector2& point, LiveHandler<void(bool)> callback = {});
    // Moves the point asked for by `by`, as when the agent's whole scene is moved (parked for a
    // page turn and brought back): asked again from where it stands, the request's callback kept
    // (so told at once when it already stands there or there is no path). Nothing without a request.
    void MoveDestination(const Vector2& by);
    // Drops the request without calling its callback and stands still.
    void Stop();

    // A request is being walked.
    bool hasPath() const { return request_.active; }
    NavPathStatus pathStatus() const { return status_; }
    // The point last asked for, and the point walked to (the closest reachable one for a point off the map).
    const Vector2& primeGoal() const { return request_.asked; }
    const Vector2& goal() const { return request_.goal; }
    // The agent's centre.
    Vector2 position() const;
    Vector2 velocity() const;
    float currentSpeed() const { return velocity().magnitude(); }
    // Unit direction of travel: along the velocity, or towards the next corner while starting;
    // zero while standing.
    Vector2 movingDirection() const;
    // The next corner of the path (the goal on the last stretch); the position while standing.
    Vector2 nextPoint() const;
    // The corners still ahead, from the agent's centre to the goal; empty while standing.
    std::vector<Vector2> remainingPath() const;
    float remainingDistance() const;
    // The point nearest to `target` that the agent can reach on its map.
    Vector2 ClosestReachablePoint(const Vector2& target) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMap2D;

    struct Request {
        bool active = false;
        Vector2 asked;
        Vector2 goal;
        unsigned int goalRef = 0;
        LiveHandler<void(bool)> callback;
    };

    void Register(NavMap2D* map);
    void Unregister();
    void Arrive();
    void Fail(const char* reason);
    void WarnNoPath(const Vector2& point, const char* reason);
    void WriteCentre(const Vector2& centre);

    Ref<NavMap2D> map_;
    bool mapSet_ = false;
    float maxSpeed_ = 3.5f;
    float maxForce_ = 10.0f;
    float stoppingDistance_ = 0.1f;
    float avoidRadius_ = 0.0f;
    Vector2 centerOffset_;
    bool closerPointOnInvalid_ = true;

    Request request_;
    NavPathStatus status_ = NavPathStatus::None;
    bool warned_ = false;               // a failure was reported since the last success
    const char* pendingFailure_ = nullptr;  // found by a rebuild, told in the next Update

    // Kept by the map.
    Ref<NavMap2D> registered_;
    int crowdIndex_ = -1;
    Vector2 lastCentre_;   // the centre last taken from or written to the transform
};

}  // namespace engine
