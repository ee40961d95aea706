// The sound update (AfterLateUpdate): parameter moves, clip ends, instance positions, fades, markers.
#include "engine/audio/SoundEngine.h"

#include <algorithm>

#include "engine/audio/SoundEnginePrivate.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace engine::audio {

namespace {

constexpr double kTolerance = Time::kTolerance;

}  // namespace

// ---- update

void SoundEngine::Update() {
    if (!initialized_) return;
    const double now = engine_.time().unscaledTime;
    // Returns the time since the given clock and moves that clock to now. While suspended the
    // clock still moves but the step is 0, so the suspended time is dropped instead of being
    // caught up in one leap on resuming.
    auto take = [&](double& clock) {
        const double step = suspended_ ? 0.0 : std::max(0.0, now - clock);
        clock = now;
        return step;
    };
    auto advance = [&](ParameterValue& p) {
        if (!p.moving()) return;
        p.elapsed += take(p.clock);
        // Testing for the end first also keeps a zero duration out of the division. With 0.5 s
        // elapsed of 2 s, t is 0.25.
        const float t = p.elapsed + kTolerance >= p.duration ? 1.0f : static_cast<float>(p.elapsed / p.duration);
        p.current = p.from + (p.target - p.from) * FadeCurveValue(p.curve, t);
        if (t >= 1.0f) {
            // Lands exactly on the target, whatever rounding the curve left.
            p.current = p.target;
            p.elapsed = p.duration;
        }
    };
    for (auto& [id, p] : globalParameters_) advance(p);
    for (auto& [key, emitter] : emitters_)
        for (auto& [id, p] : emitter->parameters) advance(p);
    lastUpdateTime_ = now;

    for (auto it = clipVoices_.begin(); it != clipVoices_.end();) {
        ClipVoice& c = it->second;
        // The clock is taken even for a paused clip, so the pause is not added to played later.
        const double step = take(c.clock);
        if (!c.paused) c.played += step;
        if (!c.loop && c.played + kTolerance >= c.clip->seconds()) {
            if (mixer_) mixer_->StopVoice(c.slot);
            // Erasing yields the next iterator, which is why the loop header does not increment.
            it = clipVoices_.erase(it);
            continue;
        }
        ++it;
    }

    for (auto& [id, entry] : instances_) {
        Instance& instance = *entry;
        const double step = take(instance.clock);
        if (instance.ended) continue;
        if (instance.fading) {
            // Fades have their own clock and run before the paused test, so a paused instance
            // still fades.
            instance.fadeElapsed += take(instance.fadeClock);
            const bool done = instance.fadeElapsed + kTolerance >= instance.fadeDuration;
            const float t = done ? 1.0f : static_cast<float>(instance.fadeElapsed / instance.fadeDuration);
            instance.fade = instance.fadeFrom + (instance.fadeTo - instance.fadeFrom) * FadeCurveValue(instance.fadeCurve, t);
            if (done) {
                instance.fade = instance.fadeTo;
                instance.fading = false;
                // The follow-up is taken out and cleared before it is acted on, so it runs once.
                const AfterFade after = instance.after;
                instance.after = AfterFade::None;
                if (after == AfterFade::Stop) {
                    EndInstance(instance);
                    continue;
                }
                if (after == AfterFade::Pause) instance.paused = true;
            }
        }
        if (instance.paused) continue;
        const EventInfo& event = *instance.event;
        instance.position += step;
        const auto& markers = event.markers;
        // Queues every marker passed since the last update, however long the frame. A looping
        // position is not wrapped; markerCycle adds whole durations instead. With duration 4,
        // markers at 1 and 3 and position 9.5, the times reached are 1, 3, 5, 7 and 9, and 11
        // stops the loop.
        while (!markers.empty()) {
            if (instance.nextMarker >= markers.size()) {
                // Without the duration test a looping event of zero length would never leave this
                // loop.
                if (!event.loop || event.duration <= 0) break;
                instance.nextMarker = 0;
                ++instance.markerCycle;
            }
            const double at = static_cast<double>(instance.markerCycle) * event.duration + markers[instance.nextMarker].time;
            if (at > instance.position + kTolerance) break;
            QueueCallback(instance, CallbackType::Marker, markers[instance.nextMarker].label, at);
            ++instance.nextMarker;
        }
        if (!event.loop && instance.position + kTolerance >= event.duration) {
            instance.position = event.duration;
            EndInstance(instance);
        }
    }
    // Ended instances are erased only after the walk over the map, and callbacks are delivered
    // last, when positions and gains are up to date.
    EraseEnded();
    RefreshGains();
    DeliverCallbacks();
}

}  // namespace engine::audio
