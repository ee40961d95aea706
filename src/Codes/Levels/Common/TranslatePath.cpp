/*
 * Moves a path's waypoints with its root by adding stored offsets to the root's world position.
 * Start measures the offsets before it subscribes Follow, which then rewrites the list in frames
 * where the root's change counters differ from those last seen.
 */
#include "Codes/Levels/Common/TranslatePath.h"

#include <algorithm>

#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common {

void TranslatePath::Start() {
    UpdatePathWaypoints();
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { Follow(); });
}

void TranslatePath::UpdatePathWaypoints() {
    waypointOffsets_.clear();
    engine::Transform* root = pathRootTransform.get();
    engine::TweenPath* p = path.get();
    if (!root || !p) return;
    const engine::Vector3 r = root->position();
    for (const engine::Vector3& w : p->waypoints) waypointOffsets_.push_back(w - r);
    // Marks the root's present state as seen, so the next Follow does not rewrite waypoints that
    // were just measured.
    TakeRootChanged();
}

bool TranslatePath::TakeRootChanged() {
    engine::Transform* root = pathRootTransform.get();
    if (!root) return false;
    const uint64_t version = root->hierarchyVersion();
    const uint64_t parents = engine::Transform::parentChanges();
    if (version == seenRootVersion_ && parents == seenParentChanges_) return false;
    seenRootVersion_ = version;
    seenParentChanges_ = parents;
    return true;
}

void TranslatePath::Follow() {
    engine::TweenPath* p = path.get();
    if (!p || !TakeRootChanged()) return;
    const engine::Vector3 r = pathRootTransform->position();
    // The shorter length keeps the index inside both lists.
    const size_t n = std::min(waypointOffsets_.size(), p->waypoints.size());
    std::vector<engine::Vector3> moved;
    moved.reserve(n);
    // A waypoint at x 3 with the root at 1 stores offset 2; with the root at 5 it becomes 7.
    for (size_t i = 0; i < n; ++i) moved.push_back(waypointOffsets_[i] + r);
    p->waypoints = std::move(moved);
}

}  // namespace Codes::Levels::Common
