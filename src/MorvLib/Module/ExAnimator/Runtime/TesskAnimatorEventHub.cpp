/*
 * Queues raised events as positions in the event list and invokes their callbacks in LateUpdate.
 * Awake builds the id lookup that CallEvent needs, so an id raised earlier is reported as not
 * found.
 */
#include "MorvLib/Module/ExAnimator/Runtime/TesskAnimatorEventHub.h"

#include <atomic>

#include "MorvLib/Core/Logger/D.h"

namespace MorvLib::Module::ExAnimator::Runtime {

using MorvLib::Core::Logger::D;

AnimatorEvent::AnimatorEvent(std::string eventName, int id) : eventName(std::move(eventName)), id(id) {
    // Id 0 stands for "not set" and is replaced by a generated one.
    if (this->id == 0) this->id = NextRuntimeId();
}

int AnimatorEvent::NextRuntimeId() {
    // Distinct, non-zero and away from the small ids scenes give by hand.
    static std::atomic<int> next{0x2A000001};
    return next++;
}

void TesskAnimatorEventHub::Awake() {
    eventsById_.clear();
    for (size_t i = 0; i < events.size(); ++i) eventsById_[events[i].id] = i;
    isEventsByIdReady_ = true;
}

void TesskAnimatorEventHub::CallEvent(int id) {
    auto it = eventsById_.find(id);
    if (it == eventsById_.end()) {
        D::Err("Event eventId [" + std::to_string(id) + "] not found", name() + " (" + TypeName() + ")");
        return;
    }
    pendingEvents_.push_back(it->second);
}

AnimatorEvent* TesskAnimatorEventHub::GetEventById(int id) {
    for (AnimatorEvent& e : events)
        if (e.id == id) return &e;
    return nullptr;
}

void TesskAnimatorEventHub::LateUpdate() {
    if (pendingEvents_.empty()) return;
    std::vector<size_t> due;
    // Emptying the queue first lets a callback raise events without growing the vector being
    // looped over.
    due.swap(pendingEvents_);
    for (size_t index : due) {
        // The position was stored when the event was raised; an earlier callback may have
        // shortened the list since.
        if (index >= events.size()) continue;
        // A copy: a listener may change the hub's list.
        engine::Multicast<> callback = events[index].callbackEvent;
        if (!callback.Empty()) callback.Invoke();
    }
}

}  // namespace MorvLib::Module::ExAnimator::Runtime
