/*
 * Steps one clip's time forward and splits each frame into time windows, so that events are sent
 * as playback passes them. Play sets the state that Update reads; Update sends a window's events
 * first and then writes the curves at the new time. The first window after Play includes its
 * start, so an event at 0 is sent.
 */
#include "engine/animator/Animation.h"

#include <algorithm>
#include <vector>

#include "engine/animator/MethodRegistry.h"
#include "engine/core/Log.h"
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
    ForEachEventByTime(clip->events, [&](const AnimationEvent& e) {
        // The start is normally left out because the window before ended on it: an event at 0.3
        // goes out in 0.2 to 0.3, not again in 0.3 to 0.4.
        const bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) MethodRegistry::Send(gameObject(), e.functionName, e);
        return true;
    });
}

void Animation::ApplyCurves(float seconds) {
    if (!clip) return;
    for (const auto& b : clip->curves) {
        const CurveWriteResult result = WriteCurveValue(transform(), b, b.Sample(seconds));
        if (result == CurveWriteResult::Written) continue;
        // A missing object is keyed by path alone, so its curves share one warning; a missing
        // material is keyed per property.
        const std::string target = b.path + (result == CurveWriteResult::NoMaterial ? "\n" + b.materialProperty : "");
        if (std::find(warned_.begin(), warned_.end(), target) != warned_.end()) continue;
        warned_.push_back(target);
        Log::Warning(result == CurveWriteResult::NoObject
                         ? "Animation on '" + gameObject().name() + "': no object at '" + b.path + "' for a curve of clip '" +
                               clip->name + "'"
                         : "Animation on '" + gameObject().name() + "': no renderer material at '" + b.path +
                               "' for the curve of '" + b.materialProperty + "'");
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
        ApplyCurves(time_);
        return;
    }
    FireEvents(from, length, includeFrom);
    if (!clip->isLooping) {
        playing_ = false;
        time_ = length;
        ApplyCurves(length);
        return;
    }
    // Starts over; the part past the end plays from the beginning.
    to -= length;
    while (to >= length) to -= length;
    // With length 1, a step from 0.9 to 1.2 sends events up to 1, then those from 0 to 0.2. If the
    // tolerance ended the pass early, the time is just below 0 and the next frame sends the event
    // at 0.
    FireEvents(0.0f, to, true);
    time_ = to;
    ApplyCurves(time_);
}

}  // namespace engine
