#include "engine/animator/Animation.h"

#include <algorithm>
#include <vector>

#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

bool Animation::Play() {
    if (!clip) {
        playing_ = false;
        return false;
    }
    playing_ = true;
    fresh_ = true;
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void Animation::FireEvents(float from, float to, bool includeFrom) {
    if (!clip || clip->events.empty()) return;
    std::vector<const AnimationEvent*> events;
    for (const auto& e : clip->events) events.push_back(&e);
    std::stable_sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const AnimationEvent* e : events) {
        const bool after = includeFrom ? e->time >= from : e->time > from;
        if (after && e->time <= to) MethodRegistry::Send(gameObject(), e->functionName, *e);
    }
}

void Animation::Update() {
    if (!playing_ || !clip) return;
    const float length = clip->length > 0.0f ? clip->length : 1.0f;
    const float from = time_;
    float to = time_ + Time::deltaTime();
    const bool includeFrom = fresh_;
    fresh_ = false;
    if (to + static_cast<float>(Time::kTolerance) < length) {
        FireEvents(from, to, includeFrom);
        time_ = to;
        return;
    }
    FireEvents(from, length, includeFrom);
    if (!clip->isLooping) {
        playing_ = false;
        time_ = length;
        return;
    }
    // Starts over; the part past the end plays from the beginning.
    to -= length;
    while (to >= length) to -= length;
    FireEvents(0.0f, to, true);
    time_ = to;
}

}  // namespace engine
