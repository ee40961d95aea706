#pragma once
// The component on an animator's object that holds its named events. Raised events are queued
// and invoked once per frame after the frame's updates (in LateUpdate, after the animators ran),
// in the order raised; events raised during that flush wait for the next one.
#include <string>
#include <unordered_map>
#include <vector>

#include "MorvLib/Module/ExAnimator/Runtime/AnimatorEvent.h"
#include "engine/scene/Component.h"

namespace MorvLib::Module::ExAnimator::Runtime {

class TesskAnimatorEventHub : public engine::Component {
public:
    ENGINE_TYPE_NAME(TesskAnimatorEventHub)

    // Set by the scene builder; not changed once the object woke.
    std::vector<AnimatorEvent> events;

    // Queues the event with this id for this frame's flush; an unknown id is an error line.
    void CallEvent(int id);
    // The first entry of `events` with this id, or null.
    AnimatorEvent* GetEventById(int id);
    bool IsEventsByIdReady() const { return isEventsByIdReady_; }
    size_t pendingCount() const { return pendingEvents_.size(); }

    void Awake() override;
    void LateUpdate() override;

private:
    // Index into `events` by id; a later entry with the same id replaces an earlier one.
    std::unordered_map<int, size_t> eventsById_;
    std::vector<size_t> pendingEvents_;
    bool isEventsByIdReady_ = false;
};

}  // namespace MorvLib::Module::ExAnimator::Runtime
