#pragma once
// TranslatePath: keeps the waypoints of a path (world positions) attached to a moving root.
// At start it takes each waypoint's offset from the root's world position; then, in every
// frame in which the root (or one of its parents) changed since the last look, the path's
// waypoint list is replaced by offset + the root's new world position. Only the position is
// followed. UpdatePathWaypoints takes the offsets anew (after the path was edited).
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::Common {

class TranslatePath : public engine::Component {
public:
    ENGINE_TYPE_NAME(TranslatePath)

    engine::Ref<engine::Transform> pathRootTransform;
    engine::Ref<engine::TweenPath> path;

    void UpdatePathWaypoints();
    const std::vector<engine::Vector3>& waypointOffsets() const { return waypointOffsets_; }

    void Start() override;

private:
    void Follow();
    // Whether the root moved since the last look; marks it seen.
    bool TakeRootChanged();

    std::vector<engine::Vector3> waypointOffsets_;
    uint64_t seenRootVersion_ = 0;
    uint64_t seenParentChanges_ = 0;
};

}  // namespace Codes::Levels::Common
